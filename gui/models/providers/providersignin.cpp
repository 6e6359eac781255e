#include "gui/models/providers/providersignin.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/tools/files/filehelper.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QUrl>

ProviderSignIn::ProviderSignIn(QObject *parent)
    : QObject(parent)
{
}

QQuickWebEngineProfile *ProviderSignIn::profile()
{
    if (!m_profile)
        m_profile = new QQuickWebEngineProfile(this);
    return m_profile;
}

void ProviderSignIn::authorize(const QString &loginUrl)
{
    auto *network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(loginUrl)};
    HttpRequest::setAuthorization(request);
    HttpRequest::setClientHeaders(request);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, network]() {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString location = QString::fromUtf8(reply->rawHeader("Location"));
        const QUrl target(location);
        reply->deleteLater();
        network->deleteLater();
        // Only an absolute address can be shown; a 302 without one is a failure.
        if (status == 302 && target.isValid() && !target.isRelative())
            emit authorized(true, location);
        else
            emit authorized(false, QString());
    });
}

bool ProviderSignIn::conclude(const QString &url, QString &error)
{
    if (m_profile)
        m_profile->clearHttpCache();
    return checkOAuthConnected(url, error);
}

void ProviderSignIn::logout(const QString &path, std::function<void(const QString &)> done)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [done](const HttpResult &result) {
        if (done)
            done(result.isSuccess() ? QString() : result.errorString());
    }, Qt::QueuedConnection);
    request->post(path, HttpParams{});
}

#include "moc_providersignin.cpp"
