#include "gui/models/orders/orderfilemodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QMetaEnum>
#include <QStringList>

OrderFileModel::OrderFileModel(QObject *parent)
    : BaseFileModel(QStringLiteral("qrc:///qml/pages/edit/OrderFilePage.qml"), QStringLiteral("orders"), parent)
    , m_typeModel(new ComboBoxListModel(this))
{
    for (int value = int(Type::None); value <= int(Type::LumperTicket); ++value)
        m_typeModel->addItem(typeText(value), value, QString());
}

void OrderFileModel::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit dataChanged();
}

void OrderFileModel::setApproved(bool approved)
{
    if (m_approved == approved)
        return;
    m_approved = approved;
    emit dataChanged();
}

QString OrderFileModel::typeText(int value)
{
    switch (Type(value)) {
    case Type::None:
        return tr("NONE");
    case Type::POD:
        return tr("POD");
    case Type::RC:
        return tr("RC");
    case Type::BOL:
        return tr("BOL");
    case Type::Invoice:
        return tr("Invoice");
    case Type::Receipt:
        return tr("Receipt");
    case Type::ScaleTicket:
        return tr("Scale Ticket");
    case Type::LumperTicket:
        return tr("Lumper Ticket");
    default:
        return QString();
    }
}

QString OrderFileModel::typesText(const QString &keys)
{
    if (keys.isEmpty())
        return QString();
    QStringList texts;
    for (const QString &key : keys.split(QLatin1Char(',')))
        texts.append(typeText(int(typeFromKey(key.trimmed()))));
    return texts.join(QStringLiteral(", "));
}

OrderFileModel::Type OrderFileModel::typeFromKey(const QString &key)
{
    bool known = false;
    const int value = QMetaEnum::fromType<Type>().keyToValue(key.toLatin1().constData(), &known);
    return known ? Type(value) : Type(-1);
}

void OrderFileModel::clearFileData()
{
    m_type = Type::None;
    m_approved = true;
}

QVariantMap OrderFileModel::fileFields()
{
    QVariantMap fields = BaseFileModel::fileFields();
    fields.insert(QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(int(m_type))));
    fields.insert(QStringLiteral("approved"), m_approved);
    return fields;
}

void OrderFileModel::readFileFields(const QVariantMap &row)
{
    m_type = typeFromKey(row.value(QStringLiteral("type")).toString());
    m_approved = row.value(QStringLiteral("approved")).toBool();
}

QString orderFileTypeName(OrderFileModel::Type type)
{
    return OrderFileModel::typeText(int(type));
}

int orderFileTypeCode(OrderFileModel::Type type)
{
    switch (type) {
    case OrderFileModel::Type::None:
        return 8;
    case OrderFileModel::Type::POD:
        return 4;
    case OrderFileModel::Type::RC:
        return 2;
    case OrderFileModel::Type::BOL:
        return 3;
    case OrderFileModel::Type::Invoice:
        return 1;
    case OrderFileModel::Type::Receipt:
        return 5;
    case OrderFileModel::Type::ScaleTicket:
        return 7;
    case OrderFileModel::Type::LumperTicket:
        return 6;
    }
    return 100;
}

#include "moc_orderfilemodel.cpp"
