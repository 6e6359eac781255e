#include "gui/models/providers/eldlogmodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

// What the driver page tests need beside the page stand-in:
//   DriverPageFixture.loadHosStatus(model.eldLogModel, truckId)  a truck's hours-of-service
//                                 state, which pages cannot ask for themselves
//   DriverPageFixture.temporaryPath(name)  a file path in a folder the fixture removes
//   DriverPageFixture.fileStart(path, n)   the first n bytes of a file as Latin-1 text
//                                 ("" when it cannot be read)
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

    Q_INVOKABLE QString temporaryPath(const QString &name) const { return m_folder.filePath(name); }

    Q_INVOKABLE QString fileStart(const QString &path, int length) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.read(length));
    }

private:
    QTemporaryDir m_folder;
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
