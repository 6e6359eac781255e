#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

// The base of the inventory item editors of drivers and trucks: one item's name,
// date, quantity and comments at "<owner>/<ownerId>/inventory[/<id>]", on the same
// page. Each editor names its owner's id property after its owner; a load never
// changes the owner.
class InventoryEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(quint32 quantity READ quantity WRITE setQuantity NOTIFY dataChanged)

public:
    QDate date() const { return m_date; }
    void setDate(const QDate &date) { assignField(m_date, date); }
    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    QString comments() const { return m_comments; }
    void setComments(const QString &comments) { assignField(m_comments, comments); }
    quint32 quantity() const { return m_quantity; }
    void setQuantity(quint32 quantity) { assignField(m_quantity, quantity); }

protected:
    // owner: "drivers" or "trucks"; ownerKey: the body key of its id; readError and
    // saveError: the error texts of an owner or record id that names no path.
    InventoryEditModel(const QString &owner, const QString &ownerKey, const QString &readError,
                       const QString &saveError, QObject *parent);

    // A record id: a text reading as 0 is stored as the empty text.
    QString ownerId() const { return m_ownerId.text(); }
    void setOwnerId(const QString &id) { assignIdField(m_ownerId, id); }

    // A new item is dated today in the configured time zone; the other fields keep
    // what they hold.
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    const QString m_owner;
    const QString m_ownerKey;
    const QString m_readError;
    const QString m_saveError;
    QDate m_date;
    QString m_name;
    QString m_comments;
    quint32 m_quantity = 1;
    DB::ForeignKey m_ownerId;
};
