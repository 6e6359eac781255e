#include "core/app/appinfo.h"
#include "core/crash/crashreporter.h"
#include "core/endpoints/serviceendpoints.h"
#include "standinserver.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpServer>

#include <csignal>
#include <cstring>

class TestCrashReporter : public QObject
{
    Q_OBJECT

private:
    // The address the client posts to when VELQUOR_CRASH_SERVER names the
    // stand-in, as ./run sets it.
    QUrl uploadUrl() const
    {
        // Must precede the call below, which depends on the variable. The change applies to the
        // whole process and to children started later.
        qputenv("VELQUOR_CRASH_SERVER", m_server.host().toUtf8());
        return ServiceEndpoints::crashUploadUrl();
    }

    // The dump a received report was stored as.
    QByteArray storedDump(const QJsonObject &report) const
    {
        QFile file(QDir(m_server.crashReportFolder()).filePath(report.value("file").toString()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &contents)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    static QStringList dumpsUnder(const QString &root)
    {
        QStringList found;
        QDirIterator walk(root, {QStringLiteral("*.dmp")}, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            found << QDir(root).relativeFilePath(walk.next());
        // Directory iteration has no fixed order, so the paths are sorted to be comparable with a
        // literal list.
        found.sort();
        return found;
    }

    // Runs this program as a child that installs the handler under `localData`
    // and then crashes in the given way.
    static QProcess::ExitStatus crashChild(const QString &localData, const QString &kind)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash-child"), localData, kind});
        // A child still running after 30 seconds is killed by the QProcess destructor.
        if (!child.waitForFinished(30000))
            qWarning("the crash child did not end");
        return child.exitStatus();
    }

private slots:
    // A crash in a child process leaves one dump in minidumps/<version>/<build>.
    void crashWritesDump_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("signal");

        // Signal numbers differ between platforms, so the expected line is built from the
        // constants.
        QTest::newRow("null write") << "segv" << QString("signal: %1 SIGSEGV").arg(SIGSEGV);
        QTest::newRow("stack overflow") << "overflow" << QString("signal: %1 SIGSEGV").arg(SIGSEGV);
        QTest::newRow("abort") << "abort" << QString("signal: %1 SIGABRT").arg(SIGABRT);
        QTest::newRow("division by zero") << "fpe" << QString("signal: %1 SIGFPE").arg(SIGFPE);
        QTest::newRow("trap") << "ill" << QString("signal: %1 SIGILL").arg(SIGILL);
        QTest::newRow("bus error") << "bus" << QString("signal: %1 SIGBUS").arg(SIGBUS);
    }

    void crashWritesDump()
    {
        QFETCH(QString, kind);
        QFETCH(QString, signal);

        QTemporaryDir localData;
        // CrashExit means the child died from a signal, so the handler has to let the signal end
        // the process after the dump is written.
        QCOMPARE(crashChild(localData.path(), kind), QProcess::CrashExit);
        const QString folder = localData.filePath(QStringLiteral("minidumps/10.26.1/2149"));
        const QStringList dumps = QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        // A lowercase version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
        // b.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.dmp$"))
                     .match(dumps.first()).hasMatch(), qPrintable(dumps.first()));
        QFile file(QDir(folder).filePath(dumps.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("VELQUOR CRASH DUMP 1\nversion: 10.26.1\nbuild: 2149\n")));
        QVERIFY2(text.contains(signal + QLatin1Char('\n')), qPrintable(text.left(300)));
#if defined(__x86_64__)
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\nrip 0x[0-9a-f]{16}\n"))));
#endif
        // The backtrace reaches the crashing function of this program.
        const QString backtrace = text.section(QStringLiteral("backtrace:\n"), 1).section(QStringLiteral("maps:\n"), 0, 0);
        // The search is limited to the text between the two headings, since the program's own path
        // is to be expected among the maps as well.
        QVERIFY2(backtrace.contains(QStringLiteral("tst_crashreporter")), qPrintable(backtrace));
        QVERIFY(text.endsWith(QStringLiteral("\nend\n")));
    }

