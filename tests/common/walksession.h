#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

class HttpManager;

// What the walk programs share: they drive the client's models against a running
// stand-in from the command line and print what a user would see.
namespace WalkSession {

// Writes one line to standard output at once.
void say(const QString &line);
// Runs the event loop until done() holds (true) or ms have passed (false); then
// lets the queued steps after the last reply run.
bool waitFor(const std::function<bool()> &done, int ms = 30000);
// Signs in as the login form does through `manager` (host set already): the
// tokens, the tenant name, its time zone and the user's id go where the client
// keeps them.
// Answers the granted object, or an empty one with the reason on standard error.
QJsonObject signIn(HttpManager &manager, const QString &email, const QByteArray &password, const QString &tenant);

// Runs `action` and waits until `sender` has emitted `signal` (true) or ms have passed.
template<typename Sender, typename Signal>
bool waitForSignal(Sender *sender, Signal signal, const std::function<void()> &action, int ms = 30000)
{
    bool done = false;
    const QMetaObject::Connection connection = QObject::connect(sender, signal, sender, [&done] { done = true; });
    action();
    const bool ok = waitFor([&done] { return done; }, ms);
    QObject::disconnect(connection);
    return ok;
}

} // namespace WalkSession
