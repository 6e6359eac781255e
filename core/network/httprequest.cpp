#include "core/network/httprequest.h"

#include "core/app/appinfo.h"
#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QMimeDatabase>
#include <QMutex>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <sys/utsname.h>
#endif

#include <utility>

namespace {

constexpr int kMaxRedirects = 50;
constexpr qint64 kBackoffCapMs = 30000;
constexpr qint64 kFirstUnavailableBackoffMs = 5000;
constexpr qint64 kFirstTooManyRequestsBackoffMs = 1000;
constexpr qint64 kRetryWindowNs = 120'000'000'000;
constexpr qint64 kRetryAfterMarginMs = 1000;
constexpr qint64 kResendDelayMs = 100;
constexpr qint64 kRedirectDelayMs = 0;
constexpr qint64 kReplayDelayMs = 1;
constexpr qint64 kAutoDeleteDelayMs = 1;
// Other calls' jobs come by too: at most this many steps are kept
// while a call waits for its job's reference.
constexpr qsizetype kMaxEarlyProgress = 200;
constexpr char kMediaProperty[] = "getMedia";
constexpr char kApiPrefix[] = "/api/app/";

bool isRetryableNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

// A date-time for a request body: its wall-clock reading labelled with the
// company zone, written with milliseconds and the zone's offset.
QVariant serverDateTimeText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return nullValue();
    return DateHelper::toIsoString(DateHelper::asServerDateTime(dateTime));
}

// A body value as the server takes it (structure kept): date-times in the
// company zone, record references as numbers or null.
QVariant bodyValue(const QVariant &value)
{
    const int type = value.typeId();
    switch (type) {
    case QMetaType::QDateTime:
        return serverDateTimeText(value.toDateTime());
    case QMetaType::QString: {
        const QString text = value.toString();
        if (!DateHelper::isIsoDateTime(text))
            return value;
        // Only the wall-clock reading counts: one written without an offset is
        // read as UTC, so the computer's own zone can neither drop nor shift it.
        const bool hasOffset = text.size() != 19 && text.size() != 23;
        return serverDateTimeText(
            QDateTime::fromString(hasOffset ? text : text + QLatin1Char('Z'), Qt::ISODateWithMs));
    }
    case QMetaType::QDate:
        return value.toDate().isValid() ? value : nullValue();
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = bodyValue(it.value());
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant &element : list)
            element = bodyValue(element);
        return list;
    }
    default:
        break;
    }
    const QMetaType foreignKey = QMetaType::fromType<DB::ForeignKey>();
    if (type == foreignKey.id() || (type >= QMetaType::User && QMetaType::canConvert(value.metaType(), foreignKey))) {
        const QJsonValue json = value.value<DB::ForeignKey>().toJsonValue();
        return json.isNull() ? nullValue() : QVariant(qulonglong(json.toInteger()));
    }
    if (type == QMetaType::fromType<HttpParams>().id())
        return bodyValue(QVariant(QVariantMap(value.value<HttpParams>())));
    if (type == QMetaType::fromType<HttpLiteralText>().id())
        return value.value<HttpLiteralText>().text;
    return value;
}