    // What the next start does with the dumps it finds.
    void uploadPendingDumps_data()
    {
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<QStringList>("left");

        const QStringList sendable{"10.26.1/2149/current.dmp", "9.1.0/1800/older.dmp"};
        QTest::newRow("accepted") << 200 << QStringList();
        QTest::newRow("server error") << 500 << sendable;
        QTest::newRow("network failure") << 0 << sendable;
    }

    void uploadPendingDumps()
    {
        QFETCH(int, status);
        QFETCH(QStringList, left);

        QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
        m_server.reset();
        QTemporaryDir root;
        write(root.filePath("10.26.1/2149/current.dmp"), "current dump");
        write(root.filePath("9.1.0/1800/older.dmp"), "older dump");
        // This and the next three dumps cannot be sent: their path lacks a version or build, the
        // build is 0, or the file is empty.
        write(root.filePath("10.26.1/no-build.dmp"), "x");       // version folder only
        write(root.filePath("in-root.dmp"), "x");                // the root itself
        write(root.filePath("10.26.1/0/build-zero.dmp"), "x");   // build 0
        write(root.filePath("10.26.1/2149/empty.dmp"), QByteArray());
        write(root.filePath("10.26.1/2149/notes.txt"), "not a dump");

        QUrl url = uploadUrl();
        if (status != 200 && status != 0)
            m_server.script("POST", "/crashreports", {QJsonObject{{"status", status}}}, true);
        if (!status) {
            // Its destructor closes the port at the end of this block, so a later connection to it
            // is refused.
            QTcpServer closed; // a port that was free a moment ago
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            url.setPort(closed.serverPort());
        }
        CrashReporter &reporter = CrashReporter::instance();
        reporter.setDumpRoot(root.path());
        reporter.setUploadUrl(url);
        QSignalSpy finished(&reporter, &CrashReporter::uploadFinished);
        reporter.uploadPendingDumps();
        // No event loop has run yet: the unusable dumps are removed during the call itself, while
        // the two sendable ones stay until their replies arrive.
        QCOMPARE(dumpsUnder(root.path()), (QStringList{"10.26.1/2149/current.dmp", "9.1.0/1800/older.dmp"}));
        while (finished.size() < 2)
            QVERIFY(finished.wait());
        // The second argument is the HTTP status, 0 when no reply came.
        QCOMPARE(finished.at(0).at(1).toInt(), status);
        QCOMPARE(finished.at(1).at(1).toInt(), status);
        QCOMPARE(dumpsUnder(root.path()), left);
        QVERIFY(QFile::exists(root.filePath("10.26.1/2149/notes.txt")));

        if (!status)
            return;
        const QJsonArray posts = m_server.journal("/crashreports", "POST");
        QCOMPARE(posts.size(), 2);
        for (const QJsonValue &post : posts) {
            QCOMPARE(post["status"].toInt(), status);
            // The dump and the four texts, nothing else.
            const QByteArray body = QByteArray::fromBase64(post["bodyBase64"].toString().toLatin1()).toLower();
            QCOMPARE(body.count("content-disposition: form-data;"), 5);
        }
        const QJsonArray reports = m_server.crashReports();
        if (status != 200) {
            QVERIFY(reports.isEmpty());
            return;
        }
        QCOMPARE(reports.size(), 2);
        // Keyed by version so that the checks do not depend on which upload arrived first.
        QHash<QString, QJsonObject> byVersion;
        for (const QJsonValue &report : reports)
            byVersion.insert(report["ver"].toString(), report.toObject());
        const QJsonObject current = byVersion.value("10.26.1");
        // The name sent is fixed and differs from the file's name on disk.
        QCOMPARE(current["fileName"].toString(), QStringLiteral("appcore.dmp"));
        QCOMPARE(current["contentType"].toString(), QStringLiteral("application/octet-stream"));
        QCOMPARE(current["prod"].toString(), QStringLiteral("Velquor TMS"));
        QCOMPARE(current["build"].toString(), QStringLiteral("2149"));
        QCOMPARE(current["os"].toString(), CrashReporter::operatingSystem());
        QVERIFY(current["os"].toString() != "Windows");
        QCOMPARE(current["size"].toInt(), 12);
        QCOMPARE(storedDump(current), QByteArray("current dump"));
        const QJsonObject older = byVersion.value("9.1.0");
        QCOMPARE(older["fileName"].toString(), QStringLiteral("appcore.dmp"));
        QCOMPARE(older["build"].toString(), QStringLiteral("1800"));
        QCOMPARE(older["prod"].toString(), QStringLiteral("Velquor TMS"));
        QCOMPARE(storedDump(older), QByteArray("older dump"));
    }

