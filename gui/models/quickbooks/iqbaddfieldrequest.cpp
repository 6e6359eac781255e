#include "gui/models/quickbooks/iqbaddfieldrequest.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// The line elements that a modify renames; other lines (a bill's expenses) keep Add.
const char *const kRenamedLines[] = {"InvoiceLine", "PurchaseOrderLine", "SalesReceiptLine"};

bool isTransaction(const QString &entity)
{
    return entity == QLatin1String("Invoice") || entity == QLatin1String("PurchaseOrder")
        || entity == QLatin1String("SalesReceipt");
}

} // namespace

IQBAddFieldRequest::IQBAddFieldRequest(QObject *parent)
    : IQBFieldRequest(parent)
{
}

QString IQBAddFieldRequest::desktopRequest()
{
    requestId = QStringLiteral("requestID_%1").arg(QRandomGenerator::global()->generate() % 99901 + 100);
    const QString name = entityName();
    const bool modify = !id.isEmpty();
    QString identity;
    if (modify) {
        if (syncToken.isEmpty())
            syncToken = id.section(QLatin1Char('-'), 1, 1);
        const QString idTag = isTransaction(name) ? QStringLiteral("TxnID") : QStringLiteral("ListID");
        identity = fullElement(idTag, id) + fullElement(QStringLiteral("EditSequence"), syncToken, 16);
    }
    QString fields = desktopFields();
    if (modify) {
        // Only whole tags are renamed: values are escaped, so no value holds a "<".
        for (const char *line : kRenamedLines) {
            const QString add = QLatin1String(line) + QLatin1String("Add>");
            const QString mod = QLatin1String(line) + QLatin1String("Mod>");
            fields.replace(QLatin1Char('<') + add, QLatin1Char('<') + mod);
            fields.replace(QLatin1String("</") + add, QLatin1String("</") + mod);
        }
    }
    const QString record = name + (modify ? QLatin1String("Mod") : QLatin1String("Add"));
    return QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\" ?><QBXML>"
                         "<QBXMLMsgsRq onError=\"stopOnError\"><")
        + record + QLatin1String("Rq requestID=\"") + escapeXml(requestId) + QLatin1String("\"><") + record
        + QLatin1Char('>') + identity + fields + QLatin1String("</") + record + QLatin1String("></") + record
        + QLatin1String("Rq></QBXMLMsgsRq></QBXML>");
}

QString IQBAddFieldRequest::onlineBody()
{
    QJsonObject object = onlineFields();
    if (!id.isEmpty())
        object.insert(QStringLiteral("Id"), id);
    if (!syncToken.isEmpty())
        object.insert(QStringLiteral("SyncToken"), syncToken);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString IQBAddFieldRequest::onlinePath()
{
    QString word = entity;
    if (word == QLatin1String("ItemService") || word == QLatin1String("ItemInventory"))
        word = QStringLiteral("Item");
    word = word.toLower();
    return id.isEmpty() ? word : word + QLatin1String("?operation=update");
}

IQBQueryFieldRequest *IQBAddFieldRequest::makeQuery()
{
    return nullptr;
}

void IQBAddFieldRequest::putText(QJsonObject &object, const QString &key, const QString &value, int limit)
{
    if (!value.isEmpty())
        object.insert(key, limit < 0 ? value : value.left(limit));
}
