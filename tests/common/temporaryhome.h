#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder, so a test never reads
// or writes the settings, caches or data of the user running it. Create it before
// anything asks QStandardPaths for a location.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        const QString root = m_dir.path();
        for (const char *sub : {"data", "config", "cache", "runtime"})
            QDir(root).mkpath(QLatin1String(sub));
        QFile::setPermissions(root + QLatin1String("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", QFile::encodeName(root));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QLatin1String("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QLatin1String("/config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QLatin1String("/cache")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QLatin1String("/runtime")));
    }

    QString path() const { return m_dir.path(); }
    // Where XDG_DATA_HOME points: the parent of the application's local data folder.
    QString dataPath() const { return m_dir.path() + QLatin1String("/data"); }

private:
    QTemporaryDir m_dir;
};
