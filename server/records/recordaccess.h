#pragma once

#include "server/http/response.h"
#include "server/http/route.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"

#include <QJsonObject>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace standin {

class CollectionSchema;
class RequestContext;
struct ServerContext;
struct ListRequest;

// What every record route needs from its request: the store, the collection
// named by the path, the caller's scope and the change-log author.
class RecordAccess
{
public:
    static RecordStore &store(RequestContext &ctx);
    // The collection named by the path parameter; 404 when it is not served here.
    static const CollectionSchema &collection(RequestContext &ctx, const QString &param = QStringLiteral("c"));
    static RecordScope scope(RequestContext &ctx);
    // The caller's tenant alone, with no rights filter: for a route's own look-ups
    // of the records it names, after its own checks.
    static RecordScope tenantScope(const RequestContext &ctx);
    // A collection of the catalogue by its path; the route names one it serves.
    static const CollectionSchema &schema(RequestContext &ctx, const QString &path);
    static ChangeAuthor author(RequestContext &ctx);
    // The caller's id as the client knows him, the one records name him by: his
    // users record's (see StaffUsers::userOf); 0 for the operator's staff.
    static qint64 userId(RequestContext &ctx);
    // The handler of a record write that honours "Idempotency-Key": repeated by
    // the same user of the same tenant with the same method, target and body, it
    // answers the first success again without running; another request under a
    // used key is refused (422). Calls without the header run every time.
    static RouteHandler idempotent(RouteHandler handler);
    // The company's zone: its "TimeZone" setting, else the tenant's zone, else UTC.
    static QTimeZone companyZone(RequestContext &ctx);
    static QTimeZone companyZone(const ServerContext &server, const QString &tenant);

    // A write's body as the record store will take it, made once before any check
    // looks at it and then written as it is: the fields under their declared names
    // with their values read as the store reads them (RecordStore::storedForm), the
    // guarded values the collection ignores taken out (withoutIgnoredWrites) and the
    // secrets in their stored form (protectSecrets).
    static QJsonObject writtenBody(RequestContext &ctx, const CollectionSchema &schema, const RecordScope &scope,
                                   const QJsonObject &body, bool created);
    // The body without the guarded values the caller may not write, for collections
    // that ignore such values (new records take 0 for a number); otherwise the body.
    static QJsonObject withoutIgnoredWrites(RequestContext &ctx, const CollectionSchema &schema,
                                            const QJsonObject &body, bool created);
    // Refuses (403) a body that sets or changes a field behind a right the caller lacks
    // (not for collections that ignore such values: their bodies went through
    // withoutIgnoredWrites first).
    static void checkGuardedWrites(RequestContext &ctx, const CollectionSchema &schema, const QJsonObject &body,
                                   const QJsonObject *before);
    // A change of a stored record without its nulls that change nothing: a null for a
    // field the record holds no value of, or for an enumeration (which a null never
    // clears: the stored key stays). A null for any other field clears it.
    static QJsonObject withoutKeptNulls(const CollectionSchema &schema, const QJsonObject &before, QJsonObject body);
    // The body with its secrets in their stored form: a text enciphered (or hashed),
    // "" kept as the empty text that clears the secret; a null or missing secret is
    // left out so the stored one stays. Anything but a text or null is refused (400).
    static QJsonObject protectSecrets(RequestContext &ctx, const CollectionSchema &schema, QJsonObject body);
    // The stored form of an API key or another hashed secret ("sha256$<hex>").
    static QString secretHash(const QString &plain);

    // Whether the caller may read the choices of a picker (CollectionSchema::choicesOf):
    // with their own view right, or the right to view, add or edit a record of an owner.
    static bool mayChoose(RequestContext &ctx, const CollectionSchema &choices);
    // The choices as the pickers read them: [{"id", "name"}] by id.
    static QJsonArray choiceRows(RequestContext &ctx, const CollectionSchema &choices);
    // GET of a picker's choices (path of their collection) for whoever may choose
    // them; 403 naming the collection's own view right for anyone else.
    static Response choiceList(RequestContext &ctx, const QString &path);

    // The scope of a search of names (CollectionSchema::namesFor) by a caller who may
    // view a record of an owner but not the collection itself: the fields asked
    // for, sorted on and the id name must all be names, and no relation is read.
    // Null when the caller may not look names up so.
    static std::optional<RecordScope> namesScope(RequestContext &ctx, const CollectionSchema &schema,
                                                 const RecordScope &scope, const ListRequest &request);

    // Throws 404 unless the record exists in the caller's tenant.
    static void requireRecord(RequestContext &ctx, const CollectionSchema &schema, qint64 id);
    // Throws 409, naming what holds it, while records of other collections name the
    // record (RecordStore::holders); it can then be made inactive, not deleted.
    static void requireUnused(const RecordStore &store, const CollectionSchema &schema, const RecordScope &scope,
                              qint64 id);

    // {"items","total","toolTips","colors"}; "total" only when counted.
    // The page with its tool tips and colours (asked for by showToolTipsAndColors;
    // they need the page's records, not its text).
    static Response listReply(const RecordStore::Page &page, const CollectionSchema &schema, const QString &tenant,
                              bool withAnnotations);
};

} // namespace standin
