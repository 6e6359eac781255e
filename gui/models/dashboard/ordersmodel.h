#pragma once

#include "gui/models/dashboard/dayrangelistmodel.h"

// The "Orders" widget: the server's figures on "widgets/orders".
class OrdersModel : public DayRangeListModel
{
    Q_OBJECT

public:
    explicit OrdersModel(QObject *parent = nullptr);
};
