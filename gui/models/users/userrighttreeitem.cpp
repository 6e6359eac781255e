/*
 * Keeps the check states of a tree of nodes consistent. A change enters through setData() and
 * toggle(), runs down over the descendants with setStateDown(), then up over the ancestors with
 * recomputeState().
 */
#include "gui/models/users/userrighttreeitem.h"

UserRightTreeItem::UserRightTreeItem(UserRightTreeItem *parent)
    : m_parent(parent)
{
}

UserRightTreeItem::UserRightTreeItem(const RightItemData &data, UserRightTreeItem *parent)
    : m_data(data)
    , m_parent(parent)
{
}

UserRightTreeItem::~UserRightTreeItem()
{
    qDeleteAll(m_children);
}

// Takes ownership of the child but does not set its parent, so the child must have been
// constructed with this node as parent; row() and the upward pass of toggle() depend on it.
bool UserRightTreeItem::appendChild(UserRightTreeItem *child)
{
    if (!child)
        return false;
    m_children.append(child);
    return true;
}

UserRightTreeItem *UserRightTreeItem::child(int row) const
{
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return m_children.at(row);
}

int UserRightTreeItem::row() const
{
    if (!m_parent)
        return 0;
    // A linear search that yields -1 while the node is not yet in its parent's list.
    return static_cast<int>(m_parent->m_children.indexOf(const_cast<UserRightTreeItem *>(this)));
}

QVariant UserRightTreeItem::data(int column) const
{
    switch (column) {
    case 0:
        return m_data.label;
    case 1:
        return m_data.state;
    case 2:
        return m_data.right;
    case 3:
        return m_visible ? 1 : 0;
    default:
        return {};
    }
}

bool UserRightTreeItem::setData(const QVariant &value, int column)
{
    if (column == 1) {
        toggle(value.toInt());
        return true;
    }
    if (column == 3) {
        m_visible = value.toBool();
        return true;
    }
    return false;
}

void UserRightTreeItem::setRightData(const RightItemData &data)
{
    if (data.label != m_data.label || data.state != m_data.state || data.right != m_data.right)
        m_data = data;
}

void UserRightTreeItem::toggle(int state)
{
    if (m_data.state != state)
        m_data.state = state;
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    // The children must be set before the ancestors are recomputed.
    for (UserRightTreeItem *child : std::as_const(m_children))
        child->setStateDown(state);
    // Goes from the nearest ancestor outwards, because each recomputation reads states that the
    // previous step has just updated.
    for (UserRightTreeItem *ancestor = m_parent; ancestor && ancestor->m_parent; ancestor = ancestor->m_parent)
        ancestor->recomputeState();
}

void UserRightTreeItem::setStateDown(int state)
{
    m_data.state = state;
    for (UserRightTreeItem *child : std::as_const(m_children))
        child->setStateDown(state);
}

void UserRightTreeItem::recomputeState()
{
    bool allChecked = true;
    bool allUnchecked = true;
    // Looks at direct children only; a partial child clears both flags and so makes this node
    // partial too.
    for (const UserRightTreeItem *child : std::as_const(m_children)) {
        if (child->m_data.state != Qt::Checked)
            allChecked = false;
        if (child->m_data.state != Qt::Unchecked)
            allUnchecked = false;
    }
    m_data.state = allChecked ? Qt::Checked : allUnchecked ? Qt::Unchecked : Qt::PartiallyChecked;
}
