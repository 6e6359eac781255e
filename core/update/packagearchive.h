#pragma once

#include <QString>
#include <QStringList>

// A package archive (zip) unpacked into a folder. Entries must stay inside the
// folder: an absolute name, a ".." step or a symbolic link refuses the whole
// archive. The files' permission bits are kept, so programs stay executable.
class PackageArchive
{
public:
    // Unpacks `archivePath` into `folder`; on failure returns false with a reason
    // in `error`. `files` receives the unpacked files' paths relative to the folder.
    static bool extract(const QString &archivePath, const QString &folder, QStringList *files, QString *error);

    // A relative name of "/"-separated steps, none of them empty, "." or ".."
    // (a trailing "/" names a folder): it stays inside the folder it is taken from.
    static bool isSafeName(const QString &name);
};
