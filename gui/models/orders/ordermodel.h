#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QAbstractListModel>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class BidsHttpTableModel;
class ComboBoxListModel;
class CommentsAllertPopupHelper;
class CommodityListModel;
class EquipmentTypeListModel;
class HttpParams;
class HttpRequest;
class HttpResult;
class HttpTableListModel;
class MovementsHttpTableModel;
class MultiComboBoxModel;
class OrderExtraPayHttpTableModel;
class OrderFilesListHttpModel;
class OrderStopHttpTableModel;
class OrderTonuModel;
class PhotosHttpModel;
class RejectTenderListModel;
class TableModel;

// The editor of one order (a load): its fields, with the enumerations the server
// sends as key names and the texts lists show for them. Writes follow four rules:
// plain values store and notify only when they change, record ids store "0" as
// the empty id, the model's own setters carry their side effects, and bindable
// flags drop a binding on write.
class OrderModel : public EditModel
{
    Q_OBJECT
    // Pages name each value with its enumeration (Order.Status.TONU): several
    // enumerations share value names.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(TableModel *stopsModel READ stopsModel CONSTANT)
    Q_PROPERTY(TableModel *extraPayModel READ extraPayModel CONSTANT)
    Q_PROPERTY(TableModel *bidsModel READ bidsModel CONSTANT)
    Q_PROPERTY(TableModel *iftaModel READ iftaModel CONSTANT)
    Q_PROPERTY(TableModel *movementsModel READ movementsModel CONSTANT)
    Q_PROPERTY(TableModel *ltlModel READ ltlModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *photosModel READ photosModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *expressCodesModel READ expressCodesModel CONSTANT)
    Q_PROPERTY(TableModel *historyModel READ historyModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *mainGroupModel READ mainGroupModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *billingMethodModel READ billingMethodModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *billingTypeModel READ billingTypeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *driversModel READ driversModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *tarpModel READ tarpModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *temperatureRangeModel READ temperatureRangeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *hazMatTypeModel READ hazMatTypeModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *salesModel READ salesModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *groupModel READ groupModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *commodityModel READ commodityModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *equipmentTypeModel READ equipmentTypeModel CONSTANT)
    Q_PROPERTY(QObject *rejectTenderModel READ rejectTenderModel CONSTANT)
    Q_PROPERTY(MacropointOrderModel *macropointModel READ macropointModel CONSTANT)
    Q_PROPERTY(QObject *tonuModel READ tonuModel CONSTANT)
    Q_PROPERTY(QDate etaFreeDay READ etaFreeDay WRITE setEtaFreeDay NOTIFY etaFreeDayChanged)
    Q_PROPERTY(QDateTime pickupFrom READ pickupFrom WRITE setPickupFrom NOTIFY pickupFromChanged)
    Q_PROPERTY(QDateTime pickupTo READ pickupTo WRITE setPickupTo NOTIFY pickupToChanged)
    Q_PROPERTY(QDateTime realPickupFrom READ realPickupFrom WRITE setRealPickupFrom NOTIFY realPickupFromChanged)
    Q_PROPERTY(QDateTime realPickupTo READ realPickupTo WRITE setRealPickupTo NOTIFY realPickupToChanged)
    Q_PROPERTY(QDateTime deliveryFrom READ deliveryFrom WRITE setDeliveryFrom NOTIFY deliveryFromChanged)
    Q_PROPERTY(QDateTime deliveryTo READ deliveryTo WRITE setDeliveryTo NOTIFY deliveryToChanged)
    Q_PROPERTY(QDateTime realDeliveryFrom READ realDeliveryFrom WRITE setRealDeliveryFrom NOTIFY realDeliveryFromChanged)
    Q_PROPERTY(QDateTime realDeliveryTo READ realDeliveryTo WRITE setRealDeliveryTo NOTIFY realDeliveryToChanged)
    Q_PROPERTY(QDateTime dateBilled READ dateBilled WRITE setDateBilled NOTIFY dataChanged)
    Q_PROPERTY(QDateTime startTracking READ startTracking WRITE setStartTracking NOTIFY trackingChanged)
    Q_PROPERTY(QDateTime endTracking READ endTracking WRITE setEndTracking NOTIFY trackingChanged)
    Q_PROPERTY(QDateTime startPointDate READ startPointDate WRITE setStartPointDate NOTIFY startPointChanged)
    Q_PROPERTY(QString pickupAddress READ pickupAddress WRITE setPickupAddress NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryAddress READ deliveryAddress WRITE setDeliveryAddress NOTIFY dataChanged)
    Q_PROPERTY(QString customerRating READ customerRating NOTIFY customerDataChanged)
    Q_PROPERTY(QString customerComments READ customerComments NOTIFY customerDataChanged)
    Q_PROPERTY(QString pickupTimeZone READ pickupTimeZone WRITE setPickupTimeZone NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryTimeZone READ deliveryTimeZone WRITE setDeliveryTimeZone NOTIFY dataChanged)
    Q_PROPERTY(QString pickupPhone READ pickupPhone WRITE setPickupPhone NOTIFY pickupPhoneChanged)
    Q_PROPERTY(QString deliveryPhone READ deliveryPhone WRITE setDeliveryPhone NOTIFY deliveryPhoneChanged)
    Q_PROPERTY(QString pickupComments READ pickupComments WRITE setPickupComments NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryComments READ deliveryComments WRITE setDeliveryComments NOTIFY dataChanged)
    Q_PROPERTY(QString loadNumber READ loadNumber WRITE setLoadNumber NOTIFY dataChanged)
    Q_PROPERTY(QString loadedTrailer READ loadedTrailer WRITE setLoadedTrailer NOTIFY dataChanged)
    Q_PROPERTY(QString emptyTrailer READ emptyTrailer WRITE setEmptyTrailer NOTIFY dataChanged)
    Q_PROPERTY(QString equipmentType READ equipmentType WRITE setEquipmentType NOTIFY dataChanged)
    Q_PROPERTY(QString temperatureMin READ temperatureMin WRITE setTemperatureMin NOTIFY dataChanged)
    Q_PROPERTY(QString temperatureMax READ temperatureMax WRITE setTemperatureMax NOTIFY dataChanged)
    Q_PROPERTY(QString pickupNumber READ pickupNumber WRITE setPickupNumber NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryNumber READ deliveryNumber WRITE setDeliveryNumber NOTIFY dataChanged)
    Q_PROPERTY(QString bol READ bol WRITE setBol NOTIFY bolChanged)
    Q_PROPERTY(QString pieces READ pieces WRITE setPieces NOTIFY dataChanged)
    Q_PROPERTY(QString seal READ seal WRITE setSeal NOTIFY dataChanged)
    Q_PROPERTY(QString commodity READ commodity WRITE setCommodity NOTIFY dataChanged)
    Q_PROPERTY(QString carrierPhone READ carrierPhone WRITE setCarrierPhone NOTIFY carrierIdChanged)
    Q_PROPERTY(QString invoiceNumber READ invoiceNumber WRITE setInvoiceNumber NOTIFY invoiceNumberChanged)
    Q_PROPERTY(QString dispatchNotes READ dispatchNotes WRITE setDispatchNotes NOTIFY dataChanged)
    Q_PROPERTY(QString driverNotes READ driverNotes WRITE setDriverNotes NOTIFY dataChanged)
    Q_PROPERTY(QString etaFreeDayColor READ etaFreeDayColor WRITE setEtaFreeDayColor NOTIFY etaFreeDayChanged)
    Q_PROPERTY(QString carrierDriver READ carrierDriver WRITE setCarrierDriver NOTIFY dataChanged)
    Q_PROPERTY(QString carrierDriverPhone READ carrierDriverPhone WRITE setCarrierDriverPhone NOTIFY dataChanged)
    Q_PROPERTY(QString carrierTruck READ carrierTruck WRITE setCarrierTruck NOTIFY dataChanged)
    Q_PROPERTY(QString carrierTrailer READ carrierTrailer WRITE setCarrierTrailer NOTIFY dataChanged)
    Q_PROPERTY(QString carrierDispatch READ carrierDispatch WRITE setCarrierDispatch NOTIFY dataChanged)
    Q_PROPERTY(QString holdReason READ holdReason WRITE setHoldReason NOTIFY holdReasonChanged)
    Q_PROPERTY(QString trackingId READ trackingId NOTIFY trackingChanged)
    Q_PROPERTY(QString trackingLink READ trackingLink NOTIFY trackingChanged)
    Q_PROPERTY(QString truckEldId READ truckEldId WRITE setTruckEldId NOTIFY trackingChanged)
    Q_PROPERTY(QString pickupId READ pickupId WRITE setPickupId NOTIFY pickupIdChanged)
    Q_PROPERTY(QString deliveryId READ deliveryId WRITE setDeliveryId NOTIFY deliveryIdChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY invoicingCompanyIdChanged)
    Q_PROPERTY(QString billToCustomerId READ billToCustomerId WRITE setBillToCustomerId NOTIFY billToCustomerIdChanged)
    Q_PROPERTY(QString generalOrderId READ generalOrderId WRITE setGeneralOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString dispatcher READ dispatcher WRITE setDispatcher NOTIFY dataChanged)
    Q_PROPERTY(QString pickupBillingId READ pickupBillingId WRITE setPickupBillingId NOTIFY pickupBillingIdChanged)
    Q_PROPERTY(QString deliveryBillingId READ deliveryBillingId WRITE setDeliveryBillingId NOTIFY deliveryBillingIdChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString tenderId READ tenderId WRITE setTenderId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString coDriverId READ coDriverId WRITE setCoDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString carrierId READ carrierId WRITE setCarrierId NOTIFY carrierIdChanged)
    Q_PROPERTY(QString mainGroup READ mainGroup WRITE setMainGroup NOTIFY mainGroupChanged)
    Q_PROPERTY(QString createdBy READ createdBy WRITE setCreatedBy NOTIFY dataChanged)
    Q_PROPERTY(QString startPointLocationId READ startPointLocationId WRITE setStartPointLocationId NOTIFY startPointChanged)
    Q_PROPERTY(double emptyMiles READ emptyMiles WRITE setEmptyMiles NOTIFY milesChanged)
    Q_PROPERTY(double loadedMiles READ loadedMiles WRITE setLoadedMiles NOTIFY milesChanged)
    Q_PROPERTY(double totalMiles READ totalMiles WRITE setTotalMiles NOTIFY milesChanged)
    Q_PROPERTY(double fixedLoadedMiles READ fixedLoadedMiles WRITE setFixedLoadedMiles NOTIFY dataChanged)
    Q_PROPERTY(double cargoValue READ cargoValue WRITE setCargoValue NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY rateChanged)
    Q_PROPERTY(double targetCost READ targetCost WRITE setTargetCost NOTIFY targetCostChanged)
    Q_PROPERTY(double accessorial READ accessorial WRITE setAccessorial NOTIFY accessorialFeesChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY dataChanged)
    Q_PROPERTY(int pallets READ pallets WRITE setPallets NOTIFY dataChanged)
    Q_PROPERTY(int unapprovedBidsCount READ unapprovedBidsCount NOTIFY unapprovedBidsCountChanged)
    Q_PROPERTY(int tenderStatus READ tenderStatus WRITE setTenderStatus NOTIFY tenderStatusChanged)
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(BillingMethod billingMethod READ billingMethod WRITE setBillingMethod NOTIFY dataChanged)
    Q_PROPERTY(BillingType billingType READ billingType WRITE setBillingType NOTIFY dataChanged)
    Q_PROPERTY(Tarp tarp READ tarp WRITE setTarp NOTIFY dataChanged)
    Q_PROPERTY(TemperatureRangeType temperatureRange READ temperatureRange WRITE setTemperatureRange NOTIFY dataChanged)
    Q_PROPERTY(HazMatType hazMatType READ hazMatType WRITE setHazMatType NOTIFY dataChanged)
    Q_PROPERTY(bool ltl READ ltl WRITE setLtl NOTIFY dataChanged)
    Q_PROPERTY(bool tonu READ tonu WRITE setTonu NOTIFY tonuChanged BINDABLE bindableTonu)
    Q_PROPERTY(bool firstPickupCheckedIn READ firstPickupCheckedIn WRITE setFirstPickupCheckedIn NOTIFY stopsCheckInChanged)
    Q_PROPERTY(bool checkedInAfterFirstPickup READ checkedInAfterFirstPickup WRITE setCheckedInAfterFirstPickup NOTIFY stopsCheckInChanged)
    Q_PROPERTY(bool powerOnly READ powerOnly WRITE setPowerOnly NOTIFY dataChanged)
    Q_PROPERTY(bool dispatched READ dispatched WRITE setDispatched NOTIFY dataChanged)
    Q_PROPERTY(bool approveBidsEnabled READ approveBidsEnabled WRITE setApproveBidsEnabled NOTIFY approveBidsEnabledChanged)
    Q_PROPERTY(bool rejectBidsEnabled READ rejectBidsEnabled WRITE setRejectBidsEnabled NOTIFY rejectBidsEnabledChanged)
    Q_PROPERTY(bool generateRCEnabled READ generateRCEnabled WRITE setGenerateRCEnabled NOTIFY generateRCEnabledChanged)
    Q_PROPERTY(bool generateBOLEnabled READ generateBOLEnabled WRITE setGenerateBOLEnabled NOTIFY generateBOLEnabledChanged)
    Q_PROPERTY(bool updateFileEnabled READ updateFileEnabled WRITE setUpdateFileEnabled NOTIFY updateFileEnabledChanged)
    Q_PROPERTY(bool holdButtonEnabled READ holdButtonEnabled WRITE setHoldButtonEnabled NOTIFY holdButtonEnabledChanged)
    Q_PROPERTY(bool completeButtonEnabled READ completeButtonEnabled WRITE setCompleteButtonEnabled NOTIFY completeButtonEnabledChanged)
    Q_PROPERTY(bool invoiceButtonEnabled READ invoiceButtonEnabled WRITE setInvoiceButtonEnabled NOTIFY invoiceButtonEnabledChanged)
    Q_PROPERTY(bool clearButtonEnabled READ clearButtonEnabled WRITE setClearButtonEnabled NOTIFY clearButtonEnabledChanged)
    Q_PROPERTY(bool rollBackButtonEnabled READ rollBackButtonEnabled WRITE setRollBackButtonEnabled NOTIFY rollBackButtonEnabledChanged)
    Q_PROPERTY(bool voidButtonEnabled READ voidButtonEnabled WRITE setVoidButtonEnabled NOTIFY voidButtonEnabledChanged)
    Q_PROPERTY(bool connectDisconnectButtonEnabled READ connectDisconnectButtonEnabled WRITE setConnectDisconnectButtonEnabled NOTIFY connectDisconnectButtonEnabledChanged)
    Q_PROPERTY(bool dispatchStopButtonEnabled READ dispatchStopButtonEnabled WRITE setDispatchStopButtonEnabled NOTIFY dispatchStopButtonEnabledChanged)
    Q_PROPERTY(bool stopsLoaded READ stopsLoaded WRITE setStopsLoaded NOTIFY stopsLoadedChanged)
    Q_PROPERTY(bool loadedTrailerReleased READ loadedTrailerReleased WRITE setLoadedTrailerReleased NOTIFY dataChanged)
    Q_PROPERTY(bool emptyTrailerReleased READ emptyTrailerReleased WRITE setEmptyTrailerReleased NOTIFY dataChanged)
    Q_PROPERTY(bool needRefreshRoute READ needRefreshRoute WRITE setNeedRefreshRoute NOTIFY needRefreshRouteChanged)
    Q_PROPERTY(bool needUpdateTargetCost READ needUpdateTargetCost WRITE setNeedUpdateTargetCost NOTIFY dataChanged)
    Q_PROPERTY(bool needUpdatePickupDeliveryInfo READ needUpdatePickupDeliveryInfo WRITE setNeedUpdatePickupDeliveryInfo NOTIFY dataChanged)
    Q_PROPERTY(bool deleteEmptyMoveEnabled READ deleteEmptyMoveEnabled NOTIFY deleteEmptyMoveEnabledChanged)
    Q_PROPERTY(bool hold READ hold WRITE setHold NOTIFY holdChanged)
    Q_PROPERTY(bool tenderRejected READ tenderRejected WRITE setTenderRejected NOTIFY tenderRejectedChanged)
    Q_PROPERTY(bool dispatchEnabled READ dispatchEnabled WRITE setDispatchEnabled NOTIFY dispatchEnabledChanged)
    Q_PROPERTY(bool loadingInfoTable READ loadingInfoTable WRITE setLoadingInfoTable NOTIFY loadingInfoTableChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile WRITE setWaitForFile NOTIFY waitForFileChanged BINDABLE bindableWaitForFile)
    Q_PROPERTY(QString statusDisplayText READ statusDisplayText NOTIFY statusChanged)

public:
    enum class Status {
        Unassigned = 0,
        Assigned = 1,
        InProgress = 2,
        Delivered = 3,
        Invoiced = 4,
        Completed = 5,
        Void = 6,
        Quote = 7,
        TONU = 8,
        ReadyToBill = 9,
        PartiallyPaid = 10,
        Paid = 11,
    };
    Q_ENUM(Status)

