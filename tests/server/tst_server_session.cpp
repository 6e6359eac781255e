// Sign-in, tokens and the session over real HTTP: tenant choice, the second
// step, forced password change, policies, reset, token format and expiry,
// refresh idempotency and revocation, tenant isolation.
#include "server/security/protectedvaluecipher.h"
#include "server/session/rightsmask.h"
#include "standinserver.h"

#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using Headers = QList<StandInServer::Header>;
using standin::RightsMask;

// Drives a StandInServer through sign-in, token renewal, password change and session ending, and
// judges it by its HTTP replies. The small helpers at the top build the requests and take tokens
// and claims out of the replies, so the tests read as sequences of calls. The one server is shared
// by every test, and init() puts it back to its starting state before each test and each data row.
// Time is moved with advanceClock() rather than by waiting. Two tests near the end use raw
// sockets, because they need many requests open at once.
class TestServerSession : public QObject
{
    Q_OBJECT

private:
    // State set by a test (users, settings, media, clock) lives here until the next reset(), so a
    // test must not count on what an earlier one left.
    StandInServer m_server;

    QString password() const { return m_server.demoPassword(); }

    // Sends the tenant and the code only when they are not empty, so an empty argument means the
    // field is absent from the body, not blank. The same call thus serves three steps: without a
    // tenant it asks for the choice, with one it asks for a token, and with a code it completes
    // the second step.
    StandInServer::Reply login(const QString &email, const QString &pass, const QString &tenant = {},
                               const QString &code = {}) const
    {
        QJsonObject body{{"login", email}, {"password", pass}};
        if (!tenant.isEmpty())
            body.insert("tenant", tenant);
        if (!code.isEmpty())
            body.insert("verificationCode", code);
        return m_server.callJson("POST", "auth/login", body);
    }

    // An empty key sends no Idempotency-Key header at all. Tests that care about repeating a
    // renewal pass a key; accountChangeHoldsAtOnce passes none.
    StandInServer::Reply refresh(const QString &token, const QByteArray &key) const
    {
        return m_server.callJson("POST", "auth/refresh-token", {{"refreshToken", token}},
                                 key.isEmpty() ? Headers() : Headers{{"Idempotency-Key", key}});
    }

    // Works on a sign-in reply and on a renewal reply alike, since both carry the pair under
    // "token". If either level is absent the result is an empty string, not an error.
    static QString refreshTokenOf(const QJsonObject &reply)
    {
        return reply.value("token").toObject().value("refreshToken").toString();
    }

    // Reads the middle one of the three dot-separated parts without looking at the signature, so
    // it also serves to build a changed token in sessionChecks. Anything without exactly three
    // parts gives an empty object, whose values then compare as 0, false or "".
    static QJsonObject claimsOf(const QString &accessToken)
    {
        const QStringList parts = accessToken.split(u'.');
        if (parts.size() != 3)
            return {};
        // Standard Base64, as the client decodes it.
        return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1].toLatin1())).object();
    }

    // The plain signed-in read used as a probe: 200 means the access token in the headers still
    // holds, 401 that its session is over.
    int widgetsStatus(const Headers &headers) const { return m_server.call("GET", "widgets", {}, headers).status; }

