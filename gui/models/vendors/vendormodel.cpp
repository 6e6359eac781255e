#include "gui/models/vendors/vendormodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/columnspec.h"

#include <QMetaEnum>
#include <QRegularExpression>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("VendorModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("VendorModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("VendorModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("VendorModel", "Expiration"), "expiration", 110, 13, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("VendorModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

int valueOfKey(const QMetaEnum &meta, const QString &key)
{
    // Exact names only: keyToValue would also take "VendorModel::Staff".
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (key == QLatin1String(meta.key(i)))
            return meta.value(i);
    }
    return -1;
}

// The enumerator's name; a value without one goes back as the server sent it.
QVariant keyOrLoaded(const QMetaEnum &meta, int value, const QVariantMap &record, const QString &key)
{
    if (const char *name = meta.valueToKey(value))
        return QString::fromLatin1(name);
    const QVariant loaded = record.value(key);
    return loaded.isValid() && !loaded.isNull() ? loaded : QVariant(QString());
}

} // namespace

VendorModel::VendorModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/VendorPage.qml"), parent)
    , m_typeModel(new ComboBoxListModel(this))
    , m_businessTypeModel(new ComboBoxListModel(this))
    , m_filesModel(new FilesListHttpModel(QStringLiteral("vendor_files"), this))
{
    m_typeModel->addItem(tr(" "), NA);
    m_typeModel->addItem(tr("Driver"), Driver);
    m_typeModel->addItem(tr("Staff"), Staff);
    for (int value = None; value <= Partnership; ++value)
        m_businessTypeModel->addItem(businessTypeText(value), value);
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "VendorModel"));
    setQbEnabled(QBAll);
}

QAbstractListModel *VendorModel::typeModel() const
{
    return m_typeModel;
}

QAbstractListModel *VendorModel::businessTypeModel() const
{
    return m_businessTypeModel;
}

TableModel *VendorModel::filesModel() const
{
    return m_filesModel;
}

void VendorModel::assign(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit dataChanged();
}

void VendorModel::setVendorName(const QString &value)
{
    assign(m_vendorName, value);
}

void VendorModel::setFirstName(const QString &value)
{
    assign(m_firstName, value);
}

void VendorModel::setLastName(const QString &value)
{
    assign(m_lastName, value);
}

void VendorModel::setAccountNumber(const QString &value)
{
    assign(m_accountNumber, value);
}

void VendorModel::setAddress(const QString &value)
{
    assign(m_address, value);
}

void VendorModel::setBankName(const QString &value)
{
    assign(m_bankName, value);
}

void VendorModel::setBankNumber(const QString &value)
{
    assign(m_bankNumber, value);
}

void VendorModel::setOriginatorIdentifier(const QString &value)
{
    assign(m_originatorIdentifier, value);
}

void VendorModel::setCity(const QString &value)
{
    assign(m_city, value);
}

void VendorModel::setComments(const QString &value)
{
    assign(m_comments, value);
}

void VendorModel::setEmail(const QString &value)
{
    assign(m_email, value);
}

void VendorModel::setName(const QString &value)
{
    assign(m_name, value);
}

void VendorModel::setPhoneNumber(const QString &value)
{
    assign(m_phoneNumber, value);
}

void VendorModel::setRouting(const QString &value)
{
    assign(m_routing, value);
}

void VendorModel::setState(const QString &value)
{
    assign(m_state, value);
}

void VendorModel::setTaxID(const QString &value)
{
    assign(m_taxID, value);
}

void VendorModel::setCountry(const QString &value)
{
    assign(m_country, value);
}

void VendorModel::setFaxNumber(const QString &value)
{
    assign(m_faxNumber, value);
}

void VendorModel::setMcNumber(const QString &value)
{
    assign(m_mcNumber, value);
}

void VendorModel::setUsdot(const QString &value)
{
    assign(m_usdot, value);
}

