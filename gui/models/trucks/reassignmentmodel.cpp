/*
 * Keeps the proposed reassignments as a flat list of groups, with the check boxes of a group
 * travelling inside one role as a list of maps. setGroups fills it from a reply, setChecked
 * records the user's choices, and the owner then asks what was accepted. isTypeChecked and
 * checkedItems judge a type by its first check box in row order, while checkedTypes looks at every
 * box.
 */
#include "gui/models/trucks/reassignmentmodel.h"

#include <QVariantMap>

ReassignmentModel::ReassignmentModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ReassignmentModel::rowCount(const QModelIndex &parent) const
{
    // The list has no child rows, so a valid parent must report 0.
    return parent.isValid() ? 0 : int(m_groups.size());
}

QVariant ReassignmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_groups.size())
        return {};
    const Group &group = m_groups.at(index.row());
    switch (role) {
    case TitleRole:
        return group.title;
    case DescriptionRole:
        return group.description;
    case CheckmarksRole: {
        QVariantList checkmarks;
        // The maps are copies, so a view cannot change a choice through them; it has to call
        // setChecked.
        for (const Checkmark &checkmark : group.checkmarks) {
            checkmarks.append(QVariantMap{{QStringLiteral("title"), checkmark.title},
                                          {QStringLiteral("reassignment"), checkmark.reassignment},
                                          {QStringLiteral("checked"), checkmark.checked}});
        }
        return checkmarks;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ReassignmentModel::roleNames() const
{
    return {{TitleRole, "title"}, {DescriptionRole, "description"}, {CheckmarksRole, "checkmarks"}};
}

void ReassignmentModel::setChecked(int groupIndex, int checkmarkIndex, bool checked)
{
    if (groupIndex < 0 || groupIndex >= m_groups.size())
        return;
    QList<Checkmark> &checkmarks = m_groups[groupIndex].checkmarks;
    // The bounds are tested before at() reads the entry. Stopping on an equal value keeps a view
    // that writes its own state back from triggering itself through dataChanged.
    if (checkmarkIndex < 0 || checkmarkIndex >= checkmarks.size() || checkmarks.at(checkmarkIndex).checked == checked)
        return;
    checkmarks[checkmarkIndex].checked = checked;
    const QModelIndex changed = index(groupIndex);
    emit dataChanged(changed, changed, {CheckmarksRole});
}

void ReassignmentModel::setGroups(const QJsonArray &groups)
{
    beginResetModel();
    m_groups.clear();
    for (const QJsonValue &value : groups) {
        const QJsonObject object = value.toObject();
        Group group;
        group.title = object.value(QStringLiteral("title")).toString();
        group.description = object.value(QStringLiteral("description")).toString();
        group.additional = object.value(QStringLiteral("additional")).toObject();
        for (const QJsonValue &entry : object.value(QStringLiteral("checkmarks")).toArray()) {
            const QJsonObject checkmark = entry.toObject();
            // A type that is missing or no number becomes -1, which equals no ReassignmentType.
            group.checkmarks.append({checkmark.value(QStringLiteral("title")).toString(),
                                     checkmark.value(QStringLiteral("reassignment")).toInt(-1), true});
        }
        // A row therefore means there is something to confirm; TruckModel relies on this when it
        // tests rowCount().
        if (!group.checkmarks.isEmpty())
            m_groups.append(group);
    }
    endResetModel();
}

void ReassignmentModel::clear()
{
    if (m_groups.isEmpty())
        return;
    beginResetModel();
    m_groups.clear();
    endResetModel();
}

QVariantList ReassignmentModel::checkedTypes() const
{
    QVariantList types;
    for (const Group &group : m_groups) {
        for (const Checkmark &checkmark : group.checkmarks) {
            // Checked boxes of types 3, 4 and 3 give {3, 4}.
            if (checkmark.checked && !types.contains(checkmark.reassignment))
                types.append(checkmark.reassignment);
        }
    }
    return types;
}

const ReassignmentModel::Checkmark *ReassignmentModel::firstOfType(int type) const
{
    // The returned pointer leads into m_groups and must not be kept across setGroups or clear.
    for (const Group &group : m_groups) {
        for (const Checkmark &checkmark : group.checkmarks) {
            if (checkmark.reassignment == type)
                return &checkmark;
        }
    }
    return nullptr;
}

QList<QPair<QString, QString>> ReassignmentModel::checkedItems(int type) const
{
    QList<QPair<QString, QString>> items;
    const Checkmark *first = firstOfType(type);
    if (!first || !first->checked)
        return items;
    const bool cards = type == FuelCard;
    const QString arrayKey = cards ? QStringLiteral("fuelCards") : QStringLiteral("transponders");
    const QString nameKey = cards ? QStringLiteral("cardNumber") : QStringLiteral("transponderNumber");
    for (const Group &group : m_groups) {
        // A group without this array adds nothing, since a missing value converts to an empty
        // array.
        for (const QJsonValue &value : group.additional.value(arrayKey).toArray()) {
            const QJsonObject item = value.toObject();
            items.append({item.value(nameKey).toString(), QString::number(item.value(QStringLiteral("id")).toInteger())});
        }
    }
    return items;
}

bool ReassignmentModel::hasType(int type) const
{
    return firstOfType(type) != nullptr;
}

bool ReassignmentModel::isTypeChecked(int type) const
{
    const Checkmark *first = firstOfType(type);
    return first && first->checked;
}

#include "moc_reassignmentmodel.cpp"
