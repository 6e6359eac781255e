#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What one node of the rights tree shows and holds: a group title or a right's
// title, its check state and, for a right, the right number (0 for groups).
struct RightItemData
{
    QString label;
    int state = 0; // Qt::CheckState
    unsigned int right = 0;
};

// One node of the rights tree. The node owns its children; the root has no parent.
// Item columns: 0 label, 1 state, 2 right number, 3 visible (as the int 1 or 0).
class UserRightTreeItem
{
public:
    explicit UserRightTreeItem(UserRightTreeItem *parent = nullptr);
    UserRightTreeItem(const RightItemData &data, UserRightTreeItem *parent);
    ~UserRightTreeItem();

    UserRightTreeItem(const UserRightTreeItem &) = delete;
    UserRightTreeItem &operator=(const UserRightTreeItem &) = delete;

    bool appendChild(UserRightTreeItem *child);
    UserRightTreeItem *child(int row) const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    int row() const;
    UserRightTreeItem *parentItem() const { return m_parent; }

    QVariant data(int column) const;
    // Column 1 toggles to the value's check state, column 3 shows or hides the node.
    bool setData(const QVariant &value, int column);

    RightItemData rightData() const { return m_data; }
    void setRightData(const RightItemData &data);

private:
    // Checked and Unchecked reach every descendant and recompute the ancestors up
    // to (not including) the root; a partial state changes this node alone.
    void toggle(int state);
    void setStateDown(int state);
    void recomputeState();

    QList<UserRightTreeItem *> m_children;
    RightItemData m_data;
    UserRightTreeItem *m_parent = nullptr;
    bool m_visible = true;
};
