#pragma once

#include "core/network/httpparams.h"
#include "core/network/httpresult.h"
#include "core/network/httpscheduler.h"

#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantList>

#include <memory>

class HttpManager;
class QNetworkReply;
class QNetworkRequest;

// One REST call of the service at a time: a verb with a path relative to the
// API root. Adds the server address, the client headers and the bearer token,
// waits for a token refresh when the token may not be used, retries temporary
// failures, follows redirects and server jobs, and ends every call with one
// finished(HttpResult), delivered on the GUI thread after the reply was parsed
// on the thread pool.
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    // The server job a request follows.
    struct ServerJob
    {
        bool done = false;
        QString jobId;
        QString queueName;

        bool hasReference() const { return !jobId.isEmpty() || !queueName.isEmpty(); }
        // Both texts equal and not both empty; the done flag is not compared.
        bool matches(const ServerJob &other) const
        {
            return hasReference() && jobId == other.jobId && queueName == other.queueName;
        }
    };

    explicit HttpRequest(QObject *parent = nullptr);
    ~HttpRequest() override;

    // Delete the request (deferred) right after it emitted finished.
    void setAutoDelete(bool on);
    // Whether a 429 answer is waited out and the call sent again (the default).
    // A call the user waits for at the form, such as a sign-in, turns it off:
    // the server's message then ends the call at once.
    void setRetryTooManyRequests(bool on);
    bool isBusy() const { return m_busy; }
    // The "jobId" of the server job the current call started; empty before the 202 answer.
    QString jobId() const { return m_jobId; }
    // The field names handed to the result's parser (an empty list keeps the parser's own).
    void setResultFields(const QStringList &fields);
    // Reply fields whose texts are taken as written, not read as date-times.
    void setLiteralResultFields(const QStringList &fields);
    // The next 202 reply finishes the call with the 202 result instead of following the job.
    void setFinishOnJobStart(bool on);
    // Cancels the followed job; before its reference is known, as soon as it is.
    void cancelJob(bool disconnectSignals = false);

    // The request's own query items; each value is percent-encoded (UTF-8,
    // everything but the unreserved characters).
    void setQueryItems(const QList<QPair<QString, QString>> &items);
    static void setRelations(QUrlQuery &query, const QJsonObject &relations, bool merge);

    void get(const QString &path);
    // GET of url with the query's items, each value percent-encoded once (UTF-8,
    // everything but the unreserved characters), written into the path.
    void getWithQuery(const QUrl &url, const QUrlQuery &query);
    void head(const QString &path);
    void deleteResource(const QString &path);
    // A GET through the media network manager with its disk cache.
    void getMedia(const QString &path, bool preferCache = true);
    // resendCount: how many times a failed POST is sent again (the invoice
    // generation passes 3). Every POST carries an "Idempotency-Key" that stays
    // the same for all its repeats. The body of post and put is params as a
    // JSON object, "{}" when empty; that of postBulk is items as a JSON array,
    // "[]" when empty.
    void post(const QString &path, const HttpParams &params = HttpParams(), int resendCount = 0);
    void put(const QString &path, const HttpParams &params = HttpParams());
    // Creates or updates one record: a POST to path while id cannot name a record
    // (an id that names none is never put into the path), else a PUT to path/id.
    void postOrPut(const QString &path, const QString &id, const HttpParams &params);
    void postBulk(const QString &path, const QVariantList &items, const QUrlQuery &query = QUrlQuery());
    // The same with items that are JSON already: sent as they are, unconverted.
    void postBulk(const QString &path, const QJsonArray &items, const QUrlQuery &query = QUrlQuery());
    // A multipart/form-data POST (post true) or PUT: the files (file name to
    // content) under fieldName, then the fields. A file part names only the last
    // part of its path, with each double quote as %22 and without line breaks.
    void multipart(const QString &path, const QMap<QString, QVariant> &files, const HttpParams &params = HttpParams(),
                   bool post = true, const QString &fieldName = QStringLiteral("file"));

    // "X-Client-Version", "User-Agent" and "X-Tenant-ID".
    static void setClientHeaders(QNetworkRequest &request);
    // A request carrying the client headers of the current tenant.
    static QNetworkRequest clientHeadersRequest();
    // "Authorization" with the current bearer token.
    static void setAuthorization(QNetworkRequest &request);
    // A relative path, or an absolute URL of the API server itself (same
    // scheme, host and port). Only such URLs get the session headers.
    static bool isServerUrl(const QUrl &url);
    // The API base address followed by path, with the request's own query
    // items unless it is following a server job.
    QUrl apiUrl(const QString &path) const;

    // The User-Agent text, built once per process.
    static QByteArray userAgent();

signals:
    void jobStarted();
    void jobCanceled();
    void finished(HttpResult result);
    void jobProgressChanged(int progress);

public slots:
    void handleEvents(int action, QVariantMap data);

