// Two people chatting: the administrator and the dispatcher of the demo company,
// each in a chat client process of his own (chatwalkclient) against one
// stand-in. A group the administrator makes appears for the dispatcher; a
// driver's message raises both unread counts and brings the channel to the top;
// reading it sets the dispatcher's count to 0. The dispatcher's conversation
// with a driver: paging, a message with files, the driver's answer, the read
// mark, an edit and the retry of a failed send.
#include "standinserver.h"

#include <QFile>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using Headers = QList<StandInServer::Header>;

namespace {

// A chat client process and the lines it printed.
class Client
{
public:
    // Each client gets a home directory of its own, so two clients on one machine share no
    // settings or cache. The constructor does not wait for the process to start; userId() is where
    // a test finds out whether the client came up.
    Client(const StandInServer &server, const QString &home, const char *email)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELQUOR_DEMO_PASSWORD"), server.demoPassword());
        env.insert(QStringLiteral("VELQUOR_SHARED_SECRETS"), server.secretsPath());
        env.insert(QStringLiteral("HOME"), home);
        // Both XDG variables are set besides HOME because they take precedence over it. Inherited
        // from the desktop session, they would point both clients at one shared directory.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        // The client's error output goes straight to the test's own, so readLines() meets nothing
        // but what the client prints on standard output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TMS_CHAT_CLIENT),
                        {server.host(), QLatin1String(email), QLatin1String(StandInServer::kFreightTenant)});
    }
    ~Client()
    {
        // A running client is asked to quit and has five seconds before it is killed. The last
        // wait collects a killed process; after a normal quit it returns at once.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The command goes out during the call because waitForBytesWritten pushes it into the pipe. No
    // event loop runs between the test's steps, so a bare write could stay in QProcess's buffer.
    void send(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
    }

    // Waits until the newest list printed satisfies test; false after ten seconds.
    bool waitForList(const std::function<bool(const QJsonArray &)> &test)
    {
        // The test function sees the newest list alone, so a state the client printed and replaced
        // between two reads goes unnoticed. It may also run many times on the same list, so
        // whatever it sets outside must bear repeating.
        const QDeadlineTimer deadline(10000);
        while (true) {
            readLines();
            if (!m_lists.isEmpty() && test(m_lists.last()))
                return true;
            // This comes after the reading and the test, so the last lines of a client that has
            // just ended are still looked at before the wait gives up.
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            // Waits in slices of at most 200 ms, so an ended process is noticed soon. With 150 ms
            // left the slice is 150 ms, which keeps the whole wait near its ten seconds.
            m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
        }
    }
    // Returns as soon as a READY line has brought the id, and at once on later calls. A 0 means
    // that the client ended or that 20 seconds passed without the line, so callers check for it
    // before going on.
    uint userId()
    {
        const QDeadlineTimer deadline(20000);
        while (m_userId == 0 && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            readLines();
        }
        return m_userId;
    }
    // Waits until the newest conversation printed satisfies test; false after ten seconds.
    bool waitForConversation(const std::function<bool(const QJsonArray &)> &test)
    {
        // Works like waitForList(), on the CONV lines. A conversation may be empty when the test
        // function gets it; first() and at() of an empty QJsonArray give an undefined value, whose
        // fields read as empty text or 0.
        const QDeadlineTimer deadline(10000);
        while (true) {
            readLines();
            if (!m_conversations.isEmpty() && test(m_conversations.last()))
                return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
        }
    }
    // Reads no new output: it gives what the last wait had taken in, or an empty array before the
    // first CONV line. The same goes for lastList() and errors().
    QJsonArray lastConversation() const { return m_conversations.isEmpty() ? QJsonArray() : m_conversations.last(); }
    QJsonArray lastList() const { return m_lists.isEmpty() ? QJsonArray() : m_lists.last(); }
    QByteArrayList errors() const { return m_errors; }

private:
    // Takes the whole lines that have arrived and does not block; half a line stays in the buffer
    // until its end comes. Lines with another beginning are dropped, and JSON that cannot be
    // parsed is stored as an empty array.
    void readLines()
    {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            // The number starts after the six characters of the prefix: "READY 12" gives 12. LIST
            // and CONV have five, blank included.
            if (line.startsWith("READY "))
                m_userId = line.mid(6).toUInt();
            else if (line.startsWith("LIST "))
                m_lists.append(QJsonDocument::fromJson(line.mid(5)).array());
            else if (line.startsWith("CONV "))
                m_conversations.append(QJsonDocument::fromJson(line.mid(5)).array());
            else if (line.startsWith("ERROR "))
                m_errors.append(line);
        }
    }

    QProcess m_process;
    uint m_userId = 0;
    // Lists are appended in the order printed, so the last one is the client's present state.
    QList<QJsonArray> m_lists;
    QList<QJsonArray> m_conversations;
    QByteArrayList m_errors;
};

