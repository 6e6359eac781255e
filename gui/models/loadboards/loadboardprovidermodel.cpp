#include "gui/models/loadboards/loadboardprovidermodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QStringList>

namespace {

const QString kLoadBoardAccounts = QStringLiteral("load-board-providers");

QString accountText(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

DB::ForeignKey accountKey(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (value.typeId() == QMetaType::QString)
        return DB::ForeignKey(value.toString());
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? DB::ForeignKey(QString::number(number)) : DB::ForeignKey();
}

// A member of the record's nested "additionalData" object, also as the dotted key
// a reply's rows may carry it under.
QString additionalText(const QVariantMap &row, const QString &key)
{
    const QString dotted = QStringLiteral("additionalData.") + key;
    if (row.contains(dotted))
        return accountText(row, dotted);
    const QVariant nested = row.value(QStringLiteral("additionalData"));
    const QVariantMap members =
        nested.typeId() == QMetaType::QJsonObject ? nested.toJsonObject().toVariantMap() : nested.toMap();
    return accountText(members, key);
}

} // namespace

LoadBoardProviderModel::LoadBoardProviderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/LoadBoardProviderPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
    , m_loginTypeModel(new ComboBoxListModel(this))
    , m_signIn(new ProviderSignIn(ProviderSignIn::Kind::LoadBoard, this, [this](bool loggedIn) {
        m_loggedIn = loggedIn;
        emit dataChanged();
    }))
{
    for (Provider provider : {Provider::None, Provider::Coyote, Provider::CHRobinson, Provider::UberFreight,
                              Provider::DAT, Provider::TruckStop})
        m_providerModel->addItem(providerName(int(provider)), int(provider));
    m_loginTypeModel->addItem(tr("Client Credentials"), int(UberFreightLoginType::ClientCredentials));
    m_loginTypeModel->addItem(tr("OAuth 2.0"), int(UberFreightLoginType::OAuth));
    connect(m_signIn, &ProviderSignIn::connectButtonEnabledChanged, this,
            &LoadBoardProviderModel::connectButtonEnabledChanged);
    connect(m_signIn, &ProviderSignIn::processingChanged, this, &LoadBoardProviderModel::processingChanged);
}

QString LoadBoardProviderModel::providerName(int value)
{
    switch (Provider(value)) {
    case Provider::None:
        return QStringLiteral(" ");
    case Provider::Coyote:
        return tr("Coyote Logistics");
    case Provider::CHRobinson:
        return tr("C.H. Robinson");
    case Provider::UberFreight:
        return tr("Uber Freight");
    case Provider::DAT:
        return tr("DAT");
    case Provider::TruckStop:
        return tr("Truckstop");
    default:
        return QString();
    }
}

QString LoadBoardProviderModel::boardErrorsText(const QJsonArray &errors)
{
    QStringList lines;
    for (const QJsonValue &entry : errors) {
        const QJsonObject failure = entry.toObject();
        const QString provider = failure.value(QLatin1String("provider")).toVariant().toString();
        const QString text = failure.value(QLatin1String("message")).toVariant().toString();
        lines.append(provider.isEmpty() ? text : tr("Provider: %1. %2").arg(provider, text));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QQuickWebEngineProfile *LoadBoardProviderModel::profile() const
{
    return m_signIn->profile();
}

QString LoadBoardProviderModel::loginUrl() const
{
    return m_signIn->loginUrl();
}

bool LoadBoardProviderModel::connectButtonEnabled() const
{
    return m_signIn->connectButtonEnabled();
}

void LoadBoardProviderModel::setConnectButtonEnabled(bool enabled)
{
    m_signIn->setConnectButtonEnabled(enabled);
}

bool LoadBoardProviderModel::processing() const
{
    return m_signIn->processing();
}

void LoadBoardProviderModel::setProcessing(bool processing)
{
    m_signIn->setProcessing(processing);
}

void LoadBoardProviderModel::setUberFreightLoginType(UberFreightLoginType type)
{
    if (m_loginType == type)
        return;
    m_loginType = type;
    m_clientId.clear();
    m_clientSecret.clear();
    // The next save blanks the stored secret too, so that nothing of the other way
    // of signing in stays behind.
    m_clientSecretCleared = m_clientSecretStored || m_clientSecretCleared;
    m_clientSecretStored = false;
    emit dataChanged();
    emit uberFreightLoginTypeChanged();
}

void LoadBoardProviderModel::clearData()
{
    // loginUrl, processing and connectButtonEnabled belong to a running sign-in.
    m_provider = Provider::None;
    m_loginType = UberFreightLoginType::OAuth;
    m_name.clear();
    m_clientId.clear();
    m_clientSecret.clear();
    m_billToCustomerId = DB::ForeignKey();
    m_companyId = DB::ForeignKey();
    m_carrierCode.clear();
    m_integrationId.clear();
    m_active = true;
    m_loggedIn = false;
    m_clientSecretStored = false;
    m_clientSecretCleared = false;
    emit dataChanged();
}

void LoadBoardProviderModel::loadExisting()
{
    requestRecord({.path = recordPath(kLoadBoardAccounts),
                   .invalidText = tr("The load board account has no valid id."),
                   .read = [this] { readRecord(recordData); }});
}

void LoadBoardProviderModel::readRecord(const QVariantMap &row)
{
    if (isNew())
        setItemId(accountKey(row, QStringLiteral("id")).text());
    m_name = accountText(row, QStringLiteral("name"));
    const QString providerKey = accountText(row, QStringLiteral("provider"));
    m_provider = Provider(QMetaEnum::fromType<Provider>().keyToValue(providerKey.toLatin1().constData()));
    m_billToCustomerId = accountKey(row, QStringLiteral("customerId"));
    m_companyId = accountKey(row, QStringLiteral("companyId"));
    m_clientId = accountText(row, QStringLiteral("clientId"));
    // The server keeps the secret to itself and says only whether it holds one.
    m_clientSecret = accountText(row, QStringLiteral("clientSecret"));
    m_clientSecretStored = row.value(QStringLiteral("hasClientSecret")).toBool();
    m_clientSecretCleared = false;
    m_active = row.value(QStringLiteral("active")).toBool();
    m_carrierCode = m_provider == Provider::CHRobinson ? additionalText(row, QStringLiteral("carrierCode")) : QString();
    m_integrationId = m_provider == Provider::TruckStop ? additionalText(row, QStringLiteral("integrationId")) : QString();
    m_loggedIn = row.value(QStringLiteral("loggedIn")).toBool();
    m_signIn->updateLoginUrl();
    if (m_provider == Provider::UberFreight) {
        const bool noCredentials = m_clientId.isEmpty() && m_clientSecret.isEmpty() && !m_clientSecretStored;
        m_loginType = m_loggedIn || noCredentials ? UberFreightLoginType::OAuth : UberFreightLoginType::ClientCredentials;
    }
    emit uberFreightLoginTypeChanged();
}

void LoadBoardProviderModel::saveItem()
{
    const bool created = isNew();
    const QString path = savePath(kLoadBoardAccounts);
    if (path.isEmpty())
        return;
    const char *providerKey = QMetaEnum::fromType<Provider>().valueToKey(int(m_provider));
    HttpParams body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("provider"), providerKey ? QString::fromLatin1(providerKey) : QString()},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
    };
    // A typed secret goes out; one blanked by a change of login type goes out empty;
    // an untouched stored one is not sent and stays as it is.
    const QString sentSecret = m_clientSecret;
    const bool sendsSecret = !m_clientSecret.isEmpty() || m_clientSecretCleared;
    switch (m_provider) {
    case Provider::CHRobinson:
        body.insert(QStringLiteral("carrierCode"), m_carrierCode);
        break;
    case Provider::TruckStop:
        body.insert(QStringLiteral("integrationId"), m_integrationId);
        break;
    case Provider::None:
    case Provider::Coyote:
    case Provider::UberFreight:
    case Provider::DAT:
        body.insert(QStringLiteral("clientId"), m_clientId);
        if (sendsSecret)
            body.insert(QStringLiteral("clientSecret"), m_clientSecret);
        break;
    default:
        break;
    }
    if (m_provider != Provider::DAT)
        body.insert(QStringLiteral("customerId"), QVariant::fromValue(m_billToCustomerId));
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, created, sendsSecret, sentSecret](const HttpResult &result) {
        const bool success = result.isSuccess();
        if (created && isNew() && success) {
            readRecord(result.firstRow());
        } else if (success && sendsSecret && m_clientSecret == sentSecret) {
            // The server holds what was sent; the field shows no secret.
            m_clientSecretStored = !sentSecret.isEmpty();
            m_clientSecretCleared = false;
            m_clientSecret.clear();
        }
        if (success)
            emit dataChanged();
        setErrorText(result.errorString());
        emit saved(success);
    }, Qt::QueuedConnection);
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

void LoadBoardProviderModel::authorizeUberFreightRedirect()
{
    m_signIn->authorize();
}

void LoadBoardProviderModel::login(const QString &url)
{
    m_signIn->conclude(url);
}

void LoadBoardProviderModel::logout()
{
    m_signIn->logout();
}

#include "moc_loadboardprovidermodel.cpp"
