/*
 * Builds the single table of record kinds that the accounting exports, record lists and bulk
 * imports work from, together with the hooks that reshape customers and accounts. Each declaration
 * names a collection, its link type and its field lists, and chained calls fill in the rest.
 * During an export a hook edits the finished row or empties it to leave the record out. During an
 * import a hook checks and converts one entry's values, and a settle hook runs once the records
 * exist. The table is built on first use and read as constant from then on.
 */
#include "server/quickbooks/quickbookskinds.h"

#include "server/quickbooks/quickbookslinks.h"
#include "server/quickbooks/quickbookstransactions.h"
#include "server/quickbooks/quickbooksshopkinds.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"

#include <QJsonValue>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// --- customers ---

// The payment terms the client sends as their number, stored as their key texts.
const QStringList kPaymentTerms{u"None"_s, u"Net15"_s, u"Net30"_s, u"Net60"_s, u"DueOnReceipt"_s};

// Without billing data of its own a customer's main address and contact are its
// billing ones, as the customer editor keeps them.
const QPair<QString, QString> kBillingMirror[] = {
    {u"billingAddress"_s, u"address"_s}, {u"billingCity"_s, u"city"_s},       {u"billingState"_s, u"state"_s},
    {u"billingZip"_s, u"zip"_s},         {u"billingCountry"_s, u"country"_s}, {u"billingEmail"_s, u"email"_s},
    {u"phoneNumber"_s, u"billingPhoneNumber"_s},
};

// Edits values in place and returns a refusal text, or an empty string when the entry fits. Only
// keys the entry sent are checked, so a partial update passes without paymentTerms or
// billingActive.
QString customerValues(const QuickBooksKind::Context &, const QJsonObject &, bool, QJsonObject &values)
{
    if (values.contains(u"paymentTerms"_s)) {
        // The number becomes a list index, so it must be whole and in range before the cast: 2 is
        // stored as "Net30", while 2.5, 5 and the text "2" are refused.
        const double terms = values.value(u"paymentTerms"_s).toDouble(-1);
        if (!values.value(u"paymentTerms"_s).isDouble() || terms != std::trunc(terms) || terms < 0
            || terms >= kPaymentTerms.size())
            return u"\"paymentTerms\" must be a number from 0 to 4"_s;
        values.insert(u"paymentTerms"_s, kPaymentTerms.at(int(terms)));
    }
    if (values.contains(u"billingActive"_s)) {
        const QJsonValue billing = values.value(u"billingActive"_s);
        if (!billing.isDouble() && !billing.isBool())
            return u"\"billingActive\" must be 0 or 1"_s;
        // The value has to be a real boolean before the test below, because toBool() on a JSON
        // number gives false and a sent 1 would count as inactive.
        values.insert(u"billingActive"_s, billing.isBool() ? billing.toBool() : billing.toDouble() != 0);
    }
    // An absent billingActive counts as false here too. Only fields present in values are copied,
    // so a missing billingCity does not blank the city. The phone number runs the other way, from
    // the main field to the billing one.
    if (!values.value(u"billingActive"_s).toBool()) {
        for (const auto &[from, to] : kBillingMirror) {
            if (values.contains(from))
                values.insert(to, values.value(from));
        }
    }
    return {};
}

// --- accounts ---

// The account classes as the export sends them, by number.
const QStringList kAccountClasses{u"None"_s, u"Asset"_s, u"Equity"_s, u"Expense"_s, u"Liability"_s, u"Revenue"_s};

// Going through QVariant accepts the id as a number or as numeric text; a missing or unreadable
// value gives 0, meaning no parent.
qint64 parentOf(const QJsonObject &account)
{
    return qint64(account.value(u"parentId"_s).toVariant().toLongLong());
}

