/*
 * Holds one account while it is edited, loaded and saved, and keeps its class, its type and the
 * two pick lists in step. Choosing a class refills the type list and selects that class's first
 * type. Loading fills the list whole, sets the record's own type and only then takes out the
 * choices a saved account may not switch to; a successful save narrows the lists in the same way.
 * The type and the exported flag together decide whether the type can be edited, which
 * updateTypeEnabled has to be called to work out again.
 */
#include "gui/models/accounts/accountmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/quickbooks/qbtypes.h"
#include "gui/tools/quickbooks/qbaccountsprocessor.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

using Class = QBTypes::AccountClass;
using Type = QBTypes::AccountType;

// The usual reading of a flag sent as text: anything but empty, "0" or "false".
bool textFlag(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

AccountModel::AccountModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/AccountPage.qml"), parent)
    , m_accounts(new ComboBoxListModel(this))
    , m_accountClasses(new ComboBoxListModel(this))
{
    m_accountClasses->addItem(tr("Asset"), int(Class::Asset));
    m_accountClasses->addItem(tr("Equity"), int(Class::Equity));
    m_accountClasses->addItem(tr("Expense"), int(Class::Expense));
    m_accountClasses->addItem(tr("Liability"), int(Class::Liability));
    m_accountClasses->addItem(tr("Revenue"), int(Class::Revenue));
    setQbInvoicingCompanyRequired(false);
    setQbProcessor(new QBAccountsProcessor);
    fillAccountTypes();
    // A successful update marks the account as exported and any other successful operation clears
    // the mark; a failed one leaves it as it was.
    connect(this, &EditModel::qbUpdated, this, [this](bool success, EditModel::QBEnabled operation) {
        if (success)
            setQBExported(operation == QBUpdate);
        updateTypeEnabled();
    });
}

// The order inside a class matters: fillAccountTypes selects the first entry, so choosing Asset
// gives OtherCurrentAsset.
const QMap<int, QList<int>> &AccountModel::classTypes()
{
    static const QMap<int, QList<int>> types{
        {int(Class::Asset),
         {int(Type::OtherCurrentAsset), int(Type::FixedAsset), int(Type::OtherAsset), int(Type::Bank),
          int(Type::AccountsReceivable)}},
        {int(Class::Equity), {int(Type::Equity)}},
        {int(Class::Expense), {int(Type::Expense), int(Type::OtherExpense), int(Type::CostOfGoodsSold)}},
        {int(Class::Liability),
         {int(Type::LongTermLiability), int(Type::OtherCurrentLiability), int(Type::AccountsPayable),
          int(Type::CreditCard)}},
        {int(Class::Revenue), {int(Type::Income), int(Type::OtherIncome)}},
    };
    return types;
}

// An account of one of these types cannot have its type edited, and a saved account of another
// type is not offered them.
const QSet<int> &AccountModel::lockedTypes()
{
    static const QSet<int> types{int(Type::AccountsPayable), int(Type::AccountsReceivable), int(Type::Equity)};
    return types;
}

void AccountModel::setName(const QString &name)
{
    assignField(m_name, name);
}

void AccountModel::setAccountClass(int accountClass)
{
    if (m_accountClass == accountClass)
        return;
    m_accountClass = accountClass;
    emit accountClassChanged();
    fillAccountTypes();
}

void AccountModel::setAccountType(int accountType)
{
    if (m_accountType == accountType)
        return;
    m_accountType = accountType;
    emit accountTypeChanged();
}

void AccountModel::setActive(bool active)
{
    assignField(m_active, active);
}

void AccountModel::setSubaccount(bool subaccount)
{
    if (m_subaccount == subaccount)
        return;
    m_subaccount = subaccount;
    emit subaccountChanged();
    // Clearing the flag drops the parent, setting it keeps the parent. setParentId does not touch
    // the flag in return.
    setParentId(subaccount ? m_parentId : QString());
}

void AccountModel::setInvoicingCompanyId(const QString &id)
{
    assignField(m_invoicingCompanyId, id);
}

void AccountModel::setParentId(const QString &id)
{
    // Compared in the form DB::ForeignKey gives, so two spellings of the same key raise no signal.
    const QString stored = DB::ForeignKey(id).text();
    if (m_parentId == stored)
        return;
    m_parentId = stored;
    emit parentIdChanged();
}

void AccountModel::setAccountNumber(const QString &number)
{
    assignField(m_accountNumber, number);
}

void AccountModel::setQBExported(bool exported)
{
    if (m_isQBExported == exported)
        return;
    m_isQBExported = exported;
    emit isQBExportedChanged();
}

void AccountModel::fillAccountTypes()
{
    if (m_accountClass == int(Class::None)) {
        setAccountType(int(Type::None));
        return;
    }
    // A class outside the table offers no type: the mandatory check then blocks saving.
    const QList<int> types = classTypes().value(m_accountClass);
    m_accounts->clear();
    for (const int type : types)
        m_accounts->addItem(accountTypeText(type), type);
    // The refilled list lost the box's row: it is told the type again, changed or not.
    m_accountType = types.isEmpty() ? int(Type::None) : types.constFirst();
    emit accountTypeChanged();
    // While a record is read, the type is still the class's default. Restricting now would take
    // out the record's own type: for AccountsPayable the default is LongTermLiability, so
    // AccountsPayable would be removed as a locked type.
    if (!m_reading)
        restrictChoices();
}

// Neither setAccountType nor setQBExported calls this, so code that changes the type or the mark
// has to. It signals even when the answer stays the same.
void AccountModel::updateTypeEnabled()
{
    m_isTypeEnabled = !lockedTypes().contains(m_accountType) && !m_isQBExported;
    emit isTypeEnabledChanged();
}

// Only removes entries; refilling through fillAccountTypes brings types back. A saved Bank
// account, for example, loses the class Equity and the type AccountsReceivable, while a new
// account keeps the full choice.
void AccountModel::restrictChoices()
{
    if (isNew() || m_accountType == int(Type::None))
        return;
    if (m_accountClass != int(Class::Equity))
        m_accountClasses->removeItem(int(Class::Equity));
    for (const int type : lockedTypes()) {
        if (type != m_accountType)
            m_accounts->removeItem(type);
    }
}

uint AccountModel::companyNumber() const
{
    // Empty or non-numeric text gives 0.
    return m_invoicingCompanyId.toUInt();
}

// The caller's number is ignored, here and in unlinkQB: the account's own company is used.
void AccountModel::updateQB(uint)
{
    EditModel::updateQB(companyNumber());
}

void AccountModel::unlinkQB(uint)
{
    EditModel::unlinkQB(companyNumber());
}

void AccountModel::loadNew()
{
    setActive(true);
    EditModel::loadNew();
}

void AccountModel::loadExisting()
{
    QUrlQuery query;
    // readRecord takes the exported mark from extraData.qbListId.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    requestRecord({.path = recordPath(QStringLiteral("accounts")),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void AccountModel::readRecord()
{
    const QVariantMap &row = recordData;
    // Name, active, company and number are written straight to the members; dataChanged follows
    // once all of them are set.
    m_name = row.value(QStringLiteral("name")).toString();
    // The picker is refilled whole and restricted once the record's own type is known.
    m_reading = true;
    const int loadedClass = QBTypes::accountClassFromString(row.value(QStringLiteral("accountClass")).toString());
    if (m_accountClass != loadedClass) {
        m_accountClass = loadedClass;
        emit accountClassChanged();
    }
    // Runs even when the class is unchanged, because an earlier restrictChoices may have taken
    // types out of the list.
    fillAccountTypes();
    m_reading = false;
    // A class that names none offers no type, so none is chosen.
    setAccountType(classTypes().contains(m_accountClass)
                       ? QBTypes::accountTypeFromString(row.value(QStringLiteral("accountType")).toString())
                       : int(Type::None));
    m_active = row.value(QStringLiteral("active")).toBool();
    m_invoicingCompanyId = DB::ForeignKey(row.value(QStringLiteral("companyId")).toString()).text();
    m_accountNumber = row.value(QStringLiteral("accountNumber")).toString();
    // The parent comes before the flag, which is derived from it: a record without a valid parent
    // key ends up as no subaccount.
    setParentId(row.value(QStringLiteral("parentId")).toString());
    setSubaccount(DB::ForeignKey(m_parentId).isValid());
    setQBExported(textFlag(row.value(QStringLiteral("extraData.qbListId"))));
    enableQbOperations(true);
    emit dataChanged();
    // Needs the record's type and its exported mark, so it follows both.
    updateTypeEnabled();
    restrictChoices();
}

void AccountModel::saveItem()
{
    const auto key = [](const QString &text) { return QVariant::fromValue(DB::ForeignKey(text)); };
    const QVariantMap body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("companyId"), key(m_invoicingCompanyId)},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("accountNumber"), m_accountNumber.isEmpty() ? QVariant() : QVariant(m_accountNumber)},
        {QStringLiteral("parentId"), key(m_parentId)},
        {QStringLiteral("accountType"), QBTypes::accountTypeKey(m_accountType)},
        {QStringLiteral("accountClass"), QBTypes::accountClassKey(m_accountClass)},
    };
    // Kept for the reply, which arrives after this method has returned and itself sets the id.
    const bool wasNew = isNew();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // With the model as context, a reply that comes after its destruction is dropped. The queued
    // call carries its own copy of the result, so it does not depend on the request, which deletes
    // itself.
    connect(request, &HttpRequest::finished, this, [this, wasNew](const HttpResult &result) {
        const bool success = result.isSuccess();
        if (!success) {
            setErrorText(result.errorString());
        } else {
            if (wasNew) {
                // The new id has to be in place before restrictChoices, which does nothing for an
                // account that is still new.
                setItemId(result.firstRow().value(QStringLiteral("id")).toString());
                updateTypeEnabled();
            }
            restrictChoices();
        }
        // A failed save passes false here; the next successful save or load passes true again.
        enableQbOperations(success);
        emit saved(success);
    }, Qt::QueuedConnection);
    if (wasNew)
        request->post(QStringLiteral("accounts"), body);
    else
        request->put(QStringLiteral("accounts/%1").arg(DB::ForeignKey::pathSegment(itemId())), body);
}

#include "moc_accountmodel.cpp"
