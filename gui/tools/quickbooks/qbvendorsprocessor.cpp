#include "gui/tools/quickbooks/qbvendorsprocessor.h"

#include "gui/models/quickbooks/qbvendor.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBVendor>;

const IQBProcessor::ExportKind kKind{"vendors", IQBProcessor::VENDOR,
                                     QT_TRANSLATE_NOOP("QBVendorsProcessor", "Vendor %1. Error %2: %3")};

const Field kRow[] = {
    {"name", &QBVendor::name},
    {"vendorName", &QBVendor::companyName},
    {"firstName", &QBVendor::firstName},
    {"lastName", &QBVendor::lastName},
    {"address", &QBVendor::address},
    {"city", &QBVendor::city},
    {"state", &QBVendor::state},
    {"zip", &QBVendor::postalCode},
    {"country", &QBVendor::country},
    {"phoneNumber", &QBVendor::phone},
    {"email", &QBVendor::email},
    {"accountNumber", &QBVendor::accountNumber},
    {"taxId", &QBVendor::taxId},
    {"comments", &QBVendor::notes},
    {"qbListId", &QBVendor::id},
    {"active", &QBVendor::active, Field::TrueFalse},
    {"f1099", &QBVendor::eligible1099, Field::TrueFalse},
};

} // namespace

QBVendorsProcessor::QBVendorsProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBVendorsProcessor::newInstance() const
{
    return new QBVendorsProcessor;
}

void QBVendorsProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBVendorsProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBVendorsProcessor::processNext()
{
    sendLowest(m_requests, kKind);
}

void QBVendorsProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBVendor &vendor, const QVariantMap &row) { Field::fill(vendor, row, kRow); });
}

#include "moc_qbvendorsprocessor.cpp"
