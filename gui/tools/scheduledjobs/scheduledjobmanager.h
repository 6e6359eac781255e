#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class HttpResult;

// Scheduled server jobs (settlement sending, invoicing): their kinds, statuses
// and actions. The process-wide instance is the pages' singleton
// "ScheduledJobManager", so that they can name the enumerators.
class ScheduledJobManager : public QObject
{
    Q_OBJECT
public:
    // Scoped: the enumerations share None.
    enum class Type { None = 0, Settlements = 1, Invoicing = 2 };
    Q_ENUM(Type)
    enum class Status { None = 0, Scheduled = 1, Successful = 2, Error = 3, Canceled = 4 };
    Q_ENUM(Status)
    enum class Action { None = 0, SettlementsExport = 1, InvoicingExport = 2, SettlementsSending = 3, InvoicingFactoring = 4 };
    Q_ENUM(Action)

    explicit ScheduledJobManager(QObject *parent = nullptr);

    // Created on first use.
    static ScheduledJobManager &instance();

    // POSTs a new job to "scheduled-jobs": {"scheduledDate", "type", "action",
    // "jobParams"}, the params carrying "ids" (as numbers) when ids is not empty.
    // The reply reaches callback on the GUI thread while context lives; the
    // created job's id is the reply's "id".
    void createScheduledJob(int type, int action, const QDateTime &scheduledDate, const QStringList &ids,
                            const QVariantMap &jobParams, QObject *context,
                            std::function<void(const HttpResult &)> callback) const;
};
