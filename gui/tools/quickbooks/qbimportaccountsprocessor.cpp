/*
 * Supplies what a list import needs to know about accounts: how to query a page, read the answer,
 * name an error, address the request and write one JSON entry. These parts sit in kKind, which the
 * constructor passes to QBListImportProcessor. The writer consults importableAccountTypes, so that
 * set decides which unlinked accounts go out.
 */
#include "gui/tools/quickbooks/qbimportaccountsprocessor.h"

#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbaccountquery.h"
#include "gui/models/quickbooks/qbimportreaders.h"

namespace {

bool write(const IQBFieldRequest &entity, uint recordId, uint companyId, QJsonObject &object)
{
    const auto &account = static_cast<const QBAccount &>(entity);
    // A record id of 0 means no link. A linked account passes whatever its type, and a refused one
    // leaves object untouched.
    if (recordId == 0 && !QBImportAccountsProcessor::importableAccountTypes().contains(account.accountType))
        return false;
    // QJsonValue has no unsigned constructor, hence the widened company id. An empty account
    // number goes out as null, not as an empty text.
    object = {
        {QStringLiteral("name"), account.name},
        {QStringLiteral("companyId"), qint64(companyId)},
        {QStringLiteral("accountType"), QBTypes::accountTypeKey(int(account.accountType))},
        {QStringLiteral("accountNumber"), account.accountNumber.isEmpty() ? QJsonValue() : QJsonValue(account.accountNumber)},
        {QStringLiteral("accountClass"), int(account.accountClass)},
        {QStringLiteral("parentListId"), account.parentId},
        {QStringLiteral("active"), account.active},
        {QStringLiteral("qbListId"), account.id},
    };
    return true;
}

const QBListImportProcessor::ListKind kKind{
    [](int start, int size, QObject *parent) -> IQBQueryFieldRequest * { return new QBAccountQuery(start, size, parent); },
    [](QBResponseShared response) {
        const QList<QBAccount *> accounts = readAccounts(response);
        // QList does not convert from derived to base pointers, so the pointers are copied one by
        // one.
        return QList<IQBFieldRequest *>(accounts.cbegin(), accounts.cend());
    },
    QT_TRANSLATE_NOOP("QBImportAccountsProcessor", "Accounts Error %1: %2"),
    "quickbooks/accounts-import/%1",
    write,
};

} // namespace

QBImportAccountsProcessor::QBImportAccountsProcessor(QObject *parent)
    : QBListImportProcessor(kKind, parent)
{
}

IQBProcessor *QBImportAccountsProcessor::newInstance() const
{
    return new QBImportAccountsProcessor;
}

const QSet<QBTypes::AccountType> &QBImportAccountsProcessor::importableAccountTypes()
{
    using Type = QBTypes::AccountType;
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QSet<Type> types{Type::Expense,           Type::OtherExpense,      Type::Income,
                                  Type::OtherIncome,       Type::CostOfGoodsSold,   Type::OtherCurrentAsset,
                                  Type::LongTermLiability, Type::OtherCurrentLiability};
    return types;
}

#include "moc_qbimportaccountsprocessor.cpp"
