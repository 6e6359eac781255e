#include "server/http/requestcontext.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/multipartparser.h"
#include "server/jobs/jobcontext.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace standin {

QString RequestContext::origin() const
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$|^\\[[0-9A-Fa-f:.]+\\](:[0-9]{1,5})?$"));
    const quint16 port = server.options.port;
    const QString host = QString::fromLatin1(request.header("Host"));
    if (!plain.match(host).hasMatch())
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    const bool withPort = !host.endsWith(QLatin1Char(']')) && host.contains(QLatin1Char(':'));
    return QStringLiteral("http://") + host + (withPort || port == 0 ? QString() : QStringLiteral(":%1").arg(port));
}

qint64 RequestContext::idParam(const QString &name) const
{
    bool ok = false;
    const qint64 id = params.value(name).toLongLong(&ok);
    if (!ok || id <= 0)
        throw ApiError(400, QStringLiteral("\"%1\" must be a positive number.").arg(name));
    return id;
}

QJsonObject RequestContext::jsonObject() const
{
    if (request.body.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError)
        throw ApiError(400, QStringLiteral("The request body is not valid JSON: %1.").arg(error.errorString()));
    if (!document.isObject())
        throw ApiError(400, QStringLiteral("The request body must be a JSON object."));
    return document.object();
}

QList<MultipartPart> RequestContext::multipartParts() const
{
    const QByteArray boundary = MultipartParser::boundary(request.header("Content-Type"));
    if (boundary.isEmpty())
        throw ApiError(400, QStringLiteral("A multipart/form-data body with a boundary is expected."));
    QList<MultipartPart> parts;
    QString error;
    if (!MultipartParser::parse(request.body, boundary, &parts, &error))
        throw ApiError(400, error);
    return parts;
}

QString RequestContext::requiredText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty())
        throw ApiError(400, QStringLiteral("\"%1\" is required and must be a text.").arg(key));
    return value.toString();
}

QString RequestContext::optionalText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw ApiError(400, QStringLiteral("\"%1\" must be a text.").arg(key));
    return value.toString();
}

void RequestContext::reportProgress(int percent) const
{
    if (job)
        job->reportProgress(percent);
}

bool RequestContext::isCancelled() const
{
    return job && job->isCancelled();
}

} // namespace standin
