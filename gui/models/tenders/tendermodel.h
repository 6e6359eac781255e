#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class HttpRequest;
class HttpResult;
class QAbstractListModel;
class RejectTenderListModel;
class TenderStopsModel;

// The read-only record of one EDI load tender: the offer with its dates and
// status, shipper and consignee, the shipment and the money, and its stops. The
// carrier answers it here, accepting it or rejecting it with a reason; the record
// is read again after each answer and never saved.
class TenderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *tenderStopModel READ tenderStopModel CONSTANT)
    Q_PROPERTY(QObject *rejectTenderModel READ rejectTenderModel CONSTANT)
    Q_PROPERTY(QDateTime offerDate READ offerDate WRITE setOfferDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime offerExpiration READ offerExpiration WRITE setOfferExpiration NOTIFY dataChanged)
    Q_PROPERTY(QDateTime pickupFrom READ pickupFrom WRITE setPickupFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime pickupTo READ pickupTo WRITE setPickupTo NOTIFY dataChanged)
    Q_PROPERTY(QDateTime deliveryFrom READ deliveryFrom WRITE setDeliveryFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime deliveryTo READ deliveryTo WRITE setDeliveryTo NOTIFY dataChanged)
    Q_PROPERTY(QString pickupId READ pickupId WRITE setPickupId NOTIFY dataChanged)
    Q_PROPERTY(QString pickupAddress READ pickupAddress WRITE setPickupAddress NOTIFY dataChanged)
    Q_PROPERTY(QString pickupPhone READ pickupPhone WRITE setPickupPhone NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryId READ deliveryId WRITE setDeliveryId NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryAddress READ deliveryAddress WRITE setDeliveryAddress NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryPhone READ deliveryPhone WRITE setDeliveryPhone NOTIFY dataChanged)
    Q_PROPERTY(QString loadNumber READ loadNumber WRITE setLoadNumber NOTIFY dataChanged)
    Q_PROPERTY(QString bolNumber READ bolNumber WRITE setBolNumber NOTIFY dataChanged)
    Q_PROPERTY(QString pickupNumber READ pickupNumber WRITE setPickupNumber NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryNumber READ deliveryNumber WRITE setDeliveryNumber NOTIFY dataChanged)
    Q_PROPERTY(QString sealNumber READ sealNumber WRITE setSealNumber NOTIFY dataChanged)
    Q_PROPERTY(QString equipmentType READ equipmentType WRITE setEquipmentType NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString billToCustomerId READ billToCustomerId WRITE setBillToCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(QString trailerNumber READ trailerNumber WRITE setTrailerNumber NOTIFY dataChanged)
    Q_PROPERTY(double loadedMiles READ loadedMiles WRITE setLoadedMiles NOTIFY dataChanged)
    Q_PROPERTY(double ratePerMile READ ratePerMile WRITE setRatePerMile NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY dataChanged)
    Q_PROPERTY(int pieces READ pieces WRITE setPieces NOTIFY dataChanged)
    Q_PROPERTY(int pallets READ pallets WRITE setPallets NOTIFY dataChanged)
    Q_PROPERTY(int trailerLength READ trailerLength WRITE setTrailerLength NOTIFY dataChanged)
    Q_PROPERTY(int trailerHeight READ trailerHeight WRITE setTrailerHeight NOTIFY dataChanged)
    Q_PROPERTY(int trailerWidth READ trailerWidth WRITE setTrailerWidth NOTIFY dataChanged)
    Q_PROPERTY(bool powerOnly READ powerOnly WRITE setPowerOnly NOTIFY dataChanged)
    Q_PROPERTY(bool canAcceptReject READ canAcceptReject WRITE setCanAcceptReject NOTIFY canAcceptRejectChanged)

public:
    enum Status {
        Available = 0,
        Canceled = 1,
        Updated = 4,
    };
    Q_ENUM(Status)

    explicit TenderModel(QObject *parent = nullptr);
    ~TenderModel() override;

    // The shown text of a status; empty for a value that is none.
    Q_INVOKABLE static QString statusText(int status);
    // The status of an exact enumerator name; -1 for any other text.
    static int statusFromKey(const QString &key);
    // The tender a record id names as the number its paths carry; 0 when the id
    // is no unsigned decimal number (or is 0), so that no path is built from it.
    static uint tenderNumber(const QString &id);

    // Accepts the tender with that id; 0 does nothing.
    Q_INVOKABLE void accept(uint tenderId);
    // The editor window's Accept: the id as text; one that is no tender number does nothing.
    Q_INVOKABLE void accept(const QString &tenderId);
    // Rejects the record's tender: the first call queues it and asks for the reason
    // (startReject), the next one sends the queued rejection.
    Q_INVOKABLE void reject();
    // The editor window's Reject, which names the record's own tender.
    Q_INVOKABLE void reject(const QString &tenderId);

    QAbstractListModel *tenderStopModel() const;
    QObject *rejectTenderModel() const;

    QDateTime offerDate() const { return m_offerDate; }
    QDateTime offerExpiration() const { return m_offerExpiration; }
    QDateTime pickupFrom() const { return m_pickupFrom; }
    QDateTime pickupTo() const { return m_pickupTo; }
    QDateTime deliveryFrom() const { return m_deliveryFrom; }
    QDateTime deliveryTo() const { return m_deliveryTo; }
    QString pickupId() const { return m_pickupId.text(); }
    QString pickupAddress() const { return m_pickupAddress; }
    QString pickupPhone() const { return m_pickupPhone; }
    QString deliveryId() const { return m_deliveryId.text(); }
    QString deliveryAddress() const { return m_deliveryAddress; }
    QString deliveryPhone() const { return m_deliveryPhone; }
    QString loadNumber() const { return m_loadNumber; }
    QString bolNumber() const { return m_bolNumber; }
    QString pickupNumber() const { return m_pickupNumber; }
    QString deliveryNumber() const { return m_deliveryNumber; }
    QString sealNumber() const { return m_sealNumber; }
    QString equipmentType() const { return m_equipmentType; }
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    QString billToCustomerId() const { return m_billToCustomerId.text(); }
    QString orderId() const { return m_orderId.text(); }
    QString comments() const { return m_comments; }
    QString status() const { return m_status; }
    QString trailerNumber() const { return m_trailerNumber; }
    double loadedMiles() const { return m_loadedMiles; }
    double ratePerMile() const { return m_ratePerMile; }
    double rate() const { return m_rate; }
    int weight() const { return m_weight; }
    int pieces() const { return m_pieces; }
    int pallets() const { return m_pallets; }
    int trailerLength() const { return m_trailerLength; }
    int trailerHeight() const { return m_trailerHeight; }
    int trailerWidth() const { return m_trailerWidth; }
    bool powerOnly() const { return m_powerOnly; }
    bool canAcceptReject() const { return m_canAcceptReject; }

    void setOfferDate(const QDateTime &value) { assignField(m_offerDate, value); }
    void setOfferExpiration(const QDateTime &value) { assignField(m_offerExpiration, value); }
    void setPickupFrom(const QDateTime &value) { assignField(m_pickupFrom, value); }
    void setPickupTo(const QDateTime &value) { assignField(m_pickupTo, value); }
    void setDeliveryFrom(const QDateTime &value) { assignField(m_deliveryFrom, value); }
    void setDeliveryTo(const QDateTime &value) { assignField(m_deliveryTo, value); }
    void setPickupId(const QString &value) { assignIdField(m_pickupId, value); }
    void setPickupAddress(const QString &value) { assignField(m_pickupAddress, value); }
    void setPickupPhone(const QString &value) { assignField(m_pickupPhone, value); }
    void setDeliveryId(const QString &value) { assignIdField(m_deliveryId, value); }
    void setDeliveryAddress(const QString &value) { assignField(m_deliveryAddress, value); }
    void setDeliveryPhone(const QString &value) { assignField(m_deliveryPhone, value); }
    void setLoadNumber(const QString &value) { assignField(m_loadNumber, value); }
    void setBolNumber(const QString &value) { assignField(m_bolNumber, value); }
    void setPickupNumber(const QString &value) { assignField(m_pickupNumber, value); }
    void setDeliveryNumber(const QString &value) { assignField(m_deliveryNumber, value); }
    void setSealNumber(const QString &value) { assignField(m_sealNumber, value); }
    void setEquipmentType(const QString &value) { assignField(m_equipmentType, value); }
    void setInvoicingCompanyId(const QString &value) { assignIdField(m_invoicingCompanyId, value); }
    void setBillToCustomerId(const QString &value) { assignIdField(m_billToCustomerId, value); }
    void setOrderId(const QString &value) { assignIdField(m_orderId, value); }
    void setComments(const QString &value) { assignField(m_comments, value); }
    void setStatus(const QString &value) { assignField(m_status, value); }
    void setTrailerNumber(const QString &value) { assignField(m_trailerNumber, value); }
    void setLoadedMiles(double value) { assignField(m_loadedMiles, value); }
    void setRatePerMile(double value) { assignField(m_ratePerMile, value); }
    void setRate(double value) { assignField(m_rate, value); }
    void setWeight(int value) { assignField(m_weight, value); }
    void setPieces(int value) { assignField(m_pieces, value); }
    void setPallets(int value) { assignField(m_pallets, value); }
    void setTrailerLength(int value) { assignField(m_trailerLength, value); }
    void setTrailerHeight(int value) { assignField(m_trailerHeight, value); }
    void setTrailerWidth(int value) { assignField(m_trailerWidth, value); }
    void setPowerOnly(bool value) { assignField(m_powerOnly, value); }
    // Announced by canAcceptRejectChanged alone.
    void setCanAcceptReject(bool value);

signals:
    void startReject();
    void canAcceptRejectChanged();

protected slots:
    void loadExisting() override;
    void afterLoad() override;
    void updateChildModels() override;
    void setupFields() override;

private:
    // Reads the tender again with its shipper, consignee and order.
    void loadWithRelations();
    // Reads a tender row into the members (announced by the caller) and answers
    // whether the tender may still be accepted or rejected.
    bool readTender(const QVariantMap &row);
    // The end of an accept or reject: its error or warnings, then the tender read again.
    void finishAction(const HttpResult &result);

    TenderStopsModel *m_tenderStopModel = nullptr;
    RejectTenderListModel *m_rejectTenderModel = nullptr;
    QDateTime m_offerDate;
    QDateTime m_offerExpiration;
    QDateTime m_pickupFrom;
    QDateTime m_pickupTo;
    QDateTime m_deliveryFrom;
    QDateTime m_deliveryTo;
    DB::ForeignKey m_pickupId;
    QString m_pickupAddress;
    QString m_pickupPhone;
    DB::ForeignKey m_deliveryId;
    QString m_deliveryAddress;
    QString m_deliveryPhone;
    QString m_loadNumber;
    QString m_bolNumber;
    QString m_pickupNumber;
    QString m_deliveryNumber;
    QString m_sealNumber;
    QString m_equipmentType;
    DB::ForeignKey m_invoicingCompanyId;
    DB::ForeignKey m_billToCustomerId;
    DB::ForeignKey m_orderId;
    QString m_comments;
    QString m_status;
    QString m_trailerNumber;
    double m_loadedMiles = 0;
    double m_ratePerMile = 0;
    double m_rate = 0;
    int m_weight = 0;
    int m_pieces = 0;
    int m_pallets = 0;
    int m_trailerLength = 0;
    int m_trailerHeight = 0;
    int m_trailerWidth = 0;
    bool m_powerOnly = true;
    bool m_canAcceptReject = false;
};

// Sends the rejection of a tender with a reason code and its description on a
// request the caller has made, connected and set to delete itself.
void rejectTender(HttpRequest *request, uint tenderId, const QString &reasonCode);
