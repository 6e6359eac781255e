#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

ScheduledJobManager::ScheduledJobManager(QObject *parent)
    : QObject(parent)
{
}

ScheduledJobManager &ScheduledJobManager::instance()
{
    static ScheduledJobManager manager;
    return manager;
}
