/*
 * Edits one connection to a fuel-card provider and decides which of its fields go to the server
 * for which provider. Provider changes run through applyProvider, which empties the subject, so
 * loading sets the provider first and the subject after it. A save sends what requestBody selects,
 * and a successful one drops the typed password and keeps just the flag that one is stored.
 * Sign-in is left to ProviderSignIn: this class forwards its calls and signals and keeps the
 * resulting loggedIn state.
 */
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

namespace {

const QString kCollection = QStringLiteral("fuel-card-providers");

// The providers whose transactions the server reads from mail forwarded to a
// mailbox of its own (Default) or of the tenant (Custom).
bool isForwarding(FuelCardsProvidersModel::Provider provider)
{
    // EfsIMAP is left out although it has mailbox settings too: it has no Default or Custom type,
    // so requestBody names it separately.
    return provider == FuelCardsProvidersModel::TcsIMAP || provider == FuelCardsProvidersModel::QuikqIMAP
           || provider == FuelCardsProvidersModel::PilotFlyJ;
}

QString textOf(const QVariantMap &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// An enumerator's value by its exact key name; -1 for anything else.
template<typename Enum>
int keyValueOf(const QVariantMap &row, const char *key)
{
    // The type check comes first, so a number never counts as a provider or type: the text
    // "TcsIMAP" gives 6, while the number 6 gives -1.
    const QVariant value = row.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? CellTextRegistry::exactKeyValue<Enum>(value.toString()) : -1;
}

// The key name of a value; the text as read while the value names no enumerator,
// so that a save never replaces what the server holds with nothing.
template<typename Enum>
QString keyNameOf(int value, const QString &read)
{
    // Works together with keyValueOf: for -1 valueToKey returns null and the text from the reply
    // goes back. With 9 the result is "PilotFlyJ", whatever the text read holds.
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(value);
    return key ? QString::fromLatin1(key) : read;
}

QDate dateOf(const QVariant &value)
{
    // The reply may hold a date, a date with time, or text. A date with time loses its time
    // without any change of zone; missing or unreadable text gives an invalid QDate.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString(), Qt::ISODate);
}

} // namespace

FuelCardsProvidersModel::FuelCardsProvidersModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/FuelCardsProvidersPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
    , m_encryptionModel(new ComboBoxListModel(this))
    , m_typeModel(new ComboBoxListModel(this))
    , m_signIn(new ProviderSignIn(ProviderSignIn::Kind::FuelCard, this, [this](bool loggedIn) {
        // The callback writes the member directly and signals even when the value is the same as
        // before.
        m_loggedIn = loggedIn;
        emit dataChanged();
    }))
{
    // Fleet One and Love's come only from imported files; EFS (IMAP) is no longer offered.
    for (const Provider provider : {None, Comdata, Compass, EfsSOAP, TcsIMAP, QuikqIMAP, PilotFlyJ, Motive, Relay})
        m_providerModel->addItem(providerText(provider), int(provider));
    // The second argument is what m_encryption stores and the body sends; the first is only the
    // label.
    m_encryptionModel->addItem(QStringLiteral(" "), QString());
    m_encryptionModel->addItem(QStringLiteral("SSL"), QStringLiteral("ssl"));
    m_encryptionModel->addItem(QStringLiteral("TLS"), QStringLiteral("tls"));
    m_typeModel->addItem(tr("Default"), int(Default));
    m_typeModel->addItem(tr("Custom"), int(Custom));
    // The state behind these two properties lives in m_signIn. Without the forwarding, QML
    // bindings on this model would not notice its changes.
    connect(m_signIn, &ProviderSignIn::connectButtonEnabledChanged, this, &FuelCardsProvidersModel::connectButtonEnabledChanged);
    connect(m_signIn, &ProviderSignIn::processingChanged, this, &FuelCardsProvidersModel::processingChanged);
    onProviderChanged();
}

QString FuelCardsProvidersModel::providerText(int provider)
{
    // Covers more than the list offers: loadExisting needs the EfsIMAP text when it adds that row
    // for a stored connection.
    switch (provider) {
    case None: return QStringLiteral(" ");
    case Comdata: return tr("Comdata");
    case Compass: return tr("Compass");
    case EfsSOAP: return tr("EFS (SOAP)");
    case EfsIMAP: return tr("EFS (IMAP)");
    case FleetOne: return tr("Fleet One");
    case TcsIMAP: return tr("TCS");
    case QuikqIMAP: return tr("QuikQ");
    case LOVEs: return tr("LOVEs");
    case PilotFlyJ: return tr("Pilot Flying J");
    case Motive: return tr("Motive");
    case Relay: return tr("Relay");
    default: return QString();
    }
}

QString fuelCardsProviderText(FuelCardsProvidersModel::Provider provider)
{
    return FuelCardsProvidersModel::providerText(provider);
}

QQuickWebEngineProfile *FuelCardsProvidersModel::profile() const
{
    return m_signIn->profile();
}

void FuelCardsProvidersModel::setSubject(const QString &subject)
{
    if (m_subject == subject)
        return;
    // The new text is in place before either signal goes out, so a slot that reads subject() sees
    // it. The early return above also ends any loop in which a slot sets the same text again.
    m_subject = subject;
    emit subjectChanged();
    emit dataChanged();
}

void FuelCardsProvidersModel::setProvider(Provider provider)
{
    if (m_provider == provider)
        return;
    // Once the user has chosen, the unknown name from the server is obsolete. This stands here and
    // not in applyProvider, because loadFromMap sets m_readProvider just before it calls that
    // method.
    m_readProvider.clear();
    applyProvider(provider);
    emit dataChanged();
}

void FuelCardsProvidersModel::setType(Type type)
{
    if (m_type == type)
        return;
    // Unlike a change of provider, a change of type leaves the subject and the mailbox settings as
    // they are.
    m_type = type;
    m_readType.clear();
    emit dataChanged();
}

void FuelCardsProvidersModel::applyProvider(Provider provider)
{
    // Loading or choosing the same provider again must not empty the subject. For a real change
    // the new provider is stored first, since emptying the subject emits signals whose slots may
    // read provider().
    if (m_provider == provider)
        return;
    m_provider = provider;
    onProviderChanged();
}

void FuelCardsProvidersModel::onProviderChanged()
{
    // A policy or subject typed for one provider means nothing to another.
    setSubject(QString());
}

QString FuelCardsProvidersModel::motiveLoginUrl() const
{
    return m_signIn->loginUrl();
}

bool FuelCardsProvidersModel::connectButtonEnabled() const
{
    return m_signIn->connectButtonEnabled();
}

void FuelCardsProvidersModel::setConnectButtonEnabled(bool enabled)
{
    m_signIn->setConnectButtonEnabled(enabled);
}

bool FuelCardsProvidersModel::processing() const
{
    return m_signIn->processing();
}

void FuelCardsProvidersModel::setProcessing(bool processing)
{
    m_signIn->setProcessing(processing);
}

void FuelCardsProvidersModel::clearData()
{
    // loggedIn, connectButtonEnabled and processing belong to a sign-in under way.
    m_name.clear();
    m_host.clear();
    m_loginName.clear();
    m_password.clear();
    m_passwordStored = false;
    m_companyId = DB::ForeignKey();
    // The encryption and port return to the same starting values as the member initialisers in the
    // header.
    m_encryption = QStringLiteral("ssl");
    m_port = 993;
    m_readProvider.clear();
    applyProvider(None);
    m_type = Default;
    m_readType.clear();
    m_active = true;
    m_testEnv = false;
    // A new connection starts today; until this method or a load has run, m_startDate is null.
    m_startDate = QDate::currentDate();
    // Takes back what loadExisting does for a stored EFS (IMAP) connection. Without these two
    // calls the next record would still offer that provider and be locked.
    m_providerModel->removeItem(int(EfsIMAP));
    setReadOnly(false);
    emit dataChanged();
}

void FuelCardsProvidersModel::loadExisting()
{
    // The second callback relies on the first: it tests m_provider, which loadFromMap has set from
    // the reply.
    requestRecord({.path = recordPath(kCollection),
                   .invalidText = tr("The fuel card provider has no valid id."),
                   .read = [this] { loadFromMap(recordData); },
                   .readAfter =
                       [this] {
                           // A stored EFS (IMAP) connection can be viewed, no longer changed.
                           if (m_provider != EfsIMAP)
                               return;
                           m_providerModel->addItem(providerText(EfsIMAP), int(EfsIMAP));
                           setReadOnly(true);
                       }});
}

void FuelCardsProvidersModel::loadFromMap(const QVariantMap &row)
{
    // The id comes first because the sign-in address refreshed further down contains it.
    if (isNew())
        setItemId(textOf(row, "id"));
    m_name = textOf(row, "name");
    m_loginName = textOf(row, "login");
    // Whatever the reply holds, the field shows only what the user types.
    m_password.clear();
    m_passwordStored = row.value(QStringLiteral("hasPassword")).toBool();
    // The provider before the subject: the stored subject belongs to the stored provider.
    const int provider = keyValueOf<Provider>(row, "provider");
    // For "Motive" the text kept is empty. For an unknown "Foo" the provider becomes -1 and "Foo"
    // is kept, so the next save sends "Foo" again.
    m_readProvider = provider < 0 ? textOf(row, "provider") : QString();
    applyProvider(Provider(provider));
    // Goes through the setter so that subjectChanged is emitted too; the fields assigned directly
    // rely on the one dataChanged at the end.
    setSubject(textOf(row, "subject"));
    m_host = textOf(row, "host");
    // A missing or unreadable port becomes 0, not the default that clearData sets.
    m_port = row.value(QStringLiteral("port")).toUInt();
    m_encryption = textOf(row, "encryption");
    const int type = keyValueOf<Type>(row, "type");
    m_type = Type(type);
    m_readType = type < 0 ? textOf(row, "type") : QString();
    m_active = row.value(QStringLiteral("active")).toBool();
    m_testEnv = row.value(QStringLiteral("testEnv")).toBool();
    m_companyId = DB::ForeignKey(QString::number(row.value(QStringLiteral("companyId")).toULongLong()));
    m_loggedIn = row.value(QStringLiteral("loggedIn")).toBool();
    // Follows setItemId, since a connection without an id has no sign-in address yet.
    m_signIn->updateLoginUrl();
    m_startDate = dateOf(row.value(QStringLiteral("startDate")));
    emit dataChanged();
}

QVariantMap FuelCardsProvidersModel::requestBody() const
{
    // These fields are sent for every provider; the rest depends on the provider and, for
    // forwarding ones, on the type.
    QVariantMap body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("provider"), keyNameOf<Provider>(m_provider, m_readProvider)},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
        {QStringLiteral("startDate"), m_startDate},
    };
    // PilotFlyJ with Default sends no login or password, but does send the mailbox settings and
    // "type". With Custom it sends the login as well, and the password if one was typed. An
    // unknown type (-1) is not Custom, so it is treated like Default here.
    const bool forwarding = isForwarding(m_provider);
    // The server makes the mailbox of a Default forwarding connection; Relay's key is its password.
    const bool credentials = !(forwarding && m_type != Custom);
    if (credentials && m_provider != Relay)
        body.insert(QStringLiteral("login"), m_loginName);
    // Without a typed secret the stored one stays as it is.
    if (credentials && !m_password.isEmpty())
        body.insert(QStringLiteral("password"), m_password);
    // No provider meets both this condition and the testEnv one below, so "subject" is inserted at
    // most once.
    if (m_provider == EfsIMAP || forwarding) {
        body.insert(QStringLiteral("subject"), m_subject);
        body.insert(QStringLiteral("host"), m_host);
        body.insert(QStringLiteral("port"), m_port);
        body.insert(QStringLiteral("encryption"), m_encryption);
    }
    if (forwarding)
        body.insert(QStringLiteral("type"), keyNameOf<Type>(m_type, m_readType));
    // Relay ends up with "testEnv", "subject" and, if typed, "password", but no "login"; EfsSOAP
    // sends the login too.
    if (m_provider == EfsSOAP || m_provider == Relay) {
        body.insert(QStringLiteral("testEnv"), m_testEnv);
        body.insert(QStringLiteral("subject"), m_subject);
    }
    return body;
}

