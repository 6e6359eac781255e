#include "gui/quickitems/dialogs/filesavedialog.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcFileSaveDialog, "tms.dialogs.save")

namespace {

// Longest path the callers' file systems take (Windows' MAX_PATH without the terminator).
constexpr qsizetype kMaxPathLength = 259;

} // namespace

FileSaveDialog::FileSaveDialog(QQuickItem *parent)
    : FileDialogItem(parent)
{
}

void FileSaveDialog::fileNameSet(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty())
        setNameFilters({QStringLiteral("File (*.%1)").arg(suffix)});
}

void FileSaveDialog::prepareOptions(FileDialogOptions &options) const
{
    const QString name = fileName();
    if (m_selectFolder) {
        // Accept mode and proposed files stay as an earlier open() left them.
        options.fileMode = FileDialogOptions::Directory;
        // A named folder that is not there (any more) gives way to the start folder.
        const QFileInfo named(name);
        options.initialDirectory =
            name.isEmpty() || !named.isDir() ? folder() : QUrl::fromLocalFile(named.absoluteFilePath());
    } else {
        options.fileMode = FileDialogOptions::AnyFile;
        options.acceptMode = FileDialogOptions::AcceptSave;
        options.startAt(folderAsSet(), name);
    }
    // The type chosen for the file, not the proposed name's ("Vendors List
    // 2026-12-30" has none).
    options.defaultSuffix = filterSuffix();
    if (options.defaultSuffix.isEmpty() && !name.isEmpty())
        options.defaultSuffix = QFileInfo(name).suffix();
    options.requiredSuffixes = m_selectFolder ? QStringList() : filterSuffixes();
}

QStringList FileSaveDialog::filterSuffixes() const
{
    const QStringList filters = nameFilters();
    if (filters.isEmpty())
        return {};
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)(?=[\\s;)]|$)"));
    QStringList suffixes;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(filters.first()); it.hasNext();)
        suffixes.append(it.next().captured(1));
    return suffixes;
}

QString FileSaveDialog::filterSuffix() const
{
    return filterSuffixes().value(0);
}

QUrl FileSaveDialog::chosenFile(const QUrl &file) const
{
    const QStringList suffixes = filterSuffixes();
    if (m_selectFolder || suffixes.isEmpty() || !file.isLocalFile())
        return file;
    return QUrl::fromLocalFile(FileDialogOptions::withRequiredSuffix(file.toLocalFile(), suffixes));
}

QString FileSaveDialog::safeFilePath(const QString &folder, const QString &fileName)
{
    static const QRegularExpression forbidden(QStringLiteral("[%1]").arg(
        QRegularExpression::escape(QStringLiteral("\\/:;*?\"<>|"))));
    QString name = fileName;
    name.remove(forbidden);

    const QString path = folder + QLatin1Char('/') + name;
    if (path.size() <= kMaxPathLength)
        return path;

    // Too long: shorten the name, keeping its extension; never cut into the folder.
    const QString suffix = QFileInfo(name).suffix();
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const qsizetype room = kMaxPathLength - folder.size() - 1 - extension.size();
    if (room < 1) {
        qCWarning(lcFileSaveDialog) << "No room for a file name in" << folder;
        return {};
    }
    return folder + QLatin1Char('/') + name.left(name.size() - extension.size()).left(room) + extension;
}

#include "moc_filesavedialog.cpp"
