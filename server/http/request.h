#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace standin {

// One parsed HTTP request as it came off the wire.
class Request
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    QByteArray method;        // "GET", "POST", ...
    QByteArray target;        // the raw request target, "/api/app/orders?limit=5"
    QString path;             // the percent-decoded path, "/api/app/orders"
    QByteArray rawPath;       // the path as sent, still percent-encoded (routes match on it)
    QByteArray rawQuery;      // the query exactly as sent, without "?"
    QList<Header> headers;    // in arrival order, names as sent
    QByteArray body;          // decoded (de-chunked) body
    QHostAddress peer;
    bool http10 = false;
    quint64 serial = 0;       // position in the server's request sequence

    // First value of a header, compared without regard to case; empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    QUrlQuery query() const;
    // The media type of the body, lower-cased and without parameters.
    QByteArray mediaType() const;
    bool isHead() const { return method == "HEAD"; }
};

} // namespace standin
