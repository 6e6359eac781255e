#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

ScheduledJobManager::ScheduledJobManager(QObject *parent)
    : QObject(parent)
{
}
