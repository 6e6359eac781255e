#pragma once

#include "server/filters/filterfield.h"

#include <QString>

namespace standin {

// One declared field of a collection. A stored field has a column of its own;
// a looked-up field is read from a related record (for example the name of the
// customer whose id the record holds) and is never written.
struct FieldSpec
{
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

    bool isLookup() const { return !lookupCollection.isEmpty(); }
};

} // namespace standin
