#pragma once

#include "server/records/collectionschema.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>

namespace standin {

// Every collection the stand-in serves generically, by path. Subsystems declare
// theirs at start-up (before the first request) and only read afterwards.
class CollectionCatalogue
{
public:
    // Records of `from` linked to records of `to`: "<from>/<id>/<segment>" lists
    // the linked records, POST and DELETE "<from>/<id>/<segment>/<id2>" link and
    // unlink them; replies embed them under `relation` when asked.
    struct Link
    {
        QString from;
        QString segment;
        QString to;
        QString relation;
        // A save of a `from` record whose body holds `relation` as an array of
        // {"id"} objects makes exactly those records its linked ones.
        bool setByBody = false;
    };

    static CollectionCatalogue &instance();

    // The declaration of `path`, created on first use; a later call extends it.
    CollectionSchema &declare(const QString &path);
    void link(const QString &from, const QString &segment, const QString &to, const QString &relation);
    // A link that the saves of `from` records also set (see Link::setByBody).
    void linkSetByBody(const QString &from, const QString &segment, const QString &to, const QString &relation);

    const CollectionSchema *find(const QString &path) const;
    // The collection owned by `parent` under `segment`, or null.
    const CollectionSchema *child(const QString &parent, const QString &segment) const;
    const Link *findLink(const QString &from, const QString &segment) const;
    QList<const CollectionSchema *> all() const;
    const QList<Link> &links() const { return m_links; }

    // The declaration whose records a view reads (itself when it is no view).
    const CollectionSchema *storageOf(const CollectionSchema &schema) const;

private:
    std::map<QString, std::unique_ptr<CollectionSchema>> m_collections;
    QList<Link> m_links;
};

} // namespace standin
