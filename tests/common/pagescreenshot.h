#pragma once

#include <QObject>
#include <QString>

class QQuickItem;
class QQuickWindow;

// Saves what a window shows as a PNG under the build tree, so a page test leaves
// its screenshots beside its results: <build>/screenshots/<test program>/<name>.png.
// Page tests reach it as the singleton PageScreenshot of "tms.test" 1.0:
//   PageScreenshot.save(page, "comment-drivers")
//   PageScreenshot.waitForRendering(page)
class PageScreenshot : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The folder the images go to (created on the first save).
    static QString folder();
    // Grabs the window (grabWindow()) and writes <folder>/<name>.png; the file's
    // path, or an empty text when the window could not be grabbed or written.
    static QString saveWindow(QQuickWindow *window, const QString &name);

    // The same for the window that shows `item`.
    Q_INVOKABLE QString save(QQuickItem *item, const QString &name) const;

    // The number of different colours the window shows within `item` (0 when it
    // could not be grabbed): 1 for an item of one plain colour, such as a text
    // drawn in its background's colour.
    Q_INVOKABLE int coloursIn(QQuickItem *item) const;

    // Waits until the window that shows `item` has put on screen a frame begun
    // after the call; false when none came within timeoutMs. Use it instead of
    // TestCase.waitForRendering(), whose signal spy the threaded render loop
    // fills from its own thread: a frame that lands while that spy goes away
    // crashes the program now and then. Here the frame is only posted to an
    // object of the GUI thread.
    Q_INVOKABLE bool waitForRendering(QQuickItem *item, int timeoutMs = 5000) const;

    // Makes the singleton known to page documents.
    static void registerType();
};
