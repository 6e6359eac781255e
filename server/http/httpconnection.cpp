#include "server/http/httpconnection.h"

#include "server/http/httpserver.h"

#include <QTimer>
#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

namespace {

// How long a connection that is being closed after an error keeps reading (and
// discarding) what the client still sends, so that the client reads the answer
// instead of a reset.
constexpr int kLingerMs = 2000;

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (c <= 32 || c >= 127 || QByteArrayView("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    }
    return true;
}

// The end of a head: the first empty line, lines ending in CRLF or a bare LF.
// Returns the offset just past it (-1 when it has not come yet) and the length
// of the head without that empty line in `headLength`. `from` skips what an
// earlier search has covered.
qsizetype findHeadEnd(const QByteArray &in, qsizetype from, qsizetype *headLength)
{
    for (qsizetype i = in.indexOf('\n', from); i >= 0; i = in.indexOf('\n', i + 1)) {
        if (i + 1 < in.size() && in[i + 1] == '\n') {
            *headLength = i;
            return i + 2;
        }
        if (i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') {
            *headLength = i;
            return i + 3;
        }
    }
    return -1;
}

bool headerHasToken(const QByteArray &value, QByteArrayView token)
{
    for (const QByteArray &part : value.split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

HttpConnection::HttpConnection(qintptr descriptor, HttpServer *server)
    : QObject(server),
      m_fd(int(descriptor)),
      m_server(server)
{
    m_lastActivity.start();
    m_phaseTimer.start();
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        m_peer.setAddress(reinterpret_cast<sockaddr *>(&address));
    m_server->poller().watch(m_fd, this, true, false);
}

HttpConnection::~HttpConnection()
{
    if (m_fd >= 0) {
        m_server->poller().forget(m_fd, this);
        ::close(m_fd);
    }
}

void HttpConnection::setWriteWatched(bool watched)
{
    if (watched == m_writeWatched || m_fd < 0)
        return;
    m_writeWatched = watched;
    m_server->poller().watch(m_fd, this, true, watched);
}

void HttpConnection::onReadable()
{
    m_lastActivity.restart();
    if (m_inActivityOrder)
        m_server->noteActivity(m_activityPosition);
    const bool keep = m_state == State::Reading || m_state == State::Handling;
    // The first byte of a request after a rest starts its head's deadline.
    if (m_state == State::Reading && !m_headParsed && m_in.isEmpty() && m_answeredOne)
        m_phaseTimer.restart();
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
        if (n > 0) {
            // Nothing more is read from a stream or a connection being closed.
            if (keep) {
                m_in.append(chunk, n);
                m_received += n;
            }
            if (n < ssize_t(sizeof(chunk)))
                break;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0 && errno == EINTR)
            continue;
        finish();   // the peer closed, or the connection failed
        return;
    }
    // Requests pipelined behind one being handled wait in the buffer, within reason.
    const HttpLimits &limits = m_server->limits();
    if (m_in.size() > limits.maxBodyBytes + limits.maxHeadBytes) {
        abort();
        return;
    }
    if (m_state == State::Reading)
        processInput();
}

void HttpConnection::send(const QByteArray &bytes)
{
    if (m_state == State::Closed || bytes.isEmpty())
        return;
    if (!m_out.isEmpty()) {
        m_out.append(bytes);
        return;
    }
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // The peer is gone; the read side notices and closes.
            return;
        }
    }
    if (sent < bytes.size()) {
        m_out = bytes.mid(sent);
        setWriteWatched(true);
    }
}

void HttpConnection::onWritable()
{
    while (!m_out.isEmpty()) {
        const ssize_t n = ::send(m_fd, m_out.constData(), size_t(m_out.size()), MSG_NOSIGNAL);
        if (n > 0) {
            m_out.remove(0, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            m_out = QByteArray();
            break;
        }
    }
    m_out = QByteArray();
    setWriteWatched(false);
    if (m_state == State::Closing)
        shutDownWhenFlushed();
}

void HttpConnection::leaveActivityOrder()
{
    if (!m_inActivityOrder)
        return;
    m_inActivityOrder = false;
    m_server->leaveActivityOrder(m_activityPosition);
}

void HttpConnection::enforceDeadlines()
{
    if (m_state != State::Reading)
        return;
    const HttpLimits &limits = m_server->limits();
    if (m_headParsed) {
        const qint64 bodyBytes = m_received - m_bodyStart;
        const qint64 allowedMs = limits.bodyTimeoutMs + bodyBytes * 1000 / qMax<qint64>(1, limits.minBodyBytesPerSecond);
        if (m_phaseTimer.elapsed() > allowedMs)
            failAndClose(408, QStringLiteral("The request body did not arrive in time."));
        return;
    }
    if (m_in.isEmpty() && m_answeredOne) {
        // Resting between requests.
        if (m_lastActivity.elapsed() > limits.keepAliveTimeoutMs)
            abort();
        return;
    }
    if (m_phaseTimer.elapsed() <= limits.headTimeoutMs)
        return;
    if (m_in.isEmpty())
        abort();   // opened and never said a word
    else
        failAndClose(408, QStringLiteral("The request head did not arrive in time."));
}

void HttpConnection::finish()
{
    if (m_state == State::Closed)
        return;
    leaveActivityOrder();
    m_state = State::Closed;
    m_server->poller().forget(m_fd, this);
    ::close(m_fd);
    m_fd = -1;
    m_in = QByteArray();
    m_out = QByteArray();
    emit closed(this);
    deleteLater();
}

void HttpConnection::abort()
{
    finish();
}

void HttpConnection::processInput()
{
    while (m_state == State::Reading) {
        if (!m_headParsed) {
            if (!parseHead())
                return;
        }
        if (m_state != State::Reading)
            return;
        if (!(m_chunked ? readChunkedBody() : readBody()))
            return;
        if (m_state != State::Reading)
            return;

        m_headParsed = false;
        m_state = State::Handling;
        m_headResponse = m_request.isHead();
        Request request = std::move(m_request);
        m_request = Request();
        m_server->dispatch(*this, std::move(request));
        // The handler may have answered already; a pipelined request then follows.
    }
}

bool HttpConnection::parseHead()
{
    qsizetype end = 0;
    const qsizetype consumed = findHeadEnd(m_in, m_headScanFrom, &end);
    const int maxHead = m_server->limits().maxHeadBytes;
    if (consumed < 0) {
        m_headScanFrom = qMax<qsizetype>(0, m_in.size() - 2);
        if (m_in.size() > maxHead)
            failAndClose(431, QStringLiteral("The request headers are too large."));
        return false;
    }
    m_headScanFrom = 0;
    if (end > maxHead) {
        failAndClose(431, QStringLiteral("The request headers are too large."));
        return false;
    }
    const QByteArray head = m_in.left(end);
    m_in.remove(0, consumed);

    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || requestLine[1].isEmpty()) {
        failAndClose(400, QStringLiteral("Malformed request line."));
        return false;
    }
    const QByteArray &version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        failAndClose(505, QStringLiteral("Only HTTP/1.1 is supported."));
        return false;
    }

