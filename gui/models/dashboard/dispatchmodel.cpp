/*
 * Binds the shared day-range list to the dispatch figures' request path.
 */
#include "gui/models/dashboard/dispatchmodel.h"

DispatchModel::DispatchModel(QObject *parent)
    : DayRangeListModel(QStringLiteral("widgets/dispatch"), parent)
{
}

#include "moc_dispatchmodel.cpp"
