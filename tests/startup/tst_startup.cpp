/*
 * Checks the start-up steps of Startup one by one: the process environment chosen from the command
 * line, the removal of obsolete files, the fonts, and the exit code of a run whose root document
 * is broken. The environment tests share process-wide state, so they clear it first through one
 * helper. The file tests work in temporary folders, and the font tests each build a short-lived
 * application on the offscreen platform.
 */
#include "gui/tools/startup/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Variables and application attributes outlive a test function, so a value set for one data
    // row would still be there in the next. The variables are unset instead of emptied because the
    // tests also check whether they exist at all.
    static void resetProcess()
    {
        for (const char *name : {"QT_LOGGING_RULES", "QV4_FORCE_INTERPRETER", "QSG_RHI_PREFER_SOFTWARE_RENDERER",
                                 "QSG_RHI_BACKEND", "QT_OPENGL_BUGLIST", "QTWEBENGINE_CHROMIUM_FLAGS",
                                 "QTWEBENGINE_DISABLE_SANDBOX"})
            qunsetenv(name);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL, false);
    }

    // Creates an empty file along with its missing parent folders. A failed QVERIFY returns from
    // this helper only: the test is marked as failed, but its caller carries on.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void environment_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("preferSoftware");
        QTest::addColumn<QByteArray>("backend");
        QTest::addColumn<bool>("softwareOpenGL");

        // An empty byte array means that the variable must not be set at all.
        QTest::newRow("no argument") << QStringList() << QByteArray() << QByteArray() << false;
        QTest::newRow("safemode") << QStringList{"safemode"} << QByteArray("1") << QByteArray() << false;
        QTest::newRow("safemode-opengl") << QStringList{"safemode-opengl"} << QByteArray() << QByteArray("opengl") << false;
        QTest::newRow("safemode-opengl-sw") << QStringList{"safemode-opengl-sw"} << QByteArray() << QByteArray("opengl") << true;
        // The last three rows fix how strict the match is: case and blanks count, and the word is
        // ignored when it is not the first argument after the program name.
        QTest::newRow("capital S") << QStringList{"Safemode"} << QByteArray() << QByteArray() << false;
        QTest::newRow("trailing blank") << QStringList{"safemode "} << QByteArray() << QByteArray() << false;
        QTest::newRow("second argument") << QStringList{"other", "safemode"} << QByteArray() << QByteArray() << false;
    }

    void environment()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, preferSoftware);
        QFETCH(QByteArray, backend);
        QFETCH(bool, softwareOpenGL);

        resetProcess();
        QList<QByteArray> storage{QByteArray("VelquorTMS")};
        for (const QString &argument : arguments)
            storage.append(argument.toLocal8Bit());
        // The pointers refer to the buffers held by the list above, which must outlive them. The
        // loop takes references because data() on a copy would point into memory freed at the end
        // of each pass.
        QList<char *> argv;
        for (QByteArray &argument : storage)
            argv.append(argument.data());
        // The terminating null is not counted in argc: the row "second argument" passes argc 3
        // with four pointers.
        argv.append(nullptr);

        // The launch folder stays empty here, which is why the bug list variable is expected to be
        // unset at the end.
        QTemporaryDir launch;
        Startup::prepareEnvironment(int(storage.size()), argv.data(), launch.path());

        QCOMPARE(qgetenv("QT_LOGGING_RULES"), QByteArray("qml=false"));
        QCOMPARE(qgetenv("QV4_FORCE_INTERPRETER"), QByteArray("1"));
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--webEngineArgs --disable-gpu"));
        // The web engine refuses root with its sandbox; anyone else keeps it.
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), ::geteuid() == 0 ? QByteArray("1") : QByteArray());
        QCOMPARE(qgetenv("QSG_RHI_PREFER_SOFTWARE_RENDERER"), preferSoftware);
        QCOMPARE(qgetenv("QSG_RHI_BACKEND"), backend);
        // qgetenv gives an empty array for an unset variable and for an empty one, so only this
        // check tells them apart.
        QCOMPARE(qEnvironmentVariableIsSet("QSG_RHI_PREFER_SOFTWARE_RENDERER"), !preferSoftware.isEmpty());
        QCOMPARE(qEnvironmentVariableIsSet("QSG_RHI_BACKEND"), !backend.isEmpty());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
        QCOMPARE(QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL), softwareOpenGL);
        QVERIFY(!qEnvironmentVariableIsSet("QT_OPENGL_BUGLIST"));
    }

    void gpuBugListFromLaunchFolder()
    {
        resetProcess();
        QTemporaryDir launch;
        // An empty file is enough, since only its path ends up in the variable.
        touch(launch.filePath("gpu_blacklist.json"));
        char name[] = "VelquorTMS";
        char *argv[] = {name, nullptr};
        Startup::prepareEnvironment(1, argv, launch.path());
        QCOMPARE(qEnvironmentVariable("QT_OPENGL_BUGLIST"), launch.path() + QDir::separator() + "gpu_blacklist.json");
    }

    void obsoleteFiles()
    {
        // Size, first and last entry pin the list, so adding or dropping a name means updating the
        // number here.
        QCOMPARE(Startup::obsoleteFiles().size(), 39);
        QCOMPARE(Startup::obsoleteFiles().first(), QStringLiteral("avcodec-60.dll"));
        QCOMPARE(Startup::obsoleteFiles().last(), QStringLiteral("qml/QtQuick/NativeStyle/controls/DefaultTreeViewDelegate.qml"));

        QTemporaryDir install;
        const QDir dir(install.path());
        touch(dir.filePath("updatetest.tmp"));
        touch(dir.filePath("VelquorTMS"));
        // All three files of this folder have to go before the folder itself can disappear.
        touch(dir.filePath("qml/QtQml/Base/qmldir"));
        touch(dir.filePath("qml/QtQml/Base/plugins.qmltypes"));
        touch(dir.filePath("qml/QtQml/Base/qmlplugin.dll"));
        touch(dir.filePath("styles/qwindowsvistastyle.dll"));
        touch(dir.filePath("styles/keep.dll"));
        QDir().mkpath(dir.filePath("geoservices"));

        Startup::removeObsoleteFiles(install.path());

        QVERIFY(!dir.exists("updatetest.tmp"));
        QVERIFY(dir.exists("VelquorTMS"));
        QVERIFY(!dir.exists("qml/QtQml/Base"));
        QVERIFY(dir.exists("qml/QtQml")); // only one folder level is removed
        QVERIFY(!dir.exists("styles/qwindowsvistastyle.dll"));
        QVERIFY(dir.exists("styles/keep.dll")); // a folder that is not empty stays
        QVERIFY(dir.exists("geoservices")); // an empty folder without a removed file stays
        QVERIFY(dir.exists());
    }

    // The pages ask for the families by these names, not by the ones in the font files.
    void fontFamilies_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("loaded");

        QTest::newRow("barcode") << "Code 128" << "Code 128";
        QTest::newRow("text") << "Roboto-Regular" << "Roboto";
        QTest::newRow("table headers") << "Segoe UI" << "Roboto";
    }

    void fontFamilies()
    {
        QFETCH(QString, family);
        QFETCH(QString, loaded);

        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "VelquorTMS";
        char *argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        Startup::loadFonts();
        // QFontInfo reports the family actually matched, whereas QFont::family() would just repeat
        // the requested name.
        QCOMPARE(QFontInfo(QFont(family)).family(), loaded);
    }

    // Chat texts ask for "Segoe UI Emoji": the colour emoji font stands in where it is installed.
    void emojiFontSubstitute()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "VelquorTMS";
        char *argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        Startup::loadFonts();
        QVERIFY(QFont::substitutes(QStringLiteral("Segoe UI Emoji")).contains(QStringLiteral("Noto Color Emoji"), Qt::CaseInsensitive));
        // The substitution is checked on every machine, the resolved family only where the font is
        // installed.
        if (QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
            QCOMPARE(QFontInfo(QFont(QStringLiteral("Segoe UI Emoji"))).family(), QStringLiteral("Noto Color Emoji"));
    }

    void brokenRootDocumentReturnsMinusOne()
    {
        QTemporaryDir home;
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QFile broken(home.filePath("broken.qml"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A property without a value is a syntax error, so the document cannot load.
        broken.write("import QtQuick\nItem { width: }\n");
        // Closing flushes the buffered text to disk before the run reads it.
        broken.close();

        char name[] = "VelquorTMS";
        char *argv[] = {name, nullptr};
        QCOMPARE(Startup::run(1, argv, QUrl::fromLocalFile(broken.fileName())), -1);
    }
};

// This main creates no application object, which leaves the font tests free to construct their
// own; Qt allows only one at a time.
QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