    enum class Type {
        None = 0,
        General = 1,
        Suborder = 2,
    };
    Q_ENUM(Type)

    enum class BillingMethod {
        None = 0,
        Prepaid = 1,
        Collect = 2,
        COD = 3,
    };
    Q_ENUM(BillingMethod)

    enum class BillingType {
        None = 0,
        Factoring = 1,
        Direct = 2,
    };
    Q_ENUM(BillingType)

    enum class HistoryAction {
        PreAssign = 1,
        InfoSent = 2,
        OrderPickup = 3,
        OrderDelivery = 4,
        DepartStop = 5,
        SplitDrop = 6,
        TrailerDrop = 7,
        OrderRollBack = 8,
        EmptyMove = 9,
        OrderClear = 10,
        OrderVoid = 11,
        OrderHold = 12,
        ExtraPay = 13,
        Accessorial = 14,
        TONU = 15,
        ExpressCode = 16,
        Invoice = 17,
        Billing = 18,
        OrderCompleted = 19,
        SettlementPaid = 20,
        QB = 21,
        OrderInvoiced = 22,
        TrailerPickup = 23,
        MovementEdit = 24,
        SplitPickup = 25,
        PowerOnly = 26,
        OrderGroup = 27,
        Rate = 28,
        GrossPay = 29,
        Unassign = 30,
        DocumentUpload = 31,
        PhotoUpload = 32,
        CheckInCheckOutTimeEdit = 33,
        CheckInCheckOut = 34,
    };
    Q_ENUM(HistoryAction)

