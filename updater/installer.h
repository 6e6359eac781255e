#pragma once

#include <QObject>
#include <QPointer>

namespace updater {

class Updater;

// The updater program's work: search, then install with a progress dialog, then
// say whether it worked. The program ends once, when its event loop starts after
// run(), with 0 (nothing found, or installed), 1 (the search failed) or 2 (the
// installation failed).
class Installer : public QObject
{
    Q_OBJECT

public:
    enum ExitCode { Done = 0, SearchFailed = 1, InstallationFailed = 2 };

    // Works with `updater`, or with Updater::instance() when it is null.
    explicit Installer(Updater *updater = nullptr, QObject *parent = nullptr);

    // The exit code the program ends with after run().
    int exitCode() const { return m_exitCode; }

public slots:
    void run();
    // Shows a failure of the search or of the installation in a warning box.
    void showError(int code, const QString &text);

private:
    enum class Phase { Idle, Searching, Installing };

    static void showMessage(int icon, const QString &text);

    QPointer<Updater> m_updater;
    Phase m_phase = Phase::Idle;
    bool m_errorShown = false;
    int m_exitCode = Done;
};

} // namespace updater
