#include "gui/models/providers/factoringprovidersmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSaveFile>

namespace {

using Provider = FactoringProvidersModel::BillingProvider;

const QString kFactoringAccounts = QStringLiteral("factoring-providers");

// The record's texts and flags; a save sends each, blank unless the provider takes it.
const char *const kTextKeys[] = {"subject", "email", "host", "user", "password", "client", "accessKey"};
const char *const kFlagKeys[] = {"sendOnlyApprovedOrdersFiles", "mergeFiles", "sendSubmittalForm",
                                 "matchInvoicesByDriver", "testEnv"};

// What one provider takes from the account: the keys a save sends from the members,
// and the setting that holds its default host.
struct ProviderTraits
{
    QStringList keys;
    int defaultHost = -1;
};

ProviderTraits traitsOf(int provider)
{
    using Config = ConfigurationManager;
    const QString approved = QStringLiteral("sendOnlyApprovedOrdersFiles");
    const QStringList portal{approved, QStringLiteral("host"), QStringLiteral("user"), QStringLiteral("password")};
    const QStringList portalWithClient = portal + QStringList{QStringLiteral("client")};
    switch (provider) {
    case Provider::Empty:
        return {{approved}};
    case Provider::CustomerEmail:
        return {};
    case Provider::FactoringEmail:
        return {{approved, QStringLiteral("subject"), QStringLiteral("email"), QStringLiteral("mergeFiles"),
                 QStringLiteral("sendSubmittalForm")}};
    case Provider::Compass:
        return {portal, Config::BillingProviderCompassDefaultHost};
    case Provider::RTSFinancial:
        return {portalWithClient, Config::BillingProviderRTSDefaultHost};
    case Provider::EngageFinancial:
        return {portal};
    case Provider::OTRCapital:
        return {portalWithClient, Config::BillingProviderOTRDefaultHost};
    case Provider::TBSFactoring:
        return {{approved, QStringLiteral("email"), QStringLiteral("client")}};
    case Provider::WinFactor:
        return {portal, Config::BillingProviderWinFactorDefaultHost};
    case Provider::TAFS:
        return {{approved, QStringLiteral("user"), QStringLiteral("password"), QStringLiteral("accessKey"),
                 QStringLiteral("matchInvoicesByDriver"), QStringLiteral("testEnv")}};
    case Provider::Triumph:
        return {portal, Config::BillingProviderTriumphDefaultHost};
    case Provider::SaintJohn:
        return {{approved, QStringLiteral("client"), QStringLiteral("testEnv")}};
    case Provider::Apex:
        return {{approved, QStringLiteral("testEnv")}};
    case Provider::WexCapital:
        return {portal, Config::BillingProviderWexCapitalDefaultHost};
    case Provider::LovesFinancial:
        return {{approved, QStringLiteral("email"), QStringLiteral("submittalFormEmail"), QStringLiteral("client")}};
    case Provider::PorterFreight:
        return {{approved, QStringLiteral("accessKey")}};
    default:
        return {};
    }
}

QString textOf(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

DB::ForeignKey keyOf(const QVariantMap &row, const QString &key)
{
    bool ok = false;
    const qulonglong number = row.value(key).toULongLong(&ok);
    return ok && number ? DB::ForeignKey(QString::number(number)) : DB::ForeignKey();
}

// The relations query of a load and of an Apex account's save: the company merged in.
QUrlQuery companyRelations()
{
    QUrlQuery query;
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("company"), true}}, true);
    return query;
}

QString configuredText(ConfigurationManager::ConfigurationName name)
{
    return ConfigurationManager::instance().getValue(name, 0).toString();
}

} // namespace

FactoringProvidersModel::FactoringProvidersModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/FactoringProvidersPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
    , m_signIn(new ProviderSignIn(ProviderSignIn::Kind::Factoring, this, [this](bool loggedIn) {
        m_loggedIn = loggedIn;
        emit dataChanged();
    }))
{
    const QMetaEnum providers = QMetaEnum::fromType<BillingProvider>();
    for (int i = 0; i < providers.keyCount(); ++i) {
        const int value = providers.value(i);
        m_providerModel->addItem(value == Empty ? QStringLiteral(" ") : factoringProviderText(value), value);
    }
    connect(m_signIn, &ProviderSignIn::connectButtonEnabledChanged, this,
            &FactoringProvidersModel::connectButtonEnabledChanged);
    connect(m_signIn, &ProviderSignIn::processingChanged, this, &FactoringProvidersModel::processingChanged);
}