// A file's name as a form's filename: the last part of a local path, with each
// double quote as %22 and line breaks dropped, so it cannot end its header.
QString formFileName(const QString &path)
{
    QString name = path.mid(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name.replace(QLatin1Char('"'), QLatin1String("%22"));
    return name;
}

QVariantMap bodyMap(const QVariantMap &params)
{
    return bodyValue(QVariant(params)).toMap();
}

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

// The host a pre-login redirect moves to: the bare host for the usual secure
// port, otherwise with its scheme and port so that the server stays reachable.
QString movedHost(const QUrl &target)
{
    if (target.scheme() == QLatin1String("https") && (target.port() == -1 || target.port() == 443))
        return target.host();
    return target.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString();
}

// A redirect from a secure address may lead only to another secure one.
bool lowersSecurity(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

// The file name of a Content-Disposition header: the RFC 5987 form first,
// then the plain one. Only the last path segment is kept.
QString dispositionFileName(const QByteArray &header)
{
    static const QRegularExpression extended(QStringLiteral(";\\s+filename[*]=UTF-8''\"?([^\"]*)\"?(?=;|$)"));
    static const QRegularExpression plain(QStringLiteral(";\\s+filename=\"?([^\"]*)\"?(?=;|$)"));
    const QString text = QString::fromUtf8(header);
    QString name;
    const QRegularExpressionMatch extendedMatch = extended.match(text);
    if (extendedMatch.hasMatch()) {
        name = QUrl::fromPercentEncoding(extendedMatch.captured(1).toUtf8());
    } else {
        const QRegularExpressionMatch plainMatch = plain.match(text);
        if (plainMatch.hasMatch())
            name = plainMatch.captured(1);
    }
    // A name is never a path: callers save files under it.
    name = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name.clear();
    return name;
}

QString systemDescription()
{
#ifdef Q_OS_WIN
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    return QStringLiteral("Windows NT %1.%2; Win64; x64").arg(version.majorVersion()).arg(version.minorVersion());
#else
#ifdef Q_OS_UNIX
    struct utsname name;
    if (uname(&name) == 0)
        return QStringLiteral("%1 %2; %3")
            .arg(QString::fromLocal8Bit(name.sysname), QString::fromLocal8Bit(name.release),
                 QString::fromLocal8Bit(name.machine));
#endif
    return QStringLiteral("%1 %2; %3")
        .arg(QSysInfo::kernelType(), QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
#endif
}

// The sign-in calls (sign-in, new password, password reset, sign-out) open or
// end a session: they never carry a token, and their 401 is the server's
// answer to the credentials, never a token to renew.
bool isSignInPath(const QString &path)
{
    return path.startsWith(QLatin1String("auth/"));
}

} // namespace

struct HttpRequest::Inbox : std::enable_shared_from_this<Inbox>
{
    QMutex mutex;
    QList<QSharedPointer<HttpResult>> parsed;
    // The request the results are for; used and cleared on the GUI thread only.
    HttpRequest *request = nullptr;

    // Any thread: queues a parsed result and asks the GUI thread to deliver it.
    void post(QSharedPointer<HttpResult> result, QObject *application);
    // On the GUI thread: hands the oldest parsed result to the request, if it still exists.
    void deliverNext();
};

HttpRequest::HttpRequest(QObject *parent)
    : QObject(parent)
{
    // Settings first: replies are parsed on worker threads, which read them.
    ConfigurationManager::instance();
    m_manager = HttpManager::instance();
    connect(m_manager, &HttpManager::newEvent, this, &HttpRequest::handleEvents);
}

HttpRequest::~HttpRequest()
{
    if (m_inbox)
        m_inbox->request = nullptr;
    if (m_waitingForToken && m_manager)
        m_manager->removeWaiter();
    discardReply();
    // The manager's signals are disconnected from this object by QObject's destructor.
}

void HttpRequest::setAutoDelete(bool on)
{
    m_autoDelete = on;
}

void HttpRequest::setRetryTooManyRequests(bool on)
{
    m_retryTooManyRequests = on;
}

void HttpRequest::setResultFields(const QStringList &fields)
{
    m_resultFields = fields;
}

void HttpRequest::setLiteralResultFields(const QStringList &fields)
{
    m_literalResultFields = fields;
}

void HttpRequest::setFinishOnJobStart(bool on)
{
    m_finishOnJobStart = on;
}

void HttpRequest::setQueryItems(const QList<QPair<QString, QString>> &items)
{
    QList<QPair<QString, QString>> encoded;
    encoded.reserve(items.size());
    for (const auto &item : items)
        encoded.append({item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second))});
    m_query.setQueryItems(encoded);
    m_followingJob = false;
}

QString HttpRequest::encodedQuery(const QUrlQuery &query)
{
    // Read fully decoded first, so that every value is encoded exactly once.
    QStringList items;
    const auto pairs = query.queryItems(QUrl::FullyDecoded);
    for (const auto &[key, value] : pairs)
        items.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return items.join(QLatin1Char('&'));
}

void HttpRequest::setRelations(QUrlQuery &query, const QJsonObject &relations, bool merge)
{
    query.addQueryItem(QStringLiteral("relations"),
                       QString::fromUtf8(QJsonDocument(relations).toJson(QJsonDocument::Compact)));
    query.addQueryItem(QStringLiteral("mergeRelations"), merge ? QStringLiteral("true") : QStringLiteral("false"));
}

QSharedPointer<HttpResult> HttpRequest::createResult(QObject *parent)
{
    return QSharedPointer<HttpResult>(new HttpResult(parent), &HttpRequest::releaseResult);
}

void HttpRequest::releaseResult(HttpResult *result)
{
    // Deleted where it lives; from a worker thread, by its own thread's event loop.
    if (result->thread() == QThread::currentThread())
        delete result;
    else
        result->deleteLater();
}

// ---- verbs -----------------------------------------------------------------

void HttpRequest::startCall(Verb verb, const QString &path)
{
    ++m_callSerial;
    m_callOpen = true;
    resetCallState();
    m_jobId.clear();
    m_verb = verb;
    m_callPath = path;
    m_preferCache = true;
    // Resends belong to the POST that asked for them, not to later calls.
    m_resendCount = 0;
    const bool isPost = verb == Verb::Post || verb == Verb::Bulk;
    m_idempotencyKey = isPost ? QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() : QByteArray();
    m_busy = true;
}

void HttpRequest::get(const QString &path)
{
    startCall(Verb::Get, path);
    send();
}

void HttpRequest::head(const QString &path)
{
    startCall(Verb::Head, path);
    send();
}

void HttpRequest::deleteResource(const QString &path)
{
    startCall(Verb::Delete, path);
    send();
}

void HttpRequest::getMedia(const QString &path, bool preferCache)
{
    startCall(Verb::Media, path);
    m_preferCache = preferCache;
    send();
}

void HttpRequest::post(const QString &path, const HttpParams &params, int resendCount)
{
    startCall(Verb::Post, path);
    m_resendCount = resendCount;
    m_params = params;
    send();
}

void HttpRequest::put(const QString &path, const HttpParams &params)
{
    startCall(Verb::Put, path);
    m_params = params;
    send();
}

void HttpRequest::postOrPut(const QString &path, const QString &id, const HttpParams &params)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        post(path, params);
    else
        put(path + QLatin1Char('/') + segment, params);
}

void HttpRequest::postBulk(const QString &path, const QVariantList &items, const QUrlQuery &query)
{
    startBulk(path, query);
    m_bulkItems = items;
    send();
}

