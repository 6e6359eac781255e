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

    // The folder, or the user's download folder when it is not a valid URL; the home
    // folder when the local folder so chosen does not exist.
    static QUrl folderOrDownloads(const QUrl &folder);
    // Starts in folder with nothing proposed, or next to fileName (taken relative to
    // folder) with that file proposed; a name whose own folder does not exist is
    // proposed in folder.
    void startAt(const QUrl &folder, const QString &fileName);
};
