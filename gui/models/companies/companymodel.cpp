#include "gui/models/companies/companymodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/documents/documentslistmodel.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QMetaEnum>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "Issued"), "issued", 100, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "Expiration"), "expiration", 110, 13, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "Document Type"), "documentTypeName", 250, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CompanyModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

} // namespace

CompanyModel::CompanyModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CompanyPage.qml"), parent)
    , m_filesModel(new FilesListHttpModel(QStringLiteral("company_files"), this))
    , m_businessTypeModel(new ComboBoxListModel(this))
    , m_documentsModel(new DocumentsListModel(QStringLiteral("company-document-types"), this))
{
    ConfigurationManager &config = ConfigurationManager::instance();
    m_macropointCarrierIdVisible.setValue(config.getValue(ConfigurationManager::MacropointEnabled).toBool());
    for (int value = VendorModel::None; value <= VendorModel::Partnership; ++value)
        m_businessTypeModel->addItem(VendorModel::businessTypeName(value), value);
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "CompanyModel"));
    connect(&config, &ConfigurationManager::configChanged, this, &CompanyModel::onConfigChanged);
}

TableModel *CompanyModel::filesModel() const
{
    return m_filesModel;
}

QAbstractListModel *CompanyModel::businessTypeModel() const
{
    return m_businessTypeModel;
}

QAbstractListModel *CompanyModel::documentsModel() const
{
    return m_documentsModel;
}

void CompanyModel::assign(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit dataChanged();
}

void CompanyModel::setCompanyName(const QString &value)
{
    assign(m_companyName, value);
}

void CompanyModel::setFirstName(const QString &value)
{
    assign(m_firstName, value);
}

void CompanyModel::setLastName(const QString &value)
{
    assign(m_lastName, value);
}

void CompanyModel::setAccountNumber(const QString &value)
{
    assign(m_accountNumber, value);
}

void CompanyModel::setAddress(const QString &value)
{
    assign(m_address, value);
}

void CompanyModel::setBankName(const QString &value)
{
    assign(m_bankName, value);
}

void CompanyModel::setBankNumber(const QString &value)
{
    assign(m_bankNumber, value);
}

void CompanyModel::setOriginatorIdentifier(const QString &value)
{
    assign(m_originatorIdentifier, value);
}

void CompanyModel::setCity(const QString &value)
{
    assign(m_city, value);
}

void CompanyModel::setComments(const QString &value)
{
    assign(m_comments, value);
}

void CompanyModel::setEmail(const QString &value)
{
    assign(m_email, value);
}

void CompanyModel::setName(const QString &value)
{
    assign(m_name, value);
}

void CompanyModel::setPhoneNumber(const QString &value)
{
    assign(m_phoneNumber, value);
}

void CompanyModel::setRouting(const QString &value)
{
    assign(m_routing, value);
}

void CompanyModel::setState(const QString &value)
{
    assign(m_state, value);
}

void CompanyModel::setTaxID(const QString &value)
{
    assign(m_taxID, value);
}

void CompanyModel::setCountry(const QString &value)
{
    assign(m_country, value);
}

void CompanyModel::setFaxNumber(const QString &value)
{
    assign(m_faxNumber, value);
}

void CompanyModel::setMcNumber(const QString &value)
{
    assign(m_mcNumber, value);
}

void CompanyModel::setUsdot(const QString &value)
{
    assign(m_usdot, value);
}

void CompanyModel::setUsdotPin(const QString &value)
{
    assign(m_usdotPin, value);
}

void CompanyModel::setMacropointCarrierId(const QString &value)
{
    assign(m_macropointCarrierId, value);
}

void CompanyModel::setZip(const QString &value)
{
    if (m_zip == value)
        return;
    m_zip = value;
    emit zipChanged();
}

void CompanyModel::setBusinessType(VendorModel::BusinessType type)
{
    if (m_businessType == type)
        return;
    m_businessType = type;
    emit businessTypeChanged();
}

void CompanyModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit dataChanged();
}

void CompanyModel::onConfigChanged(ConfigurationManager::ConfigurationName name, const QVariant &value, uint companyId)
{
    // The field follows the company-wide setting, the one it was read from; a
    // company's own value says nothing about it.
    if (name != ConfigurationManager::MacropointEnabled || companyId != 0)
        return;
    m_macropointCarrierIdVisible.setValue(value.toBool());
}