void HttpRequest::postBulk(const QString &path, const QJsonArray &items, const QUrlQuery &query)
{
    startBulk(path, query);
    m_bulkJson = items;
    m_bulkIsJson = true;
    send();
}

void HttpRequest::startBulk(const QString &path, const QUrlQuery &query)
{
    QString bulkPath = path + QStringLiteral("/bulk");
    if (!query.isEmpty())
        bulkPath += QLatin1Char('?') + encodedQuery(query);
    startCall(Verb::Bulk, bulkPath);
}

void HttpRequest::multipart(const QString &path, const QMap<QString, QVariant> &files, const HttpParams &params,
                            bool post, const QString &fieldName)
{
    startCall(Verb::Multipart, path);
    m_files = files;
    m_params = params;
    m_fieldName = fieldName;
    if (post)
        m_idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    send();
}

// ---- headers and addresses ----------------------------------------------------

QByteArray HttpRequest::userAgent()
{
    static const QByteArray agent = QStringLiteral("%1/%2 (%3)")
                                        .arg(QLatin1String(AppInfo::kApplicationName),
                                             QLatin1String(AppInfo::kVersion), systemDescription())
                                        .toUtf8();
    return agent;
}

void HttpRequest::setClientHeaders(QNetworkRequest &request)
{
    request.setRawHeader(QByteArrayLiteral("X-Client-Version"), QByteArray(AppInfo::kVersion));
    request.setRawHeader(QByteArrayLiteral("User-Agent"), userAgent());
    request.setRawHeader(QByteArrayLiteral("X-Tenant-ID"),
                         ConfigurationManager::instance().getStringValue(ConfigurationManager::TenantName).toUtf8());
}

QNetworkRequest HttpRequest::clientHeadersRequest()
{
    // Setting raw headers one by one costs far more than sharing a request that
    // has them; the tenant is the one header that changes (at sign-in).
    thread_local QNetworkRequest prototype;
    thread_local QByteArray prototypeTenant;
    thread_local bool ready = false;
    const QByteArray tenant =
        ConfigurationManager::instance().getStringValue(ConfigurationManager::TenantName).toUtf8();
    if (!ready || tenant != prototypeTenant) {
        prototype = QNetworkRequest();
        setClientHeaders(prototype);
        prototypeTenant = tenant;
        ready = true;
    }
    return prototype;
}

void HttpRequest::setAuthorization(QNetworkRequest &request)
{
    // The token is long and changes only when it is refreshed: its header is
    // written once per token, not once per call.
    thread_local QString headerToken;
    thread_local QByteArray header;
    const QString token = HttpManager::instance()->accessToken();
    if (token.isEmpty()) {
        // Signed out: nothing of the old session stays behind.
        headerToken.clear();
        header.clear();
        request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer "));
        return;
    }
    if (header.isEmpty() || token != headerToken) {
        header = QStringLiteral("Bearer %1").arg(token).toUtf8();
        headerToken = token;
    }
    request.setRawHeader(QByteArrayLiteral("Authorization"), header);
}

bool HttpRequest::isServerUrl(const QUrl &url)
{
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty())
        return true;
    const QUrl base = HttpManager::instance()->apiBase();
    return url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0
           && host.compare(base.host(QUrl::FullyDecoded), Qt::CaseInsensitive) == 0
           && url.port(defaultPort(url.scheme().toLower())) == base.port(defaultPort(base.scheme().toLower()));
}

QUrl HttpRequest::apiUrl(const QString &path) const
{
    QUrl url(m_manager->apiBaseUrl() + path, QUrl::TolerantMode);
    if (!m_query.isEmpty() && !m_followingJob)
        url.setQuery(m_query);
    return url;
}

// ---- sending ----------------------------------------------------------------

void HttpRequest::send()
{
    // What this attempt ends in is never delivered inside the call that starts it.
    m_inReplyHandler = false;
    discardReply();
    // No manager, or the program is ending (its access managers are gone).
    if (!m_manager || !m_manager->apiManager()) {
        fail(tr("Unable to connect to the server"), 0);
        return;
    }
    const QString path = m_callPath;
    QNetworkRequest request;
    if (!isServerUrl(QUrl(path))) {
        // Outside storage: the address as given, and nothing of the session.
        request.setUrl(QUrl(path));
        dispatch(request, false);
        return;
    }
    m_path = path;
    const bool stale = m_tokenGenerationAtSend != 0 && m_tokenGenerationAtSend != m_manager->tokenGeneration();
    if (m_manager->accessToken().isEmpty() || isSignInPath(path)) {
        request.setRawHeader(QByteArrayLiteral("X-Client-Version"), QByteArray(AppInfo::kVersion));
        request.setRawHeader(QByteArrayLiteral("User-Agent"), userAgent());
        request.setUrl(apiUrl(path));
        dispatch(request, true);
        return;
    }
    const bool valid = m_manager->isTokenValid();
    const bool refreshing = m_manager->refreshInProgress();
    if (valid && !refreshing) {
        request = clientHeadersRequest();
        m_tokenGenerationAtSend = m_manager->tokenGeneration();
        setAuthorization(request);
        request.setUrl(apiUrl(path));
        dispatch(request, true);
        return;
    }
    if (refreshing && stale) {
        waitForToken(TokenWait::Send);
        return;
    }
    if (m_authWaitCount <= 0) {
        ++m_authWaitCount;
        waitForToken(TokenWait::Send);
        return;
    }
    fail(tr("Unable to authorize the request after refreshing the session."), 401);
}

