#include "server/testcontrol/requestjournal.h"

#include <QJsonObject>

namespace standin {

void RequestJournal::record(const Request &request)
{
    if (m_entries.size() >= kMaxEntries)
        m_entries.remove(0, kMaxEntries / 10);
    m_entries.append({request, 0});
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