    // Values 2, 3, 5 and 7 have no enumerator.
    enum class Tarp {
        None = 0,
        NoTarp = 1,
        Tarp4 = 4,
        Tarp6 = 6,
        Tarp8 = 8,
    };
    Q_ENUM(Tarp)

    enum class TemperatureRangeType {
        None = 0,
        CycleT = 1,
        ContinuousT = 2,
    };
    Q_ENUM(TemperatureRangeType)

    enum class HazMatType {
        None = 0,
        General = 1,
        Caustic = 2,
        Explosives = 3,
        Flammable = 4,
        Inhalants = 5,
        Radioactive = 6,
        HarmfulToWater = 7,
        Tunnel = 8,
    };
    Q_ENUM(HazMatType)

    explicit OrderModel(QObject *parent = nullptr);
    ~OrderModel() override;

    // The shown texts of the values; empty for 0 (but Unassigned) and for a value
    // outside the enumeration.
    static QString statusName(int value);
    static QString typeName(int value);
    static QString billingMethodName(int value);
    static QString billingTypeName(int value);
    static QString tarpName(int value);
    static QString temperatureRangeName(int value);
    static QString hazMatTypeName(int value);
    static QString historyActionName(int value);

    // The value whose key name is exactly the text (case included); -1 for any other text.
    static int statusFromKey(const QString &key);
    static int tarpFromKey(const QString &key);
    static int typeFromKey(const QString &key);
    // Any enumeration of the class by its name ("BillingMethod"), read the same way.
    static int valueFromKey(const char *enumeration, const QString &key);
    // Stores the key name of status under key (the form a status is sent in);
    // a value without enumerator stores an empty text.
    static void insertStatusKey(QVariantMap &fields, const QString &key, Status status);

