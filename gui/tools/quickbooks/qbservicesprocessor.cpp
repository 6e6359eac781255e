/*
 * Turns the server's service rows into service item requests, with the inherited helpers doing the
 * asking, filing and sending. The map m_requests carries the requests from handleData() to
 * processNext(), and loadData() empties it before each new run. The table kRow decides which key
 * fills which field.
 */
#include "gui/tools/quickbooks/qbservicesprocessor.h"

#include "gui/models/quickbooks/qbitemservice.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBItemService>;

const IQBProcessor::ExportKind kKind{"services", IQBProcessor::SERVICE, QT_TRANSLATE_NOOP("QBServicesProcessor", "Service %1. Error %2: %3")};

// The accounts are the company's shop accounts, as the server names them.
const Field kRow[] = {
    {"name", &QBItemService::name},
    {"qbListId", &QBItemService::id},
    {"incomeAccountQBListId", &QBItemService::incomeAccount},
};

} // namespace

QBServicesProcessor::QBServicesProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBServicesProcessor::newInstance() const
{
    // Created without a parent, so the caller has to take ownership.
    return new QBServicesProcessor;
}

void QBServicesProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBServicesProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBServicesProcessor::processNext()
{
    sendLowest(m_requests, kKind);
}

void QBServicesProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBItemService &item, const QVariantMap &row) { Field::fill(item, row, kRow); });
}

#include "moc_qbservicesprocessor.cpp"
