#include "updater/updater.h"

#include "core/endpoints/serviceendpoints.h"
#include "core/update/updatefinder.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatesignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>

#include <functional>

namespace updater {

namespace {

// Runs a started task's remaining work in a local event loop until it has ended:
// finished, or an error (a failed search ends with its error alone).
void waitForEnd(UpdateTask *task, const std::function<void()> &start)
{
    QEventLoop loop;
    bool ended = false;
    const auto end = [&loop, &ended] {
        ended = true;
        loop.quit();
    };
    QObject::connect(task, &UpdateTask::finished, &loop, end);
    QObject::connect(task, &UpdateTask::error, &loop, end);
    start();
    if (!ended)
        loop.exec();
}

} // namespace

Updater *Updater::instance()
{
    static Updater *updater = [] {
        const QString folder = QCoreApplication::applicationDirPath();
        return new Updater(folder, UpdateTask::repositoryUrl(ServiceEndpoints::updateRepository(), folder),
                           UpdateSignature::shippedPublicKey());
    }();
    return updater;
}

Updater::Updater(const QString &folder, const QUrl &repository, const QByteArray &publicKey)
    : m_folder(folder)
    , m_packageListPath(folder + QDir::separator() + QStringLiteral("Packages.xml"))
    , m_packages(m_packageListPath)
    , m_repository(repository)
    , m_publicKey(publicKey)
    , m_network(new QNetworkAccessManager(this))
{
}

Updater::~Updater() = default;

bool Updater::findUpdates()
{
    m_updatesFound = false;
    if (m_installed)
        return false;
    m_finder.reset();
    // Without a repository there is nothing to compare the list with.
    if (!m_repository.isEmpty() && !m_packages.load()) {
        emit sigInstallationError(UpdateError::BadMetadata,
                                  QCoreApplication::translate("Updater", "The package list %1 cannot be read.")
                                      .arg(QDir::toNativeSeparators(m_packageListPath)));
        return false;
    }
    m_finder = std::make_unique<UpdateFinder>(&m_packages, m_repository, m_publicKey, m_network);
    m_finder->setUpdateType(UpdateFinder::PackageUpdate | UpdateFinder::NewPackage);
    UpdateFinder *finder = m_finder.get();
    connect(finder, &UpdateTask::progressValue, this, &Updater::sigFindingProgressValue);
    connect(finder, &UpdateTask::progressText, this, &Updater::sigFindingProgressText);
    connect(finder, &UpdateTask::error, this, &Updater::sigInstallationError);
    waitForEnd(finder, [finder] { finder->run(); });
    m_updatesFound = !finder->updates().isEmpty();
    return m_updatesFound;
}

bool Updater::installUpdates()
{
    if (!m_updatesFound || !m_finder)
        return false;
    UpdateInstaller installer(&m_packages, m_folder, m_finder->repository(), m_network);
    connect(&installer, &UpdateTask::progressValue, this, &Updater::sigInstallationProgressValue);
    connect(&installer, &UpdateTask::progressText, this, &Updater::sigInstallationProgressText);
    connect(&installer, &UpdateTask::error, this, &Updater::sigInstallationError);
    installer.setUpdatesToInstall(m_finder->updates());
    waitForEnd(&installer, [&installer] { installer.run(); });
    if (installer.errorCode() != 0)
        return false;
    m_updatesFound = false;
    m_installed = true;
    return true;
}

} // namespace updater

#include "moc_updater.cpp"
