#include "core/app/appinfo.h"
#include "core/crash/crashreporter.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpServer>

#include <csignal>
#include <cstring>

// One multipart field of an upload.
struct Field
{
    QString fileName;
    QByteArray contentType;
    QByteArray body;
};
using Upload = QHash<QString, Field>;

// Takes crash uploads on a loopback port and answers with a chosen status.
class UploadReceiver
{
public:
    explicit UploadReceiver(int status)
        : m_status(status)
    {
        m_server.route(QStringLiteral("/crashreports"), QHttpServerRequest::Method::Post,
                       [this](const QHttpServerRequest &request) {
                           m_uploads.append(parse(request.value("Content-Type"), request.body()));
                           return QHttpServerResponse(QHttpServerResponder::StatusCode(m_status));
                       });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/crashreports").arg(m_port)); }
    QList<Upload> uploads() const { return m_uploads; }

private:
    static Upload parse(const QByteArray &contentType, const QByteArray &body)
    {
        Upload upload;
        const int at = contentType.indexOf("boundary=");
        if (at < 0)
            return upload;
        QByteArray boundary = contentType.mid(at + 9);
        if (boundary.startsWith('"'))
            boundary = boundary.mid(1, boundary.size() - 2);
        const QByteArray delimiter = "--" + boundary;
        qsizetype from = body.indexOf(delimiter);
        while (from >= 0) {
            from += delimiter.size();
            if (body.mid(from, 2) == "--")
                break;
            const qsizetype next = body.indexOf("\r\n" + delimiter, from);
            if (next < 0)
                break;
            const QByteArray part = body.mid(from + 2, next - from - 2);
            const qsizetype split = part.indexOf("\r\n\r\n");
            Field field;
            QString name;
            for (const QByteArray &line : part.left(split).split('\n')) {
                const QByteArray header = line.trimmed();
                if (header.toLower().startsWith("content-type:"))
                    field.contentType = header.mid(13).trimmed();
                if (header.toLower().startsWith("content-disposition:")) {
                    const QString text = QString::fromUtf8(header);
                    const QRegularExpressionMatch n = QRegularExpression(QStringLiteral("\\bname=\"([^\"]*)\"")).match(text);
                    const QRegularExpressionMatch f = QRegularExpression(QStringLiteral("filename=\"([^\"]*)\"")).match(text);
                    name = n.captured(1);
                    field.fileName = f.captured(1);
                }
            }
            field.body = part.mid(split + 4);
            upload.insert(name, field);
            from = next + 2;
        }
        return upload;
    }

    QHttpServer m_server;
    quint16 m_port = 0;
    int m_status;
    QList<Upload> m_uploads;
};

class TestCrashReporter : public QObject
{
    Q_OBJECT

private:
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
        found.sort();
        return found;
    }

    // Runs this program as a child that installs the handler under `localData`
    // and then crashes in the given way.
    static QProcess::ExitStatus crashChild(const QString &localData, const QString &kind)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--crash-child"), localData, kind});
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
        QCOMPARE(crashChild(localData.path(), kind), QProcess::CrashExit);
        const QString folder = localData.filePath(QStringLiteral("minidumps/10.26.1/2149"));
        const QStringList dumps = QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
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

        QTemporaryDir root;
        write(root.filePath("10.26.1/2149/current.dmp"), "current dump");
        write(root.filePath("9.1.0/1800/older.dmp"), "older dump");
        write(root.filePath("10.26.1/no-build.dmp"), "x");       // version folder only
        write(root.filePath("in-root.dmp"), "x");                // the root itself
        write(root.filePath("10.26.1/0/build-zero.dmp"), "x");   // build 0
        write(root.filePath("10.26.1/2149/empty.dmp"), QByteArray());
        write(root.filePath("10.26.1/2149/notes.txt"), "not a dump");

