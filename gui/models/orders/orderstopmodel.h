#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QString>

class ComboBoxListModel;
class HttpResult;
class QAbstractListModel;

// The editor of one stop of an order, at "orders/<orderId>/stops[/<id>]". The
// order page writes orderId and orderStatus before each load and reads type,
// dates and startPointCheckRequired after a save. Also the stop types and
// statuses the server sends as their enumerator names, with the texts the tables show.
class OrderStopModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *statusModel READ statusModel CONSTANT)
    Q_PROPERTY(QDateTime dateFrom READ dateFrom WRITE setDateFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateTo READ dateTo WRITE setDateTo NOTIFY datesChanged)
    Q_PROPERTY(QDateTime realDateFrom READ realDateFrom WRITE setRealDateFrom NOTIFY datesChanged)
    Q_PROPERTY(QDateTime realDateTo READ realDateTo WRITE setRealDateTo NOTIFY dataChanged)
    Q_PROPERTY(QString ltlOrderId READ ltlOrderId WRITE setLtlOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString trailer READ trailer WRITE setTrailer NOTIFY dataChanged)
    Q_PROPERTY(QString stopNumber READ stopNumber WRITE setStopNumber NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString pairedStopId READ pairedStopId NOTIFY dataChanged)
    Q_PROPERTY(QString tenderStopId READ tenderStopId WRITE setTenderStopId NOTIFY dataChanged)
    Q_PROPERTY(QString lateReason READ lateReason WRITE setLateReason NOTIFY dataChanged)
    Q_PROPERTY(QString additionalDetails READ additionalDetails WRITE setAdditionalDetails NOTIFY dataChanged)
    Q_PROPERTY(double payUnit READ payUnit WRITE setPayUnit NOTIFY dataChanged)
    Q_PROPERTY(double maxPayUnit READ maxPayUnit WRITE setMaxPayUnit NOTIFY dataChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(int orderStatus READ orderStatus WRITE setOrderStatus NOTIFY dataChanged)
    Q_PROPERTY(bool isShipperConsigneeStop READ isShipperConsigneeStop NOTIFY typeChanged)
    Q_PROPERTY(bool isLateReasonMandatory READ isLateReasonMandatory NOTIFY datesChanged)
    Q_PROPERTY(bool trailerDropLimitation READ trailerDropLimitation CONSTANT)
    Q_PROPERTY(bool areStopDatesMandatory READ areStopDatesMandatory NOTIFY areStopDatesMandatoryChanged)
    Q_PROPERTY(bool startPointCheckRequired READ startPointCheckRequired WRITE setStartPointCheckRequired
                   NOTIFY dataChanged)

public:
    enum Type {
        None = 0,
        Pickup = 1,
        Delivery = 2,
        SplitPickup = 3,
        SplitDrop = 4,
        LTLPickup = 6,
        LTLDelivery = 7,
        Stop = 9,
        OrderPickup = 10,
        OrderDelivery = 11,
        EmptyMove = 12,
    };
    Q_ENUM(Type)

    enum Status {
        InProgress = 0,
        Dispatched = 1,
        Available = 2,
        CheckedIn = 3,
    };
    Q_ENUM(Status)

    explicit OrderStopModel(QObject *parent = nullptr);

    // The shown texts of a value; empty for None and a value outside the enumeration.
    static QString typeName(int type);
    static QString statusName(int status);
    // Whether a stop of this type may be cloned: Pickup, Delivery, SplitDrop and Stop.
    static bool isTypeCloneable(int type);

    QAbstractListModel *typesModel() const;
    QAbstractListModel *statusModel() const;
    QDateTime dateFrom() const { return m_dateFrom; }
    void setDateFrom(const QDateTime &value);
    QDateTime dateTo() const { return m_dateTo; }
    void setDateTo(const QDateTime &value);
    QDateTime realDateFrom() const { return m_realDateFrom; }
    void setRealDateFrom(const QDateTime &value);
    QDateTime realDateTo() const { return m_realDateTo; }
    void setRealDateTo(const QDateTime &value);
    QString ltlOrderId() const { return m_ltlOrderId.text(); }
    void setLtlOrderId(const QString &value);
    QString address() const { return m_address; }
    void setAddress(const QString &value);
    QString trailer() const { return m_trailer; }
    void setTrailer(const QString &value);
    QString stopNumber() const { return m_stopNumber; }
    void setStopNumber(const QString &value);
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &value) { m_orderId = value; }
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    QString pairedStopId() const { return m_pairedStopId.text(); }
    QString tenderStopId() const { return m_tenderStopId.text(); }
    void setTenderStopId(const QString &value);
    QString lateReason() const { return m_lateReason; }
    void setLateReason(const QString &value);
    QString additionalDetails() const { return m_additionalDetails; }
    void setAdditionalDetails(const QString &value);
    double payUnit() const { return m_payUnit; }
    void setPayUnit(double value);
    double maxPayUnit() const { return m_maxPayUnit; }
    void setMaxPayUnit(double value);
    Type type() const { return m_type; }
    void setType(Type value);
    Status status() const { return m_status; }
    void setStatus(Status value);
    int orderStatus() const { return m_orderStatus; }
    void setOrderStatus(int value);
    bool isShipperConsigneeStop() const { return m_type == OrderPickup || m_type == OrderDelivery; }
    // The actual arrival is later than the planned end (both set).
    bool isLateReasonMandatory() const;
    bool trailerDropLimitation() const { return m_trailerDropLimitation; }
    bool areStopDatesMandatory() const { return m_areStopDatesMandatory; }
    bool startPointCheckRequired() const { return m_startPointCheckRequired; }
    void setStartPointCheckRequired(bool value);

    // The location's address, then (after a line break) the city, "state zip" and
    // country that are given, joined by ", "; always emits addressChanged.
    Q_INVOKABLE void updateAddress(const QString &address, const QString &city, const QString &state,
                                   const QString &zip, const QString &country);
    // Finds or creates a location for the zip while none is chosen.
    Q_INVOKABLE void createLocation(const QString &zip);
    // Sends a new appointment window of a stop that came from an EDI tender.
    Q_INVOKABLE void updateAppointment(const QDateTime &dateFrom, const QDateTime &dateTo, const QString &lateReason);
    Q_INVOKABLE void updateAppointment(const QDateTime &dateFrom, const QDateTime &dateTo);

    // The save body of the record as it stands.
    QVariantMap body() const;

