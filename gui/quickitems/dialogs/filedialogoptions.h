#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// What a file dialog is asked to show. Its enumerations keep the names and values
// of Qt's platform file dialog options; pages read them as "FileMode" of tms.enums
// (FileMode.ExistingFiles, ...).
class FileDialogOptions
{
    Q_GADGET
public:
    enum FileMode { AnyFile = 0, ExistingFile = 1, Directory = 2, ExistingFiles = 3, DirectoryOnly = 4 };
    Q_ENUM(FileMode)
    enum AcceptMode { AcceptOpen = 0, AcceptSave = 1 };
    Q_ENUM(AcceptMode)

    FileMode fileMode = AnyFile;
    AcceptMode acceptMode = AcceptOpen;
    QString windowTitle;
    QStringList nameFilters;
    QString defaultSuffix;
    QUrl initialDirectory;
    QList<QUrl> initiallySelectedFiles;
    // A file saved under a name without one of these extensions gets the first of
    // them; empty: the name is kept as typed.
    QStringList requiredSuffixes;

    // The folder, or the user's download folder when it is not a valid URL; the home
    // folder when the local folder so chosen does not exist.
    static QUrl folderOrDownloads(const QUrl &folder);
    // path, or path with the first of suffixes added when it ends in none of them
    // ("vendors 12.30" has a suffix, "30", but not an xlsx file's).
    static QString withRequiredSuffix(const QString &path, const QStringList &suffixes);
    // Starts in folder with nothing proposed, or next to fileName (taken relative to
    // folder) with that file proposed; a name whose own folder does not exist is
    // proposed in folder.
    void startAt(const QUrl &folder, const QString &fileName);
};
