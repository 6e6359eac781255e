/*
 * Describes vendors to the common list import through kKind and writes their entries from a table.
 * kMembers pairs each JSON key with a function that reads its value from a vendor; VendorObject
 * turns the table into a ready-made object and a list of those functions in matching order. For
 * each vendor, write copies that object and fills it by position, so the two orders must agree.
 */
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"

#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "gui/models/quickbooks/qbvendorquery.h"
#include "gui/models/vendors/vendormodel.h"

namespace {

using VendorValue = QJsonValue (*)(const QBVendor &);

// The members of a vendor's bulk object, each with its value.
const std::pair<const char *, VendorValue> kMembers[] = {
    {"name", [](const QBVendor &v) { return QJsonValue(v.name); }},
    {"vendorName", [](const QBVendor &v) { return QJsonValue(v.companyName); }},
    {"firstName", [](const QBVendor &v) { return QJsonValue(v.firstName); }},
    {"lastName", [](const QBVendor &v) { return QJsonValue(v.lastName); }},
    {"address", [](const QBVendor &v) { return QJsonValue(v.address); }},
    {"city", [](const QBVendor &v) { return QJsonValue(v.city); }},
    {"state", [](const QBVendor &v) { return QJsonValue(v.state); }},
    {"zip", [](const QBVendor &v) { return QJsonValue(v.postalCode); }},
    {"country", [](const QBVendor &v) { return QJsonValue(v.country); }},
    {"taxId", [](const QBVendor &v) { return QJsonValue(VendorModel::isValidTaxId(v.taxId) ? v.taxId : QString()); }},
    // E.164 without extension, made by bulkEntries for all entries at once.
    {"phoneNumber", [](const QBVendor &v) { return QJsonValue(v.phone); }},
    {"email", [](const QBVendor &v) { return QJsonValue(v.email); }},
    {"comments", [](const QBVendor &v) { return QJsonValue(v.notes); }},
    {"active", [](const QBVendor &v) { return QJsonValue(v.active != QLatin1String("false")); }},
    {"f1099", [](const QBVendor &v) { return QJsonValue(v.eligible1099 != QLatin1String("false")); }},
    {"accountNumber", [](const QBVendor &v) { return QJsonValue(v.accountNumber); }},
    {"qbListId", [](const QBVendor &v) { return QJsonValue(v.id); }},
};

// An object holding every member (null), and the members' values in its key
// order: a copy of it filled in place costs far less than inserting each member.
struct VendorObject
{
    // Both fields are built together and must stay the same length: values.at(i) belongs to the
    // i-th key of shape.
    QJsonObject shape;
    QList<VendorValue> values;

    VendorObject()
    {
        for (const auto &[key, value] : kMembers)
            shape.insert(QLatin1String(key), QJsonValue());
        // QJsonObject keeps its keys sorted, not in the order of insertion. The table begins with
        // "name", but shape begins with "accountNumber", "active", "address", so values.at(0) has
        // to be the reader of the account number.
        for (auto it = shape.constBegin(); it != shape.constEnd(); ++it) {
            for (const auto &[key, value] : kMembers) {
                // Keys in kMembers must be unique. A repeated key would add two readers for one
                // place in shape and shift all that follow.
                if (it.key() == QLatin1String(key))
                    values.append(value);
            }
        }
    }
};

// Refuses no vendor. The flags active and f1099 become true for any text but exactly "false", an
// empty one included.
bool write(const IQBFieldRequest &entity, uint, uint, QJsonObject &object)
{
    static const VendorObject vendorObject;
    const auto &vendor = static_cast<const QBVendor &>(entity);
    // The assignment shares the data, and the first non-const access below detaches it, so the
    // static shape stays all null.
    object = vendorObject.shape;
    qsizetype i = 0;
    // Overwriting values through the iterator adds no key, so the order recorded in values still
    // holds.
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = vendorObject.values.at(i++)(vendor);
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
    // Lets entries be built without a processor object, using the same kKind as the import itself.
    return QBListImportProcessor::bulkEntries(kKind, vendors, listIds, type, companyId);
}

#include "moc_qbimportvendorsprocessor.cpp"
