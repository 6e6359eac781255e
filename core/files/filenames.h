#pragma once

#include <QString>
#include <QStringList>

// fileName, or the first "base(n).suffix" that names does not hold yet
// ("report.final.pdf" -> "report(1).final.pdf").
QString availableFileName(const QString &fileName, const QStringList &names);
