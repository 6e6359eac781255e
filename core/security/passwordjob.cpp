/*
 * Carries one request to a PasswordStore and its result back: start() queues the job, and the
 * store later calls complete(), which records the outcome and signals it.
 */
#include "core/security/passwordjob.h"

#include "core/security/passwordstore.h"

PasswordJob::PasswordJob(Kind kind, const QString &service, QObject *parent)
    : PasswordJob(kind, service, &PasswordStore::instance(), parent)
{
}

PasswordJob::PasswordJob(Kind kind, const QString &service, PasswordStore *store, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_service(service)
    , m_store(store)
{
}

void PasswordJob::start()
{
    if (m_started)
        return;
    m_started = true;
    // The pointer is null once the store is destroyed; the failure is queued too, so finished
    // never fires inside start().
    if (m_store)
        m_store->enqueue(this);
    else
        QMetaObject::invokeMethod(this, [this] { complete(OtherError, tr("Could not decrypt data"), {}); },
                                  Qt::QueuedConnection);
}

void PasswordJob::complete(Error error, const QString &errorString, const QByteArray &data)
{
    m_error = error;
    m_errorString = errorString;
    // Write and delete jobs keep the data their caller set.
    if (m_kind == Read)
        m_data = data;
    emit finished(this);
    if (m_autoDelete)
        deleteLater();
}

#include "moc_passwordjob.cpp"
