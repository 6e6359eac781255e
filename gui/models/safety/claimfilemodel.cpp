#include "gui/models/safety/claimfilemodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QMetaEnum>

ClaimFileModel::ClaimFileModel(QObject *parent)
    : BaseFileModel(QStringLiteral("qrc:///qml/pages/edit/ClaimFilePage.qml"), QStringLiteral("claims"), parent)
    , m_typeModel(new ComboBoxListModel(this))
{
    for (int value = int(Type::None); value <= int(Type::Other); ++value)
        m_typeModel->addItem(typeText(value), value, QString());
}

void ClaimFileModel::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit dataChanged();
}

QString ClaimFileModel::typeText(int value)
{
    switch (Type(value)) {
    case Type::None:
        return tr("NONE");
    case Type::RC:
        return tr("RC");
    case Type::BOL:
        return tr("BOL");
    case Type::ClaimReport:
        return tr("Claim Report");
    case Type::ReleaseLetter:
        return tr("Release Letter");
    case Type::Invoice:
        return tr("Invoice");
    case Type::Other:
        return tr("Other");
    default:
        return QString();
    }
}

void ClaimFileModel::clearFileData()
{
    m_type = Type::None;
}

QVariantMap ClaimFileModel::fileFields()
{
    QVariantMap fields = BaseFileModel::fileFields();
    fields.insert(QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(int(m_type))));
    return fields;
}

void ClaimFileModel::readFileFields(const QVariantMap &row)
{
    bool known = false;
    const QByteArray key = row.value(QStringLiteral("type")).toString().toLatin1();
    const int value = QMetaEnum::fromType<Type>().keyToValue(key.constData(), &known);
    m_type = known ? Type(value) : Type(-1);
}

QString claimFileTypeText(ClaimFileModel::Type type)
{
    return ClaimFileModel::typeText(int(type));
}

#include "moc_claimfilemodel.cpp"