QByteArray HttpRequest::jsonBody() const
{
    // An empty payload is a document too ("{}", "[]"), never a bare request.
    if (m_verb == Verb::Bulk && m_bulkIsJson)
        return QJsonDocument(m_bulkJson).toJson(QJsonDocument::Compact);
    if (m_verb == Verb::Bulk)
        return QJsonDocument(QJsonArray::fromVariantList(bodyValue(QVariant(m_bulkItems)).toList()))
            .toJson(QJsonDocument::Compact);
    return QJsonDocument(QJsonObject::fromVariantMap(bodyMap(m_params))).toJson(QJsonDocument::Compact);
}

void HttpRequest::dispatch(QNetworkRequest &request, bool serverUrl)
{
    QNetworkAccessManager *api = m_manager->apiManager();
    const QByteArray jsonType = QByteArrayLiteral("application/json");
    // The key names the POST and its repeats; a job's result fetch and its
    // cancellation are calls of their own.
    const bool keyed = m_verb == Verb::Post || m_verb == Verb::Bulk || m_verb == Verb::Multipart;
    if (serverUrl && keyed && !m_idempotencyKey.isEmpty())
        request.setRawHeader(QByteArrayLiteral("Idempotency-Key"), m_idempotencyKey);

    QNetworkReply *reply = nullptr;
    switch (m_verb) {
    case Verb::Get:
        reply = api->get(request);
        break;
    case Verb::Head:
        reply = api->head(request);
        break;
    case Verb::Delete:
        reply = api->deleteResource(request);
        break;
    case Verb::Media: {
        if (m_preferCache) {
            const bool cached = m_manager->mediaCache()->metaData(request.url()).isValid();
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                 cached ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferCache);
        }
        reply = m_manager->mediaManager()->get(request);
        reply->setProperty(kMediaProperty, true);
        break;
    }
    case Verb::Post:
    case Verb::Bulk:
        request.setHeader(QNetworkRequest::ContentTypeHeader, jsonType);
        reply = api->post(request, jsonBody());
        break;
    case Verb::Put:
        request.setHeader(QNetworkRequest::ContentTypeHeader, jsonType);
        reply = api->put(request, jsonBody());
        break;
    case Verb::Multipart: {
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const QMimeDatabase mimeTypes;
        for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
            const QByteArray bytes = it.value().toByteArray();
            const QString name = formFileName(it.key());
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(m_fieldName, name));
            part.setRawHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(bytes.size()));
            part.setRawHeader(QByteArrayLiteral("Content-Type"),
                              mimeTypes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toUtf8());
            part.setBody(bytes);
            body->append(part);
        }
        const QVariantMap fields = bodyMap(m_params);
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            const QVariant &value = it.value();
            if (!value.isValid() || value.isNull())
                continue;
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
            const QVariantList list = value.canConvert<QVariantList>() ? value.toList() : QVariantList();
            const QVariantMap map = value.toMap();
            if (!list.isEmpty() && !value.canConvert<QString>()) {
                part.setRawHeader(QByteArrayLiteral("Content-Type"), jsonType);
                part.setBody(QJsonDocument(QJsonArray::fromVariantList(list)).toJson(QJsonDocument::Compact));
            } else if (!map.isEmpty()) {
                part.setRawHeader(QByteArrayLiteral("Content-Type"), jsonType);
                part.setBody(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
            } else {
                part.setBody(value.toString().toUtf8());
            }
            body->append(part);
        }
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("multipart/form-data; boundary=\"") + body->boundary() + '"');
        const bool isPost = !m_idempotencyKey.isEmpty();
        reply = isPost ? api->post(request, body) : api->put(request, body);
        body->setParent(reply);
        if (!isPost)
            m_manager->mediaCache()->remove(request.url());
        break;
    }
    }
    // Qt starts a transfer with a body only on the next turn of the event loop (one
    // without a body at once), and hands the body to its network thread on a later
    // one: a page that goes on working after asking (a payee's tables rebinding to
    // their new model) kept its calls from leaving by as much. Started here, as a GET
    // is, the network thread has the call at once and asks for the body on the first
    // turn. Nothing is emitted by the start itself: the reply's signals come later.
    if (m_verb == Verb::Post || m_verb == Verb::Bulk || m_verb == Verb::Put || m_verb == Verb::Multipart)
        QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
    m_reply = reply;
    m_received.clear();
    connect(reply, &QNetworkReply::readyRead, this, [this, reply]() { gather(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        // A call that ends here, in the reply's own signal, may be delivered at once.
        const QPointer<HttpRequest> self(this);
        m_inReplyHandler = true;
        handleResult(reply);
        if (self)
            m_inReplyHandler = false;
    });
}

