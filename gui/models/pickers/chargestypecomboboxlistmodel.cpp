#include "gui/models/pickers/chargestypecomboboxlistmodel.h"

ChargesTypeComboBoxListModel::ChargesTypeComboBoxListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    addItem(typeName(1), 1);
    addItem(typeName(2), 2);
    addItem(typeName(3), 3);
}

QString ChargesTypeComboBoxListModel::typeName(int value)
{
    switch (value) {
    case None: return tr(" ");
    case Deduction: return tr("Deduction");
    case Reimbursement: return tr("Reimbursement");
    case Earnings: return tr("Earnings");
    default: return {};
    }
}

#include "moc_chargestypecomboboxlistmodel.cpp"
