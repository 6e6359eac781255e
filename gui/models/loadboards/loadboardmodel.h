/*
 * Holds one offered load as bindable properties and declares the helpers that read load board
 * texts, addresses and stop times. A dialog listens to dataChanged for the load's values, to
 * statusChanged for the booking state and to the three route signals for the map. fillFromLoad
 * replaces the content as a whole, after which single setters may change it. Pickup and delivery
 * have the same seven fields, and StopFields lets one private method fill either group.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One load a load board offers, as the load details dialog shows it: numbers,
// customer, the pickup and delivery details, the route (one map location per stop)
// and the booking status. Filled from a search reply's load record; the booking
// moves only its status.
class LoadBoardModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString loadNumber READ loadNumber WRITE setLoadNumber NOTIFY dataChanged)
    Q_PROPERTY(QString equipmentType READ equipmentType WRITE setEquipmentType NOTIFY dataChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY dataChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString customerName READ customerName WRITE setCustomerName NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(double loadedMiles READ loadedMiles WRITE setLoadedMiles NOTIFY dataChanged)
    Q_PROPERTY(double weight READ weight WRITE setWeight NOTIFY dataChanged)
    Q_PROPERTY(QString minTemperature READ minTemperature WRITE setMinTemperature NOTIFY dataChanged)
    Q_PROPERTY(QString maxTemperature READ maxTemperature WRITE setMaxTemperature NOTIFY dataChanged)
    Q_PROPERTY(QDateTime originFrom READ originFrom WRITE setOriginFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime originTo READ originTo WRITE setOriginTo NOTIFY dataChanged)
    Q_PROPERTY(QDateTime destinationFrom READ destinationFrom WRITE setDestinationFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime destinationTo READ destinationTo WRITE setDestinationTo NOTIFY dataChanged)
    Q_PROPERTY(QString originName READ originName WRITE setOriginName NOTIFY dataChanged)
    Q_PROPERTY(QString originAddress READ originAddress WRITE setOriginAddress NOTIFY dataChanged)
    Q_PROPERTY(QString originCommodity READ originCommodity WRITE setOriginCommodity NOTIFY dataChanged)
    Q_PROPERTY(QString originNotes READ originNotes WRITE setOriginNotes NOTIFY dataChanged)
    Q_PROPERTY(double originWeight READ originWeight WRITE setOriginWeight NOTIFY dataChanged)
    Q_PROPERTY(QString destinationName READ destinationName WRITE setDestinationName NOTIFY dataChanged)
    Q_PROPERTY(QString destinationAddress READ destinationAddress WRITE setDestinationAddress NOTIFY dataChanged)
    Q_PROPERTY(QString destinationCommodity READ destinationCommodity WRITE setDestinationCommodity NOTIFY dataChanged)
    Q_PROPERTY(QString destinationNotes READ destinationNotes WRITE setDestinationNotes NOTIFY dataChanged)
    Q_PROPERTY(double destinationWeight READ destinationWeight WRITE setDestinationWeight NOTIFY dataChanged)
    Q_PROPERTY(BookStatus status READ status WRITE setStatus NOTIFY statusChanged)

public:
    // Both the names and the numbers are part of what a load record may contain, since the status
    // is read from either. Renaming or renumbering an enumerator therefore changes how replies are
    // understood.
    enum BookStatus {
        None = 0,
        Bookable = 1,
        Booked = 2,
        InProgress = 3,
        Failed = 4,
        ValidationFailed = 5,
        Cancelable = 6,
        Cancelled = 7,
    };
    // Needed beyond QML use: QMetaEnum::fromType, with which the record's status is read, works
    // only for an enumeration registered like this.
    Q_ENUM(BookStatus)

    explicit LoadBoardModel(QObject *parent = nullptr);

    // Shows a load record of the search reply; an empty record changes nothing.
    void fillFromLoad(const QVariantMap &record);

    QString loadNumber() const { return m_loadNumber; }
    void setLoadNumber(const QString &value);
    // After fillFromLoad this is the caption, not the code; code that needs the code has to take
    // it from the load record.
    QString equipmentType() const { return m_equipmentType; }
    void setEquipmentType(const QString &value);
    QString notes() const { return m_notes; }
    void setNotes(const QString &value);
    // Empty when the load has no valid customer id, which can be the case even when customerName
    // has a text.
    QString customerId() const { return m_customerId; }
    // Keeps a valid record id only; any other text leaves the id empty.
    void setCustomerId(const QString &value);
    QString customerName() const { return m_customerName; }
    void setCustomerName(const QString &value);
    double rate() const { return m_rate; }
    void setRate(double value);
    double loadedMiles() const { return m_loadedMiles; }
    void setLoadedMiles(double value);
    // The weight of the load as a whole, read from the record itself; the weights of the two stops
    // are separate and are not added up from or checked against it.
    double weight() const { return m_weight; }
    void setWeight(double value);
    // The two temperatures stay text, so a load without a limit shows nothing instead of 0, which
    // would be a real temperature.
    QString minTemperature() const { return m_minTemperature; }
    void setMinTemperature(const QString &value);
    QString maxTemperature() const { return m_maxTemperature; }
    void setMaxTemperature(const QString &value);
    // The from and to times are the two ends of the time scheduled for a stop, taken from
    // "scheduledDateFrom" and "scheduledDateTo". They are not checked against each other.
    QDateTime originFrom() const { return m_originFrom; }
    void setOriginFrom(const QDateTime &value);
    QDateTime originTo() const { return m_originTo; }
    void setOriginTo(const QDateTime &value);
    QDateTime destinationFrom() const { return m_destinationFrom; }
    void setDestinationFrom(const QDateTime &value);
    QDateTime destinationTo() const { return m_destinationTo; }
    void setDestinationTo(const QDateTime &value);
    QString originName() const { return m_originName; }
    void setOriginName(const QString &value);
    // One formatted line, not the separate parts; the parts remain available in the locations sent
    // with addRoute.
    QString originAddress() const { return m_originAddress; }
    void setOriginAddress(const QString &value);
    QString originCommodity() const { return m_originCommodity; }
    void setOriginCommodity(const QString &value);
    QString originNotes() const { return m_originNotes; }
    void setOriginNotes(const QString &value);
    double originWeight() const { return m_originWeight; }
    void setOriginWeight(double value);
    // The destination fields describe the last delivery of the load; deliveries before it appear
    // on the route only.
    QString destinationName() const { return m_destinationName; }
    void setDestinationName(const QString &value);
    QString destinationAddress() const { return m_destinationAddress; }
    void setDestinationAddress(const QString &value);
    QString destinationCommodity() const { return m_destinationCommodity; }
    void setDestinationCommodity(const QString &value);
    QString destinationNotes() const { return m_destinationNotes; }
    void setDestinationNotes(const QString &value);
    double destinationWeight() const { return m_destinationWeight; }
    void setDestinationWeight(double value);
    // Starts as None, and also becomes None when a record's status cannot be read.
    BookStatus status() const { return m_status; }
    void setStatus(BookStatus value);

signals:
    // Shared by every property except status, so one change makes bindings on all of them read
    // their values again. That is why fillFromLoad emits it once and not per field.
    void dataChanged();
    // One QGeoLocation per stop, in stop order.
    void addRoute(QList<QVariant> routes);
    // Comes before addRoute, and routesChanged after it, so a receiver can prepare for the new
    // route and finish when it is there.
    void startRoutesChanging();
    void routesChanged();
    void statusChanged();

private:
    // Points at the seven members of either the origin or the destination group. It owns nothing
    // and is built for a single readStop call. The order of the members matters, as the callers
    // fill them by position.
    struct StopFields
    {
        QDateTime *from;
        QDateTime *to;
        QString *name;
        QString *address;
        QString *commodity;
        QString *notes;
        double *weight;
    };

    // Defined in the source file, which is enough because it is private and the setters that use
    // it are defined there too.
    template<typename T>
    void assign(T &field, const T &value);
    // Reads the pickup or delivery fields from a stop record (an empty one empties them).
    void readStop(const QVariantMap &stop, const StopFields &fields);

    QString m_loadNumber;
    QString m_equipmentType;
    QString m_notes;
    // Either empty or the text of a valid key; both places that write it check this.
    QString m_customerId;
    QString m_customerName;
    // The numbers start at 0, the same value a record without the member gives, so an unfilled
    // model and a missing number look alike.
    double m_rate = 0;
    double m_loadedMiles = 0;
    double m_weight = 0;
    QString m_minTemperature;
    QString m_maxTemperature;
    // The four times are null until a load is read, and invalid dates are possible afterwards, so
    // check isValid before formatting them.
    QDateTime m_originFrom;
    QDateTime m_originTo;
    QDateTime m_destinationFrom;
    QDateTime m_destinationTo;
    QString m_originName;
    QString m_originAddress;
    QString m_originCommodity;
    QString m_originNotes;
    double m_originWeight = 0;
    QString m_destinationName;
    QString m_destinationAddress;
    QString m_destinationCommodity;
    QString m_destinationNotes;
    double m_destinationWeight = 0;
    // Written by fillFromLoad without a signal of its own until the end of the fill, and by
    // setStatus with one at once.
    BookStatus m_status = None;
};

// The booking status a server job reports ("InProgress", "Booked", "Failed",
// "Cancelled"; exact case); None for any other text.
LoadBoardModel::BookStatus bookStatusFromText(const QString &text);

// One address line: name, street, city, "state zip" and country, the empty parts
// left out, joined with ", ".
QString formatAddressFields(const QString &street, const QString &city, const QString &state, const QString &zip,
                            const QString &country, const QString &name = QString());

// A stop's date-time member read with its location's zone abbreviation.
QDateTime loadBoardStopDateTime(const QVariantMap &stop, const QString &key);
