#pragma once

#include "server/http/multipartpart.h"
#include "server/http/request.h"
#include "server/session/sessioninfo.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace standin {

struct ServerContext;
class JobContext;

// Everything a route handler sees: the request, the path parameters, the
// caller's session and the server's services. Helpers throw ApiError(400) on
// input that does not fit, so handlers read their input in a line each.
class RequestContext
{
public:
    RequestContext(Request request, ServerContext &server)
        : request(std::move(request)), server(server) {}

    Request request;
    ServerContext &server;
    QHash<QString, QString> params;
    SessionInfo session;
    JobContext *job = nullptr;    // set while the handler runs as a server job

    QString param(const QString &name) const { return params.value(name); }
    // A path parameter that must be a positive whole number.
    qint64 idParam(const QString &name) const;
    // The body as a JSON object; anything else is a 400.
    QJsonObject jsonObject() const;
    // The parts of a multipart/form-data body; a missing boundary or a
    // truncated body is a 400.
    QList<MultipartPart> multipartParts() const;

    // "http://<host>[:<port>]" as the caller reached this server: the Host header
    // when it is a plain host name or address (with the server's own port when it
    // names none), else the loopback at the server's port.
    QString origin() const;

    static QString requiredText(const QJsonObject &object, const QString &key);
    static QString optionalText(const QJsonObject &object, const QString &key);

    // Progress of a handler that runs as a job; no effect otherwise.
    void reportProgress(int percent) const;
    bool isCancelled() const;
};

} // namespace standin
