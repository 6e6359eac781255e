/*
 * Builds a tree of UserRightTreeItem nodes from the rights catalogue and a hex mask, and turns the
 * check states back into a mask. fillRightsTree() reads the feature settings first and then lets
 * buildGroup() work out the states from the bottom up. Edits enter through setData(), where the
 * items spread the new state and the model then announces the nodes. Every valid index carries a
 * raw pointer to its node, so nodes may be deleted only inside a model reset.
 */
#include "gui/models/users/userrightstreemodel.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/users/userrighttreeitem.h"

namespace {

// These are column numbers of UserRightTreeItem, not of this model, which has one column; they
// must match the switch in UserRightTreeItem::data().
constexpr int kStateColumn = 1;
constexpr int kVisibleColumn = 3;

void collectCheckedRights(const UserRightTreeItem *item, QList<int> &rights)
{
    // The state of a node with children is not consulted, only what lies below it. A partially
    // checked group with right 4 checked and right 5 unchecked therefore adds just 4.
    for (int row = 0; row < item->childCount(); ++row) {
        const UserRightTreeItem *child = item->child(row);
        if (child->childCount() > 0) {
            collectCheckedRights(child, rights);
            continue;
        }
        const RightItemData data = child->rightData();
        if (data.state != Qt::Unchecked)
            rights.append(static_cast<int>(data.right));
    }
}

} // namespace

// The root exists from the start, so rowCount() and index() work on an empty tree before the first
// fill.
UserRightsTreeModel::UserRightsTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_rootItem(new UserRightTreeItem)
{
}

UserRightsTreeModel::~UserRightsTreeModel()
{
    delete m_rootItem;
}

void UserRightsTreeModel::fillRightsTree(const QString &rightsHex)
{
    // The first reset makes the views drop their indexes before the old nodes are deleted, and
    // shows them an empty tree before the new one is built.
    beginResetModel();
    delete m_rootItem;
    m_rootItem = new UserRightTreeItem;
    endResetModel();

    const RightsChecker &checker = RightsChecker::instance();
    const QMap<int, QString> titles = checker.groupTitles();
    const RightsChecker::GroupNode *root = checker.rightsTree();

    beginResetModel();
    const ConfigurationManager &config = ConfigurationManager::instance();
    // The flags must be set before buildGroup() runs, since it hides nodes by them. The last two
    // are negated: with 0 in all three settings Shop is shown, while EDI Tenders and Smart Report
    // are hidden.
    m_hideShop = config.getValue(ConfigurationManager::HideShop, 0).toBool();
    m_hideEdiTenders = !config.getValue(ConfigurationManager::EdiTendersEnabled, 0).toBool();
    m_hideSmartReport = !config.getValue(ConfigurationManager::SmartReportEnabled, 0).toBool();
    if (root) {
        // The mask is decoded once, as RightsChecker::hasRightInHex reads it, not once per right.
        const QString bits = RightsChecker::hexToBits(rightsHex);
        for (const RightsChecker::GroupNode *group : root->children)
            m_rootItem->appendChild(buildGroup(group, titles, m_rootItem, bits));
    }
    endResetModel();
}

