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
        // Where the pairs are kept: under the link as its owning side declared it.
        // A link seen back (linkBack) reads and writes the same pairs from their `to_id` end.
        QString pairFrom;
        QString pairSegment;
        bool reversed = false;

        // The record_links columns holding this side's ids and the linked ids.
        QString ownColumn() const { return reversed ? QStringLiteral("to_id") : QStringLiteral("from_id"); }
        QString linkedColumn() const { return reversed ? QStringLiteral("from_id") : QStringLiteral("to_id"); }
    };

    static CollectionCatalogue &instance();

    // The declaration of `path`, created on first use; a later call extends it.
    CollectionSchema &declare(const QString &path);
    void link(const QString &from, const QString &segment, const QString &to, const QString &relation);
    // A link that the saves of `from` records also set (see Link::setByBody).
    void linkSetByBody(const QString &from, const QString &segment, const QString &to, const QString &relation);
    // The link "<to>/<id>/<toSegment>" seen from its other side: "<from>/<id>/<segment>"
    // lists, links and unlinks the same pairs, so both sides always agree.
    void linkBack(const QString &from, const QString &segment, const QString &to, const QString &toSegment,
                  const QString &relation);

    const CollectionSchema *find(const QString &path) const;
    // The collection owned by `parent` under `segment`, or null.
    const CollectionSchema *child(const QString &parent, const QString &segment) const;
    // The collection attached to `parent` under `segment` and how; {} when none is.
    std::pair<const CollectionSchema *, const CollectionSchema::Attachment *> attached(const QString &parent,
                                                                                      const QString &segment) const;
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
