#include "gui/models/tenders/ediprovider.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

namespace {

const QString kProviders = QStringLiteral("edi-providers");

} // namespace

EdiProvider::EdiProvider(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/EdiProvidersPage.qml"), parent)
{
}

void EdiProvider::clearData()
{
    m_companyId = DB::ForeignKey();
    m_name.clear();
    m_apiKey.clear();
    m_apiKeyStored = false;
    m_url.clear();
    m_active = true;
    emit dataChanged();
}

void EdiProvider::loadExisting()
{
    requestRecord({.path = recordPath(kProviders),
                   .invalidText = tr("The EDI provider has no valid id."),
                   .read = [this] { loadFromMap(recordData); }});
}

void EdiProvider::loadFromMap(const QVariantMap &row)
{
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_active = row.value(QStringLiteral("active")).toBool();
    m_name = row.value(QStringLiteral("name")).toString();
    m_companyId = DB::ForeignKey(row.value(QStringLiteral("companyId")).toString());
    // Whatever the reply holds, the field shows only what the user types.
    m_apiKey.clear();
    m_apiKeyStored = row.value(QStringLiteral("hasApiKey")).toBool();
    m_url = row.value(QStringLiteral("url")).toString();
    emit dataChanged();
}

void EdiProvider::saveItem()
{
    const QString path = savePath(kProviders);
    if (path.isEmpty())
        return;
    HttpParams body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("url"), m_url},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
    };
    // Without a typed key the stored one stays as it is.
    if (!m_apiKey.isEmpty())
        body.insert(QStringLiteral("apiKey"), m_apiKey);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const bool created = isNew();
    connect(request, &HttpRequest::finished, this,
            [this, created](const HttpResult &result) { saveReply(result, created); }, Qt::QueuedConnection);
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

void EdiProvider::saveReply(const HttpResult &result, bool created)
{
    const bool success = result.isSuccess() && result.errorString().isEmpty();
    if (success) {
        const QVariantMap row = result.firstRow();
        if (created && isNew() && !row.isEmpty()) {
            loadFromMap(row);
        } else if (!m_apiKey.isEmpty()) {
            // Stored now: the typed text is not kept beyond the save.
            m_apiKey.clear();
            m_apiKeyStored = true;
            emit dataChanged();
        }
    }
    setErrorText(result.errorString());
    emit saved(success);
}

#include "moc_ediprovider.cpp"
