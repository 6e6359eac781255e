/*
 * Reports two facts about the machine and the build: the CPU architecture read at run time, and
 * scanner support fixed at compile time.
 */
#include "core/app/systeminfo.h"

#include <QSysInfo>

SystemInfo::SystemInfo(QObject *parent)
    : QObject(parent)
{
}

QString SystemInfo::currentCpuArchitecture() const
{
    return QSysInfo::currentCpuArchitecture();
}

bool SystemInfo::scannerAvailable() const
{
#ifdef TMS_SCANNER_BACKEND
    return true;
#else
    return false;
#endif
}

#include "moc_systeminfo.cpp"
