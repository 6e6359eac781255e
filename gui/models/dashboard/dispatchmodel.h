#pragma once

#include "gui/models/dashboard/dayrangelistmodel.h"

// The "Dispatch" widget: the server's figures on "widgets/dispatch".
class DispatchModel : public DayRangeListModel
{
    Q_OBJECT

public:
    explicit DispatchModel(QObject *parent = nullptr);
};
