#pragma once

#include "core/update/updateinfo.h"
#include "core/update/updatetask.h"

#include <QCryptographicHash>
#include <QList>

#include <memory>

class PackageList;
class QFile;
class QTemporaryDir;

// Installs updates a finder found: downloads every package into a staging
// folder inside the installation folder, checks each against the size and the
// SHA-256 digest of the signed update list, and only when all match unpacks them
// and moves their files into place. Then the package list records the new
// versions. A package that does not match is refused and nothing is installed.
class UpdateInstaller : public UpdateTask
{
    Q_OBJECT

public:
    UpdateInstaller(PackageList *packages, const QString &installFolder, const QUrl &repository,
                    QNetworkAccessManager *network, QObject *parent = nullptr);
    ~UpdateInstaller() override;

    void setUpdatesToInstall(const QList<UpdateInfo> &updates) { m_updates = updates; }

    // Starts the installation; progress, error and finished follow from the event loop.
    void run();

private:
    void download(int index);
    void install();
    void progress(qint64 bytesOfCurrent);
    // Ends the installation with a failure and removes the staging folder.
    void abandon(int code, const QString &text);

    PackageList *m_packages;
    QString m_installFolder;
    QUrl m_repository;
    QList<UpdateInfo> m_updates;
    std::unique_ptr<QTemporaryDir> m_staging;
    qint64 m_totalBytes = 0;
    qint64 m_doneBytes = 0;
};
