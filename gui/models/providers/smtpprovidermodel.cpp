/*
 * Edits one e-mail sending account and turns it into the body used both for a save and for a test
 * message. A load runs in two steps, readRecord for the fields and readEmailFrom for the sender.
 * On the way out toJson first adjusts the members to the chosen provider and type, so the page and
 * the request show the same values. The sign-in at a mail provider is left to a ProviderSignIn
 * helper, which holds the processing and button states and reports the login state back through a
 * callback.
 */
#include "gui/models/providers/smtpprovidermodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"

#include <QMetaEnum>

namespace {

const QString kEmailAccounts = QStringLiteral("email-smtp-providers");
constexpr uint kDefaultPort = 587;

// Only a value that really is a string counts: the number 25 gives an empty text here, where a
// plain toString would give "25".
QString recordText(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Takes an id sent as text or as a number: "42" is used as it stands and 42 becomes "42". A
// missing value fails the conversion and gives an empty key.
DB::ForeignKey recordKey(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (value.typeId() == QMetaType::QString)
        return DB::ForeignKey(value.toString());
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? DB::ForeignKey(QString::number(number)) : DB::ForeignKey();
}

// An enumerator's value from its key name in the record; -1 for a missing or unknown name.
template<typename Enum>
int recordEnum(const QVariantMap &row, const QString &key)
{
    const QByteArray name = recordText(row, key).toLatin1();
    return name.isEmpty() ? -1 : QMetaEnum::fromType<Enum>().keyToValue(name.constData());
}

} // namespace

// Calls tr through the class, so that this free function uses the translation context of the
// model.
QString emailConfigTypeText(int type)
{
    switch (type) {
    case SmtpProviderModel::General:
        return SmtpProviderModel::tr("General");
    case SmtpProviderModel::User:
        return SmtpProviderModel::tr("User");
    case SmtpProviderModel::Settlements:
        return SmtpProviderModel::tr("Settlements");
    case SmtpProviderModel::Invoicing:
        return SmtpProviderModel::tr("Invoicing");
    default:
        return QString();
    }
}

SmtpProviderModel::SmtpProviderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/SmtpProviderPage.qml"), parent)
    , m_defaultEmailFrom(ConfigurationManager::instance().getStringValue(ConfigurationManager::DefaultSmtpEmailFrom, 0))
{
    // The callback writes the member directly and always emits dataChanged, so the page refreshes
    // even when the login state is the same as before.
    m_signIn = new ProviderSignIn(ProviderSignIn::Kind::Email, this, [this](bool loggedIn) {
        m_loggedIn = loggedIn;
        emit dataChanged();
    });
    m_typesModel = new ComboBoxListModel(this);
    m_providersModel = new ComboBoxListModel(this);
    // A new editor starts with the default sender because its provider starts as Default.
    m_emailFrom = m_defaultEmailFrom;
    for (SMTPType type : {General, User, Settlements, Invoicing})
        m_typesModel->addItem(emailConfigTypeText(type), int(type));
    // The company's own server last, although its value comes second.
    m_providersModel->addItem(tr("Default"), int(Default));
    m_providersModel->addItem(tr("Gmail"), int(Gmail));
    m_providersModel->addItem(tr("Outlook"), int(Outlook));
    m_providersModel->addItem(tr("Microsoft Exchange"), int(MicrosoftExchange));
    m_providersModel->addItem(tr("Yahoo!"), int(Yahoo));
    m_providersModel->addItem(tr("Custom"), int(Custom));
    // The helper owns these two states and the model's properties only pass them through. Without
    // the forwarding, bindings on the properties would not notice a change.
    connect(m_signIn, &ProviderSignIn::connectButtonEnabledChanged, this,
            &SmtpProviderModel::connectButtonEnabledChanged);
    connect(m_signIn, &ProviderSignIn::processingChanged, this, &SmtpProviderModel::processingChanged);
}

SmtpProviderModel::~SmtpProviderModel() = default;

QQuickWebEngineProfile *SmtpProviderModel::profile() const
{
    return m_signIn->profile();
}

// The sender has a signal of its own, so changing it does not make the page read again all the
// properties tied to dataChanged.
void SmtpProviderModel::setEmailFrom(const QString &address)
{
    if (m_emailFrom == address)
        return;
    m_emailFrom = address;
    emit emailFromChanged();
}

bool SmtpProviderModel::processing() const
{
    return m_signIn->processing();
}

void SmtpProviderModel::setProcessing(bool processing)
{
    m_signIn->setProcessing(processing);
}

bool SmtpProviderModel::connectButtonEnabled() const
{
    return m_signIn->connectButtonEnabled();
}

void SmtpProviderModel::setConnectButtonEnabled(bool enabled)
{
    m_signIn->setConnectButtonEnabled(enabled);
}

void SmtpProviderModel::clearData()
{
    // loggedIn, processing and connectButtonEnabled belong to a running sign-in.
    setEmailFrom(m_defaultEmailFrom);
    m_senderDisplayName.clear();
    m_replyTo.clear();
    m_host.clear();
    m_userName.clear();
    m_password.clear();
    m_passwordStored = false;
    m_userId = DB::ForeignKey();
    m_companyId = DB::ForeignKey();
    // The header starts the port at 0; a cleared editor offers 587, the value toJson also sets for
    // accounts without their own server.
    m_port = kDefaultPort;
    m_provider = Default;
    m_type = General;
    m_encryption = true;
    emit dataChanged();
}

void SmtpProviderModel::loadExisting()
{
    requestRecord({.path = recordPath(kEmailAccounts),
                   .invalidText = tr("The e-mail sending account has no valid id."),
                   .read = [this] { readRecord(); },
                   .readAfter = [this] { readEmailFrom(); }});
}

void SmtpProviderModel::readRecord()
{
    const QVariantMap &row = recordData;
    // A missing or unknown name becomes -1, which equals neither Default nor Custom. The sender is
    // then taken from the record, and toJson treats the account as one without its own server.
    m_provider = EmailProvider(recordEnum<EmailProvider>(row, QStringLiteral("authType")));
    m_senderDisplayName = recordText(row, QStringLiteral("senderDisplayName"));
    m_replyTo = recordText(row, QStringLiteral("emailReplyTo"));
    m_host = recordText(row, QStringLiteral("emailSmtpHost"));
    m_userName = recordText(row, QStringLiteral("emailSmtpUsername"));
    // The server keeps the password to itself and says only whether it holds one.
    m_password = recordText(row, QStringLiteral("emailSmtpPassword"));
    m_passwordStored = row.value(QStringLiteral("hasEmailSmtpPassword")).toBool();
    m_encryption = row.value(QStringLiteral("emailSmtpEncryption")).toBool();
    m_userId = recordKey(row, QStringLiteral("userId"));
    m_companyId = recordKey(row, QStringLiteral("companyId"));
    m_type = uint(recordEnum<SMTPType>(row, QStringLiteral("type")));
    m_port = row.value(QStringLiteral("emailSmtpPort")).toUInt();
    m_loggedIn = row.value(QStringLiteral("loggedIn")).toBool();
    m_signIn->updateLoginUrl();
}

void SmtpProviderModel::readEmailFrom()
{
    // After dataChanged: the page has emptied the sender on the provider change by then.
    setEmailFrom(m_provider == Default ? m_defaultEmailFrom : recordText(recordData, QStringLiteral("emailFrom")));
}

// Not a plain read: it changes members and emits dataChanged. With Gmail chosen and port 25 left
// from a custom server, the host and password become empty, encryption turns on and the port
// becomes 587, both in the editor and in the body.
HttpParams SmtpProviderModel::toJson()
{
    const bool ownServer = m_provider == Custom;
    if (!ownServer) {
        if (m_provider == Default)
            setEmailFrom(m_defaultEmailFrom);
        m_host.clear();
        m_password.clear();
        m_encryption = true;
        m_port = kDefaultPort;
    }
    // With Settlements the user is dropped and the company stays; with User it is the other way
    // round; with General both go.
    if (m_type != User)
        m_userId = DB::ForeignKey();
    if (m_type != Settlements && m_type != Invoicing)
        m_companyId = DB::ForeignKey();
    // Emitted before the body is built, so whatever a directly connected handler changes in
    // response is still included.
    emit dataChanged();
    // valueToKey returns null for a number outside the enum, such as the -1 of an unknown
    // provider; "authType" then goes out empty.
    const char *providerKey = QMetaEnum::fromType<EmailProvider>().valueToKey(int(m_provider));
    HttpParams body{
        {QStringLiteral("emailFrom"), m_emailFrom},
        {QStringLiteral("senderDisplayName"), m_senderDisplayName},
        {QStringLiteral("emailReplyTo"), m_replyTo},
        {QStringLiteral("emailSmtpHost"), m_host},
        {QStringLiteral("emailSmtpUsername"), m_userName},
        {QStringLiteral("emailSmtpEncryption"), m_encryption},
        {QStringLiteral("userId"), QVariant::fromValue(m_userId)},
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
        {QStringLiteral("type"), m_type},
        {QStringLiteral("emailSmtpPort"), m_port},
        {QStringLiteral("authType"), providerKey ? QString::fromLatin1(providerKey) : QString()},
    };
    // A stored password stays unless one is typed; an account that keeps none drops it.
    if (!ownServer || !m_password.isEmpty())
        body.insert(QStringLiteral("emailSmtpPassword"), m_password);
    return body;
}

void SmtpProviderModel::saveItem()
{
    const QString path = savePath(kEmailAccounts);
    if (path.isEmpty())
        return;
    const HttpParams body = toJson();
    // The key can be present with an empty text: every provider other than Custom sends "" so that
    // the stored password is dropped. Presence, not content, therefore tells whether this save
    // touches the password.
    const bool sendsPassword = body.contains(QStringLiteral("emailSmtpPassword"));
    // Read after toJson, which may have emptied the field; a copy taken earlier could differ from
    // what is sent.
    const QString sentPassword = m_password;
    sendSave(path, body, [this, sendsPassword, sentPassword](const HttpResult &result) {
        // If another password was typed while the request ran, the field no longer equals the sent
        // text. It then stays in place for the next save and is not wiped.
        if (result.isSuccess() && sendsPassword && m_password == sentPassword) {
            // The server holds what was sent; the field shows no password.
            m_passwordStored = !sentPassword.isEmpty();
            m_password.clear();
            emit dataChanged();
        }
        // Runs for success and failure alike, after the password state is settled.
        saveFinished(result);
    });
}

void SmtpProviderModel::authorizeRedirect()
{
    m_signIn->authorize();
}

void SmtpProviderModel::login(const QString &url)
{
    m_signIn->conclude(url);
}

void SmtpProviderModel::logout()
{
    m_signIn->logout();
}

void SmtpProviderModel::sendTestEmail(const QString &emailTo)
{
    // Goes through the same adjustment as a save, so a test also changes the fields in the editor,
    // although it stores nothing. As in a save, a password left empty on a custom server is not
    // included.
    HttpParams config = toJson();
    // An account not saved yet goes with an empty id; the server then uses only what is sent.
    if (itemId() != QLatin1String("0"))
        config.insert(QStringLiteral("id"), itemId());
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Connected before the request is posted, so that the result cannot be missed. With the model
    // as context, the handler is not called once the model is destroyed; the queued connection
    // runs it from the event loop.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A failure keeps the edits: the user mends them and tries again.
        if (result.isSuccess())
            emit message(tr("Email has been sent successfully. Please check your mailbox"), TextNormal);
        else
            emit error(result.errorOr(tr("The test message could not be sent.")), TextNormal);
    }, Qt::QueuedConnection);
    // The settings travel as one nested value and the recipient beside them, so the address is not
    // part of the account.
    request->post(QStringLiteral("send/test-email"),
                  HttpParams{{QStringLiteral("emailConfig"), QVariant::fromValue(config)},
                             {QStringLiteral("emailTo"), emailTo}});
}

#include "moc_smtpprovidermodel.cpp"
