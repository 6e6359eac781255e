#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>
#include <QVariant>

class HttpResult;

// The editor of one of the company's EDI provider accounts: its name, invoicing
// company, the provider's address and the account's API key. The stored key is
// never read back: the server answers only whether one is stored, and a save
// sends a key only when one was typed.
class EdiProvider : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY dataChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool apiKeyStored READ apiKeyStored NOTIFY dataChanged)

public:
    explicit EdiProvider(QObject *parent = nullptr);

    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id) { assignIdField(m_companyId, id); }
    QString name() const { return m_name; }
    void setName(const QString &name) { assignField(m_name, name); }
    // Only what the user typed since the record was loaded or saved; empty otherwise.
    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &key) { assignField(m_apiKey, key); }
    QString url() const { return m_url; }
    void setUrl(const QString &url) { assignField(m_url, url); }
    bool active() const { return m_active; }
    void setActive(bool active) { assignField(m_active, active); }
    // Whether the server holds an API key for the account.
    bool apiKeyStored() const { return m_apiKeyStored; }

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // Fills the record from a reply row; a new record takes the row's "id".
    void loadFromMap(const QVariantMap &row);
    void saveReply(const HttpResult &result, bool created);

    DB::ForeignKey m_companyId;
    QString m_name;
    QString m_apiKey;
    QString m_url;
    bool m_active = true;
    bool m_apiKeyStored = false;
};
