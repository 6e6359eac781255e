#include "gui/models/pickers/multicomboboxitem.h"

MultiComboBoxItem::MultiComboBoxItem(QObject *parent)
    : QObject(parent)
{
}

void MultiComboBoxItem::setName(const QString &name)
{
    m_name = name;
    emit nameChanged();
}

void MultiComboBoxItem::setValue(const QVariant &value)
{
    m_value = value;
    emit valueChanged();
}

void MultiComboBoxItem::setChecked(bool checked)
{
    m_checked = checked;
    emit checkedChanged();
}

#include "moc_multicomboboxitem.cpp"
