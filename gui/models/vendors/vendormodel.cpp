#include "gui/models/vendors/vendormodel.h"

#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/tools/quickbooks/qbvendorsprocessor.h"

#include <QMetaEnum>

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

} // namespace

VendorModel::VendorModel(QObject *parent)
    : BusinessEditModel(QStringLiteral("qrc:///qml/pages/edit/VendorPage.qml"), QStringLiteral("vendors"),
                        QStringLiteral("vendor_files"), tr("The vendor cannot be read: its record id is not valid."),
                        tr("The vendor cannot be saved: its record id is not valid."), parent)
    , m_typeModel(new ComboBoxListModel(this))
    , m_businessTypeModel(new ComboBoxListModel(this))
{
    m_typeModel->addItem(tr(" "), NA);
    m_typeModel->addItem(tr("Driver"), Driver);
    m_typeModel->addItem(tr("Staff"), Staff);
    for (int value = None; value <= Partnership; ++value)
        m_businessTypeModel->addItem(businessTypeText(value), value);
    files()->initColumns(ColumnSpec::build(kFileColumns, "VendorModel"));
    setQbProcessor(new QBVendorsProcessor);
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

void VendorModel::setVendorName(const QString &value)
{
    assignField(m_vendorName, value);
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

void VendorModel::setF1099(bool f1099)
{
    assignField(m_f1099, f1099);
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

void VendorModel::readRecord()
{
    BusinessEditModel::readRecord();
    m_vendorName = recordText("vendorName");
    m_f1099 = recordData.value(QStringLiteral("f1099")).toBool();
}

void VendorModel::readKinds()
{
    setType(Type(typeFromKey(recordText("type"))));
    setBusinessType(BusinessType(businessTypeFromKey(recordText("businessType"))));
}

QVariantMap VendorModel::body() const
{
    QVariantMap body = BusinessEditModel::body();
    body.insert(QStringLiteral("vendorName"), m_vendorName.isEmpty() ? name() : m_vendorName);
    body.insert(QStringLiteral("type"), keyOrLoaded(QMetaEnum::fromType<Type>(), m_type, QStringLiteral("type")));
    body.insert(QStringLiteral("businessType"),
                keyOrLoaded(QMetaEnum::fromType<BusinessType>(), m_businessType, QStringLiteral("businessType")));
    body.insert(QStringLiteral("f1099"), m_f1099);
    return body;
}


#include "moc_vendormodel.cpp"
