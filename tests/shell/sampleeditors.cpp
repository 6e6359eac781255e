#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "sampleeditmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Gives the page tests of the shell a small record editor with a page of the test
// tree: SampleEditors.model("qrc-or-file url of the page") makes a new one;
// fields() and tabs() give field and tab settings of a record page.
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

    // Driver (required), Co Driver (hidden), Hydrive, Notes (always shown).
    Q_INVOKABLE QObject *fields(QObject *parent) const
    {
        auto *model = new EditFieldsModel(parent);
        model->setTableName(QStringLiteral("warehouses"));
        const EditFieldsModel::FieldFlags both{EditFieldsModel::EditableVisible | EditFieldsModel::EditableRequired};
        model->addField(QStringLiteral("driver"), QStringLiteral("Driver"), both, true, true);
        model->addField(QStringLiteral("coDriver"), QStringLiteral("Co Driver"), both, false, false);
        model->addField(QStringLiteral("hydrive"), QStringLiteral("Hydrive"), both, true, false);
        model->addField(QStringLiteral("notes"), QStringLiteral("Notes"), EditFieldsModel::EditableRequired, true, false);
        return model;
    }

    Q_INVOKABLE QObject *tabs(bool withRows, QObject *parent) const
    {
        auto *model = new EditTabsModel(parent);
        if (withRows)
            model->addTab(QStringLiteral("files"), QStringLiteral("Files"));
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
