#pragma once

#include "gui/tools/invoicing/ibillingprovider.h"

#include <QByteArray>
#include <QMultiMap>
#include <QString>
#include <QVariant>

class HttpResult;

// Saves each order's documents into a folder as one PDF named "<order id>.pdf":
// lists the order's files, downloads them all at once, converts what is not a
// PDF and joins them by document kind (Invoice, RC, BOL, POD, Receipt, lumper
// and scale tickets, None, then unknown kinds). One order at a time; every
// order is tried, failures become error texts.
class LocalDirectoryBillingProvider : public IBillingProvider
{
    Q_OBJECT

public:
    explicit LocalDirectoryBillingProvider(QObject *parent = nullptr);

    void sendOrders(const QList<uint> &orderIds) override;
    void setDirectory(const QString &directory) { m_directory = directory; }
    QString directory() const { return m_directory; }
    // Ends the run at once with finished; replies of the current order are ignored.
    // Outside a run it does nothing: a run ends with one finished.
    void cancel();

    // The code that places a document kind (a key of OrderFileModel::Type) in the file.
    static int documentCode(const QString &type);

public slots:
    void sendFiles();
    void finish();

private:
    void prepareOrderFiles(uint orderId);
    void listReceived(uint orderId, const HttpResult &result);
    void downloadReceived(quint64 serial, uint orderId, const QString &fileId, int code, const HttpResult &result);
    void converted(quint64 serial, uint orderId, const QString &fileId, int code, const QVariant &pdf);
    void collect(int code, const QByteArray &pdf);
    void documentDone(uint orderId);
    void saveOrderFile(uint orderId);
    void completeOrder(uint orderId);
    bool isCurrent(quint64 serial) const { return !m_canceled && serial == m_orderSerial; }
    void end();

    QString m_directory;
    QList<uint> m_orderIds;
    QMultiMap<int, QByteArray> m_files;
    qint32 m_remainingFiles = 0;
    // Documents of the current order that could not become PDF pages.
    QStringList m_unconverted;
    // Names the order under way, so that a late reply of an earlier one is dropped.
    quint64 m_orderSerial = 0;
    // Names the run, so that a timer of an earlier run starts nothing.
    quint64 m_runSerial = 0;
    bool m_canceled = false;
    // From sendOrders until its finished: outside a run (after a cancel too) a
    // pending sendFiles or finish does nothing.
    bool m_running = false;
};
