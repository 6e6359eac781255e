/*
 * Turns one date into the five week rows, so the list stays as it was until fillWeeks() is called
 * again.
 */
#include "gui/models/planning/weekmodel.h"

#include <QLocale>

WeekModel::WeekModel(QObject *parent)
    : ComboBoxListModel(parent)
{
}

void WeekModel::fillWeeks(const QDate &today)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // dayOfWeek() runs from 1 to 7, so a Thursday gives -3 and a Sunday -6.
    const int monday = 1 - today.dayOfWeek();
    QList<Item> weeks;
    for (const int offset : {1, 0, -1, -2, -3}) {
        const QDate first = today.addDays(7 * offset + monday);
        const QString text = english.toString(first, QStringLiteral("dd MMM.")) + QStringLiteral(" - ")
                             + english.toString(first.addDays(7), QStringLiteral("dd MMM. yyyy"));
        weeks.append({text, offset, QString(), QVariant()});
    }
    resetItems(weeks);
}

#include "moc_weekmodel.cpp"
