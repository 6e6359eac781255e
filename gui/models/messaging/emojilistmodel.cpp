#include "gui/models/messaging/emojilistmodel.h"

#include "gui/models/messaging/emojismodel.h"

#include <QCoreApplication>

#include <vector>

namespace {

struct GroupEntries
{
    const char *title;
    std::vector<const char *> emojis;
};

const std::vector<GroupEntries> &catalogue()
{
    static const std::vector<GroupEntries> groups = {
#include "gui/models/messaging/emojicatalogue.inc"
    };
    return groups;
}

} // namespace

EmojiListModel::EmojiListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    beginResetModel();
    for (const GroupEntries &group : catalogue()) {
        QStringList emojis;
        emojis.reserve(qsizetype(group.emojis.size()));
        for (const char *emoji : group.emojis)
            emojis.append(QString::fromUtf8(emoji));
        m_groups.append({QCoreApplication::translate("EmojiListModel", group.title), new EmojisModel(emojis, this)});
    }
    endResetModel();
}

int EmojiListModel::rowCount(const QModelIndex &parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : int(m_groups.size());
}

QVariant EmojiListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_groups.size())
        return {};
    const Group &group = m_groups.at(index.row());
    switch (role) {
    case GroupRole:
        return group.title;
    case EmojisModelRole:
        return QVariant::fromValue(static_cast<QObject *>(group.emoji));
    default:
        return {};
    }
}

bool EmojiListModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> EmojiListModel::roleNames() const
{
    return {{GroupRole, "group"}, {EmojisModelRole, "emojisModel"}};
}

#include "moc_emojilistmodel.cpp"
