#include "gui/models/settlements/settlementslistmodel.h"

SettlementsListModel::SettlementsListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("settlements"), parent)
{
}

#include "moc_settlementslistmodel.cpp"
