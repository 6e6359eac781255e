#include "gui/tools/startup/startup.h"

#include "core/app/appinfo.h"
#include "core/crash/crashreporter.h"
#include "core/network/httpdatetime.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "gui/tools/registration/registertypes.h"

#include <QApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QNetworkProxyFactory>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QStandardPaths>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Q_INIT_RESOURCE declares the initialiser in the enclosing namespace: keep it global.
static void registerResourceCollection()
{
    Q_INIT_RESOURCE(res);
}

namespace {

const char *const kObsoleteFiles[] = {
    "avcodec-60.dll",
    "avformat-60.dll",
    "avutil-58.dll",
    "swresample-4.dll",
    "swscale-7.dll",
    "icuuc.dll",
    "libEGL.dll",
    "libGLESv2.dll",
    "libmysql.dll",
    "msvcp120.dll",
    "QtFtp.dll",
    "updatetest.tmp",
    "geoservices/qtgeoservices_esri.dll",
    "geoservices/qtgeoservices_mapbox.dll",
    "geoservices/qtgeoservices_nokia.dll",
    "position/qtposition_serialnmea.dll",
    "styles/qwindowsvistastyle.dll",
    "tls/qopensslbackend.dll",
    "qml/Qt/labs/platform/qtlabsplatformplugin.dll",
    "qml/Qt5Compat/GraphicalEffects/plugins.qmltypes",
    "qml/QtQml/Base/plugins.qmltypes",
    "qml/QtQml/Base/qmldir",
    "qml/QtQml/Base/qmlplugin.dll",
    "qml/QtQml/qmlmetaplugin.dll",
    "qml/QtQuick/Controls/Imagine/impl/qtquickcontrols2imaginestyleimplplugin.qmltypes",
    "qml/QtQuick/NativeStyle/controls/DefaultButton.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultCheckBox.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultComboBox.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultDial.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultFrame.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultGroupBox.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultProgressBar.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultRadioButton.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultScrollBar.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultSlider.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultSpinBox.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultTextArea.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultTextField.qml",
    "qml/QtQuick/NativeStyle/controls/DefaultTreeViewDelegate.qml",
};

QString runningExecutableFolder()
{
    // The link names the executable even when the program was started through another link.
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (executable.isEmpty())
        return {};
    return QFileInfo(executable).absolutePath();
}

// Adds a compiled-in font and makes it answer to the families the pages name,
// whatever family the font file declares. A font that fails to load is passed over.
void addApplicationFontAs(const QString &path, const QStringList &aliases)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
    if (families.isEmpty())
        return;
    for (const QString &family : aliases) {
        if (!families.contains(family))
            QFont::insertSubstitution(family, families.first());
    }
}

QtMessageHandler passedOnHandler = nullptr;

// The compiler's note names the script by address, e.g. "qrc:/qml/libs/LibPhoneNumber.js:1:165816
// Variable "b" is used before its declaration at 1:165838."
bool isPhoneLibraryNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    return type == QtWarningMsg && context.category && qstrcmp(context.category, "qt.qml.compiler") == 0
           && message.startsWith(QLatin1String("qrc:/qml/libs/LibPhoneNumber.js:"))
           && message.contains(QLatin1String(" is used before its declaration"));
}

void passOnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isPhoneLibraryNote(type, context, message))
        return;
    if (passedOnHandler)
        passedOnHandler(type, context, message);
}

void installCrashHandler(const QString &localDataPath)
{
    // From here on a crash writes a dump; dumps of earlier crashes are uploaded.
    CrashReporter::instance().init(localDataPath);
}

} // namespace

