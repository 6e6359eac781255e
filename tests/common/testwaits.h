#pragma once

// Waits that hand each event to its receiver as it comes. QTest::qWait and
// QTest::qWaitFor sleep 10 ms between their turns of the event loop, and QTRY_*
// checks its condition every 50 ms, so a test waiting on a reply from the stand-in
// idled 10-50 ms per step; on a two-core run an idle test still holds a core.
// Include this after <QTest> (it includes it): QTRY_* then turn a real event loop
// and check their condition every few milliseconds, with the same timeouts.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace TestWaits {

// How often a waiting condition is looked at again.
constexpr int kStepMs = 2;

// Turns the event loop for ms milliseconds, then deletes what was left for deletion.
inline void turn(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True once the predicate holds, false when timeout milliseconds passed first.
template<typename Predicate>
bool waitFor(Predicate predicate, int timeout = 5000)
{
    QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    while (!predicate()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return predicate();
        turn(int(std::min<qint64>(left, kStepMs)));
    }
    return true;
}

} // namespace TestWaits

// QTRY_* loop (qtestcase.h's own, with the wait above): qt_test_i counts the
// milliseconds waited, as the macros' failure message reads it.
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                                       \
    if (!(expr)) {                                                                                                     \
        QTest::qWait(0);                                                                                               \
    }                                                                                                                  \
    int qt_test_i = 0;                                                                                                 \
    for (QElapsedTimer qt_test_clock = [] { QElapsedTimer c; c.start(); return c; }();                                \
         qt_test_i < (timeoutValue) && !(QTest::runningTest() && QTest::currentTestFailed()) && !(expr);              \
         qt_test_i = int(qt_test_clock.elapsed())) {                                                                   \
        Q_UNUSED(step);                                                                                                \
        TestWaits::turn(TestWaits::kStepMs);                                                                           \
    }