// A channel that is not listed gives an empty object, whose unread count reads as 0. Callers that
// need the channel to be there have to make sure of that first.
QJsonObject channelOf(const QJsonArray &list, qint64 id)
{
    for (const QJsonValue &channel : list) {
        if (channel["id"].toInteger() == id)
            return channel.toObject();
    }
    return {};
}

} // namespace

class TestChatTwoClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupAppearsAndMessagesCount();
    void dispatcherConversation();

private:
    // One line for each journal entry under api/app, with method, path and status. It serves as
    // the message of a failed check, to show which calls the clients had made.
    QString trace() const
    {
        QStringList lines;
        for (const QJsonValue &entry : m_server.journal("api/app"))
            lines.append(entry["method"].toString() + ' ' + entry["path"].toString() + ' ' + QString::number(entry["status"].toInt()));
        return lines.join('\n');
    }
    StandInServer m_server;
    // The homes belong to the test object and the clients are local to the test functions, so a
    // directory is removed only after the process using it has ended.
    QTemporaryDir m_adminHome;
    QTemporaryDir m_dispatcherHome;
};

void TestChatTwoClients::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    QVERIFY(m_adminHome.isValid() && m_dispatcherHome.isValid());
}

void TestChatTwoClients::groupAppearsAndMessagesCount()
{
    Client admin(m_server, m_adminHome.path(), StandInServer::kAdministrator);
    Client dispatcher(m_server, m_dispatcherHome.path(), StandInServer::kDispatcher);
    const uint adminId = admin.userId();
    const uint dispatcherId = dispatcher.userId();
    QVERIFY(adminId > 0 && dispatcherId > 0);
    // Each lists his own channels (three with drivers, two groups), newest first, named after the drivers.
    const auto listed = [](const QJsonArray &list) { return list.size() == 5; };
    QVERIFY(admin.waitForList(listed));
    QVERIFY(dispatcher.waitForList(listed));
    for (const QJsonArray &list : {admin.lastList(), dispatcher.lastList()}) {
        // The dates are compared as text, each with the one before it. That orders them rightly as
        // long as the client prints them all in one sortable format; equal dates pass.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY2(list.at(i - 1)["date"].toString() >= list.at(i)["date"].toString(), QJsonDocument(list).toJson().constData());
        QStringList names;
        for (const QJsonValue &channel : list)
            names.append(channel["name"].toString());
        QVERIFY2(names.contains("Dispatch team"), qPrintable(names.join(", ")));
        QVERIFY2(std::none_of(names.cbegin(), names.cend(), [](const QString &name) { return name.isEmpty(); }),
                 qPrintable(names.join(", ")));
    }

    // The administrator's direct channel with driver 3, as the server keeps it.
    const Headers session = StandInServer::sessionHeaders(
        m_server.signIn(StandInServer::kAdministrator, m_server.demoPassword(), StandInServer::kFreightTenant));
    qint64 direct = 0;
    for (const QJsonValue &channel : m_server.call("GET", "chat/channels", {}, session).json().array()) {
        // Only a channel of type DM with exactly two members counts, and the driver may be either
        // of them. A member without a driverId reads as 0 and does not match.
        const QJsonArray members = channel["members"].toArray();
        if (channel["type"].toString() == "DM" && members.size() == 2
            && (members.at(0)["driverId"].toInteger() == 3 || members.at(1)["driverId"].toInteger() == 3))
            direct = channel["id"].toInteger();
    }
    QVERIFY(direct > 0);
    // The ids are taken before the group command goes out. Taken later, they could already hold
    // the new group, and the wait below would find nothing new.
    const QSet<qint64> before = [&]() {
        QSet<qint64> ids;
        for (const QJsonValue &channel : dispatcher.lastList())
            ids.insert(channel["id"].toInteger());
        return ids;
    }();

    // The administrator makes a group of that driver and the dispatcher: it appears on both lists.
    admin.send("group " + QByteArray::number(direct) + ' ' + QByteArray::number(dispatcherId));
    // Stays 0 until the wait below meets an id that is not in the earlier set. The checks that
    // follow use the id found on the dispatcher's list.
    qint64 group = 0;
    QVERIFY2(dispatcher.waitForList([&](const QJsonArray &list) {
        for (const QJsonValue &channel : list) {
            if (!before.contains(channel["id"].toInteger()))
                group = channel["id"].toInteger();
        }
        return group > 0;
    }), qPrintable(trace()));
    QVERIFY(admin.waitForList([&](const QJsonArray &list) { return !channelOf(list, group).isEmpty(); }));

    // The driver writes in it: one unread message for each, and the channel goes to the top.
    const StandInServer::Reply posted = m_server.callJson(
        "POST", "/test-control/chat/driver-messages",
        {{"tenant", StandInServer::kFreightTenant}, {"channelId", group}, {"driverId", 3}, {"body", "At the gate."}});
    QVERIFY2(posted.status == 200 || posted.status == 201, posted.body.constData());
    // Makes a test function for one count. It copies the group's id, so it has to be created after
    // the id is known.
    const auto onTopUnread = [group](int unread) {
        return [group, unread](const QJsonArray &list) {
            return !list.isEmpty() && list.first()["id"].toInteger() == group && list.first()["unread"].toInt() == unread
                   && list.first()["last"].toString() == QLatin1String("At the gate.");
        };
    };
    QVERIFY2(dispatcher.waitForList(onTopUnread(1)), QJsonDocument(dispatcher.lastList()).toJson().constData());
    QVERIFY2(admin.waitForList(onTopUnread(1)), QJsonDocument(admin.lastList()).toJson().constData());

    // The dispatcher reads it: his count is 0, the administrator's stays.
    dispatcher.send("read " + QByteArray::number(group));
    // The group must still be first with the same last text: reading changes the count and not the
    // place in the list.
    QVERIFY(dispatcher.waitForList(onTopUnread(0)));
    QCOMPARE(channelOf(admin.lastList(), group)["unread"].toInt(), 1);
    QVERIFY2(admin.errors().isEmpty() && dispatcher.errors().isEmpty(),
             (admin.errors() + dispatcher.errors()).join('\n').constData());
}

