#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QString>

// The editor of one odometer reading of a truck. Readings are only ever added:
// a reading opened by its id is shown read-only and never written back.
class TruckOdometerModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(int odometer READ odometer WRITE setOdometer NOTIFY dataChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY dataChanged)

public:
    explicit TruckOdometerModel(QObject *parent = nullptr);

    // A record id: a text reading as 0 is stored as the empty text.
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { assignIdField(m_truckId, id); }
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date) { assignField(m_date, date); }
    int odometer() const { return m_odometer; }
    void setOdometer(int odometer) { assignField(m_odometer, odometer); }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { assignField(m_comment, comment); }

    // What the editor says when asked to open or save a stored reading.
    static QString readOnlyText();

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    DB::ForeignKey m_truckId;
    QDateTime m_date;
    int m_odometer = 0;
    QString m_comment;
};