namespace Startup {

QStringList obsoleteFiles()
{
    QStringList files;
    for (const char *file : kObsoleteFiles)
        files.append(QString::fromLatin1(file));
    return files;
}

void removeObsoleteFiles()
{
    const QString folder = runningExecutableFolder();
    if (!folder.isEmpty())
        removeObsoleteFiles(folder);
}

void removeObsoleteFiles(const QString &executableFolder)
{
    const QDir executableDir(executableFolder);
    for (const QString &relative : obsoleteFiles()) {
        const QString path = QDir::cleanPath(executableDir.absoluteFilePath(relative));
        if (!QFileInfo::exists(path) || !QFile::remove(path))
            continue;
        const QDir containing = QFileInfo(path).absoluteDir();
        if (containing != executableDir)
            containing.rmdir(containing.absolutePath()); // succeeds only when empty
    }
}

void loadFonts()
{
    // The Roboto file calls itself "Roboto".
    addApplicationFontAs(QStringLiteral(":/res/fonts/code128.ttf"), {QStringLiteral("Code 128")});
    // Table headers ask for "Segoe UI", which only Windows has.
    addApplicationFontAs(QStringLiteral(":/res/fonts/Roboto-Regular.ttf"),
                         {QStringLiteral("Roboto-Regular"), QStringLiteral("Segoe UI")});
    // Chat messages ask for "Segoe UI Emoji"; the system's colour emoji font stands in.
    QFont::insertSubstitution(QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji"));
}

void prepareEnvironment(int argc, char **argv, const QString &launchFolder)
{
    qputenv("QT_LOGGING_RULES", "qml=false");
    qputenv("QV4_FORCE_INTERPRETER", "1");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    if (argc > 1 && argv[1]) {
        const QString mode = QString::fromLocal8Bit(argv[1]);
        if (mode == QLatin1String("safemode")) {
            qputenv("QSG_RHI_PREFER_SOFTWARE_RENDERER", "1");
        } else if (mode == QLatin1String("safemode-opengl")) {
            qputenv("QSG_RHI_BACKEND", "opengl");
        } else if (mode == QLatin1String("safemode-opengl-sw")) {
            qputenv("QSG_RHI_BACKEND", "opengl");
            QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        }
    }

    const QString bugList = launchFolder + QDir::separator() + QStringLiteral("gpu_blacklist.json");
    if (QFileInfo::exists(bugList))
        qputenv("QT_OPENGL_BUGLIST", bugList.toUtf8());

    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--webEngineArgs --disable-gpu");
#ifdef Q_OS_UNIX
    // The web engine's zygote refuses to start as root with its sandbox, and the
    // whole program ends at its first web view (a map): as root it runs without.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

void initResources()
{
    registerResourceCollection();
}

QtMessageHandler quietenPhoneLibraryNotes()
{
    const QtMessageHandler previous = qInstallMessageHandler(passOnMessage);
    // Installed twice, the filter would pass messages on to itself.
    if (previous != passOnMessage)
        passedOnHandler = previous;
    return previous;
}

void preparePages()
{
    QCoreApplication::setApplicationVersion(QLatin1String(AppInfo::kVersion));
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QQuickStyle::setStyle(QStringLiteral("Imagine"));
    QIcon::setThemeName(QStringLiteral("tms"));
    registerTypes();
    TableCellTexts::registerAll();
    HttpDateTime::registerConverters();

    loadFonts();
    QFont font(QStringLiteral("Roboto-Regular"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

int run(int argc, char **argv, const QUrl &rootDocument)
{
    quietenPhoneLibraryNotes();
    removeObsoleteFiles();
    initResources();
    prepareEnvironment(argc, argv, QDir::currentPath());

    // The web engine's start-up step must come before the application object.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    app.setProperty(AppInfo::kReleaseModeProperty, 1);

    QDir::setCurrent(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    auto engine = std::make_unique<QQmlApplicationEngine>();
    preparePages();

    installCrashHandler(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));

    engine->load(rootDocument);
    if (engine->rootObjects().isEmpty())
        return -1;

    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("QT_VERSION_STR"), AppInfo::qtVersion());
    context->setContextProperty(QStringLiteral("APP_VERSION_STR"), AppInfo::versionWithBuild());
    context->setContextProperty(QStringLiteral("APP_COPYRIGHT"), QString::fromUtf8(AppInfo::kCopyright));

    const int code = app.exec();
    engine.reset();
    return code;
}

} // namespace Startup