    Request &r = m_request;
    r = Request();
    r.method = requestLine[0];
    r.http10 = version == "HTTP/1.0";
    r.peer = m_peer;
    QByteArray target = requestLine[1];
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    if (!target.startsWith('/')) {
        failAndClose(400, QStringLiteral("Malformed request target."));
        return false;
    }
    r.target = target;
    const qsizetype question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    r.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    r.rawPath = rawPath;
    r.path = QUrl::fromPercentEncoding(rawPath);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon))) {
            failAndClose(400, QStringLiteral("Malformed request header."));
            return false;
        }
        r.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }

    const QByteArray connection = r.header("Connection");
    m_keepAlive = r.http10 ? headerHasToken(connection, "keep-alive") : !headerHasToken(connection, "close");

    m_chunked = false;
    m_contentLength = 0;
    const QByteArray transferEncoding = r.header("Transfer-Encoding");
    if (!transferEncoding.isEmpty()) {
        if (transferEncoding.trimmed().compare("chunked", Qt::CaseInsensitive) != 0) {
            failAndClose(501, QStringLiteral("Unsupported transfer encoding."));
            return false;
        }
        if (r.hasHeader("Content-Length")) {
            failAndClose(400, QStringLiteral("Content-Length and Transfer-Encoding must not be combined."));
            return false;
        }
        m_chunked = true;
    } else if (r.hasHeader("Content-Length")) {
        QByteArray first;
        for (const Request::Header &h : r.headers) {
            if (h.first.compare("Content-Length", Qt::CaseInsensitive) != 0)
                continue;
            if (!first.isNull() && h.second != first) {
                failAndClose(400, QStringLiteral("Conflicting Content-Length headers."));
                return false;
            }
            first = h.second;
        }
        bool ok = !first.isEmpty();
        for (const char c : first)
            ok = ok && c >= '0' && c <= '9';
        m_contentLength = ok && first.size() < 19 ? first.toLongLong(&ok) : -1;
        if (!ok || m_contentLength < 0) {
            failAndClose(400, QStringLiteral("Malformed Content-Length."));
            return false;
        }
    }

    if (m_contentLength > m_server->limits().maxBodyBytes) {
        failAndClose(413, QStringLiteral("The request body is larger than the server accepts (%1 bytes).")
                              .arg(m_server->limits().maxBodyBytes));
        return false;
    }
    if ((m_chunked || m_contentLength > 0) && headerHasToken(r.header("Expect"), "100-continue"))
        send("HTTP/1.1 100 Continue\r\n\r\n");

    m_headParsed = true;
    m_phaseTimer.restart();
    m_bodyStart = m_received - m_in.size();
    return true;
}

