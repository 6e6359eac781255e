#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <functional>

class HttpResult;

// The save reply of the partners' sub-record editors (contacts, insurance): a
// record still new takes the reply's "id" (none leaves it new), the reply's error
// text becomes the editor's (through setErrorText, the editor's own setter), and
// saved() tells whether it is empty and no error code came.
void applySaveReply(EditModel &editor, const HttpResult &result,
                    const std::function<void(const QString &)> &setErrorText);

// The base of the contact editors of carriers, customers and claims: one person
// (name, title, phone, fax, e-mail, comments) at "<owner>/<ownerId>/contacts[/<id>]".
// Each editor names its owner's id property after its owner and adds its own fields.
class ContactEditModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY dataChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString fax READ fax WRITE setFax NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)

public:
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString title() const { return m_title; }
    void setTitle(const QString &value);
    QString phone() const { return m_phone; }
    void setPhone(const QString &value);
    QString fax() const { return m_fax; }
    void setFax(const QString &value);
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);

    // The save body: the person's fields and the owner's id under ownerKey; an
    // editor adds its own fields.
    virtual QVariantMap body() const;

protected:
    // owner: the owner's collection ("carriers"); ownerKey: the body key of its id.
    ContactEditModel(const QString &viewSource, const QString &owner, const QString &ownerKey, QObject *parent);

    QString ownerId() const { return m_ownerId.text(); }
    // Compared as text, stored by the record id rules ("0" as empty); dataChanged() when it differs.
    void setOwnerId(const QString &id);
    // Stores the owner's id as a load reads it; the load's dataChanged() follows.
    void readOwnerId(const QString &id) { m_ownerId = id; }
    // Empties the person's fields; the owner stays.
    void clearPerson();
    // Reads the person's fields from recordData; an editor reads its own after them.
    virtual void readContact();

    void loadExisting() override;
    void saveItem() override;

private:
    // The contact's path; empty (with the error text set) when an id cannot name a record.
    QString path(const char *action);

    const QString m_owner;
    const QString m_ownerKey;
    DB::ForeignKey m_ownerId;
    QString m_name;
    QString m_title;
    QString m_phone;
    QString m_fax;
    QString m_email;
    QString m_comments;
};
