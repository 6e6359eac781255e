/*
 * Writes a settlement as XML for the desktop or as JSON for the online service. useCheck selects
 * the entity name and the header elements of the desktop text, while the JSON does not look at it.
 * Expense lines are written alike for a bill and a check, with one account and one amount apiece.
 */
#include "gui/models/quickbooks/qbbill.h"

#include <QCoreApplication>
#include <QJsonArray>

QBBill::QBBill(QObject *parent)
    : IQBAddFieldRequest(parent)
{
    entity = QStringLiteral("Bill");
}

QString QBBill::entityName() const
{
    // The entity field stays "Bill" even for a check, so the name has to be asked for here.
    // useCheck is read at call time and may be set after construction.
    return useCheck ? QStringLiteral("Check") : entity;
}

QString QBBill::lineKindName(QBBillLine::Kind kind)
{
    // The labels stay literals inside translate() so that Qt's lupdate can collect them.
    switch (kind) {
    case QBBillLine::Charge:
        return QCoreApplication::translate("QBBill", "Charge");
    case QBBillLine::MoneyCode:
        return QCoreApplication::translate("QBBill", "EFS Money Code");
    case QBBillLine::FuelCard:
        return QCoreApplication::translate("QBBill", "Fuel Card");
    case QBBillLine::Toll:
        return QCoreApplication::translate("QBBill", "Toll");
    case QBBillLine::Paycheck:
        return QCoreApplication::translate("QBBill", "Paycheck");
    default:
        return QString();
    }
}

QString QBBill::desktopFields()
{
    const QString date = txnDate.isValid() ? txnDate.toString(Qt::ISODate) : QString();
    QString fields;
    // qbXML expects its elements in a fixed order, and the two records differ: a check has
    // RefNumber (limit 11) before TxnDate, a bill has TxnDate before RefNumber (limit 20).
    if (useCheck) {
        if (!bankAccount.isEmpty())
            fields += QLatin1String("<AccountRef>") + fullElement(QStringLiteral("FullName"), bankAccount, 159)
                + QLatin1String("</AccountRef>");
        if (!vendorId.isEmpty())
            fields += QLatin1String("<PayeeEntityRef>") + fullElement(QStringLiteral("ListID"), vendorId, 25)
                + QLatin1String("</PayeeEntityRef>");
        fields += element(QStringLiteral("RefNumber"), refNumber, 11) + element(QStringLiteral("TxnDate"), date);
    } else {
        if (!vendorId.isEmpty())
            fields += QLatin1String("<VendorRef>") + fullElement(QStringLiteral("ListID"), vendorId, 25)
                + QLatin1String("</VendorRef>");
        fields += element(QStringLiteral("TxnDate"), date) + element(QStringLiteral("RefNumber"), refNumber, 20);
    }
    // as_const keeps the loop from detaching the shared list.
    for (const QBBillLine &line : std::as_const(lines)) {
        fields += QLatin1String("<ExpenseLineAdd><AccountRef>") + fullElement(QStringLiteral("ListID"), line.accountId)
            + QLatin1String("</AccountRef>") + fullElement(QStringLiteral("Amount"), line.amount)
            + QLatin1String("</ExpenseLineAdd>");
    }
    return fields;
}

QJsonObject QBBill::onlineFields()
{
    QJsonArray array;
    for (const QBBillLine &line : std::as_const(lines)) {
        // DetailType has to name the member that holds the detail object, so the two strings
        // change together.
        array.append(QJsonObject{
            {QStringLiteral("Amount"), line.amount},
            {QStringLiteral("DetailType"), QStringLiteral("AccountBasedExpenseLineDetail")},
            {QStringLiteral("AccountBasedExpenseLineDetail"),
             QJsonObject{{QStringLiteral("AccountRef"), QJsonObject{{QStringLiteral("value"), line.accountId}}}}},
        });
    }
    return QJsonObject{
        {QStringLiteral("VendorRef"), QJsonObject{{QStringLiteral("value"), vendorId}}},
        {QStringLiteral("TxnDate"), txnDate.isValid() ? txnDate.toString(Qt::ISODate) : QString()},
        {QStringLiteral("Line"), array},
    };
}
