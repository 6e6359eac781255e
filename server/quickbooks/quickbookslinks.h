#pragma once

#include <QHash>
#include <QString>

namespace standin {

class CollectionSchema;
class RecordStore;

// The links between a tenant's records and the entities of an invoicing
// company's accounting package, kept in the collection "quickbooks": one per
// item type, record and company, the item type stored as its number. The
// account links are also written to the account's own "qbListId" when the
// account belongs to that company, which its editor shows; a work order's
// invoice link is also its own "qbListId", which refuses a change of its
// warehouse after the export.
class QuickBooksLinks
{
public:
    // An item type of the wire ("VENDOR" = 13) and the collection of its records.
    struct ItemKind
    {
        int number;
        const char *name;
        const char *collection;
    };

    // The kind of an item type name; null for an unknown one.
    static const ItemKind *kind(const QString &name);
    static const ItemKind *kind(int number);
    static constexpr int kCustomer = 2;
    static constexpr int kDriver = 3;
    static constexpr int kAccount = 5;
    static constexpr int kSettlement = 6;
    static constexpr int kCarrier = 7;
    static constexpr int kPart = 8;
    static constexpr int kService = 9;
    static constexpr int kWorkOrderInvoice = 12;
    static constexpr int kVendor = 13;
    static constexpr int kStaff = 14;

    QuickBooksLinks(const RecordStore &store, const QString &tenant);

    // Record id -> accounting id of the kind's records linked for the company.
    QHash<qint64, QString> of(int itemType, qint64 companyId) const;
    // Stores the link, replacing the one the record had for the company.
    void store(int itemType, qint64 itemId, qint64 companyId, const QString &qbListId) const;
    // Adds the link of a record that has none for the company yet.
    void add(int itemType, qint64 itemId, qint64 companyId, const QString &qbListId) const;
    // The same for many new records at once (qbListIds in the order of itemIds),
    // through one prepared statement.
    void addMany(int itemType, const QList<qint64> &itemIds, qint64 companyId, const QStringList &qbListIds) const;
    // False when the record had no link for the company.
    bool remove(int itemType, qint64 itemId, qint64 companyId) const;

private:
    void mirrorAccount(qint64 accountId, qint64 companyId, const QString &qbListId) const;
    // The work order's own "qbListId": a link it keeps for any company, else empty.
    void mirrorWorkOrder(qint64 workOrderId) const;

    const RecordStore &m_store;
    const QString m_tenant;
    const CollectionSchema &m_links;
};

} // namespace standin
