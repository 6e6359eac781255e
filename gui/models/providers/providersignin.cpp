#include "gui/models/providers/providersignin.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/files/filehelper.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickWebEngineProfile>
#include <QUrl>

ProviderSignIn::ProviderSignIn(EditModel *account, std::function<void(bool)> setLoggedIn)
    : QObject(account)
    , m_account(account)
    , m_setLoggedIn(std::move(setLoggedIn))
{
}

QQuickWebEngineProfile *ProviderSignIn::profile()
{
    if (!m_profile) {
        m_profile = new QQuickWebEngineProfile(this);
        // Nothing of a sign-in is kept in an HTTP cache. Clearing a cache after
        // each sign-in instead resets the profile's network context a moment
        // later, and a sign-in page opened again in that moment never finishes
        // loading.
        m_profile->setHttpCacheType(QQuickWebEngineProfile::NoCache);
    }
    return m_profile;
}

void ProviderSignIn::setConnectButtonEnabled(bool enabled)
{
    if (m_connectButtonEnabled == enabled)
        return;
    m_connectButtonEnabled = enabled;
    emit connectButtonEnabledChanged();
}

void ProviderSignIn::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

void ProviderSignIn::finish()
{
    setProcessing(false);
    setConnectButtonEnabled(true);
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
        // Only a web address can be shown; a 302 to anything else ("javascript:",
        // "file:", none at all) is a failure.
        const QString scheme = target.scheme().toLower();
        if (status == 302 && target.isValid() && !target.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            emit authorized(true, location);
            return;
        }
        emit authorized(false, QString());
        finish();
        emit m_account->error(QStringLiteral("Could not load login page!"), EditModel::TextNormal);
    });
}

void ProviderSignIn::conclude(const QString &url)
{
    QString errorText;
    // Only the service's own outcome page counts: a provider's page that happens to
    // carry "connected=1" signs nothing in.
    const QUrl address(url);
    bool connected = checkOAuthConnected(url, errorText);
    if (connected && (address.host().isEmpty() || !HttpRequest::isServerUrl(address))) {
        connected = false;
        errorText = QStringLiteral("Failed to connect. Please try again.");
    }
    m_setLoggedIn(connected);
    finish();
    if (!errorText.isEmpty())
        emit m_account->error(errorText, EditModel::TextNormal);
}

void ProviderSignIn::logout(const QString &collection)
{
    const QString segment = DB::ForeignKey::pathSegment(m_account->itemId());
    if (segment.isEmpty()) {
        setConnectButtonEnabled(true);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            m_setLoggedIn(false);
        } else {
            // A refusal without a message of its own is a failure all the same.
            emit m_account->error(result.errorOr(tr("Could not sign out. Please try again.")), EditModel::TextNormal);
        }
        setConnectButtonEnabled(true);
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("%1/%2/logout").arg(collection, segment), HttpParams{});
}

#include "moc_providersignin.cpp"
