#include "gui/models/providers/tollprovidersmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

namespace {

const QString kTollProviders = QStringLiteral("toll-providers");

} // namespace

TollProvidersModel::TollProvidersModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TollProvidersPage.qml"), parent)
    , m_providerModel(new ComboBoxListModel(this))
{
    // E-ZPass has no row: no new account can be made for it.
    m_providerModel->addItem(QStringLiteral(" "), int(Empty));
    for (Provider provider : {IPass, Bestpass, Ktag, Expresstoll, PrePass})
        m_providerModel->addItem(providerName(provider), int(provider));
}

QString TollProvidersModel::providerName(uint provider)
{
    switch (provider) {
    case EZPass:
        return tr("E-ZPass");
    case IPass:
        return tr("I-PASS");
    case Bestpass:
        return tr("Bestpass");
    case Ktag:
        return tr("Ktag");
    case Expresstoll:
        return tr("Expresstoll");
    case PrePass:
        return tr("PrePass");
    default:
        return {};
    }
}

QDateTime TollProvidersModel::earliestNewStart(const QDateTime &now)
{
    const QDate today = now.date();
    int month = today.month() - 2;
    int year = today.year();
    if (month < 1) {
        month += 12;
        --year;
    }
    // The first of that month plus the day less one runs over as the calendar does.
    const QDate date = QDate(year, month, 1).addDays(today.day() - 1);
    return QDateTime(date, now.time(), now.timeSpec());
}

void TollProvidersModel::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    emit isNewChanged();
}

QDateTime TollProvidersModel::minimumStartDate() const
{
    if (!isNew())
        return QDateTime::fromMSecsSinceEpoch(1, Qt::UTC);
    return earliestNewStart(m_clock ? m_clock() : QDateTime::currentDateTime());
}

void TollProvidersModel::setPassword(const QString &value)
{
    m_passwordEdited = true;
    assignField(m_password, value);
}

void TollProvidersModel::setApiKey(const QString &value)
{
    m_apiKeyEdited = true;
    assignField(m_apiKey, value);
}

void TollProvidersModel::clearData()
{
    m_name.clear();
    m_login.clear();
    m_password.clear();
    m_passwordEdited = false;
    m_passwordStored = false;
    m_clientId.clear();
    m_accountNumber.clear();
    m_apiKey.clear();
    m_apiKeyEdited = false;
    m_apiKeyStored = false;
    m_startDate = QDate();
    m_provider = Empty;
    m_active = true;
    emit dataChanged();
}

void TollProvidersModel::loadExisting()
{
    requestRecord({.path = recordPath(kTollProviders),
                   .invalidText = tr("The toll account has no valid id."),
                   .read = [this] { readRecord(recordData); }});
}

void TollProvidersModel::readRecord(const QVariantMap &row)
{
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_name = row.value(QStringLiteral("name")).toString();
    m_login = row.value(QStringLiteral("login")).toString();
    m_clientId = row.value(QStringLiteral("clientId")).toString();
    m_accountNumber = row.value(QStringLiteral("accountNumber")).toString();
    // The server never answers the secrets; the fields show only what is typed.
    m_password.clear();
    m_passwordEdited = false;
    m_passwordStored = row.value(QStringLiteral("hasPassword")).toBool();
    m_apiKey.clear();
    m_apiKeyEdited = false;
    m_apiKeyStored = row.value(QStringLiteral("hasApiKey")).toBool();
    const QVariant start = row.value(QStringLiteral("startDate"));
    m_startDate = start.typeId() == QMetaType::QString ? QDate::fromString(start.toString().left(10), Qt::ISODate)
                                                        : start.toDate();
    m_provider = CellTextRegistry::exactKeyValue<Provider>(row.value(QStringLiteral("provider")).toString());
    const QVariant active = row.value(QStringLiteral("active"));
    m_active = active.toBool() || active.toUInt() != 0;
    emit dataChanged();
}

void TollProvidersModel::saveItem()
{
    const QString path = savePath(kTollProviders);
    if (path.isEmpty())
        return;
    HttpParams body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("login"), m_login},
        {QStringLiteral("clientId"), m_provider == IPass ? m_clientId : QString()},
        {QStringLiteral("accountNumber"), m_provider == PrePass || m_provider == Bestpass ? m_accountNumber : QString()},
        {QStringLiteral("startDate"), m_startDate},
        {QStringLiteral("provider"), QString::fromLatin1(QMetaEnum::fromType<Provider>().valueToKey(m_provider))},
    };
    // Untouched, a stored secret stays as it is; only Bestpass keeps an API key.
    if (m_passwordEdited)
        body.insert(QStringLiteral("password"), m_password);
    if (m_provider != Bestpass)
        body.insert(QStringLiteral("apiKey"), QString());
    else if (m_apiKeyEdited)
        body.insert(QStringLiteral("apiKey"), m_apiKey);
    const bool created = isNew();
    sendSave(path, body, [this, created](const HttpResult &result) { saveReply(result, created); });
}

void TollProvidersModel::saveReply(const HttpResult &result, bool created)
{
    const bool success = result.isSuccess() && result.errorString().isEmpty();
    if (success) {
        const QVariantMap row = result.firstRow();
        if (created && isNew() && !row.isEmpty()) {
            readRecord(row);
        } else if (m_passwordEdited || m_apiKeyEdited || m_provider != Bestpass) {
            // Stored now (or cleared): the typed texts are not kept beyond the save.
            if (m_passwordEdited)
                m_passwordStored = !m_password.isEmpty();
            if (m_provider != Bestpass)
                m_apiKeyStored = false;
            else if (m_apiKeyEdited)
                m_apiKeyStored = !m_apiKey.isEmpty();
            m_password.clear();
            m_apiKey.clear();
            m_passwordEdited = m_apiKeyEdited = false;
            emit dataChanged();
        }
    }
    setErrorText(result.errorString());
    emit saved(success);
}

#include "moc_tollprovidersmodel.cpp"
