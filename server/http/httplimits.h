#pragma once

#include <QtGlobal>

namespace standin {

// Limits every connection of the HTTP server obeys.
struct HttpLimits
{
    qint64 maxBodyBytes = 64ll * 1024 * 1024;
    int maxHeadBytes = 64 * 1024;
    int keepAliveTimeoutMs = 120000;
    // A stream whose reader lets this much pile up unread is closed; the client
    // reconnects and catches up through Last-Event-ID.
    qint64 maxStreamBacklog = 1024 * 1024;
};

} // namespace standin
