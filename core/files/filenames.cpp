#include "core/files/filenames.h"

QString availableFileName(const QString &fileName, const QStringList &names)
{
    if (!names.contains(fileName))
        return fileName;
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1(%2).%3").arg(baseName, QString::number(n), suffix);
        if (!names.contains(candidate))
            return candidate;
    }
}
