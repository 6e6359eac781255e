#include "gui/models/providers/eldprovidersmodel.h"

#include "core/endpoints/serviceendpoints.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

namespace {

const QString kEldCollection = QStringLiteral("eld-providers");

QString accountText(const QVariantMap &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// True for a JSON true and for any non-zero number.
bool accountFlag(const QVariantMap &row, const char *key)
{
    return row.value(QLatin1String(key)).toULongLong() != 0;
}

// An enumerator's value by its exact key name; -1 for anything else. `read`
// keeps the text of a value that names none (a null text while there is none).
template<typename Enum>
Enum accountEnumValue(const QVariantMap &row, const char *key, QString &read)
{
    const QVariant value = row.value(QLatin1String(key));
    const int found = value.typeId() == QMetaType::QString ? CellTextRegistry::exactKeyValue<Enum>(value.toString()) : -1;
    read = found < 0 && !value.isNull() ? value.toString() : QString();
    return Enum(found);
}

// The key name of a value; the text as read while the value names no enumerator,
// and null while the record held none, so that the account keeps having no choice.
template<typename Enum>
QVariant accountEnumName(Enum value, const QString &read)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(int(value));
    if (key)
        return QString::fromLatin1(key);
    return read.isNull() ? QVariant() : QVariant(read);
}

QString plateCaption(EldProvidersModel::Provider provider)
{
    return provider == EldProvidersModel::Samsara ? EldProvidersModel::tr("By Plate")
                                                  : EldProvidersModel::tr("By Plate and State");
}

} // namespace

EldProvidersModel::EldProvidersModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/EldProvidersPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
    , m_matchDocumentByModel(new ComboBoxListModel(this))
    , m_matchDriverByModel(new ComboBoxListModel(this))
    , m_matchTruckByModel(new ComboBoxListModel(this))
    , m_signIn(new ProviderSignIn(ProviderSignIn::Kind::Eld, this, [this](bool loggedIn) {
        m_loggedIn = loggedIn;
        emit dataChanged();
    }))
{
    m_providerModel->addItem(QStringLiteral(" "), int(None));
    const QMetaEnum providers = QMetaEnum::fromType<Provider>();
    for (int value = ELD; value <= SwiftELD; ++value)
        m_providerModel->addItem(QString::fromLatin1(providers.valueToKey(value)), value);
    m_matchDocumentByModel->addItem(tr("Order ID"), int(OrderID));
    m_matchDocumentByModel->addItem(tr("Load Number"), int(LoadNumber));
    m_matchDriverByModel->addItem(tr("By phone number"), int(PhoneNumber));
    m_matchDriverByModel->addItem(tr("By driver license"), int(DriverLicense));
    m_matchTruckByModel->addItem(tr("By Unit number"), int(UnitNumber));
    m_matchTruckByModel->addItem(plateCaption(m_provider), int(PlateAndState));
    connect(m_signIn, &ProviderSignIn::connectButtonEnabledChanged, this, &EldProvidersModel::connectButtonEnabledChanged);
    connect(m_signIn, &ProviderSignIn::processingChanged, this, &EldProvidersModel::processingChanged);
}

std::optional<EldProvidersModel::Provider> EldProvidersModel::providerFromName(const QString &name)
{
    // Exact key names only: keyToValue would also take "EldProvidersModel::Motive".
    const int value = CellTextRegistry::exactKeyValue<Provider>(name);
    return value < 0 ? std::nullopt : std::optional<Provider>(Provider(value));
}

QString EldProvidersModel::roviloHost() const
{
    return ServiceEndpoints::roviloHost();
}

QQuickWebEngineProfile *EldProvidersModel::profile() const
{
    return m_signIn->profile();
}

void EldProvidersModel::setProvider(Provider provider)
{
    m_readProvider.clear();
    if (m_provider == provider)
        return;
    m_provider = provider;
    const QModelIndex plate = m_matchTruckByModel->index(m_matchTruckByModel->indexOfValue(int(PlateAndState)), 0);
    m_matchTruckByModel->setData(plate, plateCaption(provider), ComboBoxListModel::TextRole);
    emit providerChanged();
}

void EldProvidersModel::setMatchDocumentBy(MatchDocumentBy match)
{
    m_readMatchDocumentBy.clear();
    assignField(m_matchDocumentBy, match);
}

void EldProvidersModel::setMatchDriverBy(MatchDriverBy match)
{
    m_readMatchDriverBy.clear();
    assignField(m_matchDriverBy, match);
}

void EldProvidersModel::setMatchTruckBy(MatchTruckBy match)
{
    m_readMatchTruckBy.clear();
    assignField(m_matchTruckBy, match);
}

bool EldProvidersModel::connectButtonEnabled() const
{
    return m_signIn->connectButtonEnabled();
}

void EldProvidersModel::setConnectButtonEnabled(bool enabled)
{
    m_signIn->setConnectButtonEnabled(enabled);
}

