/*
 * Supplies the clock and runs each delayed call on a single-shot QTimer parented to the caller's
 * context. start files the timer under a new id, which stop and isActive look up; firing or
 * stopping removes the entry. instance prefers an installed override to the scheduler built on
 * first use.
 */
#include "core/network/httpscheduler.h"

#include <QAtomicPointer>
#include <QTimer>

#include <chrono>
#include <limits>

namespace {
QAtomicPointer<HttpScheduler> overrideScheduler;
}

// The timers belong to their context objects; nothing to release here.
HttpScheduler::~HttpScheduler() = default;

// The steady clock has no calendar meaning, so only differences between two readings are useful.
qint64 HttpScheduler::steadyNanoseconds() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QDateTime HttpScheduler::currentUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

HttpScheduler::TimerId HttpScheduler::start(qint64 delayMs, QObject *context, std::function<void()> fn)
{
    // Forget the timers whose context has gone.
    if (m_timers.size() > 256)
        m_timers.removeIf([](const auto &entry) { return entry.value().isNull(); });
    const TimerId id = ++m_nextId;
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The id is removed before fn runs, so isActive(id) is already false inside the callback.
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)]() {
        m_timers.remove(id);
        timer->deleteLater();
        fn();
    });
    m_timers.insert(id, timer);
    // QTimer takes an int: -5 becomes 0, and 3000000000 becomes 2147483647.
    timer->start(int(qBound<qint64>(0, delayMs, qint64(std::numeric_limits<int>::max()))));
    return id;
}

void HttpScheduler::stop(TimerId id)
{
    const QPointer<QTimer> timer = m_timers.take(id);
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
}

bool HttpScheduler::isActive(TimerId id) const
{
    const QPointer<QTimer> timer = m_timers.value(id);
    return timer && timer->isActive();
}

HttpScheduler *HttpScheduler::instance()
{
    if (HttpScheduler *scheduler = overrideScheduler.loadAcquire())
        return scheduler;
    static HttpScheduler processScheduler;
    return &processScheduler;
}

void HttpScheduler::setInstance(HttpScheduler *scheduler)
{
    overrideScheduler.storeRelease(scheduler);
}
