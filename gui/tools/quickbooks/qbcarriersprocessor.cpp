/*
 * Exports carriers by filling vendor requests from the server's rows and sending them singly
 * through the base class. The row's "name" is listed twice in the table, because it serves as both
 * the vendor's name and its company name.
 */
#include "gui/tools/quickbooks/qbcarriersprocessor.h"

#include "gui/models/quickbooks/qbvendor.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBVendor>;

const IQBProcessor::ExportKind kKind{"carriers", IQBProcessor::CARRIER,
                                     QT_TRANSLATE_NOOP("QBCarriersProcessor", "Carrier %1. Error %2: %3")};

// A carrier is a vendor under its own name, without person, account, notes or active flag.
const Field kRow[] = {
    {"name", &QBVendor::name},
    {"name", &QBVendor::companyName},
    {"address", &QBVendor::address},
    {"city", &QBVendor::city},
    {"state", &QBVendor::state},
    {"zip", &QBVendor::postalCode},
    {"country", &QBVendor::country},
    {"phoneNumber", &QBVendor::phone},
    {"email", &QBVendor::email},
    {"qbListId", &QBVendor::id},
    {"taxId", &QBVendor::taxId},
    {"f1099", &QBVendor::eligible1099, Field::TrueFalse},
};

} // namespace

QBCarriersProcessor::QBCarriersProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBCarriersProcessor::newInstance() const
{
    return new QBCarriersProcessor;
}

void QBCarriersProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBCarriersProcessor::loadData()
{
    // Deletes requests left unsent by an earlier run, which would otherwise be sent along with the
    // new rows.
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBCarriersProcessor::processNext()
{
    // Sends one request per call; the base calls again after handled(), and the call that finds
    // the map empty ends the run.
    sendLowest(m_requests, kKind);
}

void QBCarriersProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBVendor &carrier, const QVariantMap &row) { Field::fill(carrier, row, kRow); });
}

#include "moc_qbcarriersprocessor.cpp"
