/*
 * Downloads the chosen packages one after another, then unpacks them, moves their files into the
 * installation and records the new versions. run() creates the staging folder and starts
 * download(0); each finished download that passes its checks starts the next, and the call past
 * the last index goes on to install(). The staging folder holds the archives, the unpacked files
 * and the replaced originals, so it must exist until the outcome is settled. Failures end in
 * abandon(), which deletes it.
 */
#include "core/update/updateinstaller.h"

#include "core/update/packagearchive.h"
#include "core/update/packagelist.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace {

// The local name comes from the position in m_updates, not from the update list, so download() and
// install() find the same file by index: index 0 is "package-0.zip".
QString packageFile(const QTemporaryDir &staging, int index)
{
    return staging.filePath(QStringLiteral("package-%1.zip").arg(index));
}

} // namespace

UpdateInstaller::UpdateInstaller(PackageList *packages, const QString &installFolder, const QUrl &repository,
                                 QNetworkAccessManager *network, QObject *parent)
    : UpdateTask(network, parent)
    , m_packages(packages)
    , m_installFolder(installFolder)
    , m_repository(repository)
{
}

// Defined here, where QTemporaryDir is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
UpdateInstaller::~UpdateInstaller() = default;

void UpdateInstaller::run()
{
    emit progressValue(0);
    if (m_updates.isEmpty()) {
        QTimer::singleShot(0, this, &UpdateInstaller::succeed);
        return;
    }
    // Staging inside the installation folder: the final moves stay on one file system.
    m_staging = std::make_unique<QTemporaryDir>(QDir(m_installFolder).filePath(QStringLiteral(".update-XXXXXX")));
    // QTemporaryDir reports a failed creation only through isValid(). The error is deferred so
    // that it is emitted after run() has returned.
    if (!m_staging->isValid()) {
        QTimer::singleShot(0, this, [this] {
            abandon(UpdateError::InstallFailed, tr("The installation folder cannot be written."));
        });
        return;
    }
    m_totalBytes = 0;
    m_doneBytes = 0;
    for (const UpdateInfo &update : std::as_const(m_updates))
        m_totalBytes += update.size;
    download(0);
}

// Multiplies before dividing, as integer division would otherwise give 0 until the end. With 200
// bytes in total, 50 done and 50 of the current package, the value is 100 * 90 / 200 = 45.
void UpdateInstaller::progress(qint64 bytesOfCurrent)
{
    // Downloads take the first 90 percent, unpacking and moving the rest.
    const qint64 done = m_doneBytes + bytesOfCurrent;
    emit progressValue(m_totalBytes > 0 ? int(qMin<qint64>(done, m_totalBytes) * 90 / m_totalBytes) : 0);
}

void UpdateInstaller::download(int index)
{
    if (index == m_updates.size())
        return install();

    const UpdateInfo update = m_updates.at(index);
    emit progressText(tr("Downloading %1 %2...").arg(update.title.isEmpty() ? update.name : update.title,
                                                     update.version));
    // File, digest, byte count and failure flag are shared by the two handlers below and must
    // outlive this call, which returns before data arrives.
    auto file = std::make_shared<QFile>(packageFile(*m_staging, index));
    if (!file->open(QIODevice::WriteOnly))
        return abandon(UpdateError::InstallFailed, tr("The installation folder cannot be written."));
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    auto received = std::make_shared<qint64>(0);
    auto writeFailed = std::make_shared<bool>(false);

    QNetworkRequest request(m_repository.resolved(QUrl(update.fileName)));
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    // Makes the reply a child of the installer instead of the network manager, so it does not
    // outlive the installer.
    reply->setParent(this);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, file, hash, received, writeFailed, update] {
        const QByteArray chunk = reply->readAll();
        *received += chunk.size();
        // Tested before the chunk is written, so no more than the announced size reaches the disk:
        // with 1000 announced and 900 received, a chunk of 200 makes 1100 and aborts. The abort
        // leads to the finished handler, which reports the failure.
        if (*received > update.size) {
            reply->abort(); // more than the signed list announces
            return;
        }
        hash->addData(chunk);
        if (file->write(chunk) != chunk.size()) {
            *writeFailed = true;
            reply->abort();
            return;
        }
        progress(*received);
    });
    // The order of the checks picks the right error, because an abort also sets an error on the
    // reply. A failed write comes first, then an oversized package. A short or altered one counts
    // as BadPackage only if the transfer itself succeeded: 600 of 1000 bytes after a broken
    // connection is a network failure.
    connect(reply, &QNetworkReply::finished, this, [this, reply, file, hash, received, writeFailed, update, index] {
        reply->deleteLater();
        // Closing flushes the buffered data, which install() needs when it opens the archive by
        // name.
        file->close();
        if (*writeFailed)
            return abandon(UpdateError::InstallFailed, tr("The installation folder cannot be written."));
        if (*received > update.size || (reply->error() == QNetworkReply::NoError && *received != update.size)
            || (reply->error() == QNetworkReply::NoError && hash->result() != update.sha256))
            return abandon(UpdateError::BadPackage,
                           tr("The package %1 %2 does not match the signed update list. The update was refused.")
                               .arg(update.name, update.version));
        const QString failure = replyError(reply);
        if (!failure.isEmpty())
            return abandon(UpdateError::Network,
                           tr("The package %1 cannot be downloaded: %2").arg(update.name, failure));
        m_doneBytes += update.size;
        download(index + 1);
    });
}

