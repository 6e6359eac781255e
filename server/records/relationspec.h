#pragma once

#include <QString>
#include <QStringList>

namespace standin {

// A relation a reply can embed ("relations" query item). To-one: this record's
// key field holds the related record's id. To-many: the related collection's key
// field holds this record's id. Link: many-to-many through the link store,
// key naming the link segment (see CollectionCatalogue::link).
struct RelationSpec
{
    enum class Kind { ToOne, ToMany, Link };

    QString name;
    Kind kind = Kind::ToOne;
    QString target;   // collection path
    QString key;
    // To-one: the related collection's field that `key` matches.
    QString targetKey = QStringLiteral("id");
    // To-one: the fields of the related record embedded for a caller who may not
    // view its collection (its name, say); empty: the relation is left out for him.
    QStringList names;
};

} // namespace standin
