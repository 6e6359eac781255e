/*
 * Runs one blocking exchange with an external program: check the executable, write the request,
 * wait for the process, then read back what it left. Every failure goes through fail(), which sets
 * the flag and the text together. The time limit is one atomic shared by the whole process, so a
 * change applies to all instances.
 */
#include "gui/models/quickbooks/sdkproxyrun.h"

#include "core/app/appinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <atomic>

namespace {

std::atomic<int> proxyTimeoutMs{30000};
constexpr qint64 kMaxErrorBytes = 64 * 1024;
constexpr char kApplicationId[] = "TMS";

// The context string is the key for looking up translations, so renaming it loses the translated
// texts.
QString translate(const char *text)
{
    return QCoreApplication::translate("QBSdkRequestSender", text);
}

} // namespace

int SdkProxyRun::timeoutMs()
{
    return proxyTimeoutMs.load();
}

void SdkProxyRun::setTimeoutMs(int ms)
{
    proxyTimeoutMs.store(ms);
}

QString SdkProxyRun::programPath()
{
    const QString fromEnvironment = qEnvironmentVariable("VELQUOR_TALLYPORT");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("/tallyport/tallyport.exe");
#else
    const QString name = QStringLiteral("/tallyport/tallyport");
#endif
    return QCoreApplication::applicationDirPath() + name;
}

void SdkProxyRun::fail(const QString &text)
{
    failed = true;
    // An empty text falls back to a generic message, so a failure never ends up without an
    // explanation.
    errorText = text.isEmpty() ? translate("Can't read response!") : text;
}

QString SdkProxyRun::runSdkProxy(const QString &requestText, const QString &companyFile)
{
    errorText.clear();
    const QString program = programPath();
    const QFileInfo programInfo(program);
    if (!programInfo.isFile() || !programInfo.isExecutable()) {
        fail(translate("The QuickBooks proxy %1 is missing or cannot be run.").arg(QDir::toNativeSeparators(program)));
        return QString();
    }

    QTemporaryFile requestFile;
    QTemporaryFile responseFile;
    if (!requestFile.open() || !responseFile.open()) {
        fail(translate("Can't create the QuickBooks exchange files."));
        return QString();
    }
    requestFile.write(requestText.toUtf8());
    // Closing flushes the request to disk before the proxy reads it; the files stay until these
    // objects go out of scope.
    requestFile.close();
    responseFile.close();

    const QStringList arguments{QStringLiteral("-i"),
                                QLatin1String(kApplicationId),
                                QStringLiteral("-n"),
                                QLatin1String(AppInfo::kApplicationName),
                                QDir::toNativeSeparators(companyFile),
                                QDir::toNativeSeparators(requestFile.fileName()),
                                QDir::toNativeSeparators(responseFile.fileName())};
    QProcess process;
    // The proxy's progress lines are not looked at.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // The limit applies separately to starting and to running, so 30000 ms can mean up to 60
    // seconds, plus 5 more after a kill.
    if (process.waitForStarted(timeoutMs()) && !process.waitForFinished(timeoutMs())) {
        process.kill();
        process.waitForFinished(5000);
    }
    const QByteArray standardError = process.readAllStandardError().left(kMaxErrorBytes);

    QString response;
    QFile answer(responseFile.fileName());
    if (answer.open(QIODevice::ReadOnly)) {
        if (answer.size() > kMaxResponseBytes) {
            fail(translate("The QuickBooks answer is too large to read."));
            return QString();
        }
        response = QString::fromUtf8(answer.readAll());
    }
    // A proxy that never started leaves the response file empty and lands here too. Text that does
    // not begin with "<" is still returned alongside the error.
    if (response.isEmpty() || !response.startsWith(QLatin1Char('<')))
        fail(QString::fromUtf8(standardError).simplified());
    return response;
}
