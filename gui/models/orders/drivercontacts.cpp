/*
 * Fetches driver contact rows, takes the pay flag from them and has the order's message written.
 * The flag from sendPayUnit() fits the payUnit argument of requestOrderMessage(). Nothing is kept
 * between calls; results come back through the callbacks.
 */
#include "gui/models/orders/drivercontacts.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/orders/ordermessagestransformer.h"

#include <QPointer>

namespace DriverContacts {

void requestDriverContacts(QObject *context, const QString &driverId, const QString &coDriverId,
                           std::function<void(const Rows &rows)> done)
{
    // A list of pairs, not a map, because the key "ids" occurs once per driver.
    QList<QPair<QString, QString>> ids;
    for (const QString &id : {driverId, coDriverId}) {
        const QString segment = DB::ForeignKey::pathSegment(id);
        if (!segment.isEmpty())
            ids.append({QStringLiteral("ids"), segment});
    }
    if (ids.isEmpty()) {
        done({});
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems(ids);
    QObject::connect(request, &HttpRequest::finished, context, [done](const HttpResult &result) {
        Rows rows;
        if (result.isSuccess() && result.parser) {
            // An empty map marks the end of the parser's rows, so reading stops at the first one.
            for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
                rows.append(row);
        }
        done(rows);
    });
    request->get(QStringLiteral("drivers/short-list"));
}

bool sendPayUnit(const Rows &rows, const QString &driverId)
{
    const QString driver = DB::ForeignKey(driverId).text();
    bool payUnit = false;
    for (const QVariantMap &row : rows) {
        // Ids are compared as text: 42 becomes "42", while a missing or zero id becomes empty and
        // matches no driver.
        const uint id = row.value(QStringLiteral("id")).toUInt();
        if (driver.isEmpty() || (id == 0 ? QString() : QString::number(id)) != driver)
            continue;
        payUnit = row.value(QStringLiteral("sendPayUnit")).toBool();
    }
    return payUnit;
}

void requestOrderMessage(QObject *parent, uint orderId, bool payUnit, std::function<void(const QString &text)> done)
{
    auto *transformer = new OrderMessagesTransformer(orderId, payUnit, parent);
    // Connected before transform() so that an immediate result is not missed. deleteLater() is
    // needed because the transformer is still emitting when the callback runs.
    QObject::connect(transformer, &OrderMessagesTransformer::orderTransformed, parent,
                     [transformer, done](const QString &text) {
                         done(text);
                         transformer->deleteLater();
                     });
    transformer->transform();
}

} // namespace DriverContacts
