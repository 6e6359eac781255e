// Opens the scanner model's try-out page (walk/ScanWalk.qml) in a window of its own,
// prepared as the client prepares its pages. Point SANE_CONFIG_DIR at a folder that
// lists only the scanners to try, such as tests/scanner/sane for SANE's test device.
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

int main(int argc, char **argv)
{
    Startup::initResources();
    Startup::prepareEnvironment(1, argv, QDir::currentPath());
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    Startup::preparePages();

    QQmlApplicationEngine engine;
    engine.load(QUrl::fromLocalFile(QStringLiteral(TMS_SCAN_WALK_PAGE)));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