    // A real crash, then the next start: init prepares the folder, installs the
    // handler and sends the dump the crashed run left.
    void crashThenNextStartUploads()
    {
        QTemporaryDir localData;
        QCOMPARE(crashChild(localData.path(), QStringLiteral("segv")), QProcess::CrashExit);
        const QString folder = localData.filePath(QStringLiteral("minidumps/10.26.1/2149"));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files).size(), 1);

        QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
        m_server.reset();
        CrashReporter &reporter = CrashReporter::instance();
        // The URL and the spy are set up before init, because init starts the upload.
        reporter.setUploadUrl(uploadUrl());
        QSignalSpy finished(&reporter, &CrashReporter::uploadFinished);
        reporter.init(localData.path());
        QCOMPARE(reporter.dumpRoot(), localData.filePath(QStringLiteral("minidumps")));
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(1).toInt(), 200);
        const QJsonArray reports = m_server.crashReports();
        QCOMPARE(reports.size(), 1);
        const QJsonObject report = reports.first().toObject();
        const QByteArray stored = storedDump(report);
        QVERIFY(stored.startsWith("VELQUOR CRASH DUMP 1\n"));
        QCOMPARE(report["size"].toInteger(), stored.size());
        QCOMPARE(report["ver"].toString(), QStringLiteral("10.26.1"));
        QCOMPARE(report["build"].toString(), QStringLiteral("2149"));
        // The sent dump is gone, but its folder stays.
        QVERIFY(dumpsUnder(localData.path()).isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
    }

private:
    // One server serves all tests of this object, so the upload tests reset it first.
    StandInServer m_server{StandInServer::Options{.seedDemo = false}};
};

namespace {

// Reading pad after the call keeps the compiler from turning the recursion into a loop, and a
// frame takes at least 1 KB, until the stack is used up. A signal handler can then run only on a
// stack of its own.
int recurse(int depth)
{
    volatile char pad[1024];
    pad[0] = char(depth);
    return recurse(depth + 1) + pad[0];
}

// Test-only crash trigger: never part of the shipped program.
[[noreturn]] void crash(const char *kind)
{
    if (!strcmp(kind, "segv")) {
        volatile int *null = nullptr;
        *null = 1;
    } else if (!strcmp(kind, "overflow")) {
        recurse(0);
    } else if (!strcmp(kind, "abort")) {
        abort();
    } else if (!strcmp(kind, "fpe")) {
        // Volatile keeps the division from being worked out at compile time. On processors where
        // it does not trap, control falls to the raise below.
        volatile int zero = 0;
        volatile int result = 1 / zero;
        (void)result;
#if defined(__x86_64__)
    } else if (!strcmp(kind, "ill")) {
        __builtin_trap();
#endif
    }
    // Reached by "bus", which has no branch above, by "ill" off x86-64, and by a division that did
    // not trap.
    raise(!strcmp(kind, "ill") ? SIGILL : !strcmp(kind, "fpe") ? SIGFPE : SIGBUS);
    // Ends the child normally, so the parent sees no CrashExit and its comparison fails.
    _exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QLatin1String(AppInfo::kVersion));
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    // Program name, flag, folder and kind make four arguments. Other command lines go to QtTest.
    if (argc == 4 && !strcmp(argv[1], "--crash-child")) {
        // Cleared before init, since init is what starts sending.
        CrashReporter::instance().setUploadUrl(QUrl());
        CrashReporter::instance().init(QString::fromLocal8Bit(argv[2]));
        // Does not return, so the child never gets to the test runner.
        crash(argv[3]);
    }
    TestCrashReporter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreporter.moc"
