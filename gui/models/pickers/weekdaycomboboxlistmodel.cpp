#include "gui/models/pickers/weekdaycomboboxlistmodel.h"

WeekDayComboBoxListModel::WeekDayComboBoxListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    addItem(weekDayName(0), 0);
    addItem(weekDayName(1), 1);
    addItem(weekDayName(2), 2);
    addItem(weekDayName(3), 3);
    addItem(weekDayName(4), 4);
    addItem(weekDayName(5), 5);
    addItem(weekDayName(6), 6);
    addItem(weekDayName(7), 7);
}

QString WeekDayComboBoxListModel::weekDayName(int value)
{
    switch (value) {
    case None: return tr(" ");
    case Monday: return tr("Monday");
    case Tuesday: return tr("Tuesday");
    case Wednesday: return tr("Wednesday");
    case Thursday: return tr("Thursday");
    case Friday: return tr("Friday");
    case Saturday: return tr("Saturday");
    case Sunday: return tr("Sunday");
    default: return {};
    }
}

#include "moc_weekdaycomboboxlistmodel.cpp"
