#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace standin {

class CompanySettings;
class RecordStore;
struct ChangeAuthor;
struct RecordScope;

// The kinds of record the accounting runs move, one declaration each in
// QuickBooksKinds::declareAll():
//   kinds.declare("vendors", "vendors", "VENDOR", "Vendor")
//       .exports("name vendorName ... f1099")        // "quickbooks/vendors-export/<company>"
//       .imports("name vendorName ... f1099");       // "quickbooks/vendors-import/<company>/bulk"
// Every kind also lists its records for the company, "quickbooks/<word>/<company>":
// [{"id", "name", "qbListId"}] of the records its export takes.
// An export row holds "id", the listed fields of the record and "qbListId", the
// record's link for the company. An import writes the listed keys of each entry
// into the record.
class QuickBooksKind
{
public:
    // What an export row or an import sees besides the record.
    struct Context
    {
        const RecordStore &store;
        const RecordScope &scope;
        const ChangeAuthor &author;
        qint64 companyId = 0;
        // The kind's links for the company: record id -> accounting id.
        const QHash<qint64, QString> &links;
        // The tenant's company settings; null where none are kept.
        const CompanySettings *settings = nullptr;

        // Record id -> accounting id of another item type's records linked for the company.
        QHash<qint64, QString> linksOf(int itemType) const;
    };
    // Adds the kind's own keys to an export row of record; emptying the row leaves the record out.
    using ExportHook = std::function<void(const Context &context, const QJsonObject &record, QJsonObject &row)>;
    // Turns an entry's values into the record's (values holds the listed keys the
    // entry has); a refusal of the entry is its text, empty when it fits.
    using ImportHook = std::function<QString(const Context &context, const QJsonObject &entry, bool created,
                                             QJsonObject &values)>;
    // After the whole import was written: the entities' accounting ids to their
    // records, of the entries stored.
    using SettleHook = std::function<void(const Context &context, const QHash<QString, qint64> &records,
                                          const QList<QJsonObject> &entries)>;

    QuickBooksKind(const QString &word, const QString &collection, const QString &itemType, const QString &noun);

    QuickBooksKind &exports(const QString &keys, ExportHook hook = {});
    QuickBooksKind &imports(const QString &keys, ImportHook hook = {}, SettleHook settle = {});
    // The fields whose values, joined by a blank, name a record in the kind's
    // list "quickbooks/<word>/<company>"; "name" unless declared. "#id" gives a
    // number as "#30".
    QuickBooksKind &names(const QString &keys);

    const QString &word() const { return m_word; }
    const QString &collection() const { return m_collection; }
    int itemType() const { return m_itemType; }
    // "Vendor", for the import's messages.
    const QString &noun() const { return m_noun; }
    bool isImported() const { return m_imported; }
    const QStringList &exportKeys() const { return m_exportKeys; }
    const ExportHook &exportHook() const { return m_exportHook; }
    const QStringList &importKeys() const { return m_importKeys; }
    const ImportHook &importHook() const { return m_importHook; }
    const SettleHook &settleHook() const { return m_settleHook; }
    const QStringList &nameKeys() const { return m_nameKeys; }

private:
    QString m_word;
    QString m_collection;
    int m_itemType = 0;
    QString m_noun;
    QStringList m_exportKeys;
    ExportHook m_exportHook;
    bool m_imported = false;
    QStringList m_importKeys;
    ImportHook m_importHook;
    SettleHook m_settleHook;
    QStringList m_nameKeys{QStringLiteral("name")};
};

class QuickBooksKinds
{
public:
    static const QuickBooksKinds &instance();

    QuickBooksKind &declare(const QString &word, const QString &collection, const QString &itemType, const QString &noun);
    const QList<QuickBooksKind> &all() const { return m_kinds; }
    const QuickBooksKind *find(const QString &word) const;

private:
    // The table of kinds.
    static void declareAll(QuickBooksKinds &kinds);

    QList<QuickBooksKind> m_kinds;
};

} // namespace standin
