#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

class EmojisModel;

// The emoji picker's catalogue: ten titled groups, each with a model of its
// emoji. Built in memory from the program's own table; it never changes.
class EmojiListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        GroupRole = Qt::UserRole + 1,
        EmojisModelRole,
    };

    explicit EmojiListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Group
    {
        QString title;
        EmojisModel *emoji = nullptr; // a child of this model
    };

    QList<Group> m_groups;
};
