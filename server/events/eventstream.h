#pragma once

#include <QString>

namespace standin {

// One open event-stream client: whose events it receives and how far it got.
struct EventStream
{
    QString tenant;
    qint64 userId = 0;
    quint32 lastSentId = 0;
};

} // namespace standin
