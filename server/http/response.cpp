/*
 * Builds the answers that route handlers give and reads their headers back. The static makers
 * start from a default Response, fill in status and body or mark another kind, and return it by
 * value; the callables of a stream or a deferral are only stored here. Error answers pass through
 * message() and json(), so they end up with one body shape. The makers add their headers through
 * setHeader(), which replaces a header of the same name instead of adding a second one.
 */
#include "server/http/response.h"

#include "server/http/apierror.h"
#include "server/http/headerlist.h"
#include "server/http/jsonwriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace standin {

Response Response::json(const QJsonValue &value, int status)
{
    Response r;
    r.status = status;
    // toObject() yields an empty object for whatever is not an object, so a bare string, number or
    // null is written as an empty object.
    if (value.isArray())
        r.body = JsonWriter::write(value.toArray());
    else
        r.body = JsonWriter::write(value.toObject());
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    return r;
}

Response Response::json(const QJsonObject &object, const QHash<QString, QByteArray> &written, int status)
{
    Response r;
    r.status = status;
    r.body = JsonWriter::write(object, written);
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    return r;
}

Response Response::message(int status, const QString &text)
{
    return json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

Response Response::error(const ApiError &error)
{
    // message() has set the JSON content type by the time the error's headers go in, so an error
    // that brings its own Content-Type replaces it.
    Response r = message(error.status(), error.message());
    for (const ApiError::Header &h : error.headers())
        r.setHeader(h.first, h.second);
    return r;
}

Response Response::empty(int status)
{
    Response r;
    r.status = status;
    return r;
}

Response Response::raw(const QByteArray &body, const QByteArray &contentType, int status)
{
    Response r;
    r.status = status;
    r.body = body;
    // An empty type leaves the header out altogether instead of adding it without a value.
    if (!contentType.isEmpty())
        r.setHeader("Content-Type", contentType);
    return r;
}

Response Response::stream(StreamStarter starter)
{
    Response r;
    r.m_kind = Kind::Stream;
    r.m_starter = std::move(starter);
    return r;
}

Response Response::drop()
{
    Response r;
    r.m_kind = Kind::Drop;
    return r;
}

Response Response::deferred(Deferral work)
{
    Response r;
    r.m_kind = Kind::Deferred;
    r.m_deferral = std::move(work);
    return r;
}

void Response::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (Header &h : headers) {
        // Names match in any case: setting "content-type" after "Content-Type" changes the value
        // and keeps the first spelling and place.
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray Response::header(QByteArrayView name) const
{
    // A missing header and one with an empty value both come back empty; hasHeader() tells them
    // apart.
    const QByteArray *value = findHeader(headers, name);
    return value ? *value : QByteArray();
}

bool Response::hasHeader(QByteArrayView name) const
{
    return findHeader(headers, name) != nullptr;
}

QByteArray Response::reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 522: return "Connection Timed Out";
    default: break;
    }
    // Codes without a case of their own are named by their class: 206 gives "Success", 418 "Client
    // Error". All the rest share the last line, so a further 1xx or 3xx code needs a case above to
    // read otherwise.
    if (status >= 200 && status < 300)
        return "Success";
    if (status >= 400 && status < 500)
        return "Client Error";
    return "Server Error";
}

QByteArray Response::contentDisposition(const QString &fileName, bool inlineDisposition)
{
    // An ASCII stand-in for old readers: anything outside printable ASCII, quotes
    // and backslashes become "_".
    QByteArray ascii;
    for (const QChar c : fileName) {
        // This goes by UTF-16 units: "é.pdf" gives "_.pdf", and an emoji, being two units, gives
        // two underscores.
        const ushort u = c.unicode();
        ascii.append(u >= 0x20 && u < 0x7f && u != '"' && u != '\\' ? char(u) : '_');
    }
    QByteArray value = inlineDisposition ? "inline" : "attachment";
    if (fileName.isEmpty())
        return value;
    // filename* carries the exact name, and readers that know both forms prefer it. The plain form
    // needs no escaping between its quotes, since the loop has replaced quotes and backslashes.
    value += "; filename*=UTF-8''" + QUrl::toPercentEncoding(fileName);
    value += "; filename=\"" + ascii + '"';
    return value;
}

} // namespace standin
