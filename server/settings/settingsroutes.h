#pragma once

namespace standin {

class Router;

// The company configuration a signed-in client reloads: "service-providers/maps"
// (the map account, its password enciphered), "highlights" and "widgets"; the
// highlight rules and presets the preferences page edits ("highlights/bulk",
// "highlight-sets", "highlight-set-highlights/<id>" and its "/bulk"), written by
// administrators only.
class SettingsRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