    QDate etaFreeDay() const { return m_etaFreeDay; }
    QDateTime pickupFrom() const { return m_pickupFrom; }
    QDateTime pickupTo() const { return m_pickupTo; }
    QDateTime realPickupFrom() const { return m_realPickupFrom; }
    QDateTime realPickupTo() const { return m_realPickupTo; }
    QDateTime deliveryFrom() const { return m_deliveryFrom; }
    QDateTime deliveryTo() const { return m_deliveryTo; }
    QDateTime realDeliveryFrom() const { return m_realDeliveryFrom; }
    QDateTime realDeliveryTo() const { return m_realDeliveryTo; }
    QDateTime dateBilled() const { return m_dateBilled; }
    QDateTime startTracking() const { return m_startTracking; }
    QDateTime endTracking() const { return m_endTracking; }
    QDateTime startPointDate() const { return m_startPointDate; }
    QString pickupAddress() const { return m_pickupAddress; }
    QString deliveryAddress() const { return m_deliveryAddress; }
    QString customerRating() const { return m_customerRating; }
    QString customerComments() const { return m_customerComments; }
    QString pickupTimeZone() const { return m_pickupTimeZone; }
    QString deliveryTimeZone() const { return m_deliveryTimeZone; }
    QString pickupPhone() const { return m_pickupPhone; }
    QString deliveryPhone() const { return m_deliveryPhone; }
    QString pickupComments() const { return m_pickupComments; }
    QString deliveryComments() const { return m_deliveryComments; }
    QString loadNumber() const { return m_loadNumber; }
    QString loadedTrailer() const { return m_loadedTrailer; }
    QString emptyTrailer() const { return m_emptyTrailer; }
    QString equipmentType() const { return m_equipmentType; }
    QString temperatureMin() const { return m_temperatureMin; }
    QString temperatureMax() const { return m_temperatureMax; }
    QString pickupNumber() const { return m_pickupNumber; }
    QString deliveryNumber() const { return m_deliveryNumber; }
    QString bol() const { return m_bol; }
    QString pieces() const { return m_pieces; }
    QString seal() const { return m_seal; }
    QString commodity() const { return m_commodity; }
    QString carrierPhone() const { return m_carrierPhone; }
    QString invoiceNumber() const { return m_invoiceNumber; }
    QString dispatchNotes() const { return m_dispatchNotes; }
    QString driverNotes() const { return m_driverNotes; }
    QString etaFreeDayColor() const { return m_etaFreeDayColor; }
    QString carrierDriver() const { return m_carrierDriver; }
    QString carrierDriverPhone() const { return m_carrierDriverPhone; }
    QString carrierTruck() const { return m_carrierTruck; }
    QString carrierTrailer() const { return m_carrierTrailer; }
    QString carrierDispatch() const { return m_carrierDispatch; }
    QString holdReason() const { return m_holdReason; }
    QString trackingId() const { return m_trackingId; }
    QString trackingLink() const { return m_trackingLink; }
    QString truckEldId() const { return m_truckEldId; }
    QString pickupId() const { return m_pickupId; }
    QString deliveryId() const { return m_deliveryId; }
    QString invoicingCompanyId() const { return m_invoicingCompanyId; }
    QString billToCustomerId() const { return m_billToCustomerId; }
    QString generalOrderId() const { return m_generalOrderId; }
    QString dispatcher() const { return m_dispatcher; }
    QString pickupBillingId() const { return m_pickupBillingId; }
    QString deliveryBillingId() const { return m_deliveryBillingId; }
    QString truckId() const { return m_truckId; }
    QString tenderId() const { return m_tenderId; }
    QString trailerId() const { return m_trailerId; }
    QString driverId() const { return m_driverId; }
    QString coDriverId() const { return m_coDriverId; }
    QString carrierId() const { return m_carrierId; }
    QString mainGroup() const { return m_mainGroup; }
    QString createdBy() const { return m_createdBy; }
    QString startPointLocationId() const { return m_startPointLocationId; }
    double emptyMiles() const { return m_emptyMiles; }
    double loadedMiles() const { return m_loadedMiles; }
    double totalMiles() const { return m_totalMiles; }
    double fixedLoadedMiles() const { return m_fixedLoadedMiles; }
    double cargoValue() const { return m_cargoValue; }
    double rate() const { return m_rate; }
    double targetCost() const { return m_targetCost; }
    double accessorial() const { return m_accessorial; }
    int weight() const { return m_weight; }
    int pallets() const { return m_pallets; }
    int unapprovedBidsCount() const { return m_unapprovedBidsCount; }
    int tenderStatus() const { return m_tenderStatus; }
    int progressValue() const { return m_progressValue; }
    Status status() const { return m_status; }
    Type type() const { return m_type; }
    BillingMethod billingMethod() const { return m_billingMethod; }
    BillingType billingType() const { return m_billingType; }
    Tarp tarp() const { return m_tarp; }
    TemperatureRangeType temperatureRange() const { return m_temperatureRange; }
    HazMatType hazMatType() const { return m_hazMatType; }
    bool ltl() const { return m_ltl; }
    bool tonu() const { return m_tonu.value(); }
    QBindable<bool> bindableTonu() { return &m_tonu; }
    bool firstPickupCheckedIn() const { return m_firstPickupCheckedIn; }
    bool checkedInAfterFirstPickup() const { return m_checkedInAfterFirstPickup; }
    bool powerOnly() const { return m_powerOnly; }
    bool dispatched() const { return m_dispatched; }
    bool approveBidsEnabled() const { return m_approveBidsEnabled; }
    bool rejectBidsEnabled() const { return m_rejectBidsEnabled; }
    bool generateRCEnabled() const { return m_generateRCEnabled; }
    bool generateBOLEnabled() const { return m_generateBOLEnabled; }
    bool updateFileEnabled() const { return m_updateFileEnabled; }
    bool holdButtonEnabled() const { return m_holdButtonEnabled; }
    bool completeButtonEnabled() const { return m_completeButtonEnabled; }
    bool invoiceButtonEnabled() const { return m_invoiceButtonEnabled; }
    bool clearButtonEnabled() const { return m_clearButtonEnabled; }
    bool rollBackButtonEnabled() const { return m_rollBackButtonEnabled; }
    bool voidButtonEnabled() const { return m_voidButtonEnabled; }
    bool connectDisconnectButtonEnabled() const { return m_connectDisconnectButtonEnabled; }
    bool dispatchStopButtonEnabled() const { return m_dispatchStopButtonEnabled; }
    bool stopsLoaded() const { return m_stopsLoaded; }
    bool loadedTrailerReleased() const { return m_loadedTrailerReleased; }
    bool emptyTrailerReleased() const { return m_emptyTrailerReleased; }
    bool needRefreshRoute() const { return m_needRefreshRoute; }
    bool needUpdateTargetCost() const { return m_needUpdateTargetCost; }
    bool needUpdatePickupDeliveryInfo() const { return m_needUpdatePickupDeliveryInfo; }
    bool deleteEmptyMoveEnabled() const { return m_deleteEmptyMoveEnabled; }
    bool hold() const { return m_hold; }
    bool tenderRejected() const { return m_tenderRejected; }
    bool dispatchEnabled() const { return m_dispatchEnabled; }
    bool loadingInfoTable() const { return m_loadingInfoTable; }
    bool waitForFile() const { return m_waitForFile.value(); }
    QBindable<bool> bindableWaitForFile() { return &m_waitForFile; }
    // The order's tables, pickers and helpers: made once by the constructor.
    TableModel *stopsModel() const;
    TableModel *extraPayModel() const;
    TableModel *bidsModel() const;
    TableModel *iftaModel() const;
    TableModel *movementsModel() const;
    TableModel *ltlModel() const;
    TableModel *chargesModel() const;
    TableModel *photosModel() const;
    TableModel *filesModel() const;
    TableModel *expressCodesModel() const;
    TableModel *historyModel() const;
    QAbstractListModel *mainGroupModel() const;
    QAbstractListModel *billingMethodModel() const;
    QAbstractListModel *billingTypeModel() const;
    QAbstractListModel *driversModel() const;
    QAbstractListModel *tarpModel() const;
    QAbstractListModel *temperatureRangeModel() const;
    QAbstractListModel *hazMatTypeModel() const;
    MultiComboBoxModel *salesModel() const;
    MultiComboBoxModel *groupModel() const;
    MultiComboBoxModel *driverGroupsModel() const;
    QAbstractListModel *commodityModel() const;
    QAbstractListModel *equipmentTypeModel() const;
    QObject *rejectTenderModel() const;
    MacropointOrderModel *macropointModel() const { return m_macropointModel; }
    QObject *tonuModel() const;

