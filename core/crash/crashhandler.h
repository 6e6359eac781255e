#pragma once

#include <QString>

// The in-process handler that writes a dump when the program crashes: SIGSEGV,
// SIGBUS, SIGILL, SIGFPE and SIGABRT are caught on an alternate stack, and the
// handler writes "<uuid>.dmp" into the dump folder with the signal, the fault
// address, the registers, a backtrace and the memory map, using only
// async-signal-safe calls. Then the signal takes its default course and the
// process ends.
class CrashHandler
{
public:
    // Installs the handler for the process, writing into `dumpFolder`. Returns
    // false when it is installed already (the first folder stays) or the folder
    // path is too long.
    static bool install(const QString &dumpFolder);
    static bool isInstalled();
};