// The parent is only stored as the back link. The caller has to append the returned node, which is
// what gives it an owner.
UserRightTreeItem *UserRightsTreeModel::buildGroup(const RightsChecker::GroupNode *group,
                                                   const QMap<int, QString> &titles, UserRightTreeItem *parent,
                                                   const QString &grantedBits) const
{
    RightItemData groupData;
    groupData.label = titles.value(group->id);
    auto *node = new UserRightTreeItem(groupData, parent);
    hideDisabledFeatures(node);

    // Both flags start true and each child can clear them. A partially checked sub-group clears
    // both, so the partial state carries up to this group.
    bool allChecked = true;
    bool allUnchecked = true;
    for (const RightsChecker::GroupNode *subGroup : group->children) {
        UserRightTreeItem *child = buildGroup(subGroup, titles, node, grantedBits);
        node->appendChild(child);
        const int state = child->rightData().state;
        if (state != Qt::Checked)
            allChecked = false;
        if (state != Qt::Unchecked)
            allUnchecked = false;
    }

    QList<RightItemData> rights;
    for (const RightsChecker::RightDefinition &definition : RightsChecker::instance().groupRights(group->id)) {
        RightItemData data;
        data.label = definition.title;
        data.right = static_cast<unsigned int>(definition.right);
        // Right n is granted when character n is '1': the bits 0101 grant rights 1 and 3. A right
        // beyond the end of a short mask, such as 7 here, counts as not granted.
        const bool granted = definition.right >= 0 && definition.right < grantedBits.size()
                             && grantedBits.at(definition.right) == QLatin1Char('1');
        data.state = granted ? Qt::Checked : Qt::Unchecked;
        if (granted)
            allUnchecked = false;
        else
            allChecked = false;
        rights.append(data);
    }
    // Rights are appended after the sub-groups, so they take the rows below them.
    for (const RightItemData &data : std::as_const(rights)) {
        auto *child = new UserRightTreeItem(data, node);
        hideDisabledFeatures(child);
        node->appendChild(child);
    }

    // One checked and one unchecked child clear both flags, which gives PartiallyChecked. The node
    // had to exist before its children, so its state is filled in only now.
    groupData.state = allChecked ? Qt::Checked : allUnchecked ? Qt::Unchecked : Qt::PartiallyChecked;
    node->setRightData(groupData);
    return node;
}

void UserRightsTreeModel::hideDisabledFeatures(UserRightTreeItem *item) const
{
    // The match is on the exact title, for groups and rights alike, so a changed or translated
    // title would no longer be hidden. Only the matching node is marked; its descendants keep
    // their own flag.
    const QString label = item->data(0).toString();
    if ((m_hideShop && label == QLatin1String("Shop")) || (m_hideEdiTenders && label == QLatin1String("EDI Tenders"))
        || (m_hideSmartReport && label == QLatin1String("Smart Report")))
        item->setData(false, kVisibleColumn);
}

QString UserRightsTreeModel::rightsHex() const
{
    QList<int> rights;
    collectCheckedRights(m_rootItem, rights);
    return RightsChecker::rightsToHex(rights);
}

UserRightTreeItem *UserRightsTreeModel::itemFor(const QModelIndex &index) const
{
    // An invalid index stands for the root, which lets rowCount() and index() treat the top level
    // like any other.
    if (!index.isValid() || !index.internalPointer())
        return m_rootItem;
    return static_cast<UserRightTreeItem *>(index.internalPointer());
}

QModelIndex UserRightsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    UserRightTreeItem *child = itemFor(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex UserRightsTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    UserRightTreeItem *parentItem = itemFor(index)->parentItem();
    // The root has no index of its own, so its children must report an invalid parent.
    if (!parentItem || parentItem == m_rootItem)
        return {};
    return createIndex(parentItem->row(), 0, parentItem);
}

int UserRightsTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return itemFor(parent)->childCount();
}

int UserRightsTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant UserRightsTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const UserRightTreeItem *item = itemFor(index);
    switch (role) {
    case RightState:
        return item->data(kStateColumn);
    case RightLabel:
        return item->data(0);
    case RightVisible:
        return item->data(kVisibleColumn);
    // Qt's standard roles, DisplayRole included, yield nothing; a delegate has to use the names
    // from roleNames().
    default:
        return {};
    }
}

bool UserRightsTreeModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    if (!index.isValid())
        return false;
    itemFor(index)->setData(value, kStateColumn);
    // One toggle can change descendants and ancestors alike, so the whole tree is announced, not
    // just the edited index.
    announceStates(m_rootItem);
    return true;
}

void UserRightsTreeModel::announceStates(UserRightTreeItem *item)
{
    for (int row = 0; row < item->childCount(); ++row) {
        UserRightTreeItem *child = item->child(row);
        const QModelIndex i = createIndex(row, 0, child);
        emit dataChanged(i, i, {RightState});
        announceStates(child);
    }
}

Qt::ItemFlags UserRightsTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> UserRightsTreeModel::roleNames() const
{
    return {{RightState, "state"}, {RightLabel, "label"}, {RightVisible, "visible"}};
}

#include "moc_userrightstreemodel.cpp"
