#pragma once

namespace standin {

class Router;

// The service's public terms page ("/terms") and privacy page ("/privacy"),
// outside the API: the sign-in's consent links point at them.
class PolicyPages
{
public:
    static void install(Router &rootRouter);
};

} // namespace standin
