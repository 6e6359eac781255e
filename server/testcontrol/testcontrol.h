#pragma once

#include "server/http/response.h"
#include "server/http/router.h"
#include "server/testcontrol/requestjournal.h"
#include "server/testcontrol/scriptedanswer.h"

#include <QMutex>
#include <QWaitCondition>

#include <functional>
#include <optional>

namespace standin {

struct ServerContext;

// The test control under "/test-control/" (only with --test-control, only for
// loopback callers): the request journal, scripted answers, pushed events, the
// outbox, the clock, accounts and company settings for tests, and a reset.
// server/README.md lists the routes.
class TestControl
{
public:
    TestControl(ServerContext &server, std::function<void()> reset);

    RequestJournal &journal() { return m_journal; }
    // The next scripted answer for a call, if a test scripted one. `path` is
    // relative to "/api/app/" for API calls, else the full path.
    std::optional<ScriptedAnswer> takeScript(const QByteArray &method, const QString &path);
    void clearScripts() { m_scripts.clear(); }
    // Where a call scripted with "hold" waits before its route runs: it counts as
    // reached, then waits until "holds/release" (or a reset), at most kHoldLimitMs,
    // so that a route held on the serving thread cannot stop the server for good.
    // Thread-safe.
    void waitAtHold();
    static constexpr int kHoldLimitMs = 20000;

    // Answers a call under "/test-control/".
    Response handle(const Request &request);

private:
    struct Script
    {
        QByteArray method;   // "*" for any
        QString path;        // exact, or a prefix when it ends in "*"
        QList<ScriptedAnswer> answers;
        bool repeat = false;
    };

    void install();
    void releaseHolds();

    ServerContext &m_server;
    std::function<void()> m_reset;
    Router m_router;
    RequestJournal m_journal;
    QList<Script> m_scripts;
    QMutex m_holdMutex;
    QWaitCondition m_holdReleased;
    int m_holdsReached = 0;
    quint64 m_holdRound = 0;
};

} // namespace standin
