#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

// The editor of one inventory item a driver carries: its name, date, quantity and
// comments. The truck inventory editor has the same record with the truck in
// place of the driver, on the same page, and sets up a new item the same way.
class DriverInventoryModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(quint32 quantity READ quantity WRITE setQuantity NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)

public:
    explicit DriverInventoryModel(QObject *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString comments() const { return m_comments; }
    void setComments(const QString &comments);
    quint32 quantity() const { return m_quantity; }
    void setQuantity(quint32 quantity);
    // A record id: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId; }
    void setDriverId(const QString &driverId);

    // A new inventory item is dated today in the configured time zone; the other
    // fields keep what they hold. Emits the editor's dataChanged, then loaded(false).
    static void setUpNewItem(EditModel *editor, QDate *date);

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    QDate m_date;
    QString m_name;
    QString m_comments;
    quint32 m_quantity = 1;
    QString m_driverId;
};