    QString statusDisplayText() const { return statusName(int(m_status)); }

    void setEtaFreeDay(const QDate &value);
    void setPickupFrom(const QDateTime &value);
    void setPickupTo(const QDateTime &value);
    void setRealPickupFrom(const QDateTime &value);
    void setRealPickupTo(const QDateTime &value);
    void setDeliveryFrom(const QDateTime &value);
    void setDeliveryTo(const QDateTime &value);
    void setRealDeliveryFrom(const QDateTime &value);
    void setRealDeliveryTo(const QDateTime &value);
    void setDateBilled(const QDateTime &value);
    void setStartTracking(const QDateTime &value);
    void setEndTracking(const QDateTime &value);
    void setStartPointDate(const QDateTime &value);
    void setPickupAddress(const QString &value);
    void setDeliveryAddress(const QString &value);
    void setPickupTimeZone(const QString &value);
    void setDeliveryTimeZone(const QString &value);
    void setPickupPhone(const QString &value);
    void setDeliveryPhone(const QString &value);
    void setPickupComments(const QString &value);
    void setDeliveryComments(const QString &value);
    void setLoadNumber(const QString &value);
    void setLoadedTrailer(const QString &value);
    void setEmptyTrailer(const QString &value);
    void setEquipmentType(const QString &value);
    void setTemperatureMin(const QString &value);
    void setTemperatureMax(const QString &value);
    void setPickupNumber(const QString &value);
    void setDeliveryNumber(const QString &value);
    void setBol(const QString &value);
    void setPieces(const QString &value);
    void setSeal(const QString &value);
    void setCommodity(const QString &value);
    void setCarrierPhone(const QString &value);
    void setInvoiceNumber(const QString &value);
    void setDispatchNotes(const QString &value);
    void setDriverNotes(const QString &value);
    void setEtaFreeDayColor(const QString &value);
    void setCarrierDriver(const QString &value);
    void setCarrierDriverPhone(const QString &value);
    void setCarrierTruck(const QString &value);
    void setCarrierTrailer(const QString &value);
    void setCarrierDispatch(const QString &value);
    void setHoldReason(const QString &value);
    void setTruckEldId(const QString &value);
    void setPickupId(const QString &value);
    void setDeliveryId(const QString &value);
    void setInvoicingCompanyId(const QString &value);
    void setBillToCustomerId(const QString &value);
    void setGeneralOrderId(const QString &value);
    void setDispatcher(const QString &value);
    void setPickupBillingId(const QString &value);
    void setDeliveryBillingId(const QString &value);
    void setTruckId(const QString &value);
    void setTenderId(const QString &value);
    void setTrailerId(const QString &value);
    void setDriverId(const QString &value);
    void setCoDriverId(const QString &value);
    void setCarrierId(const QString &value);
    void setMainGroup(const QString &value);
    void setCreatedBy(const QString &value);
    void setStartPointLocationId(const QString &value);
    void setEmptyMiles(double value);
    void setLoadedMiles(double value);
    void setTotalMiles(double value);
    void setFixedLoadedMiles(double value);
    void setCargoValue(double value);
    void setRate(double value);
    void setTargetCost(double value);
    void setAccessorial(double value);
    void setWeight(int value);
    void setPallets(int value);
    void setTenderStatus(int value);
    void setStatus(Status value);
    void setType(Type value);
    void setBillingMethod(BillingMethod value);
    void setBillingType(BillingType value);
    void setTarp(Tarp value);
    void setTemperatureRange(TemperatureRangeType value);
    void setHazMatType(HazMatType value);
    void setLtl(bool value);
    void setTonu(bool value);
    void setFirstPickupCheckedIn(bool value);
    void setCheckedInAfterFirstPickup(bool value);
    void setPowerOnly(bool value);
    void setDispatched(bool value);
    void setApproveBidsEnabled(bool value);
    void setRejectBidsEnabled(bool value);
    void setGenerateRCEnabled(bool value);
    void setGenerateBOLEnabled(bool value);
    void setUpdateFileEnabled(bool value);
    void setHoldButtonEnabled(bool value);
    void setCompleteButtonEnabled(bool value);
    void setInvoiceButtonEnabled(bool value);
    void setClearButtonEnabled(bool value);
    void setRollBackButtonEnabled(bool value);
    void setVoidButtonEnabled(bool value);
    void setConnectDisconnectButtonEnabled(bool value);
    void setDispatchStopButtonEnabled(bool value);
    void setStopsLoaded(bool value);
    void setLoadedTrailerReleased(bool value);
    void setEmptyTrailerReleased(bool value);
    void setNeedRefreshRoute(bool value);
    void setNeedUpdateTargetCost(bool value);
    void setNeedUpdatePickupDeliveryInfo(bool value);
    void setHold(bool value);
    void setTenderRejected(bool value);
    void setDispatchEnabled(bool value);
    void setLoadingInfoTable(bool value);
    void setWaitForFile(bool value);

    // Reloads the stops; with true the route is calculated again afterwards.
    Q_INVOKABLE void updateStopsTable(bool enableRouteCalculating);
    Q_INVOKABLE void updateStopsTable();
    // Reads the order's miles by state into iftaModel.
    Q_INVOKABLE void updateIFTATable();
    // Reloads the movements; their reset refreshes the drivers, the route flag and the gross pay.
    Q_INVOKABLE void updateMovementsTable();
    // Rebuilds the main group picker from the checked groups and keeps the main
    // group among them (else the first checked group, unless the loaded order had none).
    Q_INVOKABLE void fillMainGroups();
    // The movement ids of the last movements reload (a QList<uint>).
    Q_INVOKABLE QVariant movements() const;

    // The order's tracking link: start it for startTracking..endTracking, stop it,
    // read it again. Each ends with trackingChanged(the reply's error text).
    Q_INVOKABLE void startOrderTracking();
    Q_INVOKABLE void stopTracking();
    Q_INVOKABLE void trackingInfo();
    // The e-mail that would announce the tracking link (trackingEmailPreviewChanged).
    Q_INVOKABLE void trackingEmailPreview();

    // A location made by the server from a zip code becomes the pickup (delivery),
    // while none is chosen and the configuration does not ask for full addresses.
    Q_INVOKABLE void createPickupLocation(const QString &zip);
    Q_INVOKABLE void createDeliveryLocation(const QString &zip);
    // Copies the order pickup and order delivery stops into the pickup and delivery fields.
    Q_INVOKABLE void updatePickupDeliveryInfo();
    // The bill-to customer's rating, comments and (for a new order) billing terms;
    // then its users become the checked sales people. billingInfoLoaded(true) ends it.
    Q_INVOKABLE void setBillingInfo(const QString &creditRating, const QString &comments, int billingType,
                                    int billingMethod);
    // Warn when another order carries the same load (invoice) number.
    Q_INVOKABLE void checkLoadNumber();
    Q_INVOKABLE void checkInvoiceNumber();
    // invoiceDateLoaded with the date the invoice gets by default.
    Q_INVOKABLE void loadDefaultInvoiceDate();
    // With false the running save ends unsaved; with true the order is written as the editor holds it.
    Q_INVOKABLE void saveOrder(bool save);
    // The time for which the truck's start point is looked up.
    Q_INVOKABLE QDateTime dateToFindTruckStartPoint() const;
    // After a stop was saved: the truck's start point is checked again, without saving the order.
    Q_INVOKABLE void checkStartPointAfterStopSave(const QString &stopId, const QDateTime &dateFrom,
                                                  const QDateTime &dateTo);
    // The truck's current location and time become the start point.
    Q_INVOKABLE void resetStartPoint();
    // Takes the start point the user accepted and saves the order.
    Q_INVOKABLE void updateStartPointAndSave(const QString &startPointLocationId, const QDateTime &startPointDate);
    // On a finished order the target cost is the movements' pay.
    Q_INVOKABLE void updateTargetCost();
    // The rate less the company's configured share, rounded to cents.
    static double targetCostForRate(double rate);

