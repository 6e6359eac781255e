/*
 * Runs the updater against throwaway installations and repositories and checks what the user sees,
 * how the program ends and what is left on disk. The table-driven test run() publishes a release,
 * optionally spoils the repository or the installation, then lets Installer work while a helper
 * answers its message box. Other tests drive Updater directly, through search and then
 * installation, or start the built program as a separate process. Releases published here are made
 * with one shared key, whose public half goes to the updater, and each test that installs builds
 * its own folders, so no result carries over between them.
 */
#include "core/endpoints/serviceendpoints.h"
#include "core/update/packagelist.h"
#include "core/update/updatefinder.h"
#include "core/update/updatesignature.h"
#include "repository.h"
#include "scriptrelease.h"
#include "signingkey.h"
#include "temporaryhome.h"
#include "updater/installer.h"
#include "updater/programidentity.h"
#include "updater/updater.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("com.oxmerecorp.velquortms");
const QString kInstalled = QStringLiteral("10.26.1");
const QString kOffered = QStringLiteral("10.26.2");
const QString kSuccess = QStringLiteral("Update was successfully installed, please restart the program.");

// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same to the caller.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY records the failure and, by default, returns from this helper alone; the
// calling test goes on with its next line.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Used on folders, where the execute bit is what lets a user enter them. Group and others may read
// and enter but not write, so another user can look at the installation without being able to
// change it.
constexpr QFile::Permissions kReadableByAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::ExeOther;

// An installation of the client: "Packages.xml" recording 10.26.1 and the program
// file, in <base>/install/bin, so that "../../x" would land in <base>.
class Installation
{
public:
    Installation()
    {
        QVERIFY(QDir().mkpath(folder()));
        // QTemporaryDir creates its folder for the owner alone. Reaching install/bin needs the
        // execute bit on each level of the path, so all three are opened; otherwise
        // UnprivilegedUser, as "nobody", could not even read the package list.
        for (const QString &path : {m_base.path(), m_base.filePath(QStringLiteral("install")), folder()})
            QVERIFY(QFile::setPermissions(path, kReadableByAll));
        PackageList list(file(QStringLiteral("Packages.xml")));
        list.setTargetName(QStringLiteral("Velquor TMS"));
        list.setTargetVersion(QStringLiteral("1.0.0"));
        list.setCompatLevel(1);
        list.installPackage(kProgram, kInstalled, QStringLiteral("Velquor TMS"), QString(), {}, 0);
        QVERIFY(list.save());
        writeFile(file(QStringLiteral("VelquorTMS")), "old program");
    }

    QString base() const { return m_base.path(); }
    QString folder() const { return m_base.filePath(QStringLiteral("install/bin")); }
    QString file(const QString &name) const { return folder() + QLatin1Char('/') + name; }

    // Every file below the folder, hidden ones included, relative to it.
    QStringList files() const
    {
        QStringList found;
        // QDir::System also brings in special files and broken symbolic links, so a link left
        // behind by a refused archive would show up in the list.
        QDirIterator it(folder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder()).relativeFilePath(it.next());
        // QDirIterator promises no order. Sorting makes the result comparable with the expected
        // lists, which are written in sorted order.
        found.sort();
        return found;
    }

    QString recordedVersion() const
    {
        // Reads the list from disk again, so the answer is what an installation really recorded.
        // The result of load() is not looked at: the row with a malformed list expects an empty
        // version from here.
        PackageList list(file(QStringLiteral("Packages.xml")));
        list.load();
        return list.package(list.findPackage(kProgram)).version;
    }

private:
    QTemporaryDir m_base;
};

// While it lives, this process may not write a folder of another user: as root it
// takes the identity of "nobody" (root writes any folder); otherwise the folder is
// made read-only.
class UnprivilegedUser
{
public:
    explicit UnprivilegedUser(const QString &folder)
        : m_folder(folder)
        , m_root(geteuid() == 0)
    {
        if (m_root) {
            // The group has to change first: once the effective user is no longer root, the
            // process may not change its group. If either call fails, m_ok is false and the test
            // stops at its check of ok().
            m_ok = setegid(65534) == 0 && seteuid(65534) == 0;
        } else {
            // The same permissions as kReadableByAll without the owner's write bit, so the folder
            // can still be entered and read.
            m_ok = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        }
    }
    ~UnprivilegedUser()
    {
        // The reverse order of the constructor: the user becomes root again first, which gives
        // back the right to restore the group. This works because only the effective identity was
        // changed.
        if (m_root) {
            [[maybe_unused]] const int user = seteuid(0);
            [[maybe_unused]] const int group = setegid(0);
        } else {
            // Without the write bit the temporary folder could not be emptied when Installation is
            // destroyed.
            QFile::setPermissions(m_folder, kReadableByAll);
        }
    }
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    // Decided once at construction. Asking geteuid() again in the destructor would give 65534 and
    // take the wrong branch.
    bool m_root;
    bool m_ok = false;
};