// Once files have been moved, rollBack() has to run before this, since the replaced originals lie
// in the folder deleted here.
void UpdateInstaller::abandon(int code, const QString &text)
{
    m_staging.reset(); // downloads and unpacked files go with it
    fail(code, text, true);
}

void UpdateInstaller::install()
{
    emit progressText(tr("Installing updates..."));
    // Unpack everything first: a bad archive refuses the whole installation.
    QList<QStringList> unpacked;
    // Each package gets its own folder, so equal file names in two packages do not overwrite each
    // other here.
    for (int i = 0; i < m_updates.size(); ++i) {
        const QString folder = m_staging->filePath(QStringLiteral("unpacked-%1").arg(i));
        QStringList files;
        QString reason;
        if (!QDir().mkpath(folder) || !PackageArchive::extract(packageFile(*m_staging, i), folder, &files, &reason))
            return abandon(UpdateError::BadPackage,
                           tr("The package %1 cannot be installed: %2").arg(m_updates.at(i).name, reason));
        unpacked.append(files);
    }
    emit progressValue(95);

    // Replaced files are kept in the staging folder until everything is in place,
    // so a failure half-way puts the installation back as it was.
    const QDir installFolder(m_installFolder);
    const QDir backup(m_staging->filePath(QStringLiteral("replaced")));
    struct Move
    {
        QString target;
        QString backup; // empty when the file is new
    };
    QList<Move> done;
    // Renames without throwing; an empty error code means success.
    auto move = [](const QString &from, const QString &to) {
        std::error_code failed;
        std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), failed);
        return failed;
    };
    // Undoes the moves newest first, which matters when two packages carry the same file. If
    // package 0 replaced O with A and package 1 replaced A with B, this restores A first and then
    // O. The opposite order would end with A.
    auto rollBack = [&done, &move] {
        for (auto it = done.crbegin(); it != done.crend(); ++it) {
            QFile::remove(it->target);
            if (!it->backup.isEmpty())
                move(it->backup, it->target);
        }
    };
    for (int i = 0; i < m_updates.size(); ++i) {
        const QDir source(m_staging->filePath(QStringLiteral("unpacked-%1").arg(i)));
        for (const QString &name : unpacked.at(i)) {
            Move step{installFolder.filePath(name), QString()};
            std::error_code failed;
            if (!installFolder.mkpath(QFileInfo(step.target).path())) {
                failed = std::make_error_code(std::errc::permission_denied);
            } else if (QFileInfo::exists(step.target)) {
                // The package index is part of the backup path, so a file replaced twice keeps
                // both earlier states.
                step.backup = backup.filePath(QStringLiteral("%1/%2").arg(i).arg(name));
                if (!backup.mkpath(QFileInfo(step.backup).path()))
                    failed = std::make_error_code(std::errc::permission_denied);
                else
                    failed = move(step.target, step.backup);
            }
            if (!failed) {
                failed = move(source.filePath(name), step.target);
                // This step is not in the done list yet, so rollBack() would miss it; its original
                // is put back here.
                if (failed && !step.backup.isEmpty())
                    move(step.backup, step.target);
            }
            if (failed) {
                rollBack();
                return abandon(UpdateError::InstallFailed,
                               tr("%1 cannot be written into the installation folder: %2")
                                   .arg(name, QString::fromLocal8Bit(failed.message().c_str())));
            }
            done.append(step);
        }
    }
    for (const UpdateInfo &update : std::as_const(m_updates)) {
        if (m_packages->findPackage(update.name) >= 0)
            m_packages->updatePackage(update.name, update.version, QDate::currentDate());
        else
            m_packages->installPackage(update.name, update.version, update.title, update.description, {}, 0);
    }
    // When the list cannot be saved, the files go back and load() drops the version changes made
    // in memory by the loop above.
    if (!m_packages->save()) {
        rollBack();
        m_packages->load();
        return abandon(UpdateError::InstallFailed, tr("The package list cannot be written."));
    }
    // Deletes the replaced originals, so from here there is no way back; it has to follow the
    // successful save.
    m_staging.reset();
    emit progressValue(100);
    succeed();
}

#include "moc_updateinstaller.cpp"
