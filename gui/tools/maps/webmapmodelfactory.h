#pragma once

#include <QObject>
#include <QVariantMap>

// Makes the web map model of the company's map provider ("google" or "trimble",
// exactly) with its key and routing options as the configuration holds them when
// the model is made. Every map view asks for its own model, which it owns.
class WebMapModelFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The provider's model with that parent; none for any other provider.
    Q_INVOKABLE QObject *model(QObject *parent);
    Q_INVOKABLE QObject *model();

    // For the map views: sends the map pages' script requests on that web profile
    // to the configured addresses (MapScriptInterceptor).
    Q_INVOKABLE void routeMapScripts(QObject *profile);
    // The parameters of the native location map's plugin: "osm.useragent" and the
    // tile, routing and geocoding hosts of their settings.
    Q_INVOKABLE QVariantMap osmParameters() const;
};
