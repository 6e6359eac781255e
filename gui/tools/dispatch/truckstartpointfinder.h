#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class HttpResult;

// Asks the server where a truck will stand when an order starts at a given time
// ("trucks/<id>/start-point"): the location and time its previous load leaves it.
// One look-up at a time; a call while one runs is ignored.
class TruckStartPointFinder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
public:
    explicit TruckStartPointFinder(QObject *parent = nullptr);
    ~TruckStartPointFinder() override;

    bool processing() const { return m_processing; }
    void setProcessing(bool value);

    // The date is sent only when valid, in Qt's text form; a truck id that cannot name a record sends nothing.
    Q_INVOKABLE void findTruckStartPoint(const QString &truckId, const QString &currentOrderId, const QDateTime &date);

signals:
    void processingChanged();
    void startPointFound(const QString &startPointLocationId, const QDateTime &startPointDate,
                         const QString &startPointLocationName);
    void error(const QString &error);

private:
    void applyReply(const HttpResult &result);

    bool m_processing = false;
};
