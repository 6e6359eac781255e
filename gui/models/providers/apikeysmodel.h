#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

class ComboBoxListModel;
class HttpResult;

// The editor of one key that outside applications use for the company's data.
// The server makes the key and answers it once, to the save that creates it; the
// model holds it for that editor only, and a reopened key shows none.
class ApiKeysModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *keyTypeModel READ keyTypeModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *serviceTypeModel READ serviceTypeModel CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey NOTIFY dataChanged)
    Q_PROPERTY(int keyType READ keyType WRITE setKeyType NOTIFY dataChanged)
    Q_PROPERTY(int serviceType READ serviceType WRITE setServiceType NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)

public:
    enum KeyType {
        Read = 0,
        Write = 1,
    };
    Q_ENUM(KeyType)

    enum ServiceType {
        ApiV1 = 1,
        IFTTT = 2,
    };
    Q_ENUM(ServiceType)

    explicit ApiKeysModel(QObject *parent = nullptr);

    ComboBoxListModel *keyTypeModel() const { return m_keyTypeModel; }
    ComboBoxListModel *serviceTypeModel() const { return m_serviceTypeModel; }
    QString name() const { return m_name; }
    void setName(const QString &value) { assignField(m_name, value); }
    QString apiKey() const { return m_apiKey; }
    void setApiKey(const QString &value) { assignField(m_apiKey, value); }
    int keyType() const { return m_keyType; }
    void setKeyType(int value) { assignField(m_keyType, value); }
    int serviceType() const { return m_serviceType; }
    void setServiceType(int value) { assignField(m_serviceType, value); }
    bool active() const { return m_active; }
    void setActive(bool value) { assignField(m_active, value); }

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord(const QVariantMap &row);
    void saveReply(const HttpResult &result, bool created);

    ComboBoxListModel *m_keyTypeModel = nullptr;
    ComboBoxListModel *m_serviceTypeModel = nullptr;
    QString m_name;
    QString m_apiKey;
    int m_keyType = Read;
    int m_serviceType = ApiV1;
    bool m_active = true;
};
