#pragma once

#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementsinterface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <functional>

class HttpKeyedRowsParser;
class HttpRequest;
class HttpResult;
class SettlementOrdersListModel;
class SettlementsDriversListModel;

// The next settlement of one driver for the invoicing company and cutoff date of
// the driver list that owns it: the driver's movements, charges, recurring
// charges, fuel-card transactions, express codes and tolls as the server offers
// them, one table each, and the figures of the driver's and the owner's
// settlement, which are the model's own table (a row per payee). The user takes
// items in or leaves them out, marks them paid, corrects a movement's distance
// and gross pay, enters a flat salary, previews the document and saves; the
// server keeps every state and computes every amount.
class SettlementsDriverModel : public SettlementsInterface
{
    Q_OBJECT
    Q_PROPERTY(SettlementOrdersListModel *ordersModel READ ordersModel CONSTANT)
    Q_PROPERTY(SettlementItemsListModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *deductionsModel READ deductionsModel CONSTANT)
    Q_PROPERTY(SettlementItemsListModel *fuelCardsModel READ fuelCardsModel CONSTANT)
    Q_PROPERTY(SettlementItemsListModel *expressCodesModel READ expressCodesModel CONSTANT)
    Q_PROPERTY(SettlementItemsListModel *tollsModel READ tollsModel CONSTANT)
    Q_PROPERTY(double inputFlatRate READ inputFlatRate WRITE setInputFlatRate)
    Q_PROPERTY(double inputUnits READ inputUnits WRITE setInputUnits)
    Q_PROPERTY(double totalDistance READ totalDistance WRITE setTotalDistance NOTIFY totalDistanceChanged)
    Q_PROPERTY(double totalGrossPay READ totalGrossPay WRITE setTotalGrossPay NOTIFY totalGrossPayChanged)
    Q_PROPERTY(bool showHiddenOrders READ showHiddenOrders WRITE setShowHiddenOrders NOTIFY showHiddenOrdersChanged)
    Q_PROPERTY(bool showHiddenCharges READ showHiddenCharges WRITE setShowHiddenCharges NOTIFY showHiddenChargesChanged)
    Q_PROPERTY(bool showHiddenFuelCards READ showHiddenFuelCards WRITE setShowHiddenFuelCards
                   NOTIFY showHiddenFuelCardsChanged)
    Q_PROPERTY(bool showHiddenExpressCodes READ showHiddenExpressCodes WRITE setShowHiddenExpressCodes
                   NOTIFY showHiddenExpressCodesChanged)
    Q_PROPERTY(bool showHiddenTolls READ showHiddenTolls WRITE setShowHiddenTolls NOTIFY showHiddenTollsChanged)

public:
    // The figures of one settlement, the driver's or the owner's, as the server sent them.
    struct PayeeFigures
    {
        double emptyDistance = 0;
        double loadedDistance = 0;
        double distance = 0;
        double grossPay = 0;
        double paycheck = 0;
        double deductions = 0;
        double reimbursements = 0;
        double earnings = 0;
        double fuelCards = 0;
        double moneyCodes = 0;
        double tolls = 0;

        // Reimbursements, paycheck and earnings less deductions, fuel cards, express codes and tolls.
        double total() const;
    };

    // What the model's own actions need of each listed item, in reply order.
    struct MovementEntry
    {
        uint movementId = 0;
        bool include = false;
        uint orderId = 0;
        bool coDriver = false;   // the driver drove it as the co-driver
        double distance = 0;
        double payUnit = 0;      // the movement's gross pay
        int orderType = -1;      // OrderModel::Type
        int orderStatus = -1;    // OrderModel::Status
    };
    struct ChargeEntry
    {
        uint id = 0;
        bool include = false;
        bool ownerCharge = false;   // the owner's settlement takes it
    };
    struct MoneyCodeEntry
    {
        uint id = 0;
        bool include = false;
        bool payToOwner = false;
        double amountUsed = 0;
    };
    struct FuelCardEntry
    {
        uint id = 0;
        bool include = false;
        bool payToOwner = false;
    };
    struct TollEntry
    {
        uint id = 0;
        bool include = false;
        bool payToOwner = false;
    };

    // The parent is the driver list that lists the driver; the driver's pay data is
    // read from it once, here.
    SettlementsDriverModel(uint driverId, QObject *parent);
    ~SettlementsDriverModel() override;

