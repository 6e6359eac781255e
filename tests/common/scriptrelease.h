#pragma once

#include "core/update/updatesignature.h"
#include "repository.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A release made with the developers' signing script (TMS_SOURCE_DIR names the
// source tree): a fresh key pair (keygen) and a repository folder offering one
// archive holding "VelquorTMS" (publish). Needs openssl.
class ScriptRelease
{
public:
    ScriptRelease(const QString &package, const QString &version, const QByteArray &program)
    {
        const QString privateKey = m_work.filePath(QStringLiteral("private.pem"));
        const QString publicKey = m_work.filePath(QStringLiteral("public.pub"));
        Repository staging;
        staging.addArchive(QStringLiteral("release.zip"), {{QStringLiteral("VelquorTMS"), program, 0755}});
        m_ok = run({QStringLiteral("keygen"), privateKey, publicKey})
               && run({QStringLiteral("publish"), privateKey, repository(), package, version,
                       staging.path() + QStringLiteral("/release.zip")});
        QFile key(publicKey);
        if (m_ok && key.open(QIODevice::ReadOnly))
            m_publicKey = UpdateSignature::parsePublicKey(key.readAll());
    }

    bool ok() const { return m_ok; }
    QString repository() const { return m_work.filePath(QStringLiteral("repository")); }
    // The key the script wrote, as the program reads it.
    QByteArray publicKey() const { return m_publicKey; }

private:
    static bool run(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("bash"),
                      QStringList{QStringLiteral(TMS_SOURCE_DIR "/scripts/sign-update-repository.sh")} + arguments);
        process.waitForFinished(30000);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qWarning("%s", process.readAllStandardError().constData());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_work;
    bool m_ok = false;
    QByteArray m_publicKey;
};
