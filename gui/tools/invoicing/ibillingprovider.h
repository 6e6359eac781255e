#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

// A destination that completed orders are handed to one by one: each order is
// reported through handled, the run through finished, its error texts through
// errors().
class IBillingProvider : public QObject
{
    Q_OBJECT

public:
    explicit IBillingProvider(QObject *parent = nullptr);

    // Starts a run over the orders in the given order; returns at once.
    virtual void sendOrders(const QList<uint> &orderIds) = 0;
    QStringList errors() const { return m_errors; }

signals:
    // ok is true exactly when no error text was collected.
    void finished(bool ok);
    void handled(uint orderId);
    void suspendProcess(uint orderId = 0);

protected:
    QStringList m_errors;
    // The error texts of the order being processed.
    QStringList m_orderErrors;
    qint32 m_pendingDownloads = 0;
};
