#pragma once

#include "gui/models/maps/webmapmodel.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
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
    // Stands for a calculation's result: the route's record as the provider left it.
    void setRecord(uint routeId, const RouteRecord &record) { routes[routeId] = record; }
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
            "function clear() { record('clear', arguments); }"
            "function initializeMaps() { record('initializeMaps', arguments); }"
            "function calcRoute() { record('calcRoute', arguments); }"
            "function routeCalculated() { record('routeCalculated', arguments); }"
            "function drawRoutePolylines() { record('drawRoutePolylines', arguments); }"
            "function disableDragging() { record('disableDragging', arguments); }"));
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
    int argumentCount(int call) { return calls().property(call).property(QStringLiteral("args")).property(QStringLiteral("length")).toInt(); }
    // An argument as the page received it, written as JSON ("undefined" when absent).
    QJsonValue argumentJson(int call, int index)
    {
        const QJSValue text = m_engine.globalObject().property(QStringLiteral("JSON")).property(QStringLiteral("stringify"))
                                  .call({argument(call, index)});
        if (text.isUndefined())
            return QJsonValue::Undefined;
        return QJsonDocument::fromJson("[" + text.toString().toUtf8() + "]").array().first();
    }
    // Names of the page functions called so far, in order.
    QStringList names()
    {
        QStringList list;
        for (int i = 0; i < callCount(); ++i)
            list.append(name(i));
        return list;
    }
    // The last call of a page function, or -1.
    int last(const QString &function)
    {
        for (int i = callCount() - 1; i >= 0; --i) {
            if (name(i) == function)
                return i;
        }
        return -1;
    }
    QJSValue global(const QString &name) { return m_engine.globalObject().property(name); }
    // Runs every statement the model emits from now on.
    void attach(WebMapModel &model)
    {
        QObject::connect(&model, &WebMapModel::runJavaScript, &model, [this](const QString &statement) { run(statement); });
    }

    QStringList errors;

private:
    QJSEngine m_engine;
};
