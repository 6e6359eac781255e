#pragma once

#include <QtGlobal>

namespace standin {

// Limits every connection of the HTTP server obeys.
struct HttpLimits
{
    qint64 maxBodyBytes = 64ll * 1024 * 1024;
    // Room for a list query naming a few thousand rows by id (about 100 KB for
    // 2,000 payees), still a bound on what one head may hold.
    int maxHeadBytes = 256 * 1024;
    int keepAliveTimeoutMs = 120000;
    // A request head must be whole this long after its first byte (after the
    // connection opened, for its first request).
    int headTimeoutMs = 10000;
    // A body may take this long, plus one second for every minBodyBytesPerSecond
    // it brought, so a large upload may take its time but a trickle cannot.
    int bodyTimeoutMs = 30000;
    qint64 minBodyBytesPerSecond = 16 * 1024;
    // Open connections at most (0: kDefaultMaxConnections); never more than the
    // descriptor limit leaves room for beside kReservedDescriptors.
    int maxConnections = 0;
    static constexpr int kDefaultMaxConnections = 10000;
    // Descriptors kept for the store, files and jobs.
    static constexpr int kReservedDescriptors = 64;
    // A stream whose reader lets this much pile up unread is closed; the client
    // reconnects and catches up through Last-Event-ID.
    qint64 maxStreamBacklog = 1024 * 1024;
};

} // namespace standin
