#include "server/testcontrol/testcontrol.h"

#include "server/app/servercontext.h"
#include "server/catalogue/providercollections.h"
#include "server/catalogue/quickbooksonlineroutes.h"
#include "server/chat/chatroutes.h"
#include "server/texts/textmessageroutes.h"
#include "server/crashreports/crashreportroutes.h"
#include "server/pickers/pickerroutes.h"
#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/media/mediastore.h"
#include "server/notifications/notificationroutes.h"
#include "server/outbox/outbox.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/passwordhasher.h"
#include "server/security/protectedvaluecipher.h"
#include "server/session/rightsmask.h"
#include "server/session/userstore.h"
#include "server/settings/companysettings.h"
#include "server/settlements/settlementdemo.h"
#include "server/storage/database.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace standin {

TestControl::TestControl(ServerContext &server, std::function<void()> reset)
    : m_server(server), m_reset(std::move(reset))
{
    install();
}

std::optional<ScriptedAnswer> TestControl::takeScript(const QByteArray &method, const QString &path)
{
    for (qsizetype i = 0; i < m_scripts.size(); ++i) {
        Script &script = m_scripts[i];
        if (script.method != "*" && script.method != method)
            continue;
        const bool prefix = script.path.endsWith(u'*');
        if (prefix ? !path.startsWith(script.path.chopped(1)) : path != script.path)
            continue;
        if (script.answers.size() == 1 && script.repeat)
            return script.answers.constFirst();
        ScriptedAnswer answer = script.answers.takeFirst();
        if (script.answers.isEmpty())
            m_scripts.removeAt(i);
        return answer;
    }
    return std::nullopt;
}

void TestControl::waitAtHold()
{
    QMutexLocker lock(&m_holdMutex);
    ++m_holdsReached;
    const quint64 round = m_holdRound;
    QDeadlineTimer deadline(kHoldLimitMs);
    while (m_holdRound == round && !deadline.hasExpired())
        m_holdReleased.wait(&m_holdMutex, deadline);
}

void TestControl::releaseHolds()
{
    QMutexLocker lock(&m_holdMutex);
    ++m_holdRound;
    m_holdReleased.wakeAll();
}

Response TestControl::handle(const Request &request)
{
    const QString path = QString::fromUtf8(request.rawPath).mid(QStringLiteral("/test-control/").size());
    const RouteMatch match = m_router.match(request.method, path);
    if (!match.route) {
        return match.pathKnown ? Response::message(405, QStringLiteral("Method not allowed."))
                               : Response::message(404, QStringLiteral("No test control at %1.").arg(request.path));
    }
    RequestContext ctx(request, m_server);
    ctx.params = match.params;
    try {
        return match.route->handler()(ctx);
    } catch (const ApiError &error) {
        return Response::message(error.status(), error.message());
    }
}

