#pragma once

#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementsinterface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class HttpResult;
class SettlementsCarriersListModel;

// The next settlement of one outside carrier for the invoicing company and cutoff
// date of the carrier list that owns it: the carrier's order movements and
// charges, each a checkable table whose rows can be marked paid, and a one-row
// table of the server's totals. The user corrects a movement's distance or gross
// pay, previews the document and saves; the server keeps every state.
class SettlementsCarrierModel : public SettlementsInterface
{
    Q_OBJECT
    Q_PROPERTY(SettlementItemsListModel *ordersModel READ ordersModel CONSTANT)
    Q_PROPERTY(SettlementItemsListModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(bool showHiddenOrders READ showHiddenOrders WRITE setShowHiddenOrders NOTIFY showHiddenOrdersChanged)
    Q_PROPERTY(bool showHiddenCharges READ showHiddenCharges WRITE setShowHiddenCharges NOTIFY showHiddenChargesChanged)

public:
    struct CarrierMovementEntry
    {
        uint movementId = 0;
        bool include = false;
        int orderId = 0;
        double distance = 0;
        double grossPay = 0;
        int type = -1;     // OrderModel::Type
        int status = -1;   // OrderModel::Status
    };
    struct CarrierChargeEntry
    {
        uint id = 0;
        bool include = false;
    };

    // The parent is the carrier list that lists the carrier.
    SettlementsCarrierModel(const QString &carrierId, QObject *parent);
    ~SettlementsCarrierModel() override;

    SettlementItemsListModel *ordersModel() const { return m_ordersModel; }
    SettlementItemsListModel *chargesModel() const { return m_chargesModel; }
    bool showHiddenOrders() const { return m_showHiddenOrders; }
    void setShowHiddenOrders(bool show);
    bool showHiddenCharges() const { return m_showHiddenCharges; }
    void setShowHiddenCharges(bool show);
    const QList<CarrierMovementEntry> &movementEntries() const { return m_movementEntries; }
    const QList<CarrierChargeEntry> &chargeEntries() const { return m_chargeEntries; }

    // Loads both tables afresh (ignored while a load runs); selected() ends it.
    Q_INVOKABLE void select() override;
    // Writes the preview document of the unsaved settlement to a local file.
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl);
    // Look-ups by movement id; false or 0 for an id no movement has.
    Q_INVOKABLE bool isOrderGeneral(const QString &id) const;
    Q_INVOKABLE uint orderId(const QString &id) const;
    Q_INVOKABLE uint orderStatus(const QString &id) const;
    Q_INVOKABLE double distance(const QString &id) const;
    // A movement's distance (always sent) and gross pay (sent only when it changes);
    // error() for an id no movement has.
    Q_INVOKABLE void setDistance(const QString &id, double value);
    Q_INVOKABLE double payUnit(const QString &id) const;
    Q_INVOKABLE void setPayUnit(const QString &id, double value);
    // Marks one row (or, without an id, every included one) paid or unpaid.
    Q_INVOKABLE void markOrdersPaid(const QString &id, bool paid);
    Q_INVOKABLE void markOrdersPaid(const QString &id) { markOrdersPaid(id, true); }
    Q_INVOKABLE void markOrdersPaid() { markOrdersPaid(QString(), true); }
    Q_INVOKABLE void markChargesPaid(const QString &id, bool paid);
    Q_INVOKABLE void markChargesPaid(const QString &id) { markChargesPaid(id, true); }
    Q_INVOKABLE void markChargesPaid() { markChargesPaid(QString(), true); }
    void save(const QString &jobId, bool sendImmediately) override;

signals:
    void showHiddenOrdersChanged();
    void showHiddenChargesChanged();

private:
    enum ItemKind { Movements, Charges };

    void setupOrdersTable();
    void setupChargesTable();
    void setupTotalTable();

    void loadMovements() { load(Movements); }
    void loadCharges() { load(Charges); }
    void load(ItemKind kind);
    void onMovementsLoaded(const HttpResult &result);
    void onChargesLoaded(const HttpResult &result);
    // The failure of a load, or its parsed reply (null after the failure was told).
    class HttpKeyedRowsParser *acceptReply(ItemKind kind, const HttpResult &result);
    void updateTotalRows();

    void setMovementIncluded(const QString &id, bool checked) { includeOne(Movements, id, checked); }
    void setAllMovementsIncluded(bool checked) { includeAll(Movements, checked); }
    void setChargeIncluded(const QString &id, bool checked) { includeOne(Charges, id, checked); }
    void setAllChargesIncluded(bool checked) { includeAll(Charges, checked); }
    void includeOne(ItemKind kind, const QString &id, bool checked);
    void includeAll(ItemKind kind, bool checked);
    void markPaid(ItemKind kind, const QString &id, bool paid);
    // Steps the progress back and posts a mark; the reply is told, `done` runs on
    // success, and the kind reloads.
    void sendMark(ItemKind kind, const QString &path, const QString &flag, bool on, const QStringList &ids,
                  std::function<void()> done = {});
    // The kind's entries as (id, include) pairs, in list order.
    QList<QPair<uint, bool>> entries(ItemKind kind) const;
    int findMovement(const QString &id) const;
    // The entry of the movement a distance or gross pay is edited for; -1, with
    // error() emitted, for an id no movement has.
    int editedMovement(const QString &id);
    QVariantMap settlementBody() const;

    QString m_carrierId;
    QPointer<SettlementsCarriersListModel> m_listModel;
    SettlementItemsListModel *m_ordersModel = nullptr;
    SettlementItemsListModel *m_chargesModel = nullptr;
    double m_totalDistance = 0;
    double m_paycheck = 0;
    double m_deductions = 0;
    double m_reimbursements = 0;
    double m_earnings = 0;
    QList<CarrierMovementEntry> m_movementEntries;
    QList<CarrierChargeEntry> m_chargeEntries;
    bool m_showHiddenOrders = false;
    bool m_showHiddenCharges = false;
    // The newest load of each kind; an older reply is dropped.
    quint64 m_loadSerials[2] = {0, 0};
    // Why each kind's last load failed: such a preparation is not saved.
    QString m_loadErrors[2];
};
