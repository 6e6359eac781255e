#pragma once

#include "server/http/response.h"

namespace standin {

class RequestContext;
class Router;

// The stand-in's DAT peer for trucks posted as free capacity (right "load_boards_post"
// and the truck's view right): the defaults of a new posting from the truck record,
// and one posting per truck that is posted, read, refreshed, updated and withdrawn.
// The truck record lists its postings in "postingData" ([{"provider":"dat","postingId"}]);
// a posting named there that the peer has not seen yet (a seeded one) starts from the
// truck's own values. Fields the board refuses come back as {"errors":[{"provider":"DAT",
// "message"}]} and change nothing.
class TruckPostingRoutes
{
public:
    static void install(Router &router);
    // Forgets every posting (the store was emptied and seeded again).
    static void clear();

private:
    static Response postingInfo(RequestContext &ctx);
    static Response get(RequestContext &ctx);
    static Response refresh(RequestContext &ctx);
    static Response post(RequestContext &ctx);
    static Response update(RequestContext &ctx);
    static Response remove(RequestContext &ctx);
};

} // namespace standin
