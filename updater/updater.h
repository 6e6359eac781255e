#pragma once

#include "core/update/packagelist.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class UpdateFinder;

namespace updater {

// The updater program's search and installation, one after the other, each
// returning when it has ended (the application's events go on meanwhile). The
// installation is the program's own folder, described by its "Packages.xml"; the
// update list is trusted only under a valid signature by the given key, and only
// packages that match it are installed. Progress and failures arrive as signals.
class Updater : public QObject
{
    Q_OBJECT

public:
    // The process-wide updater: the program's folder, the client's update
    // repository and the key shipped with the program. Created on first use.
    static Updater *instance();

    // An updater of the installation in `folder`, looking for updates in `repository`
    // (empty: none configured) and verifying them under `publicKey` (32 raw bytes).
    Updater(const QString &folder, const QUrl &repository, const QByteArray &publicKey);
    ~Updater() override;

    bool updatesFound() const { return m_updatesFound; }
    bool installed() const { return m_installed; }
    // The installation's package list: the folder, the native separator, "Packages.xml".
    QString packageListPath() const { return m_packageListPath; }
    // The finder of the last search, or null before the first one.
    const UpdateFinder *finder() const { return m_finder.get(); }

    // Searches the repository; true when at least one update was found. False at once
    // after a successful installation.
    bool findUpdates();
    // Installs what the last search found; true on success. False without updates.
    bool installUpdates();

signals:
    void sigFindingProgressValue(int value);
    void sigFindingProgressText(const QString &text);
    void sigInstallationProgressValue(int value);
    void sigInstallationProgressText(const QString &text);
    // A failure of the search or of the installation, with its text.
    void sigInstallationError(int code, const QString &text);

private:
    QString m_folder;
    QString m_packageListPath;
    PackageList m_packages;
    QUrl m_repository;
    QByteArray m_publicKey;
    QNetworkAccessManager *m_network;
    std::unique_ptr<UpdateFinder> m_finder;
    bool m_updatesFound = false;
    bool m_installed = false;
};

} // namespace updater
