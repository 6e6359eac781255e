/*
 * Builds the body of a new scheduled job, posts it and passes the reply to the caller's callback.
 */
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

#include "core/network/httprequest.h"

ScheduledJobManager::ScheduledJobManager(QObject *parent)
    : QObject(parent)
{
}

ScheduledJobManager &ScheduledJobManager::instance()
{
    static ScheduledJobManager manager;
    return manager;
}

void ScheduledJobManager::createScheduledJob(int type, int action, const QDateTime &scheduledDate, const QStringList &ids,
                                             const QVariantMap &jobParams, QObject *context,
                                             std::function<void(const HttpResult &)> callback) const
{
    QVariantMap params = jobParams;
    if (!ids.isEmpty()) {
        QVariantList numbers;
        // Text that is not a number becomes 0: "12" gives 12, "x" gives 0.
        for (const QString &id : ids)
            numbers.append(id.toLongLong());
        // Replaces any "ids" already in jobParams; the caller's own map is untouched.
        params.insert(QStringLiteral("ids"), numbers);
    }
    const HttpParams body{{QStringLiteral("scheduledDate"), scheduledDate},
                          {QStringLiteral("type"), type},
                          {QStringLiteral("action"), action},
                          {QStringLiteral("jobParams"), params}};
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Connected before post(), so no reply can be missed. The callback is called unchecked, so it
    // must not be empty: an empty std::function throws when called.
    connect(request, &HttpRequest::finished, context,
            [callback = std::move(callback)](const HttpResult &result) { callback(result); }, Qt::QueuedConnection);
    request->post(QStringLiteral("scheduled-jobs"), body);
}

#include "moc_scheduledjobmanager.cpp"