QString FactoringProvidersModel::factoringProviderText(int value)
{
    switch (value) {
    case CustomerEmail:
        return tr("Customer Email");
    case FactoringEmail:
        return tr("Factoring Email");
    case Compass:
        return tr("Compass");
    case RTSFinancial:
        return tr("RTS Financial");
    case EngageFinancial:
        return tr("Engage Financial");
    case OTRCapital:
        return tr("OTR Capital");
    case TBSFactoring:
        return tr("TBS Factoring");
    case WinFactor:
        return tr("WinFactor");
    case TAFS:
        return tr("TAFS");
    case Triumph:
        return tr("Triumph");
    case SaintJohn:
        return tr("Saint John Capital");
    case Apex:
        return tr("Apex Capital");
    case WexCapital:
        return tr("Wex Capital");
    case LovesFinancial:
        return tr("Love's Financial LLC");
    case PorterFreight:
        return tr("Porter Freight Funding");
    default:
        return QString();
    }
}

QQuickWebEngineProfile *FactoringProvidersModel::profile() const
{
    return m_signIn->profile();
}

QString FactoringProvidersModel::loginUrl() const
{
    return m_signIn->loginUrl();
}

bool FactoringProvidersModel::connectButtonEnabled() const
{
    return m_signIn->connectButtonEnabled();
}

void FactoringProvidersModel::setConnectButtonEnabled(bool enabled)
{
    m_signIn->setConnectButtonEnabled(enabled);
}

bool FactoringProvidersModel::processing() const
{
    return m_signIn->processing();
}

void FactoringProvidersModel::setProcessing(bool processing)
{
    m_signIn->setProcessing(processing);
}

void FactoringProvidersModel::setSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    m_subject = subject;
    emit subjectChanged();
}

QString FactoringProvidersModel::defaultHost() const
{
    const int setting = traitsOf(m_provider).defaultHost;
    return setting < 0 ? QString() : configuredText(ConfigurationManager::ConfigurationName(setting));
}

void FactoringProvidersModel::setDefaultBillingProviderSubject()
{
    setSubject(configuredText(ConfigurationManager::BillingProviderFactoringSubject));
}

void FactoringProvidersModel::clearData()
{
    // loggedIn, processing and connectButtonEnabled belong to a running sign-in.
    m_companyId = DB::ForeignKey();
    m_provider = Empty;
    m_subject = configuredText(ConfigurationManager::BillingProviderFactoringSubject);
    for (QString *text : {&m_email, &m_submittalFormEmail, &m_host, &m_user, &m_password, &m_client, &m_accessKey})
        text->clear();
    for (bool *flag : {&m_sendOnlyApprovedOrdersFiles, &m_mergeFiles, &m_sendSubmittalForm, &m_matchInvoicesByDriver,
                       &m_testEnv, &m_passwordStored, &m_accessKeyStored})
        *flag = false;
    emit dataChanged();
    emit subjectChanged();
}

void FactoringProvidersModel::loadExisting()
{
    requestRecord({.path = recordPath(kFactoringAccounts),
                   .invalidText = tr("The factoring account has no valid id."),
                   .query = companyRelations(),
                   .read = [this] { readRecord(recordData); }});
}

void FactoringProvidersModel::readRecord(const QVariantMap &row)
{
    if (isNew())
        setItemId(keyOf(row, QStringLiteral("id")).text());
    m_companyId = keyOf(row, QStringLiteral("companyId"));
    bool known = false;
    const int provider = QMetaEnum::fromType<BillingProvider>().keyToValue(
        textOf(row, QStringLiteral("provider")).toLatin1().constData(), &known);
    m_provider = known ? provider : -1;
    m_sendOnlyApprovedOrdersFiles = row.value(QStringLiteral("sendOnlyApprovedOrdersFiles")).toBool();
    m_mergeFiles = row.value(QStringLiteral("mergeFiles")).toBool();
    m_sendSubmittalForm = row.value(QStringLiteral("sendSubmittalForm")).toBool();
    m_subject = textOf(row, QStringLiteral("subject"));
    m_email = textOf(row, QStringLiteral("email"));
    m_submittalFormEmail = textOf(row, QStringLiteral("submittalFormEmail"));
    m_host = textOf(row, QStringLiteral("host"));
    m_user = textOf(row, QStringLiteral("user"));
    // The server keeps the secrets to itself and says only whether it holds them.
    m_password = textOf(row, QStringLiteral("password"));
    m_client = textOf(row, QStringLiteral("client"));
    m_accessKey = textOf(row, QStringLiteral("accessKey"));
    m_passwordStored = row.value(QStringLiteral("hasPassword")).toBool();
    m_accessKeyStored = row.value(QStringLiteral("hasAccessKey")).toBool();
    m_matchInvoicesByDriver = row.value(QStringLiteral("matchInvoicesByDriver")).toBool();
    m_testEnv = row.value(QStringLiteral("testEnv")).toBool();
    m_loggedIn = row.value(QStringLiteral("loggedIn")).toBool();
    m_signIn->updateLoginUrl();
    emit dataChanged();
    emit subjectChanged();
}

