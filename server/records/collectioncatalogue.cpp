#include "server/records/collectioncatalogue.h"

namespace standin {

CollectionCatalogue &CollectionCatalogue::instance()
{
    static CollectionCatalogue catalogue;
    return catalogue;
}

CollectionSchema &CollectionCatalogue::declare(const QString &path)
{
    auto &slot = m_collections[path];
    if (!slot)
        slot = std::make_unique<CollectionSchema>(path);
    return *slot;
}

void CollectionCatalogue::link(const QString &from, const QString &segment, const QString &to, const QString &relation)
{
    m_links.append({from, segment, to, relation, false, from, segment, false});
    declare(from).linked(relation, to, segment);
}

void CollectionCatalogue::linkBack(const QString &from, const QString &segment, const QString &to,
                                   const QString &toSegment, const QString &relation)
{
    m_links.append({from, segment, to, relation, false, to, toSegment, true});
    declare(from).linked(relation, to, segment);
}

void CollectionCatalogue::linkSetByBody(const QString &from, const QString &segment, const QString &to,
                                        const QString &relation)
{
    m_links.append({from, segment, to, relation, true, from, segment, false});
    declare(from).linked(relation, to, segment);
}

const CollectionSchema *CollectionCatalogue::find(const QString &path) const
{
    const auto it = m_collections.find(path);
    return it == m_collections.end() ? nullptr : it->second.get();
}

const CollectionSchema *CollectionCatalogue::child(const QString &parent, const QString &segment) const
{
    for (const auto &[path, schema] : m_collections) {
        if (schema->parent() == parent && schema->parentSegment() == segment)
            return schema.get();
    }
    return nullptr;
}

std::pair<const CollectionSchema *, const CollectionSchema::Attachment *>
CollectionCatalogue::attached(const QString &parent, const QString &segment) const
{
    for (const auto &[path, schema] : m_collections) {
        for (const CollectionSchema::Attachment &attachment : schema->attachments()) {
            if (attachment.parent == parent && attachment.segment == segment)
                return {schema.get(), &attachment};
        }
    }
    return {nullptr, nullptr};
}

const CollectionCatalogue::Link *CollectionCatalogue::findLink(const QString &from, const QString &segment) const
{
    for (const Link &link : m_links) {
        if (link.from == from && link.segment == segment)
            return &link;
    }
    return nullptr;
}

QList<const CollectionSchema *> CollectionCatalogue::all() const
{
    QList<const CollectionSchema *> list;
    list.reserve(qsizetype(m_collections.size()));
    for (const auto &[path, schema] : m_collections)
        list.append(schema.get());
    return list;
}

const CollectionSchema *CollectionCatalogue::storageOf(const CollectionSchema &schema) const
{
    if (!schema.isView())
        return &schema;
    const CollectionSchema *base = find(schema.viewBase());
    return base ? storageOf(*base) : nullptr;
}

} // namespace standin
