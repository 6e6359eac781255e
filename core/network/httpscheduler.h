#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QtGlobal>

#include <functional>

class QObject;
class QTimer;

// The clock and the one-shot timers of the network layer. Every delay of a
// request or of the session (retries, back-off, replay pace, reconnects) is
// started here, so a test can put its own scheduler in place and check the
// schedule without waiting.
class HttpScheduler
{
public:
    using TimerId = quint64;

    HttpScheduler() = default;
    virtual ~HttpScheduler();
    HttpScheduler(const HttpScheduler &) = delete;
    HttpScheduler &operator=(const HttpScheduler &) = delete;

    // Monotonic time in nanoseconds.
    virtual qint64 steadyNanoseconds() const;
    // The current time in UTC.
    virtual QDateTime currentUtc() const;

    // Calls fn once after delayMs on context's thread, unless the timer is
    // stopped first or context is destroyed. Returns an id for stop/isActive.
    virtual TimerId start(qint64 delayMs, QObject *context, std::function<void()> fn);
    virtual void stop(TimerId id);
    virtual bool isActive(TimerId id) const;

    // The scheduler in force: the process-wide one unless a test replaced it.
    static HttpScheduler *instance();
    // Replaces the scheduler in force; nullptr restores the process-wide one.
    // The caller keeps ownership.
    static void setInstance(HttpScheduler *scheduler);

private:
    QHash<TimerId, QPointer<QTimer>> m_timers;
    TimerId m_nextId = 0;
};
