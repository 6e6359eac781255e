#include "gui/models/messaging/emojismodel.h"

EmojisModel::EmojisModel(const QStringList &emojis, QObject *parent)
    : QAbstractListModel(parent)
    , m_emojis(emojis)
{
}

int EmojisModel::rowCount(const QModelIndex &parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : int(m_emojis.size());
}

QVariant EmojisModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_emojis.size()
        || role != EmojiRole)
        return {};
    return m_emojis.at(index.row());
}

bool EmojisModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> EmojisModel::roleNames() const
{
    return {{EmojiRole, "emoji"}};
}

#include "moc_emojismodel.cpp"
