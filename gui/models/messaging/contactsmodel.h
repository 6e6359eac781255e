#pragma once

#include "core/messaging/channelmember.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class MembersModel;

// The conversation partners of a messaging list: chat channels here, drivers
// and driver groups of the text messages in the subclasses. One record per
// partner; the roles are what the list rows and the contact filters read.
class ContactsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        UnreadCountRole,
        IdentifiersRole,
        ContactNamesRole,
        UnitNumberRole,
        IconRole,
        TypeRole,
        LastMessageRole,
        ItemIdRole,
        LastMessageDateRole,
    };

    struct Contact
    {
        quint32 unreadCount = 0;
        QByteArray icon;
        QString itemId;
        QString name;
        QString unitNumber;
        QString type;
        QString lastMessage;
        QVariant identifiers;
        QStringList contactNames;
        // Made from `members` when first asked for (membersModelAt), and
        // from then on the holder of the record's members.
        QPointer<MembersModel> membersModel;
        QDateTime lastMessageDate;
        // The members of a record whose members model is not made yet.
        QList<ChannelMember> members;
        bool membersPending = false;
    };

    explicit ContactsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Stores name, unread count, icon, last message and its date; an equal
    // value (numbers by value) changes nothing and returns false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // The members of the first record with that id; null when there is none.
    Q_INVOKABLE QObject *getMembersModel(uint id) const;
    QVariantList allIdentifiers() const;

protected:
    // The record's members model, made (with this model as its parent) when the
    // record has members that are not in one yet; null for a record without.
    MembersModel *membersModelAt(qsizetype row) const;

    QList<Contact> m_contacts;
    // Idle here; the polling subclasses drive it.
    QTimer m_timer;
};
