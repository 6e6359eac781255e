/*
 * Drives Updater from the outside, through its public calls and signals, against temporary
 * installation folders and repositories. A typical test publishes a signed release, builds an
 * updater with makeUpdater, lets check and then runInstall turn the asynchronous signals into
 * plain results, and finally reads the installed files and Packages.xml back from disk. The tests
 * share the signing key and the name and version constants; folders, repositories and updaters are
 * local to each test, so no test relies on what another left behind. Table-driven tests take their
 * rows from the slot of the same name ending in _data.
 */
#include "core/app/appinfo.h"
#include "core/update/updateinfo.h"
#include "core/update/updater.h"
#include "core/update/updatesignature.h"
#include "repository.h"
#include "scriptrelease.h"
#include "signingkey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Also spelled out inside the raw XML of packageList_data, so a change here has to be made there
// too.
const QString kProgram = QStringLiteral("com.oxmerecorp.velquortms");
// The version the updater under test believes it is running. The versions in the rows are chosen
// around it: 10.25.9 is older, 10.27.0 is newer, and the expected package lists contain it
// literally.
const QString kVersion = QStringLiteral("10.26.1");

// A file that cannot be opened gives the same empty result as an empty file, so comparisons are
// only conclusive against non-empty contents.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private:
    // Signs the lists published by the tests, and its public half goes into each updater made by
    // makeUpdater. Tests that need another key, or none, call setPublicKey again afterwards.
    SigningKey m_key;

    // An updater of `installFolder` reading `repository`, verifying with this run's key.
    std::unique_ptr<Updater> makeUpdater(const QString &installFolder, const QString &repository)
    {
        // Building the updater already brings Packages.xml up to date, which is why some tests
        // call makeUpdater and drop the result.
        auto updater = std::make_unique<Updater>(installFolder, kVersion);
        updater->setRepository(repository);
        updater->setPublicKey(m_key.publicKey());
        return updater;
    }

    // Runs a check to its end: 1 found, 0 nothing found, -code on error.
    static int check(Updater &updater)
    {
        // The spies are connected before the request because an answer may arrive during
        // checkUpdates() itself; in that case the loop below is never entered.
        QSignalSpy available(&updater, &Updater::newUpdateAvailable);
        QSignalSpy failed(&updater, &Updater::error);
        QSignalSpy processing(&updater, &Updater::processingChanged);
        updater.checkUpdates();
        // Every answer, an error included, ends with processing going back to false.
        while (updater.processing()) {
            // Ten seconds without a change gives -100 instead of hanging the test run.
            if (!processing.wait(10000))
                return -100;
        }
        // Errors come first because available.first() needs a recorded signal, which an error does
        // not promise. An error with code n returns -n, the form the rows of checkUpdates_data
        // expect.
        if (!failed.isEmpty())
            return -failed.first().at(0).toInt();
        return available.first().at(0).toBool() ? 1 : 0;
    }

    // Returns true only if updateInstalled carried true and the updater is idle again. errorCode
    // receives the first error's code, or 0 if there was none; after a timeout it is left
    // untouched.
    static bool runInstall(Updater &updater, int *errorCode = nullptr)
    {
        QSignalSpy installed(&updater, &Updater::updateInstalled);
        QSignalSpy failed(&updater, &Updater::error);
        updater.installUpdates();
        // wait() only sees signals emitted after it starts. An answer given during
        // installUpdates(), as in installWithoutCheck, is already in the spy, and waiting for
        // another would run into the timeout.
        if (installed.isEmpty() && !installed.wait(10000))
            return false;
        if (errorCode)
            *errorCode = failed.isEmpty() ? 0 : failed.first().at(0).toInt();
        return !updater.processing() && installed.first().at(0).toBool();
    }

    // Publishes a release of one program file and one file in nested folders. The version goes
    // into the second file's text, so 10.27.0 gives "pages 10.27.0" and a test can tell which
    // release was installed.
    void publishRelease(Repository &repository, const QString &version, const QByteArray &programBytes)
    {
        const QString file = QStringLiteral("velquortms-%1.zip").arg(version);
        // Mode 0755 matters: installUpdate expects the program to be executable after
        // installation. The archive is added before the list is published, since the signed list
        // has to match it.
        repository.addArchive(file, {{QStringLiteral("VelquorTMS"), programBytes, 0755},
                                     {QStringLiteral("qml/pages/Readme.txt"), "pages " + version.toUtf8()}});
        repository.publish(m_key, {{kProgram, version, file}});
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
        // The other tests look up packages by kProgram. A mismatch would make them fail in
        // confusing ways; failing here makes Qt Test skip them instead.
        QCOMPARE(Updater::programPackageName(), kProgram);
    }

    // The package list follows the running version at construction.
    void packageList_data()
    {
        QTest::addColumn<QByteArray>("existing"); // empty: no file
        QTest::addColumn<QStringList>("expected"); // target name, target version, packages as name=version

        // Taken from AppInfo so that the expected entry follows the Qt version in use.
        const QString qt = QStringLiteral("qt=") + AppInfo::qtVersion();
        QTest::newRow("first start") << QByteArray()
                                     << QStringList{"Velquor TMS", "1.0.0", kProgram + "=10.26.1", qt};
        // A list that belongs to this program is kept: target version 2.0 and the package "extra"
        // survive, and only the program's own entry moves from 10.1.0 to 10.26.1. No qt entry is
        // added to an existing list.
        QTest::newRow("older version of this program")
            << QByteArray("<Packages><TargetName>Velquor TMS</TargetName><TargetVersion>2.0</TargetVersion>"
                          "<CompatLevel>3</CompatLevel><Package><Name>com.oxmerecorp.velquortms</Name><Version>10.1.0</Version>"
                          "<LastUpdateDate>2025-01-02</LastUpdateDate></Package><Package><Name>extra</Name>"
                          "<Version>1.0</Version></Package></Packages>")
            << QStringList{"Velquor TMS", "2.0", kProgram + "=10.26.1", "extra=1.0"};
        // Another target name means the list is not this program's, so it is replaced by a fresh
        // one: the target version goes from 5.0 back to 1.0.0.
        QTest::newRow("foreign list")
            << QByteArray("<Packages><TargetName>Other</TargetName><TargetVersion>5.0</TargetVersion>"
                          "<CompatLevel>2</CompatLevel></Packages>")
            << QStringList{"Velquor TMS", "1.0.0", kProgram + "=10.26.1", qt};
        // A list that cannot be parsed is treated as if there were none, with the same result as a
        // first start.
        QTest::newRow("malformed file") << QByteArray("<Packages><TargetName>")
                                        << QStringList{"Velquor TMS", "1.0.0", kProgram + "=10.26.1", qt};
    }

    void packageList()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QStringList, expected);

        QTemporaryDir install;
        const QString path = install.filePath(QStringLiteral("Packages.xml"));
        if (!existing.isEmpty()) {
            // The block closes the file, and so flushes it, before the updater reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(existing);
        }
        makeUpdater(install.path(), QString());

        // A separate PackageList reads the file back, so the comparison covers what was written to
        // disk and not what the updater held in memory.
        PackageList written(path);
        QVERIFY(written.load());
        // Flattened in list order, so the order of the packages is compared as well as their
        // versions.
        QStringList actual{written.targetName(), written.targetVersion()};
        for (const PackageInfo &package : written.packages())
            actual << package.name + QLatin1Char('=') + package.version;
        QCOMPARE(actual, expected);
        // Only the row with a date gets here: correcting the version at start must not change the
        // recorded update date.
        if (existing.contains("LastUpdateDate"))
            QCOMPARE(written.package(written.findPackage(kProgram)).lastUpdateDate, QDate(2025, 1, 2));
        if (existing.isEmpty())
            QCOMPARE(written.compatLevel(), 1);
        QVERIFY(!QFile::exists(install.filePath(QStringLiteral("updatetest.tmp"))));
    }

    // A second start at the same version must leave an up-to-date list alone, both its bytes and
    // its modification time.
    void packageListUnchanged()
    {
        QTemporaryDir install;
        makeUpdater(install.path(), QString());
        const QString path = install.filePath(QStringLiteral("Packages.xml"));
        // A missing list would read as empty both times and compare equal; the open below, which
        // must succeed, rules that out.
        const QByteArray before = readFile(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Moves the file's time a minute back. Without this, a rewrite within the file system's
        // time resolution could go unnoticed; now it would bring the time forward by about 60
        // seconds.
        QVERIFY(file.setFileTime(modified.addSecs(-60), QFileDevice::FileModificationTime));
        file.close();
        makeUpdater(install.path(), QString());
        QCOMPARE(readFile(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified.addSecs(-60)); // not even rewritten
    }

    // An installation folder this user cannot write keeps the list in memory.
    void unwritableInstallation()
    {
        QTemporaryDir base;
        // A folder that does not exist stands in for one without write permission, because
        // permission bits would not stop a test run as root.
        const QString missing = base.filePath(QStringLiteral("not-there"));
        auto updater = makeUpdater(missing, QString());
        QVERIFY(updater->needAdminRights());
        QCOMPARE(updater->packageList().package(updater->packageList().findPackage(kProgram)).version, kVersion);
        QVERIFY(!QFile::exists(missing));

        // The counterpart: a writable folder needs no admin rights, and finding that out leaves no
        // file behind.
        QTemporaryDir writable;
        QVERIFY(!makeUpdater(writable.path(), QString())->needAdminRights());
        QVERIFY(!QFile::exists(writable.filePath(QStringLiteral("updatetest.tmp"))));
    }

    // Outcome of a check: 1 an update, 0 none, -code an error.
    void checkUpdates_data()
    {
        // Interpreted by checkUpdates: a value starting with a digit is the version to publish,
        // and anything else names a special case.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("outcome");

        // Having no repository is a normal state and counts as "nothing found", unlike a
        // configured repository that is missing.
        QTest::newRow("no repository configured") << "none" << 0;
        QTest::newRow("same version") << "10.26.1" << 0;
        // The second number decides, 25 against 26, although the last one is larger, 9 against 1.
        QTest::newRow("older version") << "10.25.9" << 0;
        QTest::newRow("newer version") << "10.27.0" << 1;
        QTest::newRow("missing repository") << "missing" << -int(UpdateError::Network);
        QTest::newRow("unsigned list") << "unsigned" << -int(UpdateError::BadSignature);
        QTest::newRow("list altered after signing") << "altered" << -int(UpdateError::BadSignature);
        QTest::newRow("signed with another key") << "other key" << -int(UpdateError::BadSignature);
        QTest::newRow("no key in the program") << "no key" << -int(UpdateError::BadSignature);
        QTest::newRow("list of another program") << "foreign" << -int(UpdateError::BadMetadata);
        QTest::newRow("package outside the repository") << "escaping" << -int(UpdateError::BadMetadata);
    }

    void checkUpdates()
    {
        QFETCH(QString, setup);
        QFETCH(int, outcome);

        QTemporaryDir install;
        Repository repository;
        QString location = repository.path();
        QByteArray publicKey = m_key.publicKey();
        if (setup == QLatin1String("none")) {
            location.clear();
        } else if (setup == QLatin1String("missing")) {
            location += QStringLiteral("/missing");
        } else if (setup.front().isDigit()) {
            // front() needs a non-empty string, so each row must give a setup.
            publishRelease(repository, setup, "program " + setup.toUtf8());
        } else {
            // The remaining cases start from a valid, newer release that would give 1 by itself,
            // so the expected error can only come from the change made below.
            publishRelease(repository, QStringLiteral("10.27.0"), "program");
            if (setup == QLatin1String("unsigned")) {
                QVERIFY(QFile::remove(repository.path() + QStringLiteral("/Updates.xml.sig")));
            } else if (setup == QLatin1String("altered")) {
                // The signature file stays as it was and no longer fits the changed list.
                repository.write(QStringLiteral("Updates.xml"),
                                 repository.read(QStringLiteral("Updates.xml")).replace("10.27.0", "10.28.0"));
            } else if (setup == QLatin1String("other key")) {
                // The repository remains properly signed; it is the updater that trusts a
                // different key.
                publicKey = SigningKey().publicKey();
            } else if (setup == QLatin1String("no key")) {
                publicKey.clear();
            } else if (setup == QLatin1String("foreign")) {
                // This list carries a valid signature, so it must be refused for its contents, as
                // BadMetadata rather than BadSignature.
                repository.publish(m_key, {{kProgram, "10.27.0", "velquortms-10.27.0.zip"}}, QStringLiteral("Other"));
            } else if (setup == QLatin1String("escaping")) {
                // Turns the archive name velquortms-10.27.0.zip into ../velquortms-10.27.0.zip.
                // The leading ">" limits the match to text right after a tag, which leaves the
                // package name alone, as that starts with "com.".
                repository.write(QStringLiteral("Updates.xml"), repository.read(QStringLiteral("Updates.xml"))
                                                                    .replace(">velquortms", ">../velquortms"));
                // Without signing again, the check would stop at BadSignature and never reach the
                // path.
                repository.sign(m_key);
            }
        }
        auto updater = makeUpdater(install.path(), location);
        updater->setPublicKey(publicKey);
        QSignalSpy processing(updater.get(), &Updater::processingChanged);
        QCOMPARE(check(*updater), outcome);
        // Exactly one change to busy and one back to idle, in the error cases and without a
        // repository too.
        QCOMPARE(processing.size(), 2);
    }

    // Found, installed in place, recorded; the next check does not ask the repository.
    void installUpdate()
    {
        QTemporaryDir install;
        Repository repository;
        // The old program is created without execute permission, so the isExecutable() test below
        // can only pass if the mode from the archive was applied.
        QFile old(install.filePath(QStringLiteral("VelquorTMS")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old program");
        old.close();
        publishRelease(repository, QStringLiteral("10.27.0"), "new program");

        auto updater = makeUpdater(install.path(), repository.path());
        QSignalSpy progress(updater.get(), &Updater::progressValueChanged);
        QCOMPARE(check(*updater), 1);
        QVERIFY(runInstall(*updater));
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QCOMPARE(readFile(install.filePath(QStringLiteral("VelquorTMS"))), QByteArray("new program"));
        QVERIFY(QFileInfo(install.filePath(QStringLiteral("VelquorTMS"))).isExecutable());
        QCOMPARE(readFile(install.filePath(QStringLiteral("qml/pages/Readme.txt"))), QByteArray("pages 10.27.0"));
        PackageList list(install.filePath(QStringLiteral("Packages.xml")));
        QVERIFY(list.load());
        QCOMPARE(list.package(list.findPackage(kProgram)).version, QStringLiteral("10.27.0"));
        // Hidden folders are listed as well, so a leftover staging folder would show up whatever
        // its name.
        QCOMPARE(QDir(install.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"qml"}); // no staging left

        // A newer release appears, but this run has installed one already.
        publishRelease(repository, QStringLiteral("10.28.0"), "newer program");
        // Points to a folder that does not exist. Asking it would end in a network error, so the
        // result 0 shows that the repository was not contacted.
        updater->setRepository(install.filePath(QStringLiteral("nowhere")));
        QCOMPARE(check(*updater), 0);
        // The finished installation leaves nothing pending, so a second request has nothing to
        // install.
        QVERIFY(!runInstall(*updater));
    }

    // A package that does not match the signed list, or is no safe archive, is refused
    // and nothing of it is installed.
    void refusedPackage_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");

        QTest::newRow("archive altered") << "altered" << int(UpdateError::BadPackage);
        QTest::newRow("archive grown") << "grown" << int(UpdateError::BadPackage);
        // The signed list is still there, so the check succeeds and the missing archive only shows
        // during installation, as Network and not as BadPackage.
        QTest::newRow("archive missing") << "missing" << int(UpdateError::Network);
        // In this row and the next two, the archive matches its signed list; only the entries
        // inside are unacceptable. A valid signature alone must not be enough.
        QTest::newRow("entry leaves the folder") << "dotdot" << int(UpdateError::BadPackage);
        QTest::newRow("absolute entry") << "absolute" << int(UpdateError::BadPackage);
        QTest::newRow("symbolic link") << "symlink" << int(UpdateError::BadPackage);
    }

    void refusedPackage()
    {
        QFETCH(QString, fault);
        QFETCH(int, code);

        QTemporaryDir base;
        // The installation is one level below the temporary folder, so "../outside.txt" would land
        // in base, where the test can look for it. The absolute entry aims at the same path.
        const QString installPath = base.filePath(QStringLiteral("install"));
        QVERIFY(QDir().mkpath(installPath));
        Repository repository;
        const QString file = QStringLiteral("velquortms-10.27.0.zip");
        // A harmless entry comes first, so the test also shows that a good file is not installed
        // when a later one is refused.
        QList<ArchiveEntry> entries{{QStringLiteral("VelquorTMS"), "new program", 0755}};
        if (fault == QLatin1String("dotdot"))
            entries.append({QStringLiteral("../outside.txt"), "escaped"});
        else if (fault == QLatin1String("absolute"))
            entries.append({base.filePath(QStringLiteral("outside.txt")), "escaped"});
        else if (fault == QLatin1String("symlink"))
            entries.append({QStringLiteral("link"), "/etc/passwd", S_IFLNK | 0777});
        repository.addArchive(file, entries);
        repository.publish(m_key, {{kProgram, "10.27.0", file}});
        QByteArray archive = repository.read(file);
        // These changes come after signing. "altered" keeps the length, so a size comparison alone
        // would miss it, while "grown" only appends four bytes. The replaced name is found because
        // zip stores entry names uncompressed.
        if (fault == QLatin1String("altered"))
            repository.write(file, archive.replace("VelquorTMS", "VelquorTMX"));
        else if (fault == QLatin1String("grown"))
            repository.write(file, archive + "more");
        else if (fault == QLatin1String("missing"))
            QVERIFY(QFile::remove(repository.path() + QLatin1Char('/') + file));

        auto updater = makeUpdater(installPath, repository.path());
        // The list itself is untouched, so the update is still offered; the refusal belongs to the
        // installation.
        QCOMPARE(check(*updater), 1);
        int errorCode = 0;
        QVERIFY(!runInstall(*updater, &errorCode));
        QCOMPARE(errorCode, code);
        // Packages.xml was written when the updater was built. Anything else here, hidden files
        // included, would be a leftover of the refused package.
        QCOMPARE(QDir(installPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Packages.xml"});
        QVERIFY(!QFile::exists(base.filePath(QStringLiteral("outside.txt"))));
        PackageList list(installPath + QStringLiteral("/Packages.xml"));
        QVERIFY(list.load());
        QCOMPARE(list.package(list.findPackage(kProgram)).version, kVersion);
    }

    // A file that cannot be put in place half-way puts back what was already replaced.
    void failedInstallRollsBack()
    {
        QTemporaryDir install;
        Repository repository;
        const auto writeInstalled = [&install](const QString &name, const QByteArray &contents) {
            QFile file(install.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        };
        writeInstalled(QStringLiteral("VelquorTMS"), "old program");
        // A plain file named "plugins" prevents the folder of that name from being created, so
        // plugins/libx.so cannot be put in place, whoever runs the test.
        writeInstalled(QStringLiteral("plugins"), "a file where the package has a folder");
        const QString file = QStringLiteral("velquortms-10.27.0.zip");
        // One entry replaces a file, one adds a file and one must fail. Rolling back therefore
        // means restoring the old program and also removing new.txt.
        repository.addArchive(file, {{QStringLiteral("VelquorTMS"), "new program", 0755},
                                     {QStringLiteral("new.txt"), "new file"},
                                     {QStringLiteral("plugins/libx.so"), "plugin"}});
        repository.publish(m_key, {{kProgram, "10.27.0", file}});

        auto updater = makeUpdater(install.path(), repository.path());
        QCOMPARE(check(*updater), 1);
        int errorCode = 0;
        QVERIFY(!runInstall(*updater, &errorCode));
        QCOMPARE(errorCode, int(UpdateError::InstallFailed));
        QCOMPARE(readFile(install.filePath(QStringLiteral("VelquorTMS"))), QByteArray("old program"));
        QVERIFY(!QFile::exists(install.filePath(QStringLiteral("new.txt"))));
        // QDir sorts by name ignoring case by default, which puts "plugins" between "Packages.xml"
        // and "VelquorTMS".
        QCOMPARE(QDir(install.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Packages.xml", "plugins", "VelquorTMS"}));
        QCOMPARE(updater->packageList().package(updater->packageList().findPackage(kProgram)).version, kVersion);
    }

    // With no update found beforehand, the answer is false and comes during the call itself, so
    // the test does not wait for it.
    void installWithoutCheck()
    {
        QTemporaryDir install;
        auto updater = makeUpdater(install.path(), QString());
        QSignalSpy installed(updater.get(), &Updater::updateInstalled);
        updater->installUpdates();
        QCOMPARE(installed.size(), 1);
        QCOMPARE(installed.first().at(0).toBool(), false);
        QVERIFY(!updater->processing());
    }

    // A second request while one runs is ignored: one answer, one search.
    void busyUpdaterIgnoresRequests()
    {
        QTemporaryDir install;
        Repository repository;
        publishRelease(repository, QStringLiteral("10.27.0"), "new program");
        auto updater = makeUpdater(install.path(), repository.path());
        QSignalSpy available(updater.get(), &Updater::newUpdateAvailable);
        QSignalSpy installed(updater.get(), &Updater::updateInstalled);
        QSignalSpy processing(updater.get(), &Updater::processingChanged);
        updater->checkUpdates();
        // The updater is busy as soon as checkUpdates() returns, while the answer needs the event
        // loop. The two calls below are therefore sure to meet a running search.
        QVERIFY(updater->processing());
        updater->checkUpdates(); // a restarted search would drop the first one's answer
        updater->installUpdates();
        QVERIFY(available.wait());
        QCOMPARE(available.size(), 1);
        QCOMPARE(available.first().at(0).toBool(), true);
        QCOMPARE(processing.size(), 2);
        // The ignored install request gives no answer at all, not even the false that an idle
        // updater without an update sends.
        QCOMPARE(installed.size(), 0);
    }

    // The same repository served over HTTP.
    void httpRepository()
    {
        QTemporaryDir install;
        Repository repository;
        publishRelease(repository, QStringLiteral("10.27.0"), "new program");
        QHttpServer server;
        // <arg> matches a single path segment, so /updates/Updates.xml reads "Updates.xml". The
        // handler keeps a reference to the repository, which must outlive the server and is
        // therefore declared before it.
        server.route(QStringLiteral("/updates/<arg>"), [&repository](const QString &file) {
            const QByteArray bytes = repository.read(file);
            // An empty read is answered with 404, so a file that is not in the repository looks
            // missing to the updater.
            return bytes.isEmpty() ? QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound)
                                   : QHttpServerResponse("application/octet-stream", bytes);
        });
        // Port 0 lets the system choose a free port, and a result of 0 means that listening
        // failed. The server shares this thread's event loop, so it answers while check and
        // runInstall wait.
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        auto updater = makeUpdater(install.path(), QStringLiteral("http://127.0.0.1:%1/updates").arg(port));
        QCOMPARE(check(*updater), 1);
        QVERIFY(runInstall(*updater));
        QCOMPARE(readFile(install.filePath(QStringLiteral("VelquorTMS"))), QByteArray("new program"));
    }

    // A repository made with the developers' signing script (OpenSSL) verifies under
    // the public key file the script wrote.
    void scriptSignedRepository()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        ScriptRelease release(kProgram, QStringLiteral("10.27.0"), "signed program");
        QVERIFY(release.ok());

        QTemporaryDir install;
        auto updater = makeUpdater(install.path(), release.repository());
        // Replaces the key set by makeUpdater; m_key did not sign this release.
        updater->setPublicKey(release.publicKey());
        QCOMPARE(check(*updater), 1);
        QVERIFY(runInstall(*updater));
        QCOMPARE(readFile(install.filePath(QStringLiteral("VelquorTMS"))), QByteArray("signed program"));
    }

    void installerProgramAndElevation()
    {
        QTemporaryDir install;
        auto updater = makeUpdater(install.path(), QString());
        QStringList started;
        bool canStart = true;
        // Replaces the real process start, so nothing is launched. canStart is captured by
        // reference, which lets the test switch to a failing start later.
        updater->setLauncher([&](const QString &program, const QStringList &arguments) {
            started << program << arguments;
            return canStart;
        });
        QSignalSpy failed(updater.get(), &Updater::error);
        QVERIFY(updater->startAdminUpdater());
        // Program and arguments go into one list, so a single element also proves that no
        // arguments were passed.
        QCOMPARE(started, QStringList{install.filePath(QStringLiteral("updater"))});
        QCOMPARE(failed.size(), 0);
        canStart = false;
        QVERIFY(!updater->startAdminUpdater());
        // The failed start is reported once through error, in addition to the false result.
        QCOMPARE(failed.size(), 1);

        // No elevation on this system: the caller is told, and stays.
        QVERIFY(!updater->restartAsAdmin());
        // The refusal adds exactly one more error, whose second argument must be a text that can
        // be shown to the user.
        QCOMPARE(failed.size(), 2);
        QVERIFY(!failed.last().at(1).toString().isEmpty());
    }
};

// Runs the tests with a QCoreApplication, which provides the event loop the waits need without
// requiring a display. The moc include below is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
