/*
 * Ties the package list, the search and the installation together and turns the tasks' signals
 * into properties and signals of one object. The constructor brings the package list in line with
 * the running version. checkUpdates() keeps its finder, because installUpdates() takes both the
 * updates and the repository from it; without a successful check there is nothing to install.
 * m_processing lets one task run at a time, and a call made meanwhile returns without a signal.
 */
#include "core/update/updater.h"

#include "core/app/appinfo.h"
#include "core/endpoints/serviceendpoints.h"
#include "core/update/updatefinder.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatesignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>

namespace {

const QString kPackagesFile = QStringLiteral("Packages.xml");
const QString kWriteTestFile = QStringLiteral("updatetest.tmp");
#if defined(Q_OS_WIN)
const QString kInstallerProgram = QStringLiteral("updater.exe");
#else
const QString kInstallerProgram = QStringLiteral("updater");
#endif

QString applicationName()
{
    return QString::fromLatin1(AppInfo::kApplicationName);
}

} // namespace

// Created on the first call, which needs an existing QCoreApplication for the folder and version.
// The object is never destroyed, so its network manager is not torn down during static
// destruction.
Updater &Updater::instance()
{
    static Updater *updater = new Updater(QCoreApplication::applicationDirPath(),
                                          QCoreApplication::applicationVersion());
    return *updater;
}

// Repository, key and launcher are defaults that the setters can replace before the next check or
// launch. The package list is synchronized here already, so constructing an Updater may write to
// the installation folder.
Updater::Updater(const QString &installFolder, const QString &version, QObject *parent)
    : QObject(parent)
    , m_installFolder(QDir(installFolder).absolutePath())
    , m_packages(QDir(installFolder).filePath(kPackagesFile))
    , m_repository(ServiceEndpoints::updateRepository())
    , m_publicKey(UpdateSignature::shippedPublicKey())
    , m_launcher([](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    })
    , m_network(new QNetworkAccessManager(this))
{
    syncPackageList(version);
}

Updater::~Updater() = default;

QString Updater::programPackageName()
{
    return QStringLiteral(TMS_PROGRAM_PACKAGE_NAME);
}

void Updater::syncPackageList(const QString &version)
{
    m_packages.load(); // a missing or unreadable list starts empty
    const QString package = programPackageName();
    const int index = m_packages.findPackage(package);
    // With index -1 this is an empty record, whose version differs from any real one, so an
    // unlisted program goes on to be added below.
    const PackageInfo recorded = m_packages.package(index);
    if (recorded.version == version)
        return;

    // Remembered before the name is changed, because the Qt entry further down depends on the same
    // answer.
    const bool sameTarget = m_packages.targetName() == applicationName();
    if (!sameTarget) {
        m_packages.setTargetName(applicationName());
        m_packages.setTargetVersion(QStringLiteral("1.0.0"));
        m_packages.setCompatLevel(1);
    }
    // A listed program keeps its recorded update date: only the version is corrected.
    if (index < 0)
        m_packages.installPackage(package, version, applicationName(), QString(), {}, 0);
    else
        m_packages.updatePackage(package, version, recorded.lastUpdateDate);
    if (!sameTarget) {
        const QString qtVersion = AppInfo::qtVersion();
        if (m_packages.findPackage(QStringLiteral("qt")) < 0)
            m_packages.installPackage(QStringLiteral("qt"), qtVersion, QStringLiteral("Qt ") + qtVersion, QString(),
                                      {}, 0);
        else
            m_packages.updatePackage(QStringLiteral("qt"), qtVersion, QDate::currentDate());
    }
    // A folder this user cannot write keeps the changes in memory for this run.
    if (!needAdminRights())
        m_packages.save();
}

// Like the two setters below, it emits only on a real change, so bindings are not woken by
// repeated values.
void Updater::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

void Updater::setProgressValue(int value)
{
    if (m_progressValue == value)
        return;
    m_progressValue = value;
    emit progressValueChanged(value);
}

