#include "answeringfiledialog.h"
#include "core/edit/editfieldshelper.h"
#include "core/edit/edittabshelper.h"
#include "gui/models/providers/eldlogmodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

// What the driver page tests need beside the page stand-in:
//   DriverPageFixture.loadHosStatus(model.eldLogModel, truckId)  a truck's hours-of-service
//                                 state, which pages cannot ask for themselves
//   DriverPageFixture.temporaryPath(name)  a file path in a folder the fixture removes
//   DriverPageFixture.fileStart(path, n)   the first n bytes of a file as Latin-1 text
//                                 ("" when it cannot be read)
//   DriverPageFixture.answerFileDialogsWithPicture(name)  from now on every file dialog
//                                 chooses a small PNG picture of that name; returns its path
//   DriverPageFixture.loadFieldSettings()  the field and tab settings read again from the
//                                 server, as a sign-in does
//   DriverPageFixture.tabShown(table, tab)  whether the client shows the tab
//   DriverPageFixture.fieldSetting(table, field)  "hidden", "required" or "optional" as the
//                                 client holds the company's setting; "" while it holds none
class DriverPageFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DriverPageFixture() override { FileDialogBackend::setFactory({}); }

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

    Q_INVOKABLE QString answerFileDialogsWithPicture(const QString &name) const
    {
        const QString path = m_folder.filePath(name);
        QImage picture(48, 64, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#4fc1e9")));
        if (!picture.save(path, "PNG"))
            return {};
        FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
        return path;
    }

    Q_INVOKABLE void loadFieldSettings() const
    {
        EditFieldsHelper::instance()->load();
        EditTabsHelper::instance()->load();
    }

    Q_INVOKABLE bool tabShown(const QString &table, const QString &tab) const
    {
        return EditTabsHelper::instance()->isVisible(table, tab);
    }

    Q_INVOKABLE QString fieldSetting(const QString &table, const QString &field) const
    {
        const EditFieldsHelper *helper = EditFieldsHelper::instance();
        // Without a setting the client answers with the defaults it is given.
        if (helper->isVisible(table, field, true, false) != helper->isVisible(table, field, false, false))
            return QString();
        if (!helper->isVisible(table, field, true, false))
            return QStringLiteral("hidden");
        return helper->isRequired(table, field, true, false) ? QStringLiteral("required") : QStringLiteral("optional");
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
