#include "walksession.h"

#include "core/network/httpmanager.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "testwaits.h"

#include <QCoreApplication>

#include <cstdio>

namespace WalkSession {

void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    if (!TestWaits::waitFor(done, ms))
        return false;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    return true;
}

QJsonObject signIn(HttpManager &manager, const QString &email, const QByteArray &password, const QString &tenant)
{
    QJsonObject granted;
    bool answered = false;
    auto *login = new HttpRequest;
    login->setAutoDelete(true);
    QObject::connect(login, &HttpRequest::finished, [&](const HttpResult &result) {
        answered = true;
        const QJsonObject reply = result.json.object();
        if (!result.isSuccess() || !reply.contains(QStringLiteral("token"))) {
            std::fprintf(stderr, "Sign-in failed (%d): %s\n", result.status, qPrintable(result.errorString()));
            return;
        }
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                        reply.value(QStringLiteral("tenant")).toString());
        if (const QString zone = reply.value(QStringLiteral("timezone")).toString(); !zone.isEmpty())
            ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, zone);
        RightsChecker::instance().setUserId(
            uint(reply.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger()));
        manager.setTokens(reply.value(QStringLiteral("token")).toObject());
        granted = reply;
    });
    login->setRetryTooManyRequests(false);
    login->post(QStringLiteral("auth/login"), HttpParams{{QStringLiteral("login"), email},
                                                         {QStringLiteral("password"), QString::fromUtf8(password)},
                                                         {QStringLiteral("tenant"), tenant}});
    if (!waitFor([&] { return answered; }))
        std::fprintf(stderr, "Sign-in got no answer.\n");
    return granted;
}

} // namespace WalkSession