bool EldProvidersModel::processing() const
{
    return m_signIn->processing();
}

void EldProvidersModel::setProcessing(bool processing)
{
    m_signIn->setProcessing(processing);
}

QString EldProvidersModel::loginUrl() const
{
    return m_signIn->loginUrl();
}

void EldProvidersModel::clearData()
{
    // The match choices, loggedIn, the button states and the sign-in address stay.
    m_name.clear();
    m_apiKey.clear();
    m_apiKeyStored = false;
    m_host.clear();
    m_loginName.clear();
    m_password.clear();
    m_passwordStored = false;
    m_companyId = DB::ForeignKey();
    setProvider(None);
    m_active = true;
    m_importTrucks = true;
    m_importDrivers = true;
    emit dataChanged();
}

void EldProvidersModel::loadExisting()
{
    requestRecord({.path = recordPath(kEldCollection),
                   .invalidText = tr("The ELD provider has no valid id."),
                   .read = [this] { readRecord(recordData); }});
}

void EldProvidersModel::readRecord(const QVariantMap &row)
{
    if (isNew())
        setItemId(accountText(row, "id"));
    m_name = accountText(row, "name");
    m_host = accountText(row, "host");
    m_loginName = accountText(row, "login");
    // Whatever the reply holds, the secret fields show only what the user types.
    m_apiKey.clear();
    m_password.clear();
    m_apiKeyStored = row.value(QStringLiteral("hasApiKey")).toBool();
    m_passwordStored = row.value(QStringLiteral("hasPassword")).toBool();
    QString readProvider;
    setProvider(accountEnumValue<Provider>(row, "provider", readProvider));
    m_readProvider = readProvider;
    m_matchDocumentBy = accountEnumValue<MatchDocumentBy>(row, "matchDocumentBy", m_readMatchDocumentBy);
    m_matchDriverBy = accountEnumValue<MatchDriverBy>(row, "matchDriverBy", m_readMatchDriverBy);
    m_matchTruckBy = accountEnumValue<MatchTruckBy>(row, "matchTruckBy", m_readMatchTruckBy);
    m_active = accountFlag(row, "active");
    m_importTrucks = accountFlag(row, "importTrucks");
    m_importDrivers = accountFlag(row, "importDrivers");
    m_companyId = DB::ForeignKey(QString::number(row.value(QStringLiteral("companyId")).toULongLong()));
    m_loggedIn = row.value(QStringLiteral("loggedIn")).toBool();
    m_signIn->updateLoginUrl();
    emit dataChanged();
}

QVariantMap EldProvidersModel::requestBody() const
{
    QVariantMap body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("name"), m_name},
        // An ELD account without an address of its own opens the tracking application's.
        {QStringLiteral("host"), m_provider == ELD && m_host.isEmpty() ? roviloHost() : m_host},
        {QStringLiteral("login"), m_loginName},
        {QStringLiteral("provider"), accountEnumName(m_provider, m_readProvider)},
        {QStringLiteral("matchDocumentBy"), accountEnumName(m_matchDocumentBy, m_readMatchDocumentBy)},
        {QStringLiteral("matchDriverBy"), accountEnumName(m_matchDriverBy, m_readMatchDriverBy)},
        {QStringLiteral("matchTruckBy"), accountEnumName(m_matchTruckBy, m_readMatchTruckBy)},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
        {QStringLiteral("importTrucks"), m_importTrucks},
        {QStringLiteral("importDrivers"), m_importDrivers},
    };
    // Without a typed secret the stored one stays as it is.
    if (!m_apiKey.isEmpty())
        body.insert(QStringLiteral("apiKey"), m_apiKey);
    if (!m_password.isEmpty())
        body.insert(QStringLiteral("password"), m_password);
    return body;
}

void EldProvidersModel::saveItem()
{
    const QString path = savePath(kEldCollection);
    if (path.isEmpty())
        return;
    const bool created = isNew();
    sendSave(path, requestBody(), [this, created](const HttpResult &result) {
        const bool success = result.isSuccess() && result.errorString().isEmpty();
        if (success && created && isNew()) {
            // The new id and with it the sign-in address come with the reply.
            readRecord(result.firstRow());
        } else if (success && !(m_apiKey.isEmpty() && m_password.isEmpty())) {
            // Stored now: the typed texts are not kept beyond the save.
            m_apiKeyStored = m_apiKeyStored || !m_apiKey.isEmpty();
            m_passwordStored = m_passwordStored || !m_password.isEmpty();
            m_apiKey.clear();
            m_password.clear();
            emit dataChanged();
        }
        setErrorText(result.errorString());
        emit saved(success);
    });
}

void EldProvidersModel::authorizeMotiveRedirect()
{
    m_signIn->authorize();
}

void EldProvidersModel::login(const QString &url)
{
    m_signIn->conclude(url);
}

void EldProvidersModel::logout()
{
    m_signIn->logout();
}

#include "moc_eldprovidersmodel.cpp"
