#pragma once

#include "server/http/response.h"
#include "server/records/recordscope.h"

namespace standin {

class CollectionSchema;
class RequestContext;
class Router;

// The generic routes of every declared collection <c> (a table name with "_"
// written "-"):
//   GET "<c>/list", "<c>/list/search", "<c>/list/export/<xlsx|csv|pdf>", "<c>";
//   POST "<c>", "<c>/bulk"; GET, PUT, DELETE "<c>/<id>"; GET "<c>/<id>/counters";
// and below a record the owned collections and links:
//   "<c>/<id>/<segment>" (GET, POST), ".../list", ".../list/search",
//   ".../list/export/<type>", "<c>/<id>/<segment>/<id2>" (GET, PUT, DELETE;
//   POST and DELETE link and unlink linked records, and set and clear the key of
//   attached ones).
// Routes with more literal segments (a subsystem's own endpoints) win.
class RecordRoutes
{
public:
    static void install(Router &router);

    // What a path names: a collection, or the records owned by or linked to one record.
    struct Target
    {
        const CollectionSchema *schema = nullptr;
        RecordScope scope;
        const CollectionSchema *parent = nullptr;
        qint64 parentId = 0;
        bool linked = false;
        // Records attached by a key field (CollectionSchema::attachedTo, madeFor).
        QString attachedKey;
        bool madeForParent = false;
    };

    static Target topTarget(RequestContext &ctx);
    static Target nestedTarget(RequestContext &ctx);

    static Response list(RequestContext &ctx, const Target &target);
    static Response search(RequestContext &ctx, const Target &target);
    static Response exportList(RequestContext &ctx, const Target &target);
    static Response read(RequestContext &ctx, const Target &target, qint64 id);
    static Response create(RequestContext &ctx, const Target &target);
    // Points the attached record id at the target's parent.
    static Response attach(RequestContext &ctx, const Target &target, qint64 id);
    static Response update(RequestContext &ctx, const Target &target, qint64 id);
    static Response remove(RequestContext &ctx, const Target &target, qint64 id);
    static Response counters(RequestContext &ctx);
    static Response bulk(RequestContext &ctx);
};

} // namespace standin
