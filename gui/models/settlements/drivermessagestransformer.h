#pragma once

#include <QObject>
#include <QString>

// The message that goes with the e-mail of one driver settlement: the driver's
// settlement message template as the server fills it for that settlement.
// Ids are kept as record ids: a text that reads as 0 is kept as empty.
class DriverMessagesTransformer : public QObject
{
    Q_OBJECT

public:
    DriverMessagesTransformer(const QString &driverId, const QString &settlementId, QObject *parent = nullptr);

    // Asks the server for the message; exactly one driverMessageTransformed follows
    // each call, with an empty text when the server answered with an error or an id
    // cannot name a record (nothing is asked then).
    void loadTemplate();

signals:
    void driverMessageTransformed(QString messageTemplate);

private:
    QString m_driverId;
    QString m_settlementId;
};