void Updater::setProgressText(const QString &text)
{
    if (m_progressText == text)
        return;
    m_progressText = text;
    emit progressTextChanged(text);
}

void Updater::resetProgress()
{
    setProgressValue(0);
    setProgressText(QString());
}

// The cast is unchecked, so the argument must be an UpdateTask. Processing is switched off before
// the error is passed on, which lets a handler start a new check at once.
void Updater::followTask(QObject *task)
{
    auto *updateTask = static_cast<UpdateTask *>(task);
    connect(updateTask, &UpdateTask::progressValue, this, &Updater::setProgressValue);
    connect(updateTask, &UpdateTask::progressText, this, &Updater::setProgressText);
    connect(updateTask, &UpdateTask::error, this, [this](int code, const QString &text) {
        setProcessing(false);
        emit error(code, text);
    });
}

void Updater::checkUpdates()
{
    if (m_processing)
        return;
    setProcessing(true);
    m_updatesFound = false;
    // After an installation m_installed stays set for the life of this object, so further checks
    // answer "nothing new" without a search.
    if (m_installed) {
        setProcessing(false);
        emit newUpdateAvailable(false);
        return;
    }
    resetProgress();
    // Deferred deletion, as this call may come from a handler of that finder's own signal.
    if (m_finder)
        m_finder->deleteLater();
    m_finder = new UpdateFinder(&m_packages, UpdateTask::repositoryUrl(m_repository, m_installFolder), m_publicKey,
                                m_network, this);
    m_finder->setUpdateType(UpdateFinder::PackageUpdate | UpdateFinder::NewPackage);
    followTask(m_finder);
    // The handler keeps the finder it belongs to, since m_finder may point to a later one.
    UpdateFinder *finder = m_finder;
    // State is settled before the signal goes out: a handler of newUpdateAvailable can call
    // installUpdates() directly and find m_processing false and m_updatesFound set.
    connect(finder, &UpdateTask::finished, this, [this, finder] {
        setProcessing(false);
        m_updatesFound = !finder->updates().isEmpty();
        emit newUpdateAvailable(m_updatesFound);
    });
    finder->run();
}

void Updater::installUpdates()
{
    if (m_processing)
        return;
    setProcessing(true);
    if (!m_updatesFound || !m_finder) {
        setProcessing(false);
        emit updateInstalled(false);
        return;
    }
    resetProgress();
    // Uses the finder's repository rather than m_repository, so packages come from where their
    // list was read even if setRepository() was called in between.
    auto *installer = new UpdateInstaller(&m_packages, m_installFolder, m_finder->repository(), m_network, this);
    installer->setUpdatesToInstall(m_finder->updates());
    followTask(installer);
    connect(installer, &UpdateTask::finished, this, [this, installer] {
        setProcessing(false);
        const bool success = installer->errorCode() == 0;
        if (success) {
            m_installed = true;
            m_updatesFound = false;
        }
        // The installer is still emitting its signal here, so it must not be deleted directly.
        installer->deleteLater();
        emit updateInstalled(success);
    });
    installer->run();
}

// Tries to create a file instead of reading permission flags, so a read-only file system is
// noticed too. The probe file is removed again.
bool Updater::needAdminRights()
{
    QFile probe(QDir(m_installFolder).filePath(kWriteTestFile));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

bool Updater::startAdminUpdater()
{
    // The full path keeps the system from searching other folders for the program. A true result
    // says only that it started, not that anything was installed.
    const QString program = QDir(m_installFolder).filePath(kInstallerProgram);
    if (m_launcher(program, {}))
        return true;
    emit error(UpdateError::InstallFailed,
               tr("The update installer %1 cannot be started.").arg(QDir::toNativeSeparators(program)));
    return false;
}

// The error is emitted before the return, so handlers run while the caller still waits.
bool Updater::restartAsAdmin()
{
    emit error(UpdateError::InstallFailed,
               tr("This system cannot start the program with administrator rights. "
                  "Ask an administrator to install the update."));
    return false;
}

#include "moc_updater.cpp"
