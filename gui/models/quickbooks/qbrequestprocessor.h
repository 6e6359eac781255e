#pragma once

#include "gui/models/quickbooks/qbresponse.h"

#include <QObject>
#include <QPointer>
#include <QString>

class IQBFieldRequest;
class IQBRequestSender;
class QuickBooksConfig;

// Hands one accounting request at a time to the sender of the connection's
// edition and relays its one finished. Online the sender is kept between
// requests; each desktop request gets a sender of its own, run on the thread
// pool. Connect to finished, call process, and call it again only after
// finished arrived.
class QBRequestProcessor : public QObject
{
    Q_OBJECT

public:
    explicit QBRequestProcessor(QObject *parent = nullptr);

    // Sends request with the sender config selects; a null config sends nothing.
    // The request stays the caller's: during a desktop exchange it is a child of
    // the sender and goes back to its parent once the exchange has ended.
    void process(QuickBooksConfig *config, IQBFieldRequest *request);
    // The error of the last request; while a request runs, the held sender's.
    QString error() const;
    // The sender kept between requests (online), or none.
    IQBRequestSender *sender() const { return m_sender; }

signals:
    void finished(QBResponseShared response);

private:
    void connectSender(IQBRequestSender *sender);
    void retireSender();

    IQBRequestSender *m_sender = nullptr;
    QString m_errorText;
};
