#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QBResponse;
// Responses travel between threads and holders as this shared pointer.
using QBResponseShared = QSharedPointer<QBResponse>;

// One answer of the accounting package, desktop or online, with the few questions
// every exchange asks of it. Getters never fail: what is missing reads as empty.
class QBResponse : public QObject
{
    Q_OBJECT

public:
    // Stores an empty text and registers "QBResponseShared" for queued signals.
    QBResponse();
    explicit QBResponse(const QString &text);

    virtual QString statusCode() const = 0;
    virtual QString text() const = 0;
    // The record's id in the accounting package.
    virtual QString id() const = 0;
    // The value at path inside the returned record(s); index counts from 1.
    virtual QString valueAt(const QStringList &path, int index) const = 0;
    virtual QString value(const QString &key) const = 0;
    virtual bool isOnline() const;

    // Makes QBResponseShared known to queued connections, with its conversion to
    // QObject*. Safe to call any number of times and from any thread.
    static void registerSharedType();

protected:
    // The raw reply exactly as received.
    QString m_text;
};
