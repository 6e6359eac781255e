#pragma once

#include "core/network/httpscheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>

// A scheduler for the network layer that runs on a virtual clock. Every timer
// the layer starts is recorded with its delay. In auto mode each timer fires on
// the next pass of the event loop and the clock jumps to its due time, so a
// test sees the whole schedule without waiting; in manual mode the test fires
// the timers itself with fireNext(). Installs itself while it exists.
class FakeHttpScheduler : public QObject, public HttpScheduler
{
    Q_OBJECT
public:
    struct Entry
    {
        TimerId id = 0;
        qint64 delayMs = 0;
        qint64 dueNs = 0;
        const QObject *owner = nullptr;
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    explicit FakeHttpScheduler(bool autoFire = true)
        : m_autoFire(autoFire)
    {
        HttpScheduler::setInstance(this);
    }
    ~FakeHttpScheduler() override { HttpScheduler::setInstance(nullptr); }

    qint64 steadyNanoseconds() const override { return m_now; }
    QDateTime currentUtc() const override { return m_epoch.addMSecs(m_now / 1000000); }

    TimerId start(qint64 delayMs, QObject *context, std::function<void()> fn) override
    {
        Entry entry{++m_nextId, delayMs, m_now + delayMs * 1000000, context, context, std::move(fn)};
        m_pending.append(entry);
        m_started.append(entry);
        if (m_autoFire)
            QTimer::singleShot(0, this, [this]() { fireNext(); });
        emit scheduled(delayMs);
        return entry.id;
    }
    void stop(TimerId id) override
    {
        m_pending.removeIf([id](const Entry &entry) { return entry.id == id; });
    }
    bool isActive(TimerId id) const override
    {
        return std::any_of(m_pending.cbegin(), m_pending.cend(), [id](const Entry &entry) { return entry.id == id; });
    }

    // Fires the earliest pending timer whose context still exists, moving the
    // clock to its due time. Returns its delay, or -1 when none is pending.
    qint64 fireNext()
    {
        while (!m_pending.isEmpty()) {
            const auto earliest = std::min_element(m_pending.begin(), m_pending.end(),
                                                   [](const Entry &a, const Entry &b) { return a.dueNs < b.dueNs; });
            const Entry entry = *earliest;
            m_pending.erase(earliest);
            if (!entry.context)
                continue;
            m_now = qMax(m_now, entry.dueNs);
            entry.fn();
            return entry.delayMs;
        }
        return -1;
    }

    // Fires the earliest pending timer started for owner, moving the clock to its
    // due time. Returns its delay, or -1 when owner has none pending.
    qint64 fireFor(const QObject *owner)
    {
        auto earliest = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->owner == owner && it->context && (earliest == m_pending.end() || it->dueNs < earliest->dueNs))
                earliest = it;
        }
        if (earliest == m_pending.end())
            return -1;
        const Entry entry = *earliest;
        m_pending.erase(earliest);
        m_now = qMax(m_now, entry.dueNs);
        entry.fn();
        return entry.delayMs;
    }

    void setAutoFire(bool on) { m_autoFire = on; }
    void advance(qint64 ms) { m_now += ms * 1000000; }
    void setUtcEpoch(const QDateTime &epoch) { m_epoch = epoch; }
    int pendingCount() const { return int(m_pending.size()); }
    // The delays of the timers started for one object (a request, the manager), in order.
    QList<qint64> delaysFor(const QObject *owner) const
    {
        QList<qint64> delays;
        for (const Entry &entry : m_started) {
            if (entry.owner == owner)
                delays.append(entry.delayMs);
        }
        return delays;
    }
    QList<qint64> pendingDelaysFor(const QObject *owner) const
    {
        QList<qint64> delays;
        for (const Entry &entry : m_pending) {
            if (entry.owner == owner)
                delays.append(entry.delayMs);
        }
        return delays;
    }
    void forget() { m_started.clear(); }

signals:
    void scheduled(qint64 delayMs);

private:
    QList<Entry> m_pending;
    QList<Entry> m_started;
    QDateTime m_epoch = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    qint64 m_now = 0;
    TimerId m_nextId = 0;
    bool m_autoFire = true;
};
