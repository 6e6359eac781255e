/*
 * Edits one fuel card: it loads the card from the server, holds its fields for the page and sends
 * them back with a POST for a new card or a PUT for a stored one. Replies to a load and to a
 * create both go through loadFromMap, which also gives a new card its id. The provider travels as
 * an enumerator name, and m_provider and m_storedProvider together keep a name this code does not
 * know intact from load to save.
 */
#include "gui/models/fuelcards/fuelcardmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

FuelCardModel::FuelCardModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/FuelCardPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
{
    // The row data is the enumerator's number, so None (0) is a real choice and not an absent
    // value.
    m_providerModel->addItem(QStringLiteral(" "), int(None));
    // Pilot Flying J stands before Love's, as the providers' own lists have it.
    for (const PageProvider provider : {Comdata, Compass, EFS, TCS, QuikQ, PilotFlyJ, LOVEs, Motive, Relay})
        m_providerModel->addItem(fuelCardProviderText(provider), int(provider));
}

QString FuelCardModel::fuelCardProviderText(int provider)
{
    // These are labels for display only. The server gets the enumerator's name instead: PilotFlyJ
    // is shown as "Pilot Flying J" but saved as "PilotFlyJ".
    switch (provider) {
    case None: return QStringLiteral(" ");
    case Comdata: return tr("Comdata");
    case Compass: return tr("Compass");
    case EFS: return tr("EFS");
    case FleetOne: return tr("Fleet One");
    case TCS: return tr("TCS");
    case QuikQ: return tr("QuikQ");
    case LOVEs: return tr("LOVEs");
    case PilotFlyJ: return tr("Pilot Flying J");
    case Motive: return tr("Motive");
    case Relay: return tr("Relay");
    default: return QString();
    }
}

void FuelCardModel::setProvider(PageProvider provider)
{
    // Choosing the current provider again must leave m_storedProvider alone, and it emits no
    // signal.
    if (m_provider == provider)
        return;
    m_provider = provider;
    // A provider the user chose replaces whatever the server had stored.
    m_storedProvider.clear();
    emit dataChanged();
}

void FuelCardModel::clearData()
{
    m_driverId = DB::ForeignKey();
    m_truckId = DB::ForeignKey();
    m_cardNumber.clear();
    m_rfid.clear();
    m_provider = None;
    m_storedProvider.clear();
    m_active = true;
    emit dataChanged();
}

void FuelCardModel::loadExisting()
{
    // An empty row counts as not found, so that a save cannot blank the card.
    requestRecord({.path = recordPath(QStringLiteral("fuel-cards")),
                   .invalidText = tr("The fuel card has no valid id."),
                   .read = [this] { loadFromMap(recordData); }});
}

void FuelCardModel::loadFromMap(const QVariantMap &row)
{
    if (row.isEmpty())
        return;
    // Only a model without an id takes one from the row; a card opened by its id keeps that id.
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    // A missing, null or non-numeric id converts to 0 here and is handed over as the text "0".
    m_driverId = DB::ForeignKey(QString::number(row.value(QStringLiteral("driverId")).toUInt()));
    m_truckId = DB::ForeignKey(QString::number(row.value(QStringLiteral("truckId")).toUInt()));
    m_cardNumber = row.value(QStringLiteral("cardNumber")).toString();
    m_rfid = row.value(QStringLiteral("rfid")).toString();
    // Only text can name a provider. "TCS" gives 6 and leaves m_storedProvider invalid; "Foo", or
    // the number 6, gives -1 and is kept in m_storedProvider, from where providerValue sends it
    // back as it came.
    const QVariant provider = row.value(QStringLiteral("provider"));
    const int value = provider.typeId() == QMetaType::QString
                          ? CellTextRegistry::exactKeyValue<PageProvider>(provider.toString())
                          : -1;
    m_provider = PageProvider(value);
    m_storedProvider = value < 0 ? provider : QVariant();
    m_active = row.value(QStringLiteral("active")).toBool();
    emit dataChanged();
}

QVariant FuelCardModel::providerValue() const
{
    // valueToKey returns null for a number without an enumerator, such as -1. None has one, so a
    // card without a provider is saved as "None" and not as an empty text.
    const char *key = QMetaEnum::fromType<PageProvider>().valueToKey(m_provider);
    if (key)
        return QString::fromLatin1(key);
    // Kept exactly as read (also null or a number), so a save never erases it.
    return m_storedProvider.isValid() ? m_storedProvider : QVariant(QString());
}

void FuelCardModel::saveItem()
{
    QString path = QStringLiteral("fuel-cards");
    if (!isNew()) {
        // Checked before any request is created: with an empty segment the PUT would go to the
        // path of the whole collection.
        const QString segment = DB::ForeignKey::pathSegment(itemId());
        if (segment.isEmpty()) {
            setErrorText(tr("The fuel card has no valid id."));
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    const HttpParams body{
        {QStringLiteral("driverId"), QVariant::fromValue(m_driverId)},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
        {QStringLiteral("cardNumber"), m_cardNumber},
        {QStringLiteral("rfid"), m_rfid},
        {QStringLiteral("provider"), providerValue()},
        {QStringLiteral("active"), m_active},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Remembered now because isNew() can change before the reply arrives, and loadFromMap changes
    // it by setting the id.
    const bool created = isNew();
    // With this as the context object, Qt drops the connection when the model is destroyed, so a
    // late reply cannot reach a deleted editor.
    connect(request, &HttpRequest::finished, this, [this, created](const HttpResult &result) {
        const bool answered = result.isSuccess() && result.errorString().isEmpty();
        // The second isNew() check keeps the reply from overwriting a record that has gained an id
        // in the meantime.
        if (created && isNew() && answered)
            loadFromMap(result.firstRow());
        // Set before saved is emitted, so that a slot connected to saved finds the error text of
        // this save.
        setErrorText(result.errorString());
        // A reply without the stored row proves nothing was stored.
        emit saved(answered && !result.firstRow().isEmpty());
    });
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

#include "moc_fuelcardmodel.cpp"
