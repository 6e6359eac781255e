#include "server/session/sessionroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/staffusers.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/outbox/outbox.h"
#include "server/pickers/pickerroutes.h"
#include "server/records/recordscope.h"
#include "server/security/passwordhasher.h"
#include "server/session/sessionstore.h"
#include "server/session/tokenservice.h"
#include "server/session/verificationcodes.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>

#ifndef TMS_SERVER_VERSION
#define TMS_SERVER_VERSION "0.0.0"
#endif

namespace standin {

namespace {

const QString kLoginPurpose = QStringLiteral("login");
const QString kResetPurpose = QStringLiteral("reset");

QString invalidCredentials()
{
    return QStringLiteral("Invalid login or password.");
}

QString invalidCode()
{
    return QStringLiteral("The verification code is not valid.");
}

QString expiredCode()
{
    return QStringLiteral("The verification code has expired. Please request a new one.");
}

} // namespace

void SessionRoutes::install(Router &router)
{
    // A password verified before checks at once: only the others need a worker.
    router.post(QStringLiteral("auth/login"), [this](RequestContext &ctx) { return login(ctx); })
        .open()
        .offThread([](RequestContext &ctx) { return !isKnownPassword(ctx); });
    router.post(QStringLiteral("auth/create-new-password"),
                [this](RequestContext &ctx) { return createNewPassword(ctx); })
        .open()
        .offThread();
    router.post(QStringLiteral("users/confirm-policies"), [this](RequestContext &ctx) { return confirmPolicies(ctx); });
    router.post(QStringLiteral("auth/reset-password"), [this](RequestContext &ctx) { return resetPassword(ctx); })
        .open();
    router.post(QStringLiteral("auth/reset-password-code-verify"),
                [this](RequestContext &ctx) { return verifyResetCode(ctx); })
        .open();
    router.post(QStringLiteral("auth/confirm-reset-password"),
                [this](RequestContext &ctx) { return confirmResetPassword(ctx); })
        .open()
        .offThread();
    router.post(QStringLiteral("auth/refresh-token"), [this](RequestContext &ctx) { return refreshToken(ctx); })
        .open();
    router.post(QStringLiteral("auth/logout"), [this](RequestContext &ctx) { return logout(ctx); }).open();
}

bool SessionRoutes::isKnownPassword(RequestContext &ctx)
{
    const QJsonObject body = QJsonDocument::fromJson(ctx.request.body).object();
    const QJsonValue email = body.value(QStringLiteral("login"));
    const QJsonValue password = body.value(QStringLiteral("password"));
    if (!email.isString() || !password.isString())
        return false;
    const std::optional<UserStore::User> user = ctx.server.users->findByEmail(email.toString());
    return user && ctx.server.passwords->isKnown(password.toString(), user->passwordHash);
}

UserStore::User SessionRoutes::userByCredentials(RequestContext &ctx, const QString &email, const QString &password)
{
    const QHostAddress &address = ctx.request.peer;
    const qint64 wait = m_throttle.admit(email, address, ctx.server.clock.nowSeconds());
    if (wait > 0) {
        const QString after = wait == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(wait);
        throw ApiError(429, QStringLiteral("Too many failed sign-in attempts. Please try again in %1.").arg(after),
                       {{"Retry-After", QByteArray::number(wait)}});
    }
    bool right = false;
    const auto attempt = qScopeGuard([&] { m_throttle.finish(email, address, ctx.server.clock.nowSeconds(), right); });
    const std::optional<UserStore::User> user = ctx.server.users->findByEmail(email);
    if (!user) {
        ctx.server.passwords->spendVerificationTime(password);
        throw ApiError(401, invalidCredentials());
    }
    if (!ctx.server.passwords->verify(password, user->passwordHash))
        throw ApiError(401, invalidCredentials());
    right = true;
    return *user;
}

void SessionRoutes::checkNewPassword(const QString &password)
{
    if (password.size() < kMinPasswordLength)
        throw ApiError(400, QStringLiteral("The password must be at least %1 characters long.").arg(kMinPasswordLength));
}

QJsonObject SessionRoutes::tokenObject(RequestContext &ctx, qint64 userId, const UserStore::Membership &membership,
                                       const UserStore::Tenant &tenant, const QString &sessionId,
                                       const QString &refreshToken)
{
    AccessClaims claims;
    claims.userId = userId;
    claims.tenant = membership.tenantId;
    claims.userType = membership.userType;
    claims.rights = membership.rights;
    claims.sessionId = sessionId;
    claims.customerParseEnable = tenant.customerParseEnable;
    claims.smsEnabled = tenant.smsEnabled;
    claims.emailEnabled = tenant.emailEnabled;
    const std::optional<UserStore::User> user = ctx.server.users->findById(userId);
    claims.staff = user && user->staff;
    return {{QStringLiteral("accessToken"), ctx.server.tokens->issue(claims)},
            {QStringLiteral("refreshToken"), refreshToken},
            {QStringLiteral("expiresIn"), ctx.server.tokens->lifetimeSeconds()}};
}

Response SessionRoutes::grantedReply(RequestContext &ctx, const UserStore::User &user,
                                     const UserStore::Membership &membership)
{
    const std::optional<UserStore::Tenant> tenant = ctx.server.users->tenant(membership.tenantId);
    if (!tenant)
        throw ApiError(403, QStringLiteral("Unknown tenant."));
    const SessionStore::Issued session = ctx.server.sessions->open(user.id, membership.tenantId);
    const CompanySettings &settings = *ctx.server.settings;
    // The accounts of the ELD menu: names only; access data is asked for per account.
    QJsonArray eldAccounts;
    if (ctx.server.records) {
        RecordScope scope;
        scope.tenant = membership.tenantId;
        eldAccounts = PickerRoutes::activeEldAccounts(*ctx.server.records, scope);
    }

    // The client works with the user's own staff record, not his sign-in account.
    qint64 clientUserId = 0;
    if (!user.staff)
        clientUserId = ctx.server.records ? StaffUsers::userOf(*ctx.server.records, membership.tenantId, user.id) : user.id;
    QJsonObject reply{
        {QStringLiteral("user"),
         QJsonObject{{QStringLiteral("id"), clientUserId},
                     {QStringLiteral("email"), user.email},
                     {QStringLiteral("firstName"), user.firstName},
                     {QStringLiteral("lastName"), user.lastName},
                     {QStringLiteral("userType"), membership.userType}}},
        {QStringLiteral("token"),
         tokenObject(ctx, user.id, membership, *tenant, session.sessionId, session.refreshToken)},
        {QStringLiteral("tenant"), tenant->id},
        {QStringLiteral("timezone"), tenant->timezone},
        {QStringLiteral("serverVersion"), QStringLiteral(TMS_SERVER_VERSION)},
        {QStringLiteral("servicesEnabled"), QJsonDocument::fromJson(tenant->services.toUtf8()).object()},
        {QStringLiteral("googleAnalytics"),
         QJsonObject{{QStringLiteral("measurementId"), tenant->analyticsMeasurementId},
                     {QStringLiteral("apiSecret"), tenant->analyticsApiSecret}}},
        {QStringLiteral("defaultEmailFrom"), tenant->defaultEmailFrom},
        // The company's lists: written below as the text kept with them.
        {QStringLiteral("highlights"), QJsonValue::Null},
        {QStringLiteral("widgets"), QJsonValue::Null},
        {QStringLiteral("roviloView"), eldAccounts},
        {QStringLiteral("config"), QJsonValue::Null},
        {QStringLiteral("policiesConsentRequired"), !user.policiesAccepted},
    };
    return Response::json(reply, {{QStringLiteral("highlights"), settings.highlightsText(tenant->id)},
                                  {QStringLiteral("widgets"), settings.widgetsText(tenant->id)},
                                  {QStringLiteral("config"), settings.configText(tenant->id)}});
}

Response SessionRoutes::login(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString email = RequestContext::requiredText(body, QStringLiteral("login"));
    const QString password = RequestContext::requiredText(body, QStringLiteral("password"));
    const QString verificationCode = RequestContext::optionalText(body, QStringLiteral("verificationCode"));
    const QString tenantId = RequestContext::optionalText(body, QStringLiteral("tenant"));

    const UserStore::User user = userByCredentials(ctx, email, password);
    UserStore &users = *ctx.server.users;

    // 1. Which tenant: offered until one is chosen (also when there is only one).
    const QList<UserStore::Membership> memberships = users.memberships(user.id);
    if (memberships.isEmpty())
        throw ApiError(403, QStringLiteral("Your account is not assigned to any company."));
    if (tenantId.isEmpty()) {
        QJsonArray tenants;
        for (const UserStore::Membership &m : memberships) {
            const std::optional<UserStore::Tenant> t = users.tenant(m.tenantId);
            if (!t)
                continue;
            tenants.append(QJsonObject{{QStringLiteral("id"), t->id},
                                       {QStringLiteral("name"), t->name},
                                       {QStringLiteral("mcNumber"), t->mcNumber},
                                       {QStringLiteral("dotNumber"), t->dotNumber}});
        }
        return Response::json(QJsonObject{{QStringLiteral("tenants"), tenants}});
    }
    std::optional<UserStore::Membership> membership;
    for (const UserStore::Membership &m : memberships) {
        if (m.tenantId == tenantId)
            membership = m;
    }
    if (!membership)
        throw ApiError(403, QStringLiteral("You have no access to this company."));

    // 2. The second step: a code sent to the account's address.
    if (user.twoFactor) {
        if (verificationCode.isEmpty()) {
            const QString code = ctx.server.codes->issue(user.id, kLoginPurpose);
            ctx.server.outbox->send(user.email, QStringLiteral("Your Velquor sign-in code"),
                                    QStringLiteral("Your verification code is %1. It expires in 10 minutes.").arg(code),
                                    kLoginPurpose, code);
            return Response::json(QJsonObject{{QStringLiteral("verificationRequired"), true}});
        }
        switch (ctx.server.codes->check(user.id, kLoginPurpose, verificationCode, true)) {
        case VerificationCodes::Check::Valid:
            break;
        case VerificationCodes::Check::Expired:
            throw ApiError(401, expiredCode());
        case VerificationCodes::Check::Invalid:
            throw ApiError(401, invalidCode());
        }
    }

    // 3. A password that must be replaced before the session opens.
    if (user.mustChangePassword)
        return Response::json(QJsonObject{{QStringLiteral("createNewPasswordRequired"), true}});

    return grantedReply(ctx, user, *membership);
}

Response SessionRoutes::createNewPassword(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString email = RequestContext::requiredText(body, QStringLiteral("email"));
    const QString oldPassword = RequestContext::requiredText(body, QStringLiteral("oldPassword"));
    const QString newPassword = RequestContext::requiredText(body, QStringLiteral("newPassword"));

    const UserStore::User user = userByCredentials(ctx, email, oldPassword);
    if (!user.mustChangePassword)
        throw ApiError(409, QStringLiteral("This account does not need a new password."));
    checkNewPassword(newPassword);
    if (newPassword == oldPassword)
        throw ApiError(400, QStringLiteral("The new password must differ from the old one."));
    ctx.server.users->setPasswordHash(user.id, ctx.server.passwords->hash(newPassword));
    return Response::json(QJsonObject());
}

Response SessionRoutes::confirmPolicies(RequestContext &ctx)
{
    ctx.jsonObject();   // the body is empty or an object; anything else is refused
    ctx.server.users->acceptPolicies(ctx.session.userId);
    return Response::json(QJsonObject());
}

Response SessionRoutes::resetPassword(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString email = RequestContext::requiredText(body, QStringLiteral("email"));
    // The answer is the same whether or not the address has an account, so the
    // reset cannot be used to find out which addresses do.
    if (const std::optional<UserStore::User> user = ctx.server.users->findByEmail(email)) {
        const QString code = ctx.server.codes->issue(user->id, kResetPurpose);
        ctx.server.outbox->send(user->email, QStringLiteral("Reset your Velquor password"),
                                QStringLiteral("Your password reset code is %1. It expires in 10 minutes.").arg(code),
                                kResetPurpose, code);
    }
    return Response::json(QJsonObject{
        {QStringLiteral("message"),
         QStringLiteral("If the address belongs to an account, a verification code has been sent to it.")}});
}

Response SessionRoutes::verifyResetCode(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString email = RequestContext::requiredText(body, QStringLiteral("email"));
    const QString code = RequestContext::requiredText(body, QStringLiteral("verificationCode"));
    const std::optional<UserStore::User> user = ctx.server.users->findByEmail(email);
    if (!user)
        throw ApiError(400, invalidCode());
    switch (ctx.server.codes->check(user->id, kResetPurpose, code, false)) {
    case VerificationCodes::Check::Valid:
        return Response::json(QJsonObject());
    case VerificationCodes::Check::Expired:
        throw ApiError(400, expiredCode());
    case VerificationCodes::Check::Invalid:
        break;
    }
    throw ApiError(400, invalidCode());
}

Response SessionRoutes::confirmResetPassword(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString email = RequestContext::requiredText(body, QStringLiteral("email"));
    const QString password = RequestContext::requiredText(body, QStringLiteral("password"));
    const QString code = RequestContext::requiredText(body, QStringLiteral("verificationCode"));
    checkNewPassword(password);
    const std::optional<UserStore::User> user = ctx.server.users->findByEmail(email);
    if (!user)
        throw ApiError(400, invalidCode());
    switch (ctx.server.codes->check(user->id, kResetPurpose, code, true)) {
    case VerificationCodes::Check::Valid:
        break;
    case VerificationCodes::Check::Expired:
        throw ApiError(400, expiredCode());
    case VerificationCodes::Check::Invalid:
        throw ApiError(400, invalidCode());
    }
    ctx.server.users->setPasswordHash(user->id, ctx.server.passwords->hash(password));
    // Whoever knew the old password is signed out everywhere.
    ctx.server.sessions->revokeUser(user->id);
    return Response::json(QJsonObject());
}

Response SessionRoutes::refreshToken(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString refreshToken = RequestContext::requiredText(body, QStringLiteral("refreshToken"));
    const QString key = QString::fromUtf8(ctx.request.header("Idempotency-Key")).trimmed();
    const QByteArray subject = SessionStore::hashToken(refreshToken);
    const qint64 now = ctx.server.clock.nowSeconds();
    if (!key.isEmpty()) {
        if (const std::optional<QJsonObject> earlier = m_refreshAnswers.find(key, subject, now))
            return Response::json(*earlier);
    }

    const SessionStore::Rotated rotated = ctx.server.sessions->rotate(refreshToken);
    const std::optional<UserStore::Membership> membership = ctx.server.users->membership(rotated.userId,
                                                                                         rotated.tenant);
    const std::optional<UserStore::Tenant> tenant = ctx.server.users->tenant(rotated.tenant);
    if (!membership || !tenant) {
        ctx.server.sessions->revoke(rotated.sessionId);
        throw ApiError(401, QStringLiteral("Your session has expired. Please login again."));
    }
    const QJsonObject answer{{QStringLiteral("token"), tokenObject(ctx, rotated.userId, *membership, *tenant,
                                                                   rotated.sessionId, rotated.refreshToken)}};
    if (!key.isEmpty())
        m_refreshAnswers.put(key, subject, answer, now);
    return Response::json(answer);
}

Response SessionRoutes::logout(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const QString refreshToken = RequestContext::requiredText(body, QStringLiteral("refreshToken"));
    ctx.server.sessions->revokeByRefreshToken(refreshToken);
    return Response::json(QJsonObject());
}

} // namespace standin
