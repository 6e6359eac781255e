/*
 * Keeps the session with the server: the tokens, their renewal, the queue of requests to be sent
 * again, and the event stream. setTokens begins a session and opens the stream; a 401 on the
 * stream starts a refresh, whose success comes back through setTokens. closeSession stops all of
 * this and announces the logout. Replies and timers can arrive late, so refreshes carry a cycle
 * number, and stream handlers compare their reply with m_streamReply before they act.
 */
#include "core/network/httpmanager.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>

Q_LOGGING_CATEGORY(lcHttpSession, "tms.network")

namespace {

constexpr int kApiTransferTimeoutMs = 100000;
constexpr int kRefreshTransferTimeoutMs = 180000;
constexpr qint64 kMediaCacheSize = 524288000;
// Replays go out in small groups: twelve waiting ones leave as 5 at once, 5 after 500 ms and 2
// after another 500 ms.
constexpr int kReplaysPerTick = 5;
constexpr int kReplayTickMs = 500;
constexpr int kStreamReconnectMs = 2000;
// With 2000 ms between tries, 900 failures in a row mean at least 30 minutes without an open
// stream before the session is closed.
constexpr int kStreamFailureLimit = 900;

// Atomic because instance() may be called from several threads; null means that the process-wide
// manager is used.
QAtomicPointer<HttpManager> overrideManager;

QString sessionExpiredText()
{
    return HttpManager::tr("Your session has expired. Please login again.");
}

// The wait before the next refresh attempt after a failed one.
int refreshRetryDelayMs(int attempt)
{
    // A refresh started with 60 tries waits 1, 2 and 5 seconds, then 10 seconds 56 times: 568
    // seconds in all, besides the time of the transfers.
    switch (attempt) {
    case 1:
        return 1000;
    case 2:
        return 2000;
    case 3:
        return 5000;
    default:
        return 10000;
    }
}

// A sub-folder name that names one folder below the cache: separators and the
// dot names cannot lead out of it.
QString cacheFolderName(const QString &subFolder)
{
    // The dot is encoded on top of the usual characters: "a/b" becomes "a%2Fb" and ".." becomes
    // "%2E%2E".
    return QString::fromLatin1(QUrl::toPercentEncoding(subFolder, QByteArray(), QByteArrayLiteral(".")));
}

} // namespace

