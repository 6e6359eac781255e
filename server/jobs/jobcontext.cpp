/*
 * Forwards changed percentages to the sink until the job is cancelled, and lets cancellation cut a
 * wait short.
 */
#include "server/jobs/jobcontext.h"

namespace standin {

void JobContext::reportProgress(int percent)
{
    const int clamped = qBound(0, percent, 99);
    // exchange returns the previous value, so a second 33 in a row is not sent.
    if (isCancelled() || m_lastProgress.exchange(clamped) == clamped)
        return;
    if (m_sink)
        m_sink(clamped);
}

void JobContext::cancel()
{
    // Taking the mutex keeps the wake-up from falling between a waiter's check and its wait.
    QMutexLocker lock(&m_mutex);
    m_cancelled.store(true);
    m_wake.wakeAll();
}

bool JobContext::waitUnlessCancelled(int ms)
{
    QMutexLocker lock(&m_mutex);
    if (m_cancelled.load())
        return false;
    if (ms > 0)
        m_wake.wait(&m_mutex, QDeadlineTimer(ms));
    return !m_cancelled.load();
}

} // namespace standin
