#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ComboBoxListModel;
class DriverGroupsLoader;
class HttpRequest;
class HttpResult;
class MultiComboBoxModel;

// The editor of one express code (money code): an amount an outside provider
// (EFS, or Relay for the lumper codes of one stop) makes available to a driver,
// as a rule against an order, or a code entered by hand without a provider. It
// keeps the company's providers and driver groups beside the record, the stops of
// a Relay code's order, voids and refreshes provider codes, and after each save
// reports the amount and expense account for an order accessorial.
class ExpressCodeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *providerModel READ providerModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *relayStatusModel READ relayStatusModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *stopsModel READ stopsModel CONSTANT)
    Q_PROPERTY(QStringList moveStatus READ moveStatus WRITE setMoveStatus NOTIFY moveStatusChanged)
    Q_PROPERTY(QString refNumber READ refNumber WRITE setRefNumber NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY truckIdChanged)
    Q_PROPERTY(QString providerCompanyId READ providerCompanyId WRITE setProviderCompanyId
                   NOTIFY providerCompanyIdChanged)
    Q_PROPERTY(QString wireCodeId READ wireCodeId WRITE setWireCodeId NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    Q_PROPERTY(QString prevOrderId READ prevOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY dataChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString providerId READ providerId WRITE setProviderId NOTIFY providerIdChanged)
    Q_PROPERTY(QString stopId READ stopId WRITE setStopId NOTIFY stopIdChanged)
    Q_PROPERTY(QString accountName READ accountName WRITE setAccountName NOTIFY dataChanged)
    Q_PROPERTY(QString locationName READ locationName WRITE setLocationName NOTIFY dataChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY dataChanged)
    Q_PROPERTY(QDate issuedDate READ issuedDate WRITE setIssuedDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime updatedDate READ updatedDate WRITE setUpdatedDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime expiration READ expiration WRITE setExpiration NOTIFY dataChanged)
    Q_PROPERTY(RelayStatus relayStatus READ relayStatus WRITE setRelayStatus NOTIFY dataChanged)
    Q_PROPERTY(double fee READ fee WRITE setFee NOTIFY dataChanged)
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY dataChanged)
    Q_PROPERTY(double amountUsed READ amountUsed WRITE setAmountUsed NOTIFY dataChanged)
    Q_PROPERTY(uint orderStatus READ orderStatus WRITE setOrderStatus NOTIFY dataChanged)
    Q_PROPERTY(uint providerType READ providerType WRITE setProviderType NOTIFY providerTypeChanged)
    Q_PROPERTY(bool isVoid READ isVoid NOTIFY dataChanged)
    Q_PROPERTY(bool payToOwner READ payToOwner WRITE setPayToOwner NOTIFY payToOwnerChanged)
    Q_PROPERTY(bool payToOwnerEnabled READ payToOwnerEnabled WRITE setPayToOwnerEnabled
                   NOTIFY payToOwnerEnabledChanged)
    Q_PROPERTY(bool voidEnabled READ voidEnabled WRITE setVoidEnabled NOTIFY voidEnabledChanged)
    Q_PROPERTY(bool requireOrderNumber READ requireOrderNumber WRITE setRequireOrderNumber NOTIFY dataChanged)
    Q_PROPERTY(bool orderIdEnabled READ orderIdEnabled WRITE setOrderIdEnabled NOTIFY orderIdEnabledChanged)
    Q_PROPERTY(bool driverIdEnabled READ driverIdEnabled WRITE setDriverIdEnabled NOTIFY driverIdEnabledChanged)
    Q_PROPERTY(bool updateEnabled READ updateEnabled WRITE setUpdateEnabled NOTIFY updateEnabledChanged)
    Q_PROPERTY(bool addAccessorial READ addAccessorial WRITE setAddAccessorial NOTIFY dataChanged)
    Q_PROPERTY(bool addAccessorialVisible READ addAccessorialVisible WRITE setAddAccessorialVisible
                   NOTIFY dataChanged)
    Q_PROPERTY(bool stopsModelLoaded READ stopsModelLoaded WRITE setStopsModelLoaded
                   NOTIFY stopsModelLoadedChanged)
    Q_PROPERTY(bool notesRequired READ notesRequired NOTIFY notesRequiredChanged BINDABLE bindableNotesRequired)

