#pragma once

#include <QString>
#include <QStringList>

namespace standin {

class CollectionSchema;
struct SessionInfo;

// What a caller may do with a collection, checked on the server for every
// list, read and write by the rights of the caller's token. A collection's keys
// are its rights name followed by "_view", "_add", "_edit", "_delete" or
// "_import", one fixed key for everything, or a key of its own for one action.
// Administrators (user type 4) hold every right. Everyone else fails closed: a
// key that names no right of the catalogue, or a collection that declares no
// key and is not declared open to all, is refused. A collection open to all is
// open for reading only: its writes need a key declared for them.
class RightsGuard
{
public:
    enum class Action { View, Add, Edit, Delete, Import };

    // The key of actions kept for administrators: it names no right, so no one
    // else holds it.
    static QString administratorKey() { return QStringLiteral("administrator"); }

    // Not a right but the service operator's staff claim: held only by staff
    // sessions, whatever their user type (fields only staff may see name it).
    static constexpr char kStaffClaim[] = "staff";

    // One key standing for several rights, any of which is enough ("a|b").
    static QString anyOf(const QStringList &keys) { return keys.join(QLatin1Char('|')); }

    // The catalogue number of a right key; -1 when the key names no right.
    static int rightNumber(const QString &key);
    // The highest number of the catalogue.
    static int highestRight();
    // Whether the caller holds the key (one of its rights, for a key made by anyOf).
    static bool holds(const SessionInfo &session, const QString &key);

    // Empty when the collection declares no key for the action.
    static QString key(const CollectionSchema &schema, Action action);
    // The key the collection names for this one action itself; empty when none.
    // Such a key governs the action alone, also on an owned record (the
    // owner's edit right is not asked besides).
    static QString ownKey(const CollectionSchema &schema, Action action);
    // Declared open to every signed-in user for reading (or reached only
    // through its owner). A key declared for one action governs that action.
    static bool isOpen(const CollectionSchema &schema);
    static bool may(const SessionInfo &session, const CollectionSchema &schema, Action action);
    // Throws ApiError(403) with a message naming the missing right.
    static void require(const SessionInfo &session, const CollectionSchema &schema, Action action);
    static void requireKey(const SessionInfo &session, const QString &key, const QString &what);

    // The keys that govern a record's comments, files and photos. For a record
    // of a collection open to all: none for reading; its edit key, else the
    // administrators', for changing.
    static QString attachmentKey(const CollectionSchema &owner, bool change);
};

} // namespace standin
