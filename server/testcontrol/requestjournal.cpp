#include "server/testcontrol/requestjournal.h"

#include <QJsonObject>

namespace standin {

qint64 RequestJournal::sizeOf(const Request &request)
{
    constexpr qint64 kEntryOverhead = 256;
    qint64 bytes = kEntryOverhead + request.method.size() + request.target.size() + request.rawPath.size()
                   + request.rawQuery.size()
                   + request.path.size() * qint64(sizeof(QChar)) + request.body.size();
    for (const Request::Header &h : request.headers)
        bytes += h.first.size() + h.second.size() + 32;
    return bytes;
}

void RequestJournal::record(const Request &request)
{
    const qint64 bytes = sizeOf(request);
    while (!m_entries.isEmpty() && (m_entries.size() >= m_maxEntries || m_bytes + bytes > m_maxBytes)) {
        m_bytes -= m_entries.constFirst().bytes;
        m_entries.removeFirst();
    }
    m_entries.append({request, 0, bytes});
    m_bytes += bytes;
}

void RequestJournal::setStatus(quint64 serial, int status)
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->request.serial == serial) {
            it->status = status;
            return;
        }
        if (it->request.serial < serial)
            return;
    }
}

QJsonArray RequestJournal::entries(const QString &pathPart, const QByteArray &method) const
{
    QJsonArray out;
    for (const Entry &entry : m_entries) {
        const Request &r = entry.request;
        if (!pathPart.isEmpty() && !r.path.contains(pathPart))
            continue;
        if (!method.isEmpty() && r.method != method)
            continue;
        QJsonObject headers;
        for (const Request::Header &h : r.headers) {
            const QString name = QString::fromLatin1(h.first).toLower();
            const QString value = QString::fromUtf8(h.second);
            headers.insert(name, headers.contains(name) ? headers.value(name).toString() + QStringLiteral(", ") + value
                                                        : value);
        }
        out.append(QJsonObject{{QStringLiteral("serial"), qint64(r.serial)},
                               {QStringLiteral("method"), QString::fromLatin1(r.method)},
                               {QStringLiteral("path"), r.path},
                               {QStringLiteral("query"), QString::fromUtf8(r.rawQuery)},
                               {QStringLiteral("headers"), headers},
                               {QStringLiteral("body"), QString::fromUtf8(r.body)},
                               {QStringLiteral("bodyBase64"), QString::fromLatin1(r.body.toBase64())},
                               {QStringLiteral("status"), entry.status}});
    }
    return out;
}

} // namespace standin
