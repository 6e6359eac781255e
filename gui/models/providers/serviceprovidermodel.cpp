/*
 * Loads, edits and saves one service account, in which the service type decides which extra fields
 * count. A loaded row passes through readRecord, which sets the type first and then reads that
 * type's own fields; saveItem builds the request body by the same switch, and saveReply brings the
 * editor in line with the answer. The secret has two flags beside its text: one tells that it was
 * edited and must be sent, the other that the server holds one. Bulk changes write the members
 * directly and emit dataChanged once at the end.
 */
#include "gui/models/providers/serviceprovidermodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>

#include <QCoreApplication>

namespace {

const QString kServiceProviders = QStringLiteral("service-providers");

// Accepts a flag sent as a number, a boolean or text: 1, true, "1" and "true" all give true. The
// text "true" has no numeric value, so toUInt gives 0 and toBool decides. A missing key gives an
// invalid variant and so false.
bool flagOf(const QVariantMap &row, const QString &key)
{
    return row.value(key).toUInt() != 0 || row.value(key).toBool();
}

} // namespace

// A free function has no tr() of its own, so the context is spelled out; it must stay equal to the
// class name to share the translations of the class.
QString serviceProviderTypeText(int type)
{
    switch (type) {
    case ServiceProviderModel::MoneyCode:
        return QCoreApplication::translate("ServiceProviderModel", "Express Codes");
    case ServiceProviderModel::Maps:
        return QCoreApplication::translate("ServiceProviderModel", "Maps");
    case ServiceProviderModel::Twilio:
        return QCoreApplication::translate("ServiceProviderModel", "Twilio");
    case ServiceProviderModel::Carrier411:
        return QCoreApplication::translate("ServiceProviderModel", "Carrier 411");
    case ServiceProviderModel::RtsPro:
        return QCoreApplication::translate("ServiceProviderModel", "RTS Pro");
    case ServiceProviderModel::Transflo:
        return QCoreApplication::translate("ServiceProviderModel", "Transflo");
    case ServiceProviderModel::Fourkites:
        return QCoreApplication::translate("ServiceProviderModel", "Fourkites");
    case ServiceProviderModel::Driveroo:
        return QCoreApplication::translate("ServiceProviderModel", "Driveroo");
    case ServiceProviderModel::Macropoint:
        return QCoreApplication::translate("ServiceProviderModel", "Macropoint");
    default:
        return {};
    }
}

ServiceProviderModel::ServiceProviderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ServiceProviderPage.qml"), parent)
    , m_typesModel(new ComboBoxListModel(this))
    , m_mapsProviderModel(new ComboBoxListModel(this))
    , m_mapsRoutingTypeModel(new ComboBoxListModel(this))
{
    // The blank row lets the picker show None, the state after clearData. The picker offers fewer
    // types than the enum has; the others can still be loaded and saved, because neither step
    // consults this list.
    m_typesModel->addItem(QStringLiteral(" "), int(None));
    for (ServiceType type : {Maps, Twilio, Fourkites, Driveroo, Macropoint})
        m_typesModel->addItem(serviceProviderTypeText(type), int(type));
    // The second argument is the text kept in m_mapsProvider and sent as "provider"; the caption
    // is a product name and stays untranslated.
    m_mapsProviderModel->addItem(QStringLiteral("Google Maps"), QStringLiteral("google"));
    m_mapsProviderModel->addItem(QStringLiteral("Trimble Maps (PC*Miler)"), QStringLiteral("trimble"));
    m_mapsRoutingTypeModel->addItem(tr("Practical"), int(Practical));
    m_mapsRoutingTypeModel->addItem(tr("Shortest"), int(Shortest));
    m_mapsRoutingTypeModel->addItem(tr("Fastest"), int(Fastest));
}

int ServiceProviderModel::routingTypeFromName(const QString &name)
{
    return CellTextRegistry::exactKeyValue<RoutingType>(name);
}

