/*
 * Serves contact records to list views by role and takes changes to a few of those roles back
 * through setData. The member list of a contact starts as plain data in its record and is turned
 * into a model of its own only when somebody asks for it. Subclasses reach the records directly
 * through m_contacts, so row numbers here are positions in that list.
 */
#include "gui/models/messaging/contactsmodel.h"

#include "gui/models/messaging/membersmodel.h"

#include <utility>

ContactsModel::ContactsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ContactsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent counts 0.
    return parent.isValid() ? 0 : int(m_contacts.size());
}

QVariant ContactsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() < 0 || index.row() < 0 || index.row() >= m_contacts.size())
        return {};
    const Contact &contact = m_contacts.at(index.row());
    switch (role) {
    case NameRole:
        return contact.name;
    case UnreadCountRole:
        return uint(contact.unreadCount);
    case IdentifiersRole:
        return contact.identifiers;
    case ContactNamesRole:
        return contact.contactNames;
    case UnitNumberRole:
        return contact.unitNumber;
    case IconRole:
        // No picture is no value: pages read an empty byte array as a buffer
        // without data, whose length they cannot ask.
        return contact.icon.isEmpty() ? QVariant() : QVariant(contact.icon);
    case TypeRole:
        return contact.type;
    case LastMessageRole:
        return contact.lastMessage;
    case ItemIdRole:
        return contact.itemId;
    case LastMessageDateRole:
        return contact.lastMessageDate;
    default:
        return {};
    }
}

bool ContactsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // For a row out of range data gives an invalid value, so this comparison needs no bounds check
    // before it.
    if (value == data(index, role))
        return false;
    // A row outside the list has nothing to change or announce.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_contacts.size())
        return false;
    Contact &contact = m_contacts[index.row()];
    switch (role) {
    case NameRole:
        contact.name = value.toString();
        break;
    case UnreadCountRole:
        contact.unreadCount = value.toUInt();
        break;
    case IconRole:
        // An empty icon reads as an invalid value through data, so setting an empty array on it
        // passes the first comparison. This one compares the bytes and stops a needless
        // announcement.
        if (contact.icon == value.toByteArray())
            return false;
        contact.icon = value.toByteArray();
        break;
    case LastMessageRole:
        contact.lastMessage = value.toString();
        break;
    case LastMessageDateRole:
        contact.lastMessageDate = value.toDateTime();
        break;
    default:
        break;
    }
    // Names the one role that changed, so views need not read the others again.
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> ContactsModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {UnreadCountRole, "unreadCount"},
        {IdentifiersRole, "identifiers"},
        {ContactNamesRole, "contactNames"},
        {UnitNumberRole, "unitNumber"},
        {IconRole, "icon"},
        {TypeRole, "type"},
        {LastMessageRole, "lastMessage"},
        {ItemIdRole, "itemId"},
        {LastMessageDateRole, "lastMessageDate"},
    };
}

QObject *ContactsModel::getMembersModel(uint id) const
{
    // Compared as variants: an identifier that holds a list of ids does not match a single id.
    const QVariant wanted = QVariant::fromValue(id);
    for (qsizetype row = 0; row < m_contacts.size(); ++row) {
        if (m_contacts.at(row).identifiers == wanted)
            return membersModelAt(row);
    }
    return nullptr;
}

MembersModel *ContactsModel::membersModelAt(qsizetype row) const
{
    if (row < 0 || row >= m_contacts.size())
        return nullptr;
    // Nothing pending means the model was made earlier, or the record never had members and the
    // pointer is null. The pointer also turns null by itself if the model is deleted.
    if (!m_contacts.at(row).membersPending)
        return m_contacts.at(row).membersModel.data();
    // Making it changes no value the record shows.
    auto *self = const_cast<ContactsModel *>(this);
    Contact &contact = self->m_contacts[row];
    // Owned by this model through the parent. The record's QPointer owns nothing, so dropping the
    // record does not delete it.
    auto *members = new MembersModel(self);
    // Moves the list out of the record, so the members are kept in one place from here on.
    members->setMembers(std::exchange(contact.members, {}));
    contact.membersModel = members;
    // Must be cleared, or the next call would replace the model with an empty one.
    contact.membersPending = false;
    return members;
}

QVariantList ContactsModel::allIdentifiers() const
{
    // In row order, with one entry per record, so duplicates stay.
    QVariantList ids;
    ids.reserve(m_contacts.size());
    for (const Contact &contact : m_contacts)
        ids.append(contact.identifiers);
    return ids;
}

#include "moc_contactsmodel.cpp"