HttpManager::HttpManager(QObject *parent)
    : QObject(parent)
{
    // Network objects belong to the GUI thread, whoever asks for them first.
    if (!parent && QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
        moveToThread(QCoreApplication::instance()->thread());

    HttpParams::registerMetaType();
    HttpResult::metaTypeId();

    // Each manager has its own connections, so a refresh retry can drop those of m_authManager
    // without touching API or media transfers. Only the media manager gets the disk cache.
    m_apiManager = new QNetworkAccessManager(this);
    m_authManager = new QNetworkAccessManager(this);
    m_mediaManager = new QNetworkAccessManager(this);
    m_mediaCache = new QNetworkDiskCache(this);

    m_apiManager->setTransferTimeout(kApiTransferTimeoutMs);
    // Redirects are followed by the requests themselves: they move the host
    // before login, count redirects, and give the session headers only to the
    // server's own addresses.
    m_apiManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_mediaManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    // These calls use the managers and the cache, so they come after their creation.
    setMediaCacheFolder(QString());
    connectStreamEnd();
    setHost(QString());
}

HttpManager::~HttpManager()
{
    // Otherwise instance() would go on returning a destroyed object; now it falls back to the
    // process-wide manager.
    if (overrideManager.loadAcquire() == this)
        overrideManager.storeRelease(nullptr);
}

HttpManager *HttpManager::instance()
{
    if (HttpManager *manager = overrideManager.loadAcquire())
        return manager;
    return processManager();
}

HttpManager *HttpManager::processManager()
{
    // Created on first use and never destroyed: requests may run until exit.
    static HttpManager *manager = [] {
        // The initializer of a local static runs once even when threads race for it, so the exit
        // routine is added once as well.
        auto *created = new HttpManager;
        qAddPostRoutine(&HttpManager::endTransfers);
        return created;
    }();
    return manager;
}

void HttpManager::endTransfers()
{
    // The application object is being destroyed and no event loop runs any more.
    // A network thread that still handles events while it goes can crash: the
    // access managers end their threads when they are deleted. Their replies
    // go with them, unheard.
    HttpManager *manager = processManager();
    // The addresses of the members are listed, not their values, so that each member becomes null
    // together with its deletion.
    for (QNetworkAccessManager **access : {&manager->m_apiManager, &manager->m_authManager, &manager->m_mediaManager}) {
        if (!*access)
            continue;
        const auto replies = (*access)->findChildren<QNetworkReply *>();
        for (QNetworkReply *reply : replies)
            reply->disconnect();
        delete std::exchange(*access, nullptr);
    }
    // The media manager owned the cache and the API manager the stream's reply; both are gone now,
    // so the pointers to them must not stay.
    manager->m_mediaCache = nullptr;
    manager->m_streamReply = nullptr;
}

void HttpManager::setInstance(HttpManager *manager)
{
    // Null brings the process-wide manager back. Ownership stays with the caller.
    overrideManager.storeRelease(manager);
}

void HttpManager::setHost(const QString &host)
{
    m_host = host;
    // A host that names its scheme keeps it, any other gets https. The path is appended directly,
    // so the host is expected without a slash at its end.
    const QString base = m_host.startsWith(QLatin1String("http")) ? m_host : QStringLiteral("https://") + m_host;
    m_apiBaseUrl = base + QStringLiteral("/api/app/");
    m_apiBase = QUrl(m_apiBaseUrl);
}

QString HttpManager::apiBaseUrl() const
{
    return m_apiBaseUrl;
}

void HttpManager::setTokens(const QJsonObject &token)
{
    m_accessToken = token.value(QLatin1String("accessToken")).toString();
    m_refreshToken = token.value(QLatin1String("refreshToken")).toString();
    // Must be false before openEventStream below, which does nothing in a closed session.
    m_sessionClosed = false;
    // Grows with each new pair of tokens, so code that remembers the number can tell whether the
    // tokens have changed since.
    ++m_tokenGeneration;
    m_expiresIn = token.value(QLatin1String("expiresIn")).toInt(0);
    // The expiry is counted from this local moment. A reply without "expiresIn" gives 0 seconds,
    // and isTokenValid is then false at once.
    m_tokenTime = scheduler()->currentUtc();
    applyTokenClaims();
    // closeSession cuts this connection, so a new login has to restore it before the stream opens.
    connectStreamEnd();
    openEventStream();
}

void HttpManager::applyTokenClaims()
{
    // Stays empty unless the token has exactly three parts and a readable payload. The rights and
    // settings below are written in any case, so values from an earlier token do not survive: they
    // fall back to 0, an empty text or false.
    QJsonObject claims;
    const QStringList parts = m_accessToken.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() == 3) {
        // Signed tokens carry their payload in base64url; the standard alphabet
        // is read as well. Padding is optional, other characters are skipped.
        QByteArray text = parts.at(1).toLatin1();
        text.replace('-', '+').replace('_', '/');
        const QByteArray payload = QByteArray::fromBase64(text, QByteArray::Base64Encoding);
        claims = QJsonDocument::fromJson(payload).object();
    }
    RightsChecker &rights = RightsChecker::instance();
    rights.setUserType(claims.value(QLatin1String("userType")).toInt(0));
    rights.setUserRights(claims.value(QLatin1String("userRights")).toString());
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setServerValue(ConfigurationManager::CustomerParseEnable,
                          claims.value(QLatin1String("customerParseEnable")).toBool(false), 0);
    config.setServerValue(ConfigurationManager::SmsEnabled, claims.value(QLatin1String("smsEnabled")).toBool(false), 0);
    config.setServerValue(ConfigurationManager::EmailEnabled,
                          claims.value(QLatin1String("emailEnabled")).toBool(false), 0);
}

