#pragma once

#include <QDateTime>

#include <atomic>

namespace standin {

// The server's notion of now. The test control can move it forward so that
// tokens and codes expire without anyone waiting. Thread-safe.
class Clock
{
public:
    QDateTime now() const
    {
        const qint64 frozen = m_frozenMs.load();
        const QDateTime base = frozen != 0 ? QDateTime::fromMSecsSinceEpoch(frozen, Qt::UTC)
                                           : QDateTime::currentDateTimeUtc();
        return base.addSecs(m_offsetSeconds.load());
    }
    qint64 nowSeconds() const { return now().toSecsSinceEpoch(); }
    void setOffsetSeconds(qint64 seconds) { m_offsetSeconds.store(seconds); }
    qint64 offsetSeconds() const { return m_offsetSeconds.load(); }
    // Stops the clock at the current instant, so that only offsets move it, or
    // lets it run with the real time again.
    void freeze(bool frozen) { m_frozenMs.store(frozen ? QDateTime::currentMSecsSinceEpoch() : 0); }

private:
    std::atomic<qint64> m_offsetSeconds{0};
    std::atomic<qint64> m_frozenMs{0}; // 0: running
};

} // namespace standin