bool HttpConnection::readBody()
{
    if (m_in.size() < m_contentLength)
        return false;
    if (m_contentLength == m_in.size()) {
        m_request.body = std::move(m_in);
        m_in = QByteArray();
    } else {
        m_request.body = m_in.left(m_contentLength);
        m_in.remove(0, m_contentLength);
    }
    return true;
}

bool HttpConnection::readChunkedBody()
{
    const qint64 maxBody = m_server->limits().maxBodyBytes;
    for (;;) {
        const qsizetype lineEnd = m_in.indexOf("\r\n");
        if (lineEnd < 0) {
            if (m_in.size() > 1024)
                failAndClose(400, QStringLiteral("Malformed chunked body."));
            return false;
        }
        QByteArray sizeText = m_in.left(lineEnd);
        const qsizetype semicolon = sizeText.indexOf(';');
        if (semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qint64 size = sizeText.trimmed().size() <= 15 ? sizeText.trimmed().toLongLong(&ok, 16) : -1;
        if (!ok || size < 0) {
            failAndClose(400, QStringLiteral("Malformed chunked body."));
            return false;
        }
        if (m_request.body.size() + size > maxBody) {
            failAndClose(413, QStringLiteral("The request body is larger than the server accepts (%1 bytes).")
                                  .arg(maxBody));
            return false;
        }
        if (size == 0) {
            // Trailers end with an empty line; they are read and ignored.
            const qsizetype trailerEnd = m_in.indexOf("\r\n\r\n", lineEnd);
            const bool noTrailers = m_in.mid(lineEnd, 4) == "\r\n\r\n";
            if (trailerEnd < 0 && !noTrailers)
                return false;
            const qsizetype consumed = noTrailers ? lineEnd + 4 : trailerEnd + 4;
            m_in.remove(0, consumed);
            return true;
        }
        const qsizetype dataStart = lineEnd + 2;
        if (m_in.size() < dataStart + size + 2)
            return false;
        if (m_in.mid(dataStart + size, 2) != "\r\n") {
            failAndClose(400, QStringLiteral("Malformed chunked body."));
            return false;
        }
        m_request.body.append(m_in.constData() + dataStart, size);
        m_in.remove(0, dataStart + size + 2);
    }
}

void HttpConnection::respond(const Response &response)
{
    if (m_state != State::Handling)
        return;
    m_lastActivity.restart();

    switch (response.kind()) {
    case Response::Kind::Drop:
        abort();
        return;
    case Response::Kind::Stream: {
        m_state = State::Streaming;
        leaveActivityOrder();
        m_in = QByteArray();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                          + Response::reasonPhrase(response.status) + "\r\n";
        for (const Response::Header &h : response.headers)
            head += h.first + ": " + h.second + "\r\n";
        head += "Transfer-Encoding: chunked\r\n\r\n";
        send(head);
        if (response.streamStarter())
            response.streamStarter()(*this);
        return;
    }
    case Response::Kind::Deferred:
        // The dispatcher waits for a deferred answer; one that gets here is a fault.
        respond(Response::message(500, QStringLiteral("The server could not complete the request.")));
        return;
    case Response::Kind::Complete:
        break;
    }

    const bool closeAfter = !m_keepAlive
                            || response.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    writeResponse(response, closeAfter);
    if (closeAfter) {
        closeGracefully();
        return;
    }
    m_state = State::Reading;
    m_answeredOne = true;
    m_phaseTimer.restart();
    if (!m_in.isEmpty()) {
        // A pipelined request waits in the buffer; take it on the next pass so a
        // long pipeline cannot recurse.
        QTimer::singleShot(0, this, [this] {
            if (m_state == State::Reading)
                processInput();
        });
    }
}

void HttpConnection::writeResponse(const Response &response, bool closeAfter)
{
    QByteArray out;
    out.reserve(256 + response.body.size());
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + Response::reasonPhrase(response.status)
           + "\r\n";
    bool hasLength = false;
    for (const Response::Header &h : response.headers) {
        if (h.first.compare("Connection", Qt::CaseInsensitive) == 0)
            continue;
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0)
            hasLength = true;
        out += h.first + ": " + h.second + "\r\n";
    }
    const bool bodyless = response.status == 204 || response.status == 304 || response.status < 200;
    if (!hasLength && !bodyless)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!bodyless && !m_headResponse)
        out += response.body;
    send(out);
}

