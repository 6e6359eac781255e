#include "gui/tools/quickbooks/qbdriversprocessor.h"

#include "gui/models/quickbooks/qbemployee.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBEmployee>;

const IQBProcessor::ExportKind kKind{"drivers", IQBProcessor::DRIVER,
                                     QT_TRANSLATE_NOOP("QBDriversProcessor", "Driver %1. Error %2: %3")};

const Field kRow[] = {
    {"firstName", &QBEmployee::firstName},
    {"lastName", &QBEmployee::lastName},
    {"address", &QBEmployee::address},
    {"city", &QBEmployee::city},
    {"state", &QBEmployee::state},
    {"zip", &QBEmployee::postalCode},
    {"country", &QBEmployee::country},
    {"phoneNumber", &QBEmployee::phone},
    {"emergencyContact", &QBEmployee::emergencyContactName},
    {"emergencyPhoneNumber", &QBEmployee::emergencyContactPhone},
    {"gender", &QBEmployee::gender},
    {"hireDate", &QBEmployee::hiredDate},
    {"birthDate", &QBEmployee::birthDate},
    {"qbListId", &QBEmployee::id},
    {"active", &QBEmployee::active, Field::TrueFalse},
    {"email", &QBEmployee::email},
};

} // namespace

QBDriversProcessor::QBDriversProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBDriversProcessor::newInstance() const
{
    return new QBDriversProcessor;
}

void QBDriversProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBDriversProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBDriversProcessor::processNext()
{
    sendLowest(m_requests, kKind);
}

void QBDriversProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, [](QBEmployee &employee, const QVariantMap &row) { Field::fill(employee, row, kRow); });
}

#include "moc_qbdriversprocessor.cpp"