void accountRow(const QuickBooksKind::Context &context, const QJsonObject &account, QJsonObject &row)
{
    // An account belongs to its company's books: another company lists and exports none of it.
    const qint64 owner = account.value(u"companyId"_s).toVariant().toLongLong();
    // An emptied row is the signal to skip the account, in the export and in the list alike. An
    // account without an owner (0) is kept for every company.
    if (owner > 0 && owner != context.companyId) {
        row = QJsonObject();
        return;
    }
    const qint64 parent = parentOf(account);
    // The class goes out as its position in the list, "Expense" as 3; indexOf gives -1 for an
    // unknown text, which qMax turns into 0, "None".
    row.insert(u"accountClass"_s, qMax(0, int(kAccountClasses.indexOf(account.value(u"accountClass"_s).toString()))));
    row.insert(u"subaccount"_s, parent > 0);
    // A parent without a link for this company still marks the row as a subaccount, but its
    // parentListId stays empty.
    row.insert(u"parentListId"_s, parent > 0 ? context.links.value(parent) : QString());
}

QString accountValues(const QuickBooksKind::Context &context, const QJsonObject &, bool, QJsonObject &values)
{
    // The company of the path, whatever the entry says.
    values.insert(u"companyId"_s, context.companyId);
    return {};
}

// The parents, once every account of the import has its record: by the parent's
// accounting id among the company's account links.
void accountParents(const QuickBooksKind::Context &context, const QHash<QString, qint64> &records,
                    const QList<QJsonObject> &entries)
{
    // Inverts the links to accounting id -> record id. Starting from this import's records lets
    // them win over an older link with the same accounting id.
    QHash<QString, qint64> linked = records;
    for (auto it = context.links.constBegin(); it != context.links.constEnd(); ++it) {
        if (!linked.contains(it.value()))
            linked.insert(it.value(), it.key());
    }
    const CollectionSchema &accounts = *context.store.catalogue().find(u"accounts"_s);
    for (const QJsonObject &entry : entries) {
        const QString parentListId = entry.value(u"parentListId"_s).toString();
        // Parents need this second pass because a child may precede its parent in the entries.
        // With records {"C": 11, "P": 12} and an entry C whose parent is "P", account 11 gets
        // parentId 12.
        const qint64 account = records.value(entry.value(u"qbListId"_s).toString());
        const qint64 parent = parentListId.isEmpty() ? 0 : linked.value(parentListId);
        // Nothing is written when the account or parent is unknown, or when an account names
        // itself. An entry without a parent therefore leaves a stored parentId as it is.
        if (account == 0 || parent == 0 || parent == account)
            continue;
        context.store.update(accounts, context.scope, account, QJsonObject{{u"parentId"_s, parent}}, context.author);
    }
}

} // namespace