void ServiceProviderModel::setPassword(const QString &value)
{
    // Set even when the text equals the current one. After a load the field is empty although a
    // secret may be stored, so assigning "" changes no text but must still count as an edit that
    // clears the stored secret.
    m_passwordEdited = true;
    assignField(m_password, value);
}

// An empty caption means that the type has no name for a login; Maps, Transflo, Fourkites and
// Driveroo end there.
QString ServiceProviderModel::loginDisplayName() const
{
    switch (m_type) {
    case MoneyCode:
    case Carrier411:
        return tr("Login");
    case Twilio:
        return tr("SID");
    case RtsPro:
    case Macropoint:
        return tr("Username");
    default:
        return {};
    }
}

QString ServiceProviderModel::passwordDisplayName() const
{
    switch (m_type) {
    case Maps:
        return tr("Key");
    case Twilio:
        return tr("Token/Secret");
    case Transflo:
        return tr("Token");
    case Fourkites:
        return tr("API Key");
    default:
        // Unlike the login, the secret has a caption for every type: None, MoneyCode, Carrier411,
        // RtsPro, Driveroo and Macropoint share this general one.
        return tr("Password");
    }
}

void ServiceProviderModel::clearData()
{
    m_login.clear();
    m_password.clear();
    m_passwordEdited = false;
    m_passwordStored = false;
    m_accountSid.clear();
    m_phone.clear();
    m_inspectionsFeedUuid.clear();
    m_workOrderFeedUuid.clear();
    m_partnerMacropointId.clear();
    m_active = true;
    m_sandbox = false;
    m_type = None;
    m_mapsRoutingType = Practical;
    m_mapsHighwayOnly = false;
    m_mapsAvoidHighways = false;
    m_mapsAvoidTolls = false;
    m_mapsCloseBorders = false;
    // A blank account starts with the map provider from the configuration, which replaces the
    // "google" set in the header.
    m_mapsProvider = ConfigurationManager::instance().getStringValue(ConfigurationManager::MapProvider, 0);
    emit dataChanged();
}

void ServiceProviderModel::loadExisting()
{
    requestRecord({.path = recordPath(kServiceProviders),
                   .invalidText = tr("The service account has no valid id."),
                   .read = [this] { readRecord(recordData); }});
}

void ServiceProviderModel::readRecord(const QVariantMap &row)
{
    // Only an editor without an id takes one from the row, as after the first save of a new
    // account. An existing id is left alone.
    if (isNew())
        setItemId(row.value(QStringLiteral("id")).toString());
    m_login = row.value(QStringLiteral("login")).toString();
    // The server never answers the secret itself; the field shows only what is typed.
    m_password.clear();
    m_passwordEdited = false;
    m_passwordStored = row.value(QStringLiteral("hasPassword")).toBool();
    // Must come before the switch below, which reads the extra fields by the new type and not by
    // the one held before.
    m_type = CellTextRegistry::exactKeyValue<ServiceType>(row.value(QStringLiteral("type")).toString());
    m_active = flagOf(row, QStringLiteral("active"));
    m_sandbox = flagOf(row, QStringLiteral("sandbox"));
    // Only the fields of the record's type are read; those of other types keep what they held.
    // They do not travel in a save, since saveItem picks its group by the same m_type.
    switch (m_type) {
    case Twilio:
        // The dot is part of a flat key: the row is asked for the whole text, not for a nested
        // map. The names also differ from those sent: the phone is read here and goes out as
        // "accountPhone".
        m_phone = row.value(QStringLiteral("additionalData.phoneNumber")).toString();
        m_accountSid = row.value(QStringLiteral("additionalData.accountSid")).toString();
        break;
    case Maps:
        m_mapsHighwayOnly = flagOf(row, QStringLiteral("additionalData.mapsHighwayOnly"));
        m_mapsAvoidHighways = flagOf(row, QStringLiteral("additionalData.mapsAvoidHighways"));
        m_mapsAvoidTolls = flagOf(row, QStringLiteral("additionalData.mapsAvoidTolls"));
        m_mapsCloseBorders = flagOf(row, QStringLiteral("additionalData.mapsCloseBorders"));
        // The routing provider is the company's, whatever the record was saved under.
        m_mapsProvider = ConfigurationManager::instance().getStringValue(ConfigurationManager::MapProvider, 0);
        m_mapsRoutingType = int(row.value(QStringLiteral("additionalData.mapsRoutingType")).toUInt());
        break;
    case Driveroo:
        m_inspectionsFeedUuid = row.value(QStringLiteral("additionalData.inspectionsFeedUuid")).toString();
        m_workOrderFeedUuid = row.value(QStringLiteral("additionalData.workOrderFeedUuid")).toString();
        break;
    case Macropoint:
        m_partnerMacropointId = row.value(QStringLiteral("additionalData.partnerMacropointId")).toString();
        break;
    default:
        break;
    }
    emit dataChanged();
}