void HttpManager::connectStreamEnd()
{
    // The stored connection shows whether one exists, so repeated logins and refreshes do not add
    // more.
    if (!m_streamEndConnection)
        m_streamEndConnection = connect(m_apiManager, &QNetworkAccessManager::finished, this,
                                        &HttpManager::streamFinished);
}

void HttpManager::setMediaCacheFolder(const QString &subFolder)
{
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    const auto enter = [&folder](const QString &name) {
        // When the folder cannot be made, the cache stays in the one reached so far.
        if (folder.exists(name) || folder.mkpath(name))
            folder.cd(name);
    };
    enter(QStringLiteral("media"));
    if (!subFolder.isEmpty())
        enter(cacheFolderName(subFolder));
    m_mediaCache->setCacheDirectory(folder.absolutePath());
    m_mediaCache->setMaximumCacheSize(kMediaCacheSize);
    m_mediaManager->setCache(m_mediaCache);
    // Comes after the change of directory, so it empties the folder just chosen and not the
    // previous one. Each call therefore starts with an empty cache.
    m_mediaCache->clear();
}

bool HttpManager::isTokenValid() const
{
    if (m_accessToken.isEmpty() || !m_tokenTime.isValid())
        return false;
    // The comparison is strict: a token of 3600 seconds stored at 12:00:00 is valid at 12:59:59
    // and no longer at 13:00:00.
    return m_tokenTime.addSecs(m_expiresIn) > scheduler()->currentUtc();
}

void HttpManager::startTokenRefresh(int retries)
{
    // One cycle runs at a time. A caller that comes during it gets the outcome from
    // accessTokenRefreshed like the others.
    if (m_refreshInProgress || m_sessionClosed)
        return;
    beginRefreshCycle();
    sendTokenRefresh(retries);
}

void HttpManager::beginRefreshCycle()
{
    // A new number makes replies and retry timers of earlier cycles recognisable as outdated.
    ++m_refreshCycle;
    m_refreshInProgress = true;
    m_refreshAttempt = 0;
    // One id serves all attempts of the cycle. It goes out as the Idempotency-Key, by which a
    // server can recognise a repeated attempt as the same refresh.
    m_refreshRequestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void HttpManager::sendTokenRefresh(int retries)
{
    if (!m_refreshInProgress || m_sessionClosed)
        return;
    ++m_refreshAttempt;
    const qint64 sentAt = scheduler()->currentUtc().toMSecsSinceEpoch();
    qCInfo(lcHttpSession).nospace() << "Auth refresh started: cycle=" << m_refreshCycle
                                    << ", attempt=" << m_refreshAttempt << ", requestId=" << m_refreshRequestId
                                    << ", waiters=" << m_waiters;

    QNetworkRequest request(QUrl(apiBaseUrl() + QStringLiteral("auth/refresh-token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Idempotency-Key"), m_refreshRequestId.toUtf8());
    HttpRequest::setClientHeaders(request);
    // Set on the request itself, since the constructor gives m_authManager no timeout of its own.
    request.setTransferTimeout(kRefreshTransferTimeoutMs);
    request.setPriority(QNetworkRequest::HighPriority);
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), m_refreshToken}}).toJson(QJsonDocument::Compact);

    QNetworkReply *reply = m_authManager->post(request, body);
    m_refreshReply = reply;
    // Copied because the members may belong to a later attempt or cycle by the time the reply
    // finishes.
    const quint64 cycle = m_refreshCycle;
    const int attempt = m_refreshAttempt;
    const QString requestId = m_refreshRequestId;
    connect(reply, &QNetworkReply::finished, this, [=, this]() {
        refreshFinished(reply, cycle, attempt, requestId, sentAt, retries);
    });
}