private slots:
    // A failure here makes Qt Test skip the test functions, so a server that did not start is
    // reported once with its own error text.
    void initTestCase() { QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString())); }

    // Qt Test calls this before every test function and every data row. Tests such as
    // forcedNewPassword replace the dispatcher's password, and the ones after them sign in with
    // the demo password again, so they depend on this reset.
    void init() { m_server.reset(); }

    void tenantChoice_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("tenants");
        QTest::newRow("one tenant") << StandInServer::kDispatcher << QStringList{StandInServer::kFreightTenant};
        QTest::newRow("two tenants") << StandInServer::kAdministrator
                                     << QStringList{StandInServer::kFreightTenant, StandInServer::kLogisticsTenant};
    }

    // Signing in without a tenant answers 200 with a list to choose from and no token, even when
    // the account has a single tenant. Each offered id is then sent back and must be the tenant
    // the reply names.
    void tenantChoice()
    {
        QFETCH(QString, email);
        QFETCH(QStringList, tenants);
        const auto offer = login(email, password());
        QCOMPARE(offer.status, 200);
        QVERIFY(!offer.object().contains("token"));
        QStringList ids;
        for (const QJsonValue &t : offer.object().value("tenants").toArray()) {
            ids << t.toObject().value("id").toString();
            QVERIFY(!t.toObject().value("name").toString().isEmpty());
            QVERIFY(t.toObject().contains("mcNumber") && t.toObject().contains("dotNumber"));
        }
        // Lists compare in order, so this fixes the order of the offer too: for the administrator,
        // freight comes before logistics.
        QCOMPARE(ids, tenants);
        for (const QString &tenant : tenants) {
            const QJsonObject granted = login(email, password(), tenant).object();
            QCOMPARE(granted.value("tenant").toString(), tenant);
        }
        // The password is right but the account does not belong to this tenant, which is 403 and
        // not the 401 of bad credentials. The check names the dispatcher itself, so it runs the
        // same way in both rows.
        QCOMPARE(login(StandInServer::kDispatcher, password(), StandInServer::kLogisticsTenant).status, 403);
    }

    void grantedReply()
    {
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        // Only presence is checked here, and a failure prints the name of the absent key. The
        // values that matter are looked at one by one below.
        for (const char *key : {"user", "token", "tenant", "timezone", "serverVersion", "servicesEnabled",
                                "googleAnalytics", "defaultEmailFrom", "highlights", "widgets", "config",
                                "policiesConsentRequired"})
            QVERIFY2(granted.contains(QLatin1String(key)), key);
        QCOMPARE(granted.value("user").toObject().value("email").toString(), QString(StandInServer::kDispatcher));
        QVERIFY(granted.value("user").toObject().value("id").toInt() > 0);
        QCOMPARE(granted.value("timezone").toString(), QStringLiteral("America/Chicago"));
        QVERIFY(granted.value("servicesEnabled").toObject().contains("eld"));
        QVERIFY(!granted.value("config").toArray().isEmpty());
        // QJsonObject::keys() returns the names sorted, so the expected list has to be
        // alphabetical. The comparison is exact: an extra key in a config entry fails as well.
        QCOMPARE(granted.value("config").toArray().first().toObject().keys(),
                 QStringList({"companyId", "name", "value"}));
        QVERIFY(granted.value("widgets").toArray().first().toObject().value("userTypes").isString());

        const QJsonObject token = granted.value("token").toObject();
        // Seconds. The "expire" row of sessionChecks moves the clock by this same 3600, so the two
        // have to change together.
        QCOMPARE(token.value("expiresIn").toInt(), 3600);
        QVERIFY(!token.value("refreshToken").toString().isEmpty());

        // The analytics secret arrives enciphered under the shared constants.
        const QString secret = granted.value("googleAnalytics").toObject().value("apiSecret").toString();
        const standin::ProtectedValueCipher cipher(m_server.sharedConstant(), m_server.sharedSuffix());
        QVERIFY(!secret.isEmpty());
        // The starting secret is not written down in this test, so all that can be asked is that
        // it deciphers to something. The exact round trip follows with a value the test sets
        // itself.
        QVERIFY(!cipher.decryptFromBase64(secret).isEmpty());
        // Changes the stored settings while the server runs. The first reply is a snapshot, so a
        // second sign-in is needed to see the new values.
        m_server.setTenantSettings({{"tenant", StandInServer::kFreightTenant},
                                    {"analytics", QJsonObject{{"measurementId", "G-TEST"}, {"apiSecret", "s3cret"}}}});
        const QJsonObject again = m_server.signIn(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant);
        QCOMPARE(cipher.decryptFromBase64(again.value("googleAnalytics").toObject().value("apiSecret").toString()),
                 QStringLiteral("s3cret"));
        QCOMPARE(again.value("googleAnalytics").toObject().value("measurementId").toString(), QStringLiteral("G-TEST"));
    }

    // The rights mask holds four rights per hex digit, highest bit first: right r sits in digit r
    // / 4 (counted from 0) with bit value 8 >> (r % 4). Right 21 is digit 5 with 8 >> 1 = 4,
    // rights 52 to 55 fill digit 13 as f, and 250 and 251 make digit 62 a 3. The 64 digits cover
    // rights 0 to 255, so a mask written low bit first or cut short would not match.
    void tokenFormat()
    {
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        const QString token = granted.value("token").toObject().value("accessToken").toString();
        QCOMPARE(token.count(u'.'), 2);
        const QJsonObject claims = claimsOf(token);
        QCOMPARE(claims.value("userType").toInt(), 1);
        // Dispatcher: rights 1 5 9 21 25 26 27 29 30 31 36 47 52 53 54 55 65 66 85 86 87 180 232 233 250 251 252, high bit first.
        QCOMPARE(claims.value("userRights").toString(),
                 QStringLiteral("4440047708010f00600007000000000000000000000008000000000000c00038"));
        // The flags are checked for type, not for value: a string "true" or a number 1 would fail
        // here.
        QVERIFY(claims.value("smsEnabled").isBool());
        QVERIFY(claims.value("emailEnabled").isBool());
        QVERIFY(claims.value("customerParseEnable").isBool());

        // The second account proves that userType follows the user: 4 for the administrator
        // against 1 for the dispatcher. sessionChecks writes this 4 into a dispatcher's claims.
        const QJsonObject admin = m_server.signIn(StandInServer::kAdministrator, password(),
                                                  StandInServer::kLogisticsTenant);
        QCOMPARE(claimsOf(admin.value("token").toObject().value("accessToken").toString()).value("userType").toInt(), 4);
    }

    void badCredentials_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pass");
        QTest::newRow("wrong password") << StandInServer::kDispatcher << "wrong-password";
        QTest::newRow("unknown account") << "nobody@northwind.example" << "whatever-1";
        // The empty password is a marker, not a value to send: the test swaps it for the demo
        // password in the other letter case.
        QTest::newRow("letter case of the password") << StandInServer::kDispatcher << "";
    }

    void badCredentials()
    {
        QFETCH(QString, email);
        QFETCH(QString, pass);
        // Upper case is used unless the demo password is already all upper case, then lower case,
        // so the attempt differs from the real password as long as that contains a letter.
        if (pass.isEmpty())
            pass = password().toUpper() == password() ? password().toLower() : password().toUpper();
        const auto reply = login(email, pass, StandInServer::kFreightTenant);
        QCOMPARE(reply.status, 401);
        // One text for all rows, so the reply does not tell a wrong password from an unknown
        // account.
        QCOMPARE(reply.object().value("message").toString(), QStringLiteral("Invalid login or password."));
    }

    // The counterpart of the password row in badCredentials: letter case counts in the password
    // but not in the address. No tenant is sent, so the 200 is the tenant offer.
    void emailIgnoresLetterCase()
    {
        QCOMPARE(login(QStringLiteral("Dispatcher@Northwind.Example"), password()).status, 200);
    }

    // With the flag set, a right password gives 200 but only asks for verification. The client
    // then repeats the whole sign-in, password and tenant included, with the code added; there is
    // no separate call for the second step.
    void twoFactor()
    {
        m_server.saveUser({{"email", StandInServer::kDispatcher}, {"twoFactor", true}});
        const auto step = login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant);
        QCOMPARE(step.status, 200);
        QCOMPARE(step.object().value("verificationRequired").toBool(), true);
        QVERIFY(!step.object().contains("token"));
        const QString code = m_server.lastCode(StandInServer::kDispatcher);
        QCOMPARE(code.size(), 6);

        // Picks a code sure to differ from the real one: 000000, or 111111 in the one case where
        // the real code is 000000.
        const QString wrong = code == "000000" ? "111111" : "000000";
        // The wrong code must not use up the right one, because the next call signs in with it.
        QCOMPARE(login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant, wrong).status, 401);
        const auto granted = login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant, code);
        QCOMPARE(granted.status, 200);
        QVERIFY(granted.object().contains("token"));
        // A code is used once.
        QCOMPARE(login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant, code).status, 401);
    }

    void twoFactorCodeExpires()
    {
        m_server.saveUser({{"email", StandInServer::kDispatcher}, {"twoFactor", true}});
        // The reply is not needed; the call is made for its effect, which is to send a code.
        login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant);
        const QString code = m_server.lastCode(StandInServer::kDispatcher);
        // Only a refusal after 601 seconds is pinned here, not the moment at which the code stops
        // working.
        m_server.advanceClock(601);
        const auto late = login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant, code);
        QCOMPARE(late.status, 401);
        // The status is the same 401 as for a wrong code, so the wording is what shows that the
        // refusal came from the code's age.
        QVERIFY(late.object().value("message").toString().contains("expired"));
    }

    // A right password gives no token while a new one is demanded. The refused changes run before
    // the accepted one, since success clears the demand and any later change is answered 409.
    void forcedNewPassword()
    {
        m_server.saveUser({{"email", StandInServer::kDispatcher}, {"mustChangePassword", true}});
        const auto step = login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant);
        QCOMPARE(step.object().value("createNewPasswordRequired").toBool(), true);
        QVERIFY(!step.object().contains("token"));

        // Sends no session headers, as no token has been granted yet: the old password is what
        // vouches for the caller. Returns only the status.
        auto change = [this](const QString &old, const QString &fresh) {
            return m_server
                .callJson("POST", "auth/create-new-password",
                          {{"email", StandInServer::kDispatcher}, {"oldPassword", old}, {"newPassword", fresh}})
                .status;
        };
        QCOMPARE(change("not-the-password", "brand-new-pass"), 401);
        QCOMPARE(change(password(), "short"), 400);
        // A new password equal to the old one is refused with 400, like one that is too short.
        QCOMPARE(change(password(), password()), 400);
        QCOMPARE(change(password(), "brand-new-pass"), 200);
        QCOMPARE(change("brand-new-pass", "another-new-pass"), 409);   // no longer required

        // The change replaces the password at once. The new one then gets a token straight away,
        // which also shows that the demand is gone.
        QCOMPARE(login(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant).status, 401);
        QVERIFY(login(StandInServer::kDispatcher, "brand-new-pass", StandInServer::kFreightTenant)
                    .object()
                    .contains("token"));
    }

    // Outstanding consent does not hold back the token: the sign-in succeeds and only carries a
    // flag. The confirmation needs that token, so the order is sign in, confirm, then sign in
    // again to see the flag cleared.
    void policies()
    {
        m_server.saveUser({{"email", StandInServer::kDispatcher}, {"policiesAccepted", false}});
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        QCOMPARE(granted.value("policiesConsentRequired").toBool(), true);
        QCOMPARE(m_server.call("POST", "users/confirm-policies", "{}").status, 401);   // needs the session
        QCOMPARE(m_server.call("POST", "users/confirm-policies", "{}", StandInServer::sessionHeaders(granted)).status,
                 200);
        QCOMPARE(m_server.signIn(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant)
                     .value("policiesConsentRequired")
                     .toBool(),
                 false);
    }

    void passwordReset()
    {
        // Signed in before the reset, so that there is an open session whose end can be observed
        // at the bottom of the test.
        const QJsonObject before = m_server.signIn(StandInServer::kDispatcher, password(),
                                                   StandInServer::kFreightTenant);
        const QString email = StandInServer::kDispatcher;

        // Unknown addresses get the same answer and no mail.
        QCOMPARE(m_server.callJson("POST", "auth/reset-password", {{"email", "nobody@example.com"}}).status, 200);
        // With the same 200 for both addresses, the empty outbox is what shows that the unknown
        // one was not acted on. It has to be checked before the reset for the real account is
        // asked for.
        QVERIFY(m_server.outbox().isEmpty());

        QCOMPARE(m_server.callJson("POST", "auth/reset-password", {{"email", email}}).status, 200);
        const QString code = m_server.lastCode(email);
        QCOMPARE(code.size(), 6);
        const QString wrong = code == "000000" ? "111111" : "000000";
        // Only checks the code and does not spend it: confirm() below succeeds with the same code
        // after verify() has accepted it.
        auto verify = [&](const QString &c) {
            return m_server.callJson("POST", "auth/reset-password-code-verify", {{"email", email}, {"verificationCode", c}})
                .status;
        };
        // Spends the code, but only when the new password is accepted. That is why the order below
        // matters: wrong code, right code, short password, good password, repeat.
        auto confirm = [&](const QString &c, const QString &newPassword) {
            return m_server
                .callJson("POST", "auth/confirm-reset-password",
                          {{"email", email}, {"password", newPassword}, {"verificationCode", c}})
                .status;
        };
        QCOMPARE(verify(wrong), 400);
        QCOMPARE(verify(code), 200);
        QCOMPARE(confirm(code, "short"), 400);           // the code is not used up by a refused password
        QCOMPARE(confirm(code, "reset-password-1"), 200);
        QCOMPARE(confirm(code, "reset-password-2"), 400);  // used once

        QCOMPARE(login(email, password(), StandInServer::kFreightTenant).status, 401);
        QCOMPARE(login(email, "reset-password-1", StandInServer::kFreightTenant).status, 200);
        // Sessions opened with the old password end.
        QCOMPARE(widgetsStatus(StandInServer::sessionHeaders(before)), 401);
        // The clock has not been moved, so these refusals come from the reset and not from a
        // token's age. The refresh token has to end along with the access token, or the old
        // session could renew itself.
        QCOMPARE(refresh(refreshTokenOf(before), "k").status, 401);
    }

    // Guessing is bounded: after five wrong codes even the right one is answered 400.
    void resetCodeAttempts()
    {
        const QString email = StandInServer::kDispatcher;
        m_server.callJson("POST", "auth/reset-password", {{"email", email}});
        const QString code = m_server.lastCode(email);
        const QString wrong = code == "000000" ? "111111" : "000000";
        // The replies of the wrong attempts are not looked at; what counts is that five of them
        // have been made before the right code is tried.
        for (int i = 0; i < 5; ++i)
            m_server.callJson("POST", "auth/reset-password-code-verify", {{"email", email}, {"verificationCode", wrong}});
        QCOMPARE(m_server.callJson("POST", "auth/reset-password-code-verify", {{"email", email}, {"verificationCode", code}})
                     .status,
                 400);
    }

    void sessionChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::newRow("valid") << "" << 200;
        QTest::newRow("no Authorization") << "no-auth" << 401;
        QTest::newRow("forged signature") << "forge" << 401;
        QTest::newRow("claims changed") << "claims" << 401;
        QTest::newRow("not a token") << "garbage" << 401;
        // The token itself is valid in this row and the next, but the header names another tenant,
        // hence 403. With 401 a client would renew its token and try again to no effect.
        QTest::newRow("other tenant in X-Tenant-ID") << "tenant" << 403;
        QTest::newRow("unknown tenant in X-Tenant-ID") << "unknown-tenant" << 403;
        QTest::newRow("expired") << "expire" << 401;
    }

    // Takes a valid token apart, changes one thing according to the row, and joins it again. The
    // "valid" row matches no branch, so it sends the same token unchanged and proves that the
    // rebuilding does no harm.
    void sessionChecks()
    {
        QFETCH(QString, change);
        QFETCH(int, status);
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        QString token = granted.value("token").toObject().value("accessToken").toString();
        QByteArray tenant = StandInServer::kFreightTenant;
        QStringList parts = token.split(u'.');
        if (change == "forge") {
            // Still well-formed Base64, so the token has three readable parts and only the
            // signature's value is wrong.
            parts[2] = QString::fromLatin1(QByteArray(32, 'x').toBase64());
        } else if (change == "claims") {
            QJsonObject claims = claimsOf(token);
            claims.insert("userType", 4);
            // Only the middle part is replaced and the old signature stays, so the 401 shows that
            // the signature covers the claims. The change tried is a dispatcher raising its
            // userType from 1 to 4.
            parts[1] = QString::fromLatin1(QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64());
        } else if (change == "garbage") {
            // A single part, so the join below yields a token without dots.
            parts = QStringList{"garbage"};
        } else if (change == "tenant") {
            tenant = StandInServer::kLogisticsTenant;
        } else if (change == "unknown-tenant") {
            tenant = "nowhere";
        } else if (change == "expire") {
            // Used once while valid, so the server knows it when it runs out.
            QCOMPARE(m_server.call("GET", "widgets", {}, {{"X-Tenant-ID", tenant}, {"Authorization", "Bearer " + token.toLatin1()}})
                         .status,
                     200);
            // Moves exactly the token's lifetime, not one second more: at 3600 seconds the token
            // is already refused.
            m_server.advanceClock(3600);
        }
        token = parts.join(u'.');
        Headers headers{{"X-Tenant-ID", tenant}};
        if (change != "no-auth")
            headers.append({"Authorization", "Bearer " + token.toLatin1()});
        const auto reply = m_server.call("GET", "widgets", {}, headers);
        QCOMPARE(reply.status, status);
        if (status != 200)
            QVERIFY(!reply.object().value("message").toString().isEmpty());
    }

    // Follows a chain of renewals: first gives second under cycle-1, and second gives a newer pair
    // under cycle-2. A repeat with the same token and key is a retry; the same token under another
    // key is reuse and ends the session.
    void refreshRotation()
    {
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        const QString first = refreshTokenOf(granted);

        const auto a = refresh(first, "cycle-1");
        QCOMPARE(a.status, 200);
        const QJsonObject token = a.object().value("token").toObject();
        QVERIFY(!token.value("accessToken").toString().isEmpty());
        QVERIFY(token.value("refreshToken").toString() != first);
        QCOMPARE(token.value("expiresIn").toInt(), 3600);
        // The same cycle gets the same answer, as often as it asks.
        QCOMPARE(refresh(first, "cycle-1").body, a.body);
        // The whole body is compared, tokens included, so a repeat must return the first answer
        // again and not issue another pair. A client that lost the reply can then ask again
        // without losing its session.
        QCOMPARE(refresh(first, "cycle-1").body, a.body);

        const QString second = token.value("refreshToken").toString();
        const auto b = refresh(second, "cycle-2");
        QCOMPARE(b.status, 200);
        // The renewal reply is not a full sign-in reply, so the tenant is put beside its token
        // here to give sessionHeaders() the shape it is called with elsewhere.
        const Headers newest = StandInServer::sessionHeaders(
            {{"token", b.object().value("token")}, {"tenant", StandInServer::kFreightTenant}});
        QCOMPARE(widgetsStatus(newest), 200);

        // Presenting a used token again outside its cycle ends the session.
        QCOMPARE(refresh(first, "cycle-3").status, 401);
        // Reuse of the first token also ends its descendants: this refresh token was never used
        // and is refused all the same, and so is the access token issued with it.
        QCOMPARE(refresh(b.object().value("token").toObject().value("refreshToken").toString(), "cycle-4").status, 401);
        QCOMPARE(widgetsStatus(newest), 401);
    }

    void refreshRefused_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("unknown token") << "unknown";
        QTest::newRow("after logout") << "logout";
        QTest::newRow("after the refresh lifetime") << "expired";
        QTest::newRow("account left the tenant") << "membership";
    }

    // Four unlike reasons must give the same status and the same text, so a client can treat them
    // alike and send the user back to sign-in.
    void refreshRefused()
    {
        QFETCH(QString, situation);
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        QString token = refreshTokenOf(granted);
        if (situation == "unknown") {
            token = "not-a-token";
        } else if (situation == "logout") {
            QCOMPARE(m_server.callJson("POST", "auth/logout", {{"refreshToken", token}}).status, 200);
            // Logout ends the access token too, although it is well within its 3600 seconds.
            QCOMPARE(widgetsStatus(StandInServer::sessionHeaders(granted)), 401);
        } else if (situation == "expired") {
            // 31 days, or 2,678,400 seconds, which is past the refresh lifetime.
            m_server.advanceClock(31ll * 24 * 3600);
        } else if (situation == "membership") {
            // Takes the account out of every tenant while the session is open. Membership
            // therefore has to be checked at renewal and not only at sign-in.
            m_server.saveUser({{"email", StandInServer::kDispatcher}, {"tenants", QJsonArray()}});
        }
        const auto reply = refresh(token, "k");
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.object().value("message").toString(),
                 QStringLiteral("Your session has expired. Please login again."));
    }

    // What a users record's change leaves of a session already open: its next call,
    // made as the client makes it (a refused token is renewed once and the call sent
    // again), holds what a new sign-in would hold.
    void accountChangeHoldsAtOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("readStatus");
        QTest::addColumn<int>("writeStatus");
        // Both calls end in 401, because the renewal that would replace the refused token is
        // refused as well.
        QTest::newRow("login switched off") << "login off" << 401 << 401;
        // Reading goes on, as the session survives the change, but the write is 403: signed in,
        // yet without the right.
        QTest::newRow("locations_edit taken") << "right taken" << 200 << 403;
        QTest::newRow("locations_edit given") << "right given" << 200 << 200;
    }

    // The administrator changes the dispatcher's record between that user's sign-in and next call.
    // The administrator's own session makes the changes and reads the location back, so those
    // steps do not depend on the session under test.
    void accountChangeHoldsAtOnce()
    {
        QFETCH(QString, change);
        QFETCH(int, readStatus);
        QFETCH(int, writeStatus);
        // Right 27 is one of the dispatcher's rights listed in tokenFormat.
        constexpr int kLocationsEdit = 27;
        const Headers admin = m_server.administratorOf(StandInServer::kFreightTenant);
        qint64 userId = 0;
        // The id is looked up by address. It stays 0 if no row matches, which the check after the
        // loop catches before a path is built from it.
        for (const QJsonValue &row : m_server.rows("users/list?limit=0&fields=id,email", admin)) {
            if (row.toObject().value("email").toString() == StandInServer::kDispatcher)
                userId = row.toObject().value("id").toInteger();
        }
        QVERIFY(userId > 0);
        const QString userPath = QStringLiteral("users/%1").arg(userId);
        const QString rights = m_server.call("GET", userPath, {}, admin).object().value("rights").toString();
        // A precondition: if the dispatcher did not hold the right to begin with, taking it away
        // would prove nothing.
        QVERIFY(RightsMask::holds(rights, kLocationsEdit));
        QList<int> held;
        // Four rights to a hex digit, so a mask of 64 digits is walked from 0 to 255.
        for (int right = 0; right < rights.size() * 4; ++right) {
            if (RightsMask::holds(rights, right) && right != kLocationsEdit)
                held.append(right);
        }
        const QString without = RightsMask::fromRights(held);
        // QCOMPARE returns from the function it stands in, here the lambda. A failed PUT is
        // recorded, but the test itself goes on.
        const auto setUser = [&](const QJsonObject &body) {
            QCOMPARE(m_server.callJson("PUT", userPath, body, admin).status, 200);
        };
        // Has to come before the sign-in, so that the session starts without the right and gains
        // it only through the later change.
        if (change == "right given")
            setUser({{"rights", without}});

        QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant);
        Headers session = StandInServer::sessionHeaders(granted);
        QString refreshToken = refreshTokenOf(granted);
        QCOMPARE(m_server.call("GET", "locations/1", {}, session).status, 200);
        const QString before = m_server.call("GET", "locations/1", {}, admin).object().value("contactName").toString();

        // The last branch writes back the full mask read at the start, which gives the right back
        // to a session opened without it.
        if (change == "login off")
            setUser({{"systemUser", false}});
        else if (change == "right taken")
            setUser({{"rights", without}});
        else
            setUser({{"rights", rights}});

        // Calls as the client does: on a 401 it renews once and repeats the call, and if the
        // renewal fails it returns the first 401. A 403 is returned at once, since a new token is
        // only tried after a 401. The new session and refresh token are kept for later calls.
        const auto asClient = [&](const QByteArray &method, const QJsonObject &body) {
            StandInServer::Reply reply = m_server.callJson(method, "locations/1", body, session);
            if (reply.status != 401)
                return reply;
            const auto renewed = refresh(refreshToken, {});
            if (renewed.status != 200)
                return reply;
            session = StandInServer::sessionHeaders(
                {{"token", renewed.object().value("token")}, {"tenant", StandInServer::kFreightTenant}});
            refreshToken = refreshTokenOf(renewed.object());
            return m_server.callJson(method, "locations/1", body, session);
        };
        QCOMPARE(asClient("GET", {}).status, readStatus);
        const QString written = before + " (changed)";
        QCOMPARE(asClient("PUT", {{"contactName", written}}).status, writeStatus);
        // Looks at the effect and not just the status: a refused write must leave the contact name
        // as it was.
        QCOMPARE(m_server.call("GET", "locations/1", {}, admin).object().value("contactName").toString(),
                 writeStatus == 200 ? written : before);
        if (change == "login off") {
            QCOMPARE(refresh(refreshToken, {}).status, 401);
        } else {
            // The rights the client reads follow the change.
            const QJsonObject claims = claimsOf(QString::fromLatin1(session.value(0).second.mid(7)));
            // Cuts the seven characters of "Bearer " off the first header, so it relies on
            // sessionHeaders() putting Authorization first. The session may have been replaced
            // inside asClient, and its claims must show the right exactly when it was given.
            QCOMPARE(RightsMask::holds(claims.value("userRights").toString(), kLocationsEdit), change == "right given");
        }
    }

    // A request that cannot be read is 400, unlike the 401 for a readable but unknown token in
    // refreshRefused. Three forms are tried: no token field, no JSON at all, and a number where a
    // string belongs.
    void refreshBadInput()
    {
        QCOMPARE(m_server.call("POST", "auth/refresh-token", "{}").status, 400);
        QCOMPARE(m_server.call("POST", "auth/refresh-token", "not json").status, 400);
        QCOMPARE(m_server.callJson("POST", "auth/logout", {{"refreshToken", 5}}).status, 400);
    }

    // The administrator belongs to both tenants, so account and password are equal and only the
    // tenant chosen at sign-in separates the two sessions.
    void tenantIsolation()
    {
        m_server.putMedia(StandInServer::kLogisticsTenant, "documents/7", "file", "secret.pdf", "application/pdf",
                          "%PDF-logistics");
        const QJsonObject freight = m_server.signIn(StandInServer::kAdministrator, password(),
                                                    StandInServer::kFreightTenant);
        const QJsonObject logistics = m_server.signIn(StandInServer::kAdministrator, password(),
                                                      StandInServer::kLogisticsTenant);
        // 404 and not 403: to the freight session the logistics file simply does not exist. The
        // next call shows that it is there for its own tenant.
        QCOMPARE(m_server.call("GET", "documents/7/file", {}, StandInServer::sessionHeaders(freight)).status, 404);
        const auto own = m_server.call("GET", "documents/7/file", {}, StandInServer::sessionHeaders(logistics));
        QCOMPARE(own.status, 200);
        QCOMPARE(own.body, QByteArray("%PDF-logistics"));
        // The tenant of the token decides, not the header.
        Headers mixed = StandInServer::sessionHeaders(freight);
        // Replaces the second header, so sessionHeaders() has to list X-Tenant-ID right after
        // Authorization.
        mixed[1].second = StandInServer::kLogisticsTenant;
        QCOMPARE(m_server.call("GET", "documents/7/file", {}, mixed).status, 403);
    }

    void passwordsAreNotStored()
    {
        // Nothing under the data folder holds the demo password in the clear.
        QDir data(m_server.dataFolder());
        // Covers the files directly in the folder; QDir::Files does not descend into subfolders.
        // The contents are searched as raw bytes, so the file format does not matter.
        for (const QString &name : data.entryList(QDir::Files)) {
            QFile file(data.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(password().toUtf8()), qPrintable(name));
        }
        // The log is held to the same rule, since sign-in bodies carry the password.
        QVERIFY(!m_server.log().contains(password()));
    }

    // Failed sign-ins of one account, or from one address, past a handful make
    // the next attempt wait (429 with Retry-After, growing); once the wait is
    // over (the server's clock moved on) the right password works again.
    void signInThrottle_data()
    {
        QTest::addColumn<bool>("oneAccount");   // else a new unknown account each time
        QTest::addColumn<int>("freeFailures");

        // The sixth wrong attempt on one account is the first to be told to wait.
        QTest::newRow("one account") << true << 5;
        // With a new account every time no single account reaches its five failures, so only the
        // count for the address can cause the refusal, at attempt 21.
        QTest::newRow("one address") << false << 20;
    }

    void signInThrottle()
    {
        QFETCH(bool, oneAccount);
        QFETCH(int, freeFailures);
        // Only the test moves the server's clock: slow sign-ins must not end a wait.
        m_server.freezeClock(true);
        // A failed check returns from the test early. The guard still runs then, so the clock is
        // not left frozen for the tests that follow.
        const auto thaw = qScopeGuard([this] { m_server.freezeClock(false); });

        int guess = 0;
        auto wrong = [&] {
            const QString email = oneAccount ? QString(StandInServer::kDispatcher)
                                             : QStringLiteral("guess%1@example.com").arg(++guess);
            return login(email, QStringLiteral("not the password"));
        };
        auto right = [&] { return login(StandInServer::kDispatcher, password()); };
        // An absent Retry-After header reads as 0, which the check on firstWait below turns into a
        // failure.
        auto waitOf = [](const StandInServer::Reply &reply) { return reply.header("Retry-After").toLongLong(); };
        // The message names the same wait, in the singular for one second.
        auto toldWait = [&](const StandInServer::Reply &reply) {
            const qint64 seconds = waitOf(reply);
            const QString wait = seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
            return reply.object().value("message").toString()
                   == QStringLiteral("Too many failed sign-in attempts. Please try again in %1.").arg(wait);
        };

        for (int i = 0; i < freeFailures; ++i)
            QCOMPARE(wrong().status, 401);
        const auto refused = wrong();
        QCOMPARE(refused.status, 429);
        QVERIFY2(toldWait(refused), refused.body.constData());
        const qint64 firstWait = waitOf(refused);
        QVERIFY(firstWait > 0);
        // While the wait lasts, the right password is refused as well, and asking does not lengthen it.
        const auto early = right();
        // In the one-address row the dispatcher has no failed attempt of its own in this test, so
        // here it is refused because of the address.
        QCOMPARE(early.status, 429);
        QCOMPARE(waitOf(early), firstWait);
        // With a first wait of W seconds, moving W - 1 must leave exactly 1. This fixes the end of
        // the wait to the second and also tests the singular wording.
        m_server.advanceClock(firstWait - 1);
        const auto lastSecond = right();
        QCOMPARE(lastSecond.status, 429);
        QCOMPARE(waitOf(lastSecond), 1);
        QVERIFY2(toldWait(lastSecond), lastSecond.body.constData());
        m_server.advanceClock(1);

        // Once it is over, one more failure makes a longer wait.
        QCOMPARE(wrong().status, 401);
        // The wrong attempt after the wait was still checked and answered 401; the longer wait
        // shows at the next attempt. Reading it with the right password adds no failure.
        const auto again = right();
        QCOMPARE(again.status, 429);
        QVERIFY2(waitOf(again) > firstWait, again.header("Retry-After").constData());

        m_server.advanceClock(waitOf(again));
        QCOMPARE(right().status, 200);
        QVERIFY(m_server.signIn(StandInServer::kDispatcher, password(), StandInServer::kFreightTenant)
                    .contains("token"));
    }

    // Guesses sent side by side cannot all slip in before the first one fails:
    // no more are checked than failures are free.
    void parallelGuesses()
    {
        // All requests carry the same body. Plain sockets are used because the helper calls return
        // a finished reply and so send one request after the other.
        const QByteArray body = QJsonDocument(QJsonObject{{"login", StandInServer::kDispatcher},
                                                          {"password", "not the password"}})
                                    .toJson(QJsonDocument::Compact);
        std::vector<std::unique_ptr<QTcpSocket>> guesses;
        // Twelve guesses are well over the five failures that one account has free. All
        // connections are opened first, so the requests can then go out close together.
        for (int i = 0; i < 12; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
            QVERIFY(socket->waitForConnected(5000));
            guesses.push_back(std::move(socket));
        }
        for (const auto &socket : guesses) {
            socket->write("POST /api/app/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Sends what the socket will take now. No event loop runs between these writes, so
            // without this the request could stay in Qt's buffer until that socket is waited on.
            socket->flush();
        }
        QMap<int, int> statuses;
        for (const auto &socket : guesses) {
            QByteArray reply = socket->readAll();
            while (!reply.contains("\r\n\r\n") && socket->waitForReadyRead(20000))
                reply += socket->readAll();
            // In "HTTP/1.1 401" the code is the three characters from index 9. A connection that
            // gave no answer counts under 0.
            ++statuses[reply.mid(9, 3).toInt()];
        }
        // At most five guesses may have been checked; the others must have been refused with 429.
        // The sum of 12 rules out dropped connections and other statuses.
        QVERIFY2(statuses.value(401) <= 5 && statuses.value(401) + statuses.value(429) == 12,
                 qPrintable(QStringLiteral("401: %1, 429: %2").arg(statuses.value(401)).arg(statuses.value(429))));
        // An hour has to outlast whatever wait the guesses earned, and then the right password
        // works.
        m_server.advanceClock(3600);
        QCOMPARE(login(StandInServer::kDispatcher, password()).status, 200);
    }

    // Password derivation runs beside the serving thread: a signed-in read is
    // answered while a crowd of guesses is still being checked.
    void guessesDoNotStallReads()
    {
        // Signs in before the crowd starts, so that the read to be timed does not need a password
        // check of its own.
        const QJsonObject granted = m_server.signIn(StandInServer::kDispatcher, password(),
                                                    StandInServer::kFreightTenant);
        QVERIFY(!granted.isEmpty());
        std::vector<std::unique_ptr<QTcpSocket>> guesses;
        // Sixteen different accounts stay below both limits of signInThrottle, five per account
        // and twenty per address. Each guess is therefore really checked and ends in 401, not in a
        // quick 429.
        for (int i = 0; i < 16; ++i) {
            const QByteArray body = QJsonDocument(QJsonObject{{"login", QStringLiteral("crowd%1@example.com").arg(i)},
                                                              {"password", "not the password"}})
                                        .toJson(QJsonDocument::Compact);
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
            QVERIFY(socket->waitForConnected(5000));
            socket->write("POST /api/app/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Waits until the request has been passed on to the system, so the guesses are on
            // their way before the read is sent.
            QVERIFY(socket->waitForBytesWritten(5000));
            guesses.push_back(std::move(socket));
        }
        QTcpSocket read;
        read.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
        QVERIFY(read.waitForConnected(5000));
        QByteArray request = "GET /api/app/widgets HTTP/1.1\r\nHost: x\r\n";
        for (const StandInServer::Header &h : StandInServer::sessionHeaders(granted))
            request += h.first + ": " + h.second + "\r\n";
        // The extra line end closes the header block; a GET without a body needs nothing more.
        read.write(request + "\r\n");
        QByteArray answer;
        while (!answer.contains("\r\n\r\n") && read.waitForReadyRead(20000))
            answer += read.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());

        int answered = 0;
        for (const auto &socket : guesses) {
            // Does not wait, but lets the socket take in what has already arrived. Without it
            // bytesAvailable() would not see new data, as no event loop is running.
            socket->waitForReadyRead(0);
            answered += socket->bytesAvailable() > 0 ? 1 : 0;
        }
        // Some guesses may finish first, so the limit is under half of the 16. A read that had to
        // queue behind the crowd would find most of them answered.
        QVERIFY2(answered < 8, qPrintable(QStringLiteral("%1 of 16 guesses were answered before the read").arg(answered)));
        // Collects every reply before the test ends, so no guess is still being checked when the
        // next test resets the server, and confirms that each one was refused for its password.
        for (const auto &socket : guesses) {
            QByteArray reply = socket->readAll();
            while (!reply.contains("\r\n\r\n") && socket->waitForReadyRead(20000))
                reply += socket->readAll();
            QVERIFY2(reply.startsWith("HTTP/1.1 401"), reply.constData());
        }
    }
};

// Runs on QCoreApplication, so no display is needed. The include that follows is required because
// a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestServerSession)
#include "tst_server_session.moc"
