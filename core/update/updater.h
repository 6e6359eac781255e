#pragma once

#include "core/update/packagelist.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkAccessManager;
class UpdateFinder;

// The program's update front end. At construction it keeps the installation's
// package list "Packages.xml" in step with the running version; on request it
// looks for updates in the update repository (ServiceEndpoints::updateRepository)
// and installs them in place. Updates are installed only from a repository whose
// update list is signed with the key shipped with the program, and only packages
// that match that list. Progress and outcomes arrive as signals from the event loop.
class Updater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged)

public:
    // Starts a program without waiting for it; true when it started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    // The process-wide updater of the running installation (the executable's folder).
    static Updater &instance();

    // An updater of the installation in `installFolder` that runs `version`.
    Updater(const QString &installFolder, const QString &version, QObject *parent = nullptr);
    ~Updater() override;

    // The program's package name in the package list and in update repositories.
    static QString programPackageName();

    int progressValue() const { return m_progressValue; }
    QString progressText() const { return m_progressText; }
    bool processing() const { return m_processing; }

    Q_INVOKABLE void checkUpdates();
    Q_INVOKABLE void installUpdates();
    // True when the installation folder cannot be written by this user.
    Q_INVOKABLE bool needAdminRights();
    // Starts the separate installer program "updater" of the installation folder.
    Q_INVOKABLE bool startAdminUpdater();
    // Starts this program again with administrator rights. This system offers no
    // elevation: it reports an error and returns false, and the caller stays.
    bool restartAsAdmin();

    QString installFolder() const { return m_installFolder; }
    const PackageList &packageList() const { return m_packages; }

    // Where updates are looked for: a folder or an http(s) address.
    void setRepository(const QString &location) { m_repository = location; }
    // The Ed25519 public key (32 raw bytes) the update list must verify under.
    void setPublicKey(const QByteArray &key) { m_publicKey = key; }
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

signals:
    void progressValueChanged(int value);
    void progressTextChanged(const QString &text);
    void processingChanged();
    void error(int code, const QString &errString);
    void newUpdateAvailable(bool available);
    void updateInstalled(bool success);

private:
    void syncPackageList(const QString &version);
    void setProcessing(bool processing);
    void setProgressValue(int value);
    void setProgressText(const QString &text);
    void resetProgress();
    void followTask(QObject *task);

    QString m_installFolder;
    PackageList m_packages;
    QString m_repository;
    QByteArray m_publicKey;
    Launcher m_launcher;
    QNetworkAccessManager *m_network;
    QPointer<UpdateFinder> m_finder;
    int m_progressValue = 0;
    QString m_progressText;
    bool m_processing = false;
    bool m_updatesFound = false;
    bool m_installed = false;
};