void HttpManager::refreshFinished(QNetworkReply *reply, quint64 cycle, int attempt, const QString &requestId,
                                  qint64 sentAt, int retries)
{
    // An aborted reply is closed already and has nothing to read; its body counts as an empty
    // object.
    const QJsonObject body = reply->isOpen() ? QJsonDocument::fromJson(reply->readAll()).object() : QJsonObject();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const int networkError = int(reply->error());
    const QString networkErrorText = reply->errorString();
    // Worked out before m_refreshReply is cleared below, as the comparison with it is part of the
    // test. An outdated reply is still logged and freed but changes nothing else.
    const bool current = cycle == m_refreshCycle && m_refreshInProgress && !m_sessionClosed && m_refreshReply == reply;
    if (m_refreshReply == reply)
        m_refreshReply = nullptr;
    reply->deleteLater();

    qCInfo(lcHttpSession).nospace() << "Auth refresh finished: cycle=" << cycle << ", attempt=" << attempt
                                    << ", requestId=" << requestId << ", status=" << status
                                    << ", networkError=" << networkError << ", networkErrorText=" << networkErrorText
                                    << ", durationMs=" << scheduler()->currentUtc().toMSecsSinceEpoch() - sentAt
                                    << ", waiters=" << m_waiters;
    if (!current) {
        qCInfo(lcHttpSession).nospace() << "Auth refresh ignored after logout: cycle=" << cycle
                                        << ", attempt=" << attempt << ", requestId=" << requestId;
        return;
    }

    const QJsonObject token = body.value(QLatin1String("token")).toObject();
    // A 200 without an access token is no success; it goes on to the retry below like a network
    // error.
    if (status == 200 && !token.value(QLatin1String("accessToken")).toString().isEmpty()) {
        // Must be false before setTokens, because openEventStream refuses to open while a refresh
        // runs. The signal comes last, so that its listeners already find the new tokens.
        m_refreshInProgress = false;
        m_refreshRequestId.clear();
        m_apiManager->clearConnectionCache();
        m_authManager->clearConnectionCache();
        setTokens(token);
        emit accessTokenRefreshed(QString());
        return;
    }
    // These answers are final and are not retried. The refresh state is cleared first, so
    // closeSession finds no refresh running and does not emit accessTokenRefreshed a second time.
    if (status == 401 || status == 404) {
        m_refreshInProgress = false;
        m_refreshRequestId.clear();
        const QString message = sessionExpiredText();
        emit accessTokenRefreshed(message);
        closeSession(message, false);
        return;
    }
    // The count includes the attempt just finished: a start with 3 sends at most three requests,
    // and a start with 1 never retries.
    if (retries > 1) {
        const int delay = refreshRetryDelayMs(attempt);
        m_authManager->clearConnectionCache();
        qCInfo(lcHttpSession).nospace() << "Auth refresh retry scheduled: cycle=" << cycle << ", attempt=" << attempt
                                        << ", requestId=" << requestId << ", delayMs=" << delay
                                        << ", retriesRemaining=" << retries - 1;
        scheduler()->stop(m_retryTimer);
        m_retryTimer = scheduler()->start(delay, this, [this, cycle, retries]() {
            m_retryTimer = 0;
            // Checked again when the timer fires, so a retry of a cycle that has ended sends
            // nothing.
            if (m_refreshCycle == cycle && m_refreshInProgress && !m_sessionClosed)
                sendTokenRefresh(retries - 1);
        });
        return;
    }
    // Giving up leaves the session open and the old tokens in place, so a later call can start a
    // new cycle.
    m_refreshInProgress = false;
    m_refreshRequestId.clear();
    emit accessTokenRefreshed(tr("Server timeout. Please try again later."));
}

void HttpManager::enqueueReplay(QObject *request, std::function<void()> replay)
{
    if (m_sessionClosed || !request)
        return;
    m_replayQueue.append({request, std::move(replay)});
    // While a group is being sent or a timer waits, replayQueued takes care of the new entry
    // itself. Another timer here would cut the pause between groups short.
    if (!m_replayTickRunning && !scheduler()->isActive(m_replayTimer))
        m_replayTimer = scheduler()->start(0, this, [this]() { replayQueued(); });
}

