#pragma once

#include "gui/models/quickbooks/qbresponse.h"

#include <QObject>
#include <QString>

class IQBFieldRequest;
class QuickBooksConfig;

// Sends one accounting request to one edition of the accounting package and
// ends every send with exactly one finished(response), errorText() set before
// it (empty on success). finished may come from the thread that ran send().
class IQBRequestSender : public QObject
{
    Q_OBJECT

public:
    explicit IQBRequestSender(QObject *parent = nullptr);

    // The connection the next send() uses; not owned.
    void setConfig(QuickBooksConfig *config) { m_config = config; }
    QuickBooksConfig *config() const { return m_config; }
    QString errorText() const { return m_errorText; }

public slots:
    virtual void send(IQBFieldRequest *request) = 0;

signals:
    void finished(QBResponseShared response);

protected:
    QString m_errorText;
    QuickBooksConfig *m_config = nullptr;
};
