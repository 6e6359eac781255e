/*
 * Renders one invoice from its public members, as XML elements for the desktop and as a JSON
 * object for online. The caller fills the members beforehand; both renderers only read them and
 * walk the lines in list order. They keep different lines: the desktop form drops blank ones, the
 * online form turns each line into an array entry. makeQuery() passes id and number to a lookup of
 * the invoice that already exists.
 */
#include "gui/models/quickbooks/qbinvoice.h"

#include "gui/models/quickbooks/qbinvoicequery.h"

#include <QJsonArray>

namespace {

// An invalid date, such as an unset QDate, gives empty text; 5 March 2024 gives "2024-03-05".
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace

QBInvoice::QBInvoice(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("Invoice");
}

// The query is created without a parent, so the caller must take it over. The online sender makes
// itself the parent and deletes the query once it is answered.
IQBQueryFieldRequest *QBInvoice::makeQuery()
{
    auto *query = new QBInvoiceQuery(nullptr);
    query->id = id;
    query->docNumber = refNumber;
    return query;
}

// The desktop's XML schema prescribes the order of elements, so a new field has to go in at its
// schema position and not simply at the end.
QString QBInvoice::desktopFields()
{
    QString fields;
    // Without a customer the whole group is left out, so no reference with an empty ListID is
    // written.
    if (!customerId.isEmpty())
        fields += QLatin1String("<CustomerRef>") + fullElement(QStringLiteral("ListID"), customerId, 25)
            + QLatin1String("</CustomerRef>");
    fields += element(QStringLiteral("TxnDate"), dateText(txnDate)) + element(QStringLiteral("RefNumber"), refNumber, 21)
        + element(QStringLiteral("PONumber"), poNumber, 25);
    if (!terms.isEmpty())
        fields += QLatin1String("<TermsRef>") + fullElement(QStringLiteral("FullName"), terms)
            + QLatin1String("</TermsRef>");
    fields += element(QStringLiteral("DueDate"), dateText(dueDate));
    if (taxable)
        fields += QLatin1String("<ItemSalesTaxRef>") + fullElement(QStringLiteral("FullName"), salesTaxItem)
            + QLatin1String("</ItemSalesTaxRef>");
    fields += element(QStringLiteral("Memo"), memo, 20);

    for (const QBInvoiceLine &line : std::as_const(lines)) {
        // A line counts as blank by these four texts alone: one that has just an item or an amount
        // is skipped too.
        if (line.rate.isEmpty() && line.description.isEmpty() && line.quantity.isEmpty() && line.txnLineId.isEmpty())
            continue;
        // A modify sends every line as a new one.
        QString part = element(QStringLiteral("TxnLineID"), id.isEmpty() ? line.txnLineId : QStringLiteral("-1"));
        // The id wins over the name; a line with neither goes out without an item reference.
        if (!line.itemId.isEmpty())
            part += QLatin1String("<ItemRef>") + fullElement(QStringLiteral("ListID"), line.itemId)
                + QLatin1String("</ItemRef>");
        else if (!line.itemName.isEmpty())
            part += QLatin1String("<ItemRef>") + fullElement(QStringLiteral("FullName"), line.itemName)
                + QLatin1String("</ItemRef>");
        part += element(QStringLiteral("Desc"), line.description, 4095)
            + element(QStringLiteral("Quantity"), line.quantity) + element(QStringLiteral("Rate"), line.rate)
            + element(QStringLiteral("Amount"), line.amount);
        // Only a line with both rate and quantity is marked taxable or not, so a pure description
        // line carries no tax code.
        if (!line.rate.isEmpty() && !line.quantity.isEmpty())
            part += QLatin1String("<SalesTaxCodeRef><FullName>") + (line.taxable ? QLatin1String("Tax") : QLatin1String("Non"))
                + QLatin1String("</FullName></SalesTaxCodeRef>");
        fields += QLatin1String("<InvoiceLineAdd>") + part + QLatin1String("</InvoiceLineAdd>");
    }
    return fields;
}

QJsonObject QBInvoice::onlineFields()
{
    QJsonObject object;
    // Unlike the desktop form, this reference is written even when customerId is empty.
    object.insert(QStringLiteral("CustomerRef"), QJsonObject{{QStringLiteral("value"), customerId}});
    putText(object, QStringLiteral("DocNumber"), refNumber, 21);
    if (!termsId.isEmpty())
        object.insert(QStringLiteral("SalesTermRef"), QJsonObject{{QStringLiteral("value"), termsId}});
    putText(object, QStringLiteral("TxnDate"), dateText(txnDate));
    putText(object, QStringLiteral("DueDate"), dateText(dueDate));
    QJsonArray array;
    for (const QBInvoiceLine &line : std::as_const(lines)) {
        const QString description = line.description.left(4000);
        // Without an item id only the description survives: itemName is not consulted, and rate,
        // quantity and amount are not sent.
        if (line.itemId.isEmpty()) {
            array.append(QJsonObject{{QStringLiteral("Description"), description},
                                     {QStringLiteral("DetailType"), QStringLiteral("DescriptionOnly")}});
            continue;
        }
        // Rate and quantity stay the texts they are, as JSON strings. A line with rate "25.00" and
        // neither quantity nor amount is sent with Qty "1" and, below, Amount "25.00".
        const QJsonObject detail{
            {QStringLiteral("ItemRef"), QJsonObject{{QStringLiteral("value"), line.itemId}}},
            {QStringLiteral("TaxCodeRef"),
             QJsonObject{{QStringLiteral("value"), line.taxable ? QStringLiteral("TAX") : QStringLiteral("NON")}}},
            {QStringLiteral("UnitPrice"), line.rate},
            {QStringLiteral("Qty"), line.quantity.isEmpty() ? QStringLiteral("1") : line.quantity},
        };
        array.append(QJsonObject{{QStringLiteral("Amount"), line.amount.isEmpty() ? line.rate : line.amount},
                                 {QStringLiteral("Description"), description},
                                 {QStringLiteral("DetailType"), QStringLiteral("SalesItemLineDetail")},
                                 {QStringLiteral("SalesItemLineDetail"), detail}});
    }
    object.insert(QStringLiteral("Line"), array);
    if (taxable)
        object.insert(QStringLiteral("TxnTaxDetail"),
                      QJsonObject{{QStringLiteral("TxnTaxCodeRef"), QJsonObject{{QStringLiteral("value"), taxCodeId}}}});
    return object;
}
