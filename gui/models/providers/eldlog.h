#pragma once

#include <QObject>
#include <QString>

// The hours-of-service state of one truck's driver as its ELD provider reports it:
// the four times as "hh:mm" texts (empty while unknown), the duty status and the
// truck's location ("N/A" while empty), the provider's own error for the driver,
// and the unit to show at the provider's tracking page. EldLogModel fills it once,
// before announcing it, and replaces it by a new object for the next state.
class EldLog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasHOS READ hasHOS CONSTANT)
    Q_PROPERTY(bool hasLocation READ hasLocation CONSTANT)
    Q_PROPERTY(QString cycleTime READ cycleTime NOTIFY cycleTimeChanged)
    Q_PROPERTY(QString shiftTime READ shiftTime NOTIFY shiftTimeChanged)
    Q_PROPERTY(QString driveTime READ driveTime NOTIFY driveTimeChanged)
    Q_PROPERTY(QString breakTime READ breakTime NOTIFY breakTimeChanged)
    Q_PROPERTY(QString unitId READ unitId NOTIFY unitIdChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)

public:
    EldLog(bool hasHOS, bool hasLocation, QObject *parent = nullptr);

    bool hasHOS() const { return m_hasHOS; }
    bool hasLocation() const { return m_hasLocation; }
    QString cycleTime() const { return timeText(m_cycleTime); }
    QString shiftTime() const { return timeText(m_shiftTime); }
    QString driveTime() const { return timeText(m_driveTime); }
    QString breakTime() const { return timeText(m_breakTime); }
    uint providerId() const { return m_providerId; }
    QString unitId() const { return m_unitId; }
    QString error() const { return m_error; }
    QString status() const;
    QString location() const;

    // Written by EldLogModel only; each assigns and notifies.
    void setCycleTime(int seconds);
    void setShiftTime(int seconds);
    void setDriveTime(int seconds);
    void setBreakTime(int seconds);
    void setProviderId(uint id);
    void setUnitId(const QString &unitId);
    void setError(const QString &error);
    void setStatus(const QString &status);
    void setLocation(const QString &location);

    // Whole hours and minutes of `seconds`, each at least two digits ("01:30",
    // "100:00"); empty for a negative value, which stands for no value.
    static QString timeText(int seconds);

    // Asks the server for the access data of the provider's tracking page;
    // answers with loginInfoReceived, or not at all when the request fails.
    Q_INVOKABLE void retrieveLoginInfo();

signals:
    void cycleTimeChanged();
    void shiftTimeChanged();
    void driveTimeChanged();
    void breakTimeChanged();
    void providerIdChanged();
    void unitIdChanged();
    void errorChanged();
    void statusChanged();
    void locationChanged();
    void loginInfoReceived(QString title, QString host, QString login, QString password);

private:
    const bool m_hasHOS;
    const bool m_hasLocation;
    int m_cycleTime = -1;
    int m_shiftTime = -1;
    int m_driveTime = -1;
    int m_breakTime = -1;
    uint m_providerId = 0;
    QString m_unitId;
    QString m_error;
    QString m_status;
    QString m_location;
};
