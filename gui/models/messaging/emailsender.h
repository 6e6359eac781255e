#pragma once

#include "gui/models/messaging/sendemailresult.h"

#include <QHash>
#include <QObject>

class EmailMessage;
class HttpRequest;

// Sends e-mails through the server, one multipart "send/email" request each,
// numbering them 1, 2, 3 … over its life; each outcome comes back once through
// finished with the number of its own request.
class EmailSender : public QObject
{
    Q_OBJECT
public:
    explicit EmailSender(QObject *parent = nullptr);

    // Starts the request and returns its number; the message may be discarded at once.
    int send(const EmailMessage &message);

signals:
    void finished(const SendEmailResult &result);

private:
    QHash<HttpRequest *, int> m_pending;
    int m_lastNumber = 0;
};
