#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class HttpRequest;

// Sends one text to one or more phone numbers through the server: "sms" for
// one number, "smsBulk" (a server job with progress) for more. The caller's
// `row` and `rowCount` come back untouched with the outcome, so that it can
// find the row the send belongs to.
class SmsOperationsHandler : public QObject
{
    Q_OBJECT
public:
    explicit SmsOperationsHandler(QObject *parent);

    void send(const QStringList &phoneNumbers, const QString &message, qint64 row, int rowCount);
    // Cancels the server job of the latest send; nothing once it has finished.
    void cancelSending();

signals:
    void finished();
    void smsHandled();
    void errorOccured(QString error, qint64 row = -1, int rowCount = -1);
    void messageSent(QVariantMap data, qint64 row = -1, int rowCount = -1);
    void progressChanged(int progress);

private:
    QPointer<HttpRequest> m_request;
};