void TestControl::install()
{
    Router &r = m_router;

    CrashReportRoutes::installTestControl(r);

    r.get(QStringLiteral("ping"),
          [](RequestContext &) { return Response::json(QJsonObject{{QStringLiteral("ok"), true}}); });

    r.get(QStringLiteral("journal"), [this](RequestContext &ctx) {
        const QUrlQuery query = ctx.request.query();
        return Response::json(m_journal.entries(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded),
                                                query.queryItemValue(QStringLiteral("method")).toLatin1()));
    });
    r.del(QStringLiteral("journal"), [this](RequestContext &) {
        m_journal.clear();
        return Response::empty(204);
    });

    r.post(QStringLiteral("script"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        Script script;
        script.method = body.value(QStringLiteral("method")).toString(QStringLiteral("*")).toUpper().toLatin1();
        script.path = RequestContext::requiredText(body, QStringLiteral("path"));
        if (script.path.startsWith(QLatin1String("/api/app/")))
            script.path = script.path.mid(9);
        script.repeat = body.value(QStringLiteral("repeat")).toBool();
        for (const QJsonValue &value : body.value(QStringLiteral("answers")).toArray()) {
            ScriptedAnswer answer;
            QString error;
            if (!ScriptedAnswer::fromJson(value.toObject(), &answer, &error))
                throw ApiError(400, error);
            script.answers.append(answer);
        }
        if (script.answers.isEmpty())
            throw ApiError(400, QStringLiteral("\"answers\" must hold at least one answer."));
        m_scripts.append(script);
        return Response::empty(204);
    });
    r.del(QStringLiteral("script"), [this](RequestContext &) {
        m_scripts.clear();
        return Response::empty(204);
    });
    r.get(QStringLiteral("holds"), [this](RequestContext &) {
        QMutexLocker lock(&m_holdMutex);
        return Response::json(QJsonObject{{QStringLiteral("reached"), m_holdsReached}});
    });
    r.post(QStringLiteral("holds/release"), [this](RequestContext &) {
        releaseHolds();
        return Response::empty(204);
    });

    r.post(QStringLiteral("events"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        if (!body.value(QStringLiteral("action")).isDouble())
            throw ApiError(400, QStringLiteral("\"action\" must be a number."));
        const quint32 id = m_server.events->publish(
            body.value(QStringLiteral("tenant")).toString(), body.value(QStringLiteral("userId")).toInteger(),
            body.value(QStringLiteral("action")).toInt(), body.value(QStringLiteral("data")).toObject());
        return Response::json(QJsonObject{{QStringLiteral("id"), qint64(id)}});
    });
    // The frame an event would be written as, written to every open stream in a bare loop.
    r.post(QStringLiteral("events/bare"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        m_server.events->writeToAll(EventHub::formatEvent(
            0, body.value(QStringLiteral("action")).toInt(),
            QJsonDocument(body.value(QStringLiteral("data")).toObject()).toJson(QJsonDocument::Compact)));
        return Response::empty(204);
    });
    r.get(QStringLiteral("events/bare"), [this](RequestContext &) {
        return Response::json(QJsonObject{{QStringLiteral("loopMs"), double(m_server.events->bareLoopNs()) / 1e6}});
    });
    // Records of the QuickBooks Online stand-in's books, as if the accountant had entered them there.
    r.post(QStringLiteral("quickbooks-online"), [](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        const QJsonValue records = body.value(QStringLiteral("records"));
        if (!records.isArray())
            throw ApiError(400, QStringLiteral("\"records\" must be an array."));
        QuickBooksOnlineRoutes::putRecords(RequestContext::requiredText(body, QStringLiteral("realmId")),
                                           RequestContext::requiredText(body, QStringLiteral("entity")),
                                           records.toArray(), body.value(QStringLiteral("replace")).toBool());
        return Response::empty(204);
    });
    r.post(QStringLiteral("quickbooks-online/references"), [](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        QuickBooksOnlineRoutes::setReferencesChecked(RequestContext::requiredText(body, QStringLiteral("realmId")),
                                                     body.value(QStringLiteral("checked")).toBool(true));
        return Response::empty(204);
    });
    // An account of the ELD tracking application changes, as the service's own pages change it.
    r.post(QStringLiteral("eld-accounts"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        return Response::json(
            PickerRoutes::changeEldAccount(m_server, body.value(QStringLiteral("tenant")).toString(), body));
    });
    // A new notification for one user, pushed to that user's streams as event 1100.
    r.post(QStringLiteral("notifications"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        const qint64 userId = body.value(QStringLiteral("userId")).toInteger();
        if (userId <= 0)
            throw ApiError(400, QStringLiteral("\"userId\" must be a user id."));
        return Response::json(NotificationRoutes::create(m_server, RequestContext::requiredText(body, QStringLiteral("tenant")),
                                                         userId, RequestContext::requiredText(body, QStringLiteral("message"))));
    });
    r.post(QStringLiteral("chat/driver-messages"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        return Response::json(ChatRoutes::postAsDriver(m_server, RequestContext::requiredText(body, QStringLiteral("tenant")),
                                                       body.value(QStringLiteral("channelId")).toInteger(),
                                                       body.value(QStringLiteral("driverId")).toInteger(),
                                                       body.value(QStringLiteral("body")).toString()));
    });
    r.post(QStringLiteral("texts/incoming"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        return Response::json(TextMessageRoutes::receive(m_server, RequestContext::requiredText(body, QStringLiteral("tenant")),
                                                         RequestContext::requiredText(body, QStringLiteral("from")),
                                                         RequestContext::requiredText(body, QStringLiteral("to")),
                                                         body.value(QStringLiteral("body")).toString()));
    });
    r.get(QStringLiteral("streams"), [this](RequestContext &) {
        return Response::json(QJsonObject{{QStringLiteral("count"), m_server.events->streamCount()}});
    });

    r.get(QStringLiteral("outbox"), [this](RequestContext &) { return Response::json(m_server.outbox->messages()); });
    r.del(QStringLiteral("outbox"), [this](RequestContext &) {
        m_server.outbox->clear();
        return Response::empty(204);
    });

    r.post(QStringLiteral("reset"), [this](RequestContext &) {
        releaseHolds();
        m_reset();
        return Response::empty(204);
    });

    r.post(QStringLiteral("settlement-demo"), [this](RequestContext &) {
        if (!m_server.records)
            throw ApiError(503, QStringLiteral("There is no store."));
        m_server.records->transaction([this] {
            SettlementDemo::seed(*m_server.records, m_server.settings, QStringLiteral("northwind-freight"),
                                 m_server.clock.now().date());
        });
        return Response::json(QJsonObject{{QStringLiteral("ok"), true}});
    });

    r.post(QStringLiteral("clock"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        if (body.contains(QStringLiteral("offsetSeconds")))
            m_server.clock.setOffsetSeconds(body.value(QStringLiteral("offsetSeconds")).toInteger());
        if (body.contains(QStringLiteral("advanceSeconds")))
            m_server.clock.setOffsetSeconds(m_server.clock.offsetSeconds()
                                            + body.value(QStringLiteral("advanceSeconds")).toInteger());
        if (body.contains(QStringLiteral("frozen")))
            m_server.clock.freeze(body.value(QStringLiteral("frozen")).toBool());
        return Response::json(QJsonObject{{QStringLiteral("offsetSeconds"), m_server.clock.offsetSeconds()}});
    });

    r.post(QStringLiteral("protect"), [this](RequestContext &ctx) {
        const QString value = RequestContext::requiredText(ctx.jsonObject(), QStringLiteral("value"));
        return Response::json(QJsonObject{{QStringLiteral("value"), m_server.cipher->encryptToBase64(value)}});
    });

    r.post(QStringLiteral("users"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        UserStore &users = *m_server.users;
        UserStore::User user;
        user.email = RequestContext::requiredText(body, QStringLiteral("email"));
        const std::optional<UserStore::User> existing = users.findByEmail(user.email);
        if (existing)
            user = *existing;
        const QString password = RequestContext::optionalText(body, QStringLiteral("password"));
        if (!password.isEmpty())
            user.passwordHash = m_server.passwords->hash(password);
        if (user.passwordHash.isEmpty())
            throw ApiError(400, QStringLiteral("A new account needs a \"password\"."));
        user.firstName = body.value(QStringLiteral("firstName")).toString(user.firstName);
        user.lastName = body.value(QStringLiteral("lastName")).toString(user.lastName);
        user.twoFactor = body.value(QStringLiteral("twoFactor")).toBool(user.twoFactor);
        user.mustChangePassword = body.value(QStringLiteral("mustChangePassword")).toBool(user.mustChangePassword);
        user.policiesAccepted = body.value(QStringLiteral("policiesAccepted")).toBool(user.policiesAccepted);
        user.staff = body.value(QStringLiteral("staff")).toBool(user.staff);
        const qint64 id = users.saveUser(user);
        if (body.contains(QStringLiteral("tenants"))) {
            users.clearMemberships(id);
            for (const QJsonValue &value : body.value(QStringLiteral("tenants")).toArray()) {
                const QJsonObject t = value.toObject();
                const QString tenantId = RequestContext::requiredText(t, QStringLiteral("id"));
                if (!users.tenantExists(tenantId))
                    throw ApiError(400, QStringLiteral("Unknown tenant \"%1\".").arg(tenantId));
                // The rights as their mask, or by their keys ("rightKeys": ["trucks_view"]).
                QString rights = t.value(QStringLiteral("rights")).toString();
                if (t.contains(QStringLiteral("rightKeys"))) {
                    QList<int> numbers;
                    for (const QJsonValue &key : t.value(QStringLiteral("rightKeys")).toArray()) {
                        const int number = RightsGuard::rightNumber(key.toString());
                        if (number < 0)
                            throw ApiError(400, QStringLiteral("Unknown right \"%1\".").arg(key.toString().left(64)));
                        numbers.append(number);
                    }
                    rights = RightsMask::fromRights(numbers);
                }
                users.setMembership(id, {tenantId, t.value(QStringLiteral("userType")).toInt(1), rights});
            }
        }
        return Response::json(QJsonObject{{QStringLiteral("id"), id}});
    });

    r.post(QStringLiteral("tenant-settings"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        const QString tenantId = RequestContext::requiredText(body, QStringLiteral("tenant"));
        UserStore &users = *m_server.users;
        std::optional<UserStore::Tenant> tenant = users.tenant(tenantId);
        if (!tenant)
            throw ApiError(400, QStringLiteral("Unknown tenant \"%1\".").arg(tenantId));
        tenant->timezone = body.value(QStringLiteral("timezone")).toString(tenant->timezone);
        tenant->defaultEmailFrom = body.value(QStringLiteral("defaultEmailFrom")).toString(tenant->defaultEmailFrom);
        tenant->customerParseEnable = body.value(QStringLiteral("customerParseEnable")).toBool(tenant->customerParseEnable);
        tenant->smsEnabled = body.value(QStringLiteral("smsEnabled")).toBool(tenant->smsEnabled);
        tenant->emailEnabled = body.value(QStringLiteral("emailEnabled")).toBool(tenant->emailEnabled);
        if (body.contains(QStringLiteral("servicesEnabled")))
            tenant->services = QString::fromUtf8(
                QJsonDocument(body.value(QStringLiteral("servicesEnabled")).toObject()).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("analytics"))) {
            const QJsonObject analytics = body.value(QStringLiteral("analytics")).toObject();
            tenant->analyticsMeasurementId = analytics.value(QStringLiteral("measurementId")).toString();
            tenant->analyticsApiSecret =
                m_server.cipher->encryptToBase64(analytics.value(QStringLiteral("apiSecret")).toString());
        }
        users.saveTenant(*tenant);

        CompanySettings &settings = *m_server.settings;
        for (const QJsonValue &value : body.value(QStringLiteral("config")).toArray()) {
            const QJsonObject entry = value.toObject();
            settings.setConfig(tenantId, RequestContext::requiredText(entry, QStringLiteral("name")),
                               entry.value(QStringLiteral("companyId")).toInteger(),
                               entry.value(QStringLiteral("value")).toString());
        }
        for (const QJsonValue &value : body.value(QStringLiteral("highlights")).toArray())
            settings.setHighlight(tenantId, value.toObject());
        for (const QJsonValue &value : body.value(QStringLiteral("widgets")).toArray()) {
            const QJsonObject widget = value.toObject();
            settings.setWidget(tenantId, RequestContext::requiredText(widget, QStringLiteral("name")),
                               widget.value(QStringLiteral("active")).toBool(true),
                               widget.value(QStringLiteral("userTypes")).toString());
        }
        if (body.contains(QStringLiteral("maps"))) {
            QJsonObject maps = body.value(QStringLiteral("maps")).toObject();
            maps.insert(QStringLiteral("password"),
                        m_server.cipher->encryptToBase64(maps.value(QStringLiteral("password")).toString()));
            settings.setMapSettings(tenantId, maps);
            ProviderCollections::followMapSettings(m_server, tenantId, settings.mapSettings(tenantId));
        }
        return Response::empty(204);
    });

    r.post(QStringLiteral("media"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        const QString tenant = RequestContext::requiredText(body, QStringLiteral("tenant"));
        const QString record = RequestContext::requiredText(body, QStringLiteral("record"));
        const QString kind = body.value(QStringLiteral("kind")).toString(QStringLiteral("file"));
        if (kind != QLatin1String("file") && kind != QLatin1String("photo") && kind != QLatin1String("photoThumb"))
            throw ApiError(400, QStringLiteral("\"kind\" is one of file, photo, photoThumb."));
        if (!m_server.users->tenantExists(tenant))
            throw ApiError(400, QStringLiteral("Unknown tenant \"%1\".").arg(tenant));
        MediaStore::Item item;
        item.fileName = body.value(QStringLiteral("fileName")).toString();
        item.contentType = body.value(QStringLiteral("contentType")).toString(QStringLiteral("application/octet-stream"));
        item.data = QByteArray::fromBase64(body.value(QStringLiteral("dataBase64")).toString().toLatin1());
        item.updated = m_server.clock.nowSeconds();
        m_server.media->put(tenant, record, kind, item);
        return Response::empty(204);
    });

    // The tool tips and colours a collection's lists answer with (both empty or
    // absent: none again).
    r.post(QStringLiteral("annotations"), [this](RequestContext &ctx) {
        const QJsonObject body = ctx.jsonObject();
        const QString path = RequestContext::requiredText(body, QStringLiteral("collection"));
        const CollectionSchema *schema = m_server.records->catalogue().find(path);
        if (!schema)
            throw ApiError(400, QStringLiteral("Unknown collection \"%1\".").arg(path));
        const QJsonObject annotations{{QStringLiteral("toolTips"), body.value(QStringLiteral("toolTips")).toArray()},
                                      {QStringLiteral("colors"), body.value(QStringLiteral("colors")).toArray()}};
        const bool none = annotations.value(QStringLiteral("toolTips")).toArray().isEmpty()
            && annotations.value(QStringLiteral("colors")).toArray().isEmpty();
        schema->replaceAnnotations(none ? CollectionSchema::AnnotationsHook()
                                        : [annotations](const QString &, const QJsonArray &) { return annotations; });
        return Response::empty(204);
    });

    r.get(QStringLiteral("analytics"), [this](RequestContext &) {
        QJsonArray reports;
        QSqlQuery query = m_server.database->exec(
            QStringLiteral("SELECT tenant_id, user_id, actions FROM analytics_reports ORDER BY id"));
        while (query.next()) {
            reports.append(QJsonObject{
                {QStringLiteral("tenant"), query.value(0).toString()},
                {QStringLiteral("userId"), query.value(1).toLongLong()},
                {QStringLiteral("actions"), QJsonDocument::fromJson(query.value(2).toString().toUtf8()).array()}});
        }
        QJsonArray hits;
        query = m_server.database->exec(QStringLiteral("SELECT measurement_id, payload FROM analytics_hits ORDER BY id"));
        while (query.next()) {
            hits.append(QJsonObject{
                {QStringLiteral("measurementId"), query.value(0).toString()},
                {QStringLiteral("payload"), QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object()}});
        }
        return Response::json(QJsonObject{{QStringLiteral("reports"), reports}, {QStringLiteral("hits"), hits}});
    });
}

} // namespace standin
