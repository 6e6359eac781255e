/*
 * Keeps one credential per target by running asynchronous qtkeychain jobs. A method starts a job
 * built by makeJob and returns; the job's finished signal later reaches the caller's callback with
 * a status from statusOf. The lambdas capture the callback, and the target where needed, but not
 * the backend object, so a job still out does not depend on it.
 */
#include "core/security/keychainpasswordbackend.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <qt6keychain/keychain.h>

namespace {

// The one entry of a target.
const QString kEntryKey = QStringLiteral("credential");

template<typename Job>
Job *makeJob(const QString &target)
{
    // The target serves as the keychain's service name, and the fixed key makes write, read and
    // delete meet at the same entry. The job frees itself after finished, so callers must not keep
    // the pointer.
    auto *job = new Job(target);
    job->setKey(kEntryKey);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    return job;
}

QByteArray encode(const PasswordBackend::Credential &credential)
{
    // Base64 carries arbitrary bytes through a JSON string: user ann with the secret bytes hi
    // gives {"secret":"aGk=","user":"ann"}.
    const QJsonObject record{{QStringLiteral("user"), credential.userName},
                             {QStringLiteral("secret"), QString::fromLatin1(credential.secret.toBase64())}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

bool decode(const QByteArray &data, PasswordBackend::Credential *credential)
{
    // Data that is not a JSON object yields an empty object, so both lookups fail the string
    // check. The output is written only after both fields have passed.
    const QJsonObject record = QJsonDocument::fromJson(data).object();
    const QJsonValue user = record.value(QStringLiteral("user"));
    const QJsonValue secret = record.value(QStringLiteral("secret"));
    if (!user.isString() || !secret.isString())
        return false;
    credential->userName = user.toString();
    credential->secret = QByteArray::fromBase64(secret.toString().toLatin1());
    return true;
}

PasswordBackend::Status statusOf(const QKeychain::Job *job)
{
    switch (job->error()) {
    case QKeychain::NoError:
        return PasswordBackend::Status::Ok;
    case QKeychain::EntryNotFound:
        return PasswordBackend::Status::NotFound;
    default:
        return PasswordBackend::Status::Failed;
    }
}

} // namespace

void KeychainPasswordBackend::store(const QString &target, const Credential &credential, Done done)
{
    auto *job = makeJob<QKeychain::WritePasswordJob>(target);
    job->setBinaryData(encode(credential));
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *finished) {
        done(statusOf(finished) == Status::Ok ? Status::Ok : Status::Failed);
    });
    job->start();
}

// Reads the target's raw entry.
static void readEntry(const QString &target, std::function<void(PasswordBackend::Status, const QByteArray &)> done)
{
    auto *job = makeJob<QKeychain::ReadPasswordJob>(target);
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *finished) {
        // The signal passes the base type; the cast holds because this lambda is connected to a
        // ReadPasswordJob only.
        done(statusOf(finished), static_cast<QKeychain::ReadPasswordJob *>(finished)->binaryData());
    });
    job->start();
}

void KeychainPasswordBackend::load(const QString &target, Loaded done)
{
    readEntry(target, [done](Status status, const QByteArray &data) {
        Credential credential;
        if (status == Status::Ok && !decode(data, &credential))
            status = Status::Failed;
        done(status, status == Status::Ok ? credential : Credential());
    });
}

void KeychainPasswordBackend::remove(const QString &target, Done done)
{
    // Secret services report success when there is nothing to delete: look first,
    // so that deleting nothing reads as "not found".
    readEntry(target, [target, done](Status status, const QByteArray &) {
        // Only NotFound ends here. A failed read still goes on to the delete, whose own result is
        // then reported.
        if (status == Status::NotFound)
            return done(status);
        auto *job = makeJob<QKeychain::DeletePasswordJob>(target);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *finished) {
            done(statusOf(finished));
        });
        job->start();
    });
}