    // The order's actions, each a server call that switches its button flag off
    // until the reply has been handled; the server judges whether it may be taken.
    // Assigns a truck (with its drivers and trailer) or an outside carrier, or takes it off again.
    Q_INVOKABLE void connectTruck(const QString &id, const QString &startPointLocationId,
                                  const QDateTime &startPointDate, bool dispatched);
    Q_INVOKABLE void connectCarrier(const QString &id);
    Q_INVOKABLE void orderDisconnect();
    // After the dispatch message went out: an assigned order with a driver is dispatched.
    Q_INVOKABLE void markDispatched();
    // A quote becomes an unassigned order, saved by the user afterwards.
    Q_INVOKABLE void orderAvailable();
    // A new order prepared as a quote, before it is loaded.
    Q_INVOKABLE void makeQuote();
    Q_INVOKABLE void orderComplete();
    Q_INVOKABLE void orderInvoice(const QDate &date);
    // Puts the order on hold with the reason, or releases it when it is on hold.
    Q_INVOKABLE void orderHold(const QString &holdReason);
    Q_INVOKABLE void orderHold();
    // Clears the order's dispatch (or voids it) with the parts the flags name; ignored
    // while the order loads or the action runs.
    Q_INVOKABLE void orderClear(bool clearAssets, bool clearAccessorials, bool clearExtraPay);
    Q_INVOKABLE void orderVoid(bool clearAssets, bool clearAccessorials, bool clearExtraPay);
    // One status back; a TONU order goes back to the status chosen (Unassigned by default).
    Q_INVOKABLE void orderRollBack(OrderModel::Status rollBackToStatus);
    Q_INVOKABLE void orderRollBack();
    // Marks the order TONU with the values of tonuModel.
    Q_INVOKABLE void markTonu();
    // The order reloaded after its dispatch or a stop's roll-back was saved elsewhere.
    Q_INVOKABLE void updateAfterDispatch();
    // The order's EDI tender answered again: accepted, or rejected in two calls (the
    // first queues the tender and emits startReject; the second sends the reason chosen).
    Q_INVOKABLE void acceptTender();
    Q_INVOKABLE void rejectTender();
    // The shown state of the order's tender; empty for an order without one.
    Q_INVOKABLE QString getTenderStatusName() const;
    Q_INVOKABLE void approveBids(const QString &id);
    Q_INVOKABLE void rejectBids(const QString &id);
    // The order's sub-records removed or rearranged on the server, then their tables reselected.
    Q_INVOKABLE void deleteStop(const QString &id);
    Q_INVOKABLE void moveStopUp(int selectedRow);
    Q_INVOKABLE void moveStopDown(int selectedRow);
    Q_INVOKABLE void addLTL(const QString &id);
    Q_INVOKABLE void deleteLTL(const QString &id);
    Q_INVOKABLE void deleteCharge(const QString &id);
    // The extra pay of the driver (or co-driver) its row names.
    Q_INVOKABLE void deleteExtraPay(const QString &id);
    // The express code stays, no longer linked to the order.
    Q_INVOKABLE void deleteExpressCodes(const QString &id);
    Q_INVOKABLE void deleteEmptyMove(uint id);

    // The order's files: approved or rejected by the row's "approved", downloaded
    // (one id as the file itself, "0" or none as the checked files merged into one
    // PDF by a server job), collected as e-mail attachments one HEAD after another,
    // and the rate confirmation, bill of lading and invoice generated on the server.
    Q_INVOKABLE void approveFile(const QString &id, int row);
    Q_INVOKABLE bool isFileApproved(int row) const;
    Q_INVOKABLE void downloadFiles(const QString &fileName, const QString &id);
    Q_INVOKABLE void downloadFiles(const QString &fileName);
    // Cancels the merge job while its request runs; no downloadFileFinished follows.
    Q_INVOKABLE void cancelFilesDownloading();
    Q_INVOKABLE void sendFile(const QString &id);
    Q_INVOKABLE void sendFile();
    Q_INVOKABLE void generateRC();
    Q_INVOKABLE void generateBOL();
    Q_INVOKABLE void updateInvoice();
    // Contacts and the order's message for the e-mail, text-message and chat pages.
    Q_INVOKABLE void sendEmail();
    Q_INVOKABLE void sendSMS();
    Q_INVOKABLE void sendInChat();

