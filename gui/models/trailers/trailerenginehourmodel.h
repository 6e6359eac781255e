#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QString>

// The editor of one reading of a reefer unit's engine hours. Readings are only
// ever added: a reading opened by its id is shown read-only and never written back.
class TrailerEngineHourModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(int hours READ hours WRITE setHours NOTIFY dataChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)

public:
    explicit TrailerEngineHourModel(QObject *parent = nullptr);

    // A record id: a text reading as 0 is stored as the empty text.
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &id) { assignIdField(m_trailerId, id); }
    // Sent as "engineHours".
    int hours() const { return m_hours; }
    void setHours(int hours) { assignField(m_hours, hours); }
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date) { assignField(m_date, date); }

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    DB::ForeignKey m_trailerId;
    int m_hours = 0;
    QDateTime m_date;
};
