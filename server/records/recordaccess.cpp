#include "server/records/recordaccess.h"

#include "server/app/servercontext.h"
#include "server/catalogue/staffusers.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectionschema.h"
#include "server/records/rightsguard.h"
#include "server/security/protectedvaluecipher.h"
#include "server/session/idempotencycache.h"
#include "server/session/userstore.h"
#include "server/settings/companysettings.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QJsonArray>

#include <algorithm>

namespace standin {

RecordStore &RecordAccess::store(RequestContext &ctx)
{
    Q_ASSERT(ctx.server.records);
    return *ctx.server.records;
}

const CollectionSchema &RecordAccess::collection(RequestContext &ctx, const QString &param)
{
    const QString path = ctx.param(param);
    const CollectionSchema *schema = store(ctx).catalogue().find(path);
    if (!schema || schema->isInternal())
        throw ApiError(404, QStringLiteral("Not found: there is no collection \"%1\".").arg(path.left(64)));
    return *schema;
}

QTimeZone RecordAccess::companyZone(RequestContext &ctx)
{
    return companyZone(ctx.server, ctx.session.tenant);
}

QTimeZone RecordAccess::companyZone(const ServerContext &server, const QString &tenant)
{
    QString name;
    if (server.settings)
        name = server.settings->companyValue(tenant, QStringLiteral("TimeZone"));
    if (name.isEmpty() && server.users) {
        if (const auto company = server.users->tenant(tenant))
            name = company->timezone;
    }
    const QTimeZone zone(name.toUtf8());
    return zone.isValid() ? zone : QTimeZone::utc();
}

RecordScope RecordAccess::tenantScope(const RequestContext &ctx)
{
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    return scope;
}

const CollectionSchema &RecordAccess::schema(RequestContext &ctx, const QString &path)
{
    return *store(ctx).catalogue().find(path);
}

RecordScope RecordAccess::scope(RequestContext &ctx)
{
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    scope.zone = companyZone(ctx);
    scope.now = ctx.server.clock.now();
    const SessionInfo session = ctx.session;
    scope.userId = userId(ctx);
    scope.holds = [session](const QString &key) { return RightsGuard::holds(session, key); };
    scope.mayView = [session](const CollectionSchema &schema) {
        return RightsGuard::may(session, schema, RightsGuard::Action::View);
    };
    // The service operator's own changes (user id 0) are shown to its staff only.
    if (!session.staff && ctx.param(QStringLiteral("c")) == QLatin1String("changes-logs"))
        scope.condition = {QStringLiteral("t.\"userId\" IS NULL OR t.\"userId\" <> ?"), {0}};
    return scope;
}

qint64 RecordAccess::userId(RequestContext &ctx)
{
    // The sign-in tells the operator's staff their id is 0.
    if (ctx.session.staff)
        return 0;
    return ctx.server.records ? StaffUsers::userOf(*ctx.server.records, ctx.session.tenant, ctx.session.userId)
                              : ctx.session.userId;
}

ChangeAuthor RecordAccess::author(RequestContext &ctx)
{
    ChangeAuthor author;
    // The operator's staff sign in as user id 0, and their changes are logged so.
    author.userId = ctx.session.staff ? 0 : ctx.session.userId;
    author.ip = ctx.request.peer.toString();
    if (ctx.server.users) {
        if (const auto user = ctx.server.users->findById(ctx.session.userId)) {
            author.email = user->email;
            author.name = QStringLiteral("%1 %2").arg(user->firstName, user->lastName).trimmed();
            if (author.name.isEmpty())
                author.name = user->email;
        }
    }
    return author;
}

RouteHandler RecordAccess::idempotent(RouteHandler handler)
{
    return [handler = std::move(handler)](RequestContext &ctx) -> Response {
        const QString key = QString::fromUtf8(ctx.request.header("Idempotency-Key")).trimmed();
        if (key.isEmpty() || !ctx.server.recordAnswers)
            return handler(ctx);
        if (key.size() > 200)
            throw ApiError(400, QStringLiteral("\"Idempotency-Key\" is longer than 200 characters."));
        const QByteArray subject = ctx.session.tenant.toUtf8() + '\n' + QByteArray::number(ctx.session.userId);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(ctx.request.method + ' ' + ctx.request.target + '\n');
        hash.addData(ctx.request.body);
        const QString fingerprint = QString::fromLatin1(hash.result().toHex());
        const qint64 now = ctx.server.clock.nowSeconds();

        if (const std::optional<QJsonObject> first = ctx.server.recordAnswers->find(key, subject, now)) {
            if (first->value(QStringLiteral("request")).toString() != fingerprint)
                throw ApiError(422, QStringLiteral("This Idempotency-Key was used for another request; "
                                                   "send a new request with a new key."));
            return Response::raw(QByteArray::fromBase64(first->value(QStringLiteral("body")).toString().toLatin1()),
                                 first->value(QStringLiteral("contentType")).toString().toUtf8(),
                                 first->value(QStringLiteral("status")).toInt());
        }
        IdempotencyCache *answers = ctx.server.recordAnswers;
        const auto remember = [answers, key, subject, fingerprint, now](const Response &response) {
            // Failures change nothing, so a repeat may run again.
            if (response.kind() != Response::Kind::Complete || response.status < 200 || response.status >= 300)
                return;
            answers->put(key, subject,
                         {{QStringLiteral("request"), fingerprint},
                          {QStringLiteral("status"), response.status},
                          {QStringLiteral("contentType"), QString::fromUtf8(response.header("Content-Type"))},
                          {QStringLiteral("body"), QString::fromLatin1(response.body.toBase64())}},
                         now);
        };
        const Response response = handler(ctx);
        if (response.kind() != Response::Kind::Deferred) {
            remember(response);
            return response;
        }
        return Response::deferred([response, remember](const Response::Completion &done) {
            response.deferral()([remember, done](const Response &result) {
                remember(result);
                done(result);
            });
        });
    };
}

QJsonObject RecordAccess::protectSecrets(RequestContext &ctx, const CollectionSchema &schema, QJsonObject body)
{
    for (const FieldSpec &field : schema.fieldList()) {
        if (!field.isSecret())
            continue;
        // The body's own spelling of the key (field names are matched without case).
        QString key;
        for (auto it = body.constBegin(); it != body.constEnd() && key.isEmpty(); ++it) {
            if (it.key().compare(field.name, Qt::CaseInsensitive) == 0)
                key = it.key();
        }
        if (key.isEmpty())
            continue;
        const QJsonValue value = body.value(key);
        if (value.isNull()) {
            body.remove(key);
            continue;
        }
        if (!value.isString())
            throw ApiError(400, QStringLiteral("\"%1\" must be a text.").arg(field.name));
        const QString plain = value.toString();
        if (plain.isEmpty()) {
            body.insert(key, QString());
        } else if (field.secret == FieldSpec::Secret::Hashed) {
            body.insert(key, secretHash(plain));
        } else {
            if (!ctx.server.cipher)
                throw ApiError(503, QStringLiteral("The server cannot keep secrets without its shared secrets."));
            body.insert(key, ctx.server.cipher->encryptToBase64(plain));
        }
    }
    return body;
}

QString RecordAccess::secretHash(const QString &plain)
{
    return QStringLiteral("sha256$")
           + QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QJsonObject RecordAccess::writtenBody(RequestContext &ctx, const CollectionSchema &schema, const RecordScope &scope,
                                     const QJsonObject &body, bool created)
{
    return protectSecrets(ctx, schema,
                          withoutIgnoredWrites(ctx, schema, store(ctx).storedForm(schema, scope, body), created));
}

QJsonObject RecordAccess::withoutIgnoredWrites(RequestContext &ctx, const CollectionSchema &schema,
                                              const QJsonObject &body, bool created)
{
    if (!schema.ignoresGuardedWrites())
        return body;
    QJsonObject kept = body;
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        const FieldSpec *field = schema.field(it.key());
        if (!field || field->writeRight.isEmpty() || RightsGuard::holds(ctx.session, field->writeRight))
            continue;
        kept.remove(it.key());
        if (created && (field->type == FieldType::Real || field->type == FieldType::Integer))
            kept.insert(field->name, 0);
    }
    return kept;
}

QJsonObject RecordAccess::withoutKeptNulls(const CollectionSchema &schema, const QJsonObject &before, QJsonObject body)
{
    for (const QString &key : body.keys()) {
        if (!body.value(key).isNull())
            continue;
        const FieldSpec *field = schema.field(key);
        const QJsonValue stored = before.value(field ? field->name : key);
        if (stored.isNull() || stored.isUndefined() || (field && field->keyedWrites))
            body.remove(key);
    }
    return body;
}

void RecordAccess::checkGuardedWrites(RequestContext &ctx, const CollectionSchema &schema, const QJsonObject &body,
                                      const QJsonObject *before)
{
    // Such values were taken out by withoutIgnoredWrites; what stands in for them
    // (0 for a new record's number) is the collection's own.
    if (schema.ignoresGuardedWrites())
        return;
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        const FieldSpec *field = schema.field(it.key());
        if (!field || field->writeRight.isEmpty() || RightsGuard::holds(ctx.session, field->writeRight))
            continue;
        const QJsonValue stored = before ? before->value(field->name) : QJsonValue(QJsonValue::Null);
        const bool empty = it.value().isNull() || (it.value().isString() && it.value().toString().isEmpty());
        const bool unchanged = before ? (stored == it.value() || (empty && stored.isNull())) : empty;
        if (!unchanged)
            RightsGuard::requireKey(ctx.session, field->writeRight, QStringLiteral("change \"%1\"").arg(field->name));
    }
}

