#include "gui/tools/files/filehelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUrlQuery>

FileHelper::FileHelper(QObject *parent)
    : QObject(parent)
{
}

QByteArray FileHelper::read(const QString &filePath) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool FileHelper::write(const QString &filePath, const QByteArray &data) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 written = file.write(data);
    file.close();
    // A short write (a full disk) is a failure too, not only an unopenable file.
    return written > 0 && written == data.size() && file.error() == QFileDevice::NoError;
}

bool FileHelper::replaceWhole(const QString &filePath, const QByteArray &data)
{
    if (data.isEmpty())
        return false;
    QSaveFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

bool FileHelper::remove(const QString &filePath) const
{
    return QFile::remove(filePath);
}

QString FileHelper::fileName(const QString &filePath) const
{
    return QFileInfo(filePath).fileName();
}

bool FileHelper::isValidFormat(const QByteArray &data, const QStringList &mimeTypes) const
{
    const QString name = QMimeDatabase().mimeTypeForData(data).name();
    return !name.isEmpty() && mimeTypes.contains(name);
}

bool checkOAuthConnected(const QString &url, QString &error)
{
    error.clear();
    // The query item itself: "disconnected=1" or "connected=10" are no success.
    if (QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("connected")) == QLatin1String("1"))
        return true;
    error = QStringLiteral("Failed to connect. Please try again.");
    return false;
}

QString scheduledJobTableName(ScheduledJobManager::Type kind)
{
    switch (kind) {
    case ScheduledJobManager::Type::Settlements:
        return QStringLiteral("settlements");
    case ScheduledJobManager::Type::Invoicing:
        return QStringLiteral("orders_accounting");
    default:
        return {};
    }
}

QString scheduledJobStatusName(ScheduledJobManager::Status status)
{
    switch (status) {
    case ScheduledJobManager::Status::Scheduled:
        return QCoreApplication::translate("ScheduledJobManager", "Scheduled");
    case ScheduledJobManager::Status::Successful:
        return QCoreApplication::translate("ScheduledJobManager", "Successful");
    case ScheduledJobManager::Status::Error:
        return QCoreApplication::translate("ScheduledJobManager", "Error");
    case ScheduledJobManager::Status::Canceled:
        return QCoreApplication::translate("ScheduledJobManager", "Canceled");
    default:
        return {};
    }
}

#include "moc_filehelper.cpp"
