#pragma once

#include "core/network/httpscheduler.h"
#include "core/network/servereventparser.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// The process-wide owner of the connection to the service: the server host,
// the network access managers (API calls and the event stream, token refresh,
// media with a disk cache), the session tokens and their claims, the token
// refresh protocol with the queue of requests waiting for it, the end of a
// session, and the server's event stream. Lives on the GUI thread.
class HttpManager : public QObject
{
    Q_OBJECT
public:
    // Program code uses instance(); tests make their own and put it in place
    // with setInstance().
    explicit HttpManager(QObject *parent = nullptr);
    ~HttpManager() override;

    static HttpManager *instance();
    // Replaces the manager that instance() returns (tests); nullptr restores
    // the process-wide one. The caller keeps ownership.
    static void setInstance(HttpManager *manager);

    void setHost(const QString &host);
    QString host() const { return m_host; }
    // The address of the REST API: the host (with "https://" in front unless it
    // starts with "http") followed by "/api/app/".
    QString apiBaseUrl() const;
    // The same address, parsed.
    QUrl apiBase() const { return m_apiBase; }

    // Stores the tokens of a token object ("accessToken", "refreshToken",
    // "expiresIn"), applies the access token's claims and (re)opens the event stream.
    void setTokens(const QJsonObject &token);
    // Points the media cache at "media" (and the sub-folder) in the cache
    // location and empties it.
    void setMediaCacheFolder(const QString &subFolder);
    bool isTokenValid() const;

    // Starts a refresh cycle unless one runs or the session is closed.
    void startTokenRefresh(int retries);
    // Queues a replay of a request that waited for a refresh; replays run on
    // the GUI thread, at most 5 every 500 ms, and only while request exists.
    void enqueueReplay(QObject *request, std::function<void()> replay);
    void addWaiter();
    void removeWaiter();
    // Ends the session (refused refresh, lost stream, duplicate login).
    void closeSession(const QString &message, bool keepServerSession);
    // Forgets both tokens (signing out) and ends a refresh that still runs; the
    // calls waiting for it fail with the session's end.
    void dropTokens();
    // (Re)opens the event stream "server-events".
    void openEventStream();
    // Ends the stream (and any reconnect) without ending the session.
    void closeEventStream();

    QString accessToken() const { return m_accessToken; }
    QString refreshToken() const { return m_refreshToken; }
    quint64 tokenGeneration() const { return m_tokenGeneration; }
    bool refreshInProgress() const { return m_refreshInProgress; }
    bool sessionClosed() const { return m_sessionClosed; }
    quint32 lastEventId() const { return m_lastEventId; }
    int streamFailures() const { return m_streamFailures; }
    QNetworkAccessManager *apiManager() const { return m_apiManager; }
    QNetworkAccessManager *mediaManager() const { return m_mediaManager; }
    QNetworkDiskCache *mediaCache() const { return m_mediaCache; }

signals:
    // Once per refresh outcome: an empty text on success, else the failure text.
    void accessTokenRefreshed(QString error = QString());
    void newEvent(int action, QVariantMap data);
    // The server refused a save of the record at `path` ("orders/57"), which
    // another user changed since it was read.
    void recordChangedElsewhere(QString path);

public slots:
    void streamReceived();
    void streamFinished(QNetworkReply *reply);
    // The event data with its top-level ISO 8601 date-time texts turned into
    // date-times on the company zone's wall clock.
    QVariantMap formatData(QVariantMap data);

private:
    struct ReplayEntry
    {
        QPointer<QObject> request;
        std::function<void()> replay;
    };

    void applyTokenClaims();
    // Stops the running refresh cycle, if any; true when one was busy.
    bool endRefreshCycle();
    void beginRefreshCycle();
    void sendTokenRefresh(int retries);
    void refreshFinished(QNetworkReply *reply, quint64 cycle, int attempt, const QString &requestId, qint64 sentAt,
                         int retries);
    void replayQueued();
    void connectStreamEnd();
    // The manager instance() makes when no other is in place.
    static HttpManager *processManager();
    // Run when the application object is destroyed: ends the process manager's
    // network access managers, and with them their threads.
    static void endTransfers();
    HttpScheduler *scheduler() const { return HttpScheduler::instance(); }

    QNetworkAccessManager *m_apiManager = nullptr;
    QNetworkAccessManager *m_authManager = nullptr;
    QNetworkAccessManager *m_mediaManager = nullptr;
    QNetworkDiskCache *m_mediaCache = nullptr;
    QNetworkReply *m_streamReply = nullptr;
    QPointer<QNetworkReply> m_refreshReply;
    QMetaObject::Connection m_streamEndConnection;
    HttpScheduler::TimerId m_retryTimer = 0;
    HttpScheduler::TimerId m_replayTimer = 0;
    HttpScheduler::TimerId m_reconnectTimer = 0;
    QList<ReplayEntry> m_replayQueue;
    ServerEventParser m_streamParser;
    QDateTime m_tokenTime;
    QString m_host;
    QString m_apiBaseUrl;
    QUrl m_apiBase;
    QString m_accessToken;
    QString m_refreshToken;
    QString m_refreshRequestId;
    quint32 m_lastEventId = 0;
    quint64 m_tokenGeneration = 0;
    quint64 m_refreshCycle = 0;
    qint32 m_expiresIn = 0;
    qint32 m_streamFailures = 0;
    qint32 m_refreshAttempt = 0;
    qint32 m_waiters = 0;
    bool m_refreshInProgress = false;
    bool m_sessionClosed = false;
    bool m_replayTickRunning = false;
};
