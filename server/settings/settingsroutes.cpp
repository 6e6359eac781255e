#include "server/settings/settingsroutes.h"

#include "server/app/servercontext.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin {

namespace {

constexpr int kAdministrator = 4;
constexpr int kHighlightsChanged = 1002;

void requireAdministrator(const RequestContext &ctx)
{
    if (ctx.session.userType != kAdministrator)
        throw ApiError(403, QStringLiteral("Only administrators change the highlight rules."));
}

// A threshold is kept as a number or null; a text that reads as a number counts as one.
QJsonValue threshold(const QJsonValue &value)
{
    if (value.isDouble())
        return value;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
}

// One rule of a bulk body with the keys the rule format knows; 400 for anything else.
QJsonObject ruleOf(const QJsonValue &value)
{
    const QJsonObject in = value.toObject();
    const QString name = in.value(QStringLiteral("name")).toString();
    if (!value.isObject() || name.isEmpty())
        throw ApiError(400, QStringLiteral("Every highlight rule needs a \"name\"."));
    QJsonObject rule{{QStringLiteral("name"), name},
                     {QStringLiteral("warnValue"), threshold(in.value(QStringLiteral("warnValue")))},
                     {QStringLiteral("earlyWarnValue"), threshold(in.value(QStringLiteral("earlyWarnValue")))}};
    for (const char *key : {"active", "notification"}) {
        if (in.contains(QLatin1String(key)))
            rule.insert(QLatin1String(key), in.value(QLatin1String(key)).toBool());
    }
    for (const char *key : {"notifyUserTypes", "warnColor", "earlyWarnColor", "failColor"}) {
        if (in.value(QLatin1String(key)).isString())
            rule.insert(QLatin1String(key), in.value(QLatin1String(key)));
    }
    return rule;
}

QJsonArray rulesOf(const RequestContext &ctx)
{
    const QJsonDocument body = QJsonDocument::fromJson(ctx.request.body);
    if (!body.isArray())
        throw ApiError(400, QStringLiteral("The body must be a list of highlight rules."));
    QJsonArray rules;
    for (const QJsonValue &value : body.array())
        rules.append(ruleOf(value));
    return rules;
}

constexpr int kWidgetsChanged = 1003;

// A bulk body of widget records: [{"name" text, "active" bool, "userTypes" decimals joined by ","}].
QJsonArray widgetsOf(const RequestContext &ctx)
{
    static const QRegularExpression userTypes(QStringLiteral("^([0-9]+(,[0-9]+)*)?$"));
    const QJsonDocument body = QJsonDocument::fromJson(ctx.request.body);
    if (!body.isArray())
        throw ApiError(400, QStringLiteral("The body must be a list of widgets."));
    QJsonArray widgets;
    for (const QJsonValue &value : body.array()) {
        const QJsonObject widget = value.toObject();
        if (!value.isObject() || !widget.value(QStringLiteral("name")).isString()
            || widget.value(QStringLiteral("name")).toString().isEmpty())
            throw ApiError(400, QStringLiteral("Every widget needs a \"name\"."));
        if (!widget.value(QStringLiteral("active")).isBool())
            throw ApiError(400, QStringLiteral("\"active\" of a widget must be true or false."));
        const QJsonValue types = widget.value(QStringLiteral("userTypes"));
        if (!types.isString() || !userTypes.match(types.toString()).hasMatch())
            throw ApiError(400, QStringLiteral("\"userTypes\" of a widget must be user type numbers joined by \",\"."));
        widgets.append(QJsonObject{{QStringLiteral("name"), widget.value(QStringLiteral("name"))},
                                   {QStringLiteral("active"), widget.value(QStringLiteral("active"))},
                                   {QStringLiteral("userTypes"), types}});
    }
    return widgets;
}

qint64 presetOf(RequestContext &ctx)
{
    return ctx.idParam(QStringLiteral("id"));
}

} // namespace

void SettingsRoutes::install(Router &router)
{
    router.get(QStringLiteral("service-providers/maps"), [](RequestContext &ctx) {
        const QJsonObject maps = ctx.server.settings->mapSettings(ctx.session.tenant);
        return Response::json(maps.isEmpty() ? QJsonArray() : QJsonArray{maps});
    });
    router.get(QStringLiteral("highlights"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->highlights(ctx.session.tenant));
    });
    router.post(QStringLiteral("highlights/bulk"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        const QJsonArray rules = rulesOf(ctx);
        for (const QJsonValue &rule : rules)
            ctx.server.settings->setHighlight(ctx.session.tenant, rule.toObject());
        ctx.server.events->publish(ctx.session.tenant, 0, kHighlightsChanged, {});
        return Response::json(rules);
    });
    router.get(QStringLiteral("highlight-sets"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->highlightSets(ctx.session.tenant));
    });
    router.post(QStringLiteral("highlight-sets"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        const QString name = ctx.jsonObject().value(QStringLiteral("name")).toString().trimmed();
        if (name.isEmpty())
            throw ApiError(400, QStringLiteral("A highlighting preset needs a name."));
        return Response::json(ctx.server.settings->createHighlightSet(ctx.session.tenant, name), 201);
    });
    router.del(QStringLiteral("highlight-sets/:id"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        if (!ctx.server.settings->deleteHighlightSet(ctx.session.tenant, presetOf(ctx)))
            throw ApiError(404, QStringLiteral("No such highlighting preset."));
        return Response::empty();
    });
    router.get(QStringLiteral("highlight-set-highlights/:id"), [](RequestContext &ctx) {
        const auto rules = ctx.server.settings->highlightSetRules(ctx.session.tenant, presetOf(ctx));
        if (!rules)
            throw ApiError(404, QStringLiteral("No such highlighting preset."));
        return Response::json(*rules);
    });
    router.post(QStringLiteral("highlight-set-highlights/:id/bulk"), [](RequestContext &ctx) {
        requireAdministrator(ctx);
        const QJsonArray rules = rulesOf(ctx);
        if (!ctx.server.settings->replaceHighlightSetRules(ctx.session.tenant, presetOf(ctx), rules))
            throw ApiError(404, QStringLiteral("No such highlighting preset."));
        return Response::json(rules);
    });
    router.get(QStringLiteral("widgets"), [](RequestContext &ctx) {
        return Response::json(ctx.server.settings->widgets(ctx.session.tenant));
    });
    router.post(QStringLiteral("widgets/bulk"), [](RequestContext &ctx) {
        if (ctx.session.userType != kAdministrator)
            throw ApiError(403, QStringLiteral("Only administrators change the dashboard widgets."));
        const QJsonArray widgets = widgetsOf(ctx);
        ctx.server.settings->replaceWidgets(ctx.session.tenant, widgets);
        ctx.server.events->publish(ctx.session.tenant, 0, kWidgetsChanged, {});
        return Response::json(widgets);
    });
}

} // namespace standin