// Closes every message box that opens while it lives, the way a user presses OK,
// and keeps what each showed.
class MessageBoxCloser
{
public:
    // A copy of what the box displayed, since the box itself may be gone by the time the test
    // looks.
    struct Shown
    {
        QMessageBox::Icon icon;
        QString text;
        QString title;
        QStringList buttons;
    };

    MessageBoxCloser()
    {
        // A modal box holds up the code that opened it but runs its own event loop, and the timer
        // fires inside that loop. The timer is a member, so the connection and the captured
        // pointer end together with this object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The active modal widget may be absent or may be the progress dialog; the cast gives
            // null for both, and the next tick tries again.
            if (!box || !box->isVisible())
                return;
            // Everything is recorded before the click, because the click closes the box. Once
            // closed it is no longer visible, so later ticks do not record it twice.
            Shown shown{box->icon(), box->text(), box->windowTitle(), {}};
            for (QAbstractButton *button : box->buttons())
                shown.buttons << button->text();
            m_shown.append(shown);
            // Presses whichever button comes first; run() checks separately that "OK" is the
            // single button.
            box->buttons().constFirst()->click();
        });
        m_timer.start(5);
    }

    QList<Shown> shown() const { return m_shown; }

private:
    QTimer m_timer;
    QList<Shown> m_shown;
};

// Runs the program's event loop after Installer::run() as main() does; its result is
// the exit code (-100 when nothing ended it).
int runEventLoop()
{
    // exit() has no effect before exec() has started, so whatever ends the program must arrive
    // while this loop runs. If nothing does, the guard ends it after ten seconds with a code that
    // no test expects, instead of hanging the test run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-100); });
    guard.start(10000);
    return QApplication::exec();
}

} // namespace

