#pragma once

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <functional>

namespace standin {

// What a running job's work sees: progress reporting and cancellation.
// Thread-safe; the work runs on a pool thread.
class JobContext
{
public:
    using ProgressSink = std::function<void(int percent)>;

    explicit JobContext(ProgressSink sink) : m_sink(std::move(sink)) {}

    // Reports progress in percent; values are kept below 100, which the job
    // manager sends itself when the work is done.
    void reportProgress(int percent);
    bool isCancelled() const { return m_cancelled.load(); }
    void cancel();
    // Waits up to `ms` milliseconds; returns false when the job was cancelled.
    bool waitUnlessCancelled(int ms);

private:
    ProgressSink m_sink;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_lastProgress{-1};
    QMutex m_mutex;
    QWaitCondition m_wake;
};

} // namespace standin
