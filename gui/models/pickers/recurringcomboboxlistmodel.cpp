#include "gui/models/pickers/recurringcomboboxlistmodel.h"

RecurringComboBoxListModel::RecurringComboBoxListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    addItem(recurringName(0), 0);
    addItem(recurringName(1), 1);
    addItem(recurringName(2), 2);
    addItem(recurringName(3), 3);
}

QString RecurringComboBoxListModel::recurringName(int value)
{
    switch (value) {
    case None: return tr(" ");
    case Weekly: return tr("Weekly");
    case Biweekly: return tr("Biweekly");
    case Monthly: return tr("Monthly");
    case OneTime: return tr("One Time");
    default: return {};
    }
}

#include "moc_recurringcomboboxlistmodel.cpp"
