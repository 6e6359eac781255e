#pragma once

#include "server/http/request.h"

#include <QJsonArray>
#include <QList>

namespace standin {

// Every request the server received (method, path, raw query, headers, raw
// body) with the status it was answered with, for tests to inspect.
class RequestJournal
{
public:
    static constexpr int kMaxEntries = 20000;

    void record(const Request &request);
    void setStatus(quint64 serial, int status);
    // Entries whose path contains `pathPart` (all when empty) and whose method
    // equals `method` (all when empty), oldest first.
    QJsonArray entries(const QString &pathPart, const QByteArray &method) const;
    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        Request request;
        int status = 0;
    };

    QList<Entry> m_entries;
};

} // namespace standin