void HttpManager::replayQueued()
{
    m_replayTimer = 0;
    if (m_sessionClosed) {
        m_replayQueue.clear();
        return;
    }
    // A replay may call enqueueReplay again before it returns; the flag makes that call only
    // append to the queue.
    m_replayTickRunning = true;
    for (int taken = 0; taken < kReplaysPerTick && !m_replayQueue.isEmpty(); ++taken) {
        // Taken off the queue before it runs, because the replay may change or clear the queue.
        const ReplayEntry entry = m_replayQueue.takeFirst();
        if (entry.request)
            entry.replay();
        // A replay can end the session, and then the rest must not be sent.
        if (m_sessionClosed)
            break;
    }
    m_replayTickRunning = false;
    if (m_sessionClosed)
        m_replayQueue.clear();
    else if (!m_replayQueue.isEmpty())
        m_replayTimer = scheduler()->start(kReplayTickMs, this, [this]() { replayQueued(); });
}

void HttpManager::addWaiter()
{
    ++m_waiters;
}

void HttpManager::removeWaiter()
{
    // Stays at 0 when removals outnumber additions.
    if (m_waiters > 0)
        --m_waiters;
}

void HttpManager::closeSession(const QString &message, bool keepServerSession)
{
    // The stream's end must not schedule a reconnect: its connection goes first.
    QObject::disconnect(m_apiManager, nullptr, this, nullptr);
    m_streamEndConnection = {};
    if (m_streamReply) {
        // Cut before the abort, so that the stream's last signals do not reach this object. The
        // reply itself is released by closeEventStream when the next stream is opened.
        m_streamReply->disconnect(this);
        m_streamReply->abort();
    }
    scheduler()->stop(m_reconnectTimer);
    m_reconnectTimer = 0;
    // Set before any signal goes out: a listener that asks for a refresh or a replay is then
    // turned away.
    m_sessionClosed = true;

    const bool refreshBusy = endRefreshCycle();
    scheduler()->stop(m_replayTimer);
    m_replayTimer = 0;
    m_replayQueue.clear();
    m_authManager->clearConnectionCache();

    // Whoever waits for the refresh would otherwise never hear of its end. The text is never empty
    // here, since an empty one stands for success.
    if (refreshBusy)
        emit accessTokenRefreshed(message.isEmpty() ? sessionExpiredText() : message);
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setSessionOpen(keepServerSession);
    // Emitted last, when all state is closed, so that a listener may log in again right away.
    emit config.serverLogout(message);
}

bool HttpManager::endRefreshCycle()
{
    // Read before the lines below clear it. It covers a running cycle, a reply still on its way
    // and the wait between two attempts.
    const bool busy = m_refreshInProgress || m_refreshReply || scheduler()->isActive(m_retryTimer);
    ++m_refreshCycle;
    m_refreshInProgress = false;
    m_refreshRequestId.clear();
    m_refreshAttempt = 0;
    scheduler()->stop(m_retryTimer);
    m_retryTimer = 0;
    if (QNetworkReply *reply = m_refreshReply.data()) {
        // The abort reports finished at once and so runs refreshFinished inside this call. With
        // the number raised and the pointer cleared, that reply is found outdated and is only
        // logged and freed.
        m_refreshReply = nullptr;
        reply->abort();
    }
    return busy;
}

void HttpManager::dropTokens()
{
    // A refresh still running would bring the session back: its answer is ignored.
    const bool refreshBusy = endRefreshCycle();
    // Cleared before the signal, so its listeners no longer find the old tokens. The session is
    // not marked as closed, and the event stream is left as it is.
    m_accessToken.clear();
    m_refreshToken.clear();
    m_expiresIn = 0;
    m_tokenTime = QDateTime();
    if (refreshBusy)
        emit accessTokenRefreshed(sessionExpiredText());
}

