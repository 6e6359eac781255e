#include "gui/models/providers/providersignin.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/files/filehelper.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickWebEngineProfile>
#include <QUrl>

const ProviderSignIn::KindTraits &ProviderSignIn::traits(Kind kind)
{
    static const KindTraits kinds[] = {
        // collection, signal, callback word, edits block Connect, reloads the record
        {QStringLiteral("quickbooks-providers"), "urlAuthorized", QStringLiteral("quickbooks"), false, false},
        {QStringLiteral("fuel-card-providers"), "motiveUrlAuthorized", QStringLiteral("motive"), false, false},
        {QStringLiteral("factoring-providers"), "apexUrlAuthorized", QStringLiteral("apex"), true, false},
        {QStringLiteral("email-smtp-providers"), "urlAuthorized", QString(), true, true},
        {QStringLiteral("eld-providers"), "motiveUrlAuthorized", QStringLiteral("motive"), false, false},
        {QStringLiteral("load-board-providers"), "uberFreightUrlAuthorized", QStringLiteral("uberfreight"), true, false},
    };
    return kinds[int(kind)];
}

ProviderSignIn::ProviderSignIn(Kind kind, EditModel *account, std::function<void(bool)> setLoggedIn)
    : QObject(account)
    , m_kind(kind)
    , m_account(account)
    , m_setLoggedIn(std::move(setLoggedIn))
{
    // The editor's signal of its kind carries the outcome of authorize().
    const QByteArray relay = QByteArray::number(QSIGNAL_CODE) + traits().authorizedSignal + "(bool,QString)";
    connect(this, SIGNAL(authorized(bool,QString)), account, relay.constData());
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

void ProviderSignIn::updateLoginUrl()
{
    const QString segment = DB::ForeignKey::pathSegment(m_account->itemId());
    m_loginUrl = segment.isEmpty() || !HttpManager::instance()
                     ? QString()
                     : QStringLiteral("%1%2/%3/login").arg(HttpManager::instance()->apiBaseUrl(), traits().collection,
                                                         segment);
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

void ProviderSignIn::changeLoggedIn(bool loggedIn)
{
    m_setLoggedIn(loggedIn);
    if (traits().reloadsRecord)
        m_account->load();
}

void ProviderSignIn::authorize()
{
    auto *network = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(m_loginUrl)};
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
    if (connected)
        changeLoggedIn(true);
    else
        m_setLoggedIn(false);
    finish();
    if (!errorText.isEmpty())
        emit m_account->error(errorText, EditModel::TextNormal);
}

void ProviderSignIn::logout()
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
            changeLoggedIn(false);
        } else {
            // A refusal without a message of its own is a failure all the same.
            emit m_account->error(result.errorOr(tr("Could not sign out. Please try again.")), EditModel::TextNormal);
        }
        setConnectButtonEnabled(true);
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("%1/%2/logout").arg(traits().collection, segment), HttpParams{});
}

#include "moc_providersignin.cpp"