void TestChatTwoClients::dispatcherConversation()
{
    // Declared before the client so that it is destroyed after it: the process has ended by the
    // time its home is deleted.
    QTemporaryDir home;
    Client dispatcher(m_server, home.path(), StandInServer::kDispatcher);
    QVERIFY(dispatcher.userId() > 0);
    QVERIFY(dispatcher.waitForList([](const QJsonArray &list) { return !list.isEmpty(); }));
    const Headers session = StandInServer::sessionHeaders(
        m_server.signIn(StandInServer::kDispatcher, m_server.demoPassword(), StandInServer::kFreightTenant));
    qint64 direct = 0;
    for (const QJsonValue &channel : m_server.call("GET", "chat/channels", {}, session).json().array()) {
        for (const QJsonValue &member : channel["members"].toArray()) {
            if (channel["type"].toString() == "DM" && member["driverId"].toInteger() == 1)
                direct = channel["id"].toInteger();
        }
    }
    QVERIFY(direct > 0);
    const auto driverSays = [&](const QString &body) {
        return m_server.callJson("POST", "/test-control/chat/driver-messages",
                                 {{"tenant", StandInServer::kFreightTenant}, {"channelId", direct}, {"driverId", 1}, {"body", body}});
    };
    // The driver's messages are posted before the conversation is opened, so its first page is
    // already cut from a longer history.
    for (int i = 0; i < 25; ++i)
        driverSays(QStringLiteral("Update %1").arg(i));
    const auto rows = [](int count) { return [count](const QJsonArray &conversation) { return conversation.size() == count; }; };

    // The last 20 messages, then the older ones.
    dispatcher.send("open " + QByteArray::number(direct));
    // With the newest first, the 20 rows run from "Update 24" down to "Update 5".
    QVERIFY2(dispatcher.waitForConversation(rows(20)), QJsonDocument(dispatcher.lastConversation()).toJson().constData());
    QCOMPARE(dispatcher.lastConversation().first()["body"].toString(), QStringLiteral("Update 24"));
    dispatcher.send("older");
    // The 27 rows are the 20 shown, the five from "Update 4" to "Update 0", and two messages the
    // channel held before.
    QVERIFY(dispatcher.waitForConversation(rows(27)));

    // "hello" with a picture and a text file goes out and is sent with its file ids.
    QFile picture(home.filePath("dock.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
    // Closed before the client is told the path: QFile may keep the bytes in its buffer until
    // then, and another process would read a short file.
    picture.close();
    QFile notes(home.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("seal 4411") > 0);
    notes.close();
    dispatcher.send("attach " + home.filePath("dock.png").toUtf8());
    dispatcher.send("attach " + home.filePath("notes.txt").toUtf8());
    dispatcher.send("send hello");
    // Waits for the whole outcome at once: the text, status 2, a message id and an id for both
    // files. The row may show the text earlier, without the ids.
    const auto sentWithFiles = [](const QJsonArray &conversation) {
        const QJsonObject newest = conversation.first().toObject();
        const QJsonArray files = newest["files"].toArray();
        return newest["body"].toString() == "hello" && newest["status"].toInt() == 2 && newest["id"].toInteger() > 0
               && files.size() == 2 && files.at(0)["id"].toInteger() > 0 && files.at(1)["id"].toInteger() > 0;
    };
    QVERIFY2(dispatcher.waitForConversation(sentWithFiles), QJsonDocument(dispatcher.lastConversation()).toJson().constData());

    // The driver answers; the dispatcher reads it and the channel's count drops to 0.
    driverSays(QStringLiteral("Got it"));
    QVERIFY(dispatcher.waitForConversation([](const QJsonArray &conversation) {
        return conversation.first()["body"].toString() == QLatin1String("Got it");
    }));
    // The count has to rise before "seen" is sent. Otherwise the wait for 0 below could accept a
    // list printed before the driver's answer was counted.
    QVERIFY(dispatcher.waitForList([direct](const QJsonArray &list) { return channelOf(list, direct)["unread"].toInt() > 0; }));
    dispatcher.send("seen");
    QVERIFY(dispatcher.waitForList([direct](const QJsonArray &list) { return channelOf(list, direct)["unread"].toInt() == 0; }));

    // An edit shows its edit time.
    const QByteArray mine = QByteArray::number(dispatcher.lastConversation().at(1)["id"].toInteger());
    // The dispatcher's own message is in row 1, because the driver's "Got it" has taken row 0. The
    // same place is checked after the edit.
    dispatcher.send("edit " + mine + " hello, at the dock");
    QVERIFY(dispatcher.waitForConversation([](const QJsonArray &conversation) {
        return conversation.at(1)["body"].toString() == QLatin1String("hello, at the dock")
               && !conversation.at(1)["edited"].toString().isEmpty();
    }));

    // A send the server refuses fails, and its retry goes out with its file.
    m_server.script("POST", QStringLiteral("chat/channels/%1/messages").arg(direct), {QJsonObject{{"status", 500}}});
    dispatcher.send("attach " + home.filePath("notes.txt").toUtf8());
    dispatcher.send("send second try");
    QVERIFY(dispatcher.waitForConversation([](const QJsonArray &conversation) {
        return conversation.first()["body"].toString() == QLatin1String("second try") && conversation.first()["status"].toInt() == 3;
    }));
    dispatcher.send("retry 0");
    // The retry has to bring the file along without a second "attach": one file, now with an id.
    QVERIFY(dispatcher.waitForConversation([](const QJsonArray &conversation) {
        const QJsonObject newest = conversation.first().toObject();
        return newest["status"].toInt() == 2 && newest["files"].toArray().size() == 1
               && newest["files"].toArray().first()["id"].toInteger() > 0;
    }));
    QVERIFY2(dispatcher.errors().isEmpty(), dispatcher.errors().join('\n').constData());
}

// A QCoreApplication is enough, as whatever needs a platform plugin runs in the client processes.
// The moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestChatTwoClients)
#include "tst_chattwoclients.moc"
