/*
 * Exports customers in a single pass: the server's rows become requests filed by record id, which
 * are sent one after another. Most fields are copied through the table, while the payment terms
 * are translated separately into a name and a numeric reference. Sending, link storage and error
 * messages are left to the base class.
 */
#include "gui/tools/quickbooks/qbcustomersprocessor.h"

#include "gui/models/customers/customermodel.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/tools/quickbooks/qbrowfield.h"

namespace {

using Field = QBRowField<QBCustomer>;

const IQBProcessor::ExportKind kKind{"customers", IQBProcessor::CUSTOMER,
                                     QT_TRANSLATE_NOOP("QBCustomersProcessor", "Customer %1. Error %2: %3")};

const Field kRow[] = {
    {"name", &QBCustomer::name},
    {"companyName", &QBCustomer::companyName},
    {"phoneNumber", &QBCustomer::phone},
    {"billingEmail", &QBCustomer::email},
    {"billingAddress", &QBCustomer::address},
    {"billingCity", &QBCustomer::city},
    {"billingState", &QBCustomer::state},
    {"billingZip", &QBCustomer::postalCode},
    {"billingCountry", &QBCustomer::country},
    {"qbListId", &QBCustomer::id},
    {"active", &QBCustomer::active, Field::TrueFalse},
};

// The online terms reference of the terms the service keeps ("Net30" ...): only
// the exact names count.
qint32 onlineTermsId(int terms)
{
    // The references do not follow the length of the terms: DueOnReceipt is 1, Net15 is 2, Net30
    // is 3 and Net60 is 4. Any other terms give 0.
    switch (terms) {
    case CustomerModel::Net15:
        return 2;
    case CustomerModel::Net30:
        return 3;
    case CustomerModel::Net60:
        return 4;
    case CustomerModel::DueOnReceipt:
        return 1;
    default:
        return 0;
    }
}

void fill(QBCustomer &customer, const QVariantMap &row)
{
    Field::fill(customer, row, kRow);
    // Both values come from the one parsed key, so name and reference cannot disagree: "Net30"
    // gives the name of Net30 and the reference 3.
    const int terms = CellTextRegistry::exactKeyValue<CustomerModel::PaymentTerms>(row.value(QStringLiteral("paymentTerms")).toString());
    customer.terms = CustomerModel::paymentTermsName(CustomerModel::PaymentTerms(terms));
    customer.termsId = onlineTermsId(terms);
}

} // namespace

QBCustomersProcessor::QBCustomersProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBCustomersProcessor::newInstance() const
{
    return new QBCustomersProcessor;
}

void QBCustomersProcessor::removeItem(uint companyId, const QString &id)
{
    unlinkItem(companyId, id, kKind.itemType);
}

void QBCustomersProcessor::loadData()
{
    clearRequests(m_requests);
    requestExportData(QLatin1String(kKind.word));
}

void QBCustomersProcessor::processNext()
{
    // The lowest record id goes first, whatever order the server's rows had.
    sendLowest(m_requests, kKind);
}

void QBCustomersProcessor::handleData(const HttpResult &result)
{
    fileRows(m_requests, result, kKind, fill);
}

#include "moc_qbcustomersprocessor.cpp"
