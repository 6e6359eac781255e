#pragma once

#include "server/http/response.h"
#include "server/session/idempotencycache.h"
#include "server/session/signinthrottle.h"
#include "server/session/userstore.h"

#include <QJsonObject>

namespace standin {

class RequestContext;
class Router;

// Sign-in and the session: "auth/login" with tenant choice, the second step
// and a forced password change, "auth/create-new-password",
// "users/confirm-policies", the password reset ("auth/reset-password",
// "auth/reset-password-code-verify", "auth/confirm-reset-password"),
// "auth/refresh-token" (rotating, idempotent per "Idempotency-Key") and
// "auth/logout". The routes that derive passwords run on worker threads (a
// sign-in whose password was verified before does not derive it again);
// password guesses are slowed down per account and per address (429).
class SessionRoutes
{
public:
    static constexpr int kMinPasswordLength = 8;

    void install(Router &router);
    void clear()
    {
        m_refreshAnswers.clear();
        m_throttle.clear();
    }

private:
    Response login(RequestContext &ctx);
    Response createNewPassword(RequestContext &ctx);
    Response confirmPolicies(RequestContext &ctx);
    Response resetPassword(RequestContext &ctx);
    Response verifyResetCode(RequestContext &ctx);
    Response confirmResetPassword(RequestContext &ctx);
    Response refreshToken(RequestContext &ctx);
    Response logout(RequestContext &ctx);

    static Response grantedReply(RequestContext &ctx, const UserStore::User &user,
                                 const UserStore::Membership &membership);
    static QJsonObject tokenObject(RequestContext &ctx, qint64 userId, const UserStore::Membership &membership,
                                   const UserStore::Tenant &tenant, const QString &sessionId,
                                   const QString &refreshToken);
    UserStore::User userByCredentials(RequestContext &ctx, const QString &email, const QString &password);
    // Whether the sign-in's password was verified for its account before (so
    // checking it again costs nothing).
    static bool isKnownPassword(RequestContext &ctx);
    static void checkNewPassword(const QString &password);

    IdempotencyCache m_refreshAnswers;
    SignInThrottle m_throttle;
};

} // namespace standin
