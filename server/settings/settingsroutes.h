#pragma once

namespace standin {

class Router;

// The company configuration a signed-in client reloads: "service-providers/maps"
// (the map account, its password enciphered), "highlights" and "widgets".
class SettingsRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
