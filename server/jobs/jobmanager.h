#pragma once

#include "server/http/response.h"
#include "server/session/sessioninfo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace standin {

class EventHub;
class JobContext;

// Server jobs: work that answers 202 {"jobId", "queueName"} at once, runs on a
// pool thread, reports progress to its owner as event 1130 and its end as 1131
// (always after a 1130 with 100), and keeps its answer for
// "jobs/<queue>/<id>/result". Only the user who started a job can read or
// cancel it. Thread-safe.
class JobManager
{
public:
    using Work = std::function<Response(JobContext &)>;

    static constexpr int kProgressAction = 1130;
    static constexpr int kFinishedAction = 1131;

    explicit JobManager(EventHub &events);
    ~JobManager();

    // Starts the work; the value is the 202 body.
    QJsonObject start(const QString &queue, const SessionInfo &owner, Work work);
    // The answer of a finished job; throws ApiError 404 (unknown) or 409 (not done).
    Response result(const QString &queue, const QString &id, const SessionInfo &owner);
    // Cancels a job and forgets it; false when there is no such job.
    bool cancel(const QString &queue, const QString &id, const SessionInfo &owner);
    void cancelAll();
    int runningCount() const;

private:
    struct Job
    {
        QString queue;
        QString tenant;
        qint64 userId = 0;
        bool finished = false;
        Response answer;
        std::shared_ptr<JobContext> context;
        QElapsedTimer age;
    };

    void finish(const QString &id, Response answer);
    void dropExpired();

    EventHub &m_events;
    QThreadPool m_pool;
    mutable QMutex m_mutex;
    QHash<QString, Job> m_jobs;
};

} // namespace standin
