#include "server/settlements/settlementrequest.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace standin::SettlementRequest {

using namespace Qt::StringLiterals;

void requireRight(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"settlements"_s, u"make settlements"_s);
}

RecordScope fullScope(RequestContext &ctx)
{
    RecordScope scope = RecordAccess::scope(ctx);
    scope.holds = {};
    scope.mayView = {};
    return scope;
}

bool setting(RequestContext &ctx, const QString &name, qint64 companyId)
{
    QString own, fallback;
    bool hasOwn = false;
    for (const QJsonValue &entry : ctx.server.settings->config(ctx.session.tenant)) {
        const QJsonObject row = entry.toObject();
        if (row.value(u"name"_s).toString() != name)
            continue;
        const QJsonValue value = row.value(u"value"_s);
        const QString text = value.isBool() ? (value.toBool() ? u"true"_s : u"false"_s) : value.toVariant().toString();
        const qint64 company = row.value(u"companyId"_s).toInteger();
        if (company == companyId && companyId != 0) {
            own = text;
            hasOwn = true;
        } else if (company == 0) {
            fallback = text;
        }
    }
    const QString text = (hasOwn ? own : fallback).trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1");
}

qint64 companyOf(RequestContext &ctx, const QJsonValue &value, const QString &key)
{
    qint64 id = 0;
    bool ok = true;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        id = text.isEmpty() ? 0 : text.toLongLong(&ok);
    } else if (value.isDouble()) {
        id = value.toInteger();
        ok = double(id) == value.toDouble();
    } else if (!value.isNull() && !value.isUndefined()) {
        ok = false;
    }
    if (!ok || id < 0)
        throw ApiError(400, u"\"%1\" must be a company id."_s.arg(key));
    const RecordStore &store = RecordAccess::store(ctx);
    if (id != 0 && !store.exists(*store.catalogue().find(u"companies"_s), RecordAccess::scope(ctx), id))
        throw ApiError(400, u"Company %1 is no invoicing company of this tenant."_s.arg(id));
    return id;
}

QDate dateOf(const QString &text, const QString &key)
{
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw ApiError(400, u"\"%1\" must be a date (yyyy-MM-dd)."_s.arg(key));
    return date;
}

SettlementCalculator calculator(RequestContext &ctx, qint64 companyId, QDate cutoff)
{
    return SettlementCalculator(RecordAccess::store(ctx), fullScope(ctx), companyId, cutoff,
                                setting(ctx, u"SettlementsIncludeDelivered"_s, companyId),
                                setting(ctx, u"SettlementsIncludeHold"_s, companyId));
}

QList<qint64> bodyIds(const QJsonObject &body)
{
    const QJsonValue value = body.value(u"ids"_s);
    if (!value.isArray())
        throw ApiError(400, u"\"ids\" must be an array of ids."_s);
    QList<qint64> ids;
    for (const QJsonValue &entry : value.toArray()) {
        bool ok = false;
        qint64 id = 0;
        if (entry.isString()) {
            id = entry.toString().toLongLong(&ok);
        } else if (entry.isDouble()) {
            id = entry.toInteger();
            ok = double(id) == entry.toDouble();
        }
        if (!ok || id <= 0)
            throw ApiError(400, u"\"ids\" must hold positive whole numbers only."_s);
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QJsonValue money(qint64 cents)
{
    return double(cents) / 100.0;
}

} // namespace standin::SettlementRequest
