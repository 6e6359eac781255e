/*
 * Exports accounts in up to two passes, so that subaccounts can refer to parents that get their
 * accounting ids during the same run. The first pass sends each account in order of record id and
 * notes the subaccounts that lack a parent id. When its requests are used up, processNext() starts
 * process() again with the noted ids, which fetches fresh rows from the server. The messages of
 * both passes are joined when finished() is emitted.
 */
#include "gui/tools/quickbooks/qbaccountsprocessor.h"

#include "gui/models/quickbooks/qbaccount.h"
#include "gui/models/quickbooks/qbtypes.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBAccount>;

const IQBProcessor::ExportKind kKind{"accounts", IQBProcessor::ACCOUNT,
                                     QT_TRANSLATE_NOOP("QBAccountsProcessor", "Account %1. Error %2: %3")};

const Field kRow[] = {
    {"name", &QBAccount::name},
    {"accountNumber", &QBAccount::accountNumber},
    {"parentListId", &QBAccount::parentId},
    {"qbListId", &QBAccount::id},
};

void fill(QBAccount &account, const QVariantMap &row)
{
    Field::fill(account, row, kRow);
    // The subtype is derived from the account type, not read from the row. A missing "subaccount"
    // or "active" counts as false, and a missing "accountClass" as 0.
    const int type = QBTypes::accountTypeFromString(row.value(QStringLiteral("accountType")).toString());
    account.accountType = QBTypes::AccountType(type);
    account.accountSubType = QBTypes::AccountSubType(QBTypes::defaultSubType(type));
    account.subAccount = row.value(QStringLiteral("subaccount")).toBool();
    account.active = row.value(QStringLiteral("active")).toBool();
    account.accountClass = QBTypes::AccountClass(row.value(QStringLiteral("accountClass")).toInt());
}

} // namespace

QBAccountsProcessor::QBAccountsProcessor(QObject *parent)
    : IQBProcessor(parent)
{
    // Made before any owner's connection, so the owner reads the whole outcome,
    // also of a second pass that its connection check ended.
    connect(this, &IQBProcessor::finished, this, [this] {
        // A first pass with message A and a second with B give the owner A, B. The flags are reset
        // afterwards, so a further run on this object starts with a first pass.
        if (!m_firstPassErrors.isEmpty())
            m_errors = m_firstPassErrors + m_errors;
        m_firstPassErrors.clear();
        m_deferredIds.clear();
        m_secondPass = false;
    });
}

IQBProcessor *QBAccountsProcessor::newInstance() const
{
    return new QBAccountsProcessor;
}

void QBAccountsProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBAccountsProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBAccountsProcessor::processNext()
{
    if (!m_requests.isEmpty()) {
        QBAccount *account = m_requests.first();
        // Noted before sendLowest(), which takes this entry out of the map. The check of
        // m_secondPass keeps an account whose parent still has no id from being deferred again.
        if (!m_secondPass && account->subAccount && account->parentId.isEmpty())
            m_deferredIds.append(QString::number(m_requests.firstKey()));
        sendLowest(m_requests, kKind);
        return;
    }
    if (!m_deferredIds.isEmpty() && !m_secondPass) {
        m_secondPass = true;
        // A new pass starts with empty errors: the refusals of the first go in front.
        m_firstPassErrors = m_errors;
        // process() copies the ids and clears m_errors, hence the copy of the messages before it
        // and the clearing of the list after it. The list is not empty here, so the call only
        // starts loading and does not emit finished() itself.
        process(m_companyId, m_deferredIds);
        m_deferredIds.clear();
        return;
    }
    emit finished();
}

void QBAccountsProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, fill);
}

#include "moc_qbaccountsprocessor.cpp"
