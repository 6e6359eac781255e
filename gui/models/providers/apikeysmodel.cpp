#include "gui/models/providers/apikeysmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

namespace {

const QString kApiKeys = QStringLiteral("api-keys");

} // namespace

ApiKeysModel::ApiKeysModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ApiKeysPage.qml"), parent)
    , m_keyTypeModel(new ComboBoxListModel(this))
    , m_serviceTypeModel(new ComboBoxListModel(this))
{
    m_keyTypeModel->addItem(QStringLiteral("Read"), int(Read));
    m_keyTypeModel->addItem(QStringLiteral("Write"), int(Write));
    // IFTTT keys come only from the server.
    m_serviceTypeModel->addItem(QStringLiteral("ApiV1"), int(ApiV1));
}

void ApiKeysModel::clearData()
{
    m_name.clear();
    m_apiKey.clear();
    m_keyType = Read;
    m_serviceType = ApiV1;
    m_active = true;
    emit dataChanged();
}

void ApiKeysModel::loadExisting()
{
    requestRecord({.path = recordPath(kApiKeys),
                   .invalidText = tr("The API key has no valid id."),
                   .read = [this] { readRecord(recordData); }});
}

void ApiKeysModel::readRecord(const QVariantMap &row)
{
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_name = row.value(QStringLiteral("name")).toString();
    // Only the reply that creates the key carries it.
    m_apiKey = row.value(QStringLiteral("apiKey")).toString();
    m_keyType = CellTextRegistry::exactKeyValue<KeyType>(row.value(QStringLiteral("type")).toString());
    m_serviceType = CellTextRegistry::exactKeyValue<ServiceType>(row.value(QStringLiteral("service")).toString());
    const QVariant active = row.value(QStringLiteral("active"));
    m_active = active.toBool() || active.toUInt() != 0;
    emit dataChanged();
}

void ApiKeysModel::saveItem()
{
    const QString path = savePath(kApiKeys);
    if (path.isEmpty())
        return;
    // The key itself is the server's: it is never sent.
    const HttpParams body{
        {QStringLiteral("name"), m_name},
        {QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<KeyType>().valueToKey(m_keyType))},
        {QStringLiteral("service"), QString::fromLatin1(QMetaEnum::fromType<ServiceType>().valueToKey(m_serviceType))},
        {QStringLiteral("active"), m_active},
    };
    const bool created = isNew();
    sendSave(path, body, [this, created](const HttpResult &result) { saveReply(result, created); });
}

void ApiKeysModel::saveReply(const HttpResult &result, bool created)
{
    const bool success = result.isSuccess() && result.errorString().isEmpty();
    if (success && created && isNew()) {
        const QVariantMap row = result.firstRow();
        if (!row.isEmpty())
            readRecord(row);
    }
    setErrorText(result.errorString());
    emit saved(success);
}

#include "moc_apikeysmodel.cpp"
