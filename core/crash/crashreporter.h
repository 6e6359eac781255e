#pragma once

#include "core/crash/dumpinfo.h"

#include <QList>
#include <QObject>
#include <QUrl>

// Crash reporting, set up once at start-up: the dump folder of the running
// version and build under "<local data>/minidumps", the crash handler writing
// into it, and the upload of every dump earlier runs left behind. A dump leaves
// the disk only when the server accepted it (200), when it is empty, or when it
// lies outside a version/build folder.
class CrashReporter : public QObject
{
    Q_OBJECT

public:
    static CrashReporter &instance();

    // Prepares "<localData>/minidumps/<version>/<build>", installs the handler
    // there and uploads the pending dumps.
    void init(const QString &localDataPath);
    // Installs the crash handler unless one is installed already.
    void installHandler(const QString &dumpFolder);
    // Every readable "*.dmp" under the dump root, in walk order.
    QList<DumpInfo> collectDumps() const;
    // Starts one upload per dump at once; deletes unsendable dumps.
    void uploadPendingDumps();

    QString dumpRoot() const { return m_dumpRoot; }
    void setDumpRoot(const QString &root) { m_dumpRoot = root; }

    // Where dumps are posted: "<crash-report server>/crashreports".
    QUrl uploadUrl() const { return m_uploadUrl; }
    void setUploadUrl(const QUrl &url) { m_uploadUrl = url; }

    // The operating system named in uploads.
    static QString operatingSystem();

signals:
    // An upload has ended and its objects are gone; an accepted dump is deleted by now.
    void uploadFinished(const QString &filePath, int httpStatus);

private:
    CrashReporter();

    QString m_dumpRoot;
    QUrl m_uploadUrl;
};