    SettlementOrdersListModel *ordersModel() const { return m_ordersModel; }
    SettlementItemsListModel *chargesModel() const { return m_chargesModel; }
    TableModel *deductionsModel() const { return m_deductionsModel; }
    SettlementItemsListModel *fuelCardsModel() const { return m_fuelCardsModel; }
    SettlementItemsListModel *expressCodesModel() const { return m_expressCodesModel; }
    SettlementItemsListModel *tollsModel() const { return m_tollsModel; }

    double inputFlatRate() const { return m_inputFlatRate; }
    void setInputFlatRate(double value);
    double inputUnits() const { return m_inputUnits; }
    void setInputUnits(double value);
    double totalDistance() const { return m_totalDistance; }
    void setTotalDistance(double value);
    double totalGrossPay() const { return m_totalGrossPay; }
    void setTotalGrossPay(double value);
    bool showHiddenOrders() const { return m_showHidden[Movements]; }
    void setShowHiddenOrders(bool show) { setShowHidden(Movements, show); }
    bool showHiddenCharges() const { return m_showHidden[Charges]; }
    void setShowHiddenCharges(bool show) { setShowHidden(Charges, show); }
    bool showHiddenFuelCards() const { return m_showHidden[FuelCards]; }
    void setShowHiddenFuelCards(bool show) { setShowHidden(FuelCards, show); }
    bool showHiddenExpressCodes() const { return m_showHidden[ExpressCodes]; }
    void setShowHiddenExpressCodes(bool show) { setShowHidden(ExpressCodes, show); }
    bool showHiddenTolls() const { return m_showHidden[Tolls]; }
    void setShowHiddenTolls(bool show) { setShowHidden(Tolls, show); }

    const PayeeFigures &driverFigures() const { return m_driverFigures; }
    const PayeeFigures &ownerFigures() const { return m_ownerFigures; }
    const QList<MovementEntry> &movementEntries() const { return m_movementEntries; }
    const QList<ChargeEntry> &chargeEntries() const { return m_chargeEntries; }
    const QList<FuelCardEntry> &fuelCardEntries() const { return m_fuelCardEntries; }
    const QList<MoneyCodeEntry> &moneyCodeEntries() const { return m_moneyCodeEntries; }
    const QList<TollEntry> &tollEntries() const { return m_tollEntries; }

    // Loads all five tables afresh (ignored while a load runs); selected() ends it.
    Q_INVOKABLE void select() override;
    // Writes the preview document of the driver's (or the owner's) unsaved
    // settlement to a local file; error() tells why nothing was written.
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl, bool owner);
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl) { exportToFile(fileUrl, false); }
    // Creates the driver's settlement (with the owner's nested in it) from the
    // included items and the server's figures; finished(bool) tells how it went.
    void save(const QString &jobId, bool sendImmediately) override;

    // Look-ups by movement id; 0 or false for an id no movement has.
    Q_INVOKABLE bool isOrderGeneral(const QString &id) const;
    Q_INVOKABLE uint orderId(const QString &id) const;
    Q_INVOKABLE uint orderStatus(const QString &id) const;
    Q_INVOKABLE uint payToOwnerId() const;
    Q_INVOKABLE double distance(const QString &id) const;
    Q_INVOKABLE double payUnit(const QString &id) const;
    Q_INVOKABLE uint payMethod() const { return uint(m_payMethod); }
    // A movement's distance (always sent) and gross pay (sent only when it changes).
    Q_INVOKABLE void setDistance(const QString &id, double value);
    Q_INVOKABLE void setPayUnit(const QString &id, double value);
    // Hands the flat salary entered (inputUnits × inputFlatRate) to the driver list
    // and loads the movements with it.
    Q_INVOKABLE void updateFlatRate();

    // Marks items paid or unpaid on the server: one by id, or (without an id)
    // every included item of the kind.
    Q_INVOKABLE void markOrdersPaid(const QString &id, bool paid);
    Q_INVOKABLE void markOrdersPaid(const QString &id) { markOrdersPaid(id, true); }
    Q_INVOKABLE void markOrdersPaid() { markOrdersPaid(QString(), true); }
    Q_INVOKABLE void markChargesPaid(const QString &id, bool paid);
    Q_INVOKABLE void markChargesPaid(const QString &id) { markChargesPaid(id, true); }
    Q_INVOKABLE void markChargesPaid() { markChargesPaid(QString(), true); }
    Q_INVOKABLE void markFuelCardsPaid(const QString &id, bool paid);
    Q_INVOKABLE void markFuelCardsPaid(const QString &id) { markFuelCardsPaid(id, true); }
    Q_INVOKABLE void markFuelCardsPaid() { markFuelCardsPaid(QString(), true); }
    Q_INVOKABLE void markExpressCodesPaid(const QString &id, bool paid);
    Q_INVOKABLE void markExpressCodesPaid(const QString &id) { markExpressCodesPaid(id, true); }
    Q_INVOKABLE void markExpressCodesPaid() { markExpressCodesPaid(QString(), true); }
    Q_INVOKABLE void markTollsPaid(const QString &id, bool paid);
    Q_INVOKABLE void markTollsPaid(const QString &id) { markTollsPaid(id, true); }
    Q_INVOKABLE void markTollsPaid() { markTollsPaid(QString(), true); }