void VendorModel::setZip(const QString &value)
{
    if (m_zip == value)
        return;
    m_zip = value;
    emit zipChanged();
}

void VendorModel::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void VendorModel::setBusinessType(BusinessType type)
{
    if (m_businessType == type)
        return;
    m_businessType = type;
    emit businessTypeChanged();
}

void VendorModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit dataChanged();
}

void VendorModel::setF1099(bool f1099)
{
    if (m_f1099 == f1099)
        return;
    m_f1099 = f1099;
    emit dataChanged();
}

bool VendorModel::isValidTaxId(const QString &taxId)
{
    // [0-9], not \d: the pattern matches Unicode digits.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2}-[0-9]{7}|[0-9]{3}-[0-9]{2}-[0-9]{4}")));
    return pattern.match(taxId).hasMatch();
}

QString VendorModel::taxIdFormatMessage()
{
    return QStringLiteral("Tax ID should be in one of the following formats: XX-XXXXXXX or XXX-XX-XXXX");
}

QString VendorModel::vendorTypeText(int value)
{
    switch (value) {
    case NA:
        return tr(" ");
    case Driver:
        return tr("Driver");
    case Staff:
        return tr("Staff");
    default:
        return QString();
    }
}

QString VendorModel::businessTypeText(int value)
{
    switch (value) {
    case CCorp:
        return tr("C Corp");
    case SCorp:
        return tr("S Corp");
    case SoleProprietorship:
        return tr("Sole Proprietorship");
    default:
        return QString::fromLatin1(QMetaEnum::fromType<BusinessType>().valueToKey(value));
    }
}

int VendorModel::typeFromKey(const QString &key)
{
    return valueOfKey(QMetaEnum::fromType<Type>(), key);
}

int VendorModel::businessTypeFromKey(const QString &key)
{
    return valueOfKey(QMetaEnum::fromType<BusinessType>(), key);
}

void VendorModel::loadExisting()
{
    const quint64 serial = ++m_loadSerial;
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (id.isEmpty()) {
        setErrorText(tr("The vendor cannot be read: its record id is not valid."));
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { processLoad(serial, result); }, Qt::QueuedConnection);
    request->get(QStringLiteral("vendors/%1").arg(id));
}

void VendorModel::processLoad(quint64 serial, const HttpResult &result)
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
        m_vendorName = text("vendorName");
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
    m_active = recordData.value(QStringLiteral("active")).toBool();
    m_f1099 = recordData.value(QStringLiteral("f1099")).toBool();
    emit zipChanged();
    emit dataChanged();
    setType(Type(typeFromKey(text("type"))));
    setBusinessType(BusinessType(businessTypeFromKey(text("businessType"))));
    emit loaded(false);
}

void VendorModel::loadCounters()
{
    requestCounters(QStringLiteral("vendors"), [this](const QVariantMap &counts) {
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
    });
}

void VendorModel::updateChildModels()
{
    m_filesModel->setForeignKey(QStringLiteral("vendors"), itemId());
}

QVariantMap VendorModel::body() const
{
    return {
        {QStringLiteral("vendorName"), m_vendorName.isEmpty() ? m_name : m_vendorName},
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
        {QStringLiteral("type"), keyOrLoaded(QMetaEnum::fromType<Type>(), m_type, recordData, QStringLiteral("type"))},
        {QStringLiteral("businessType"),
         keyOrLoaded(QMetaEnum::fromType<BusinessType>(), m_businessType, recordData, QStringLiteral("businessType"))},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("f1099"), m_f1099},
    };
}

void VendorModel::saveItem()
{
    if (!isValidTaxId(m_taxID)) {
        setErrorText(taxIdFormatMessage());
        emit saved(false);
        return;
    }
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (!isNew() && id.isEmpty()) {
        setErrorText(tr("The vendor cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &VendorModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(QStringLiteral("vendors"), body());
    else
        request->put(QStringLiteral("vendors/%1").arg(id), body());
}

#include "moc_vendormodel.cpp"
