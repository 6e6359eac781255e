// A stand-in for the accounting SDK proxy: takes the proxy's command line, keeps
// what it was given and plays the answers a test scripted, including those the
// real proxy cannot be made to give. Exit code 0 always, as the real one.
//
// FAKE_TALLYPORT_DIR names a folder with "script.json", an array of answers used
// one per run (the last one repeats), and receives "runs.jsonl", one line per
// run: {"arguments": [...], "request": "<request file text>"}. An answer:
//   "text"     written to the response file; "%REQUESTID%" becomes the request's
//              requestID attribute, "%RUN%" the run's number (from 1)
//   "stderr"   written to standard error
//   "delayMs"  waited before answering
//   "write"    false: the response file is left as it is
//   "bytes"    instead of text, that many bytes of "<" followed by filler
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QDir dir(qEnvironmentVariable("FAKE_TALLYPORT_DIR"));
    if (arguments.size() < 3)
        return 0;
    const QString requestPath = arguments.at(arguments.size() - 2);
    const QString responsePath = arguments.last();

    QFile requestFile(requestPath);
    QByteArray request;
    if (requestFile.open(QIODevice::ReadOnly))
        request = requestFile.readAll();

    QFile runs(dir.filePath(QStringLiteral("runs.jsonl")));
    int run = 0;
    if (runs.open(QIODevice::ReadOnly))
        run = int(runs.readAll().count('\n'));
    runs.close();
    if (runs.open(QIODevice::Append)) {
        const QJsonObject entry{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                                {QStringLiteral("request"), QString::fromUtf8(request)},
                                {QStringLiteral("requestBytes"), QString::fromLatin1(request.toBase64())}};
        runs.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        runs.close();
    }

    QFile scriptFile(dir.filePath(QStringLiteral("script.json")));
    QJsonArray script;
    if (scriptFile.open(QIODevice::ReadOnly))
        script = QJsonDocument::fromJson(scriptFile.readAll()).array();
    const QJsonObject answer = script.isEmpty() ? QJsonObject() : script.at(qMin(run, int(script.size()) - 1)).toObject();

    const QString errorText = answer.value(QStringLiteral("stderr")).toString();
    if (!errorText.isEmpty()) {
        const QByteArray bytes = errorText.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
    const int delayMs = answer.value(QStringLiteral("delayMs")).toInt();
    if (delayMs > 0)
        QThread::msleep(delayMs);
    if (!answer.value(QStringLiteral("write")).toBool(true))
        return 0;

    QByteArray response;
    const qint64 bytes = answer.value(QStringLiteral("bytes")).toInteger();
    if (bytes > 0) {
        response = QByteArray(bytes, ' ');
        response[0] = '<';
    } else {
        static const QRegularExpression requestId(QStringLiteral("requestID=\"([^\"]*)\""));
        QString text = answer.value(QStringLiteral("text")).toString();
        text.replace(QStringLiteral("%REQUESTID%"), requestId.match(QString::fromUtf8(request)).captured(1));
        text.replace(QStringLiteral("%RUN%"), QString::number(run + 1));
        response = text.toUtf8();
    }
    QFile responseFile(responsePath);
    if (responseFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        responseFile.write(response);
    return 0;
}