public:
    // The state of a Relay code as the provider reports it; -1 while a record
    // names none.
    enum RelayStatus : int {
        Active = 0,
        Used = 1,
        Inactive = 2,
    };
    Q_ENUM(RelayStatus)

    explicit ExpressCodeModel(QObject *parent = nullptr);
    ~ExpressCodeModel() override;

    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    ComboBoxListModel *providerModel() const { return m_providerModel; }
    ComboBoxListModel *relayStatusModel() const { return m_relayStatusModel; }
    ComboBoxListModel *stopsModel() const { return m_stopsModel; }

    // Order status numbers as texts: those the chosen wire code may be used in.
    QStringList moveStatus() const { return m_moveStatus; }
    void setMoveStatus(const QStringList &statuses);
    QString refNumber() const { return m_refNumber; }
    void setRefNumber(const QString &text) { assignField(m_refNumber, text); }
    QString comments() const { return m_comments; }
    void setComments(const QString &text) { assignField(m_comments, text); }
    // Record ids: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &id) { assignIdField(m_driverId, id); }
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id);
    QString providerCompanyId() const { return m_providerCompanyId.text(); }
    void setProviderCompanyId(const QString &id);
    QString wireCodeId() const { return m_wireCodeId.text(); }
    void setWireCodeId(const QString &id) { assignIdField(m_wireCodeId, id); }
    QString orderId() const { return m_orderId.text(); }
    // A changed order asks for its stops when the code is a Relay one.
    void setOrderId(const QString &id);
    // The order the record was loaded with.
    QString prevOrderId() const { return m_prevOrderId.text(); }
    QString invoicingCompany() const { return m_invoicingCompany.text(); }
    void setInvoicingCompany(const QString &id) { assignIdField(m_invoicingCompany, id); }
    QString accountId() const { return m_accountId.text(); }
    void setAccountId(const QString &id) { assignIdField(m_accountId, id); }
    QString providerId() const { return m_providerId.text(); }
    void setProviderId(const QString &id);
    QString stopId() const { return m_stopId.text(); }
    void setStopId(const QString &id);
    // The expense account's name as the page shows it; never stored.
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString &text) { assignField(m_accountName, text); }
    QString locationName() const { return m_locationName; }
    void setLocationName(const QString &text) { assignField(m_locationName, text); }
    QString code() const { return m_code; }
    void setCode(const QString &text) { assignField(m_code, text); }
    QDate issuedDate() const { return m_issuedDate; }
    void setIssuedDate(const QDate &date) { assignField(m_issuedDate, date); }
    QDateTime updatedDate() const { return m_updatedDate; }
    void setUpdatedDate(const QDateTime &date) { assignField(m_updatedDate, date); }
    QDateTime expiration() const { return m_expiration; }
    void setExpiration(const QDateTime &date) { assignField(m_expiration, date); }
    RelayStatus relayStatus() const { return m_relayStatus; }
    void setRelayStatus(RelayStatus status) { assignField(m_relayStatus, status); }
    double fee() const { return m_fee; }
    void setFee(double value) { assignAmount(m_fee, value); }
    double amount() const { return m_amount; }
    void setAmount(double value) { assignAmount(m_amount, value); }
    double amountUsed() const { return m_amountUsed; }
    void setAmountUsed(double value) { assignAmount(m_amountUsed, value); }
    // The chosen order's status (an OrderModel::Status number).
    uint orderStatus() const { return m_orderStatus; }
    void setOrderStatus(uint status) { assignField(m_orderStatus, status); }
    // The chosen provider's ExpressCodeProviderModel::Type number.
    uint providerType() const { return m_providerType; }
    void setProviderType(uint type);
    bool isVoid() const { return m_isVoid; }
    bool payToOwner() const { return m_payToOwner; }
    void setPayToOwner(bool pay);
    bool payToOwnerEnabled() const { return m_payToOwnerEnabled; }
    // Turning it off also clears payToOwner.
    void setPayToOwnerEnabled(bool enabled);
    // False while a void is in flight.
    bool voidEnabled() const { return m_voidEnabled; }
    void setVoidEnabled(bool enabled);
    bool requireOrderNumber() const { return m_requireOrderNumber; }
    void setRequireOrderNumber(bool require) { assignField(m_requireOrderNumber, require); }
    bool orderIdEnabled() const { return m_orderIdEnabled; }
    void setOrderIdEnabled(bool enabled);
    bool driverIdEnabled() const { return m_driverIdEnabled; }
    void setDriverIdEnabled(bool enabled);
    // False while a refresh from the provider is in flight.
    bool updateEnabled() const { return m_updateEnabled; }
    void setUpdateEnabled(bool enabled);
    // Whether a hosting order editor adds an accessorial charge after the save.
    bool addAccessorial() const { return m_addAccessorial; }
    void setAddAccessorial(bool add) { assignField(m_addAccessorial, add); }
    bool addAccessorialVisible() const { return m_addAccessorialVisible; }
    void setAddAccessorialVisible(bool visible) { assignField(m_addAccessorialVisible, visible); }
    // False from a stop-list request until its reply was handled.
    bool stopsModelLoaded() const { return m_stopsModelLoaded; }
    void setStopsModelLoaded(bool loaded);
    // Whether the chosen provider requires notes.
    bool notesRequired() const { return m_notesRequired.value(); }
    QBindable<bool> bindableNotesRequired() { return &m_notesRequired; }

    // Voids the code at its provider; the record becomes read-only.
    Q_INVOKABLE void voidMoneyCode();
    // Refreshes the code from EFS, then loads it again.
    Q_INVOKABLE void updateFromEFS();
    // Whether the chosen order's status is one the wire code may be used in
    // (any status while the wire code names none).
    Q_INVOKABLE bool isAcceptableStatuses() const;
    // Takes the extra data of the chosen provider row: {"type", "companyId",
    // "notesRequired"}; anything but a map clears them.
    Q_INVOKABLE void updateProviderData(const QVariant &providerInfo);
    // After the user picked a driver, with the driver's list values: checks the
    // driver's groups (ids joined by ","), takes the driver's truck, and keeps the
    // owner charge only for a driver whose owner charge is enabled.
    Q_INVOKABLE void updateDriverRelatedFields(const QString &truckId, bool ownerChargeEnabled,
                                               const QString &driverGroupIds);

