#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class PasswordBackend;
class PasswordJob;

// Runs password jobs against one credential backend, one job after the other.
// The process-wide instance keeps passwords in the desktop's secret service;
// tests and tools make their own store over another backend.
//
// What the jobs do:
// - write stores the data under the service, for the key as user name, replacing
//   the service's earlier credential; failure: OtherError "Encryption failed";
// - read gives the data when the service's credential belongs to exactly the
//   job's key (case-sensitive); a missing credential or another user:
//   EntryNotFound "Password entry not found"; other failures: OtherError
//   "Could not decrypt data";
// - delete removes the service's credential whatever user it holds; nothing to
//   remove: EntryNotFound "Password entry not found"; other failures: OtherError
//   "Could not decrypt data".
class PasswordStore : public QObject
{
    Q_OBJECT

public:
    explicit PasswordStore(std::unique_ptr<PasswordBackend> backend, QObject *parent = nullptr);
    ~PasswordStore() override;

    static PasswordStore &instance();

    // "velquortms/<profile>": the application name without white space in lower
    // case, a slash and the profile name.
    static QString serviceName(const QString &profile);

    // Replaces the backend; jobs queued later use the new one.
    void setBackend(std::unique_ptr<PasswordBackend> backend);

private:
    friend class PasswordJob;
    void enqueue(PasswordJob *job);
    void runNext();
    void run(PasswordJob *job);
    void finish(PasswordJob *job, int error, const QString &errorString, const QByteArray &data = {});

    std::unique_ptr<PasswordBackend> m_backend;
    QList<QPointer<PasswordJob>> m_queue;
    bool m_running = false;
};