signals:
    void addressChanged();
    void typeChanged();
    void datesChanged();
    void areStopDatesMandatoryChanged();

public slots:
    void clone(const QString &id) override;

protected:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // "orders/<orderId>/stops" (and "/<id>" when given); empty with the error text
    // set when an id cannot go into a path.
    QString stopsPath(const QString &id = QString());
    void fillBasicTypes();
    void readExisting();
    void adjustTypes();

    ComboBoxListModel *m_typesModel = nullptr;
    ComboBoxListModel *m_statusModel = nullptr;
    QDateTime m_dateFrom;
    QDateTime m_dateTo;
    QDateTime m_realDateFrom;
    QDateTime m_realDateTo;
    DB::ForeignKey m_ltlOrderId;
    QString m_address;
    QString m_trailer;
    QString m_stopNumber;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_locationId;
    QString m_comments;
    DB::ForeignKey m_pairedStopId;
    DB::ForeignKey m_tenderStopId;
    QString m_lateReason;
    QString m_additionalDetails;
    double m_payUnit = 0;
    double m_maxPayUnit = 0;
    Type m_type = Stop;
    Status m_status = Available;
    int m_orderStatus = 0;
    bool m_trailerDropLimitation = false;
    bool m_areStopDatesMandatory = false;
    bool m_startPointCheckRequired = false;
};