bool RecordAccess::mayChoose(RequestContext &ctx, const CollectionSchema &choices)
{
    using Action = RightsGuard::Action;
    if (RightsGuard::may(ctx.session, choices, Action::View))
        return true;
    const CollectionCatalogue &catalogue = store(ctx).catalogue();
    for (const QString &path : choices.choiceOwners()) {
        const CollectionSchema *owner = catalogue.find(path);
        if (!owner)
            continue;
        for (const Action action : {Action::View, Action::Add, Action::Edit}) {
            if (RightsGuard::may(ctx.session, *owner, action))
                return true;
        }
    }
    return false;
}

QJsonArray RecordAccess::choiceRows(RequestContext &ctx, const CollectionSchema &choices)
{
    ListRequest request;
    request.fields = {QStringLiteral("id"), QStringLiteral("name")};
    request.sort = {{QStringLiteral("id"), false}};
    QJsonArray rows;
    for (const QJsonValue &item : store(ctx).list(choices, scope(ctx), request, false).items) {
        const QJsonObject choice = item.toObject();
        rows.append(QJsonObject{{QStringLiteral("id"), choice.value(QStringLiteral("id"))},
                                {QStringLiteral("name"), choice.value(QStringLiteral("name"))}});
    }
    return rows;
}

Response RecordAccess::choiceList(RequestContext &ctx, const QString &path)
{
    const CollectionSchema *choices = store(ctx).catalogue().find(path);
    Q_ASSERT(choices);
    if (!mayChoose(ctx, *choices))
        RightsGuard::require(ctx.session, *choices, RightsGuard::Action::View);
    return Response::json(choiceRows(ctx, *choices));
}

