/*
 * Loads the orders of one settlement and turns each reply record into a row of fixed layout.
 * select() picks the settlement id, numbers the request and sends it; processReply() accepts only
 * the reply with the latest number and replaces all rows at once. The key table sets both which
 * fields are read and where each lands in the row.
 */
#include "gui/models/settlements/orderstablemodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <QLocale>

#include <iterator>

namespace {

// The position here is the index of the value in the stored row: id is 0, rate 11, paycheck 15 and
// secondDriver 16. Inserting a key in the middle shifts the values after it for whoever reads rows
// by index.
const char *const kKeys[] = {"id",        "orderId",  "loadNumber", "status",        "invoicingCompany", "truck",
                             "type",      "location", "locationEnd", "startDate",    "endDate",          "rate",
                             "distance",  "payUnit",  "payMethodName", "paycheck",   "secondDriver"};

// Keys whose values are stored as double, so a missing or null amount becomes 0 and not an empty
// value.
bool isAmount(const QLatin1String &key)
{
    return key == QLatin1String("rate") || key == QLatin1String("distance") || key == QLatin1String("payUnit")
           || key == QLatin1String("paycheck");
}

} // namespace

OrdersTableModel::OrdersTableModel(const QString &settlementId, const QString &pairedSettlementId,
                                   const QString &driverId, bool ownerSettlement, double payToOwnerValue,
                                   QObject *parent)
    : TableModel(parent)
    , m_settlementId(settlementId)
    , m_pairedSettlementId(pairedSettlementId)
    , m_driverId(driverId)
    , m_ownerSettlement(ownerSettlement)
    , m_payToOwnerValue(payToOwnerValue)
{
}

void OrdersTableModel::select()
{
    // The paired id is used for the path only when the settlement is an owner's; isOwnerSettlement
    // tells the server which case it is.
    const DB::ForeignKey &id = m_ownerSettlement ? m_pairedSettlementId : m_settlementId;
    if (!DB::ForeignKey::isPathId(id.text()))
        return;
    // After two quick calls numbered 1 and 2, m_serial is 2, so reply 1 is dropped even if it
    // arrives last.
    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QList<QPair<QString, QString>> query{
        {QStringLiteral("isOwnerSettlement"), m_ownerSettlement ? QStringLiteral("true") : QStringLiteral("false")},
        // Every digit goes: the shortest text that reads back as the same number.
        {QStringLiteral("payToOwnerValue"), QString::number(m_payToOwnerValue, 'g', QLocale::FloatingPointShortest)}};
    // Without a valid driver the parameter is left out altogether.
    if (m_driverId.isValid())
        query.append({QStringLiteral("driverId"), m_driverId.text()});
    request->setQueryItems(query);
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { processReply(result, serial); });
    request->get(QStringLiteral("settlements/%1/orders").arg(DB::ForeignKey::pathSegment(id.text())));
}

void OrdersTableModel::processReply(const HttpResult &result, quint64 serial)
{
    // A failure is not reported here; a reply of an older select is dropped.
    if (serial != m_serial || !result.isSuccess())
        return;
    QList<QList<QVariant>> rows;
    // A successful reply without a parser falls through with no rows, so the table is emptied.
    if (result.parser) {
        // An empty map marks the end of the records.
        for (QVariantMap map = result.parser->first(); !map.isEmpty(); map = result.parser->next()) {
            QList<QVariant> row;
            row.reserve(std::size(kKeys));
            for (const char *name : kKeys) {
                const QLatin1String key(name);
                // A key missing from the record gives an invalid value, yet the row still gets an
                // entry, so later columns keep their index.
                const QVariant value = map.value(key);
                if (isAmount(key))
                    row.append(value.toDouble());
                else if (key == QLatin1String("secondDriver"))
                    row.append(value.toBool());
                else
                    row.append(value);
            }
            rows.append(row);
        }
    }
    resetRows(std::move(rows));
}

#include "moc_orderstablemodel.cpp"
