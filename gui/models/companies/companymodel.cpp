#include "gui/models/companies/companymodel.h"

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
    : BusinessEditModel(QStringLiteral("qrc:///qml/pages/edit/CompanyPage.qml"), QStringLiteral("companies"),
                        QStringLiteral("company_files"), tr("The company cannot be read: its record id is not valid."),
                        tr("The company cannot be saved: its record id is not valid."), parent)
    , m_businessTypeModel(new ComboBoxListModel(this))
    , m_documentsModel(new DocumentsListModel(QStringLiteral("company-document-types"), this))
{
    ConfigurationManager &config = ConfigurationManager::instance();
    m_macropointCarrierIdVisible.setValue(config.getValue(ConfigurationManager::MacropointEnabled).toBool());
    for (int value = VendorModel::None; value <= VendorModel::Partnership; ++value)
        m_businessTypeModel->addItem(VendorModel::businessTypeName(value), value);
    files()->initColumns(ColumnSpec::build(kFileColumns, "CompanyModel"));
    connect(&config, &ConfigurationManager::configChanged, this, &CompanyModel::onConfigChanged);
}

QAbstractListModel *CompanyModel::businessTypeModel() const
{
    return m_businessTypeModel;
}

QAbstractListModel *CompanyModel::documentsModel() const
{
    return m_documentsModel;
}

void CompanyModel::setCompanyName(const QString &value)
{
    assignField(m_companyName, value);
}

void CompanyModel::setUsdotPin(const QString &value)
{
    assignField(m_usdotPin, value);
}

void CompanyModel::setMacropointCarrierId(const QString &value)
{
    assignField(m_macropointCarrierId, value);
}

void CompanyModel::setBusinessType(VendorModel::BusinessType type)
{
    if (m_businessType == type)
        return;
    m_businessType = type;
    emit businessTypeChanged();
}

void CompanyModel::onConfigChanged(ConfigurationManager::ConfigurationName name, const QVariant &value, uint companyId)
{
    // The field follows the company-wide setting, the one it was read from; a
    // company's own value says nothing about it.
    if (name != ConfigurationManager::MacropointEnabled || companyId != 0)
        return;
    m_macropointCarrierIdVisible.setValue(value.toBool());
}

void CompanyModel::readRecord()
{
    BusinessEditModel::readRecord();
    m_companyName = recordText("companyName");
    m_usdotPin = recordText("usdotPin");
    m_macropointCarrierId = recordText("macropointId");
}

void CompanyModel::readKinds()
{
    setBusinessType(VendorModel::BusinessType(VendorModel::businessTypeFromKey(recordText("businessType"))));
}

void CompanyModel::updateChildModels()
{
    BusinessEditModel::updateChildModels();
    m_documentsModel->setForeignKey(QStringLiteral("companies"), itemId());
}

void CompanyModel::validate()
{
    const QVariant mainCompany = ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID);
    if (!isNew() && !active() && !itemId().isEmpty() && itemId() == mainCompany.toString()) {
        setErrorText(tr("Cannot deactivate main Company! Please change it on the Preferences and then deactivate!"));
        emit validated(false);
        return;
    }
    emit validated(true);
}

QVariantMap CompanyModel::body() const
{
    QVariantMap body = BusinessEditModel::body();
    body.insert(QStringLiteral("companyName"), m_companyName.isEmpty() ? name() : m_companyName);
    body.insert(QStringLiteral("usdotPin"), m_usdotPin);
    body.insert(QStringLiteral("macropointId"), m_macropointCarrierId);
    body.insert(QStringLiteral("businessType"), keyOrLoaded(QMetaEnum::fromType<VendorModel::BusinessType>(),
                                                            m_businessType, QStringLiteral("businessType")));
    return body;
}


#include "moc_companymodel.cpp"
