#include "gui/tools/documents/draganddropcontroller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// FILEGROUPDESCRIPTORW: a 32-bit count, then descriptors whose name field
// (260 UTF-16 units) starts 72 bytes in; the first name is at byte 76.
constexpr int kFirstNameOffset = 76;
constexpr int kNameUnits = 260;

} // namespace

DragAndDropController::DragAndDropController(QObject *parent)
    : QObject(parent)
{
}

void DragAndDropController::readLocalFiles(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        const QString path = url.toLocalFile();
        if (path.isEmpty()) {
            emit error(tr("%1: Can not download file").arg(url.toString()));
            continue;
        }
        const QFileInfo info(path);
        const QString fileName = info.fileName();
        if (checkFileSize(qulonglong(info.size()), fileName))
            continue;
        QFile file(path);
        // A folder opens on Linux but reads nothing: it is not a file either.
        if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
            emit error(tr("%1: Can not open file").arg(fileName));
            continue;
        }
        const QByteArray data = file.readAll();
        file.close();
        emit fileDropped(fileName, data);
    }
}

bool DragAndDropController::checkFileSize(const QByteArray &fileData, const QString &filename)
{
    return checkFileSize(qulonglong(fileData.size()), filename);
}

bool DragAndDropController::checkFileSize(const QByteArray &fileData)
{
    return checkFileSize(fileData, QString());
}

bool DragAndDropController::checkFileSize(qulonglong size, const QString &filename)
{
    if (size <= kMaxFileSize)
        return false;
    const QString prefix = filename.isEmpty() ? QString() : QStringLiteral("%1: ").arg(filename);
    emit error(tr("%1File size must be less than %2 Mb!").arg(prefix).arg(kMaxFileSize / (1024 * 1024)));
    return true;
}

bool DragAndDropController::checkFileSize(qulonglong size)
{
    return checkFileSize(size, QString());
}

QString DragAndDropController::urlToLocalPath(const QUrl &url) const
{
    return QDir::toNativeSeparators(url.toLocalFile());
}

QString DragAndDropController::getFileName(const QByteArray &fileGroupDescriptor) const
{
    if (fileGroupDescriptor.size() < 4 || qFromLittleEndian<quint32>(fileGroupDescriptor.constData()) == 0)
        return QString();
    QString name;
    for (int unit = 0; unit < kNameUnits; ++unit) {
        const qsizetype offset = kFirstNameOffset + 2 * unit;
        if (offset + 2 > fileGroupDescriptor.size())
            break;
        const char16_t code = qFromLittleEndian<quint16>(fileGroupDescriptor.constData() + offset);
        if (code == 0)
            break;
        name.append(QChar(code));
    }
    return name;
}

#include "moc_draganddropcontroller.cpp"
