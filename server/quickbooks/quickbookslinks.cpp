/*
 * Reads and writes the links between records and accounting entities with direct SQL, every
 * statement bound to one tenant. Storing tries an update and falls back to an insert; single and
 * bulk inserts share one path. After a change to an account or work order invoice link, the copy
 * on the record itself is brought into line. No method opens a transaction, so callers wrap the
 * writes to keep link and copy together.
 */
#include "server/quickbooks/quickbookslinks.h"

#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/storage/database.h"

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The numbers are stored in the link rows, so changing one would cut existing links off from their
// kind. Types 11 and 12 both point to work orders, which lets one work order hold two separate
// links.
constexpr QuickBooksLinks::ItemKind kKinds[] = {
    {1, "COMPANY", "companies"},
    {2, "CUSTOMER", "customers"},
    {3, "DRIVER", "drivers"},
    {4, "INVOICE", "orders"},
    {5, "ACCOUNT", "accounts"},
    {6, "SETTLEMENT", "settlements"},
    {7, "CARRIER", "carriers"},
    {8, "PART", "parts"},
    {9, "SERVICE", "services"},
    {10, "STOCK_ORDER", "stock-orders"},
    {11, "WORK_ORDER_SR", "work-orders"},
    {12, "WORK_ORDER_INVOICE", "work-orders"},
    {13, "VENDOR", "vendors"},
    {14, "STAFF", "users"},
};

} // namespace

// The comparison is case sensitive: "VENDOR" finds 13, "vendor" finds nothing.
const QuickBooksLinks::ItemKind *QuickBooksLinks::kind(const QString &name)
{
    for (const ItemKind &kind : kKinds) {
        if (name == QLatin1String(kind.name))
            return &kind;
    }
    return nullptr;
}

const QuickBooksLinks::ItemKind *QuickBooksLinks::kind(int number)
{
    for (const ItemKind &kind : kKinds) {
        if (kind.number == number)
            return &kind;
    }
    return nullptr;
}

// The catalogue must hold "quickbooks", as the result is dereferenced at once. The store is kept
// by reference and has to outlive this object.
QuickBooksLinks::QuickBooksLinks(const RecordStore &store, const QString &tenant)
    : m_store(store)
    , m_tenant(tenant)
    , m_links(*store.catalogue().find(u"quickbooks"_s))
{
}

// Keyed by record id, so the result relies on there being one link per item type, record and
// company.
QHash<qint64, QString> QuickBooksLinks::of(int itemType, qint64 companyId) const
{
    QHash<qint64, QString> links;
    const QList<QVariantList> rows = m_store.database().rows(
        u"SELECT \"itemId\", \"qbListId\" FROM \"%1\" WHERE tenant_id = ? AND \"itemType\" = ? AND \"companyId\" = ?"_s
            .arg(m_links.storageTable()),
        {m_tenant, itemType, companyId});
    links.reserve(rows.size());
    for (const QVariantList &row : rows)
        links.insert(row.value(0).toLongLong(), row.value(1).toString());
    return links;
}

void QuickBooksLinks::store(int itemType, qint64 itemId, qint64 companyId, const QString &qbListId) const
{
    const int changed = m_store.database().run(
        u"UPDATE \"%1\" SET \"qbListId\" = ? WHERE tenant_id = ? AND \"itemType\" = ? AND \"itemId\" = ? AND \"companyId\" = ?"_s
            .arg(m_links.storageTable()),
        {qbListId, m_tenant, itemType, itemId, companyId});
    // No updated row is taken to mean that no link exists yet. add() also refreshes the record's
    // copy, hence the early return.
    if (changed == 0) {
        add(itemType, itemId, companyId, qbListId);
        return;
    }
    if (itemType == kAccount)
        mirrorAccount(itemId, companyId, qbListId);
    if (itemType == kWorkOrderInvoice)
        mirrorWorkOrder(itemId);
}

void QuickBooksLinks::add(int itemType, qint64 itemId, qint64 companyId, const QString &qbListId) const
{
    addMany(itemType, {itemId}, companyId, {qbListId});
}

// Both lists are read by the same index, so qbListIds must be at least as long as itemIds.
void QuickBooksLinks::addMany(int itemType, const QList<qint64> &itemIds, qint64 companyId,
                              const QStringList &qbListIds) const
{
    QList<QVariantList> rows;
    rows.reserve(itemIds.size());
    for (qsizetype i = 0; i < itemIds.size(); ++i)
        rows.append({m_tenant, itemType, itemIds.at(i), companyId, qbListIds.at(i)});
    m_store.database().insertEach(
        u"INSERT INTO \"%1\" (tenant_id, \"itemType\", \"itemId\", \"companyId\", \"qbListId\") VALUES (?, ?, ?, ?, ?)"_s
            .arg(m_links.storageTable()),
        rows);
    // The copies follow the insert because mirrorWorkOrder() reads the link table and would
    // otherwise miss the new rows.
    for (qsizetype i = 0; i < itemIds.size(); ++i) {
        if (itemType == kAccount)
            mirrorAccount(itemIds.at(i), companyId, qbListIds.at(i));
        if (itemType == kWorkOrderInvoice)
            mirrorWorkOrder(itemIds.at(i));
    }
}

bool QuickBooksLinks::remove(int itemType, qint64 itemId, qint64 companyId) const
{
    const int removed = m_store.database().run(
        u"DELETE FROM \"%1\" WHERE tenant_id = ? AND \"itemType\" = ? AND \"itemId\" = ? AND \"companyId\" = ?"_s
            .arg(m_links.storageTable()),
        {m_tenant, itemType, itemId, companyId});
    if (itemType == kAccount)
        mirrorAccount(itemId, companyId, QString());
    // The copy is worked out again after the delete, so another company's remaining link can take
    // its place.
    if (itemType == kWorkOrderInvoice)
        mirrorWorkOrder(itemId);
    return removed > 0;
}

// The companyId condition matches only the account's own company; a link for another company
// changes no account row.
void QuickBooksLinks::mirrorAccount(qint64 accountId, qint64 companyId, const QString &qbListId) const
{
    const CollectionSchema &accounts = *m_store.catalogue().find(u"accounts"_s);
    m_store.database().run(u"UPDATE \"%1\" SET \"qbListId\" = ? WHERE tenant_id = ? AND id = ? AND \"companyId\" = ?"_s
                               .arg(accounts.storageTable()),
                           {qbListId, m_tenant, accountId, companyId});
}

// The link of the lowest company id wins. With links for companies 3 and 7 the order shows that of
// 3; once it is removed, that of 7, and with none left COALESCE writes an empty text.
void QuickBooksLinks::mirrorWorkOrder(qint64 workOrderId) const
{
    const CollectionSchema &orders = *m_store.catalogue().find(u"work-orders"_s);
    m_store.database().run(
        u"UPDATE \"%1\" SET \"qbListId\" = COALESCE((SELECT l.\"qbListId\" FROM \"%2\" l WHERE l.tenant_id = ? "
        u"AND l.\"itemType\" = ? AND l.\"itemId\" = ? ORDER BY l.\"companyId\" LIMIT 1), '') WHERE tenant_id = ? AND id = ?"_s
            .arg(orders.storageTable(), m_links.storageTable()),
        {m_tenant, kWorkOrderInvoice, workOrderId, m_tenant, workOrderId});
}

} // namespace standin
