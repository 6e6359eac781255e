/*
 * Downloads repository resources asynchronously and keeps the outcome of the task built on it.
 * fetch() hands its callback either the bytes or a non-empty error text, and fail() and succeed()
 * record the result that errorCode() and errorText() return.
 */
#include "core/update/updatetask.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

UpdateTask::UpdateTask(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
}

QUrl UpdateTask::repositoryUrl(const QString &location, const QString &baseFolder)
{
    if (location.isEmpty())
        return {};
    const QUrl given(location);
    // A one-letter scheme is a drive: "C:/repo" parses with the scheme "c" and must be taken as a
    // local path.
    QUrl url = given.scheme().length() > 1 ? given
                                           : QUrl::fromLocalFile(QDir(baseFolder).absoluteFilePath(location));
    // Files of the repository resolve against the folder, not its parent.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QString UpdateTask::replyError(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    // Replies without an HTTP status, such as those for file addresses, read as 0 here and pass.
    if (status != 0 && status != 200)
        return tr("The server answered %1 %2")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return {};
}

void UpdateTask::fetch(const QUrl &url, qint64 maxBytes,
                       std::function<void(const QByteArray &, const QString &)> done)
{
    // Here the callback runs before fetch() returns; otherwise it runs later, from the event loop.
    if (!m_network)
        return done({}, tr("No network access"));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    reply->setParent(this);
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes, tooLarge](qint64 received, qint64) {
        // abort() itself makes the reply finish with an error, so the flag is set first; the
        // finished handler then reports the size and not a cancelled operation.
        if (received > maxBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done, tooLarge, url] {
        reply->deleteLater();
        if (*tooLarge)
            return done({}, tr("%1 is larger than expected").arg(url.fileName()));
        const QString failure = replyError(reply);
        if (!failure.isEmpty())
            return done({}, failure);
        done(reply->readAll(), {});
    });
}

void UpdateTask::fail(int code, const QString &text, bool finish)
{
    // Stored before the signals, so that a slot reading errorCode() already sees this failure.
    m_errorCode = code;
    m_errorText = text;
    emit error(code, text);
    if (finish)
        emit finished();
}

void UpdateTask::succeed()
{
    m_errorCode = 0;
    m_errorText.clear();
    emit finished();
}

#include "moc_updatetask.cpp"