        UploadReceiver receiver(status ? status : 200);
        QUrl url = receiver.url();
        if (!status) {
            QTcpServer closed; // a port that was free a moment ago
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            url.setPort(closed.serverPort());
        }
        CrashReporter &reporter = CrashReporter::instance();
        reporter.setDumpRoot(root.path());
        reporter.setUploadUrl(url);
        QSignalSpy finished(&reporter, &CrashReporter::uploadFinished);
        reporter.uploadPendingDumps();
        QCOMPARE(dumpsUnder(root.path()), (QStringList{"10.26.1/2149/current.dmp", "9.1.0/1800/older.dmp"}));
        while (finished.size() < 2)
            QVERIFY(finished.wait());
        QCOMPARE(dumpsUnder(root.path()), left);
        QVERIFY(QFile::exists(root.filePath("10.26.1/2149/notes.txt")));

        if (!status)
            return;
        QCOMPARE(receiver.uploads().size(), 2);
        QHash<QString, Upload> byVersion;
        for (const Upload &upload : receiver.uploads())
            byVersion.insert(QString::fromUtf8(upload.value("ver").body), upload);
        const Upload current = byVersion.value("10.26.1");
        QCOMPARE(current.keys().size(), 5);
        QCOMPARE(current.value("upload_file_minidump").fileName, QStringLiteral("appcore.dmp"));
        QCOMPARE(current.value("upload_file_minidump").contentType, QByteArray("application/octet-stream"));
        QCOMPARE(current.value("upload_file_minidump").body, QByteArray("current dump"));
        QCOMPARE(current.value("prod").body, QByteArray("Velquor TMS"));
        QCOMPARE(current.value("build").body, QByteArray("2149"));
        QCOMPARE(current.value("os").body, CrashReporter::operatingSystem().toUtf8());
        QVERIFY(current.value("os").body != "Windows");
        const Upload older = byVersion.value("9.1.0");
        QCOMPARE(older.value("upload_file_minidump").fileName, QStringLiteral("appcore.dmp"));
        QCOMPARE(older.value("upload_file_minidump").body, QByteArray("older dump"));
        QCOMPARE(older.value("build").body, QByteArray("1800"));
        QCOMPARE(older.value("prod").body, QByteArray("Velquor TMS"));
    }

    // A real crash, then the next start: init prepares the folder, installs the
    // handler and sends the dump the crashed run left.
    void crashThenNextStartUploads()
    {
        QTemporaryDir localData;
        QCOMPARE(crashChild(localData.path(), QStringLiteral("segv")), QProcess::CrashExit);
        const QString folder = localData.filePath(QStringLiteral("minidumps/10.26.1/2149"));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files).size(), 1);

        UploadReceiver receiver(200);
        CrashReporter &reporter = CrashReporter::instance();
        reporter.setUploadUrl(receiver.url());
        QSignalSpy finished(&reporter, &CrashReporter::uploadFinished);
        reporter.init(localData.path());
        QCOMPARE(reporter.dumpRoot(), localData.filePath(QStringLiteral("minidumps")));
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(1).toInt(), 200);
        QCOMPARE(receiver.uploads().size(), 1);
        const Upload upload = receiver.uploads().first();
        QVERIFY(upload.value("upload_file_minidump").body.startsWith("VELQUOR CRASH DUMP 1\n"));
        QCOMPARE(upload.value("ver").body, QByteArray("10.26.1"));
        QCOMPARE(upload.value("build").body, QByteArray("2149"));
        QVERIFY(dumpsUnder(localData.path()).isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
    }
};

namespace {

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
        volatile int zero = 0;
        volatile int result = 1 / zero;
        (void)result;
#if defined(__x86_64__)
    } else if (!strcmp(kind, "ill")) {
        __builtin_trap();
#endif
    }
    raise(!strcmp(kind, "ill") ? SIGILL : !strcmp(kind, "fpe") ? SIGFPE : SIGBUS);
    _exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QLatin1String(AppInfo::kVersion));
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    if (argc == 4 && !strcmp(argv[1], "--crash-child")) {
        CrashReporter::instance().setUploadUrl(QUrl());
        CrashReporter::instance().init(QString::fromLocal8Bit(argv[2]));
        crash(argv[3]);
    }
    TestCrashReporter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreporter.moc"
