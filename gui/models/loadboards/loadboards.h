/*
 * Puts a QObject behind the load-boards page that QML drives through properties and invokable
 * methods and that answers through signals, since its server calls finish later. A booking is a
 * chain: book() notes the load and has its stops checked, bookImpl() posts the order draft for
 * validation, onValidated() posts the booking, onBooked() reads the outcome, onStopsMatched()
 * weighs the saved locations and saveOrder() posts the order. These steps share
 * m_bookingLoadNumber, m_bookingRow, m_stops and m_suggestLocations, so one booking can be tracked
 * at a time. The booking status and the customer picked live in m_loadsMap, from which the order
 * draft is built.
 */
#pragma once

#include "gui/models/loadboards/loadboardmodel.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/zipsuggestionlistmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QAbstractListModel>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <limits>

class HttpRequest;
class HttpResult;
class LoadBoardEquipmentTypeListModel;
class LoadBoardsStopsModel;
class SuggestLocationsModel;

// The load-boards page's controller: searches the loads that the company's
// load-board accounts offer on a lane, shows one, books it with its load board as
// a server job (a DAT booking can be cancelled while it runs), matches its stops
// with saved locations and saves it as a new order. All through the server.
class LoadBoards : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TableModel *loadBoardsModel READ loadBoardsModel CONSTANT)
    Q_PROPERTY(TableModel *buttonsModel READ buttonsModel CONSTANT)
    Q_PROPERTY(LoadBoardModel *loadBoard READ loadBoard CONSTANT)
    Q_PROPERTY(QAbstractListModel *suggestLocationsModel READ suggestLocationsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *equipmentTypeModel READ equipmentTypeModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *companyModel READ companyModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *providersModel READ providersModel CONSTANT)
    Q_PROPERTY(QDateTime originFrom READ originFrom WRITE setOriginFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime originTo READ originTo WRITE setOriginTo NOTIFY dataChanged)
    Q_PROPERTY(QDateTime destinationFrom READ destinationFrom WRITE setDestinationFrom NOTIFY dataChanged)
    Q_PROPERTY(QDateTime destinationTo READ destinationTo WRITE setDestinationTo NOTIFY dataChanged)
    Q_PROPERTY(QString equipmentType READ equipmentType WRITE setEquipmentType NOTIFY dataChanged)
    Q_PROPERTY(QString origin READ origin WRITE setOrigin NOTIFY dataChanged)
    Q_PROPERTY(QString originCity READ originCity WRITE setOriginCity NOTIFY dataChanged)
    Q_PROPERTY(QString originState READ originState WRITE setOriginState NOTIFY dataChanged)
    Q_PROPERTY(QString originZip READ originZip WRITE setOriginZip NOTIFY dataChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY dataChanged)
    Q_PROPERTY(QString destinationCity READ destinationCity WRITE setDestinationCity NOTIFY dataChanged)
    Q_PROPERTY(QString destinationState READ destinationState WRITE setDestinationState NOTIFY dataChanged)
    Q_PROPERTY(QString destinationZip READ destinationZip WRITE setDestinationZip NOTIFY dataChanged)
    Q_PROPERTY(double originLatitude READ originLatitude WRITE setOriginLatitude NOTIFY dataChanged)
    Q_PROPERTY(double originLongitude READ originLongitude WRITE setOriginLongitude NOTIFY dataChanged)
    Q_PROPERTY(double destinationLatitude READ destinationLatitude WRITE setDestinationLatitude NOTIFY dataChanged)
    Q_PROPERTY(double destinationLongitude READ destinationLongitude WRITE setDestinationLongitude NOTIFY dataChanged)
    Q_PROPERTY(int companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
    Q_PROPERTY(int originRadius READ originRadius WRITE setOriginRadius NOTIFY dataChanged)
    Q_PROPERTY(int destinationRadius READ destinationRadius WRITE setDestinationRadius NOTIFY dataChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool bookProcessing READ bookProcessing NOTIFY bookProcessingChanged)
    Q_PROPERTY(ZipSuggestionListModel *originSuggestionModel READ originSuggestionModel CONSTANT)
    Q_PROPERTY(ZipSuggestionListModel *destinationSuggestionModel READ destinationSuggestionModel CONSTANT)

public:
    explicit LoadBoards(QObject *parent = nullptr);
    ~LoadBoards() override;

    // The models are CONSTANT properties, so QML is not told when a pointer changes: the objects
    // have to stay the same once the page has read them, and just their contents may change.
    TableModel *loadBoardsModel() const { return m_loadsTable; }
    TableModel *buttonsModel() const { return m_buttons; }
    LoadBoardModel *loadBoard() const { return m_loadBoard; }
    // This getter and the next are defined out of line because their model classes are merely
    // forward-declared here, and a pointer to an incomplete type cannot be converted to its base
    // class.
    QAbstractListModel *suggestLocationsModel() const;
    QAbstractListModel *equipmentTypeModel() const;
    ComboBoxListModel *companyModel() const { return m_companies; }
    MultiComboBoxModel *providersModel() const { return m_providers; }
    ZipSuggestionListModel *originSuggestionModel() const { return m_originSuggestions; }
    ZipSuggestionListModel *destinationSuggestionModel() const { return m_destinationSuggestions; }

    QDateTime originFrom() const { return m_originFrom; }
    // The plain setters go through assign(), which stays silent when the value is the same. They
    // share one signal, dataChanged, so a change of one field makes QML read again the bindings on
    // the others too.
    void setOriginFrom(const QDateTime &value) { assign(m_originFrom, value); }
    QDateTime originTo() const { return m_originTo; }
    void setOriginTo(const QDateTime &value) { assign(m_originTo, value); }
    QDateTime destinationFrom() const { return m_destinationFrom; }
    void setDestinationFrom(const QDateTime &value) { assign(m_destinationFrom, value); }
    QDateTime destinationTo() const { return m_destinationTo; }
    void setDestinationTo(const QDateTime &value) { assign(m_destinationTo, value); }
    QString equipmentType() const { return m_equipmentType; }
    void setEquipmentType(const QString &value) { assign(m_equipmentType, value); }
    QString origin() const { return m_origin; }
    void setOrigin(const QString &value) { assign(m_origin, value); }
    QString originCity() const { return m_originCity; }
    void setOriginCity(const QString &value) { assign(m_originCity, value); }
    QString originState() const { return m_originState; }
    void setOriginState(const QString &value) { assign(m_originState, value); }
    QString originZip() const { return m_originZip; }
    void setOriginZip(const QString &value) { assign(m_originZip, value); }
    QString destination() const { return m_destination; }
    void setDestination(const QString &value) { assign(m_destination, value); }
    QString destinationCity() const { return m_destinationCity; }
    void setDestinationCity(const QString &value) { assign(m_destinationCity, value); }
    QString destinationState() const { return m_destinationState; }
    void setDestinationState(const QString &value) { assign(m_destinationState, value); }
    QString destinationZip() const { return m_destinationZip; }
    void setDestinationZip(const QString &value) { assign(m_destinationZip, value); }
    double originLatitude() const { return m_originLatitude; }
    // For the coordinates the compiler prefers the non-template assign(double &, double) to the
    // template, so these four setters follow its rule for not-a-number values.
    void setOriginLatitude(double value) { assign(m_originLatitude, value); }
    double originLongitude() const { return m_originLongitude; }
    void setOriginLongitude(double value) { assign(m_originLongitude, value); }
    double destinationLatitude() const { return m_destinationLatitude; }
    void setDestinationLatitude(double value) { assign(m_destinationLatitude, value); }
    double destinationLongitude() const { return m_destinationLongitude; }
    void setDestinationLongitude(double value) { assign(m_destinationLongitude, value); }
    int companyId() const { return m_companyId; }
    void setCompanyId(int id);
    int originRadius() const { return m_originRadius; }
    void setOriginRadius(int value) { assign(m_originRadius, value); }
    int destinationRadius() const { return m_destinationRadius; }
    void setDestinationRadius(int value) { assign(m_destinationRadius, value); }
    bool processing() const { return m_processing; }
    void setProcessing(bool on);
    // Has no setter for QML: the flag follows the booking chain through setBookProcessing(), from
    // book() until the booking fails, is cancelled or its order request is answered.
    bool bookProcessing() const { return m_bookProcessing; }

    Q_INVOKABLE void search();
    Q_INVOKABLE void view(uint row);
    // Returns before the booking is over. The result arrives later through the row's status,
    // message(), error() and bookProcessingChanged().
    Q_INVOKABLE void book(uint row);
    Q_INVOKABLE void cancelBooking();
    // Last step of the chain. It runs directly when the stops need no choice from the user, or
    // through acceptSuggestions() after the dialog.
    Q_INVOKABLE void saveOrder();
    Q_INVOKABLE void clearOriginInfo();
    Q_INVOKABLE void clearDestinationInfo();
    Q_INVOKABLE void fillOriginInfo(int index);
    Q_INVOKABLE void fillDestinationInfo(int index);
    Q_INVOKABLE int getCurrentCustomerId() const;
    // Writes into the stored record of the load being booked, where orderDraft() reads
    // billCustomerId, so it has to be called before saveOrder().
    Q_INVOKABLE void setCurrentCustomerId(int id);
    Q_INVOKABLE QString getCurrentCustomerName() const;
    Q_INVOKABLE bool containsDatProvider() const;
    Q_INVOKABLE LoadBoardProviderModel::Provider currentProvider() const;
    // Whether the booking's suggested-locations dialog asks for the customer to
    // bill: for a DAT booking, the only one whose order takes the customer picked.
    Q_INVOKABLE bool customerAsked() const;
    // The suggested-locations dialog accepted: the customer picked (0 for none)
    // becomes the order's bill customer where it was asked; then the order is saved.
    Q_INVOKABLE void acceptSuggestions(int customerId);

    // The load records of the last search by load number, each with its booking "status".
    const QHash<QString, QVariantMap> &loads() const { return m_loadsMap; }
    // The order draft of the load being booked (empty without its record).
    QVariantMap orderDraft() const;

signals:
    void error(QString errorString);
    void message(QString messageString);
    void companyIdChanged();
    void processingChanged();
    void dataChanged();
    void viewLoad();
    // Carries the id from the server's reply to the new order; it is 0 if the reply holds no
    // readable id.
    void viewOrder(uint orderId);
    void bookProcessingChanged();
    // Emitted when some stop still needs a location chosen, or when a customer has to be asked
    // for. The booking stays in progress while the dialog is open and goes on with
    // acceptSuggestions().
    void openSuggestLocationDialog();

public slots:
    // Posts the draft built from the stops as they are at that moment, so it belongs after the
    // stop check that book() starts; run earlier, it would send stops whose street is still being
    // looked up.
    void bookImpl();

private:
    // Holds pointers and not copies, so a helper that takes a const Place can still write the
    // fields behind it. One helper can thus serve the origin as well as the destination.
    struct Place
    {
        QString *text;
        QString *city;
        QString *state;
        QString *zip;
        double *latitude;
        double *longitude;
    };

    // The field is written before the signal goes out, so a handler that reads the property gets
    // the new value. The early return also ends the loop when a two-way binding writes back the
    // value it has just read.
    template<typename T>
    void assign(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit dataChanged();
    }
    // A not-a-number value on either side always counts as a change.
    void assign(double &field, double value);

    void buildTables();
    void onCompanies(const HttpResult &result);
    void onProviders(const HttpResult &result);
    void onSearched(const HttpResult &result);
    void addLoad(const QVariantMap &record);
    void updateColumnVisibility();
    void rebuildButtons();
    QString loadNumberAt(int row) const;
    void fillPlace(const ZipSuggestionListModel *suggestions, int index, const Place &place);
    void clearPlace(const Place &place);
    QVariantMap placeBody(const Place &place, int radius, const QDateTime &from, const QDateTime &to) const;

    // Takes the row and the load number separately: the row finds the button, the number finds the
    // record and the load on show.
    void setRowStatus(int row, int status, const QString &loadNumber);
    void setBookProcessing(bool on);
    void onValidated(const HttpResult &result);
    void onBookingStarted(const QVariantMap &record);
    void onBooked(const HttpResult &result);
    void matchStopLocations();
    void onStopsMatched(const HttpResult &result);
    // Returns a copy, so a change to the result does not reach m_loadsMap.
    QVariantMap bookingRecord() const;

    TableModel *m_loadsTable = nullptr;
    // Column 0 of a row holds the booking status of its load; cancelBooking() reads it back to see
    // whether a later status has replaced its own.
    TableModel *m_buttons = nullptr;
    LoadBoardModel *m_loadBoard = nullptr;
    MultiComboBoxModel *m_providers = nullptr;
    LoadBoardEquipmentTypeListModel *m_equipmentTypes = nullptr;
    ComboBoxListModel *m_companies = nullptr;
    ZipSuggestionListModel *m_originSuggestions = nullptr;
    ZipSuggestionListModel *m_destinationSuggestions = nullptr;
    // Emptied by book(), filled by onStopsMatched() and read by saveOrder(), which asks for the
    // location id by stop position.
    SuggestLocationsModel *m_suggestLocations = nullptr;
    LoadBoardsStopsModel *m_stops = nullptr;

    // More than a cache of search results: setRowStatus() and setCurrentCustomerId() write into
    // these records, and the order is drafted from them. Dropping a record during a booking loses
    // the data its order needs.
    QHash<QString, QVariantMap> m_loadsMap;
    uint m_chRobinsonAccountId = 0;
    uint m_datAccountId = 0;

    // Set by book() and read by the later replies to find the record, so it must keep its value
    // until the order request has been answered.
    QString m_bookingLoadNumber;
    int m_bookingRow = 0;
    // The enum value of the record's "source", or -1 when that text names no provider. It is
    // worked out when the booking job starts.
    int m_bookingProvider = 0;
    // The request deletes itself, and QPointer then turns null, which lets cancelBooking() test it
    // without touching a deleted object.
    QPointer<HttpRequest> m_bookRequest;

    QDateTime m_originFrom;
    QDateTime m_originTo;
    QDateTime m_destinationFrom;
    QDateTime m_destinationTo;
    // Sent as the order's equipmentType from this field and not from the load's record, so a
    // change made during a booking reaches the order.
    QString m_equipmentType = QStringLiteral("V");
    QString m_origin;
    QString m_originCity;
    QString m_originState;
    QString m_originZip;
    QString m_destination;
    QString m_destinationCity;
    QString m_destinationState;
    QString m_destinationZip;
    // Not-a-number marks a coordinate that has not been set, as 0 is a real latitude and
    // longitude. Test it with std::isnan, since a comparison with == is false even against itself.
    double m_originLatitude = std::numeric_limits<double>::quiet_NaN();
    double m_originLongitude = std::numeric_limits<double>::quiet_NaN();
    double m_destinationLatitude = std::numeric_limits<double>::quiet_NaN();
    double m_destinationLongitude = std::numeric_limits<double>::quiet_NaN();
    // Cast to uint for the order and booking requests, so a negative value would turn into a huge
    // id: -1 becomes 4294967295.
    int m_companyId = 0;
    int m_originRadius = 100;
    int m_destinationRadius = 100;
    bool m_processing = false;
    bool m_bookProcessing = false;
};
