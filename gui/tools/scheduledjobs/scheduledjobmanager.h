#pragma once

#include <QObject>

// Scheduled server jobs (settlement sending, invoicing): their kinds and statuses.
class ScheduledJobManager : public QObject
{
    Q_OBJECT
public:
    // Scoped: both enumerations have a None.
    enum class Type { None = 0, Settlements = 1, Invoicing = 2 };
    Q_ENUM(Type)
    enum class Status { None = 0, Scheduled = 1, Successful = 2, Error = 3, Canceled = 4 };
    Q_ENUM(Status)

    explicit ScheduledJobManager(QObject *parent = nullptr);
};