    // Before an existing order past Unassigned is saved while Macropoint is on, its
    // tracking order goes first (PUT "orders/<id>/macropoint"); sendOrder runs with
    // the order's body once that succeeded, a failure ends the save. False when the
    // step does not apply: the caller then sends the order itself.
    bool saveMacropointFirst(const HttpParams &orderBody, const std::function<void(const HttpParams &)> &sendOrder);

public slots:
    // Starts a new order from the terms of order id (customer, locations, rate, billing).
    void clone(const QString &id) override;
    // The order's invoice goes to the company it is linked to in QuickBooks, else
    // to its invoicing company; the argument is not used.
    void updateQB(uint qbCompanyId) override;
    void unlinkQB(uint qbCompanyId) override;
    // Asks the server for the miles of a routable, not yet delivered order; only
    // the latest request for the same order sets them.
    void updateOrderDistance();
    // The customer's share of the accessorial charges.
    void updateAccessorialFees();
    // Counts the bids still waiting for approval.
    void updateUnapprovedBidsCount();
    // The server's events: a change of this order's movements reloads its miles by state.
    void handleEvents(int action, const QVariantMap &data);
    // The collected attachments as links, then the e-mail recipients: the carrier's
    // own address for a carrier order, else the drivers'.
    void processSentFiles();

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void afterLoad() override;
    bool isLoaded() const override;
    void updateChildModels() override;
    void setupFields() override;
    void setupTabs() override;
    void loadCounters() override;
    void saveItem() override;

signals:
    void etaFreeDayChanged();
    void pickupFromChanged();
    void pickupToChanged();
    void realPickupFromChanged();
    void realPickupToChanged();
    void deliveryFromChanged();
    void deliveryToChanged();
    void realDeliveryFromChanged();
    void realDeliveryToChanged();
    // One signal with a default message, so that pages hear every emission.
    void trackingChanged(const QString &message = QString());
    void startPointChanged();
    void customerDataChanged();
    void pickupPhoneChanged();
    void deliveryPhoneChanged();
    void bolChanged();
    void carrierIdChanged();
    void invoiceNumberChanged();
    void holdReasonChanged();
    void pickupIdChanged();
    void deliveryIdChanged();
    void invoicingCompanyIdChanged();
    void billToCustomerIdChanged();
    void pickupBillingIdChanged();
    void deliveryBillingIdChanged();
    void mainGroupChanged();
    void milesChanged();
    void rateChanged();
    void targetCostChanged();
    void accessorialFeesChanged();
    void unapprovedBidsCountChanged();
    void tenderStatusChanged();
    void progressValueChanged();
    void statusChanged();
    void typeChanged();
    void tonuChanged();
    void stopsCheckInChanged();
    void approveBidsEnabledChanged();
    void rejectBidsEnabledChanged();
    void generateRCEnabledChanged();
    void generateBOLEnabledChanged();
    void updateFileEnabledChanged();
    void holdButtonEnabledChanged();
    void completeButtonEnabledChanged();
    void invoiceButtonEnabledChanged();
    void clearButtonEnabledChanged();
    void rollBackButtonEnabledChanged();
    void voidButtonEnabledChanged();
    void connectDisconnectButtonEnabledChanged();
    void dispatchStopButtonEnabledChanged();
    void stopsLoadedChanged();
    void needRefreshRouteChanged();
    void deleteEmptyMoveEnabledChanged();
    void holdChanged();
    void tenderRejectedChanged();
    void dispatchEnabledChanged();
    void loadingInfoTableChanged();
    void waitForFileChanged();
    void selectStopRow(int row);
    void commentAlert(const QString &message);
    void addUrl(const QString &name, const QString &url, uint size);
    void addEmailContact(const QString &email, const QString &name);
    void addPhoneContact(const QString &phone, const QString &name);
    void addTextMessage(const QString &message);
    void addEmailMessage(const QString &message);
    void addChatMessage(uint driverId, const QString &message);
    void billingInfoLoaded(bool loaded);
    void invoiceDateLoaded(const QDate &date);
    void downloadFilesProgressChanged(int progress);
    void downloadFileFinished();
    void getFilesFinished();
    void trackingEmailPreviewChanged(const QVariantMap &previewData);
    void saveWithoutRate();
    void startReject();
    void confirmNewStartPoint(const QString &startPointLocationId, const QDateTime &startPointDate,
                              const QString &startPointLocationName, bool continueOrderSave);
    void openDispatchWindow();

private slots:
    // The replies of opening an order: the order itself and its EDI tender's state.
    void readOrder();
    // What follows the order's loaded(): tracking, tender state, the read-only
    // rule, the factoring warning and the comment alerts.
    void orderSettled(LoadOutcome outcome);
    void applyTenderState(const HttpResult &result);

private:
    // The order load benchmark hands a stored reply to the order's reading step.
    friend class OrderLoadBench;
    // One run of the loads an order needs before it is read: each load counts down
    // once, the last one runs the continuation.
    struct Countdown
    {
        int remaining = 3;
        std::function<void()> continuation;
    };
    using CountdownPtr = std::shared_ptr<Countdown>;
    static void countDown(const CountdownPtr &countdown);
    // Asks for the lists an order is read into; the continuation runs once they and
    // `alsoAwaited` further loads (each counting down once) are in.
    CountdownPtr prepareLoad(std::function<void()> continuation, int alsoAwaited = 0);
    void loadListOnce(QPointer<HttpRequest> &slot, const QString &path, const QString &failureMessage,
                      MultiComboBoxModel *list, bool skipDuplicates, const CountdownPtr &countdown);
    void loadMacropoint(const CountdownPtr &countdown);
    void applyMacropoint(const HttpResult &result);
    void requestOrder();
    // The load of the order's record: its path, relations, reading and what follows.
    RecordLoad orderLoad();
    void completeNewOrder();
    void applyTrackingInfo(const HttpResult &result);
    void applyClone(const HttpResult &result);
    void requestQuickBooksLink(QBEnabled operation);
    void addFixedPickerItems();
    void installColumns();
    void onStopsLoaded();
    void onMovementsReset();
    void onQbUpdated(bool success);
    void applyOrderDistance(const HttpResult &result, quint64 serial, const QString &orderId);
    void createLocationFromZip(const QString &zip, bool pickup);
    void requestLocationInfo(const QString &id, bool pickup);
    void applyLocationInfo(const HttpResult &result, bool pickup);
    void applyCustomerUsers(const HttpResult &result);
    void applyLoadNumberCheck(const HttpResult &result);
    void applyInvoiceNumberCheck(const HttpResult &result);
    void applySaveReply(const HttpResult &result, bool wasNew);
    void applyTruckStartPoint(const HttpResult &result);
    void checkTruckStartPoint(const QDateTime &date, bool continueSave);
    void updateLocationPhones();
    void listOrdersWith(const QString &column, const QString &value, const QStringList &fields,
                        void (OrderModel::*reply)(const HttpResult &));
    QVariantMap orderBody() const;
    void setDateTimeWithEndOfDay(QDateTime &start, QDateTime &end, const QDateTime &value,
                                 void (OrderModel::*startChanged)(), void (OrderModel::*endChanged)());
    void setLocationId(QString &stored, const QString &value, bool pickup);
    void applyInvoiceNumberRefetch(const HttpResult &result);
    void takeCounters(const QVariantMap &counts);
    void takeIfta(const HttpResult &result, const QString &orderId);
    // The replies of the actions.
    void sendConnect(const QVariantMap &keys);
    void applyConnectReply(const HttpResult &result);
    void applyDisconnectReply(const HttpResult &result);
    void applyBidApprovalReply(const HttpResult &result);
    void applyRollBackReply(const HttpResult &result, Status target);
    void clearOrVoid(bool voiding, bool clearAssets, bool clearAccessorials, bool clearExtraPay);
    void handleTenderReply(const HttpResult &result, bool rejection);
    void moveStop(int selectedRow, int step);
    void handleStopMoveReply(const HttpResult &result, int targetRow);
    void changeLtl(const QString &path, const QString &id);
    void addDriverOfReply(const QString &id, const QVariant &person);
    void reselectStops();
    void setDeleteEmptyMoveEnabled(bool value);
    void setProgressValue(int value);
    QStringList fileIds(const QString &id) const;
    QString orderFilePath(const QString &fileId, const QString &tail) const;
    // Writes a download off the GUI thread (nothing for empty bytes), then ends it.
    void finishDownload(const QString &fileName, const HttpResult &result);
    void fetchNextSentFile(QStringList ids, quint64 serial);
    void endFileCollection();
    void postDocumentAction(const QString &path, void (OrderModel::*setFlag)(bool),
                            std::function<void(const HttpResult &)> done);
    // The driver's contacts through emit, then the order's message when the driver
    // is valid: message gets the text (with the pay by the driver's own row).
    void sendToDrivers(void (OrderModel::*contact)(const QString &, const QString &), const QString &key,
                       void (OrderModel::*message)(const QString &));

