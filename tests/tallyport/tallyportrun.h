#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// One start of the real tallyport program in a temporary folder holding an empty
// company file ("company.qbw"), a request file and a response file that reads "old"
// (so a test sees whether it was touched). A script for the stand-in processor logs
// every call into "calls.log" and keeps the request it received in "kept.xml".
class TallyportRun
{
public:
    TallyportRun()
    {
        file(QStringLiteral("company.qbw"), {});
        file(QStringLiteral("response.xml"), "old");
        setScript({});
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void file(const QString &name, const QByteArray &content) const
    {
        QFile out(path(name));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    }
    QByteArray read(const QString &name) const
    {
        QFile in(path(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // Lines of the stand-in's test script; the log and keep lines are always there.
    void setScript(const QStringList &lines)
    {
        QStringList all = lines;
        all << QStringLiteral("log ") + path(QStringLiteral("calls.log"))
            << QStringLiteral("keep ") + path(QStringLiteral("kept.xml"));
        file(QStringLiteral("script.txt"), all.join(QLatin1Char('\n')).toUtf8());
    }

    // The processor answers every request with `answer`, whatever the request; the
    // request file holds `request`.
    void answerWith(const QByteArray &answer, const QByteArray &request, QStringList script = {})
    {
        file(QStringLiteral("answer.xml"), answer);
        file(QStringLiteral("request.xml"), request);
        setScript(script << QStringLiteral("respond ") + path(QStringLiteral("answer.xml")));
    }

    // "@C", "@Q" and "@R" in the arguments stand for the company, request and response file.
    QProcess *start(const QStringList &arguments)
    {
        QStringList args;
        for (const QString &argument : arguments) {
            if (argument == QLatin1String("@C"))
                args << path(QStringLiteral("company.qbw"));
            else if (argument == QLatin1String("@Q"))
                args << path(QStringLiteral("request.xml"));
            else if (argument == QLatin1String("@R"))
                args << path(QStringLiteral("response.xml"));
            else
                args << argument;
        }
        auto *process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLYPORT_STANDIN_SCRIPT"), path(QStringLiteral("script.txt")));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(TALLYPORT_BIN), args);
        return process;
    }

    void run(const QStringList &arguments)
    {
        QProcess *process = start(arguments);
        // The 50 MB request alone takes most of half a minute on a busy machine.
        QVERIFY(process->waitForFinished(120000));
        out = process->readAllStandardOutput();
        err = process->readAllStandardError();
        exitCode = process->exitCode();
        crashed = process->exitStatus() != QProcess::NormalExit;
        delete process;
    }

    // Standard output with the seconds of the timing line replaced by "T".
    QByteArray outWithoutTime() const
    {
        QString text = QString::fromUtf8(out);
        text.replace(QRegularExpression(QStringLiteral("Finished after \\d+\\.\\d{3} seconds")),
                     QStringLiteral("Finished after T seconds"));
        return text.toUtf8();
    }
    // The calls the stand-in saw, "@C" standing for the company file's path.
    QByteArray calls() const
    {
        QFile in(path(QStringLiteral("calls.log")));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return in.readAll().replace(path(QStringLiteral("company.qbw")).toUtf8(), "@C");
    }

    QByteArray out;
    QByteArray err;
    int exitCode = -1;
    bool crashed = false;

private:
    QTemporaryDir m_dir;
};
