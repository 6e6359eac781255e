#pragma once

#include <QString>

// One crash dump waiting to be sent.
struct DumpInfo
{
    QString filePath;
    QString version; // from the folder names
    QString build;   // from the folder names; empty when the dump lies outside a build folder
    QString os;      // the operating system the dump was written on
};
