#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QString>

#include "core/rights/rightschecker.h"

class UserRightTreeItem;

// The rights of one staff user as a tree of check boxes: the groups of the rights
// catalogue with their sub-groups and rights, tri-state group checks, and the
// entries of switched-off features hidden (hidden entries keep their state and
// still count in rightsHex()).
class UserRightsTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum RightType {
        RightState = Qt::UserRole + 1,
        RightLabel,
        RightVisible,
    };
    Q_ENUM(RightType)

    explicit UserRightsTreeModel(QObject *parent = nullptr);
    ~UserRightsTreeModel() override;

    // Rebuilds the whole tree from the catalogue, checking the rights the mask grants.
    Q_INVOKABLE void fillRightsTree(const QString &rightsHex);
    // The mask of every checked right, hidden ones included.
    Q_INVOKABLE QString rightsHex() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The value is a check state whatever the role; every node is announced after.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    UserRightTreeItem *itemFor(const QModelIndex &index) const;
    UserRightTreeItem *buildGroup(const RightsChecker::GroupNode *group, const QMap<int, QString> &titles,
                                  UserRightTreeItem *parent, const QString &grantedBits) const;
    void hideDisabledFeatures(UserRightTreeItem *item) const;
    void announceStates(UserRightTreeItem *item);

    UserRightTreeItem *m_rootItem = nullptr;
    bool m_hideShop = false;
    bool m_hideEdiTenders = false;
    bool m_hideSmartReport = false;
};
