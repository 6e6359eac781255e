/*
 * Builds the body of a purchase order in two forms from the same vendor and lines: XML elements
 * for the desktop edition and a JSON object for the online one. The base class supplies the
 * element helpers and the id that decides between an add and a modify.
 */
#include "gui/models/quickbooks/qbpurchaseorder.h"

#include "gui/models/quickbooks/qbpurchaseorderquery.h"

#include <QJsonArray>

QBPurchaseOrder::QBPurchaseOrder(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("PurchaseOrder");
}

IQBQueryFieldRequest *QBPurchaseOrder::makeQuery()
{
    // Created without a parent, so the caller owns it; the desktop sender holds it in a
    // unique_ptr.
    auto *query = new QBPurchaseOrderQuery(nullptr);
    query->id = id;
    return query;
}

QString QBPurchaseOrder::desktopFields()
{
    QString fields;
    // Without a vendor the whole VendorRef is left out, not sent empty.
    if (!vendorListId.isEmpty())
        fields += QLatin1String("<VendorRef>") + fullElement(QStringLiteral("ListID"), vendorListId, 25)
            + QLatin1String("</VendorRef>");
    for (const PurchaseOrderLine &line : std::as_const(lines)) {
        // A line with only an item and an amount is skipped; a rate, a quantity or a line id is
        // enough to keep it.
        if (line.rate.isEmpty() && line.quantity.isEmpty() && line.txnLineId.isEmpty())
            continue;
        // A modify adds every line anew; the envelope renames the element.
        const QString lineId = id.isEmpty() ? line.txnLineId : QStringLiteral("-1");
        fields += QLatin1String("<PurchaseOrderLineAdd>") + element(QStringLiteral("TxnLineID"), lineId)
            + QLatin1String("<ItemRef>") + fullElement(QStringLiteral("ListID"), line.itemListId)
            + QLatin1String("</ItemRef><Quantity>") + line.quantity + QLatin1String("</Quantity>")
            + element(QStringLiteral("Rate"), line.rate) + element(QStringLiteral("Amount"), line.amount)
            + QLatin1String("</PurchaseOrderLineAdd>");
    }
    return fields;
}

// Unlike the desktop form, this sends each line, and VendorRef is present even when the vendor id
// is empty.
QJsonObject QBPurchaseOrder::onlineFields()
{
    QJsonArray array;
    for (const PurchaseOrderLine &line : std::as_const(lines)) {
        const QJsonObject detail{{QStringLiteral("BillableStatus"), QStringLiteral("NotBillable")},
                                 {QStringLiteral("ItemRef"), QJsonObject{{QStringLiteral("value"), line.itemListId}}},
                                 {QStringLiteral("UnitPrice"), line.rate},
                                 {QStringLiteral("Qty"), line.quantity}};
        array.append(QJsonObject{{QStringLiteral("Amount"), line.amount},
                                 {QStringLiteral("DetailType"), QStringLiteral("ItemBasedExpenseLineDetail")},
                                 {QStringLiteral("ItemBasedExpenseLineDetail"), detail}});
    }
    return {{QStringLiteral("VendorRef"), QJsonObject{{QStringLiteral("value"), vendorListId}}},
            {QStringLiteral("Line"), array}};
}
