#include "gui/models/pickers/gendercomboboxlistmodel.h"

GenderComboBoxListModel::GenderComboBoxListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    addItem(genderName(1), 1);
    addItem(genderName(2), 2);
}

QString GenderComboBoxListModel::genderName(int value)
{
    switch (value) {
    case None: return QString();
    case Male: return tr("Male");
    case Female: return tr("Female");
    default: return {};
    }
}

#include "moc_gendercomboboxlistmodel.cpp"
