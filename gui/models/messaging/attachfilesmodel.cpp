/*
 * Keeps a flat list of files in which a row can start with bytes and no id, or with an id and no
 * bytes. A composed file comes in through appendFile and gets its id from setFileId once the
 * server has answered; a server file comes in through appendRemoteFile and gets its bytes from
 * setFileData. Views follow through the row signals and dataChanged, while ids change silently.
 */
#include "gui/models/messaging/attachfilesmodel.h"

#include "gui/tools/files/filehelper.h"

AttachFilesModel::AttachFilesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AttachFilesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant AttachFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_files.size())
        return {};
    const AttachFile &file = m_files.at(index.row());
    switch (role) {
    case FileNameRole:
        return file.name;
    case IdRole:
        return file.id;
    case TypeRole:
        // After the last dot; the whole name without one, empty after a trailing dot.
        return file.name.mid(file.name.lastIndexOf(QLatin1Char('.')) + 1);
    case FileDataRole:
        // No bytes yet reads as undefined in QML: a null byte array would arrive as a
        // detached ArrayBuffer, whose byteLength throws.
        return file.data.isEmpty() ? QVariant() : QVariant(file.data);
    default:
        return {};
    }
}

bool AttachFilesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Bytes equal to the stored ones end here, so setting the same preview twice sends no
    // dataChanged.
    if (!index.isValid() || index.row() >= m_files.size() || data(index, role) == value)
        return false;
    if (role == FileDataRole)
        m_files[index.row()].data = value.toByteArray();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> AttachFilesModel::roleNames() const
{
    return {{FileNameRole, "fileName"}, {TypeRole, "type"}, {FileDataRole, "fileData"}};
}

QStringList AttachFilesModel::idList() const
{
    QStringList ids;
    ids.reserve(m_files.size());
    for (const AttachFile &file : m_files)
        ids.append(QString::number(file.id));
    return ids;
}

void AttachFilesModel::remove(uint idx)
{
    // A negative index from QML arrives as a huge uint (-1 as 4294967295), so this one test
    // refuses it as well.
    if (idx >= uint(m_files.size()))
        return;
    beginRemoveRows(QModelIndex(), int(idx), int(idx));
    m_files.removeAt(idx);
    endRemoveRows();
}

void AttachFilesModel::appendFile(const QString &name, const QByteArray &data)
{
    // The names already taken, which the new name has to differ from: ChatConversationModel::post
    // keys the upload by name, and setFileId finds the file by it.
    QStringList names;
    names.reserve(m_files.size());
    for (const AttachFile &file : std::as_const(m_files))
        names.append(file.name);
    const int row = int(m_files.size());
    beginInsertRows(QModelIndex(), row, row);
    m_files.append({data, 0, availableFileName(name, names)});
    endInsertRows();
}

void AttachFilesModel::appendRemoteFile(uint id, const QString &name)
{
    const int row = int(m_files.size());
    beginInsertRows(QModelIndex(), row, row);
    m_files.append({QByteArray(), id, name});
    endInsertRows();
}

void AttachFilesModel::setFileData(uint id, const QByteArray &data)
{
    for (int row = 0; row < m_files.size(); ++row) {
        // Goes through setData rather than writing the field, so that views showing the file learn
        // of its bytes.
        if (m_files.at(row).id == id)
            setData(index(row), data, FileDataRole);
    }
}

void AttachFilesModel::setFileId(const QString &name, uint id)
{
    for (AttachFile &file : m_files) {
        if (file.name == name)
            file.id = id;
    }
}

#include "moc_attachfilesmodel.cpp"
