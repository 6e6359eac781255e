#pragma once

#include <QObject>
#include <QPointer>

class PasswordStore;

// One asynchronous operation on a remembered password: read, write or delete the
// credential of a service. Create it, connect to finished, then start(); the job
// runs from the event loop and signals finished exactly once. With autoDelete
// (the default) it deletes itself after that signal has been delivered.
//
// How the login fills a job: the service is PasswordStore::serviceName(profile),
// the key the login e-mail, the data the password as UTF-8 text.
class PasswordJob : public QObject
{
    Q_OBJECT

public:
    enum Kind { Read, Write, Delete };
    Q_ENUM(Kind)

    // The numbers of qtkeychain's error codes.
    enum Error { NoError = 0, EntryNotFound = 1, OtherError = 7 };
    Q_ENUM(Error)

    // A job on the process-wide store, or on `store` when one is given.
    PasswordJob(Kind kind, const QString &service, QObject *parent = nullptr);
    PasswordJob(Kind kind, const QString &service, PasswordStore *store, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString service() const { return m_service; }

    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }

    QByteArray binaryData() const { return m_data; }
    void setBinaryData(const QByteArray &data) { m_data = data; }
    QString textData() const { return QString::fromUtf8(m_data); }
    void setTextData(const QString &text) { m_data = text.toUtf8(); }

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    bool autoDelete() const { return m_autoDelete; }
    void setAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    // Queues the job on its store; the work starts on a later pass of the event loop.
    void start();

signals:
    void finished(PasswordJob *job);

private:
    friend class PasswordStore;
    void complete(Error error, const QString &errorString, const QByteArray &data);

    Kind m_kind;
    QString m_service;
    QString m_key;
    QByteArray m_data;
    Error m_error = NoError;
    QString m_errorString;
    bool m_autoDelete = true;
    bool m_started = false;
    QPointer<PasswordStore> m_store;
};
