#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

// The editor of one inventory item kept on a truck: the driver inventory's record
// with the truck in place of the driver, on the same page.
class TruckInventoryModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(quint32 quantity READ quantity WRITE setQuantity NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)

public:
    explicit TruckInventoryModel(QObject *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate &date) { assignField(m_date, date); }
    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    QString comments() const { return m_comments; }
    void setComments(const QString &comments) { assignField(m_comments, comments); }
    quint32 quantity() const { return m_quantity; }
    void setQuantity(quint32 quantity) { assignField(m_quantity, quantity); }
    // A record id: a text reading as 0 is stored as the empty text.
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { assignIdField(m_truckId, id); }

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    QDate m_date;
    QString m_name;
    QString m_comments;
    quint32 m_quantity = 1;
    DB::ForeignKey m_truckId;
};
