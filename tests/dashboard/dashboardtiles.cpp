#include "core/dashboard/widgetsmanager.h"

#include <QCoreApplication>
#include <QQmlEngine>

// What the tile tests need beside the stand-in:
//   DashboardTiles.manager        the widget configuration the dashboard follows
//                                 (its loaded signal rebuilds every WidgetsListModel)
//   DashboardTiles.loadWidgets()  asks the stand-in for the widget configuration
//   DashboardTiles.activeWidgets() the widget names the signed-in user's type sees
//   DashboardTiles.userTypes(name) the user types of a widget as the server keeps them ("6,5")
class DashboardTiles : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *manager READ manager CONSTANT)

public:
    using QObject::QObject;

    QObject *manager() const { return WidgetsManager::instance(); }
    Q_INVOKABLE void loadWidgets() const { WidgetsManager::instance()->load(); }
    Q_INVOKABLE QStringList activeWidgets() const { return WidgetsManager::instance()->activeWidgets(); }
    Q_INVOKABLE QString userTypes(const QString &name) const
    {
        return WidgetsManager::userTypesToString(WidgetsManager::instance()->widgetUserTypes(name));
    }
};

static void registerDashboardTiles()
{
    qmlRegisterSingletonType<DashboardTiles>("tms.test", 1, 0, "DashboardTiles",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * { return new DashboardTiles; });
}
Q_COREAPP_STARTUP_FUNCTION(registerDashboardTiles)

#include "dashboardtiles.moc"
