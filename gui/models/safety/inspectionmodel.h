/*
 * Declares the editable form of one inspection for QML, with its fields, pickers and child tables
 * as properties. The field properties share the signal dataChanged, while the model properties are
 * CONSTANT because the constructor creates them once. EditModel drives loading and saving through
 * the protected overrides, and the invokable methods change linked tickets and violations outside
 * that cycle. The enumerations serve two purposes: their names are the keys in server records and
 * their numbers are the values in the pickers, so neither can be changed on its own.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QDate>
#include <QString>
#include <QVariantMap>

// Forward declarations are enough here because only pointers are used. The source file includes
// the definitions, since it creates the objects and converts them to their base types.
class CommentsListHttpModel;
class ComboBoxListModel;
class FilesListHttpModel;
class HttpTableListModel;
class TableModel;

// A roadside inspection of a driver and equipment: the inspector's report, the
// level, the court outcome, the carrier's verification and DataQ review, the
// violations found, the tickets linked to it, files and comments. Lives at
// "inspections/<id>". Server records carry the enumerations as their key names;
// the texts are what pickers and tables show.
class InspectionModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *courtResultsModel READ courtResultsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *statusModel READ statusModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *inspectionLevelsModel READ inspectionLevelsModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *violationsModel READ violationsModel CONSTANT)
    Q_PROPERTY(TableModel *ticketsModel READ ticketsModel CONSTANT)
    Q_PROPERTY(QString reportNumber READ reportNumber WRITE setReportNumber NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString defenderId READ defenderId WRITE setDefenderId NOTIFY dataChanged)
    Q_PROPERTY(QString accidentId READ accidentId WRITE setAccidentId NOTIFY dataChanged)
    Q_PROPERTY(QString receivedBy READ receivedBy WRITE setReceivedBy NOTIFY dataChanged)
    Q_PROPERTY(QString verifiedBy READ verifiedBy WRITE setVerifiedBy NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QDate courtDate READ courtDate WRITE setCourtDate NOTIFY dataChanged)
    Q_PROPERTY(bool courtMember READ courtMember WRITE setCourtMember NOTIFY dataChanged)
    Q_PROPERTY(bool deductible READ deductible WRITE setDeductible NOTIFY dataChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(CourtResult courtResult READ courtResult WRITE setCourtResult NOTIFY dataChanged)
    Q_PROPERTY(InspectionLevel level READ level WRITE setLevel NOTIFY dataChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY dataChanged)
    Q_PROPERTY(QAbstractListModel *sourceModel READ sourceModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *dataQStatusModel READ dataQStatusModel CONSTANT)
    Q_PROPERTY(QDate datePosted READ datePosted WRITE setDatePosted NOTIFY dataChanged)
    Q_PROPERTY(QDate dateReceived READ dateReceived WRITE setDateReceived NOTIFY dataChanged)
    Q_PROPERTY(QDate dateVerified READ dateVerified WRITE setDateVerified NOTIFY dataChanged)
    Q_PROPERTY(QDate dateSubmittedToDataQ READ dateSubmittedToDataQ WRITE setDateSubmittedToDataQ NOTIFY dataChanged)
    Q_PROPERTY(QDate dataQReviewDate READ dataQReviewDate WRITE setDataQReviewDate NOTIFY dataChanged)
    Q_PROPERTY(QDate replyDueDate READ replyDueDate WRITE setReplyDueDate NOTIFY dataChanged)
    Q_PROPERTY(Source source READ source WRITE setSource NOTIFY dataChanged)
    Q_PROPERTY(DataQStatus dataQStatus READ dataQStatus WRITE setDataQStatus NOTIFY dataChanged)

public:
    // The only one of these enumerations without a blank member: 0 is Open, so a fresh inspection
    // already has a real status. The picker shows Close before Pending, but the numbers stay as
    // they are here.
    enum class Status {
        Open = 0,
        Pending = 1,
        Close = 2,
    };
    // Registers the enumeration with the meta-object. EnumKey needs this: QMetaEnum::fromType()
    // does not compile for an enumeration that is not registered.
    Q_ENUM(Status)

    enum class CourtResult {
        // The blank choice, sent under its own key, "Empty", where the other enumerations use
        // "None".
        Empty = 0,
        // The names from here on are keys in server records. The texts shown to the user are
        // worded separately in courtResultText().
        NotGuiltyOrDismissed = 1,
        ConvincedOfDifferentCharge = 2,
        ConvincedOfOriginalCharge = 3,
    };
    Q_ENUM(CourtResult)

    enum class InspectionLevel {
        // The value of the blank picker row; levelText() gives no text for it.
        None = 0,
        Full = 1,
        Walkaround = 2,
        DriverOnly = 3,
        Special = 4,
        VehicleOnly = 5,
        // The highest value, which the constructor passes as the end of the picker's loop. A
        // further level has to follow as 7, and the loop's end must be raised with it.
        Enhanced = 6,
    };
    Q_ENUM(InspectionLevel)

    // The server's key of an FMCSA download is spelt "FmcaDownload".
    enum class Source {
        // The default of a new inspection, shown as the blank row of the source picker.
        None = 0,
        FmcaDownload = 1,
        Manual = 2,
        Other = 3,
    };
    Q_ENUM(Source)

    enum class DataQStatus {
        // No DataQ status chosen. This differs from Open (1), which is a state of its own.
        None = 0,
        Open = 1,
        OpenInReview = 2,
        Pending = 3,
        Forwarded = 4,
        // Two separate closed states follow; code asking whether a DataQ case is closed has to
        // test for both 5 and 6.
        ClosedWithNoAction = 5,
        ClosedWithAction = 6,
    };
    Q_ENUM(DataQStatus)

    explicit InspectionModel(QObject *parent = nullptr);

    // The shown texts of values; empty for a blank value and for one outside the enumeration.
    static QString statusText(int value);
    // Takes an int and not the enumeration, so it fits the function pointer with which the
    // constructor fills the pickers and also accepts values outside the enumeration.
    static QString levelText(int value);
    static QString courtResultText(int value);

    // The returned models belong to this object and live as long as it does; callers must not
    // delete them.
    QAbstractListModel *courtResultsModel() const;
    QAbstractListModel *statusModel() const;
    QAbstractListModel *inspectionLevelsModel() const;
    QAbstractListModel *sourceModel() const;
    QAbstractListModel *dataQStatusModel() const;
    TableModel *filesModel() const;
    TableModel *commentsModel() const;
    TableModel *violationsModel() const;
    TableModel *ticketsModel() const;

    QString reportNumber() const { return m_reportNumber; }
    void setReportNumber(const QString &value);
    // Ids: "" and texts reading as 0 leave no record.
    QString driverId() const { return m_driverId.text(); }
    // Takes the id as text; the field itself is a DB::ForeignKey, and the getter gives back that
    // object's text.
    void setDriverId(const QString &value);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value);
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &value);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &value);
    QString defenderId() const { return m_defenderId.text(); }
    void setDefenderId(const QString &value);
    QString accidentId() const { return m_accidentId.text(); }
    void setAccidentId(const QString &value);
    QString receivedBy() const { return m_receivedBy.text(); }
    void setReceivedBy(const QString &value);
    QString verifiedBy() const { return m_verifiedBy.text(); }
    void setVerifiedBy(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QDate date() const { return m_date; }
    void setDate(const QDate &value);
    QDate courtDate() const { return m_courtDate; }
    void setCourtDate(const QDate &value);
    bool courtMember() const { return m_courtMember; }
    void setCourtMember(bool value);
    bool deductible() const { return m_deductible; }
    void setDeductible(bool value);
    // After loading, this can be -1, a value with no enumerator, if the server's key was not
    // recognised. The same holds for the other enumeration getters, so a switch over them needs a
    // default branch.
    Status status() const { return m_status; }
    void setStatus(Status value);
    CourtResult courtResult() const { return m_courtResult; }
    void setCourtResult(CourtResult value);
    InspectionLevel level() const { return m_level; }
    void setLevel(InspectionLevel value);
    double amount() const { return m_amount; }
    void setAmount(double value);
    // An invalid QDate means that no date is set, as with the other dates here.
    QDate datePosted() const { return m_datePosted; }
    void setDatePosted(const QDate &value);
    QDate dateReceived() const { return m_dateReceived; }
    void setDateReceived(const QDate &value);
    QDate dateVerified() const { return m_dateVerified; }
    void setDateVerified(const QDate &value);
    QDate dateSubmittedToDataQ() const { return m_dateSubmittedToDataQ; }
    void setDateSubmittedToDataQ(const QDate &value);
    QDate dataQReviewDate() const { return m_dataQReviewDate; }
    void setDataQReviewDate(const QDate &value);
    QDate replyDueDate() const { return m_replyDueDate; }
    void setReplyDueDate(const QDate &value);
    Source source() const { return m_source; }
    void setSource(Source value);
    DataQStatus dataQStatus() const { return m_dataQStatus; }
    void setDataQStatus(DataQStatus value);

    // Link or unlink a ticket (the ticket itself stays); nothing is sent unless both
    // this inspection's id and the ticket's id can name a record. Success reloads
    // the tickets list, failure goes to error().
    Q_INVOKABLE void addTicket(const QString &id);
    // Sends a delete for the ticket's path below this inspection, not for the ticket's own record.
    Q_INVOKABLE void deleteTicket(const QString &id);
    // Deletes one of the inspection's violations, with the same guards; success
    // reloads the violations list.
    Q_INVOKABLE void deleteViolation(const QString &id);

    // The save body.
    QVariantMap body() const;

protected:
    // Requests the record and returns; the fields are filled later, when the answer is read by
    // readRecord().
    void loadExisting() override;
    // Sends the complete body(), provided that the base class yields a path to save to.
    void saveItem() override;
    // Points the four child lists at the current itemId(), so it has to run again when that id
    // changes.
    void updateChildModels() override;
    // Sets the total counts of the child lists only; it does not load their rows.
    void loadCounters() override;

private:
    // Private, unlike the three text functions above, because only the pickers built in the
    // constructor use these two.
    static QString sourceText(int value);
    static QString dataQStatusText(int value);
    // Relies on recordData holding the fetched row, so it is run only as the callback of
    // loadExisting().
    void readRecord();
    // The answer arrives later and still uses list, so list must live as long as this model. The
    // child models do, being its children.
    void changeChild(const QString &segment, const QString &childId, bool link, TableModel *list);

    // All the models below are created with this object as parent, so Qt deletes them with it and
    // no destructor is needed.
    ComboBoxListModel *m_courtResultsModel = nullptr;
    ComboBoxListModel *m_statusModel = nullptr;
    ComboBoxListModel *m_inspectionLevelsModel = nullptr;
    ComboBoxListModel *m_sourceModel = nullptr;
    ComboBoxListModel *m_dataQStatusModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    CommentsListHttpModel *m_commentsModel = nullptr;
    HttpTableListModel *m_violationsModel = nullptr;
    HttpTableListModel *m_ticketsModel = nullptr;

    // From here on come the record's own fields. Each one appears in readRecord(), in body() and
    // in a property, and a new field needs all three.
    QString m_reportNumber;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_companyId;
    DB::ForeignKey m_defenderId;
    // This id and the two below are read through numberId(), which accepts unsigned numbers only.
    DB::ForeignKey m_accidentId;
    DB::ForeignKey m_receivedBy;
    DB::ForeignKey m_verifiedBy;
    QString m_state;
    QDate m_date;
    QDate m_courtDate;
    bool m_courtMember = false;
    bool m_deductible = false;
    // The defaults describe a new inspection: saved untouched, its body() carries "Open" as
    // status, "Empty" as court result and "None" for level, source and DataQ status.
    Status m_status = Status::Open;
    CourtResult m_courtResult = CourtResult::Empty;
    InspectionLevel m_level = InspectionLevel::None;
    double m_amount = 0;
    QDate m_datePosted;
    QDate m_dateReceived;
    QDate m_dateVerified;
    QDate m_dateSubmittedToDataQ;
    QDate m_dataQReviewDate;
    QDate m_replyDueDate;
    Source m_source = Source::None;
    DataQStatus m_dataQStatus = DataQStatus::None;
};
