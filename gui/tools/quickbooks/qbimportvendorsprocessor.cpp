#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"

#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "gui/models/quickbooks/qbvendorquery.h"
#include "gui/models/vendors/vendormodel.h"

namespace {

bool write(const IQBFieldRequest &entity, uint, uint, QJsonObject &object)
{
    const auto &vendor = static_cast<const QBVendor &>(entity);
    object = {
        {QStringLiteral("name"), vendor.name},
        {QStringLiteral("vendorName"), vendor.companyName},
        {QStringLiteral("firstName"), vendor.firstName},
        {QStringLiteral("lastName"), vendor.lastName},
        {QStringLiteral("address"), vendor.address},
        {QStringLiteral("city"), vendor.city},
        {QStringLiteral("state"), vendor.state},
        {QStringLiteral("zip"), vendor.postalCode},
        {QStringLiteral("country"), vendor.country},
        {QStringLiteral("taxId"), VendorModel::isValidTaxId(vendor.taxId) ? vendor.taxId : QString()},
        {QStringLiteral("phoneNumber"), vendor.phone}, // E.164 without extension, made by bulkEntries
        {QStringLiteral("email"), vendor.email},
        {QStringLiteral("comments"), vendor.notes},
        {QStringLiteral("active"), vendor.active != QLatin1String("false")},
        {QStringLiteral("f1099"), vendor.eligible1099 != QLatin1String("false")},
        {QStringLiteral("accountNumber"), vendor.accountNumber},
        {QStringLiteral("qbListId"), vendor.id},
    };
    return true;
}

const QBListImportProcessor::ListKind kKind{
    [](int start, int size, QObject *parent) -> IQBQueryFieldRequest * { return new QBVendorQuery(start, size, parent); },
    [](QBResponseShared response) {
        const QList<QBVendor *> vendors = readVendors(response);
        return QList<IQBFieldRequest *>(vendors.cbegin(), vendors.cend());
    },
    QT_TRANSLATE_NOOP("QBImportVendorsProcessor", "Vendors Error %1: %2"),
    "quickbooks/vendors-import/%1",
    write,
    "phoneNumber",
    [](const QStringList &phones) { return LibphonenumberWebkitWrapper::instance()->formatE164(phones, false); },
};

} // namespace

QBImportVendorsProcessor::QBImportVendorsProcessor(QObject *parent)
    : QBListImportProcessor(kKind, parent)
{
}

IQBProcessor *QBImportVendorsProcessor::newInstance() const
{
    return new QBImportVendorsProcessor;
}

QJsonArray QBImportVendorsProcessor::bulkEntries(const QList<IQBFieldRequest *> &vendors,
                                                 const QMap<QString, QString> &listIds, Type type, uint companyId)
{
    return QBListImportProcessor::bulkEntries(kKind, vendors, listIds, type, companyId);
}

#include "moc_qbimportvendorsprocessor.cpp"
