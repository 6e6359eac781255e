/*
 * Parses a CSV of codes into one list that function-level statics keep for the whole process, then
 * copies it into each model as it is built. The first constructor triggers the read, and later
 * ones reuse the list. setSourcePath empties it, so the next model built reads the new file.
 */
#include "gui/models/safety/violationlistmodel.h"

#include "gui/tools/files/tableexport.h"

#include <QFile>
#include <QList>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcViolations, "tms.safety.violations")

struct Violation
{
    QString code;
    QString text;
};

QString &sourcePath()
{
    static QString path = QStringLiteral(":/res/models/violation_codes.csv");
    return path;
}

int &readCount()
{
    static int count = 0;
    return count;
}

QList<Violation> &violations()
{
    static QList<Violation> list;
    return list;
}

// Fills the shared list unless it holds codes already; a file that cannot be read
// leaves it empty, so the next model tries again.
const QList<Violation> &loadedViolations()
{
    QList<Violation> &list = violations();
    if (!list.isEmpty())
        return list;
    QFile file(sourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return list;
    // Counted only after a successful open, so a missing file does not show up in reads().
    ++readCount();
    // fromUtf8 drops the byte-order mark.
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(file.readAll()));
    list.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() != 6)
            qCWarning(lcViolations, "%s, line %lld: %lld fields instead of 6", qPrintable(file.fileName()),
                      static_cast<long long>(i + 1), static_cast<long long>(row.size()));
        // A short row is logged yet still added: value() returns an empty string for a field that
        // is not there instead of asserting as at() would.
        const QString code = row.value(1);
        list.append({code, code + QLatin1Char(' ') + row.value(2)});
    }
    return list;
}

} // namespace

ViolationListModel::ViolationListModel(QObject *parent)
    : SuggestionsListModel(parent)
{
    for (const Violation &violation : loadedViolations())
        addItem(violation.code, violation.text);
}

void ViolationListModel::setSourcePath(const QString &path)
{
    if (sourcePath() == path)
        return;
    sourcePath() = path;
    // The empty list is what tells loadedViolations to read again; the read count carries on.
    violations().clear();
}

int ViolationListModel::reads()
{
    return readCount();
}

#include "moc_violationlistmodel.cpp"
