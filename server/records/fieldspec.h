#pragma once

#include "server/filters/filterfield.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace standin {

// One declared field of a collection. A stored field has a column of its own;
// a looked-up field is read from a related record (for example the name of the
// customer whose id the record holds), a copy reads another field of the same
// record under its own name; neither is ever written.
struct FieldSpec
{
    // A write-only secret (a password, a client secret, an API key): never read
    // back by a client, which sees "has<Name>" instead; kept enciphered, or as a
    // hash when nobody needs the value back.
    enum class Secret { None, Enciphered, Hashed };

    QString name;
    FieldType type = FieldType::Text;
    // Rights the caller needs, besides the collection's own, to see the field
    // and to change it.
    QString right;
    QString writeRight;
    // Looked-up field: this record's key field, the related collection and its field.
    QString lookupKey;
    QString lookupCollection;
    QString lookupField;
    // Copy: the field of the same record it reads.
    QString copyOf;
    // Search codes of an enumeration field and the key texts they stand for.
    QHash<QString, QString> codes;
    // Writes take only a listed code (stored as its key) or a listed key.
    bool keyedWrites = false;
    // Computed field: the SQL expression over the record's row "t" that reads it,
    // and the condition with one "?" that an equality filter on it becomes.
    QString expression;
    QString match;
    // The equality filter takes only the caller's own user id (see RecordScope::userId).
    bool callerOnlyMatch = false;
    Secret secret = Secret::None;
    // A text the store makes itself from other fields of the record: their texts
    // joined by blanks (CollectionSchema::joined).
    QStringList joinedFrom;
    // A text the store makes itself from one other field of the record: its first
    // word (part 0) or the words after it (part 1) (CollectionSchema::wordsOf).
    QString wordsFrom;
    int wordsPart = 0;
    // A stored copy of a field of the record another key names, kept by the store
    // (CollectionSchema::follows): the key here, the related collection and its field.
    QString followKey;
    QString followCollection;
    QString followField;

    bool isLookup() const { return !lookupCollection.isEmpty(); }
    bool isJoined() const { return !joinedFrom.isEmpty(); }
    bool isWords() const { return !wordsFrom.isEmpty(); }
    // Made by the store from other fields of the record, never taken from a sender.
    bool isMade() const { return isJoined() || isWords(); }
    bool isFollower() const { return !followCollection.isEmpty(); }
    bool isSecret() const { return secret != Secret::None; }
    bool isStored() const { return !isLookup() && copyOf.isEmpty() && expression.isEmpty(); }
};

} // namespace standin