void ServiceProviderModel::saveItem()
{
    const QString path = savePath(kServiceProviders);
    if (path.isEmpty())
        return;
    // The type goes out as its enumerator name, so 2 is sent as "Maps" and 9 as "Macropoint".
    // Renaming an enumerator therefore changes what the server receives; the routing type below
    // works the same way.
    HttpParams body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("login"), m_login},
        {QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<ServiceType>().valueToKey(m_type))},
        {QStringLiteral("sandbox"), m_sandbox},
    };
    // Untouched, the stored secret stays as it is.
    if (m_passwordEdited)
        body.insert(QStringLiteral("password"), m_password);
    switch (m_type) {
    case Twilio:
        body.insert(QStringLiteral("accountPhone"), m_phone);
        body.insert(QStringLiteral("accountSid"), m_accountSid);
        break;
    case Maps:
        body.insert(QStringLiteral("highwayOnly"), m_mapsHighwayOnly);
        body.insert(QStringLiteral("avoidHighways"), m_mapsAvoidHighways);
        body.insert(QStringLiteral("avoidTolls"), m_mapsAvoidTolls);
        body.insert(QStringLiteral("closeBorders"), m_mapsCloseBorders);
        body.insert(QStringLiteral("routingType"),
                    QString::fromLatin1(QMetaEnum::fromType<RoutingType>().valueToKey(m_mapsRoutingType)));
        body.insert(QStringLiteral("provider"), m_mapsProvider);
        break;
    case Driveroo:
        body.insert(QStringLiteral("inspectionsFeedUuid"), m_inspectionsFeedUuid);
        body.insert(QStringLiteral("workOrderFeedUuid"), m_workOrderFeedUuid);
        break;
    case Macropoint:
        body.insert(QStringLiteral("partnerMacropointId"), m_partnerMacropointId);
        break;
    default:
        break;
    }
    // Taken before the request goes out, so that the reply can be told apart as the answer to a
    // creation.
    const bool created = isNew();
    sendSave(path, body, [this, created](const HttpResult &result) { saveReply(result, created); });
}

void ServiceProviderModel::saveReply(const HttpResult &result, bool created)
{
    // A reply can report success and still carry an error text; it then counts as failed and
    // leaves the fields, with any typed secret, as they are.
    const bool success = result.isSuccess() && result.errorString().isEmpty();
    if (success) {
        const QVariantMap row = result.firstRow();
        // A creation that answers with a row is read in full, which brings in the id and also
        // empties the secret. Once the editor has an id, or when the row is empty, only the
        // secret's state is settled below.
        if (created && isNew() && !row.isEmpty()) {
            readRecord(row);
        } else if (m_passwordEdited) {
            // Stored now (or cleared): the typed text is not kept beyond the save.
            m_passwordStored = !m_password.isEmpty();
            m_password.clear();
            m_passwordEdited = false;
            emit dataChanged();
        }
    }
    // Set before saved is emitted, so that a directly connected handler finds the text in place.
    // After a success the text is empty.
    setErrorText(result.errorString());
    emit saved(success);
}

#include "moc_serviceprovidermodel.cpp"