    OrderStopHttpTableModel *m_stopsModel = nullptr;
    OrderExtraPayHttpTableModel *m_extraPayModel = nullptr;
    BidsHttpTableModel *m_bidsModel = nullptr;
    TableModel *m_iftaModel = nullptr;
    MovementsHttpTableModel *m_movementsModel = nullptr;
    HttpTableListModel *m_ltlModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;
    PhotosHttpModel *m_photosModel = nullptr;
    OrderFilesListHttpModel *m_filesModel = nullptr;
    HttpTableListModel *m_expressCodesModel = nullptr;
    HttpTableListModel *m_historyModel = nullptr;
    ComboBoxListModel *m_mainGroupModel = nullptr;
    ComboBoxListModel *m_billingMethodModel = nullptr;
    ComboBoxListModel *m_billingTypeModel = nullptr;
    ComboBoxListModel *m_driversModel = nullptr;
    ComboBoxListModel *m_tarpModel = nullptr;
    ComboBoxListModel *m_temperatureRangeModel = nullptr;
    ComboBoxListModel *m_hazMatTypeModel = nullptr;
    MultiComboBoxModel *m_salesModel = nullptr;
    MultiComboBoxModel *m_groupModel = nullptr;
    MultiComboBoxModel *m_driverGroupsModel = nullptr;
    CommodityListModel *m_commodityModel = nullptr;
    EquipmentTypeListModel *m_equipmentTypeModel = nullptr;
    CommentsAllertPopupHelper *m_commentsHelper = nullptr;
    RejectTenderListModel *m_rejectTenderModel = nullptr;
    MacropointOrderModel *m_macropointModel = nullptr;
    OrderTonuModel *m_tonuModel = nullptr;
    // The running loads of the driver groups, the order groups and the tracking-order settings.
    QPointer<HttpRequest> m_driverGroupsRequest;
    QPointer<HttpRequest> m_orderGroupsRequest;
    QPointer<HttpRequest> m_macropointRequest;
    // The running download of the order's documents.
    QPointer<HttpRequest> m_documentsDownload;

    QDate m_etaFreeDay;
    QDateTime m_pickupFrom;
    QDateTime m_pickupTo;
    QDateTime m_realPickupFrom;
    QDateTime m_realPickupTo;
    QDateTime m_deliveryFrom;
    QDateTime m_deliveryTo;
    QDateTime m_realDeliveryFrom;
    QDateTime m_realDeliveryTo;
    QDateTime m_dateBilled;
    QDateTime m_startTracking;
    QDateTime m_endTracking;
    QDateTime m_startPointDate;
    QString m_pickupAddress;
    QString m_deliveryAddress;
    QString m_customerRating;
    QString m_customerComments;
    QString m_pickupTimeZone;
    QString m_deliveryTimeZone;
    QString m_pickupPhone;
    QString m_deliveryPhone;
    QString m_pickupComments;
    QString m_deliveryComments;
    QString m_loadNumber;
    QString m_loadedTrailer;
    QString m_emptyTrailer;
    QString m_equipmentType;
    QString m_temperatureMin;
    QString m_temperatureMax;
    QString m_pickupNumber;
    QString m_deliveryNumber;
    QString m_bol;
    QString m_pieces;
    QString m_seal;
    QString m_commodity;
    QString m_carrierPhone;
    QString m_invoiceNumber;
    QString m_dispatchNotes;
    QString m_driverNotes;
    QString m_etaFreeDayColor;
    QString m_carrierDriver;
    QString m_carrierDriverPhone;
    QString m_carrierTruck;
    QString m_carrierTrailer;
    QString m_carrierDispatch;
    QString m_holdReason;
    QString m_trackingId;
    QString m_trackingLink;
    QString m_truckEldId;
    QString m_pickupId;
    QString m_deliveryId;
    QString m_invoicingCompanyId;
    QString m_billToCustomerId;
    QString m_generalOrderId;
    QString m_dispatcher;
    QString m_pickupBillingId;
    QString m_deliveryBillingId;
    QString m_truckId;
    QString m_tenderId;
    QString m_trailerId;
    QString m_driverId;
    QString m_coDriverId;
    QString m_carrierId;
    QString m_mainGroup;
    QString m_createdBy;
    QString m_startPointLocationId;
    double m_emptyMiles = 0.0;
    double m_loadedMiles = 0.0;
    double m_totalMiles = 0.0;
    double m_fixedLoadedMiles = 0.0;
    double m_cargoValue = 0.0;
    double m_rate = 0.0;
    double m_targetCost = 0.0;
    double m_accessorial = 0.0;
    int m_weight = 0;
    int m_pallets = 0;
    int m_unapprovedBidsCount = 0;
    int m_tenderStatus = 0;
    int m_progressValue = 0;
    Status m_status = Status::Unassigned;
    Type m_type = Type::General;
    BillingMethod m_billingMethod = BillingMethod::Collect;
    BillingType m_billingType = BillingType::Factoring;
    Tarp m_tarp = Tarp::None;
    TemperatureRangeType m_temperatureRange = TemperatureRangeType::None;
    HazMatType m_hazMatType = HazMatType::None;
    bool m_ltl = false;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderModel, bool, m_tonu, false, &OrderModel::tonuChanged)
    bool m_firstPickupCheckedIn = false;
    bool m_checkedInAfterFirstPickup = false;
    bool m_powerOnly = false;
    bool m_dispatched = false;
    bool m_approveBidsEnabled = true;
    bool m_rejectBidsEnabled = true;
    bool m_generateRCEnabled = true;
    bool m_generateBOLEnabled = true;
    bool m_updateFileEnabled = false;
    bool m_holdButtonEnabled = true;
    bool m_completeButtonEnabled = true;
    bool m_invoiceButtonEnabled = true;
    bool m_clearButtonEnabled = true;
    bool m_rollBackButtonEnabled = true;
    bool m_voidButtonEnabled = true;
    bool m_connectDisconnectButtonEnabled = true;
    bool m_dispatchStopButtonEnabled = true;
    bool m_stopsLoaded = true;
    bool m_loadedTrailerReleased = false;
    bool m_emptyTrailerReleased = false;
    bool m_needRefreshRoute = true;
    bool m_needUpdateTargetCost = false;
    bool m_needUpdatePickupDeliveryInfo = false;
    bool m_deleteEmptyMoveEnabled = true;
    bool m_hold = false;
    bool m_tenderRejected = false;
    bool m_dispatchEnabled = true;
    bool m_loadingInfoTable = false;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderModel, bool, m_waitForFile, false, &OrderModel::waitForFileChanged)

    // Whether the order's tracking-order settings have been read with it.
    bool m_macropointLoaded = false;
    // The loaded order had groups but no main group.
    bool m_mainGroupLeftEmpty = false;
    // Generation of the distance request whose reply counts.
    quint64 m_distanceSerial = 0;
    // The configuration's time-location continuity, read once.
    bool m_timeLocationContinuity = false;
    // The row a moved stop went to, selected again (and the truck's start point
    // checked) with the stops' newest load; -1 for none.
    qint32 m_pendingStopRow = -1;
    // Movement ids now in the movements table, and those from before its last refresh.
    QList<quint32> m_movementIds;
    QList<quint32> m_previousMovementIds;
    // The files collected for an e-mail, in collection order.
    struct SentFile
    {
        QString name;
        QString link;
        uint size = 0;
    };
    QList<SentFile> m_sentFiles;
    // The collection of attachments that counts; a later sendFile replaces it.
    quint64 m_sentFilesSerial = 0;
    // The one-shot completion of the running collection.
    QMetaObject::Connection m_filesCollected;
};
