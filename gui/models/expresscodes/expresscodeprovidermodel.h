#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>
#include <QVariant>

class ComboBoxListModel;

// The editor of one express-code provider account (EFS express codes or Relay
// lumper codes): its name, invoicing company, credentials and switches. The
// stored password or API key is never read back: the server answers only
// whether one is stored, and a save sends a secret only when one was typed.
class ExpressCodeProviderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool sandbox READ sandbox WRITE setSandbox NOTIFY dataChanged)
    Q_PROPERTY(bool notesRequired READ notesRequired WRITE setNotesRequired NOTIFY dataChanged)
    Q_PROPERTY(ExpressCodeProviderModel::Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *typeModel READ typeModel CONSTANT)

public:
    enum Type {
        None = 0,
        EFS = 1,
        Relay = 2,
    };
    Q_ENUM(Type)

    explicit ExpressCodeProviderModel(QObject *parent = nullptr);

    // The invoicing company's id: a text reading as 0 is stored as the empty text.
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    QString login() const { return m_login; }
    void setLogin(const QString &login) { assignField(m_login, login); }
    // Only what the user typed since the record was loaded; empty otherwise.
    QString password() const { return m_password; }
    void setPassword(const QString &password) { assignField(m_password, password); }
    // Whether the server holds a password (or API key) for the account.
    bool passwordStored() const { return m_passwordStored; }
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    bool sandbox() const { return m_sandbox; }
    void setSandbox(bool sandbox) { assignField(m_sandbox, sandbox); }
    bool notesRequired() const { return m_notesRequired; }
    void setNotesRequired(bool required) { assignField(m_notesRequired, required); }
    // -1 while the stored type names no enumerator.
    Type type() const { return m_type; }
    void setType(Type type);
    // " " (None), "EFS Express Codes", "Relay Lumper Codes".
    ComboBoxListModel *typeModel() const { return m_typeModel; }

    // The display text of a type: " " for None, "" for unknown values.
    static QString expressCodeProviderText(int type);

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Fills the record from a reply row; a new record takes the row's "id". A
    // "password" in the row is ignored: secrets are never shown.
    void loadFromMap(const QVariantMap &row);
    QVariant typeValue() const;

    ComboBoxListModel *m_typeModel = nullptr;
    DB::ForeignKey m_companyId;
    QString m_name;
    QString m_login;
    QString m_password;
    bool m_passwordStored = false;
    bool m_active = true;
    bool m_sandbox = false;
    bool m_notesRequired = false;
    Type m_type = None;
    // The server's "type" as read, kept while it names no enumerator.
    QVariant m_storedType;
};
