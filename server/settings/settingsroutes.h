#pragma once

namespace standin {

class Router;

// The company configuration a signed-in client reloads: "service-providers/maps"
// (the map account, its password enciphered), "highlights" and "widgets"; the
// highlight rules and presets the preferences page edits ("highlights/bulk",
// "highlight-sets", "highlight-set-highlights/<id>" and its "/bulk"), written by
// administrators only; the three images of an invoicing company,
// "companies/<id>/config-files/company-logo", "invoice-logo" and
// "direct-invoice-logo" (GET with the file name, multipart POST of a PNG of at
// most 51,200 bytes in the part "file", DELETE; changed by administrators).
class SettingsRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