void HttpManager::closeEventStream()
{
    scheduler()->stop(m_reconnectTimer);
    m_reconnectTimer = 0;
    if (QNetworkReply *old = m_streamReply) {
        // Cleared before the abort, because the access manager still reports the reply as
        // finished. streamFinished then finds no match and schedules no reconnect.
        m_streamReply = nullptr;
        // Only this manager's connections: the reply's own signals carry the
        // abort to the network thread. Cut, the old transfer would keep running
        // and hold one of the few connections to the server for good.
        old->disconnect(this);
        old->abort();
        old->setParent(nullptr);
        // Deleted later, not now: this can run from a listener of newEvent while streamReceived
        // still works with the same reply.
        old->deleteLater();
    }
    // Drops a half-received event, which must not run into the first bytes of the next stream.
    m_streamParser.reset();
}

void HttpManager::openEventStream()
{
    closeEventStream();
    // The old stream is closed even when no new one may open. After a refresh that succeeds,
    // setTokens calls this method again.
    if (m_refreshInProgress || m_sessionClosed)
        return;

    QNetworkRequest request(QUrl(apiBaseUrl() + QStringLiteral("server-events")));
    HttpRequest::setAuthorization(request);
    HttpRequest::setClientHeaders(request);
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("text/event-stream"));
    // By the server-sent events standard this header asks for the events after the given id. The
    // id outlives a closed stream; 0 stands for none received yet.
    if (m_lastEventId != 0)
        request.setRawHeader(QByteArrayLiteral("Last-Event-ID"), QByteArray::number(m_lastEventId));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_streamReply = m_apiManager->get(request);
    connect(m_streamReply, &QNetworkReply::readyRead, this, &HttpManager::streamReceived);
    // A refused stream may come without a body, so its status is read from the head.
    QNetworkReply *reply = m_streamReply;
    connect(m_streamReply, &QNetworkReply::metaDataChanged, this, [this, reply]() {
        // A late signal of a stream that was replaced must not start a refresh for the current
        // one.
        if (reply != m_streamReply)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 401 && !m_refreshInProgress && !m_sessionClosed)
            startTokenRefresh(60);
    });
}

void HttpManager::streamReceived()
{
    QNetworkReply *reply = m_streamReply;
    // Signals of an earlier stream are ignored, since the bytes read below belong to the current
    // reply.
    if (!reply || sender() != reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Read for any status, so the body of a refused stream is thrown away instead of piling up.
    const QByteArray bytes = reply->readAll();
    if (status == 200) {
        // Only an open stream counts as a connection that works again.
        m_streamFailures = 0;
        const QList<ServerEventParser::Item> items = m_streamParser.feed(bytes);
        for (const ServerEventParser::Item &item : items) {
            // A listener may end the session or replace the stream.
            if (m_streamReply != reply || m_sessionClosed)
                break;
            // Ids are taken in turn with the events, so those behind a break are not recorded as
            // received.
            if (item.kind == ServerEventParser::Item::Id)
                m_lastEventId = item.id;
            else
                emit newEvent(item.action, formatData(item.data.toVariantMap()));
        }
    }
}

void HttpManager::streamFinished(QNetworkReply *reply)
{
    // The access manager reports each of its replies here, ordinary API calls among them; only the
    // current stream matters.
    if (!reply || reply != m_streamReply)
        return;
    m_streamReply = nullptr;
    reply->deleteLater();
    // Checked before counting: 900 failures lead to another try each, and the next one closes the
    // session. An answer of 200 with data sets the count back to 0.
    if (m_streamFailures >= kStreamFailureLimit) {
        closeSession(tr("Internet connection was lost!"), false);
        return;
    }
    ++m_streamFailures;
    // A reconnect still waiting is dropped, so at most one is pending.
    scheduler()->stop(m_reconnectTimer);
    m_reconnectTimer = scheduler()->start(kStreamReconnectMs, this, [this]() {
        m_reconnectTimer = 0;
        openEventStream();
    });
}

QVariantMap HttpManager::formatData(QVariantMap data)
{
    // Works on its own copy of the map. Only the top level is converted; maps and lists inside it
    // are not entered.
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString text = it.value().toString();
        if (DateHelper::isIsoDateTime(text))
            it.value() = DateHelper::toServerDateTime(QDateTime::fromString(text, Qt::ISODateWithMs));
    }
    return data;
}

#include "moc_httpmanager.cpp"
