#include "gui/models/tables/tablefiltercolumn.h"

#include <QStringList>

TableFilterColumn::TableFilterColumn(QObject *parent)
    : QObject(parent)
{
}

TableFilterColumn::TableFilterColumn(const QString &name, const QVariant &value, const QString &operation,
                                     const QString &condition, bool groupOr)
    : m_name(name)
    , m_value(value)
    , m_operation(operation)
    , m_condition(condition)
    , m_groupOr(groupOr)
{
}

TableFilterColumn *TableFilterColumn::createObject(const QVariantMap &arguments) const
{
    return new TableFilterColumn(arguments.value(QStringLiteral("name")).toString(),
                                 arguments.value(QStringLiteral("value")),
                                 arguments.value(QStringLiteral("operator")).toString(),
                                 arguments.value(QStringLiteral("condition")).toString(), false);
}

bool TableFilterColumn::isEmpty() const
{
    if (m_name.isEmpty() || m_operation.isEmpty())
        return true;
    return m_value.toString().isEmpty() && m_value.toStringList().isEmpty();
}

bool TableFilterColumn::joinsByOr() const
{
    return m_condition.simplified().toUpper() == QLatin1String("OR");
}

void TableFilterColumn::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void TableFilterColumn::setValue(const QVariant &value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void TableFilterColumn::setOperation(const QString &operation)
{
    if (m_operation == operation)
        return;
    m_operation = operation;
    emit operationChanged();
}

void TableFilterColumn::setCondition(const QString &condition)
{
    if (m_condition == condition)
        return;
    m_condition = condition;
    emit conditionChanged();
}

void TableFilterColumn::setGroupOr(bool groupOr)
{
    if (m_groupOr == groupOr)
        return;
    m_groupOr = groupOr;
    emit groupOrChanged();
}

#include "moc_tablefiltercolumn.cpp"