void FuelCardsProvidersModel::saveItem()
{
    const QString path = savePath(kCollection);
    if (path.isEmpty())
        return;
    // Taken before the request goes out, because loadFromMap gives the model an id and isNew()
    // then turns false.
    const bool created = isNew();
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The queued connection runs this from the event loop with its own copy of the result, so it
    // does not depend on the request still existing. The isNew() test inside therefore sees the
    // model as it is at that later moment.
    connect(request, &HttpRequest::finished, this, [this, created](const HttpResult &result) {
        const bool success = result.isSuccess() && result.errorString().isEmpty();
        if (success && created && isNew()) {
            // The new id, the generated mailbox and the sign-in address come with the reply.
            loadFromMap(result.firstRow());
        } else if (success && !m_password.isEmpty()) {
            // Stored now: the typed text is not kept beyond the save.
            m_password.clear();
            // The reply to an update is not read back into the model, so the flag is set here.
            // After a create loadFromMap takes it from the reply; after a failed save the typed
            // password stays for another try.
            m_passwordStored = true;
            emit dataChanged();
        }
        // Comes before saved, so that a slot of that signal can already read the error text, which
        // is empty after a success.
        setErrorText(result.errorString());
        emit saved(success);
    }, Qt::QueuedConnection);
    if (created)
        request->post(path, requestBody());
    else
        request->put(path, requestBody());
}

void FuelCardsProvidersModel::authorizeMotiveRedirect()
{
    // Returns without a result; the outcome arrives later through motiveUrlAuthorized.
    m_signIn->authorize();
}

void FuelCardsProvidersModel::login(const QString &url)
{
    m_signIn->conclude(url);
}

void FuelCardsProvidersModel::logout()
{
    m_signIn->logout();
}

#include "moc_fuelcardsprovidersmodel.cpp"
