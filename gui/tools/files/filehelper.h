#pragma once

#include "core/files/filenames.h"
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Local file services for the pages (singleton "FileHelper" of tms.utils). Failures
// come back as empty bytes or false.
class FileHelper : public QObject
{
    Q_OBJECT
public:
    explicit FileHelper(QObject *parent = nullptr);

    // The whole file, or empty bytes when it cannot be read.
    Q_INVOKABLE QByteArray read(const QString &filePath) const;
    // Replaces the file's content; true only when all of a non-empty data reached it.
    Q_INVOKABLE bool write(const QString &filePath, const QByteArray &data) const;
    // Writes non-empty data beside the file and renames it over the file once whole,
    // so that a failed write leaves a file already there as it was.
    static bool replaceWhole(const QString &filePath, const QByteArray &data);
    Q_INVOKABLE bool remove(const QString &filePath) const;
    // The file name part of the path.
    Q_INVOKABLE QString fileName(const QString &filePath) const;
    // Whether the content (not the name) is of one of the MIME types ("application/pdf").
    Q_INVOKABLE bool isValidFormat(const QByteArray &data, const QStringList &mimeTypes) const;
};


// Whether an outside provider's sign-in page sent the user back with the query item
// connected=1; otherwise error tells the user to try again.
bool checkOAuthConnected(const QString &url, QString &error);

// Server table of a scheduled-job kind ("settlements", "orders_accounting").
QString scheduledJobTableName(ScheduledJobManager::Type kind);
// Translated name of a scheduled-job status.
QString scheduledJobStatusName(ScheduledJobManager::Status status);
