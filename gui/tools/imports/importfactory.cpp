#include "gui/tools/imports/importfactory.h"

ImportFactory::ImportFactory(QObject *parent)
    : QObject(parent)
{
}

QObject *ImportFactory::model(const QString &name) const
{
    Q_UNUSED(name)
    return nullptr;
}
