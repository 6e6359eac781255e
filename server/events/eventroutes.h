#pragma once

namespace standin {

class Router;

// "server-events": the caller's event stream (text/event-stream), replaying
// from "Last-Event-ID" when given.
class EventRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
