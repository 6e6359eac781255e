#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/locations/locationopenhoursmodel.h"
#include "gui/models/pickers/foundlocation.h"
#include "gui/models/pickers/locationsuggestionlistmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QPointer>

#include <cmath>
#include <functional>

class HttpRequest;
class HttpResult;
class TrailerPoolTableModel;

// The editor of one location: a place orders pick up at or deliver to, with its
// address and map position, a contact, comments, three flags, its weekly opening
// hours and the trailers dropped there. The address is geocoded through the server
// before the location may be saved; places picked from the suggestion lists bring
// their own position. Also the services other parts call: storing a found place as
// a new location, and the abbreviation of the server's time-zone numbers.
class LocationModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY countryChanged)
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY dataChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY lonLatChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY lonLatChanged)
    Q_PROPERTY(bool terminal READ terminal WRITE setTerminal NOTIFY dataChanged)
    Q_PROPERTY(bool warehouse READ warehouse WRITE setWarehouse NOTIFY dataChanged)
    Q_PROPERTY(bool dropAndHook READ dropAndHook WRITE setDropAndHook NOTIFY dataChanged)
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate NOTIFY lonLatChanged)
    Q_PROPERTY(TableModel *trailerPoolModel READ trailerPoolModel CONSTANT)
    Q_PROPERTY(LocationOpenHoursModel *openHoursModel READ openHoursModel CONSTANT)
    Q_PROPERTY(LocationSuggestionListModel *addressSuggestionModel READ addressSuggestionModel CONSTANT)
    Q_PROPERTY(LocationSuggestionListModel *nameSuggestionModel READ nameSuggestionModel CONSTANT)

public:
    using CreatedCallback = std::function<void(const QString &id, const QString &errorText)>;

    explicit LocationModel(QObject *parent = nullptr);
    ~LocationModel() override;

    QString name() const { return m_name; }
    void setName(const QString &value);
    QString address() const { return m_address; }
    void setAddress(const QString &value);
    QString city() const { return m_city; }
    void setCity(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QString zip() const { return m_zip; }
    void setZip(const QString &value);
    QString country() const { return m_country; }
    void setCountry(const QString &value);
    QString contact() const { return m_contact; }
    void setContact(const QString &value);
    QString phone() const { return m_phone; }
    void setPhone(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    double latitude() const { return m_latitude; }
    // NaN is never equal to the stored value: writing it always signals.
    void setLatitude(double value);
    double longitude() const { return m_longitude; }
    void setLongitude(double value);
    bool terminal() const { return m_terminal; }
    void setTerminal(bool value);
    bool warehouse() const { return m_warehouse; }
    void setWarehouse(bool value);
    bool dropAndHook() const { return m_dropAndHook; }
    void setDropAndHook(bool value);
    // Built from latitude and longitude on every read; invalid while either is NaN.
    QGeoCoordinate coordinate() const { return QGeoCoordinate(m_latitude, m_longitude); }
    TableModel *trailerPoolModel() const;
    LocationOpenHoursModel *openHoursModel() const { return m_openHours; }
    LocationSuggestionListModel *addressSuggestionModel() const { return m_addressSuggestions; }
    LocationSuggestionListModel *nameSuggestionModel() const { return m_nameSuggestions; }

    // Asks "maps/geocode" for the position of the address shown, unless city, state
    // or zip is empty or that address was already geocoded (or asked for).
    Q_INVOKABLE void geocode();
    // Searches the map provider's places by address (isAddress) or by name.
    Q_INVOKABLE void updateSuggestion(const QString &search, bool isAddress);
    // Takes name, address and position from the suggestion with that id (its row
    // as text) of the address list (isAddress) or the name list.
    Q_INVOKABLE void fillAddressInfo(const QString &id, bool isAddress);

    // POSTs the place as a new location ("name", "address", "city", "state" and
    // "country" upper-cased, "zip", and the coordinate when valid) and calls back
    // with the new id ("" for none) and the reply's error text, on context's
    // behalf: a context destroyed before the reply gets no call. An empty address
    // while the company requires one calls back at once with "Address required".
    static void createLocation(const FoundLocation &place, QObject *context, CreatedCallback callback);
    // The abbreviation of the server's time-zone number ("ET" for 5); empty for
    // numbers that name none.
    static QString timeZoneName(uint timeZone);

signals:
    void addressChanged();
    void cityChanged();
    void stateChanged();
    void zipChanged();
    void countryChanged();
    void lonLatChanged();

public slots:
    // The opening hours first, then the position: a geocode still running is
    // waited for; without a position the save is refused.
    void validate() override;

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;

private:
    QGeoAddress currentAddress() const;
    static bool sameAddress(const QGeoAddress &a, const QGeoAddress &b);
    void releaseGeocodeRequest();
    void geocodeReply(const HttpResult &result);
    void readRecord();
    void awaitGeocodeForValidation();
    QString recordSegment(const char *action);
    QVariantMap body() const;

    TrailerPoolTableModel *m_trailerPool = nullptr;
    LocationOpenHoursModel *m_openHours = nullptr;
    LocationSuggestionListModel *m_addressSuggestions = nullptr;
    LocationSuggestionListModel *m_nameSuggestions = nullptr;

    QString m_name;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_zip;
    QString m_country;
    QString m_contact;
    QString m_phone;
    QString m_comments;
    double m_latitude = std::nan("");
    double m_longitude = std::nan("");
    bool m_terminal = false;
    bool m_warehouse = false;
    bool m_dropAndHook = false;

    QPointer<HttpRequest> m_geocodeRequest;
    QGeoAddress m_lastGeocoded;
    // A save waits for the running geocode.
    bool m_validationPending = false;
};
