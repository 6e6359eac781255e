#pragma once

#include <QString>
#include <QStringList>

namespace standin {

// One named step of the schema; applied once, in list order, and recorded.
struct Migration
{
    QString name;
    QStringList statements;
};

} // namespace standin