void CompanyModel::loadExisting()
{
    const quint64 serial = ++m_loadSerial;
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (id.isEmpty()) {
        setErrorText(tr("The company cannot be read: its record id is not valid."));
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { processLoad(serial, result); }, Qt::QueuedConnection);
    request->get(QStringLiteral("companies/%1").arg(id));
}

void CompanyModel::processLoad(quint64 serial, const HttpResult &result)
{
    // A later load has replaced this one; it ends with its own loaded().
    if (serial != m_loadSerial)
        return;
    recordData = result.firstRow();
    if (!result.isSuccess() || recordData.isEmpty()) {
        QString text = result.errorString();
        if (text.isEmpty() && recordData.isEmpty())
            text = tr("Not found!");
        setErrorText(text);
        emit loaded(false);
        return;
    }
    const auto text = [this](const char *key) {
        const QVariant value = recordData.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    m_companyName = text("companyName");
    m_firstName = text("firstName");
    m_lastName = text("lastName");
    m_accountNumber = text("accountNumber");
    m_address = text("address");
    m_bankName = text("bankName");
    m_bankNumber = text("bankNumber");
    m_originatorIdentifier = text("originatorIdentifier");
    m_city = text("city");
    m_comments = text("comments");
    m_email = text("email");
    m_name = text("name");
    m_phoneNumber = text("phoneNumber");
    m_routing = text("routing");
    m_state = text("state");
    m_taxID = text("taxId");
    m_zip = text("zip");
    m_country = text("country");
    m_faxNumber = text("faxNumber");
    m_mcNumber = text("mcNumber");
    m_usdot = text("usdot");
    m_usdotPin = text("usdotPin");
    m_macropointCarrierId = text("macropointId");
    m_active = recordData.value(QStringLiteral("active")).toBool();
    emit zipChanged();
    emit dataChanged();
    setBusinessType(VendorModel::BusinessType(VendorModel::businessTypeFromKey(text("businessType"))));
    emit loaded(false);
}

void CompanyModel::loadCounters()
{
    requestCounters(QStringLiteral("companies"), [this](const QVariantMap &counts) {
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
    });
}

void CompanyModel::updateChildModels()
{
    m_filesModel->setForeignKey(QStringLiteral("companies"), itemId());
    m_documentsModel->setForeignKey(QStringLiteral("companies"), itemId());
}

void CompanyModel::validate()
{
    const QVariant mainCompany = ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID);
    if (!isNew() && !m_active && !itemId().isEmpty() && itemId() == mainCompany.toString()) {
        setErrorText(tr("Cannot deactivate main Company! Please change it on the Preferences and then deactivate!"));
        emit validated(false);
        return;
    }
    emit validated(true);
}

QVariantMap CompanyModel::body() const
{
    // A business type without a name goes back as the server sent it.
    QVariant businessType;
    if (const char *key = QMetaEnum::fromType<VendorModel::BusinessType>().valueToKey(m_businessType))
        businessType = QString::fromLatin1(key);
    else if (const QVariant loaded = recordData.value(QStringLiteral("businessType")); loaded.isValid() && !loaded.isNull())
        businessType = loaded;
    else
        businessType = QString();
    return {
        {QStringLiteral("companyName"), m_companyName.isEmpty() ? m_name : m_companyName},
        {QStringLiteral("firstName"), m_firstName},
        {QStringLiteral("lastName"), m_lastName},
        {QStringLiteral("accountNumber"), m_accountNumber},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("bankName"), m_bankName},
        {QStringLiteral("bankNumber"), m_bankNumber},
        {QStringLiteral("originatorIdentifier"), m_originatorIdentifier},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("phoneNumber"), m_phoneNumber},
        {QStringLiteral("routing"), m_routing},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("taxId"), m_taxID},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("faxNumber"), m_faxNumber},
        {QStringLiteral("mcNumber"), m_mcNumber},
        {QStringLiteral("usdot"), m_usdot},
        {QStringLiteral("usdotPin"), m_usdotPin},
        {QStringLiteral("macropointId"), m_macropointCarrierId},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("businessType"), businessType},
    };
}

void CompanyModel::saveItem()
{
    if (!VendorModel::isValidTaxId(m_taxID)) {
        setErrorText(VendorModel::taxIdFormatMessage());
        emit saved(false);
        return;
    }
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (!isNew() && id.isEmpty()) {
        setErrorText(tr("The company cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &CompanyModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(QStringLiteral("companies"), body());
    else
        request->put(QStringLiteral("companies/%1").arg(id), body());
}

#include "moc_companymodel.cpp"