void HttpRequest::discardReply()
{
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    if (!reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    m_received.clear();
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

void HttpRequest::gather(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    QByteArray chunk = reply->readAll();
    if (!m_received.isEmpty()) {
        m_received.append(chunk);
        return;
    }
    // Room for the announced body at once (within reason: the header is the
    // sender's word); a body in one piece is kept as it came, without a copy.
    constexpr qint64 kMostReserved = 64 * 1024 * 1024;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > chunk.size() && announced <= kMostReserved) {
        m_received.reserve(announced);
        m_received.append(chunk);
    } else {
        m_received = std::move(chunk);
    }
}

QByteArray HttpRequest::takeBody(QNetworkReply *reply)
{
    QByteArray body = std::exchange(m_received, QByteArray());
    if (reply->bytesAvailable() > 0) {
        if (body.isEmpty())
            return reply->readAll();
        body.append(reply->readAll());
    }
    return body;
}

void HttpRequest::waitForToken(TokenWait wait)
{
    // After the session ended no refresh will come: the call ends here.
    if (m_manager->sessionClosed()) {
        fail(tr("Your session has expired. Please login again."), 0);
        return;
    }
    m_tokenWait = wait;
    if (m_waitingForToken)
        return;
    m_waitingForToken = true;
    m_manager->addWaiter();
    connect(m_manager, &HttpManager::accessTokenRefreshed, this, &HttpRequest::tokenRefreshed,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    m_manager->startTokenRefresh(60);
}

void HttpRequest::tokenRefreshed(const QString &error)
{
    m_waitingForToken = false;
    if (m_manager)
        m_manager->removeWaiter();
    const TokenWait wait = std::exchange(m_tokenWait, TokenWait::None);
    if (wait == TokenWait::None || !m_callOpen || !m_manager)
        return;
    if (!error.isEmpty()) {
        fail(error, 0);
        return;
    }
    const quint64 serial = m_callSerial;
    m_manager->enqueueReplay(this, [this, serial, wait]() {
        if (serial != m_callSerial || !m_callOpen)
            return;
        if (wait == TokenWait::Send)
            send();
        else
            later(kReplayDelayMs, [this]() { resend({}, false); });
    });
}

void HttpRequest::later(qint64 delayMs, std::function<void()> fn)
{
    const quint64 serial = m_callSerial;
    HttpScheduler::instance()->start(delayMs, this, [this, serial, fn = std::move(fn)]() {
        if (serial == m_callSerial && m_callOpen)
            fn();
    });
}

// ---- replies ----------------------------------------------------------------

void HttpRequest::handleResult(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    QSharedPointer<HttpResult> result = createResult(nullptr);
    if (result->parser) {
        result->parser->setFields(m_resultFields);
        result->parser->setLiteralFields(m_literalResultFields);
    }

    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError networkError = reply->error();
    // A body cut off in transfer is no success.
    if (status >= 200 && status < 300 && networkError != QNetworkReply::NoError)
        status = 0;
    // The manager's transfer timeout ends a stalled reply as cancelled. The
    // request's own aborts never arrive here (it lets go of a reply before
    // aborting it), so a cancelled reply is one that timed out.
    const bool timedOut =
        networkError == QNetworkReply::OperationCanceledError || networkError == QNetworkReply::TimeoutError;
    const QNetworkAccessManager::Operation operation = reply->operation();
    const bool getOrHead =
        operation == QNetworkAccessManager::GetOperation || operation == QNetworkAccessManager::HeadOperation;
    const bool retryable = status == 502 || status == 503 || status == 522
                           || (getOrHead && (status == 504 || timedOut || isRetryableNetworkError(networkError)));
    // A redirect without a target is answered like an error.
    const bool redirect = (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
                          && !reply->rawHeader(QByteArrayLiteral("Location")).trimmed().isEmpty();

    if (!redirect)
        m_redirectCount = 0;
    if (status != 429)
        m_tooManyRequestsBackoff = kFirstTooManyRequestsBackoffMs;
    if (!retryable)
        m_unavailableBackoff = kFirstUnavailableBackoffMs;

    ReplyFacts facts;
    facts.requestUrl = reply->request().url();
    facts.location = QString::fromUtf8(reply->rawHeader(QByteArrayLiteral("Location")));
    facts.status = status;
    facts.operation = operation;
    facts.media = reply->property(kMediaProperty).toBool();

    if (status >= 200 && status < 300) {
        readReply(reply, result);
        if (status == 202) {
            result->readJsonBody();
            handleJobStarted(result);
        }
        else if (status == 204)
            handleNoContent(result);
        else {
            m_job = ServerJob();
            finishRequest(result);
        }
        return;
    }
    if (redirect) {
        ++m_redirectCount;
        if (lowersSecurity(facts.requestUrl, facts.requestUrl.resolved(QUrl(facts.location)))) {
            m_redirectCount = 0;
            fail(tr("The server redirected the request from a secure address to an insecure one; "
                    "the redirect was refused."),
                 status);
        } else if (m_redirectCount < kMaxRedirects) {
            later(kRedirectDelayMs, [this, facts]() { resend(facts, true); });
        } else {
            m_redirectCount = 0;
            result->error = tr("Maximum redirects reached! Unable to perform request!");
            finishRequest(result);
        }
        return;
    }
    m_lastFacts = facts;
    // A refused token is renewed; without any token, or on a sign-in call, there
    // is nothing to renew and the server's refusal is the answer.
    if (status == 401 && isServerUrl(facts.requestUrl) && !m_manager->accessToken().isEmpty()
        && !isSignInPath(m_path)) {
        if (m_tokenGenerationAtSend != m_manager->tokenGeneration()) {
            const quint64 serial = m_callSerial;
            m_manager->enqueueReplay(this, [this, serial]() {
                if (serial == m_callSerial && m_callOpen)
                    later(kReplayDelayMs, [this]() { resend({}, false); });
            });
        } else if (m_authWaitCount > 0) {
            fail(tr("Unable to authorize the request after refreshing the session."), status);
        } else {
            ++m_authWaitCount;
            waitForToken(TokenWait::Reply);
        }
        return;
    }
    if (retryable) {
        const qint64 delay = m_unavailableBackoff;
        m_unavailableBackoff = qMin(delay * 2, kBackoffCapMs);
        scheduleRetry(facts, delay);
        return;
    }
    if (status == 429 && m_retryTooManyRequests) {
        scheduleRetry(facts, retryAfterDelay(reply));
        return;
    }
    if (m_resendCount > 0) {
        --m_resendCount;
        later(kResendDelayMs, [this, facts]() { resend(facts, false); });
        return;
    }
    if (status == 403 && facts.media && !m_mediaRefetched && !isServerUrl(facts.requestUrl)) {
        // An expired link to outside storage: ask the server for the file again.
        m_manager->mediaCache()->remove(facts.requestUrl);
        m_manager->mediaCache()->remove(apiUrl(m_path));
        m_mediaRefetched = true;
        m_verb = Verb::Media;
        m_preferCache = true;
        m_callPath = m_path;
        m_busy = true;
        send();
        return;
    }
    if (timedOut) {
        // An aborted reply has nothing more to read.
        fail(tr("The server is temporarily unavailable. Please try again later."), status);
        return;
    }
    // A save refused because another user changed the record meanwhile: the
    // window that sent it offers to read it again.
    if (status == 409 && reply->rawHeader(QByteArrayLiteral("X-Changed-Elsewhere")) == "1")
        emit m_manager->recordChangedElsewhere(m_path);
    QString text = QJsonDocument::fromJson(takeBody(reply)).object().value(QLatin1String("message")).toString();
    if (text.isEmpty() && status > 0) {
        fail(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), status, true);
        return;
    }
    fail(text.isEmpty() ? tr("Unable to connect to the server") : text, status);
}

void HttpRequest::readReply(QNetworkReply *reply, const QSharedPointer<HttpResult> &result)
{
    if (reply->rawHeader(QByteArrayLiteral("Content-Type")).startsWith("application/json")) {
        // Read into json with the rows, on the worker thread.
        result->setJsonBody(takeBody(reply));
        return;
    }
    result->data = takeBody(reply);
    result->contentLength = reply->rawHeader(QByteArrayLiteral("Content-Length")).toUInt();
    const QByteArray disposition = reply->rawHeader(QByteArrayLiteral("Content-Disposition"));
    if (!disposition.isEmpty())
        result->fileName = dispositionFileName(disposition);
}

void HttpRequest::scheduleRetry(const ReplyFacts &facts, qint64 delayMs)
{
    const qint64 now = HttpScheduler::instance()->steadyNanoseconds();
    if (m_retryCount == 0)
        m_firstRetryTime = now;
    ++m_retryCount;
    if (now + delayMs * 1'000'000 - m_firstRetryTime <= kRetryWindowNs) {
        later(delayMs, [this, facts]() { resend(facts, false); });
        return;
    }
    fail(facts.status == 429 ? tr("Too many requests. Please try again later.")
                             : tr("The server is temporarily unavailable. Please try again later."),
         facts.status);
}

qint64 HttpRequest::retryAfterDelay(QNetworkReply *reply)
{
    const QByteArray header = reply->rawHeader(QByteArrayLiteral("Retry-After")).trimmed();
    if (!header.isEmpty()) {
        bool number = !header.startsWith('+') && !header.startsWith('-');
        const qint64 seconds = number ? header.toLongLong(&number) : -1;
        if (number && seconds >= 0)
            return qMin<qint64>(seconds, std::numeric_limits<qint32>::max()) * 1000 + kRetryAfterMarginMs;
        if (!number) {
            // HTTP writes its dates with the zone "GMT", which the RFC 2822 reader
            // does not take; it is the offset +0000.
            QString text = QString::fromLatin1(header);
            static const QRegularExpression universalZone(QStringLiteral("\\s(GMT|UTC|UT)$"));
            text.replace(universalZone, QStringLiteral(" +0000"));
            const QDateTime until = QDateTime::fromString(text, Qt::RFC2822Date);
            const QDateTime now = HttpScheduler::instance()->currentUtc();
            if (until.isValid() && until > now)
                return now.secsTo(until) * 1000 + kRetryAfterMarginMs;
        }
    }
    const qint64 delay = m_tooManyRequestsBackoff;
    m_tooManyRequestsBackoff = qMin(delay * 2, kBackoffCapMs);
    return delay;
}

void HttpRequest::resend(const ReplyFacts &given, bool redirect)
{
    const ReplyFacts facts = redirect ? given : (given.operation == QNetworkAccessManager::UnknownOperation ? m_lastFacts : given);
    QString target;
    if (redirect) {
        const QUrl location = facts.requestUrl.resolved(QUrl(facts.location));
        target = location.toString();
        const bool secureTarget = location.scheme() == QLatin1String("https") && !location.host().isEmpty();
        if (m_manager->accessToken().isEmpty() && (facts.status == 301 || facts.status == 302) && secureTarget) {
            // The server has moved before login: follow it from now on. A plain
            // address is followed for this call only, never kept.
            const QString host = movedHost(location);
            if (facts.status == 301)
                ConfigurationManager::instance().setValue(ConfigurationManager::ServerHost, host);
            m_manager->setHost(host);
            target = location.path().remove(QLatin1String(kApiPrefix));
        }
    } else {
        target = facts.requestUrl.toString();
    }
    // An address on the server becomes a path again.
    target.remove(m_manager->apiBaseUrl());
    target.remove(m_manager->apiBase().toString());

    switch (facts.operation) {
    case QNetworkAccessManager::HeadOperation:
        m_verb = Verb::Head;
        break;
    case QNetworkAccessManager::GetOperation:
        m_verb = facts.media ? Verb::Media : Verb::Get;
        m_preferCache = true;
        break;
    case QNetworkAccessManager::DeleteOperation:
        m_verb = Verb::Delete;
        break;
    default:
        // PUT and POST repeat the body of the call.
        break;
    }
    m_callPath = target;
    m_busy = true;
    send();
}

// ---- server jobs and media events --------------------------------------------

void HttpRequest::handleJobStarted(const QSharedPointer<HttpResult> &result)
{
    const QJsonObject body = result->json.object();
    ServerJob job;
    job.jobId = body.value(QLatin1String("jobId")).toVariant().toString();
    job.queueName = body.value(QLatin1String("queueName")).toVariant().toString();
    if (!job.hasReference()) {
        result->status = 202;
        result->error = tr("The server did not return a job reference.");
        finishRequest(result);
        return;
    }
    m_job = job;
    m_jobId = job.jobId;
    const QPointer<HttpRequest> self(this);
    const quint64 serial = m_callSerial;
    emit jobStarted();
    if (!self || serial != m_callSerial || !m_callOpen)
        return;
    // A cancel asked for before the reference came wins, even over a job that has
    // finished meanwhile: its result is never fetched.
    if (m_cancelRequested) {
        emit jobCanceled();
        if (!self || serial != m_callSerial || !m_callOpen)
            return;
        sendJobCancel();
        disconnect(this, &HttpRequest::jobProgressChanged, nullptr, nullptr);
        disconnect(this, &HttpRequest::finished, nullptr, nullptr);
        return;
    }
    const QList<EarlyProgress> early = std::exchange(m_earlyProgress, {});
    for (const EarlyProgress &told : early) {
        if (!told.job.matches(m_job))
            continue;
        m_job.done = told.progress == 100;
        emit jobProgressChanged(told.progress);
        if (!self || serial != m_callSerial || !m_callOpen)
            return;
    }
    for (const ServerJob &finishedJob : std::as_const(m_finishedJobs)) {
        if (finishedJob.matches(m_job)) {
            fetchJobResult();
            return;
        }
    }
    if (m_finishOnJobStart)
        finishRequest(result);
}

void HttpRequest::handleNoContent(const QSharedPointer<HttpResult> &result)
{
    if (!m_followingJob || !m_job.hasReference()) {
        m_job = ServerJob();
        finishRequest(result);
        return;
    }
    if (m_cancelling) {
        m_job = ServerJob();
        result->status = 204;
        result->error = tr("The job was canceled.");
        finishRequest(result);
        return;
    }
    if (m_job.done) {
        m_job = ServerJob();
        finishRequest(result);
        return;
    }
    result->status = 204;
    result->error = tr("The job has not finished: the server returned no result.");
    finishRequest(result);
}

void HttpRequest::fetchJobResult()
{
    m_followingJob = true;
    m_busy = true;
    m_verb = Verb::Get;
    m_callPath = QStringLiteral("jobs/%1/%2/result").arg(m_job.queueName, m_job.jobId);
    send();
}

void HttpRequest::sendJobCancel()
{
    if (!m_callOpen) {
        ++m_callSerial;
        m_callOpen = true;
    }
    m_followingJob = true;
    m_cancelling = true;
    m_busy = true;
    m_verb = Verb::Delete;
    m_callPath = QStringLiteral("jobs/%1/%2").arg(m_job.queueName, m_job.jobId);
    send();
}

void HttpRequest::cancelJob(bool disconnectSignals)
{
    if (!m_job.hasReference()) {
        // Carried out when the job's reference arrives; only a running call has one coming.
        if (m_busy)
            m_cancelRequested = true;
        return;
    }
    const QPointer<HttpRequest> self(this);
    emit jobCanceled();
    if (!self)
        return;
    sendJobCancel();
    if (disconnectSignals) {
        disconnect(this, &HttpRequest::jobProgressChanged, nullptr, nullptr);
        disconnect(this, &HttpRequest::finished, nullptr, nullptr);
    }
}

void HttpRequest::handleEvents(int action, QVariantMap data)
{
    switch (action) {
    case 1130: {
        if (!m_busy)
            return;
        const ServerJob job{false, data.value(QStringLiteral("id")).toString(),
                            data.value(QStringLiteral("queueName")).toString()};
        bool ok = false;
        int progress = data.value(QStringLiteral("progress")).toInt(&ok);
        if (!ok)
            progress = 0;
        if (!job.matches(m_job)) {
            if (!m_job.hasReference() && job.hasReference() && m_earlyProgress.size() < kMaxEarlyProgress)
                m_earlyProgress.append({job, progress});
            return;
        }
        m_job.done = progress == 100;
        emit jobProgressChanged(progress);
        break;
    }
    case 1131: {
        if (!m_busy)
            return;
        const ServerJob job{false, data.value(QStringLiteral("id")).toString(),
                            data.value(QStringLiteral("queueName")).toString()};
        const bool known = std::any_of(m_finishedJobs.cbegin(), m_finishedJobs.cend(),
                                       [&job](const ServerJob &finishedJob) { return finishedJob.matches(job); });
        if (!known && job.hasReference())
            m_finishedJobs.append(job);
        // Only progress 100 marks the job done: a result fetch answered
        // 204 before it is an error (handleNoContent).
        if (job.matches(m_job) && !m_followingJob)
            fetchJobResult();
        break;
    }
    case 1140: {
        if (!m_manager)
            return;
        QString file = data.value(QStringLiteral("url")).toString() + QStringLiteral("/file");
        if (file.startsWith(QLatin1String(kApiPrefix)))
            file.remove(QLatin1String(kApiPrefix));
        QUrl url(m_manager->apiBaseUrl() + file);
        if (!m_query.isEmpty() && !m_followingJob)
            url.setQuery(m_query);
        m_manager->mediaCache()->remove(url);
        break;
    }
    case 1141: {
        if (!m_manager)
            return;
        QString record = data.value(QStringLiteral("url")).toString();
        if (record.startsWith(QLatin1String(kApiPrefix)))
            record.remove(QLatin1String(kApiPrefix));
        m_manager->mediaCache()->remove(apiUrl(record + QStringLiteral("/photo")));
        m_manager->mediaCache()->remove(apiUrl(record + QStringLiteral("/photoThumb")));
        break;
    }
    default:
        break;
    }
}

// ---- the end of a call ----------------------------------------------------------

void HttpRequest::resetCallState()
{
    m_mediaRefetched = false;
    m_cancelRequested = false;
    m_cancelling = false;
    m_followingJob = false;
    m_retryCount = 0;
    m_authWaitCount = 0;
    m_redirectCount = 0;
    m_tokenGenerationAtSend = 0;
    m_tooManyRequestsBackoff = kFirstTooManyRequestsBackoffMs;
    m_unavailableBackoff = kFirstUnavailableBackoffMs;
    m_params.clear();
    m_files.clear();
    m_bulkItems.clear();
    m_bulkJson = QJsonArray();
    m_bulkIsJson = false;
    m_finishedJobs.clear();
    m_earlyProgress.clear();
    m_tokenWait = TokenWait::None;
    m_lastFacts = ReplyFacts();
}

void HttpRequest::fail(const QString &error, int status, bool reasonPhraseOnly)
{
    QSharedPointer<HttpResult> result = createResult(nullptr);
    if (result->parser) {
        result->parser->setFields(m_resultFields);
        result->parser->setLiteralFields(m_literalResultFields);
    }
    result->status = status;
    result->error = error;
    result->reasonPhraseOnly = reasonPhraseOnly;
    finishRequest(result);
}

void HttpRequest::finishRequest(QSharedPointer<HttpResult> result)
{
    if (!m_callOpen)
        return;
    m_callOpen = false;
    resetCallState();
    m_busy = false;
    m_finishOnJobStart = false;
    discardReply();

    // Parsed on the thread pool, delivered on the GUI thread while the request
    // exists. A failure or a small body is read here: handing it to the pool
    // and back costs the GUI thread more than reading it. Read in the reply's
    // own signal with nothing delivered before it still to come, it is
    // delivered at once (a call never ends inside the verb that started it:
    // that goes through the event loop).
    const bool inReplyHandler = std::exchange(m_inReplyHandler, false);
    const bool light = result->isLightToParse();
    if (light) {
        result->parse();
        if (inReplyHandler && m_undelivered == 0) {
            deliver(*result);
            return;
        }
    }
    if (!m_inbox) {
        m_inbox = std::make_shared<Inbox>();
        m_inbox->request = this;
    }
    ++m_undelivered;
    QObject *const application = QCoreApplication::instance();
    if (light) {
        m_inbox->post(std::move(result), application);
        return;
    }
    QThreadPool::globalInstance()->start([inbox = m_inbox, result = std::move(result), application]() mutable {
        result->parse();
        inbox->post(std::move(result), application);
    });
}

void HttpRequest::Inbox::post(QSharedPointer<HttpResult> result, QObject *application)
{
    {
        const QMutexLocker lock(&mutex);
        parsed.append(std::move(result));
    }
    if (!application)
        return;
    // The posted call holds the inbox only weakly: a posted call that is never
    // run is destroyed inside the event queue's lock when the program ends, and
    // releasing a result there (its deleter may post a deferred deletion) would
    // block the GUI thread for good.
    QMetaObject::invokeMethod(
        application,
        [waiting = std::weak_ptr<Inbox>(weak_from_this())]() {
            if (const std::shared_ptr<Inbox> inbox = waiting.lock())
                inbox->deliverNext();
        },
        Qt::QueuedConnection);
}

void HttpRequest::Inbox::deliverNext()
{
    QSharedPointer<HttpResult> result;
    {
        const QMutexLocker lock(&mutex);
        if (parsed.isEmpty())
            return;
        result = parsed.takeFirst();
    }
    if (request) {
        --request->m_undelivered;
        request->deliver(*result);
    }
}

void HttpRequest::deliver(const HttpResult &result)
{
    const QPointer<HttpRequest> self(this);
    emit finished(result);
    if (self && m_autoDelete)
        HttpScheduler::instance()->start(kAutoDeleteDelayMs, this, [this]() { deleteLater(); });
}

#include "moc_httprequest.cpp"