signals:
    void voidEnabledChanged();
    void truckIdChanged();
    void orderIdChanged();
    void orderIdEnabledChanged();
    void driverIdEnabledChanged();
    void moveStatusChanged();
    void payToOwnerChanged();
    void payToOwnerEnabledChanged();
    void updateEnabledChanged();
    void providerTypeChanged();
    void stopsModelLoadedChanged();
    void stopIdChanged();
    void providerIdChanged();
    void providerCompanyIdChanged();
    void notesRequiredChanged();
    // After every successful save, for a hosting order editor's accessorial.
    void fillAccessorial(double amount, QString accountName);

protected slots:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // The parts of one load still outstanding; the continuation runs at 0.
    struct LoadParts
    {
        int outstanding = 2;
        std::function<void()> then;
    };
    void startLoad(const std::function<void()> &then);
    static void partDone(const std::shared_ptr<LoadParts> &parts);
    void requestProviders(const std::shared_ptr<LoadParts> &parts);
    void takeProviders(const HttpResult &result, const std::shared_ptr<LoadParts> &parts, quint64 serial);
    void requestCode();
    void readRecord();
    void readRecordAfter();
    // Asks for the stops of the order of a Relay code; record is the row being
    // read, whose "stopId" becomes the stop once the list arrives.
    void requestStops(const QVariantMap &record = QVariantMap());
    void takeSaveReply(const HttpResult &result, bool wasNew, uint savedType);
    void assignAmount(double &member, double value);
    // The path of a stored code's action, empty (with the error reported) when
    // the id names none.
    QString actionPath(const QString &action);

    MultiComboBoxModel *m_driverGroupsModel;
    ComboBoxListModel *m_providerModel;
    ComboBoxListModel *m_relayStatusModel;
    ComboBoxListModel *m_stopsModel;
    DriverGroupsLoader *m_groupsLoader;
    QPointer<HttpRequest> m_providerRequest;

    QStringList m_moveStatus;
    QString m_refNumber;
    QString m_comments;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_providerCompanyId;
    DB::ForeignKey m_wireCodeId;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_prevOrderId;
    DB::ForeignKey m_invoicingCompany;
    DB::ForeignKey m_accountId;
    DB::ForeignKey m_providerId;
    DB::ForeignKey m_stopId;
    QString m_accountName;
    QString m_locationName;
    QString m_code;
    QDate m_issuedDate;
    QDateTime m_updatedDate;
    QDateTime m_expiration;
    RelayStatus m_relayStatus = Active;
    double m_fee = 0;
    double m_amount = 0;
    double m_amountUsed = 0;
    uint m_orderStatus = 0;
    uint m_providerType = 0;
    bool m_isVoid = false;
    bool m_payToOwner = false;
    bool m_payToOwnerEnabled = false;
    bool m_voidEnabled = true;
    bool m_requireOrderNumber = false;
    bool m_orderIdEnabled = true;
    bool m_driverIdEnabled = true;
    bool m_updateEnabled = true;
    bool m_addAccessorial = false;
    bool m_addAccessorialVisible = false;
    bool m_stopsModelLoaded = false;
    Q_OBJECT_BINDABLE_PROPERTY(ExpressCodeModel, bool, m_notesRequired, &ExpressCodeModel::notesRequiredChanged)
};
