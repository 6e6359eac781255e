#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>

class CommentsListHttpModel;
class ComboBoxListModel;
class FilesListHttpModel;
class HttpResult;
class HttpTableListModel;
class PhotosHttpModel;
class TableModel;

// An insurance claim: who claims what, for which order, truck, trailer and driver,
// the money at stake and paid, the accidents linked to it, its contacts, files,
// pictures, comments and the driver charges booked against it. Lives at "claims/<id>".
class ClaimModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *statusModel READ statusModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(TableModel *accidentsModel READ accidentsModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *photosModel READ photosModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *contactsModel READ contactsModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(QString caseNumber READ caseNumber WRITE setCaseNumber NOTIFY dataChanged)
    Q_PROPERTY(QString fileNumber READ fileNumber WRITE setFileNumber NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString checkNumber READ checkNumber WRITE setCheckNumber NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceNumber READ invoiceNumber WRITE setInvoiceNumber NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString coordinatorId READ coordinatorId WRITE setCoordinatorId NOTIFY dataChanged)
    Q_PROPERTY(QString claimantId READ claimantId WRITE setClaimantId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString towingCompanyId READ towingCompanyId WRITE setTowingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString towingLocationId READ towingLocationId WRITE setTowingLocationId NOTIFY dataChanged)
    Q_PROPERTY(QString broker READ broker WRITE setBroker NOTIFY dataChanged)
    Q_PROPERTY(uint countCharges READ countCharges WRITE setCountCharges NOTIFY countChargesChanged)
    Q_PROPERTY(QDateTime dateOfLost READ dateOfLost WRITE setDateOfLost NOTIFY dataChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(Type typeOfLoss READ typeOfLoss WRITE setTypeOfLoss NOTIFY typeOfLossChanged)
    Q_PROPERTY(bool payToOwner READ payToOwner WRITE setPayToOwner NOTIFY dataChanged)
    Q_PROPERTY(bool preventable READ preventable WRITE setPreventable NOTIFY dataChanged)
    Q_PROPERTY(bool towing READ towing WRITE setTowing NOTIFY towingChanged)
    Q_PROPERTY(double amountPaid READ amountPaid WRITE setAmountPaid NOTIFY dataChanged)
    Q_PROPERTY(double amountClaimed READ amountClaimed WRITE setAmountClaimed NOTIFY dataChanged)
    Q_PROPERTY(double amountPaidByOO READ amountPaidByOO WRITE setAmountPaidByOO NOTIFY dataChanged)
    Q_PROPERTY(double amountPaidByIC READ amountPaidByIC WRITE setAmountPaidByIC NOTIFY dataChanged)
    Q_PROPERTY(double amountPaidByAP READ amountPaidByAP WRITE setAmountPaidByAP NOTIFY dataChanged)
    Q_PROPERTY(double amountDeclined READ amountDeclined WRITE setAmountDeclined NOTIFY dataChanged)
    Q_PROPERTY(double amountSalvaged READ amountSalvaged WRITE setAmountSalvaged NOTIFY dataChanged)
    Q_PROPERTY(double amountSubrogated READ amountSubrogated WRITE setAmountSubrogated NOTIFY dataChanged)

public:
    enum class Status {
        Open = 0,
        Close = 1,
        Pending = 2,
    };
    Q_ENUM(Status)

    enum class Type {
        None = 0,
        Cargo = 1,
        Liability = 2,
        PhysicalDamage = 3,
        Occupational = 4,
    };
    Q_ENUM(Type)

    explicit ClaimModel(QObject *parent = nullptr);

    // The shown texts of a value; empty for a value outside the enumeration.
    static QString statusText(int value);
    static QString typeText(int value);

    QAbstractListModel *statusModel() const;
    QAbstractListModel *typeModel() const;
    TableModel *accidentsModel() const;
    TableModel *filesModel() const;
    TableModel *photosModel() const;
    TableModel *commentsModel() const;
    TableModel *contactsModel() const;
    TableModel *chargesModel() const;

    QString caseNumber() const { return m_caseNumber; }
    void setCaseNumber(const QString &value);
    QString fileNumber() const { return m_fileNumber; }
    void setFileNumber(const QString &value);
    QString description() const { return m_description; }
    void setDescription(const QString &value);
    QString checkNumber() const { return m_checkNumber; }
    void setCheckNumber(const QString &value);
    // Of the linked order; never sent.
    QString invoiceNumber() const { return m_invoiceNumber; }
    void setInvoiceNumber(const QString &value);

    // Ids: "" and texts reading as 0 leave no record; dataChanged whenever the text differs.
    QString orderId() const { return m_orderId.text(); }
    // Notifies with orderIdChanged instead.
    void setOrderId(const QString &value);
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &value);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value);
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &value);
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &value);
    QString coordinatorId() const { return m_coordinatorId.text(); }
    void setCoordinatorId(const QString &value);
    QString claimantId() const { return m_claimantId.text(); }
    void setClaimantId(const QString &value);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &value);
    QString towingCompanyId() const { return m_towingCompanyId.text(); }
    void setTowingCompanyId(const QString &value);
    QString towingLocationId() const { return m_towingLocationId.text(); }
    void setTowingLocationId(const QString &value);
    // The linked order's bill-to customer; never sent.
    QString broker() const { return m_broker.text(); }
    void setBroker(const QString &value);

    // The driver charges booked against the claim; never sent.
    uint countCharges() const { return m_countCharges; }
    void setCountCharges(uint value);
    QDateTime dateOfLost() const { return m_dateOfLost; }
    void setDateOfLost(const QDateTime &value);
    Status status() const { return m_status; }
    void setStatus(Status value);
    Type typeOfLoss() const { return m_typeOfLoss; }
    // None also zeroes the eight amounts.
    void setTypeOfLoss(Type value);
    // The driver has an owner operator; read from the server, never sent.
    bool payToOwner() const { return m_payToOwner; }
    void setPayToOwner(bool value);
    bool preventable() const { return m_preventable; }
    void setPreventable(bool value);
    bool towing() const { return m_towing; }
    // false also empties the towing company and location.
    void setTowing(bool value);

    double amountPaid() const { return m_amountPaid; }
    void setAmountPaid(double value);
    double amountClaimed() const { return m_amountClaimed; }
    void setAmountClaimed(double value);
    double amountPaidByOO() const { return m_amountPaidByOO; }
    void setAmountPaidByOO(double value);
    double amountPaidByIC() const { return m_amountPaidByIC; }
    void setAmountPaidByIC(double value);
    double amountPaidByAP() const { return m_amountPaidByAP; }
    void setAmountPaidByAP(double value);
    double amountDeclined() const { return m_amountDeclined; }
    void setAmountDeclined(double value);
    double amountSalvaged() const { return m_amountSalvaged; }
    void setAmountSalvaged(double value);
    double amountSubrogated() const { return m_amountSubrogated; }
    void setAmountSubrogated(double value);

    // Links or unlinks an existing accident; nothing is sent unless both this
    // claim's id and the accident's id can name a record. Success reloads the
    // accidents list, failure goes to error().
    Q_INVOKABLE void addAccident(const QString &accidentId);
    Q_INVOKABLE void deleteAccident(const QString &accidentId);
    // Deletes one contact of the claim; success reloads the contacts list.
    Q_INVOKABLE void deleteContact(const QString &id);
    // Deletes one of the claim's driver charges through its driver; success
    // lowers countCharges (never below 0) and reloads the charges list.
    Q_INVOKABLE void deleteCharge(const QString &id);
    // The values of an order the user picked: truck, trailer, coordinator and
    // driver (or, without one, the co-driver) fill only those still empty; the
    // invoice number and the broker are always replaced.
    Q_INVOKABLE void setOrderInfo(const QString &driverId, const QString &coDriverId, const QString &truckId,
                                  const QString &trailerId, const QString &coordinatorId,
                                  const QString &invoiceNumber, const QString &billCustomerId);

    // The save body.
    QVariantMap body() const;

