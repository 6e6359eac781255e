#pragma once

#include "gui/models/maps/webmapmodel.h"

#include <QJSEngine>
#include <QJSValue>
#include <QStringList>

// A map model of the tests: "Initialized" as title initializes it, a pass counts
// itself and stops at the first route with fewer than two locations, and the
// save preparation answers what the test sets.
class TestMapModel : public WebMapModel
{
public:
    using WebMapModel::applyRouteCoordinates;
    using WebMapModel::completeRoute;
    using WebMapModel::WebMapModel;

    int passes = 0;
    bool needsPreparation = false;

    RouteRecord record(uint routeId) const { return route(routeId); }
    bool hasRoute(uint routeId) const { return routes.contains(routeId); }
    qsizetype routeCount() const { return routes.size(); }
    qsizetype markerCount() const { return markers.size(); }

    void onTitleChanged(const QString &title) override
    {
        if (title == QLatin1String("Initialized"))
            emit initialized();
    }
    bool prepareForSave() override { return needsPreparation; }

protected:
    void calculateRoutes() override
    {
        ++passes;
        beginCompletionPass();
        for (auto it = routes.cbegin(); it != routes.cend(); ++it) {
            if (it->coordinates.size() < 2) {
                emit error(QStringLiteral("Error: Please set at least 2 locations."));
                completeRoutesFrom(it.key());
                return;
            }
        }
    }
};

// A page stand-in: runs the model's statements in a script engine whose page
// functions record the values they receive.
class PageRecorder
{
public:
    PageRecorder()
    {
        m_engine.evaluate(QStringLiteral(
            "var calls = [];"
            "function record(name, args) { calls.push({name: name, args: Array.prototype.slice.call(args)}); }"
            "function addMarker() { record('addMarker', arguments); }"
            "function fitMarkers() { record('fitMarkers', arguments); }"
            "function clear() { record('clear', arguments); }"));
    }

    // Runs one statement; false with the engine's message when it does not run.
    bool run(const QString &statement)
    {
        const QJSValue result = m_engine.evaluate(statement);
        if (result.isError()) {
            errors.append(result.toString());
            return false;
        }
        return true;
    }
    QJSValue calls() { return m_engine.globalObject().property(QStringLiteral("calls")); }
    int callCount() { return calls().property(QStringLiteral("length")).toInt(); }
    QString name(int call) { return calls().property(call).property(QStringLiteral("name")).toString(); }
    QJSValue argument(int call, int index) { return calls().property(call).property(QStringLiteral("args")).property(index); }

    QStringList errors;

private:
    QJSEngine m_engine;
};
