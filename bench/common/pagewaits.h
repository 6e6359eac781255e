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

// Shows a window that was just made, as an opener does (one shown already stays as
// it is), and measures the first frame that shows it loaded: the first frame to end
// whose start found `ready` holding (a frame starts on the page's thread when its
// animations have advanced, before its items are laid out and handed to the
// renderer, so it draws the state seen then). A window never shown has no size,
// and its grab draws an empty page.
// The milliseconds from `since` to the end of that frame; -1 when a wait ran out.
// `firstFrameMs`, when given, gets the end of the window's first frame of all.
inline double shownLoadedFrameMs(QQuickWindow *window, const std::function<bool()> &ready, const QElapsedTimer &since,
                                 double *firstFrameMs = nullptr)
{
    // Frames start on the page's thread and are synchronized and end on the render
    // thread (on the page's own with a single-threaded render loop). The render
    // thread takes a frame's synchronization only after the frame before it ended.
    std::atomic<bool> readyFrameStarted = false;
    std::atomic<bool> readyFrameSynced = false;
    std::atomic<qint64> firstAt = -1;
    std::atomic<qint64> drawnAt = -1;
    const QMetaObject::Connection started = QObject::connect(
        window, &QQuickWindow::afterAnimating, window,
        [&] {
            if (!readyFrameStarted && ready())
                readyFrameStarted = true;
        },
        Qt::DirectConnection);
    const QMetaObject::Connection synced = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [&] {
            if (readyFrameStarted)
                readyFrameSynced = true;
        },
        Qt::DirectConnection);
    const QMetaObject::Connection swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const qint64 now = since.nsecsElapsed();
            if (firstAt < 0)
                firstAt = now;
            if (readyFrameSynced && drawnAt < 0)
                drawnAt = now;
        },
        Qt::DirectConnection);
    // The slots read these locals: they go on every way out.
    const auto disconnect = qScopeGuard([&] {
        QObject::disconnect(started);
        QObject::disconnect(synced);
        QObject::disconnect(swapped);
    });
    window->show();
    if (!waitFor(ready))
        return -1;
    // Ready since the last frame started: the next one shows it.
    if (!readyFrameStarted)
        window->update();
    if (!waitFor([&] { return drawnAt >= 0; }))
        return -1;
    if (firstFrameMs)
        *firstFrameMs = firstAt / 1e6;
    return drawnAt / 1e6;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
