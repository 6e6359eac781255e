#include "core/settings/configurationmanager.h"
#include "gui/tools/registration/registertypes.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

// Compiles page documents against the types registerTypes() makes known.
class TestPageEngine : public QObject
{
    Q_OBJECT

private:
    TemporaryHome m_home;

    static std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &source, QString *errors = nullptr)
    {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/test/page.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (errors)
            *errors = component.errorString();
        return object;
    }

    static QString compileErrors(QQmlEngine &engine, const QByteArray &source, const QUrl &url)
    {
        QQmlComponent component(&engine);
        component.setData(source, url);
        return component.isReady() ? QString() : component.errorString();
    }

private slots:
    void initTestCase()
    {
        registerTypes();
    }

    void modulesImport_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("utils") << "tms.utils";
        QTest::newRow("validators") << "tms.validators";
        QTest::newRow("dialogs") << "tms.dialogs";
        QTest::newRow("enums") << "tms.enums";
    }

    void modulesImport()
    {
        QFETCH(QString, module);
        QQmlEngine engine;
        const QByteArray source = QStringLiteral("import QtQml\nimport %1 1.0\nQtObject {}\n").arg(module).toUtf8();
        QCOMPARE(compileErrors(engine, source, QUrl("qrc:/test/import.qml")), QString());
    }

    void systemInfoFromPage()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport tms.utils 1.0\n"
                          "QtObject { property string arch: SystemInfo.currentCpuArchitecture() }\n",
                          QUrl("qrc:/test/systeminfo.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("arch").toString(), QSysInfo::currentCpuArchitecture());
    }

    void enumHolderRefusesCreation()
    {
        QQmlEngine engine;
        QString errors;
        auto object = create(engine, "import QtQml\nimport tms.enums 1.0\nQtObject { property var holder: FileMode {} }\n", &errors);
        QVERIFY(!object);
        QVERIFY2(errors.contains(QLatin1String("Error: only enums")), qPrintable(errors));
    }

    // "Config" on a page is the object program code reaches through instance().
    void processSingletonIsShared()
    {
        QQmlEngine engine;
        QString errors;
        auto object = create(engine, "import QtQml\nimport tms.utils 1.0\n"
                                     "QtObject { property var config: Config\n"
                                     "  Component.onCompleted: Config.setLocalValue(\"pageEngineProbe\", 42) }\n",
                             &errors);
        QVERIFY2(object, qPrintable(errors));
        QCOMPARE(object->property("config").value<QObject *>(), &ConfigurationManager::instance());
        QCOMPARE(ConfigurationManager::instance().getLocalValue(QStringLiteral("pageEngineProbe")).toInt(), 42);
    }

    void pageCreatedMoneyValidatorDefaults()
    {
        QQmlEngine engine;
        QString errors;
        auto object = create(engine, "import QtQml\nimport tms.validators 1.0\nMoneyValidator {}\n", &errors);
        QVERIFY2(object, qPrintable(errors));
        QCOMPARE(object->property("bottom").toDouble(), -9999999999999.99);
        QCOMPARE(object->property("top").toDouble(), 9999999999999.99);
        QCOMPARE(object->property("decimals").toInt(), 2);
    }

    // Every document shipped in the resources compiles without errors or warnings.
    void documentsCompile_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator it(QStringLiteral(":/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(path)) << path;
        }
    }

    void documentsCompile()
    {
        QFETCH(QString, path);
        QQmlEngine engine;
        QStringList warnings;
        connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                warnings.append(error.toString());
        });
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

QTEST_MAIN(TestPageEngine)
#include "tst_pageengine.moc"
