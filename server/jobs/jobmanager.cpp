/*
 * Runs work on a small thread pool and keeps a table of jobs by id, guarded by one mutex. start
 * enters the job and queues its work, the work reports through its JobContext, and finish stores
 * the answer and publishes the closing events. Cancelling removes the entry at once, while the
 * work itself stops only when it next looks at its context.
 */
#include "server/jobs/jobmanager.h"

#include "server/events/eventhub.h"
#include "server/http/apierror.h"
#include "server/jobs/jobcontext.h"

#include <QUuid>

namespace standin {

namespace {

// Answers of finished jobs are kept this long for their owners to fetch.
constexpr qint64 kKeepAnswersMs = 3600 * 1000;

QJsonObject jobEvent(const QString &id, const QString &queue)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("queueName"), queue}};
}

} // namespace

JobManager::JobManager(EventHub &events)
    : m_events(events)
{
    // A fifth job waits in the pool's queue until one of the four threads is free.
    m_pool.setMaxThreadCount(4);
}

JobManager::~JobManager()
{
    // Cancelling first lets running work stop early; waiting then keeps this object alive until
    // the last task that uses it has returned.
    cancelAll();
    m_pool.waitForDone();
}

QJsonObject JobManager::start(const QString &queue, const SessionInfo &owner, Work work)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString tenant = owner.tenant;
    const qint64 userId = owner.userId;
    auto context = std::make_shared<JobContext>([this, id, queue, tenant, userId](int percent) {
        QJsonObject data = jobEvent(id, queue);
        data.insert(QStringLiteral("progress"), percent);
        m_events.publish(tenant, userId, kProgressAction, data);
    });
    {
        // The entry must be in the table before the pool gets the work, or a quick job would reach
        // finish without finding itself and its answer would be lost.
        QMutexLocker lock(&m_mutex);
        dropExpired();
        Job job;
        job.queue = queue;
        job.tenant = tenant;
        job.userId = userId;
        job.context = context;
        job.age.start();
        m_jobs.insert(id, std::move(job));
    }
    // The task shares ownership of the context, which therefore survives cancel erasing the table
    // entry.
    m_pool.start([this, id, context, work = std::move(work)] {
        Response answer;
        try {
            answer = work(*context);
        } catch (const ApiError &error) {
            answer = Response::message(error.status(), error.message());
        } catch (const std::exception &) {
            // The exception's own text is withheld from the owner.
            answer = Response::message(500, QStringLiteral("The job failed."));
        }
        finish(id, std::move(answer));
    });
    return {{QStringLiteral("jobId"), id}, {QStringLiteral("queueName"), queue}};
}

void JobManager::finish(const QString &id, Response answer)
{
    QString queue;
    QString tenant;
    qint64 userId = 0;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_jobs.find(id);
        // A cancelled job ends silently: its answer is dropped and no closing event goes out.
        if (it == m_jobs.end() || it->context->isCancelled())
            return;
        it->finished = true;
        it->answer = std::move(answer);
        // The hour of keeping counts from the end of the work, not from its start.
        it->age.restart();
        queue = it->queue;
        tenant = it->tenant;
        userId = it->userId;
    }
    // Published after the mutex is released, from values copied under it. The 100 goes straight to
    // the hub because reportProgress stops at 99.
    QJsonObject done = jobEvent(id, queue);
    done.insert(QStringLiteral("progress"), 100);
    m_events.publish(tenant, userId, kProgressAction, done);
    m_events.publish(tenant, userId, kFinishedAction, jobEvent(id, queue));
}

Response JobManager::result(const QString &queue, const QString &id, const SessionInfo &owner)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_jobs.constFind(id);
    // A job of another user or queue gets the same 404 as an unknown id, so its existence is not
    // revealed.
    if (it == m_jobs.constEnd() || it->queue != queue || it->tenant != owner.tenant || it->userId != owner.userId)
        throw ApiError(404, QStringLiteral("There is no such job."));
    if (!it->finished)
        throw ApiError(409, QStringLiteral("The job has not finished yet."));
    // The entry stays, so the answer can be fetched again until it expires.
    return it->answer;
}

bool JobManager::cancel(const QString &queue, const QString &id, const SessionInfo &owner)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end() || it->queue != queue || it->tenant != owner.tenant || it->userId != owner.userId)
        return false;
    it->context->cancel();
    m_jobs.erase(it);
    return true;
}

void JobManager::cancelAll()
{
    QMutexLocker lock(&m_mutex);
    for (Job &job : m_jobs)
        job.context->cancel();
    m_jobs.clear();
}

// Jobs still waiting for a thread count as running too.
int JobManager::runningCount() const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    for (const Job &job : m_jobs)
        count += job.finished ? 0 : 1;
    return count;
}

// Callers must already hold m_mutex, which is not recursive. It runs only when a new job starts,
// so an old answer may stay longer than an hour; unfinished jobs are never dropped.
void JobManager::dropExpired()
{
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if (it->finished && it->age.elapsed() > kKeepAnswersMs)
            it = m_jobs.erase(it);
        else
            ++it;
    }
}

} // namespace standin
