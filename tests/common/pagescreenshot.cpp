#include "pagescreenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#ifndef TMS_SCREENSHOT_ROOT
#define TMS_SCREENSHOT_ROOT "."
#endif

QString PageScreenshot::folder()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(QStringLiteral(TMS_SCREENSHOT_ROOT)).filePath(program.isEmpty() ? QStringLiteral("unnamed") : program);
}

QString PageScreenshot::saveWindow(QQuickWindow *window, const QString &name)
{
    if (!window || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    const QImage image = window->grabWindow();
    if (image.isNull())
        return {};
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        return {};
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    return image.save(path, "PNG") ? path : QString();
}

QString PageScreenshot::save(QQuickItem *item, const QString &name) const
{
    return saveWindow(item ? item->window() : nullptr, name);
}

int PageScreenshot::coloursIn(QQuickItem *item) const
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return 0;
    const QImage image = window->grabWindow();
    if (image.isNull())
        return 0;
    const qreal ratio = image.devicePixelRatio();
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect area = QRect(QPoint(qRound(scene.left() * ratio), qRound(scene.top() * ratio)),
                             QPoint(qRound(scene.right() * ratio) - 1, qRound(scene.bottom() * ratio) - 1))
                           .intersected(image.rect());
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

bool PageScreenshot::waitForRendering(QQuickItem *item, int timeoutMs) const
{
    QQuickWindow *window = item ? item->window() : nullptr;
    // A hidden window draws no frames: waiting for one would only run out the time.
    if (!window || !window->isVisible())
        return false;
    bool started = false;
    bool swapped = false;
    QEventLoop loop;
    // The receiver lives on this thread: the render thread's signal only posts
    // an event to it, and the events still queued go with it.
    QObject receiver;
    // A frame begun after this call (its polish sees what the test changed); a
    // swap of a frame already under way does not count.
    QObject::connect(window, &QQuickWindow::afterAnimating, &receiver, [&started] { started = true; });
    QObject::connect(window, &QQuickWindow::frameSwapped, &receiver, [&] {
        if (!started)
            return;
        swapped = true;
        loop.quit();
    }, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &receiver, [&loop] { loop.quit(); });
    window->update();
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return swapped;
}

void PageScreenshot::registerType()
{
    qmlRegisterSingletonType<PageScreenshot>("tms.test", 1, 0, "PageScreenshot",
                                             [](QQmlEngine *, QJSEngine *) -> QObject * { return new PageScreenshot; });
}

#include "moc_pagescreenshot.cpp"
