/*
 * Describes customers to the common list import through kKind: the page query, the reader of the
 * answer, the error text, the request path and the writer of one entry. Unlike a plain list,
 * customers also name a phone member and a formatter that takes a whole list of numbers in one
 * call. The constructor passes kKind on to QBListImportProcessor.
 */
#include "gui/tools/quickbooks/qbimportcustomersprocessor.h"

#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbcustomerquery.h"
#include "gui/models/quickbooks/qbimportreaders.h"

namespace {

bool write(const IQBFieldRequest &entity, uint, uint, QJsonObject &object)
{
    // The cast is unchecked: it holds because kKind pairs this writer with a reader that yields
    // QBCustomer objects only.
    const auto &customer = static_cast<const QBCustomer &>(entity);
    // Neither the record id nor the company id is used, so linked and unlinked customers get the
    // same members and none is refused.
    object = {
        {QStringLiteral("active"), customer.isActive()},
        {QStringLiteral("name"), customer.name},
        {QStringLiteral("companyName"), customer.companyName},
        {QStringLiteral("phoneNumber"), customer.phone}, // international, made by bulkEntries
        {QStringLiteral("billingEmail"), customer.email},
        {QStringLiteral("billingAddress"), customer.address},
        {QStringLiteral("billingCity"), customer.city},
        {QStringLiteral("billingState"), customer.state},
        {QStringLiteral("billingZip"), customer.postalCode},
        {QStringLiteral("billingCountry"), customer.country},
        {QStringLiteral("billingActive"), 0},
        {QStringLiteral("paymentTerms"), int(CustomerModel::paymentTermsKey(customer.terms))},
        {QStringLiteral("qbListId"), customer.id},
    };
    return true;
}

const QBListImportProcessor::ListKind kKind{
    [](int start, int size, QObject *parent) -> IQBQueryFieldRequest * { return new QBCustomerQuery(start, size, parent); },
    [](QBResponseShared response) {
        const QList<QBCustomer *> customers = readCustomers(response);
        // The list is rebuilt with base pointers; the customers themselves are not copied.
        return QList<IQBFieldRequest *>(customers.cbegin(), customers.cend());
    },
    QT_TRANSLATE_NOOP("QBImportCustomersProcessor", "Customers Error %1: %2"),
    "quickbooks/customers-import/%1",
    write,
    "phoneNumber",
    [](const QStringList &phones) { return LibphonenumberWebkitWrapper::instance()->formatInternational(phones); },
};

} // namespace

QBImportCustomersProcessor::QBImportCustomersProcessor(QObject *parent)
    : QBListImportProcessor(kKind, parent)
{
}

IQBProcessor *QBImportCustomersProcessor::newInstance() const
{
    return new QBImportCustomersProcessor;
}

#include "moc_qbimportcustomersprocessor.cpp"