signals:
    void typeOfLossChanged();
    void towingChanged();
    void countChargesChanged();
    void orderIdChanged();

protected:
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void setupFields() override;
    void loadCounters() override;

private:
    void readRecord();
    void changeAccidentLink(bool link, const QString &accidentId);
    // DELETE path; success runs done, failure goes to error().
    void deleteChild(const QString &path, const std::function<void()> &done);

    ComboBoxListModel *m_statusModel = nullptr;
    ComboBoxListModel *m_typeModel = nullptr;
    HttpTableListModel *m_accidentsModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    PhotosHttpModel *m_photosModel = nullptr;
    CommentsListHttpModel *m_commentsModel = nullptr;
    HttpTableListModel *m_contactsModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;

    QString m_caseNumber;
    QString m_fileNumber;
    QString m_description;
    QString m_checkNumber;
    QString m_invoiceNumber;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_locationId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_coordinatorId;
    DB::ForeignKey m_claimantId;
    DB::ForeignKey m_companyId;
    DB::ForeignKey m_towingCompanyId;
    DB::ForeignKey m_towingLocationId;
    DB::ForeignKey m_broker;
    uint m_countCharges = 0;
    QDateTime m_dateOfLost;
    Status m_status = Status::Open;
    Type m_typeOfLoss = Type::None;
    bool m_payToOwner = false;
    bool m_preventable = false;
    bool m_towing = false;
    double m_amountPaid = 0;
    double m_amountClaimed = 0;
    double m_amountPaidByOO = 0;
    double m_amountPaidByIC = 0;
    double m_amountPaidByAP = 0;
    double m_amountDeclined = 0;
    double m_amountSalvaged = 0;
    double m_amountSubrogated = 0;
};