std::optional<RecordScope> RecordAccess::namesScope(RequestContext &ctx, const CollectionSchema &schema,
                                                   const RecordScope &scope, const ListRequest &request)
{
    const CollectionCatalogue &catalogue = store(ctx).catalogue();
    // An owner that is no collection is the right of a report (or an editor) that picks the records.
    const auto held = [&](const QString &path) {
        const CollectionSchema *owner = catalogue.find(path);
        return owner ? RightsGuard::may(ctx.session, *owner, RightsGuard::Action::View) : RightsGuard::holds(ctx.session, path);
    };
    QStringList names;
    for (const CollectionSchema::NameGrant &grant : schema.nameGrants()) {
        if (!std::any_of(grant.owners.cbegin(), grant.owners.cend(), held))
            continue;
        for (const QString &field : grant.fields) {
            if (!names.contains(field))
                names.append(field);
        }
    }
    if (names.isEmpty())
        return std::nullopt;
    const auto isName = [&names](const QString &field) { return names.contains(field, Qt::CaseInsensitive); };
    // "DISTINCT(<field>)" keeps one row per value of a name.
    static const QRegularExpression distinct(QStringLiteral("^DISTINCT\\(\\s*(\\w+)\\s*\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (request.fields.isEmpty() || !request.relations.isEmpty())
        return std::nullopt;
    for (const QString &field : request.fields) {
        const QRegularExpressionMatch match = distinct.match(field);
        if (!isName(match.hasMatch() ? match.captured(1) : field))
            return std::nullopt;
    }
    for (const auto &[field, descending] : request.sort) {
        if (!isName(field))
            return std::nullopt;
    }
    if (!request.idName.isEmpty() && !isName(request.idName))
        return std::nullopt;
    RecordScope restricted = scope;
    restricted.onlyFields = names;
    return restricted;
}

void RecordAccess::requireUnused(const RecordStore &store, const CollectionSchema &schema, const RecordScope &scope, qint64 id)
{
    const QList<QPair<QString, qint64>> holders = store.holders(schema, scope.tenant, id);
    if (holders.isEmpty())
        return;
    QStringList named;
    for (const auto &[path, count] : holders)
        named.append(QStringLiteral("%1 in \"%2\"").arg(count).arg(path));
    const std::optional<QJsonObject> record = store.read(schema, scope, id);
    const QString name = record ? record->value(QStringLiteral("name")).toString() : QString();
    QString message = QStringLiteral("%1 cannot be deleted while other records name it: %2.")
                          .arg(name.isEmpty() ? QStringLiteral("Record %1 of \"%2\"").arg(id).arg(schema.path())
                                              : QStringLiteral("\"%1\"").arg(name.left(120)),
                               named.join(QStringLiteral(", ")));
    if (schema.field(QStringLiteral("active")))
        message += QStringLiteral(" It can be made inactive instead.");
    throw ApiError(409, message);
}

void RecordAccess::requireRecord(RequestContext &ctx, const CollectionSchema &schema, qint64 id)
{
    RecordScope plain;
    plain.tenant = ctx.session.tenant;
    if (!store(ctx).exists(schema, plain, id))
        throw ApiError(404, QStringLiteral("There is no record %1 in \"%2\".").arg(id).arg(schema.path()));
}

Response RecordAccess::listReply(const RecordStore::Page &page, const CollectionSchema &schema, const QString &tenant,
                                 bool withAnnotations)
{
    QJsonObject annotations;
    if (withAnnotations) {
        if (const CollectionSchema::AnnotationsHook hook = schema.annotationsHook())
            annotations = hook(tenant, page.items);
    }
    QJsonObject reply{
        {QStringLiteral("items"), page.items},
        {QStringLiteral("toolTips"), annotations.value(QStringLiteral("toolTips")).toArray()},
        {QStringLiteral("colors"), annotations.value(QStringLiteral("colors")).toArray()},
    };
    if (page.total >= 0)
        reply.insert(QStringLiteral("total"), page.total);
    if (!page.itemsText.isNull())
        return Response::json(reply, {{QStringLiteral("items"), page.itemsText}});
    return Response::json(reply);
}

} // namespace standin
