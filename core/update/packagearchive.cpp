/*
 * Unpacks a zip archive entry by entry in the order of its table of contents. Each entry's name
 * and type are checked before anything is written for it, and the first failure ends the walk.
 * Entries unpacked before that point stay on disk and in the files list, so the caller has to deal
 * with them. Both output pointers must be valid.
 */
#include "core/update/packagearchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <minizip/unzip.h>

#include <sys/stat.h>

namespace {

QFile::Permissions permissionsOf(uint mode)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                     | QFile::ReadGroup | QFile::ReadOther;
    // The owner's execute bit decides for everyone: modes 0755 and 0700 both end as rwxr-xr-x,
    // while 0644 ends as rw-r--r--.
    if (mode & S_IXUSR)
        permissions |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    return permissions;
}

} // namespace

bool PackageArchive::isSafeName(const QString &name)
{
    // Backslashes and colons are refused on every platform, because Windows reads them as
    // separators and drive marks.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return false;
    // "a/b/" splits into "a", "b" and an empty last step, which is dropped; the empty step in
    // "a//b" remains and is refused.
    QStringList steps = name.split(QLatin1Char('/'));
    if (steps.last().isEmpty()) // a folder entry
        steps.removeLast();
    for (const QString &step : steps) {
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return false;
    }
    return !steps.isEmpty();
}

bool PackageArchive::extract(const QString &archivePath, const QString &folder, QStringList *files, QString *error)
{
    unzFile zip = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!zip) {
        *error = QStringLiteral("the package is not a zip archive");
        return false;
    }
    const QDir target(folder);
    bool ok = true;
    int status = unzGoToFirstFile(zip);
    while (ok && status == UNZ_OK) {
        unz_file_info64 info{};
        char rawName[4096];
        if (unzGetCurrentFileInfo64(zip, &info, rawName, sizeof rawName, nullptr, 0, nullptr, 0) != UNZ_OK) {
            *error = QStringLiteral("the package's table of contents is damaged");
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(rawName);
        // The upper 16 bits hold the Unix mode: 0x81ED0000 gives 0100755, a regular file with
        // execute bits.
        const uint mode = uint(info.external_fa >> 16);
        if (!isSafeName(name)) {
            *error = QStringLiteral("the package holds an unsafe file name: %1").arg(name);
            ok = false;
        } else if (S_ISLNK(mode)) {
            *error = QStringLiteral("the package holds a symbolic link: %1").arg(name);
            ok = false;
        } else if (name.endsWith(QLatin1Char('/'))) {
            ok = target.mkpath(name);
        } else {
            const QString path = target.filePath(name);
            QFile out(path);
            // The parent folder is created first, since opening a file does not create folders.
            ok = target.mkpath(QFileInfo(path).path()) && out.open(QIODevice::WriteOnly)
                 && unzOpenCurrentFile(zip) == UNZ_OK;
            char buffer[65536];
            int read = 0;
            while (ok && (read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
                ok = out.write(buffer, read) == read;
            // A negative read or a bad checksum is reported on close.
            ok = unzCloseCurrentFile(zip) == UNZ_OK && ok && read == 0;
            if (ok) {
                out.close();
                out.setPermissions(permissionsOf(mode));
                files->append(name);
            } else {
                *error = QStringLiteral("the package's file %1 cannot be unpacked").arg(name);
            }
        }
        if (ok)
            status = unzGoToNextFile(zip);
    }
    unzClose(zip);
    // Only the end-of-list status means that every entry was visited.
    if (ok && status != UNZ_END_OF_LIST_OF_FILE) {
        *error = QStringLiteral("the package's table of contents is damaged");
        ok = false;
    }
    return ok;
}
