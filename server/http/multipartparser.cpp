#include "server/http/multipartparser.h"

#include <QUrl>

namespace standin {

namespace {

QByteArray parameter(const QList<QPair<QByteArray, QByteArray>> &parameters, QByteArrayView key)
{
    for (const auto &p : parameters) {
        if (p.first == key)
            return p.second;
    }
    return {};
}

bool hasParameter(const QList<QPair<QByteArray, QByteArray>> &parameters, QByteArrayView key)
{
    for (const auto &p : parameters) {
        if (p.first == key)
            return true;
    }
    return false;
}

} // namespace

QList<QPair<QByteArray, QByteArray>> MultipartParser::headerParameters(const QByteArray &value)
{
    QList<QPair<QByteArray, QByteArray>> out;
    qsizetype i = value.indexOf(';');
    if (i < 0)
        return out;
    ++i;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == ';'))
            ++i;
        const qsizetype keyStart = i;
        while (i < value.size() && value[i] != '=' && value[i] != ';')
            ++i;
        const QByteArray key = value.mid(keyStart, i - keyStart).trimmed().toLower();
        QByteArray val;
        if (i < value.size() && value[i] == '=') {
            ++i;
            while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
                ++i;
            if (i < value.size() && value[i] == '"') {
                ++i;
                while (i < value.size() && value[i] != '"') {
                    if (value[i] == '\\' && i + 1 < value.size())
                        ++i;
                    val += value[i++];
                }
                ++i;   // the closing quote
                while (i < value.size() && value[i] != ';')
                    ++i;
            } else {
                const qsizetype start = i;
                while (i < value.size() && value[i] != ';')
                    ++i;
                val = value.mid(start, i - start).trimmed();
            }
        }
        if (!key.isEmpty())
            out.append({key, val});
    }
    return out;
}

QByteArray MultipartParser::boundary(const QByteArray &contentType)
{
    const QByteArray type = contentType.left(contentType.indexOf(';')).trimmed().toLower();
    if (!type.startsWith("multipart/"))
        return {};
    const QByteArray value = parameter(headerParameters(contentType), "boundary");
    // RFC 2046: 1 to 70 characters.
    return value.size() <= 70 ? value : QByteArray();
}

bool MultipartParser::parse(const QByteArray &body, const QByteArray &boundary, QList<MultipartPart> *parts,
                            QString *error)
{
    parts->clear();
    if (boundary.isEmpty()) {
        *error = QStringLiteral("The multipart body has no boundary.");
        return false;
    }
    const QByteArray delimiter = "--" + boundary;
    const QByteArray innerDelimiter = "\r\n" + delimiter;

    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf(innerDelimiter);
    if (pos < 0) {
        *error = QStringLiteral("The multipart body does not start with its boundary.");
        return false;
    }
    pos += body.startsWith(delimiter) && pos == 0 ? delimiter.size() : innerDelimiter.size();

    for (;;) {
        if (body.mid(pos, 2) == "--")
            return true;   // the closing delimiter; an epilogue may follow
        // Transport padding, then the line end of the delimiter line.
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != "\r\n") {
            *error = QStringLiteral("The multipart body is truncated or malformed.");
            return false;
        }
        pos += 2;

        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        const bool noHeaders = body.mid(pos, 2) == "\r\n";
        if (headEnd < 0 && !noHeaders) {
            *error = QStringLiteral("The multipart body is truncated or malformed.");
            return false;
        }
        MultipartPart part;
        const qsizetype dataStart = noHeaders ? pos + 2 : headEnd + 4;
        if (!noHeaders) {
            for (const QByteArray &line : body.mid(pos, headEnd - pos).split('\n')) {
                const QByteArray trimmed = line.trimmed();
                const qsizetype colon = trimmed.indexOf(':');
                if (colon <= 0)
                    continue;
                part.headers.append({trimmed.left(colon).trimmed(), trimmed.mid(colon + 1).trimmed()});
            }
        }
        const qsizetype dataEnd = body.indexOf(innerDelimiter, dataStart);
        if (dataEnd < 0) {
            *error = QStringLiteral("The multipart body is truncated or malformed.");
            return false;
        }
        part.data = body.mid(dataStart, dataEnd - dataStart);
        for (const auto &h : std::as_const(part.headers)) {
            if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                part.contentType = h.second;
            } else if (h.first.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
                const auto params = headerParameters(h.second);
                part.name = parameter(params, "name");
                if (hasParameter(params, "filename*")) {
                    const QByteArray extended = parameter(params, "filename*");
                    const qsizetype quote = extended.indexOf("''");
                    part.fileName = QUrl::fromPercentEncoding(quote >= 0 ? extended.mid(quote + 2) : extended);
                } else if (hasParameter(params, "filename")) {
                    part.fileName = QString::fromUtf8(parameter(params, "filename"));
                }
            }
        }
        parts->append(part);
        pos = dataEnd + innerDelimiter.size();
    }
}

} // namespace standin
