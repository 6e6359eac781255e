/*
 * Runs queued password jobs one at a time and translates backend statuses into job errors.
 * enqueue() schedules runNext(), which hands the next living job to run(); the backend's answer
 * goes through finish(), which completes the job from the event loop and calls runNext() again.
 * m_running stays true from the first enqueue until the queue is found empty, so only one such
 * chain exists.
 */
#include "core/security/passwordstore.h"

#include "core/app/appinfo.h"
#include "core/security/keychainpasswordbackend.h"
#include "core/security/passwordbackend.h"
#include "core/security/passwordjob.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString entryNotFound()
{
    return QCoreApplication::translate("PasswordJob", "Password entry not found");
}

QString couldNotDecrypt()
{
    // The context is PasswordJob so that this text shares its translation with the tr() call in
    // that class.
    return QCoreApplication::translate("PasswordJob", "Could not decrypt data");
}

QString encryptionFailed()
{
    return QCoreApplication::translate("PasswordJob", "Encryption failed");
}

} // namespace

PasswordStore::PasswordStore(std::unique_ptr<PasswordBackend> backend, QObject *parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
}

// Defined here, where PasswordBackend is a complete type, as the unique_ptr needs for deleting it.
PasswordStore::~PasswordStore() = default;

PasswordStore &PasswordStore::instance()
{
    // Never deleted, so jobs can still reach it during static destruction. It belongs to the
    // thread of the first call, whose event loop must run for jobs to advance.
    static PasswordStore *store = new PasswordStore(std::make_unique<KeychainPasswordBackend>());
    return *store;
}

QString PasswordStore::serviceName(const QString &profile)
{
    QString application = QString::fromLatin1(AppInfo::kApplicationName);
    application.remove(QRegularExpression(QStringLiteral("\\s")));
    // The two-argument arg() fills both places in one pass, so a %1 inside a profile name stays as
    // it is. The profile keeps its case and spaces.
    return QStringLiteral("%1/%2").arg(application.toLower(), profile);
}

void PasswordStore::setBackend(std::unique_ptr<PasswordBackend> backend)
{
    // run() looks the backend up when a job starts, so jobs still waiting in the queue go to the
    // new one as well.
    m_backend = std::move(backend);
}

void PasswordStore::enqueue(PasswordJob *job)
{
    m_queue.append(job);
    if (!m_running) {
        m_running = true;
        QMetaObject::invokeMethod(this, &PasswordStore::runNext, Qt::QueuedConnection);
    }
}

void PasswordStore::runNext()
{
    while (!m_queue.isEmpty()) {
        QPointer<PasswordJob> job = m_queue.takeFirst();
        // A job deleted while waiting leaves a null pointer and is skipped. Returning with
        // m_running still set keeps enqueue() from starting a second job; the queue moves on when
        // the backend answers.
        if (job)
            return run(job);
    }
    m_running = false;
}

void PasswordStore::run(PasswordJob *job)
{
    // The store may go away while a backend call is outstanding.
    QPointer<PasswordStore> self(this);
    QPointer<PasswordJob> guard(job);
    auto finish = [self, guard](PasswordJob::Error error, const QString &text, const QByteArray &data = {}) {
        if (self)
            self->finish(guard, error, text, data);
    };
    const QString service = job->service();
    const QString key = job->key();
    switch (job->kind()) {
    case PasswordJob::Write:
        m_backend->store(service, {key, job->binaryData()}, [finish](PasswordBackend::Status status) {
            if (status == PasswordBackend::Status::Ok)
                finish(PasswordJob::NoError, {});
            else
                finish(PasswordJob::OtherError, encryptionFailed());
        });
        break;
    case PasswordJob::Read:
        m_backend->load(service, [finish, key](PasswordBackend::Status status,
                                               const PasswordBackend::Credential &credential) {
            if (status == PasswordBackend::Status::Failed)
                finish(PasswordJob::OtherError, couldNotDecrypt());
            else if (status == PasswordBackend::Status::NotFound || credential.userName != key)
                finish(PasswordJob::EntryNotFound, entryNotFound());
            else
                finish(PasswordJob::NoError, {}, credential.secret);
        });
        break;
    case PasswordJob::Delete:
        m_backend->remove(service, [finish](PasswordBackend::Status status) {
            if (status == PasswordBackend::Status::Ok)
                finish(PasswordJob::NoError, {});
            else if (status == PasswordBackend::Status::NotFound)
                finish(PasswordJob::EntryNotFound, entryNotFound());
            else
                finish(PasswordJob::OtherError, couldNotDecrypt());
        });
        break;
    }
}

void PasswordStore::finish(PasswordJob *job, int error, const QString &errorString, const QByteArray &data)
{
    // The backend may answer from inside run(): deliver from the event loop, so the
    // caller's stack has unwound and the next job starts after this one's signal.
    QPointer<PasswordJob> guard(job);
    QMetaObject::invokeMethod(this, [this, guard, error, errorString, data] {
        if (guard)
            guard->complete(PasswordJob::Error(error), errorString, data);
        // Runs even when the job is gone, or the queue would stall. A job started from a finished
        // slot was merely appended, and is picked up here.
        runNext();
    }, Qt::QueuedConnection);
}

#include "moc_passwordstore.cpp"
