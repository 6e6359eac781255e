#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The emoji of one group of the picker, fixed at construction.
class EmojisModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { EmojiRole = Qt::UserRole + 1 };

    EmojisModel(const QStringList &emojis, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_emojis;
};