void FactoringProvidersModel::saveItem()
{
    const bool created = isNew();
    const QString path = savePath(kFactoringAccounts);
    if (path.isEmpty())
        return;
    const QStringList taken = traitsOf(m_provider).keys;
    const QVariantMap members{
        {QStringLiteral("subject"), m_subject},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("host"), m_host},
        {QStringLiteral("user"), m_user},
        {QStringLiteral("password"), m_password},
        {QStringLiteral("client"), m_client},
        {QStringLiteral("accessKey"), m_accessKey},
        {QStringLiteral("sendOnlyApprovedOrdersFiles"), m_sendOnlyApprovedOrdersFiles},
        {QStringLiteral("mergeFiles"), m_mergeFiles},
        {QStringLiteral("sendSubmittalForm"), m_sendSubmittalForm},
        {QStringLiteral("matchInvoicesByDriver"), m_matchInvoicesByDriver},
        {QStringLiteral("testEnv"), m_testEnv},
    };
    const char *providerKey = QMetaEnum::fromType<BillingProvider>().valueToKey(m_provider);
    HttpParams body{
        {QStringLiteral("provider"), providerKey ? QString::fromLatin1(providerKey) : QString()},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
        // The sign-in's state is the server's; a save never claims one.
        {QStringLiteral("loggedIn"), false},
    };
    for (const char *name : kTextKeys) {
        const QString key = QLatin1String(name);
        const bool secret = key == QLatin1String("password") || key == QLatin1String("accessKey");
        if (!taken.contains(key))
            body.insert(key, QString());
        else if (!secret || !members.value(key).toString().isEmpty())
            // A secret goes out only when typed: an untouched stored one stays as it is.
            body.insert(key, members.value(key));
    }
    for (const char *name : kFlagKeys) {
        const QString key = QLatin1String(name);
        body.insert(key, taken.contains(key) && members.value(key).toBool());
    }
    if (m_provider == LovesFinancial)
        body.insert(QStringLiteral("submittalFormEmail"), m_submittalFormEmail);
    // An account switched away from Apex is signed out once the save has gone through:
    // a refused save leaves it connected.
    const bool signOut = m_loggedIn && m_provider != Apex;
    const QString sentPassword = body.value(QStringLiteral("password")).toString();
    const QString sentAccessKey = body.value(QStringLiteral("accessKey")).toString();
    const bool sentSecrets = body.contains(QStringLiteral("password")) || body.contains(QStringLiteral("accessKey"));
    sendSave(path, body, [this, created, signOut, sentSecrets, sentPassword, sentAccessKey, body](const HttpResult &result) {
        const bool success = result.isSuccess();
        if (created && isNew() && success) {
            readRecord(result.firstRow());
        } else if (success && sentSecrets) {
            // The server holds what was sent; the fields show no secret.
            if (body.contains(QStringLiteral("password")) && m_password == sentPassword) {
                m_passwordStored = !sentPassword.isEmpty();
                m_password.clear();
            }
            if (body.contains(QStringLiteral("accessKey")) && m_accessKey == sentAccessKey) {
                m_accessKeyStored = !sentAccessKey.isEmpty();
                m_accessKey.clear();
            }
            emit dataChanged();
        }
        setErrorText(result.errorString());
        emit saved(success);
        if (success && signOut) {
            m_signIn->setConnectButtonEnabled(false);
            m_signIn->logout();
        }
    }, m_provider == Apex ? companyRelations() : QUrlQuery());
}

void FactoringProvidersModel::downloadPublicKey(const QString &fileName)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty()) {
        emit error(tr("Please save the account before downloading its public key."), TextNormal);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, fileName](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        if (result.data.isEmpty()) {
            emit error(tr("The server sent an empty public key."), TextNormal);
            return;
        }
        // Written beside the target and renamed over it once complete: a failed
        // write leaves a file already there as it was.
        QSaveFile file(fileName);
        const bool written =
            file.open(QIODevice::WriteOnly) && file.write(result.data) == result.data.size() && file.commit();
        if (!written)
            emit error(tr("Could not write the file to selected directory!"), TextNormal);
    });
    request->getMedia(QStringLiteral("%1/%2/public-key").arg(kFactoringAccounts, segment), false);
}

void FactoringProvidersModel::authorizeApexRedirect()
{
    m_signIn->authorize();
}

void FactoringProvidersModel::login(const QString &url)
{
    m_signIn->conclude(url);
}

void FactoringProvidersModel::logout()
{
    m_signIn->logout();
}

#include "moc_factoringprovidersmodel.cpp"
