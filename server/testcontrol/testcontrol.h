#pragma once

#include "server/http/response.h"
#include "server/http/router.h"
#include "server/testcontrol/requestjournal.h"
#include "server/testcontrol/scriptedanswer.h"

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

    ServerContext &m_server;
    std::function<void()> m_reset;
    Router m_router;
    RequestJournal m_journal;
    QList<Script> m_scripts;
};

} // namespace standin