void HttpConnection::failAndClose(int status, const QString &message)
{
    m_state = State::Handling;
    m_headResponse = false;
    Response r = Response::message(status, message);
    writeResponse(r, true);
    closeGracefully();
}

void HttpConnection::closeGracefully()
{
    m_state = State::Closing;
    m_in = QByteArray();
    if (m_out.isEmpty())
        shutDownWhenFlushed();
}

void HttpConnection::shutDownWhenFlushed()
{
    // Our side is done; keep reading (and dropping) for a moment so that a
    // client still sending its body reads the answer instead of a reset.
    if (m_shutDown || m_state == State::Closed)
        return;
    m_shutDown = true;
    ::shutdown(m_fd, SHUT_WR);
    QTimer::singleShot(kLingerMs, this, [this] { abort(); });
}

QByteArray HttpConnection::chunk(const QByteArray &data)
{
    QByteArray framed = QByteArray::number(data.size(), 16);
    framed.reserve(framed.size() + data.size() + 4);
    framed += "\r\n";
    framed += data;
    framed += "\r\n";
    return framed;
}

bool HttpConnection::writeChunk(const QByteArray &data)
{
    return writeFramed(chunk(data));
}

bool HttpConnection::writeFramed(const QByteArray &chunk)
{
    if (m_state != State::Streaming)
        return false;
    if (m_out.size() > m_server->limits().maxStreamBacklog)
        return false;   // the owner of the stream closes it
    send(chunk);
    return true;
}

} // namespace standin

#include "moc_httpconnection.cpp"
