#pragma once

#include "testmapmodel.h"

#include <QObject>

// The map model of the small map scene: the test model with points a page can
// place by latitude and longitude and the last error kept for the scene to show.
class MapSceneModel : public TestMapModel
{
    Q_OBJECT
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit MapSceneModel(QObject *parent = nullptr);

    QString errorText() const { return m_errorText; }

    Q_INVOKABLE void addPoint(double latitude, double longitude, uint routeId);
    // A new save starts with no message shown.
    Q_INVOKABLE void clearError();

signals:
    void errorTextChanged();

private:
    QString m_errorText;
};