protected:
    // A new result with the parser that suits this request kind; the shared
    // pointer deletes it deferred.
    virtual QSharedPointer<HttpResult> createResult(QObject *parent);
    // The deleter of results made by createResult.
    static void releaseResult(HttpResult *result);

    // The query's items as "key=value" pairs joined by "&", each value
    // percent-encoded once (UTF-8, everything but the unreserved characters).
    static QString encodedQuery(const QUrlQuery &query);

    // reasonPhraseOnly: error is the reply's HTTP reason phrase, the reply had no message.
    void fail(const QString &error, int status, bool reasonPhraseOnly = false);
    void finishRequest(QSharedPointer<HttpResult> result);

private:
    enum class Verb { Get, Head, Delete, Media, Post, Put, Bulk, Multipart };
    // Results parsed on the pool wait here for the GUI thread; shared with the
    // parsing tasks, so that a request deleted meanwhile is never delivered to.
    struct Inbox;
    enum class TokenWait { None, Send, Reply };

    // What a reply said, kept for the delayed repeat of its call.
    struct ReplyFacts
    {
        QUrl requestUrl;
        QString location;
        int status = 0;
        QNetworkAccessManager::Operation operation = QNetworkAccessManager::UnknownOperation;
        bool media = false;
    };

    void startCall(Verb verb, const QString &path);
    void startBulk(const QString &path, const QUrlQuery &query);
    void send();
    void dispatch(QNetworkRequest &request, bool serverUrl);
    void discardReply();
    void waitForToken(TokenWait wait);
    void tokenRefreshed(const QString &error);
    void handleResult(QNetworkReply *reply);
    void readReply(QNetworkReply *reply, const QSharedPointer<HttpResult> &result);
    // Moves what the reply has brought so far into m_received, so that a large
    // body is copied while it arrives rather than all at once after its last byte.
    void gather(QNetworkReply *reply);
    // The whole body: what was gathered and what is left in the reply.
    QByteArray takeBody(QNetworkReply *reply);
    void handleJobStarted(const QSharedPointer<HttpResult> &result);
    void handleNoContent(const QSharedPointer<HttpResult> &result);
    void scheduleRetry(const ReplyFacts &facts, qint64 delayMs);
    qint64 retryAfterDelay(QNetworkReply *reply);
    void resend(const ReplyFacts &facts, bool redirect);
    void fetchJobResult();
    void sendJobCancel();
    void resetCallState();
    void deliver(const HttpResult &result);
    // Runs fn after delayMs while the same call is still open.
    void later(qint64 delayMs, std::function<void()> fn);
    // The JSON body of a POST, PUT or bulk call.
    QByteArray jsonBody() const;

    QPointer<HttpManager> m_manager;
    // Guarded: the access managers, and their replies, end before the program does.
    QPointer<QNetworkReply> m_reply;
    QByteArray m_received;
    std::shared_ptr<Inbox> m_inbox;
    // The call: its verb and path, and what its body is built from.
    Verb m_verb = Verb::Get;
    QString m_callPath;
    HttpParams m_params;
    QMap<QString, QVariant> m_files;
    QVariantList m_bulkItems;
    QJsonArray m_bulkJson;
    bool m_bulkIsJson = false;
    QString m_fieldName;
    QByteArray m_idempotencyKey;
    bool m_preferCache = true;

    ReplyFacts m_lastFacts;
    QString m_path;
    QUrlQuery m_query;
    QStringList m_resultFields;
    QStringList m_literalResultFields;
    ServerJob m_job;
    QString m_jobId;
    QList<ServerJob> m_finishedJobs;
    // Progress the event stream told before the reply that names the job came
    // (the stream can overtake it), given out in order when it comes.
    struct EarlyProgress
    {
        ServerJob job;
        int progress = 0;
    };
    QList<EarlyProgress> m_earlyProgress;
    qint32 m_redirectCount = 0;
    qint32 m_resendCount = 0;
    qint32 m_retryCount = 0;
    qint32 m_authWaitCount = 0;
    quint64 m_tokenGenerationAtSend = 0;
    qint64 m_tooManyRequestsBackoff = 1000;
    qint64 m_unavailableBackoff = 5000;
    qint64 m_firstRetryTime = 0;
    quint64 m_callSerial = 0;
    TokenWait m_tokenWait = TokenWait::None;
    bool m_callOpen = false;
    bool m_mediaRefetched = false;
    bool m_busy = false;
    bool m_autoDelete = false;
    bool m_retryTooManyRequests = true;
    bool m_cancelRequested = false;
    bool m_cancelling = false;
    bool m_finishOnJobStart = false;
    bool m_followingJob = false;
    bool m_waitingForToken = false;
    // Set while the reply's finished signal is being handled.
    bool m_inReplyHandler = false;
    // Results handed to the pool or the inbox and not delivered yet.
    qsizetype m_undelivered = 0;
};
