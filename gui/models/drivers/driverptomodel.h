#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

class HttpResult;

// The editor of one period of a driver's paid time off: its first and last day
// and a comment. The dates are not compared; the page requires both.
class DriverPtoModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QDate from READ from WRITE setFrom NOTIFY dataChanged)
    Q_PROPERTY(QDate to READ to WRITE setTo NOTIFY dataChanged)

public:
    explicit DriverPtoModel(QObject *parent = nullptr);

    QString comments() const { return m_comments; }
    void setComments(const QString &comments);
    // A record id: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId; }
    void setDriverId(const QString &driverId);
    QDate from() const { return m_from; }
    void setFrom(const QDate &from);
    QDate to() const { return m_to; }
    void setTo(const QDate &to);

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    QString m_comments;
    QString m_driverId;
    QDate m_from;
    QDate m_to;
};
