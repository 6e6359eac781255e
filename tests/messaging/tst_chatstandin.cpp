// The stand-in's chat over real HTTP: who may see and change a channel, the
// reuse of a direct channel, the events of channel changes and new messages,
// unread counts with the read mark, message pages and files.
#include "standinserver.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using Headers = QList<StandInServer::Header>;

class TestChatStandIn : public QObject
{
    Q_OBJECT

    StandInServer m_server;
    // Administrator and dispatcher share the freight tenant; m_logistics is the administrator
    // login in the logistics tenant and serves as the outsider. init() replaces all three.
    QJsonObject m_admin;
    QJsonObject m_dispatcher;
    QJsonObject m_logistics;

    // Reads user.id from a sign-in answer, the id that channel members carry as userId. It gives 0
    // if the answer lacks it. Event rows hold the id from accountOf() instead, so the two must not
    // be mixed.
    static qint64 userIdOf(const QJsonObject &granted)
    {
        return granted.value("user").toObject().value("id").toInteger();
    }
    // The sign-in account of a login, which its events go to (a user's record names
    // him by another id).
    QString accountOf(const char *email) const
    {
        // The number is turned into text because eventsAfter() returns text and the expected lists
        // are built by joining strings.
        return QString::number(m_server.saveUser({{"email", QString::fromLatin1(email)}}));
    }
    // Sends one request in the session of `who`; the refusals tested below come from changing only
    // this argument.
    StandInServer::Reply as(const QJsonObject &who, const QByteArray &method, const QString &path,
                            const QJsonObject &body = {}) const
    {
        // POST and PUT go out as JSON even with an empty body, while a GET or DELETE without a
        // body is sent plain.
        return body.isEmpty() && method != "POST" && method != "PUT"
                   ? m_server.call(method, path, {}, StandInServer::sessionHeaders(who))
                   : m_server.callJson(method, path, body, StandInServer::sessionHeaders(who));
    }
    // Looks the channel up in the list that `who` gets, so the result shows what that user can see
    // and not merely what is stored.
    QJsonObject channelOf(const QJsonObject &who, qint64 id) const
    {
        for (const QJsonValue &channel : as(who, "GET", "chat/channels").json().array()) {
            if (channel.toObject().value("id").toInteger() == id)
                return channel.toObject();
        }
        // An empty object means the channel is not in this user's list; the tests use isEmpty() on
        // it to check that access is gone.
        return {};
    }
    // A group of the administrator with the dispatcher and driver 2.
    qint64 newGroup() const
    {
        // The caller is not named among the members, yet the server adds him: the group starts
        // with three members, administrator, dispatcher and driver 2. A refused request gives 0.
        const StandInServer::Reply reply = as(m_admin, "POST", "chat/channels",
                                              {{"type", "Channel"},
                                               {"name", "Yard"},
                                               {"members", QJsonArray{QJsonObject{{"userId", userIdOf(m_dispatcher)}},
                                                                      QJsonObject{{"driverId", 2}}}}});
        return reply.status == 200 ? reply.object().value("id").toInteger() : 0;
    }
    // The events stored since `afterId`: "userId action" per event, in order.
    QStringList eventsAfter(qint64 afterId, int action = 0) const
    {
        // Reads the server's database file directly over a connection of its own. The name
        // "events" is used again on each call, so the connection has to be removed before
        // returning.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "events");
        db.setDatabaseName(m_server.dataFolder() + "/velquor.sqlite");
        // Read-only, so that looking at the events cannot change the server's data. Connect
        // options take effect only if set before open().
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        QStringList events;
        if (db.open()) {
            QSqlQuery query(db);
            // An action of 0 switches the filter off; 1120, for example, keeps only rows with that
            // action. The value is bound twice because each question mark takes its own.
            query.prepare("SELECT user_id, action FROM events WHERE id > ? AND (? = 0 OR action = ?) ORDER BY id");
            query.addBindValue(afterId);
            query.addBindValue(action);
            query.addBindValue(action);
            query.exec();
            while (query.next())
                events.append(query.value(0).toString() + u' ' + query.value(1).toString());
        }
        // removeDatabase() needs the connection to be out of use: the query has already ended with
        // its block, and this assignment lets go of the last handle.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("events");
        return events;
    }
    // Makes a mark by storing an event for "nobody" and taking its id. eventsAfter() asks for ids
    // greater than the mark, so the marker itself is not in the result.
    qint64 lastEventId() const { return m_server.pushEvent(1, {}, "nobody"); }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip all the test functions, so a server that
        // did not start is reported once with its own error text.
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    }

    void init()
    {
        // The reset comes before the sign-ins, so the sessions belong to the fresh data.
        m_server.reset();
        m_admin = m_server.signIn(StandInServer::kAdministrator, m_server.demoPassword(), StandInServer::kFreightTenant);
        m_dispatcher = m_server.signIn(StandInServer::kDispatcher, m_server.demoPassword(), StandInServer::kFreightTenant);
        m_logistics = m_server.signIn(StandInServer::kAdministrator, m_server.demoPassword(),
                                      StandInServer::kLogisticsTenant);
        // An empty object stands for a failed sign-in; stopping here keeps the test from running
        // with a useless session.
        QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty() && !m_logistics.isEmpty());
    }

    void demoChannels()
    {
        const QJsonArray channels = as(m_dispatcher, "GET", "chat/channels").json().array();
        QCOMPARE(channels.size(), 5);
        QStringList kinds;
        int unread = 0;
        bool driverOnePhoto = false;
        for (const QJsonValue &value : channels) {
            const QJsonObject channel = value.toObject();
            kinds.append(channel.value("type").toString() + u':' + channel.value("name").toString());
            unread += channel.value("unreadMessagesCount").toInt();
            // Set by membership alone: it becomes true once a DM has driver 1 among its members.
            for (const QJsonValue &member : channel.value("members").toArray())
                driverOnePhoto |= channel.value("type") == "DM" && member.toObject().value("driverId").toInt() == 1;
        }
        // Sorted so that this check does not depend on the order of the list, which is tested
        // separately below.
        kinds.sort();
        QCOMPARE(kinds, QStringList({"Channel:", "Channel:Dispatch team", "DM:", "DM:", "DM:"}));
        // The drivers' three texts in direct channels, the group's question and its two messages with files.
        QCOMPARE(unread, 6);
        QVERIFY(driverOnePhoto);
        // Latest activity first.
        for (qsizetype i = 1; i < channels.size(); ++i)
            QVERIFY(channels.at(i - 1)["lastActivity"].toString() >= channels.at(i)["lastActivity"].toString());
    }

    void membershipRefusals_data()
    {
        QTest::addColumn<QByteArray>("method");
        // The path is what follows the channel's id; an empty one addresses the channel itself.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("otherTenant");
        QTest::addColumn<int>("status");
        QTest::newRow("messages") << QByteArray("GET") << "messages" << QJsonObject() << false << 403;
        QTest::newRow("send") << QByteArray("POST") << "messages" << QJsonObject{{"body", "hi"}} << false << 403;
        QTest::newRow("rename") << QByteArray("PUT") << "" << QJsonObject{{"name", "x"}} << false << 403;
        QTest::newRow("delete") << QByteArray("DELETE") << "" << QJsonObject() << false << 403;
        QTest::newRow("add member") << QByteArray("POST") << "members" << QJsonObject{{"driverId", 1}} << false << 403;
        // A member of another tenant gets 404 and not 403, the same answer that a deleted channel
        // gives in channelChangesAnnounced().
        QTest::newRow("other tenant") << QByteArray("GET") << "messages" << QJsonObject() << true << 404;
    }
    void membershipRefusals()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(bool, otherTenant);
        QFETCH(int, status);
        // A DM of the administrator with driver 3: the dispatcher is no member.
        const qint64 id = as(m_admin, "POST", "chat/channels",
                             {{"type", "DM"}, {"name", ""}, {"members", QJsonArray{QJsonObject{{"driverId", 3}}}}})
                              .object()
                              .value("id")
                              .toInteger();
        // A refused creation reads as id 0, and the refusals below would then be tested on a
        // channel that does not exist.
        QVERIFY(id > 0);
        // With id 7, the path "members" gives chat/channels/7/members and an empty path gives
        // chat/channels/7, without a trailing slash.
        const QString target = QStringLiteral("chat/channels/%1").arg(id) + (path.isEmpty() ? "" : "/" + path);
        QCOMPARE(as(otherTenant ? m_logistics : m_dispatcher, method, target, body).status, status);
        QVERIFY(channelOf(m_dispatcher, id).isEmpty());
        // The channel was created with an empty name, so an "x" here would show that the refused
        // rename was stored all the same.
        QCOMPARE(channelOf(m_admin, id).value("name").toString(), QString());
    }

    void createRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        // Fixes the type of the nested braces: members({}) is an empty array, whereas a bare {} in
        // that place would become a JSON null.
        const auto members = [](const QJsonArray &list) { return list; };
        QTest::newRow("kind") << QJsonObject{{"type", "Group"}, {"members", members({})}};
        QTest::newRow("unknown driver") << QJsonObject{{"type", "DM"}, {"members", members({QJsonObject{{"driverId", 9999}}})}};
        QTest::newRow("user of no tenant here")
            << QJsonObject{{"type", "Channel"}, {"members", members({QJsonObject{{"userId", 9999}}})}};
        // A DM joins the caller and one other member; with drivers 1 and 2 there would be three.
        QTest::newRow("dm with two others")
            << QJsonObject{{"type", "DM"}, {"members", members({QJsonObject{{"driverId", 1}}, QJsonObject{{"driverId", 2}}})}};
        // Driver 1 exists, so only the type of the id is wrong: text is not converted to a number.
        QTest::newRow("id as text") << QJsonObject{{"type", "DM"}, {"members", members({QJsonObject{{"driverId", "1"}}})}};
        QTest::newRow("name of 10000") << QJsonObject{{"type", "Channel"}, {"name", QString(10000, u'n')}, {"members", members({})}};
    }
    void createRefusals()
    {
        QFETCH(QJsonObject, body);
        // Sent by the administrator, who may create channels, so the 400 is due to the body and
        // not to missing rights.
        QCOMPARE(as(m_admin, "POST", "chat/channels", body).status, 400);
    }

    void directChannelReused()
    {
        const QJsonObject dm{{"type", "DM"}, {"name", ""}, {"members", QJsonArray{QJsonObject{{"driverId", 1}}}}};
        const QJsonArray before = as(m_admin, "GET", "chat/channels").json().array();
        const qint64 first = as(m_admin, "POST", "chat/channels", dm).object().value("id").toInteger();
        // The demo already has this DM: it is answered, nothing new is made.
        QCOMPARE(as(m_admin, "GET", "chat/channels").json().array().size(), before.size());
        QCOMPARE(as(m_admin, "POST", "chat/channels", dm).object().value("id").toInteger(), first);
        // The same pair named from the other side (admin and dispatcher) meets one channel too.
        const qint64 pair = as(m_admin, "POST", "chat/channels",
                               {{"type", "DM"}, {"members", QJsonArray{QJsonObject{{"userId", userIdOf(m_dispatcher)}}}}})
                                .object()
                                .value("id")
                                .toInteger();
        // The check for more than 0 matters for the next comparison: two refused requests would
        // both read as 0 and pass as the same channel.
        QVERIFY(pair > 0 && pair != first);
        QCOMPARE(as(m_dispatcher, "POST", "chat/channels",
                    {{"type", "DM"}, {"members", QJsonArray{QJsonObject{{"userId", userIdOf(m_admin)}}}}})
                     .object()
                     .value("id")
                     .toInteger(),
                 pair);
    }

    void channelChangesAnnounced()
    {
        const QString admin = accountOf(StandInServer::kAdministrator);
        const QString dispatcher = accountOf(StandInServer::kDispatcher);
        qint64 mark = lastEventId();
        const qint64 id = newGroup();
        QVERIFY(id > 0);
        // No action filter, so any further event would fail the comparison. Driver 2 is a member
        // as well, but only the two users get an event.
        QCOMPARE(eventsAfter(mark), QStringList({admin + " 1121", dispatcher + " 1121"}));

        // Takes a new mark just before each request, so the eventsAfter(mark) that follows sees
        // the events of that step alone. The lambda returns nothing because a failing QCOMPARE
        // leaves it with a plain return.
        const auto step = [&](const QByteArray &method, const QString &path, const QJsonObject &body, int status) {
            mark = lastEventId();
            const StandInServer::Reply reply = as(m_admin, method, path, body);
            QCOMPARE(reply.status, status);
        };
        step("PUT", QStringLiteral("chat/channels/%1").arg(id), {{"name", "Night shift"}}, 200);
        // The administrator made the change himself and is still told, unlike the sender of a
        // message in messagesFanOutAndUnread().
        QCOMPARE(eventsAfter(mark), QStringList({admin + " 1121", dispatcher + " 1121"}));
        QCOMPARE(channelOf(m_dispatcher, id).value("name").toString(), "Night shift");

        step("POST", QStringLiteral("chat/channels/%1/members").arg(id), {{"driverId", 3}}, 200);
        QCOMPARE(eventsAfter(mark), QStringList({admin + " 1121", dispatcher + " 1121"}));
        // Administrator, dispatcher, driver 2 and the new driver 3.
        QCOMPARE(channelOf(m_admin, id).value("members").toArray().size(), 4);

        // The removed dispatcher hears of it and no longer sees the channel.
        qint64 dispatcherMember = 0;
        for (const QJsonValue &member : channelOf(m_admin, id).value("members").toArray()) {
            // The path for removing a member takes the id of the member record, not the user's id,
            // so it has to be looked up first.
            if (member["userId"].toInteger() == userIdOf(m_dispatcher))
                dispatcherMember = member["id"].toInteger();
        }
        step("DELETE", QStringLiteral("chat/channels/%1/members/%2").arg(id).arg(dispatcherMember), {}, 204);
        QCOMPARE(eventsAfter(mark), QStringList({admin + " 1121", dispatcher + " 1121"}));
        QVERIFY(channelOf(m_dispatcher, id).isEmpty());

        step("DELETE", QStringLiteral("chat/channels/%1").arg(id), {}, 204);
        // The administrator is the only user left in the channel, and he is told although it no
        // longer exists.
        QCOMPARE(eventsAfter(mark), QStringList({admin + " 1121"}));
        QVERIFY(channelOf(m_admin, id).isEmpty());
        QCOMPARE(as(m_admin, "GET", QStringLiteral("chat/channels/%1/messages").arg(id)).status, 404);
    }

    void messagesFanOutAndUnread()
    {
        const QString admin = accountOf(StandInServer::kAdministrator);
        const QString dispatcher = accountOf(StandInServer::kDispatcher);
        const qint64 id = newGroup();
        const QString messages = QStringLiteral("chat/channels/%1/messages").arg(id);

        qint64 mark = lastEventId();
        const QJsonObject sent = as(m_admin, "POST", messages, {{"body", "Gate code 4411"}}).object();
        QCOMPARE(sent.value("body").toString(), "Gate code 4411");
        QCOMPARE(sent.value("member").toObject().value("userId").toInteger(), userIdOf(m_admin));
        // Not echoed to the sender's own streams.
        QCOMPARE(eventsAfter(mark, 1120), QStringList({dispatcher + " 1120"}));
        // A sender's own message does not count as unread for him.
        QCOMPARE(channelOf(m_admin, id).value("unreadMessagesCount").toInt(), 0);
        QCOMPARE(channelOf(m_dispatcher, id).value("unreadMessagesCount").toInt(), 1);

        mark = lastEventId();
        // Driver 2 has no session here, so his message goes in through the test control path,
        // which names tenant and driver in the body. As no user wrote it, both users get the
        // event.
        const StandInServer::Reply driver = m_server.callJson(
            "POST", "/test-control/chat/driver-messages",
            {{"tenant", StandInServer::kFreightTenant}, {"channelId", id}, {"driverId", 2}, {"body", "At the gate"}});
        QCOMPARE(driver.status, 200);
        QCOMPARE(eventsAfter(mark, 1120), QStringList({admin + " 1120", dispatcher + " 1120"}));
        const QJsonObject channel = channelOf(m_dispatcher, id);
        // The administrator's message and the driver's, both still unread by the dispatcher.
        QCOMPARE(channel.value("unreadMessagesCount").toInt(), 2);
        QCOMPARE(channel.value("lastMessage").toObject().value("body").toString(), "At the gate");
        QCOMPARE(channel.value("lastMessage").toObject().value("chatChannelId").toInteger(), id);
        // A driver who is no member cannot be made to write.
        QCOMPARE(m_server.callJson("POST", "/test-control/chat/driver-messages",
                                   {{"tenant", StandInServer::kFreightTenant}, {"channelId", id}, {"driverId", 3}, {"body", "x"}})
                     .status,
                 400);

        // Marking the newest message as read covers the older ones too: the dispatcher's count
        // falls from 2 to 0 with one request.
        const qint64 newest = driver.object().value("id").toInteger();
        QCOMPARE(as(m_dispatcher, "GET", messages + QStringLiteral("/%1/read").arg(newest)).status, 200);
        QCOMPARE(channelOf(m_dispatcher, id).value("unreadMessagesCount").toInt(), 0);
        QCOMPARE(channelOf(m_dispatcher, id).value("lastReadMessageId").toInteger(), newest);
        // The read mark belongs to each member separately, so the administrator still has the
        // driver's message unread.
        QCOMPARE(channelOf(m_admin, id).value("unreadMessagesCount").toInt(), 1);

        // Newest first, in pages.
        const QJsonArray page = as(m_admin, "GET", messages + "?page=1&limit=1").json().array();
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.at(0)["body"].toString(), "At the gate");
        QCOMPARE(as(m_admin, "GET", messages + "?page=2&limit=1").json().array().at(0)["body"].toString(), "Gate code 4411");
        // Pages are counted from 1.
        QCOMPARE(as(m_admin, "GET", messages + "?page=0").status, 400);

        // Only the author edits.
        const QString edit = messages + QStringLiteral("/%1").arg(sent.value("id").toInteger());
        // The dispatcher is a member and may read the message, so this 403 is about authorship,
        // not about access to the channel.
        QCOMPARE(as(m_dispatcher, "PUT", edit, {{"body", "no"}}).status, 403);
        const QJsonObject edited = as(m_admin, "PUT", edit, {{"body", "Gate code 4412"}}).object();
        QCOMPARE(edited.value("body").toString(), "Gate code 4412");
        QVERIFY(!edited.value("modifiedDate").toString().isEmpty());
    }

    void filesOfMessages()
    {
        const qint64 id = newGroup();
        const QString messages = QStringLiteral("chat/channels/%1/messages").arg(id);
        // A real picture, because the server has to decode it to answer the thumbnail request
        // below.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");

        const QByteArray boundary = "chatboundary";
        QByteArray body;
        // Appends one form part: the boundary line, its header, an empty line and the data. No
        // Content-Type is sent, so the server cannot learn from the part which file is a picture.
        const auto part = [&](const QByteArray &disposition, const QByteArray &data) {
            body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + data + "\r\n";
        };
        part("name=\"file\"; filename=\"dock photo.png\"", png);
        // On the wire the name is C:\\loads\\rate.txt, with each backslash escaped inside the
        // quotes. The answer must keep only rate.txt, without the folders.
        part("name=\"file\"; filename=\"C:\\\\loads\\\\rate.txt\"", "rate 1200");
        part("name=\"body\"", "Two files");
        // The closing boundary carries two more dashes, which end the form.
        body += "--" + boundary + "--\r\n";
        Headers headers = StandInServer::sessionHeaders(m_admin);
        // The header must name the same boundary that separates the parts. The request uses call()
        // directly because as() would send a POST as JSON.
        headers.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
        const StandInServer::Reply sent = m_server.call("POST", messages, body, headers);
        QCOMPARE(sent.status, 200);
        const QJsonArray media = sent.object().value("media").toArray();
        QCOMPARE(media.size(), 2);
        QCOMPARE(media.at(0)["fileName"].toString(), "dock photo.png");
        QCOMPARE(media.at(1)["fileName"].toString(), "rate.txt");
        QCOMPARE(sent.object().value("body").toString(), "Two files");

        // arg(id) fills only %1; %2 stays for the media id given at each use. Channel 7 and media
        // 12 give chat/channels/7/media/12/ and then "file" or "fileThumb".
        const QString path = QStringLiteral("chat/channels/%1/media/%2/").arg(id);
        const StandInServer::Reply file = as(m_dispatcher, "GET", path.arg(media.at(1)["id"].toInteger()) + "file");
        QCOMPARE(file.status, 200);
        QCOMPARE(file.body, QByteArray("rate 1200"));
        QVERIFY(file.header("Content-Disposition").contains("rate.txt"));
        const StandInServer::Reply thumb = as(m_dispatcher, "GET", path.arg(media.at(0)["id"].toInteger()) + "fileThumb");
        QCOMPARE(thumb.status, 200);
        QVERIFY(!QImage::fromData(thumb.body).isNull());
        // The text file can be downloaded but has no thumbnail, so the request is answered with
        // 404.
        QCOMPARE(as(m_dispatcher, "GET", path.arg(media.at(1)["id"].toInteger()) + "fileThumb").status, 404);
        // Files of a channel are not reachable through another one.
        const qint64 other = as(m_admin, "POST", "chat/channels",
                                {{"type", "DM"}, {"members", QJsonArray{QJsonObject{{"driverId", 2}}}}})
                                 .object()
                                 .value("id")
                                 .toInteger();
        // The administrator is a member of both channels, so the 404 comes from the file belonging
        // to the first one and not from missing access.
        QCOMPARE(as(m_admin, "GET", QStringLiteral("chat/channels/%1/media/%2/file").arg(other).arg(media.at(1)["id"].toInteger()))
                     .status,
                 404);
        // A message of blanks alone, with no file, counts as empty and is refused.
        QCOMPARE(as(m_admin, "POST", messages, {{"body", "  "}}).status, 400);
    }
};

// Runs the tests on a QCoreApplication, as QImage needs no GUI application. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestChatStandIn)
#include "tst_chatstandin.moc"
