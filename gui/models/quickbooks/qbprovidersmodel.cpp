/*
 * Moves a QuickBooks connection between the edit page and the server's quickbooks-providers
 * records. Loading and the reply to a create both go through fillFromMap, which copies a row into
 * the members; saveItem packs the members back under the same server keys. Several keys differ
 * from the member names, so a change to one of the two lists must be made in the other. The state
 * of a running sign-in is held by the ProviderSignIn object, to which the related methods forward;
 * its outcome comes back as the logged-in flag kept here.
 */
#include "gui/models/quickbooks/qbprovidersmodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"

#include <QMetaEnum>

namespace {

// Gives the text under key, or an empty string when the key is missing or holds another type: the
// number 12 reads as empty, not as "12".
QString textOf(const QVariantMap &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Accepts an id sent as text or as a number: the text "42" goes into the key as it stands, the
// number 42 becomes "42" by way of an unsigned 64-bit value. A missing key fails the conversion
// and gives a default key.
DB::ForeignKey keyOf(const QVariantMap &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    // Text is tested first because toULongLong would also parse a numeric string, losing leading
    // zeros, and would reject an id with letters in it.
    if (value.typeId() == QMetaType::QString)
        return DB::ForeignKey(value.toString());
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? DB::ForeignKey(QString::number(number)) : DB::ForeignKey();
}

} // namespace

QbProvidersModel::QbProvidersModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/QbProvidersPage.qml"), parent)
    , m_typeModel(new ComboBoxListModel(this))
    , m_signIn(new ProviderSignIn(ProviderSignIn::Kind::QuickBooks, this, [this](bool loggedIn) {
        // The callback writes the member and emits the notifier of the loggedIn property, so the
        // page follows the outcome of a sign-in without loading the record again.
        m_loggedIn = loggedIn;
        emit dataChanged();
    }))
{
    // Each entry carries its enum number as the value, Online 1 and Desktop 0, so the order shown
    // in the list does not depend on the order of the enum.
    m_typeModel->addItem(tr("Online"), int(Online));
    m_typeModel->addItem(tr("Desktop"), int(Desktop));
    // These two values live in the sign-in object, so its change signals are passed on; without
    // that, bindings to the two properties would keep showing old values.
    connect(m_signIn, &ProviderSignIn::connectButtonEnabledChanged, this, &QbProvidersModel::connectButtonEnabledChanged);
    connect(m_signIn, &ProviderSignIn::processingChanged, this, &QbProvidersModel::processingChanged);
}

QQuickWebEngineProfile *QbProvidersModel::profile() const
{
    return m_signIn->profile();
}

QString QbProvidersModel::loginUrl() const
{
    return m_signIn->loginUrl();
}

bool QbProvidersModel::connectButtonEnabled() const
{
    return m_signIn->connectButtonEnabled();
}

void QbProvidersModel::setConnectButtonEnabled(bool enabled)
{
    m_signIn->setConnectButtonEnabled(enabled);
}

bool QbProvidersModel::processing() const
{
    return m_signIn->processing();
}

void QbProvidersModel::setProcessing(bool processing)
{
    m_signIn->setProcessing(processing);
}

void QbProvidersModel::clearData()
{
    // loginUrl, processing and connectButtonEnabled belong to a running sign-in.
    m_bankAccount.clear();
    m_invoiceMemo.clear();
    m_invoiceItem.clear();
    m_invoiceItemOwner.clear();
    m_invoiceItemLease.clear();
    // A key member added to the class must join this list, or the id of the record shown before
    // stays in it and goes out with the next save.
    for (DB::ForeignKey *id :
         {&m_companyId, &m_fuelCardsAccountId, &m_fuelCardsAccountIdOwner, &m_fuelCardsAccountIdLease,
          &m_expressCodesAccountId, &m_expressCodesAccountIdOwner, &m_expressCodesAccountIdLease, &m_tollsAccountId,
          &m_tollsAccountIdOwner, &m_tollsAccountIdLease, &m_paycheckAccountId, &m_paycheckAccountIdOwner,
          &m_paycheckAccountIdLease, &m_paycheckAccountIdStaff, &m_chargesAccountIdStaff})
        *id = DB::ForeignKey();
    // The same defaults as the member initialisers in the header; the two must agree for a cleared
    // editor to match a freshly built one.
    m_type = Online;
    m_rewriteExisting = false;
    m_generateInvoice = false;
    m_isSandbox = false;
    m_useCheck = false;
    m_loggedIn = false;
}

void QbProvidersModel::loadExisting()
{
    // The read callback takes no row as an argument; it picks it up from recordData.
    requestRecord({.path = recordPath(QStringLiteral("quickbooks-providers")),
                   .invalidText = tr("The QuickBooks connection has no valid id."),
                   .read = [this] { fillFromMap(recordData); }});
}

void QbProvidersModel::fillFromMap(const QVariantMap &row)
{
    // A record still without an id takes it from the row, which is how a just created connection
    // learns its id; an existing one keeps its own.
    if (isNew())
        setItemId(keyOf(row, "id").text());
    m_bankAccount = textOf(row, "bankAccount");
    m_invoiceMemo = textOf(row, "invoiceMemo");
    m_invoiceItem = textOf(row, "invoiceItem");
    m_invoiceItemOwner = textOf(row, "invoiceItemOwner");
    m_invoiceItemLease = textOf(row, "invoiceItemLease");
    m_companyId = keyOf(row, "companyId");
    m_fuelCardsAccountId = keyOf(row, "fuelCardsAccountId");
    // The server's names part from the members' here: Owner and Lease stand before AccountId, and
    // the express code accounts below are called moneyCodes.
    m_fuelCardsAccountIdOwner = keyOf(row, "fuelCardsOwnerAccountId");
    m_fuelCardsAccountIdLease = keyOf(row, "fuelCardsLeaseAccountId");
    m_expressCodesAccountId = keyOf(row, "moneyCodesAccountId");
    m_expressCodesAccountIdOwner = keyOf(row, "moneyCodesOwnerAccountId");
    m_expressCodesAccountIdLease = keyOf(row, "moneyCodesLeaseAccountId");
    m_tollsAccountId = keyOf(row, "tollsAccountId");
    m_tollsAccountIdOwner = keyOf(row, "tollsOwnerAccountId");
    m_tollsAccountIdLease = keyOf(row, "tollsLeaseAccountId");
    m_paycheckAccountId = keyOf(row, "paycheckAccountId");
    m_paycheckAccountIdOwner = keyOf(row, "paycheckOwnerAccountId");
    m_paycheckAccountIdLease = keyOf(row, "paycheckLeaseAccountId");
    m_paycheckAccountIdStaff = keyOf(row, "paycheckStaffAccountId");
    m_chargesAccountIdStaff = keyOf(row, "chargesStaffAccountId");
    const QString type = textOf(row, "type");
    // The comparison is exact: "Desktop" gives 0, "Online" gives 1, while "online" or a missing
    // type gives -1, so an unknown edition does not pass for Online.
    m_type = type == QLatin1String("Desktop") ? Desktop : type == QLatin1String("Online") ? Online : Type(-1);
    m_rewriteExisting = row.value(QStringLiteral("rewriteExisting")).toBool();
    m_generateInvoice = row.value(QStringLiteral("generateInvoice")).toBool();
    m_isSandbox = row.value(QStringLiteral("sandbox")).toBool();
    m_useCheck = row.value(QStringLiteral("useChecks")).toBool();
    m_loggedIn = row.value(QStringLiteral("loggedIn")).toBool();
    m_signIn->updateLoginUrl();
    // The fields above are written past their setters, so this one signal, sent after the last of
    // them, tells the page to read them all.
    emit dataChanged();
}

// Posts a new record or puts an existing one. The result is reported through saved, both when an
// unusable id stops the save before any request and when the reply has arrived.
void QbProvidersModel::saveItem()
{
    QString path = QStringLiteral("quickbooks-providers");
    // Remembered now because the reply comes later, when isNew may answer differently.
    const bool created = isNew();
    if (!created) {
        const QString segment = DB::ForeignKey::pathSegment(itemId());
        if (segment.isEmpty()) {
            setErrorText(tr("The QuickBooks connection has no valid id."));
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    // valueToKey turns 1 into "Online" and returns null for a number outside the enum, such as -1;
    // the type then goes out as an empty string.
    const char *typeKey = QMetaEnum::fromType<Type>().valueToKey(m_type);
    // Keys and members pair up as in fillFromMap. The logged-in flag is left out, so a save does
    // not send it.
    HttpParams body{
        {QStringLiteral("companyId"), QVariant::fromValue(m_companyId)},
        {QStringLiteral("fuelCardsAccountId"), QVariant::fromValue(m_fuelCardsAccountId)},
        {QStringLiteral("fuelCardsOwnerAccountId"), QVariant::fromValue(m_fuelCardsAccountIdOwner)},
        {QStringLiteral("fuelCardsLeaseAccountId"), QVariant::fromValue(m_fuelCardsAccountIdLease)},
        {QStringLiteral("moneyCodesAccountId"), QVariant::fromValue(m_expressCodesAccountId)},
        {QStringLiteral("moneyCodesOwnerAccountId"), QVariant::fromValue(m_expressCodesAccountIdOwner)},
        {QStringLiteral("moneyCodesLeaseAccountId"), QVariant::fromValue(m_expressCodesAccountIdLease)},
        {QStringLiteral("tollsAccountId"), QVariant::fromValue(m_tollsAccountId)},
        {QStringLiteral("tollsOwnerAccountId"), QVariant::fromValue(m_tollsAccountIdOwner)},
        {QStringLiteral("tollsLeaseAccountId"), QVariant::fromValue(m_tollsAccountIdLease)},
        {QStringLiteral("paycheckAccountId"), QVariant::fromValue(m_paycheckAccountId)},
        {QStringLiteral("paycheckOwnerAccountId"), QVariant::fromValue(m_paycheckAccountIdOwner)},
        {QStringLiteral("paycheckLeaseAccountId"), QVariant::fromValue(m_paycheckAccountIdLease)},
        {QStringLiteral("paycheckStaffAccountId"), QVariant::fromValue(m_paycheckAccountIdStaff)},
        {QStringLiteral("chargesStaffAccountId"), QVariant::fromValue(m_chargesAccountIdStaff)},
        {QStringLiteral("bankAccount"), m_bankAccount},
        {QStringLiteral("invoiceMemo"), m_invoiceMemo},
        {QStringLiteral("invoiceItem"), m_invoiceItem},
        {QStringLiteral("invoiceItemOwner"), m_invoiceItemOwner},
        {QStringLiteral("invoiceItemLease"), m_invoiceItemLease},
        {QStringLiteral("type"), typeKey ? QString::fromLatin1(typeKey) : QString()},
        {QStringLiteral("rewriteExisting"), m_rewriteExisting},
        {QStringLiteral("generateInvoice"), m_generateInvoice},
        {QStringLiteral("sandbox"), m_isSandbox},
        {QStringLiteral("useChecks"), m_useCheck},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // With this as the context object, the handler is dropped if the model is destroyed before the
    // reply comes.
    connect(request, &HttpRequest::finished, this, [this, created](const HttpResult &result) {
        // Taking over the id from the reply makes the next save an update instead of a second
        // create. The repeated isNew test leaves the fields alone when the editor has received an
        // id in the meantime.
        if (created && isNew() && result.isSuccess())
            fillFromMap(result.firstRow());
        // Set before saved goes out, so that whoever handles that signal can already read the
        // error text.
        setErrorText(result.errorString());
        emit saved(result.isSuccess());
    }, Qt::QueuedConnection);
    if (created)
        request->post(path, body);
    else
        request->put(path, body);
}

void QbProvidersModel::authorizeRedirect()
{
    m_signIn->authorize();
}

void QbProvidersModel::login(const QString &url)
{
    m_signIn->conclude(url);
}

void QbProvidersModel::logout()
{
    m_signIn->logout();
}

#include "moc_qbprovidersmodel.cpp"
