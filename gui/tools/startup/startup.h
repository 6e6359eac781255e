#pragma once

#include <QStringList>
#include <QtGlobal>
#include <QUrl>

// The steps main() takes before the event loop runs.
namespace Startup {

// Files older installations left beside the executable, relative to its folder.
QStringList obsoleteFiles();

// Removes the obsolete files beside the running executable, and each file's own
// folder when it became empty (never the executable's folder itself).
void removeObsoleteFiles();
void removeObsoleteFiles(const QString &executableFolder);

// Sets the environment and the application attributes Qt reads when it starts:
// logging rules, interpreter mode, the renderer chosen by the first argument,
// the OpenGL bug list found in launchFolder, the web views' Chromium flags and,
// for a program run as root, the web engine without its sandbox.
void prepareEnvironment(int argc, char **argv, const QString &launchFolder);

// Adds the compiled-in fonts under the families the pages use: "Code 128" (part
// labels), "Roboto-Regular" and "Segoe UI" (table headers), both Roboto. Needs the application object.
void loadFonts();

// Makes the compiled-in resources (pages, fonts, icons) reachable under "qrc:".
void initResources();

// Keeps the script compiler's notes on the bundled phone number library (minified
// code that uses its variables before their declarations) out of the log; every
// other message goes on to the handler installed before, which is returned.
QtMessageHandler quietenPhoneLibraryNotes();

// What the pages rely on once the application object exists: application names,
// the default locale, the Imagine style, the icon theme, the registered types,
// the fonts and the application font. run() and the page tests' main() call it.
void preparePages();

// The whole start-up: returns the event loop's exit code, or -1 when the root
// document yields no root object (the event loop is then not entered).
int run(int argc, char **argv, const QUrl &rootDocument = QUrl(QStringLiteral("qrc:///qml/main.qml")));

} // namespace Startup
