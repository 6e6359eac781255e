#include "gui/models/messaging/emailattachmentslistmodel.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

EmailAttachmentsListModel::EmailAttachmentsListModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
}

QString EmailAttachmentsListModel::sizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 2) + QStringLiteral(" MB");
}

void EmailAttachmentsListModel::addAttachment(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    setPendingReads(m_pendingReads + 1);
    // The task touches only its own file and hands back a copy of the bytes.
    auto *watcher = new QFutureWatcher<std::optional<QByteArray>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, fileName]() {
        const std::optional<QByteArray> bytes = watcher->result();
        const QString name = QFileInfo(fileName).fileName();
        if (!bytes)
            emit error(tr("Can not open file '%1'").arg(name));
        else if (bytes->isEmpty())
            emit error(tr("Unable to attach empty file '%1'").arg(name));
        else
            addAttachment(name, *bytes, 0);
        setPendingReads(m_pendingReads - 1);
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [fileName]() -> std::optional<QByteArray> {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }));
}

void EmailAttachmentsListModel::addAttachment(const QString &fileName, const QVariant &content, uint size)
{
    const QByteArray bytes = content.toByteArray();
    if (bytes.isEmpty())
        return;
    Item item;
    item.text = fileName;
    item.extraText = sizeText(size != 0 ? qint64(size) : bytes.size());
    item.value = content;
    item.flag = size == 0;
    appendItem(item);
}

QVariantList EmailAttachmentsListModel::contentList() const
{
    QVariantList list;
    for (const Item &item : std::as_const(m_items)) {
        if (item.flag)
            list.append(QVariantMap{{QStringLiteral("name"), item.text}, {QStringLiteral("content"), item.value}});
    }
    return list;
}

QVariantList EmailAttachmentsListModel::urlList() const
{
    QVariantList list;
    for (const Item &item : std::as_const(m_items)) {
        if (!item.flag)
            list.append(QVariantMap{{QStringLiteral("name"), item.text}, {QStringLiteral("url"), item.value.toString()}});
    }
    return list;
}

void EmailAttachmentsListModel::setWaitForFile(bool wait)
{
    if (m_waitForFile == wait)
        return;
    const bool wasUploading = isFileUploading();
    m_waitForFile = wait;
    emit waitForFileChanged();
    if (wasUploading != isFileUploading())
        emit isFileUploadingChanged();
}

void EmailAttachmentsListModel::setPendingReads(int count)
{
    const bool wasUploading = isFileUploading();
    m_pendingReads = count;
    if (wasUploading != isFileUploading())
        emit isFileUploadingChanged();
}

#include "moc_emailattachmentslistmodel.cpp"