class TestUpdaterProgram : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home; // before anything reads settings
    SigningKey m_key;

    // Gives paths, not contents, so comparing two results shows files that appeared or vanished.
    QStringList configFiles() const
    {
        QStringList found;
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    // Publishes one release whose archive holds the program and a readme, followed by the extra
    // entries. For version 10.26.2 the archive is velquortms-10.26.2.zip, a name run() relies on
    // when it alters the file. The readme is absent from a fresh Installation, so it also shows
    // that new files get installed.
    void publishRelease(Repository &repository, const QString &version, const QList<ArchiveEntry> &extra = {},
                        const QString &application = QStringLiteral("Velquor TMS"))
    {
        const QString file = QStringLiteral("velquortms-%1.zip").arg(version);
        repository.addArchive(file, QList<ArchiveEntry>{{QStringLiteral("VelquorTMS"), "new program", 0755},
                                                        {QStringLiteral("Readme.txt"), "release " + version.toUtf8()}}
                                        + extra);
        repository.publish(m_key, {{kProgram, version, file}}, application);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first test, so a value set in the developer's shell does not reach
        // the tests in this process.
        qunsetenv("VELQUOR_UPDATE_REPOSITORY");
    }

    // The program's whole path for one repository: what the user is shown, how it
    // ends, and what the installation folder holds afterwards.
    void run_data()
    {
        // The expected exit codes follow the stage reached: 0 when there was nothing to do or the
        // update succeeded, 1 when the search for updates failed, 2 when updates were found but
        // their installation was refused.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("icon"); // QMessageBox::NoIcon: no box at all
        QTest::addColumn<QString>("text"); // the box's text starts with it
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("version");

        // The folder as Installation creates it. Each refused or empty update must leave exactly
        // these files.
        const QStringList unchanged{"Packages.xml", "VelquorTMS"};
        const QString refused = QStringLiteral("The package com.oxmerecorp.velquortms 10.26.2 does not match the signed "
                                               "update list. The update was refused.");
        const QString unsafe = QStringLiteral("The package com.oxmerecorp.velquortms cannot be installed: the package "
                                              "holds ");
        const int none = QMessageBox::NoIcon;
        const int warning = QMessageBox::Warning;

        QTest::newRow("none configured") << "none" << none << "" << 0 << unchanged << QByteArray("old program")
                                         << kInstalled;
        QTest::newRow("signed, nothing new") << "nothing new" << none << "" << 0 << unchanged
                                             << QByteArray("old program") << kInstalled;
        QTest::newRow("one good update") << "good" << int(QMessageBox::Information) << kSuccess << 0
                                         << QStringList{"Packages.xml", "Readme.txt", "VelquorTMS"}
                                         << QByteArray("new program") << kOffered;
        QTest::newRow("list altered after signing")
            << "list altered" << warning << "The update list's signature is not valid. The updates were refused." << 1
            << unchanged << QByteArray("old program") << kInstalled;
        QTest::newRow("archive altered") << "archive altered" << warning << refused << 2 << unchanged
                                         << QByteArray("old program") << kInstalled;
        QTest::newRow("size in the list does not match") << "size differs" << warning << refused << 2 << unchanged
                                                         << QByteArray("old program") << kInstalled;
        QTest::newRow("unreachable http repository")
            << "unreachable" << warning << "The update list cannot be read: Connection refused" << 1 << unchanged
            << QByteArray("old program") << kInstalled;
        QTest::newRow("unknown scheme") << "unknown scheme" << warning
                                        << "The update list cannot be read: Protocol \"gopher\" is unknown" << 1
                                        << unchanged << QByteArray("old program") << kInstalled;
        QTest::newRow("another application's list")
            << "foreign list" << warning << "The update list belongs to another program (Other)." << 1 << unchanged
            << QByteArray("old program") << kInstalled;
        // The text is only the start of the message, and the version is empty because the damaged
        // list can no longer name one. The test compares the list's bytes as well, so the updater
        // must not repair or replace it.
        QTest::newRow("malformed package list") << "malformed package list" << warning << "The package list " << 1
                                                << unchanged << QByteArray("old program") << QString();
        QTest::newRow("archive entry ../../x") << "entry leaves the folder" << warning << unsafe + "an unsafe file name"
                                               << 2 << unchanged << QByteArray("old program") << kInstalled;
        QTest::newRow("symbolic link") << "symbolic link" << warning << unsafe + "a symbolic link" << 2 << unchanged
                                       << QByteArray("old program") << kInstalled;
        QTest::newRow("folder not writable") << "not writable" << warning
                                             << "The installation folder cannot be written." << 2 << unchanged
                                             << QByteArray("old program") << kInstalled;
    }

    void run()
    {
        QFETCH(QString, setup);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QStringList, files);
        QFETCH(QByteArray, program);
        QFETCH(QString, version);

        Installation installation;
        Repository repository;
        // In the "not writable" case the process may act as "nobody", which must still be able to
        // read the repository; otherwise the search would fail before the folder is tried.
        QVERIFY(QFile::setPermissions(repository.path(), kReadableByAll));
        QString location = repository.path();
        QTcpServer closed;
        // The first chain decides what gets published. Setups it does not name fall to the last
        // branch and get a good release, which the second chain may then spoil.
        if (setup == QLatin1String("none")) {
            location.clear();
        } else if (setup == QLatin1String("nothing new")) {
            publishRelease(repository, kInstalled);
        } else if (setup == QLatin1String("entry leaves the folder")) {
            publishRelease(repository, kOffered, {{QStringLiteral("../../x"), "escaped"}});
        } else if (setup == QLatin1String("symbolic link")) {
            publishRelease(repository, kOffered, {{QStringLiteral("link"), "/etc/passwd", S_IFLNK | 0777}});
        } else if (setup == QLatin1String("foreign list")) {
            publishRelease(repository, kOffered, {}, QStringLiteral("Other"));
        } else {
            publishRelease(repository, kOffered);
        }
        const QString archive = QStringLiteral("velquortms-10.26.2.zip");
        if (setup == QLatin1String("list altered")) {
            // The list changes while its signature stays as it was. Including the closing tag in
            // the search text keeps the replacement to the version element, so the archive's file
            // name is left alone.
            repository.write(QStringLiteral("Updates.xml"),
                             repository.read(QStringLiteral("Updates.xml")).replace("10.26.2</Version>",
                                                                                    "10.27.0</Version>"));
        } else if (setup == QLatin1String("archive altered")) {
            QByteArray bytes = repository.read(archive);
            // Flips the lowest bit of the middle byte. The archive keeps its length, so a check of
            // its size alone would not notice the change.
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
            repository.write(archive, bytes);
        } else if (setup == QLatin1String("size differs")) {
            const qsizetype size = repository.read(archive).size();
            // The listed size becomes one too large: an archive of 500 bytes would be listed as
            // 501. Signing again afterwards keeps the signature valid, so the refusal has to come
            // from comparing the package with the list.
            repository.write(QStringLiteral("Updates.xml"),
                             repository.read(QStringLiteral("Updates.xml"))
                                 .replace("Size=\"" + QByteArray::number(size) + "\"",
                                          "Size=\"" + QByteArray::number(size + 1) + "\""));
            repository.sign(m_key);
        } else if (setup == QLatin1String("unreachable")) {
            // Listening on port 0 lets the system pick a free port. Closing the server again
            // leaves a port where nothing answers, which gives the "Connection refused" the row
            // expects.
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            location = QStringLiteral("http://127.0.0.1:%1/updates").arg(closed.serverPort());
            closed.close();
        } else if (setup == QLatin1String("unknown scheme")) {
            location = QStringLiteral("gopher://127.0.0.1/updates");
        } else if (setup == QLatin1String("malformed package list")) {
            writeFile(installation.file(QStringLiteral("Packages.xml")), "<Packages><TargetName>Velquor");
        }
        // Read after the setup steps, so for the malformed list the spoiled contents are what must
        // survive unchanged.
        const QByteArray packageListBefore = readFile(installation.file(QStringLiteral("Packages.xml")));

        updater::Updater updater(installation.folder(), UpdateTask::repositoryUrl(location, installation.folder()),
                                 m_key.publicKey());
        // The progress dialog while the installation runs.
        QList<Qt::WindowModality> dialogs;
        // Notes the modality of each progress dialog at every reported step, because by the time
        // run() of the installer returns the dialog is expected to be gone.
        connect(&updater, &updater::Updater::sigInstallationProgressValue, this, [&dialogs] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QProgressDialog *>(widget))
                    dialogs << dialog->windowModality();
            }
        });
        updater::Installer installer(&updater);
        {
            // Holds a value in the "not writable" case alone. The block ends before the folders
            // are inspected, and an early return from a failed check also runs the destructor, so
            // the process gets its rights back either way.
            std::optional<UnprivilegedUser> user;
            if (setup == QLatin1String("not writable")) {
                user.emplace(installation.folder());
                QVERIFY(user->ok());
            }
            MessageBoxCloser closer;
            installer.run();
            const QList<MessageBoxCloser::Shown> shown = closer.shown();
            if (icon == QMessageBox::NoIcon) {
                QCOMPARE(shown.size(), 0);
            } else {
                QCOMPARE(shown.size(), 1);
                QCOMPARE(int(shown.first().icon), icon);
                QVERIFY2(shown.first().text.startsWith(text), qPrintable(shown.first().text));
                QCOMPARE(shown.first().title, QString());
                QCOMPARE(shown.first().buttons, QStringList{"OK"});
            }
        }
        // The dialog existed, application-modal, exactly while there was something to install.
        const bool installing = icon == QMessageBox::Information || exitCode == 2;
        QCOMPARE(dialogs.isEmpty(), !installing);
        QVERIFY(!dialogs.contains(Qt::NonModal));
        // topLevelWidgets() lists hidden widgets as well, so the dialog must have been destroyed,
        // not just hidden.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog *>(widget));

        // The code is known as soon as run() returns, and the event loop must then end with the
        // same one.
        QCOMPARE(installer.exitCode(), exitCode);
        QCOMPARE(runEventLoop(), exitCode);

        QCOMPARE(installation.files(), files);
        QCOMPARE(readFile(installation.file(QStringLiteral("VelquorTMS"))), program);
        QCOMPARE(installation.recordedVersion(), version);
        // Only the good update ends at 10.26.2. In the other rows the package list must be the
        // same byte for byte, not merely name the old version.
        if (version != kOffered)
            QCOMPARE(readFile(installation.file(QStringLiteral("Packages.xml"))), packageListBefore);
        // Nothing beside the installation.
        QCOMPARE(QDir(installation.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"install"});
        QCOMPARE(QDir(installation.base() + QStringLiteral("/install")).entryList(QDir::AllEntries | QDir::Hidden
                                                                                  | QDir::NoDotAndDotDot),
                 QStringList{"bin"});
    }

    // What the updater tells along the way, and its state after each step.
    void searchThenInstall()
    {
        Installation installation;
        Repository repository;
        publishRelease(repository, kOffered);
        updater::Updater updater(installation.folder(), UpdateTask::repositoryUrl(repository.path(), QString()),
                                 m_key.publicKey());
        QCOMPARE(updater.packageListPath(), installation.folder() + QDir::separator() + QStringLiteral("Packages.xml"));
        QStringList told;
        // Takes signals with different argument types; QVariant turns each value into text, so
        // progress 100 of a search becomes "finding 100". All four signals write to one list,
        // which keeps their order. The name is captured by value because the string passed in ends
        // with the call.
        const auto tell = [this, &updater, &told](auto signal, const QString &name) {
            connect(&updater, signal, this,
                    [&told, name](auto value) { told << name + QLatin1Char(' ') + QVariant(value).toString(); });
        };
        tell(&updater::Updater::sigFindingProgressValue, QStringLiteral("finding"));
        tell(&updater::Updater::sigFindingProgressText, QStringLiteral("finding"));
        tell(&updater::Updater::sigInstallationProgressValue, QStringLiteral("installing"));
        tell(&updater::Updater::sigInstallationProgressText, QStringLiteral("installing"));
        QSignalSpy errors(&updater, &updater::Updater::sigInstallationError);

        QVERIFY(updater.findUpdates());
        QVERIFY(updater.updatesFound());
        QVERIFY(!updater.installed());
        QVERIFY(!told.isEmpty());
        QVERIFY2(told.filter(QRegularExpression(QStringLiteral("^installing"))).isEmpty(), qPrintable(told.join(u'|')));
        QCOMPARE(told.last(), QStringLiteral("finding 100"));

        // A second search replaces the finder of the first.
        const QPointer<QObject> firstFinder = const_cast<UpdateFinder *>(updater.finder());
        QVERIFY(updater.findUpdates());
        QVERIFY(firstFinder.isNull());
        QVERIFY(updater.finder());

        // Emptied so that the first and last entries below belong to the installation alone.
        told.clear();
        QVERIFY(updater.installUpdates());
        QVERIFY(!updater.updatesFound());
        QVERIFY(updater.installed());
        QVERIFY2(told.filter(QRegularExpression(QStringLiteral("^finding"))).isEmpty(), qPrintable(told.join(u'|')));
        QCOMPARE(told.first(), QStringLiteral("installing 0"));
        QCOMPARE(told.last(), QStringLiteral("installing 100"));
        QCOMPARE(errors.size(), 0);
        QCOMPARE(installation.recordedVersion(), kOffered);
    }

    // After a successful installation a search asks the repository nothing, and
    // there is nothing more to install.
    void nothingAfterInstallation()
    {
        Installation installation;
        Repository repository;
        publishRelease(repository, kOffered);
        QStringList requests;
        QHttpServer server;
        // The server lives in this thread, so it answers while the updater waits in an event loop.
        // The placeholder takes the file name from the path, and a file that reads as empty is
        // answered with 404.
        server.route(QStringLiteral("/updates/<arg>"), [&repository, &requests](const QString &file) {
            requests << file;
            const QByteArray bytes = repository.read(file);
            return bytes.isEmpty() ? QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound)
                                   : QHttpServerResponse("application/octet-stream", bytes);
        });
        // Port 0 asks for any free port; a result of 0 means that listening failed.
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        updater::Updater updater(installation.folder(),
                                 QUrl(QStringLiteral("http://127.0.0.1:%1/updates/").arg(port)), m_key.publicKey());
        QVERIFY(updater.findUpdates());
        QVERIFY(updater.installUpdates());
        // An exact list in order: the update list, its signature, then the archive, each requested
        // once.
        QCOMPARE(requests, (QStringList{"Updates.xml", "Updates.xml.sig", "velquortms-10.26.2.zip"}));

        // A newer release is now on offer, so a search that did contact the repository would have
        // something to find.
        publishRelease(repository, QStringLiteral("10.26.3"));
        QSignalSpy finding(&updater, &updater::Updater::sigFindingProgressValue);
        QVERIFY(!updater.findUpdates());
        QVERIFY(!updater.installUpdates());
        // Lets any request still on its way reach the server before the count is checked; three is
        // the number already made above.
        QCoreApplication::processEvents();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(finding.size(), 0);
        QVERIFY(!updater.updatesFound());
        QVERIFY(updater.installed());
    }

    void installWithoutUpdates_data()
    {
        QTest::addColumn<bool>("searchFirst");
        QTest::newRow("no search") << false;
        QTest::newRow("search found nothing") << true;
    }

    void installWithoutUpdates()
    {
        QFETCH(bool, searchFirst);
        Installation installation;
        Repository repository;
        // The repository offers the version already installed, so a search succeeds in reading it
        // and still reports no updates.
        publishRelease(repository, kInstalled);
        updater::Updater updater(installation.folder(), UpdateTask::repositoryUrl(repository.path(), QString()),
                                 m_key.publicKey());
        if (searchFirst)
            QVERIFY(!updater.findUpdates());
        QSignalSpy installing(&updater, &updater::Updater::sigInstallationProgressValue);
        QSignalSpy errors(&updater, &updater::Updater::sigInstallationError);
        // Refused quietly in both rows: no progress, no error signal, and the updater does not
        // count as having installed anything.
        QVERIFY(!updater.installUpdates());
        QCOMPARE(installing.size(), 0);
        QCOMPARE(errors.size(), 0);
        QVERIFY(!updater.installed());
        QCOMPARE(installation.files(), (QStringList{"Packages.xml", "VelquorTMS"}));
    }

    // A repository made with the developers' signing script installs under the key
    // file the script wrote.
    void scriptSignedRepository()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        ScriptRelease release(kProgram, kOffered, "signed program");
        QVERIFY(release.ok());

        Installation installation;
        // The key comes from the script's own output rather than m_key, so the test fails if the
        // script's signature and key file do not fit the updater.
        updater::Updater updater(installation.folder(), UpdateTask::repositoryUrl(release.repository(), QString()),
                                 release.publicKey());
        updater::Installer installer(&updater);
        MessageBoxCloser closer;
        installer.run();
        QCOMPARE(closer.shown().size(), 1);
        QCOMPARE(closer.shown().first().text, kSuccess);
        QCOMPARE(runEventLoop(), 0);
        QCOMPARE(readFile(installation.file(QStringLiteral("VelquorTMS"))), QByteArray("signed program"));
        QCOMPARE(installation.recordedVersion(), kOffered);
    }

    // The program carries the client's name and organisation, so it finds the
    // client's settings: the update repository set there.
    void programIdentity()
    {
        updater::ProgramIdentity::apply();
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velquor TMS"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Oxmere"));
        // The temporary QSettings writes its value when it is destroyed at the end of the
        // statement, so the next line can already read it. The names are spelled out here, while
        // the lookup depends on the identity applied above.
        QSettings(QStringLiteral("Oxmere"), QStringLiteral("Velquor TMS"))
            .setValue(QStringLiteral("UpdateRepository"), QStringLiteral("/srv/velquor-updates"));
        QCOMPARE(ServiceEndpoints::updateRepository(), QStringLiteral("/srv/velquor-updates"));
        // Test functions run in the order they are declared, and the next one needs a
        // configuration without a repository.
        QSettings(QStringLiteral("Oxmere"), QStringLiteral("Velquor TMS")).remove(QStringLiteral("UpdateRepository"));
    }

    // The built program, started as the client starts it, with no repository: it
    // ends at once, shows nothing (a message box would wait for the user) and writes
    // no settings.
    void builtProgramWithoutRepository()
    {
        const QStringList configBefore = configFiles();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("VELQUOR_UPDATE_REPOSITORY"));
        // The offscreen platform lets the program start without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        QElapsedTimer elapsed;
        elapsed.start();
        process.start(QStringLiteral(UPDATER_BIN), {});
        // An open message box would keep the process alive, so the wait would time out and fail
        // here.
        QVERIFY(process.waitForFinished(3000));
        QVERIFY(elapsed.elapsed() < 3000);
        // Checked before the exit code, which has a meaning only when the process did not crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(configFiles(), configBefore);
    }
};

// Creates a QApplication, which the message boxes and progress dialogs need. The included moc file
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestUpdaterProgram)
#include "tst_updaterprogram.moc"
