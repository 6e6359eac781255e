#pragma once

namespace standin {

class Router;

// "jobs/<queue>/<id>/result" (the answer of a finished job) and DELETE
// "jobs/<queue>/<id>" (cancel, 204).
class JobRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
