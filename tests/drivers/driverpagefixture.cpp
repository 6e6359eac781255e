#include "gui/models/providers/eldlogmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>

// What the driver page test needs beside the page stand-in: loading a truck's
// hours-of-service state, which pages cannot ask for themselves.
//   DriverPageFixture.loadHosStatus(model.eldLogModel, truckId)
class DriverPageFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void loadHosStatus(QObject *eldLogModel, uint truckId) const
    {
        if (auto *model = qobject_cast<EldLogModel *>(eldLogModel))
            model->loadHosStatus(truckId);
    }
};

static void registerDriverPageFixture()
{
    qmlRegisterSingletonType<DriverPageFixture>("tms.test.drivers", 1, 0, "DriverPageFixture",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    return new DriverPageFixture;
                                                });
}
Q_COREAPP_STARTUP_FUNCTION(registerDriverPageFixture)

#include "driverpagefixture.moc"
