#pragma once

#include <QString>

namespace standin {

class CollectionSchema;
struct SessionInfo;

// What a caller may do with a collection, checked on the server for every
// list, read and write by the rights of the caller's token. A collection's keys
// are its rights name followed by "_view", "_add", "_edit", "_delete" or
// "_import", or one fixed key for everything. Administrators (user type 4) hold
// every right; a key that names no right of the catalogue restricts nobody.
class RightsGuard
{
public:
    enum class Action { View, Add, Edit, Delete, Import };

    // The catalogue number of a right key; -1 when the key names no right.
    static int rightNumber(const QString &key);
    static bool holds(const SessionInfo &session, const QString &key);

    static QString key(const CollectionSchema &schema, Action action);
    static bool may(const SessionInfo &session, const CollectionSchema &schema, Action action);
    // Throws ApiError(403) with a message naming the missing right.
    static void require(const SessionInfo &session, const CollectionSchema &schema, Action action);
    static void requireKey(const SessionInfo &session, const QString &key, const QString &what);

    // The keys that govern a record's comments, files and photos.
    static QString attachmentKey(const CollectionSchema &owner, bool change);
};

} // namespace standin