signals:
    void showHiddenOrdersChanged();
    void showHiddenChargesChanged();
    void showHiddenFuelCardsChanged();
    void showHiddenExpressCodesChanged();
    void showHiddenTollsChanged();
    void totalDistanceChanged();
    void totalGrossPayChanged();

private:
    // The five kinds of items, in the order of their tables.
    enum ItemKind { Movements, Charges, FuelCards, ExpressCodes, Tolls, KindCount };

    // Include handlers of the item tables' check marks.
    void setMovementIncluded(const QString &id, bool checked) { includeOne(Movements, id, checked); }
    void setAllMovementsIncluded(bool checked) { includeAll(Movements, checked); }
    void setMovementsIncluded(const QStringList &ids, bool checked) { includeRange(Movements, ids, checked); }
    void setChargeIncluded(const QString &id, bool checked) { includeOne(Charges, id, checked); }
    void setAllChargesIncluded(bool checked) { includeAll(Charges, checked); }
    void setChargesIncluded(const QStringList &ids, bool checked) { includeRange(Charges, ids, checked); }
    void setFuelCardIncluded(const QString &id, bool checked) { includeOne(FuelCards, id, checked); }
    void setAllFuelCardsIncluded(bool checked) { includeAll(FuelCards, checked); }
    void setFuelCardsIncluded(const QStringList &ids, bool checked) { includeRange(FuelCards, ids, checked); }
    void setExpressCodeIncluded(const QString &id, bool checked) { includeOne(ExpressCodes, id, checked); }
    void setAllExpressCodesIncluded(bool checked) { includeAll(ExpressCodes, checked); }
    void setExpressCodesIncluded(const QStringList &ids, bool checked) { includeRange(ExpressCodes, ids, checked); }
    void setTollIncluded(const QString &id, bool checked) { includeOne(Tolls, id, checked); }
    void setAllTollsIncluded(bool checked) { includeAll(Tolls, checked); }
    void setTollsIncluded(const QStringList &ids, bool checked) { includeRange(Tolls, ids, checked); }

    // Layouts of the seven tables (construction only).
    void setupOrdersTable();
    void setupChargesTable();
    void setupRecurringChargesTable();
    void setupFuelCardsTable();
    void setupExpressCodesTable();
    void setupTollsTable();
    void setupTotalTable();
    // Connects an item table's three check signals to its include handlers.
    void connectIncludes(SettlementItemsListModel *table, void (SettlementsDriverModel::*one)(const QString &, bool),
                         void (SettlementsDriverModel::*all)(bool),
                         void (SettlementsDriverModel::*range)(const QStringList &, bool));

    // Loading: one request per table; each reply goes to its reader.
    void loadMovements() { load(Movements); }
    void loadCharges() { load(Charges); }
    void loadFuelCards() { load(FuelCards); }
    void loadExpressCodes() { load(ExpressCodes); }
    void loadTolls() { load(Tolls); }
    void load(ItemKind kind);
    void readMovements(const HttpResult &result);
    void readCharges(const HttpResult &result);
    void readRecurringCharges(const QList<QVariantList> &rows);
    void readFuelCards(const HttpResult &result);
    void readExpressCodes(const HttpResult &result);
    void readTolls(const HttpResult &result);
    // What every reader does around `fill`, which rebuilds the kind's entries from
    // the reply's first row and answers the table's rows: a failure is reported
    // and leaves all as it was; otherwise the rows replace the table's, the kind's
    // figures are stored and the totals rows rebuilt; the progress steps either way.
    void readReply(ItemKind kind, const HttpResult &result,
                   const std::function<QList<SettlementItemsListModel::Item>(HttpKeyedRowsParser &reply)> &fill);
    // The rows of a reply of fuel cards, express codes or tolls (`columns` row keys,
    // then include, skip mark and owner flag); `keep` sees each row first, to
    // convert its values and keep its entry.
    QList<SettlementItemsListModel::Item> readPayeeItems(HttpKeyedRowsParser &reply, qsizetype columns,
                                                         const std::function<void(QVariantList &values)> &keep);
    void updateTotalRows();

    // Marks, includes and edits.
    void setShowHidden(ItemKind kind, bool show);
    void markPaid(ItemKind kind, const QString &id, bool paid);
    void includeOne(ItemKind kind, const QString &id, bool checked);
    void includeAll(ItemKind kind, bool checked);
    void includeRange(ItemKind kind, const QStringList &ids, bool checked);
    // Adds the id of entry i unless it is an unused express code, which is unchecked again.
    void collectInclude(ItemKind kind, int i, bool checked, QStringList &ids, bool &refused);
    void sendMovementsInclude(const QStringList &ids, bool include) { sendInclude(Movements, ids, include, false); }
    void sendChargesInclude(const QStringList &ids, bool include) { sendInclude(Charges, ids, include, false); }
    void sendFuelCardsInclude(const QStringList &ids, bool include) { sendInclude(FuelCards, ids, include, false); }
    void sendExpressCodesInclude(const QStringList &ids, bool include, bool resetWhenEmpty)
    {
        sendInclude(ExpressCodes, ids, include, resetWhenEmpty);
    }
    void sendTollsInclude(const QStringList &ids, bool include) { sendInclude(Tolls, ids, include, false); }
    void sendInclude(ItemKind kind, const QStringList &ids, bool include, bool resetWhenEmpty);
    // POST of a mark; the reply reports a failure, recomputes the list's total and
    // reloads the kind (`done` runs first on success).
    void sendMark(ItemKind kind, const QString &path, const QString &flag, bool on, const QStringList &ids,
                  std::function<void()> done = {});
    // The entry of the movement a distance or gross pay is edited for; -1, with
    // error() emitted, for an id no movement has.
    int editedMovement(const QString &id);

    // The entries of a kind: their number, an entry's id and include flag, and the
    // index of the first entry with an id (-1 when none).
    int entryCount(ItemKind kind) const;
    uint entryId(ItemKind kind, int i) const;
    bool entryIncluded(ItemKind kind, int i) const;
    void setEntryIncluded(ItemKind kind, int i, bool include);
    int findEntry(ItemKind kind, uint id) const;
    // Calls `f` with the entry list of the kind (of a const or a changing model).
    template <typename Self, typename F>
    static decltype(auto) onEntries(Self &self, ItemKind kind, F &&f);
    int findMovement(const QString &id) const;
    SettlementItemsListModel *table(ItemKind kind) const;

    // Saving and preview.
    QVariantMap settlementBody(bool owner) const;
    void appendMovementIds(bool coDriver, QVariantList &out) const;

    QString m_driverId;
    QString m_ownerPayeeId;
    QString m_driverPayeeId;
    int m_payMethod = 2;
    QPointer<SettlementsDriversListModel> m_driversList;

    SettlementOrdersListModel *m_ordersModel = nullptr;
    SettlementItemsListModel *m_chargesModel = nullptr;
    TableModel *m_deductionsModel = nullptr;
    SettlementItemsListModel *m_fuelCardsModel = nullptr;
    SettlementItemsListModel *m_expressCodesModel = nullptr;
    SettlementItemsListModel *m_tollsModel = nullptr;

    double m_inputFlatRate = -1.0;
    double m_inputUnits = -1.0;
    double m_totalDistance = 0;
    double m_totalGrossPay = 0;
    std::array<bool, KindCount> m_showHidden{};

    PayeeFigures m_driverFigures;
    PayeeFigures m_ownerFigures;
    QList<MovementEntry> m_movementEntries;
    QList<ChargeEntry> m_chargeEntries;
    QList<FuelCardEntry> m_fuelCardEntries;
    QList<MoneyCodeEntry> m_moneyCodeEntries;
    QList<TollEntry> m_tollEntries;

    // The newest load of each kind; an older reply is dropped.
    std::array<quint64, KindCount> m_loadSerials{};
    // Each select() gets its number, so that a late reply to an older one's
    // recurring-charges request starts no second charges load.
    quint64 m_selectSerial = 0;
    // The error of each kind's last load when it failed: such a preparation is not saved.
    std::array<QString, KindCount> m_loadErrors;
};
