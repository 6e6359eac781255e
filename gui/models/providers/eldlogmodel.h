#pragma once

#include "gui/models/providers/eldlog.h"

#include <QObject>

class HttpResult;

// Holds the hours-of-service state of one truck's driver (an EldLog) and loads it
// from the server. Each load replaces the log by a new object, or by none when
// the truck's provider reports nothing or the load fails (failed() tells why);
// the previous object is deleted after the current event. Only the reply to the
// latest load counts, so a view never shows the state of a truck it no longer
// watches.
class EldLogModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EldLog *eldLog READ eldLog WRITE setEldLog NOTIFY eldLogChanged)

public:
    explicit EldLogModel(QObject *parent = nullptr);
    ~EldLogModel() override;

    EldLog *eldLog() const { return m_eldLog; }
    // Takes the log over; the one it replaces is deleted after the current event.
    void setEldLog(EldLog *log);

    // GET "eld-providers/hos-status?truckId=<id>"; a truck id of 0 does nothing.
    void loadHosStatus(uint truckId);

signals:
    void eldLogChanged();
    // The latest load was refused or failed (the log is gone then).
    void failed(const QString &text);

private:
    void takeHosStatus(const HttpResult &result);
    void replaceLog(EldLog *log);

    EldLog *m_eldLog = nullptr;
    // Serial of the load whose reply counts.
    quint64 m_serial = 0;
};
