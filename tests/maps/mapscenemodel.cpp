/*
 * Keeps the model's last error as text QML can bind to and turns plain coordinates into route
 * locations.
 */
#include "mapscenemodel.h"

#include <QCoreApplication>
#include <QGeoCoordinate>
#include <QGeoLocation>
#include <QQmlEngine>

MapSceneModel::MapSceneModel(QObject *parent)
    : TestMapModel(parent)
{
    // Stored before the signal, so bindings rereading errorText see the new message; a repeated
    // text notifies again.
    connect(this, &WebMapModel::error, this, [this](const QString &text) {
        m_errorText = text;
        emit errorTextChanged();
    });
}

void MapSceneModel::addPoint(double latitude, double longitude, uint routeId)
{
    QGeoLocation location;
    location.setCoordinate(QGeoCoordinate(latitude, longitude));
    addLocation(location, routeId);
}

void MapSceneModel::clearError()
{
    m_errorText.clear();
    emit errorTextChanged();
}

static void registerMapSceneModel()
{
    qmlRegisterType<MapSceneModel>("tms.test", 1, 0, "MapSceneModel");
}
// Runs during construction of the application object, so QML loaded afterwards finds the type.
Q_COREAPP_STARTUP_FUNCTION(registerMapSceneModel)

#include "moc_mapscenemodel.cpp"
