#include "sampleeditmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Gives the page tests of the shell a small record editor with a page of the test
// tree: SampleEditors.model("qrc-or-file url of the page") makes a new one.
class SampleEditors : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QObject *model(const QString &viewSource, QObject *parent = nullptr) const
    {
        auto *model = new SampleEditModel(viewSource, parent);
        if (!parent)
            QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
        return model;
    }
};

static void registerSampleEditors()
{
    qmlRegisterSingletonType<SampleEditors>("tms.test", 1, 0, "SampleEditors",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new SampleEditors; });
}
Q_COREAPP_STARTUP_FUNCTION(registerSampleEditors)

#include "sampleeditors.moc"
