#include "gui/tools/quickbooks/qbstaffprocessor.h"

#include "gui/models/quickbooks/qbemployee.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBEmployee>;

const IQBProcessor::ExportKind kKind{"staff", IQBProcessor::STAFF,
                                     QT_TRANSLATE_NOOP("QBStaffProcessor", "User %1. Error %2: %3")};

// The drivers' fields without the emergency contact.
const Field kRow[] = {
    {"firstName", &QBEmployee::firstName},
    {"lastName", &QBEmployee::lastName},
    {"address", &QBEmployee::address},
    {"city", &QBEmployee::city},
    {"state", &QBEmployee::state},
    {"zip", &QBEmployee::postalCode},
    {"country", &QBEmployee::country},
    {"phoneNumber", &QBEmployee::phone},
    {"gender", &QBEmployee::gender},
    {"hireDate", &QBEmployee::hiredDate},
    {"birthDate", &QBEmployee::birthDate},
    {"qbListId", &QBEmployee::id},
    {"active", &QBEmployee::active, Field::TrueFalse},
    {"email", &QBEmployee::email},
};

} // namespace

QBStaffProcessor::QBStaffProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBStaffProcessor::newInstance() const
{
    return new QBStaffProcessor;
}

void QBStaffProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBStaffProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBStaffProcessor::processNext()
{
    sendLowest(m_requests, kKind);
}

void QBStaffProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBEmployee &employee, const QVariantMap &row) { Field::fill(employee, row, kRow); });
}

#include "moc_qbstaffprocessor.cpp"
