#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QDate>
#include <QString>
#include <QVariantMap>

class CommentsListHttpModel;
class ComboBoxListModel;
class FilesListHttpModel;
class TableModel;
class ViolationListModel;

// A traffic ticket issued to a driver: ticket and violation numbers, the state,
// the order, driver and equipment it concerns, the court date, defender and
// result, the fine and whether it was paid, with its files and comments. Lives at
// "tickets/<id>". Server records carry the status and court result as their
// enumerator names; the texts are what pickers and tables show.
class TicketModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *courtResultsModel READ courtResultsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *statusModel READ statusModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *violationModel READ violationModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(QString ticketNumber READ ticketNumber WRITE setTicketNumber NOTIFY dataChanged)
    Q_PROPERTY(QString violationCode READ violationCode WRITE setViolationCode NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString memberComments READ memberComments WRITE setMemberComments NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString defenderId READ defenderId WRITE setDefenderId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QDate courtDate READ courtDate WRITE setCourtDate NOTIFY dataChanged)
    Q_PROPERTY(QDate issuedDate READ issuedDate WRITE setIssuedDate NOTIFY dataChanged)
    Q_PROPERTY(bool deductible READ deductible WRITE setDeductible NOTIFY dataChanged)
    Q_PROPERTY(bool dot READ dot WRITE setDot NOTIFY dataChanged)
    Q_PROPERTY(bool member READ member WRITE setMember NOTIFY dataChanged)
    Q_PROPERTY(bool paid READ paid WRITE setPaid NOTIFY dataChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(CourtResult courtResult READ courtResult WRITE setCourtResult NOTIFY dataChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY dataChanged)

public:
    enum class Status {
        Open = 0,
        Pending = 1,
        Close = 2,
    };
    Q_ENUM(Status)

    enum class CourtResult {
        Empty = 0,
        NotGuiltyOrDismissed = 1,
        ConvincedOfDifferentCharge = 2,
        ConvincedOfOriginalCharge = 3,
    };
    Q_ENUM(CourtResult)

    explicit TicketModel(QObject *parent = nullptr);

    // The shown text of a value; empty for a value outside the enumeration.
    static QString statusText(int value);
    // The shown text of a value; empty for Empty and for a value outside the enumeration.
    static QString courtResultText(int value);

    QAbstractListModel *courtResultsModel() const;
    QAbstractListModel *statusModel() const;
    QAbstractListModel *violationModel() const;
    TableModel *filesModel() const;
    TableModel *commentsModel() const;

    QString ticketNumber() const { return m_ticketNumber; }
    void setTicketNumber(const QString &value);
    QString violationCode() const { return m_violationCode; }
    void setViolationCode(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    QString memberComments() const { return m_memberComments; }
    void setMemberComments(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);

    // Ids: "" and texts reading as 0 leave no record.
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &value);
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &value);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value);
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &value);
    QString defenderId() const { return m_defenderId.text(); }
    void setDefenderId(const QString &value);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &value);

    QDate courtDate() const { return m_courtDate; }
    void setCourtDate(const QDate &value);
    QDate issuedDate() const { return m_issuedDate; }
    void setIssuedDate(const QDate &value);
    bool deductible() const { return m_deductible; }
    void setDeductible(bool value);
    bool dot() const { return m_dot; }
    void setDot(bool value);
    bool member() const { return m_member; }
    void setMember(bool value);
    bool paid() const { return m_paid; }
    void setPaid(bool value);
    Status status() const { return m_status; }
    void setStatus(Status value);
    CourtResult courtResult() const { return m_courtResult; }
    void setCourtResult(CourtResult value);
    double amount() const { return m_amount; }
    void setAmount(double value);

    // The save body.
    QVariantMap body() const;

protected:
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void setupFields() override;
    void loadCounters() override;

private:
    void readRecord();

    ComboBoxListModel *m_courtResultsModel = nullptr;
    ComboBoxListModel *m_statusModel = nullptr;
    ViolationListModel *m_violationModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    CommentsListHttpModel *m_commentsModel = nullptr;

    QString m_ticketNumber;
    QString m_violationCode;
    QString m_comments;
    QString m_memberComments;
    QString m_state;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_defenderId;
    DB::ForeignKey m_companyId;
    QDate m_courtDate;
    QDate m_issuedDate;
    bool m_deductible = false;
    bool m_dot = false;
    bool m_member = false;
    bool m_paid = false;
    Status m_status = Status::Open;
    CourtResult m_courtResult = CourtResult::Empty;
    double m_amount = 0;
};
