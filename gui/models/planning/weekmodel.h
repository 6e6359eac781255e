#pragma once

#include "gui/models/pickers/comboboxlistmodel.h"

#include <QDate>

// The week choice of the planning board's trucks table: next week, this week and
// the three before, each valued by its offset in weeks from the current one and
// shown as its Monday to the Monday after ("14 Dec. - 21 Dec. 2026").
class WeekModel : public ComboBoxListModel
{
    Q_OBJECT
public:
    explicit WeekModel(QObject *parent = nullptr);

    // Replaces the rows, in one reset, with the weeks around today's.
    void fillWeeks(const QDate &today);
};
