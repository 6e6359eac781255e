#pragma once

#include <QObject>
#include <QString>

// The message that goes with the e-mail of one driver settlement: the driver's
// settlement message template as the server fills it for that settlement.
class DriverMessagesTransformer : public QObject
{
    Q_OBJECT

public:
    DriverMessagesTransformer(const QString &driverId, const QString &settlementId, QObject *parent = nullptr);

    // Asks the server for the message; driverMessageTransformed follows, with an
    // empty text when the server answered with an error or an id cannot name a record.
    void loadTemplate();

signals:
    void driverMessageTransformed(QString messageTemplate);

private:
    QString m_driverId;
    QString m_settlementId;
};
