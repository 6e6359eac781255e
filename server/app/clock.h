#pragma once

#include <QDateTime>

#include <atomic>

namespace standin {

// The server's notion of now. The test control can move it forward so that
// tokens and codes expire without anyone waiting. Thread-safe.
class Clock
{
public:
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addSecs(m_offsetSeconds.load()); }
    qint64 nowSeconds() const { return now().toSecsSinceEpoch(); }
    void setOffsetSeconds(qint64 seconds) { m_offsetSeconds.store(seconds); }
    qint64 offsetSeconds() const { return m_offsetSeconds.load(); }

private:
    std::atomic<qint64> m_offsetSeconds{0};
};

} // namespace standin