// Each chain must end before the next declare(), since appending to the list may move the kind
// that the chain's reference points to.
void QuickBooksKinds::declareAll(QuickBooksKinds &kinds)
{
    kinds.declare(u"vendors"_s, u"vendors"_s, u"VENDOR"_s, u"Vendor"_s)
        .exports(u"name vendorName firstName lastName address city state zip country phoneNumber email "
                 u"accountNumber taxId comments active f1099"_s)
        .imports(u"name vendorName firstName lastName address city state zip country taxId phoneNumber email "
                 u"comments active f1099 accountNumber"_s);
    // Without imports() a kind is export only and gets no import route.
    kinds.declare(u"carriers"_s, u"carriers"_s, u"CARRIER"_s, u"Carrier"_s)
        .exports(u"name address city state zip country phoneNumber email taxId f1099"_s);
    kinds.declare(u"customers"_s, u"customers"_s, u"CUSTOMER"_s, u"Customer"_s)
        .exports(u"name companyName phoneNumber billingEmail billingAddress billingCity billingState billingZip "
                 u"billingCountry paymentTerms active"_s)
        .imports(u"active name companyName phoneNumber billingEmail billingAddress billingCity billingState "
                 u"billingZip billingCountry billingActive paymentTerms"_s,
                 &customerValues);
    kinds.declare(u"drivers"_s, u"drivers"_s, u"DRIVER"_s, u"Driver"_s)
        .names(u"firstName lastName"_s)
        .exports(u"firstName lastName address city state zip country phoneNumber emergencyContact "
                 u"emergencyPhoneNumber gender hireDate birthDate active email"_s);
    kinds.declare(u"staff"_s, u"users"_s, u"STAFF"_s, u"User"_s)
        .names(u"firstName lastName"_s)
        .exports(u"firstName lastName address city state zip country phoneNumber gender hireDate birthDate "
                 u"active email"_s);
    kinds.declare(u"accounts"_s, u"accounts"_s, u"ACCOUNT"_s, u"Account"_s)
        .exports(u"name accountNumber accountType active"_s, &accountRow)
        .imports(u"name accountType accountNumber accountClass active"_s, &accountValues, &accountParents);
    kinds.declare(u"invoices"_s, u"orders"_s, u"INVOICE"_s, u"Order"_s)
        .names(u"invoiceNumber"_s)
        .exports(QString(), &QuickBooksTransactions::invoiceRow);
    // The "#" prefix makes the id readable inside the name: a settlement "May" with id 30 starts
    // with "May #30".
    kinds.declare(u"settlements"_s, u"settlements"_s, u"SETTLEMENT"_s, u"Settlement"_s)
        .names(u"name #id date"_s)
        .exports(QString(), &QuickBooksTransactions::settlementRow);
    QuickBooksShopKinds::declare(kinds);
}

// Every call queries the database, unlike the links member, which was read before the hooks run.
QHash<qint64, QString> QuickBooksKind::Context::linksOf(int itemType) const
{
    return QuickBooksLinks(store, scope.tenant).of(itemType, companyId);
}

// An unknown item type name leaves the number 0, which no entry of the link table uses; "VENDOR"
// gives 13.
QuickBooksKind::QuickBooksKind(const QString &word, const QString &collection, const QString &itemType,
                               const QString &noun)
    : m_word(word)
    , m_collection(collection)
    , m_itemType(QuickBooksLinks::kind(itemType) ? QuickBooksLinks::kind(itemType)->number : 0)
    , m_noun(noun)
{
}

QuickBooksKind &QuickBooksKind::exports(const QString &keys, ExportHook hook)
{
    m_exportKeys = keys.split(u' ', Qt::SkipEmptyParts);
    m_exportHook = std::move(hook);
    return *this;
}

// Calling this is what marks the kind as imported, even when both hooks are left empty.
QuickBooksKind &QuickBooksKind::imports(const QString &keys, ImportHook hook, SettleHook settle)
{
    m_imported = true;
    m_importKeys = keys.split(u' ', Qt::SkipEmptyParts);
    m_importHook = std::move(hook);
    m_settleHook = std::move(settle);
    return *this;
}

QuickBooksKind &QuickBooksKind::names(const QString &keys)
{
    m_nameKeys = keys.split(u' ', Qt::SkipEmptyParts);
    return *this;
}

// The local static is initialised once, even with concurrent first calls, and is never changed
// afterwards, so pointers to its kinds stay valid for the route handlers.
const QuickBooksKinds &QuickBooksKinds::instance()
{
    static const QuickBooksKinds kinds = [] {
        QuickBooksKinds table;
        declareAll(table);
        return table;
    }();
    return kinds;
}

QuickBooksKind &QuickBooksKinds::declare(const QString &word, const QString &collection, const QString &itemType,
                                         const QString &noun)
{
    m_kinds.append(QuickBooksKind(word, collection, itemType, noun));
    return m_kinds.last();
}

const QuickBooksKind *QuickBooksKinds::find(const QString &word) const
{
    for (const QuickBooksKind &kind : m_kinds) {
        if (kind.word() == word)
            return &kind;
    }
    return nullptr;
}

} // namespace standin
