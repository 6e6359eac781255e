/*
 * Edits one toll transponder and saves it with a POST when it is new and a PUT otherwise. The load
 * reply and the create reply both pass through loadFromMap, so the server's copy replaces the
 * fields. The provider is held in two parts: m_provider is the enumerator, and m_storedProvider is
 * the raw server value while it names none. providerValue joins the two again for the body.
 */
#include "gui/models/trucks/transpondermodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

TransponderModel::TransponderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TransponderPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
{
    m_providerModel->addItem(QStringLiteral(" "), int(TollProvidersModel::Empty));
    for (const TollProvidersModel::Provider provider :
         {TollProvidersModel::IPass, TollProvidersModel::Bestpass, TollProvidersModel::Ktag,
          TollProvidersModel::Expresstoll, TollProvidersModel::PrePass})
        m_providerModel->addItem(TollProvidersModel::providerName(provider), int(provider));
}

void TransponderModel::setProvider(TollProvidersModel::Provider provider)
{
    // An unknown stored provider leaves m_provider at -1, so picking any listed entry, even the
    // blank one, gets past this test and drops the stored value.
    if (m_provider == provider)
        return;
    m_provider = provider;
    // A provider the user chose replaces whatever the server had stored.
    m_storedProvider.clear();
    emit dataChanged();
}

void TransponderModel::clearData()
{
    m_driverId = DB::ForeignKey();
    m_truckId = DB::ForeignKey();
    m_provider = TollProvidersModel::Empty;
    m_storedProvider.clear();
    m_active = true;
    m_transponderNumber.clear();
    emit dataChanged();
}

void TransponderModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("transponders")),
                   .invalidText = tr("The transponder has no valid id."),
                   .read = [this] { loadFromMap(recordData); }});
}

void TransponderModel::loadFromMap(const QVariantMap &row)
{
    if (row.isEmpty())
        return;
    // Only a new record takes its id from the row; an existing one keeps the id it was opened
    // with.
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_driverId = DB::ForeignKey(QString::number(row.value(QStringLiteral("driverId")).toUInt()));
    m_truckId = DB::ForeignKey(QString::number(row.value(QStringLiteral("truckId")).toUInt()));
    m_transponderNumber = row.value(QStringLiteral("transponderNumber")).toString();
    const QVariant provider = row.value(QStringLiteral("provider"));
    // Only a text can name an enumerator. Null, a number or an unknown name ends as -1, and the
    // raw value is then kept in m_storedProvider.
    const int value = provider.typeId() == QMetaType::QString
                          ? CellTextRegistry::exactKeyValue<TollProvidersModel::Provider>(provider.toString())
                          : -1;
    m_provider = TollProvidersModel::Provider(value);
    m_storedProvider = value < 0 ? provider : QVariant();
    m_active = row.value(QStringLiteral("active")).toBool();
    emit dataChanged();
}

QVariant TransponderModel::providerValue() const
{
    // valueToKey returns null for a value that is no enumerator, such as the -1 set by
    // loadFromMap.
    const char *key = QMetaEnum::fromType<TollProvidersModel::Provider>().valueToKey(m_provider);
    if (key)
        return QString::fromLatin1(key);
    // Kept exactly as read (also null or a number), so a save never erases it.
    return m_storedProvider.isValid() ? m_storedProvider : QVariant(QString());
}

void TransponderModel::saveItem()
{
    QString path = QStringLiteral("transponders");
    if (!isNew()) {
        const QString segment = DB::ForeignKey::pathSegment(itemId());
        // Without this test an unusable id would leave the PUT with the path "transponders/". The
        // outcome is reported through saved here too, as no reply will follow.
        if (segment.isEmpty()) {
            setErrorText(tr("The transponder has no valid id."));
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    const HttpParams body{
        {QStringLiteral("driverId"), QVariant::fromValue(m_driverId)},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
        {QStringLiteral("transponderNumber"), m_transponderNumber},
        {QStringLiteral("provider"), providerValue()},
        {QStringLiteral("active"), m_active},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Captured before sending, so the handler knows that its own request was a create. It tests
    // isNew() again because the editor may have received an id by then.
    const bool created = isNew();
    connect(request, &HttpRequest::finished, this, [this, created](const HttpResult &result) {
        // The server's copy of a new transponder replaces every field.
        if (created && isNew() && result.isSuccess())
            loadFromMap(result.firstRow());
        setErrorText(result.errorString());
        // A successful reply that still carries an error text counts as a failed save.
        emit saved(result.isSuccess() && result.errorString().isEmpty());
    }, Qt::QueuedConnection);
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

#include "moc_transpondermodel.cpp"
