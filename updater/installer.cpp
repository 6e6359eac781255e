#include "updater/installer.h"

#include "updater/updater.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

namespace updater {

Installer::Installer(Updater *updater, QObject *parent)
    : QObject(parent)
    , m_updater(updater)
{
}

void Installer::showMessage(int icon, const QString &text)
{
    // No title, the single OK button.
    QMessageBox box(QMessageBox::Icon(icon), QString(), text, QMessageBox::Ok);
    box.exec();
}

void Installer::run()
{
    Updater *updater = m_updater ? m_updater.data() : Updater::instance();
    m_exitCode = Done;
    m_errorShown = false;
    // Connected before the search, so that a failed search is shown as well.
    const QMetaObject::Connection errors = connect(updater, &Updater::sigInstallationError, this,
                                                   &Installer::showError);
    m_phase = Phase::Searching;
    if (updater->findUpdates()) {
        // Never shown explicitly: it appears by itself when the work lasts (its
        // minimum duration). Its Cancel only hides it; the installation goes on.
        const auto progress = std::make_unique<QProgressDialog>();
        progress->setWindowModality(Qt::ApplicationModal);
        connect(updater, &Updater::sigInstallationProgressValue, progress.get(), &QProgressDialog::setValue);
        connect(updater, &Updater::sigInstallationProgressText, progress.get(), &QProgressDialog::setLabelText);
        m_phase = Phase::Installing;
        if (updater->installUpdates()) {
            showMessage(QMessageBox::Information,
                        QCoreApplication::translate("Installer",
                                                    "Update was successfully installed, please restart the program."));
        } else if (!m_errorShown) {
            showError(0, QCoreApplication::translate("Installer", "The update could not be installed."));
        }
    }
    m_phase = Phase::Idle;
    disconnect(errors);

    // Requested now, carried out when the event loop runs: a request made while
    // run() still works would come before the loop and be lost.
    QTimer::singleShot(0, this, [this] { QCoreApplication::exit(m_exitCode); });
}

void Installer::showError(int code, const QString &text)
{
    Q_UNUSED(code)
    m_errorShown = true;
    if (m_phase == Phase::Searching)
        m_exitCode = SearchFailed;
    else if (m_phase == Phase::Installing)
        m_exitCode = InstallationFailed;
    showMessage(QMessageBox::Warning, text);
}

} // namespace updater

#include "moc_installer.cpp"
