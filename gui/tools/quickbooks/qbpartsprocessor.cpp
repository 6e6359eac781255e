/*
 * Fills inventory item requests from the server's rows and hands them to the helpers inherited
 * from IQBProcessor. loadData() asks for the rows, handleData() files them in m_requests by the
 * table kRow, and processNext() sends from that map. They share kKind with removeItem(), so
 * asking, filing, sending and unlinking agree on the kind.
 */
#include "gui/tools/quickbooks/qbpartsprocessor.h"

#include "gui/models/quickbooks/qbiteminventory.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBItemInventory>;

const IQBProcessor::ExportKind kKind{"parts", IQBProcessor::PART, QT_TRANSLATE_NOOP("QBPartsProcessor", "Part %1. Error %2: %3")};

// The accounts are the company's shop accounts, as the server names them.
const Field kRow[] = {
    {"name", &QBItemInventory::name},
    {"qbListId", &QBItemInventory::id},
    {"incomeAccountQBListId", &QBItemInventory::incomeAccount},
    {"expenseAccountQBListId", &QBItemInventory::expenseAccount},
    {"assetAccountQBListId", &QBItemInventory::assetAccount},
};

} // namespace

QBPartsProcessor::QBPartsProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBPartsProcessor::newInstance() const
{
    return new QBPartsProcessor;
}

void QBPartsProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBPartsProcessor::loadData()
{
    // Emptied before the new rows are asked for, so that requests of an earlier run do not mix
    // with them.
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBPartsProcessor::processNext()
{
    sendLowest(m_requests, kKind);
}

void QBPartsProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBItemInventory &item, const QVariantMap &row) { Field::fill(item, row, kRow); });
}

#include "moc_qbpartsprocessor.cpp"
