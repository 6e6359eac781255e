/*
 * Turns the stored map settings into a web map model: the provider picks the class, then the key
 * and the options are copied in. They are copied once, so a later change of the settings reaches
 * new models only. The script redirection and the native map's parameters stand apart from this
 * and can be asked for in any order.
 */
#include "gui/tools/maps/webmapmodelfactory.h"

#include "core/endpoints/serviceendpoints.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/maps/googlewebmapmodel.h"
#include "gui/models/maps/trimblewebmapmodel.h"
#include "gui/tools/maps/mapscriptinterceptor.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

QObject *WebMapModelFactory::model(QObject *parent)
{
    const ConfigurationManager &config = ConfigurationManager::instance();
    const QString provider = config.getStringValue(ConfigurationManager::MapProvider, 0);
    const auto option = [&config](ConfigurationManager::ConfigurationName name) {
        return config.getValue(name, 0).toBool();
    };

    WebMapModel *made = nullptr;
    if (provider == "google"_L1) {
        made = new GoogleWebMapModel(parent);
    } else if (provider == "trimble"_L1) {
        made = new TrimbleWebMapModel(parent);
        // Set for this provider alone; a Google model keeps its own defaults here.
        made->bordersClose = option(ConfigurationManager::MapCloseBorders);
        made->typeRouting = config.getValue(ConfigurationManager::MapRoutingType, 0).toUInt();
        made->showTollInfo = true;
    } else {
        // Nothing has been allocated yet, so callers get a plain null to check for.
        return nullptr;
    }
    made->mapKey = config.getStringValue(ConfigurationManager::MapKey, 0);
    made->avoidTolls = option(ConfigurationManager::MapAvoidTolls);
    made->avoidHighways = option(ConfigurationManager::MapAvoidHighways);
    made->highwayOnly = option(ConfigurationManager::MapHighwayOnly);
    // Owned by the object that asked; a page's collector must not take it.
    if (parent)
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}

// Without a parent no C++ ownership is set: a model returned to QML this way belongs to the
// engine's collector, and a C++ caller must delete it.
QObject *WebMapModelFactory::model()
{
    return model(nullptr);
}

void WebMapModelFactory::routeMapScripts(QObject *profile)
{
    MapScriptInterceptor::install(profile);
}

QVariantMap WebMapModelFactory::osmParameters() const
{
    // The keys are names that Qt Location's OSM plugin reads, so their spelling must stay.
    return {{u"osm.useragent"_s, QCoreApplication::applicationName()},
            {u"osm.mapping.custom.host"_s, ServiceEndpoints::osmTileHost()},
            {u"osm.routing.host"_s, ServiceEndpoints::osmRoutingHost()},
            {u"osm.geocoding.host"_s, ServiceEndpoints::osmGeocodingHost()}};
}

#include "moc_webmapmodelfactory.cpp"
