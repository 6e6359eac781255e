/*
 * Prepares a dump folder for the running build, has the crash handler write into it and posts the
 * dumps of earlier runs. init() sets the order: root, folder, handler, then upload. collectDumps()
 * reads version and build back from the folder names that init() chose, and uploadPendingDumps()
 * deletes a dump, keeps it or starts an asynchronous post for it. The file, the request body and
 * the reply hang on one another as QObject children, so deleting the network manager at the end
 * frees them together.
 */
#include "core/crash/crashreporter.h"

#include "core/app/appinfo.h"
#include "core/crash/crashhandler.h"
#include "core/endpoints/serviceendpoints.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSysInfo>

namespace {

QHttpPart textPart(const char *name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
    part.setBody(value.toUtf8());
    return part;
}

} // namespace

CrashReporter::CrashReporter()
    : m_uploadUrl(ServiceEndpoints::crashUploadUrl())
{
}

CrashReporter &CrashReporter::instance()
{
    // Created on first use and never deleted, so the callbacks of running uploads can rely on it
    // until the process ends.
    static CrashReporter *reporter = new CrashReporter;
    return *reporter;
}

QString CrashReporter::operatingSystem()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::kernelType();
#endif
}

void CrashReporter::init(const QString &localDataPath)
{
    m_dumpRoot = QDir(localDataPath + QStringLiteral("/minidumps")).absolutePath();
    // The two folder levels are what collectDumps() parses later: version 2.1.0 and build 345 give
    // "<root>/2.1.0/345". Changing this layout means changing the parsing too.
    const QString dumpFolder = QDir(m_dumpRoot + QLatin1Char('/') + QCoreApplication::applicationVersion()
                                    + QLatin1Char('/') + QString::number(AppInfo::kBuildNumber))
                                   .absolutePath();
    // The folder has to exist before a crash: the handler only opens a file in it and creates no
    // folders.
    QDir().mkpath(dumpFolder);
    installHandler(dumpFolder);
    uploadPendingDumps();
}

void CrashReporter::installHandler(const QString &dumpFolder)
{
    if (!CrashHandler::isInstalled())
        CrashHandler::install(dumpFolder);
}

QList<DumpInfo> CrashReporter::collectDumps() const
{
    QStringList paths;
    // An empty root, as before init(), gives an empty list.
    if (!m_dumpRoot.isEmpty()) {
        QDirIterator walk(m_dumpRoot, {QStringLiteral("*.dmp")}, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            paths.append(walk.next());
    }

    QList<DumpInfo> dumps;
    for (const QString &path : paths) {
        QFile file(path);
        // The file is opened only to test that it can be read; it closes at the end of the loop
        // body.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList pieces = path.split(QLatin1Char('/'));
        // The folder is the last piece but one. For ".../2.1.0/345/x.dmp" it is "345", which
        // becomes the build, with "2.1.0" as version. For ".../2.1.0/x.dmp" it is not a number, so
        // the build stays empty and the folder is taken as the version.
        const QString folder = pieces.value(pieces.size() - 2);
        bool isNumber = false;
        const qlonglong number = folder.toLongLong(&isNumber, 10);
        DumpInfo dump;
        dump.filePath = path;
        dump.build = isNumber && number != 0 ? folder : QString();
        dump.version = dump.build.isEmpty() ? folder : pieces.value(pieces.size() - 3);
        dump.os = operatingSystem();
        dumps.append(dump);
    }
    return dumps;
}

void CrashReporter::uploadPendingDumps()
{
    for (const DumpInfo &dump : collectDumps()) {
        // Without a build the server fields cannot be filled, so the dump is dropped for good.
        if (dump.build.isEmpty()) {
            QFile::remove(dump.filePath);
            continue;
        }
        auto *file = new QFile(dump.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            continue;
        }
        if (file->size() <= 0) {
            // Closed before the removal, because some platforms refuse to delete an open file.
            file->close();
            delete file;
            QFile::remove(dump.filePath);
            continue;
        }
        if (!m_uploadUrl.isValid()) {
            delete file; // nowhere to send it: keep it for a run that has an address
            continue;
        }

        // Each upload has a manager of its own, so that deleting it releases this upload and no
        // other.
        auto *manager = new QNetworkAccessManager;
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart filePart;
        filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"upload_file_minidump\"; filename=\"appcore.dmp\""));
        filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        filePart.setBodyDevice(file);
        // setBodyDevice() does not take ownership, and the file is read while the upload runs. As
        // a child of the body it lives as long as the body does.
        file->setParent(body);
        body->append(filePart);
        body->append(textPart("ver", dump.version));
        body->append(textPart("prod", QCoreApplication::applicationName()));
        body->append(textPart("build", dump.build));
        body->append(textPart("os", dump.os));

        QNetworkReply *reply = manager->post(QNetworkRequest(m_uploadUrl), body);
        body->setParent(reply);
        // Copied for the callbacks, which run long after the loop has dropped `dump`.
        const QString path = dump.filePath;
        connect(reply, &QNetworkReply::finished, manager, [this, reply, manager, path] {
            // The status is 0 when no HTTP answer came, for instance without a connection; the
            // dump then stays for a later run.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The manager deletes the reply, the body and the file with it: only then is
            // the file closed and can go.
            connect(manager, &QObject::destroyed, this, [this, path, status] {
                if (status == 200)
                    QFile::remove(path);
                emit uploadFinished(path, status);
            });
            manager->deleteLater();
        });
    }
}

#include "moc_crashreporter.cpp"
