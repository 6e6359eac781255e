// The main() of every page test program (tms_add_test ... QUICK <folder>), compiled
// once: the application is prepared as the client prepares it (resources,
// environment, QApplication, names, locale, style, registered types, fonts), then
// Qt Quick Test runs the tst_*.qml documents of the folder.
#include "gui/tools/startup/startup.h"
#include "pagescreenshot.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QDir>
#include <QtQuickTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// Each program's own name and the folder of its documents, written by tms_add_test.
extern const char tmsQuickTestName[];
extern const char tmsQuickTestSourceDir[];

int main(int argc, char **argv)
{
    // A home of its own: page test programs run side by side, and one program's
    // saved table layouts or switches must not reach another's documents.
    const TemporaryHome home;
    // Page tests keep the documents' console output, which the client silences.
    const QByteArray loggingRules = qgetenv("QT_LOGGING_RULES");
    Startup::initResources();
    Startup::prepareEnvironment(1, argv, QDir::currentPath());
    if (loggingRules.isEmpty())
        qunsetenv("QT_LOGGING_RULES");
    else
        qputenv("QT_LOGGING_RULES", loggingRules);

    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    Startup::preparePages();
    PageScreenshot::registerType();

    // Qt Quick Test takes the application object made here.
    return quick_test_main(argc, argv, tmsQuickTestName, tmsQuickTestSourceDir);
}
