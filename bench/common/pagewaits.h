#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QScopeGuard>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

// What the page benchmarks wait for and how they read their times.

// Turns the event loop until the condition holds; false when ms passed first.
inline bool waitFor(const std::function<bool()> &condition, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the posted work and renders a frame of the window; the milliseconds from
// `since` to the end of the first frame rendered after it, -1 when none was.
inline double firstFrameMs(QQuickWindow *window, const QElapsedTimer &since)
{
    qint64 renderedAt = -1;
    const QMetaObject::Connection rendered = QObject::connect(
        window, &QQuickWindow::afterRendering, window,
        [&] {
            if (renderedAt < 0)
                renderedAt = since.nsecsElapsed();
        },
        Qt::DirectConnection);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->grabWindow());
    QObject::disconnect(rendered);
    return renderedAt < 0 ? -1 : renderedAt / 1e6;
}

// Shows a window that was just made, as an opener does, waits until `ready` holds and
// then until the window has drawn a frame since: that frame shows the loaded page (a
// window never shown has no size, and its grab draws an empty page). The milliseconds
// from `since` to that frame's end; -1 when a wait ran out.
inline double shownLoadedFrameMs(QQuickWindow *window, const std::function<bool()> &ready, const QElapsedTimer &since)
{
    // Frames end on the render thread.
    std::atomic<bool> isReady = false;
    std::atomic<qint64> drawnAt = -1;
    const QMetaObject::Connection swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (isReady && drawnAt < 0)
                drawnAt = since.nsecsElapsed();
        },
        Qt::DirectConnection);
    // The slot reads these locals: it goes on every way out.
    const auto disconnect = qScopeGuard([&swapped] { QObject::disconnect(swapped); });
    window->show();
    if (!waitFor(ready))
        return -1;
    isReady = true;
    window->update();
    if (!waitFor([&] { return drawnAt >= 0; }))
        return -1;
    return drawnAt / 1e6;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
