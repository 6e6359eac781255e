// The conversation models: the base's roles, hints and row operations over a
// small fixture; the chat conversation against the stand-in (paging, merging,
// sending with files, retries, edits, read marks, previews, downloads, pushed
// events, bad replies); the attachment lists; the emoji catalogue.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/messaging/attachfilesmodel.h"
#include "gui/models/messaging/chatconversationmodel.h"
#include "gui/models/messaging/emojilistmodel.h"
#include "gui/models/messaging/emojismodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Roles = ConversationModel::Roles;

// The base with its row operations open and its loads counted.
class FixtureConversation : public ConversationModel
{
public:
    // Keeps the argument of each select() call in order, so a test can check both how often the
    // base asked for a load and which end of the list it asked for.
    QList<bool> selects;

    // The overrides other than select() are empty, so rows in this fixture change just by
    // setData() and the operations opened below, with no server behind them.
    void sendMessage(const QString &) override {}
    void select(bool oldest) override { selects.append(oldest); }
    void cancelSending() override {}
    void markLastMessageAsRead() override {}

    using ConversationModel::appendMessages;
    using ConversationModel::clearMessages;
    using ConversationModel::insertMessage;
    using ConversationModel::prependMessages;
    using ConversationModel::replaceMessage;
};

// Builds the smallest message a row needs. An id of 0 stands for a message that has no server id
// yet, which is also what a chat row reads while it is being sent.
ConversationMessage text(const QString &body, quint32 id = 0)
{
    ConversationMessage message;
    message.message = body;
    message.messageId = id;
    return message;
}

// Reads the texts through data(), top row first, so one comparison checks both the content and the
// order. In the chat model the top row is the newest message.
QStringList textsOf(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data(Roles::MessageRole).toString());
    return texts;
}

// A picture that really is encoded as PNG, not just named so: the preview test decodes what comes
// back with QImage, and the send test compares these bytes with the part that was posted.
QByteArray pngBytes()
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives null when the row holds no list or an object of another type. Dereference the result only
// where the row is known to carry a list, or check it first.
AttachFilesModel *filesOf(const QAbstractItemModel &model, int row)
{
    return qobject_cast<AttachFilesModel *>(model.index(row, 0).data(Roles::FilesModelRole).value<QObject *>());
}

// The parts of a multipart journal entry: (head, body) pairs in order.
QList<QPair<QByteArray, QByteArray>> partsOf(const QJsonObject &entry)
{
    // Takes the boundary with or without quotes. Without them the match runs to the end of the
    // header, so the boundary has to be the last parameter there.
    const QString type = entry.value("headers").toObject().value("content-type").toString();
    const QRegularExpressionMatch boundary = QRegularExpression(QStringLiteral("boundary=\"?([^\"]+)\"?")).match(type);
    QList<QPair<QByteArray, QByteArray>> parts;
    // A body that is not multipart, such as the JSON of a plain text message, gives an empty list,
    // and the caller's check of the part count fails instead of an index running out of range.
    if (!boundary.hasMatch())
        return parts;
    // The journal carries the body as base64, so the bytes of a picture survive the trip through
    // JSON unchanged.
    const QByteArray raw = QByteArray::fromBase64(entry.value("bodyBase64").toString().toLatin1());
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    qsizetype from = raw.indexOf(delimiter);
    while (from >= 0) {
        // The closing delimiter starts with the same bytes as the others, so it is found here as
        // the end of the last part. The search from there finds nothing more, which ends the loop.
        const qsizetype next = raw.indexOf(delimiter, from + delimiter.size());
        if (next < 0)
            break;
        // A line break of two bytes follows the delimiter and another precedes the next one: hence
        // the start moved by 2 and the length cut by 4. With the delimiter "--b" at 0 and the next
        // at 14, the part starts at 5 and has 14 - 0 - 3 - 4 = 7 bytes, such as "H", a blank line
        // (4 bytes) and "hi".
        const QByteArray part = raw.mid(from + delimiter.size() + 2, next - from - delimiter.size() - 4);
        // The first blank line ends the head, so blank lines inside the body stay in the body. In
        // the 7 byte part above the split is at 1: the head is "H" and the body, from 1 + 4, is
        // "hi". A part with an empty text ends right after the blank line and gives empty bytes.
        const qsizetype split = part.indexOf("\r\n\r\n");
        parts.append({part.left(split), part.mid(split + 4)});
        from = next;
    }
    return parts;
}

} // namespace

// One server and one client session serve all tests; init() puts them back to the same start
// before each. Tests act on two sides: through a model, as the user does, and directly on the
// server with driverSays() and adminSays(), as others do. The server's journal then tells which
// requests the model made, and the model's rows what it made of the replies.
class TestChatConversation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration: the session goes before the server it
    // was built on, and both before the temporary home. Keep that order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // The reply of a sign-in made directly at the server, apart from the client's session. Its
    // headers go with the requests that the helpers below make without the model, and adminId is
    // read from it.
    QJsonObject admin;
    uint adminId = 0;

    // A chat model with a tester over it.
    struct Chat
    {
        // The model stands before the tester because the tester's initializer takes its pointer,
        // and because the tester is then destroyed first. A broken row signal shows up as a test
        // failure through the QtTest mode.
        std::unique_ptr<ChatConversationModel> model = std::make_unique<ChatConversationModel>();
        QAbstractItemModelTester tester{model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest};
    };

    // Asks the server anew on each call, so unread counts and members are those of the moment and
    // not what a model remembers.
    QJsonArray channels() const
    {
        return server->call("GET", "chat/channels", {}, StandInServer::sessionHeaders(admin)).json().array();
    }
    // The administrator's DM with a driver.
    uint dmWithDriver(int driverId) const
    {
        // Other kinds of channel are passed over, since a driver may be a member there too. The
        // result is 0 when there is no such DM; check it where a missing channel would otherwise
        // show up as a confusing later failure.
        for (const QJsonValue &channel : channels()) {
            if (channel["type"].toString() != QLatin1String("DM"))
                continue;
            for (const QJsonValue &member : channel["members"].toArray()) {
                if (member["driverId"].toInt() == driverId)
                    return uint(channel["id"].toInt());
            }
        }
        return 0;
    }
    // Stores a message as the driver and returns the stored object, with the id and member the
    // server gave it. While the event stream is open this also reaches the client as a pushed
    // event. The channel id is cast because QJsonValue has no constructor for unsigned integers.
    QJsonObject driverSays(uint channelId, int driverId, const QString &body) const
    {
        return server
            ->callJson("POST", "/test-control/chat/driver-messages",
                       {{"tenant", StandInServer::kFreightTenant},
                        {"channelId", qint64(channelId)},
                        {"driverId", driverId},
                        {"body", body}})
            .object();
    }
    // Posts with the administrator's own headers but past the model, as if written on another
    // device: the model learns of the message by a load and not by its own send.
    QJsonObject adminSays(uint channelId, const QString &body) const
    {
        return server
            ->callJson("POST", QStringLiteral("chat/channels/%1/messages").arg(channelId), {{"body", body}},
                       StandInServer::sessionHeaders(admin))
            .object();
    }
    // Waits until the model has taken a load: rows changed or an error came.
    static bool waitLoad(ChatConversationModel &model, int rows)
    {
        // Only the number of rows is watched. A load that adds none can't be seen this way, so
        // tests wait for its request in the journal instead; a failed load runs into the 10
        // seconds and gives false. When the count is right already, this returns without waiting
        // for a request still under way.
        if (model.rowCount() == rows)
            return true;
        return TestWaits::waitFor([&] { return model.rowCount() == rows; }, 10000);
    }
    // The journal's GETs of a channel's messages, as (page, limit).
    QList<QPair<int, int>> loads(uint channelId) const
    {
        // The pages in the order they were asked for, which lets a test check the paging itself
        // and not just its result. Clear the journal first if earlier loads should not count.
        QList<QPair<int, int>> pages;
        for (const QJsonValue &entry : server->journal(QStringLiteral("chat/channels/%1/messages").arg(channelId), "GET")) {
            // Paths below a message, such as ".../messages/7/read", hold the searched text too but
            // are no loads of a page.
            if (!entry["path"].toString().endsWith(QLatin1String("/messages")))
                continue;
            // A parameter missing from the query stays 0, so a request without page or limit
            // differs from any expected pair such as (1, 20).
            int page = 0;
            int limit = 0;
            for (const auto &item : StandInServer::queryOf(entry)) {
                if (item.first == QLatin1String("page"))
                    page = item.second.toInt();
                else if (item.first == QLatin1String("limit"))
                    limit = item.second.toInt();
            }
            pages.append({page, limit});
        }
        return pages;
    }
    // Pushed events stay away: the operations' own requests only.
    void withoutEvents() const { session->manager()->closeEventStream(); }
    // An open channel with its first page listed.
    std::unique_ptr<Chat> openChannel(uint channelId, int rows) const
    {
        // Setting the channel starts the first load. The rows are the exact count expected after
        // it, at most one page of 20: a channel with 65 messages opens with 20. Null means that
        // count was not reached in time, so callers check the result before they use the model.
        auto chat = std::make_unique<Chat>();
        chat->model->setChannelId(channelId);
        if (!waitLoad(*chat->model, rows))
            return nullptr;
        return chat;
    }
    // Follows a fixed row, not a message. Use it only where no row can be added above while
    // waiting.
    static bool waitStatus(ChatConversationModel &model, int row, int status)
    {
        return TestWaits::waitFor([&] { return model.index(row).data(Roles::StatusRole).toInt() == status; }, 10000);
    }

private slots:
    void initTestCase();
    void init();

    void emojiScale_data();
    void emojiScale();
    void setDataRules_data();
    void setDataRules();
    void rowOperations();
    void showMessage();

    void paging();
    void failedOlderPageAskedAgain();
    void burstBetweenReloads_data();
    void burstBetweenReloads();
    void merge();
    void channelMismatchAndChange();
    void newMessageEvents();
    void sendText_data();
    void sendText();
    void sendWithFiles();
    void sendOutcomes_data();
    void sendOutcomes();
    void retryFilesOnly();
    void outcomeFindsItsRow_data();
    void outcomeFindsItsRow();
    void editMessage();
    void readMark();
    void previewsAndDownload();
    void badReplies();

    void attachLimits_data();
    void attachLimits();
    void attachNames_data();
    void attachNames();
    void attachIdsAndData();

    void emojiCatalogue();
};

// The order matters: the server has to be running before the client is prepared for it and before
// the session is built on it. A server that did not start ends the run here with its own error
// text.
void TestChatConversation::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
}

void TestChatConversation::init()
{
    // The reset restores the seeded data that the tests count on: two messages in the DM with
    // driver 1, one in that with driver 2 and none in that with driver 3. It comes before the
    // sign-in, which needs the state the test will use.
    server->reset();
    QVERIFY(session->signIn(*server));
    // With the stream known to be open, a test either gets its pushed events from the start or
    // closes the stream on purpose with withoutEvents().
    QVERIFY(session->waitForStream());
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    admin = server->signIn(StandInServer::kAdministrator, server->demoPassword(), StandInServer::kFreightTenant);
    // A failed sign-in has no user object, and the chain of lookups then gives 0, which the check
    // below catches.
    adminId = uint(admin.value("user").toObject().value("id").toInteger());
    QVERIFY(adminId > 0);
    // New rows are expected to carry this id as their author, and messages by this user to read as
    // sent by me.
    RightsChecker::instance().setUserId(adminId);
    session->manager()->setMediaCacheFolder(QStringLiteral("chat-tests"));
    // Comes last, so the requests of both sign-ins are not counted by the tests.
    server->clearJournal();
}

// ---- the base ---------------------------------------------------------------

void TestChatConversation::emojiScale_data()
{
    // The expected scale follows the length in UTF-16 units as long as the text is nothing but
    // emoji: 1 or 2 units give 4, from 4 to 6 give 2, and from 8 on give 1. One character of
    // another kind gives 1 and sets the text hint. The empty message has scale 1 and no text.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("containsText");

    const QString grin = QString::fromUtf8("😀");
    // The heart is one unit and the variation selector U+FE0F after it another, so this single
    // visible sign has the length of one grin. The rows below check that the selector does not
    // count as text.
    const QString heart = QString::fromUtf8("\u2764\uFE0F");
    QTest::newRow("empty") << QString() << 1 << false;
    QTest::newRow("one emoji, 2 units") << grin << 4 << false;
    QTest::newRow("two emoji, 4 units") << grin.repeated(2) << 2 << false;
    QTest::newRow("three emoji, 6 units") << grin.repeated(3) << 2 << false;
    QTest::newRow("four emoji, 8 units") << grin.repeated(4) << 1 << false;
    QTest::newRow("five emoji, 10 units") << grin.repeated(5) << 1 << false;
    QTest::newRow("heart with selector") << heart << 4 << false;
    QTest::newRow("two hearts with selectors") << heart.repeated(2) << 2 << false;
    QTest::newRow("three hearts with selectors, 6 units") << heart.repeated(3) << 2 << false;
    // Without the selector the heart has a single unit, which must still get the largest scale.
    QTest::newRow("bare heart (So), 1 unit") << QStringLiteral("\u2764") << 4 << false;
    QTest::newRow("letter") << QStringLiteral("a") << 1 << true;
    // A space is text here, so one typed after an emoji brings it down from scale 4 to 1.
    QTest::newRow("emoji and a space") << grin + QLatin1Char(' ') << 1 << true;
    QTest::newRow("emoji and a digit") << QLatin1Char('1') + grin << 1 << true;
    QTest::newRow("punctuation") << QStringLiteral("!") << 1 << true;
    QTest::newRow("long text") << QString(100000, QLatin1Char('x')) << 1 << true;
}

void TestChatConversation::emojiScale()
{
    QFETCH(QString, message);
    QFETCH(int, scale);
    QFETCH(bool, containsText);

    // Stored by each way a row gets its text: inserted, appended, edited, replaced.
    FixtureConversation model;
    // After these three calls the rows are: message, message, "a", "a". Row 2 is then edited and
    // row 3 replaced, so the loop at the end finds the same text in all four rows, each put there
    // in a different way.
    model.insertMessage(text(message));
    model.appendMessages({text(message)});
    model.appendMessages({text(QStringLiteral("a")), text(QStringLiteral("a"))});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Setting the text a row already has returns false, which happens here just for the row
    // "letter", whose message is "a". All three roles are announced as soon as one hint changes:
    // the empty message keeps scale 1 but loses the text hint, and still announces both hints.
    QVERIFY(model.setData(model.index(2), message, Roles::MessageRole) || message == QLatin1String("a"));
    // An edit announces the hints it changes (those of "a": 1, with text).
    if (scale != 1 || !containsText)
        QCOMPARE(changed.constFirst().at(2).value<QList<int>>(),
                 (QList<int>{Roles::MessageRole, Roles::ScaleSizeRole, Roles::ContainsTextRole}));
    else if (!changed.isEmpty())
        QCOMPARE(changed.constFirst().at(2).value<QList<int>>(), QList<int>{Roles::MessageRole});
    // A replaced row must have its hints worked out anew; the old ones, 1 and with text, would be
    // wrong for a single emoji, which needs 4 and no text.
    model.replaceMessage(3, text(message));
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.index(row).data(Roles::ScaleSizeRole).toInt(), scale);
        QCOMPARE(model.index(row).data(Roles::ContainsTextRole).toBool(), containsText);
    }
}

void TestChatConversation::setDataRules_data()
{
    // Two outcomes are kept apart: "result" is what setData() returns and "stored" is what data()
    // gives afterwards. They differ on purpose in some rows, where a change is accepted and
    // announced but the value stays.
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QVariant>("stored");

    const QDateTime at(QDate(2026, 3, 1), QTime(8, 30));
    QTest::newRow("date") << int(Roles::DateRole) << QVariant(at) << true << QVariant(at);
    QTest::newRow("message") << int(Roles::MessageRole) << QVariant("new") << true << QVariant("new");
    QTest::newRow("same message") << int(Roles::MessageRole) << QVariant("old") << false << QVariant("old");
    QTest::newRow("status") << int(Roles::StatusRole) << QVariant(3) << true << QVariant(3u);
    // A row that has an id keeps it: 99 is accepted and announced, yet the row still reads 7.
    // Replies are matched to rows by id, so an id that moved would break that.
    QTest::newRow("known id kept") << int(Roles::MessageIdRole) << QVariant(99u) << true << QVariant(7u);
    // The value is a signed 7 and the id an unsigned one; they count as equal, so this is no
    // change.
    QTest::newRow("same id") << int(Roles::MessageIdRole) << QVariant(7) << false << QVariant(7u);
    QTest::newRow("modified date") << int(Roles::ModifiedDateRole) << QVariant(at) << true << QVariant(at);
    QTest::newRow("author not stored") << int(Roles::AuthorRole) << QVariant("5") << true << QVariant("");
    // The scale comes from the text, and "old" gives 1 whatever is set here.
    QTest::newRow("scale not stored") << int(Roles::ScaleSizeRole) << QVariant(4) << true << QVariant(1);
}

void TestChatConversation::setDataRules()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QFETCH(QVariant, stored);

    FixtureConversation model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.insertMessage(text(QStringLiteral("old"), 7));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The number of signals must follow the returned value exactly. Going from "old" to "new"
    // leaves both hints as they were, so that row announces the message role alone.
    QCOMPARE(model.setData(model.index(0), value, role), result);
    QCOMPARE(model.index(0).data(role), stored);
    QCOMPARE(changed.size(), result ? 1 : 0);
    if (result)
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{role});
    // An id given to a row without one is stored, and the row is found by it.
    if (role == Roles::MessageIdRole) {
        // The new row goes in at 0 and the one with id 7 moves to 1, so index 0 now is a row whose
        // id is still 0 and may be set.
        model.insertMessage(text(QStringLiteral("new")));
        QVERIFY(model.setData(model.index(0), 12u, role));
        QCOMPARE(model.index(0).data(role).toUInt(), 12u);
    }
    // Outside the list nothing changes and nothing is announced.
    QVERIFY(!model.setData(model.index(5), value, role));
}

void TestChatConversation::rowOperations()
{
    FixtureConversation model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Four calls insert rows, each with one signal: this append, the prepend, the second append
    // and insertMessage(). The positions 1 and 2 in the spy below are the prepend and the second
    // append.
    model.appendMessages({text("x"), text("y")});
    model.prependMessages({text("a"), text("b"), text("c")});
    QCOMPARE(textsOf(model), (QStringList{"a", "b", "c", "x", "y"}));
    model.appendMessages({text("d"), text("e")});
    QCOMPARE(textsOf(model), (QStringList{"a", "b", "c", "x", "y", "d", "e"}));
    model.insertMessage(text("n"));
    QCOMPARE(textsOf(model).first(), QStringLiteral("n"));
    QCOMPARE(inserted.size(), 4);
    // The arguments of rowsInserted are parent, first and last. Three messages put in front take
    // rows 0 to 2; two appended to the five then listed take rows 5 and 6. A wrong range would
    // make views show other rows than the model has.
    QCOMPARE(inserted.at(1).at(1).toInt(), 0);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);
    QCOMPARE(inserted.at(2).at(1).toInt(), 5);
    QCOMPARE(inserted.at(2).at(2).toInt(), 6);
    // An empty list must not announce anything: there is no valid range of rows for zero messages.
    model.appendMessages({});
    model.prependMessages({});
    QCOMPARE(inserted.size(), 4);

    // Row 268 of a row without files is a null object; a row past the end is empty.
    QVERIFY(model.index(0).data(Roles::FilesModelRole).isValid());
    // The variant is valid and holds a null pointer, which differs from the invalid variant that a
    // row past the end gives.
    QCOMPARE(model.index(0).data(Roles::FilesModelRole).value<QObject *>(), nullptr);
    QVERIFY(!model.data(model.index(0).siblingAtRow(model.rowCount()), Roles::MessageRole).isValid());
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    // The numbers matter as well as the names: 268 is Qt::UserRole (256) plus 12. Adding a role or
    // moving one in the enumeration shows up here.
    QCOMPARE(model.roleNames().size(), 12);
    QCOMPARE(model.roleNames().value(268), QByteArray("filesModel"));
    QCOMPARE(model.font(), QStringLiteral("Segoe UI Emoji"));
    // Pages set the contact names through the property.
    QVERIFY(model.setProperty("contactNames", QStringList{QStringLiteral("Driver 1")}));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Clearing is announced as one reset and not as removed rows, so a view drops all it held in
    // one step.
    model.clearMessages();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.size(), 1);
}

void TestChatConversation::showMessage()
{
    FixtureConversation model;
    QSignalSpy error(&model, &ConversationModel::error);
    // Success makes the model load the newest messages again and leaves the text unused: select()
    // is called once, with false, and no error is raised.
    model.showMessage(true, QStringLiteral("fine"));
    QCOMPARE(model.selects, QList<bool>{false});
    QCOMPARE(error.size(), 0);
    // Failure does the opposite: the text goes out through error(), and the count of loads stays
    // at the one made above.
    model.showMessage(false, QStringLiteral("It broke"));
    QCOMPARE(model.selects.size(), 1);
    QCOMPARE(error.size(), 1);
    QCOMPARE(error.first().first().toString(), QStringLiteral("It broke"));
}

// ---- the chat conversation ----------------------------------------------------

void TestChatConversation::paging()
{
    withoutEvents();
    const uint channel = dmWithDriver(2);
    QVERIFY(channel > 0);
    // With the seeded message this makes 65, that is three full pages of 20 and a last one of 5.
    // The journal is cleared afterwards so that loads() starts at the opening of the channel.
    for (int i = 0; i < 64; ++i)
        driverSays(channel, 2, QStringLiteral("Message %1").arg(i));
    server->clearJournal();

    auto chat = openChannel(channel, 20);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    // Newest first: row 0 is the last message sent.
    QCOMPARE(model.index(0).data(Roles::MessageRole).toString(), QStringLiteral("Message 63"));
    // The expected rows are 40, 60 and then 65, since the fourth page is cut short at the end of
    // the conversation. Each page is awaited before the next is asked for.
    for (int pages = 2; pages <= 4; ++pages) {
        model.select(true);
        QVERIFY(waitLoad(model, qMin(pages * 20, 65)));
    }
    QCOMPARE(model.pageCount(), 4);
    // The oldest at the bottom, every id below the one above it.
    QCOMPARE(model.index(64).data(Roles::MessageRole).toString(), QStringLiteral("Stuck in traffic near Joliet."));
    // Strictly falling ids check the order and, at the same time, that no message is listed twice.
    for (int row = 1; row < model.rowCount(); ++row)
        QVERIFY(model.index(row).data(Roles::MessageIdRole).toUInt() < model.index(row - 1).data(Roles::MessageIdRole).toUInt());
    model.select();
    // The reload brings no new rows, so the row count can't tell that it took place; the fifth
    // request in the journal does.
    QVERIFY(TestWaits::waitFor([&] { return loads(channel).size() == 5; }, 10000));
    // The reload reads the newest page: it meets the listed messages at once.
    QCOMPARE(loads(channel), (QList<QPair<int, int>>{{1, 20}, {2, 20}, {3, 20}, {4, 20}, {1, 20}}));
    QVERIFY(model.reachedOldest());
    // Lets events that are already waiting be handled before the rows are counted again.
    QTest::qWait(0);
    QCOMPARE(model.rowCount(), 65);

    // A change of channel starts again at one page.
    QSignalSpy changed(&model, &ChatConversationModel::channelIdChanged);
    // The rows must go at once, before the reply for the new channel, or messages of one
    // conversation would stand under another. The page count returns to 1, so that paging back
    // starts from the top there too.
    model.setChannelId(dmWithDriver(1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.pageCount(), 1);
    QVERIFY(waitLoad(model, 2));
    // Setting the channel that is already open is no change: the signal count stays at 1.
    model.setChannelId(dmWithDriver(1));
    QCOMPARE(changed.size(), 1);
}

void TestChatConversation::failedOlderPageAskedAgain()
{
    withoutEvents();
    const uint channel = dmWithDriver(2);
    // With the seeded message there are 31: the first page lists 20 and the second the other 11.
    for (int i = 0; i < 30; ++i)
        driverSays(channel, 2, QStringLiteral("Message %1").arg(i));
    auto chat = openChannel(channel, 20);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    server->clearJournal();
    // The script holds one answer, so the first request for an older page fails and the next one
    // is served normally.
    server->script("GET", QStringLiteral("chat/channels/%1/messages").arg(channel),
                   {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Messages are resting"}}}}});
    QSignalSpy error(&model, &ConversationModel::error);
    model.select(true);
    QVERIFY(error.wait(10000));
    QCOMPARE(error.first().first().toString(), QStringLiteral("Messages are resting"));
    QCOMPARE(model.rowCount(), 20);
    // The page that failed is asked again, so none of its messages is skipped.
    model.select(true);
    QVERIFY(waitLoad(model, 31));
    // Page 2 is asked for twice. If a failure moved the page counter, the second request would be
    // for page 3, and messages 21 to 31 would not be listed at all.
    QCOMPARE(loads(channel), (QList<QPair<int, int>>{{2, 20}, {2, 20}}));
    QVERIFY(model.reachedOldest());
    // Everything is listed: no further page is asked for.
    model.select(true);
    // A request that is not made gives no signal to wait for, so a short pause leaves time for a
    // wrong one to reach the journal.
    QTest::qWait(50);
    QCOMPARE(loads(channel).size(), 2);
    QCOMPARE(error.size(), 1);
}

void TestChatConversation::burstBetweenReloads_data()
{
    // "earlier" messages exist before the channel is opened, "pagedBack" counts the older pages
    // loaded then, and "burst" messages arrive after that. They are found either through pushed
    // events or, with the stream closed, by a single reload.
    QTest::addColumn<int>("earlier");
    QTest::addColumn<int>("pagedBack");
    QTest::addColumn<int>("burst");
    QTest::addColumn<bool>("events");
    QTest::newRow("burst of 30, one reload") << 45 << 0 << 30 << false;
    // With the seeded message 46 are there before the burst, and paging back twice lists 20, 40
    // and then all 46. The 200 new ones fill ten pages of 20, so one reload has to go on page by
    // page until it meets a listed message.
    QTest::newRow("burst of 200, one reload, paged back") << 45 << 2 << 200 << false;
    QTest::newRow("burst of 200 announced one by one") << 45 << 0 << 200 << true;
    // Here 71 messages exist before the burst, and paging back three times lists 40, 60 and 71.
    QTest::newRow("burst of 400 announced, paged back") << 70 << 3 << 400 << true;
}

void TestChatConversation::burstBetweenReloads()
{
    QFETCH(int, earlier);
    QFETCH(int, pagedBack);
    QFETCH(int, burst);
    QFETCH(bool, events);
    if (!events)
        withoutEvents();
    const uint channel = dmWithDriver(2);
    for (int i = 0; i < earlier; ++i)
        driverSays(channel, 2, QStringLiteral("Earlier %1").arg(i));
    auto chat = openChannel(channel, 20);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    // Waits for more rows or for the oldest message. The second condition is needed because an
    // older page may hold nothing that is not listed already, and the row count then stays the
    // same.
    const auto pageBack = [&model] {
        const int listed = model.rowCount();
        model.select(true);
        return TestWaits::waitFor([&] { return model.rowCount() > listed || model.reachedOldest(); }, 10000);
    };
    for (int i = 0; i < pagedBack; ++i)
        QVERIFY(pageBack());
    const int listed = model.rowCount();

    for (int i = 0; i < burst; ++i)
        driverSays(channel, 2, QStringLiteral("Burst %1").arg(i));
    if (!events)
        model.select();
    // The sum has to be met exactly: fewer rows mean a gap between the burst and the older
    // messages, more mean one listed twice. On failure the actual count is printed.
    QVERIFY2(waitLoad(model, listed + burst), qPrintable(QString::number(model.rowCount())));
    QCOMPARE(model.index(0).data(Roles::MessageRole).toString(), QStringLiteral("Burst %1").arg(burst - 1));
    // New messages push the older ones to later pages. After 20 listed and 30 new, page 3 covers
    // messages 41 to 60, and the first ten of it are listed already; they must not be added a
    // second time. Each turn adds rows, reaches the oldest or ends the test.
    while (!model.reachedOldest())
        QVERIFY(pageBack());
    QTest::qWait(0);

    // Every message once, newest first, the seeded one at the bottom.
    const int total = 1 + earlier + burst;
    // In the first data row this is 1 + 45 + 30 = 76. The right count together with strictly
    // falling ids means that nothing is missing and nothing is doubled.
    QCOMPARE(model.rowCount(), total);
    for (int row = 1; row < model.rowCount(); ++row)
        QVERIFY2(model.index(row).data(Roles::MessageIdRole).toUInt() < model.index(row - 1).data(Roles::MessageIdRole).toUInt(),
                 qPrintable(QString::number(row)));
    QCOMPARE(model.index(total - 1).data(Roles::MessageRole).toString(), QStringLiteral("Stuck in traffic near Joliet."));
}

void TestChatConversation::merge()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    // Sent before the channel is opened, so it is the top one of three rows and exists on both
    // sides when the merge begins.
    const QJsonObject mine = adminSays(channel, QStringLiteral("On my way"));
    auto chat = openChannel(channel, 3);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    const QJsonObject first = driverSays(channel, 1, QStringLiteral("First"));
    driverSays(channel, 1, QStringLiteral("Second"));
    // The listed one changes on the server: the reload updates it in place.
    const uint listed = model.index(0).data(Roles::MessageIdRole).toUInt();
    QCOMPARE(listed, uint(mine["id"].toInt()));
    // The edit goes straight to the server and the stream is closed, so the reload is the one way
    // for the model to learn of it.
    server->callJson("PUT", QStringLiteral("chat/channels/%1/messages/%2").arg(channel).arg(listed),
                     {{"body", "On my way, 10 min"}}, StandInServer::sessionHeaders(admin));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.select();
    QVERIFY(waitLoad(model, 5));
    // New rows above the old ones, in the reply's order (newest first).
    QCOMPARE(textsOf(model), (QStringList{"Second", "First", "On my way, 10 min", "ETA 4 pm at the consignee.",
                                          "Loaded at the shipper, leaving now."}));
    QCOMPARE(model.index(2).data(Roles::MessageIdRole).toUInt(), listed);
    QCOMPARE(model.index(1).data(Roles::MessageIdRole).toInt(), first["id"].toInt());
    // The author is the member's id as text, not the driver's id, and the recipient is the
    // channel's id.
    QCOMPARE(model.index(1).data(Roles::AuthorRole).toString(), QString::number(first["member"]["id"].toInt()));
    QCOMPARE(model.index(1).data(Roles::RecipientRole).toString(), QString::number(channel));
    QCOMPARE(model.index(1).data(Roles::UserNameRole).toString(), first["member"]["name"].toString());
    QVERIFY(!model.index(1).data(Roles::SentByMeRole).toBool());
    QCOMPARE(model.index(1).data(Roles::StatusRole).toInt(), int(ConversationModel::None));
    QVERIFY(model.index(1).data(Roles::DateRole).toDateTime().isValid());
    // An invalid edit time marks a message that was not edited; row 2, changed above, has a valid
    // one.
    QVERIFY(!model.index(1).data(Roles::ModifiedDateRole).toDateTime().isValid());
    QVERIFY(model.index(2).data(Roles::SentByMeRole).toBool());
    QVERIFY(model.index(2).data(Roles::ModifiedDateRole).toDateTime().isValid());
    // Unlike a bare row of the base, a row read from the server has a file list even when it has
    // no files: the list is there and empty.
    QVERIFY(filesOf(model, 2));
    QCOMPARE(filesOf(model, 2)->rowCount(), 0);
    // The one listed before was changed in its text and edit time only.
    QSet<int> roles;
    for (const QList<QVariant> &signal : std::as_const(changed))
        for (int role : signal.at(2).value<QList<int>>())
            roles.insert(role);
    QCOMPARE(roles, (QSet<int>{Roles::MessageRole, Roles::ModifiedDateRole}));
}

void TestChatConversation::channelMismatchAndChange()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    const QString path = QStringLiteral("chat/channels/%1/messages").arg(channel);
    // The reply answers the request for this channel but carries a message of the next channel id.
    // It must not be listed here.
    server->script("GET", path,
                   {QJsonObject{{"body", QJsonArray{QJsonObject{{"id", 900}, {"chatChannelId", int(channel) + 1},
                                                                {"body", "elsewhere"}}}}}});
    model.select();
    // The first load is the opening and the second the scripted one. Nothing is to change in the
    // model, so the journal is what shows that the reply was asked for; the pause leaves time to
    // handle it.
    QVERIFY(TestWaits::waitFor([&] { return loads(channel).size() == 2; }, 10000));
    QTest::qWait(100);
    QCOMPARE(model.rowCount(), 2);

    // A reply that comes after the channel changed is dropped.
    server->script("GET", path, {QJsonObject{{"delayMs", 300}, {"pass", true}}});
    model.select();
    // Follows the request at once, while its reply is held back for 300 ms. That reply carries
    // real messages of the former channel, so just the time of its arrival makes it wrong.
    model.setChannelId(dmWithDriver(2));
    QVERIFY(waitLoad(model, 1));
    // Longer than the delay of 300 ms, so the late reply has had time to arrive before the rows
    // are compared.
    QTest::qWait(500);
    QCOMPARE(textsOf(model), QStringList{"Stuck in traffic near Joliet."});
}

void TestChatConversation::newMessageEvents()
{
    // The event stream stays open here, unlike in most of the tests of this model: the events are
    // what is tested.
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    // Another channel, another action, a message that is no object: no request.
    server->pushEvent(1120, {{"message", QJsonObject{{"chatChannelId", int(channel) + 100}, {"body", "x"}}}});
    server->pushEvent(1121, {{"chatChannelId", int(channel)}});
    server->pushEvent(1120, {{"message", "not an object"}});
    server->pushEvent(1120, {});
    // A driver's answer arrives through its own event.
    driverSays(channel, 1, QStringLiteral("Unloaded."));
    QVERIFY(waitLoad(model, 3));
    QCOMPARE(model.index(0).data(Roles::MessageRole).toString(), QStringLiteral("Unloaded."));
    QTest::qWait(200);
    // One load is the opening and one was caused by the driver's message. Any of the four events
    // taken as meant for this channel would have added another.
    QCOMPARE(loads(channel).size(), 2);
}

void TestChatConversation::sendText_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("plain") << "hello";
    // Typed text that looks like a date-time goes and comes back as typed.
    QTest::newRow("date-time text") << "2026-05-01T10:00:00Z";
    QTest::newRow("emoji") << QString::fromUtf8("👍");
}

void TestChatConversation::sendText()
{
    QFETCH(QString, body);
    withoutEvents();
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    QSignalSpy sent(&model, &ChatConversationModel::sent);
    QSignalSpy attach(&model, &ChatConversationModel::attachFileModelChanged);
    // Kept to check what becomes of the list: sending hands it over to the new row, and the model
    // offers a different one for the next message.
    QAbstractListModel *compose = model.attachFilesModel();
    model.sendMessage(body);
    // The row is there before any reply: it reads as sending, has id 0 and already names the
    // author and the channel. The reply then fills in this same row instead of adding one.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sending));
    QCOMPARE(model.index(0).data(Roles::AuthorRole).toString(), QString::number(adminId));
    QCOMPARE(model.index(0).data(Roles::RecipientRole).toString(), QString::number(channel));
    QVERIFY(model.index(0).data(Roles::SentByMeRole).toBool());
    QCOMPARE(model.index(0).data(Roles::MessageIdRole).toUInt(), 0u);
    QCOMPARE(attach.size(), 1);
    QVERIFY(model.attachFilesModel() != compose);
    // The cast just brings both pointers to the same type; it is the identity of the object that
    // is compared, not its content.
    QCOMPARE(static_cast<QAbstractListModel *>(filesOf(model, 0)), compose);
    QVERIFY(sent.wait(10000));
    QCOMPARE(sent.first().at(0).toString(), body);
    QVERIFY(sent.first().at(1).toDateTime().isValid());
    QCOMPARE(model.index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));
    QVERIFY(model.index(0).data(Roles::MessageIdRole).toUInt() > 0);
    // The date of the row and the one given with the signal have to agree once the message is
    // sent.
    QCOMPARE(model.index(0).data(Roles::DateRole).toDateTime(), sent.first().at(1).toDateTime());

    const QJsonArray posts = server->journal(QStringLiteral("chat/channels/%1/messages").arg(channel), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first()["headers"]["content-type"].toString(), QStringLiteral("application/json"));
    // Without files the message goes as JSON with the text as its single field; with files it
    // becomes a multipart form, as sendWithFiles() checks.
    QCOMPARE(StandInServer::bodyOf(posts.first()), (QJsonObject{{"body", body}}));
    // Shown as typed after a reload too.
    chat.reset();
    auto again = openChannel(channel, 3);
    QVERIFY(again);
    QCOMPARE(again->model->index(0).data(Roles::MessageRole).toString(), body);
}

void TestChatConversation::sendWithFiles()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    const QByteArray png = pngBytes();
    QVERIFY(model.addFile(QStringLiteral("photo.png"), png));
    QVERIFY(model.addFile(QStringLiteral("notes.txt"), "first"));
    // The name is taken, so this one is stored as "notes(1).txt". Names have to be unique within a
    // message because the server's ids are matched to the files by name.
    QVERIFY(model.addFile(QStringLiteral("notes.txt"), "second"));
    QCOMPARE(model.attachFilesModel()->rowCount(), 3);
    QSignalSpy sent(&model, &ChatConversationModel::sent);
    model.sendMessage(QStringLiteral("hello"));
    QVERIFY(sent.wait(10000));

    const QJsonArray posts = server->journal(QStringLiteral("chat/channels/%1/messages").arg(channel), "POST");
    QCOMPARE(posts.size(), 1);
    const auto parts = partsOf(posts.first().toObject());
    // Three files and the text.
    QCOMPARE(parts.size(), 4);
    // The files by name, then the text.
    QVERIFY2(parts.at(0).first.contains("name=\"file\"; filename=\"notes(1).txt\""), parts.at(0).first.constData());
    // The parts follow the sorted names and not the order of attaching: "(" comes before "." in
    // the character order, so "notes(1).txt" is ahead of "notes.txt", and "photo.png", attached
    // first, comes last of the files.
    QCOMPARE(parts.at(0).second, QByteArray("second"));
    QVERIFY(parts.at(1).first.contains("filename=\"notes.txt\""));
    QCOMPARE(parts.at(1).second, QByteArray("first"));
    QVERIFY(parts.at(2).first.contains("filename=\"photo.png\""));
    QVERIFY(parts.at(2).first.contains("Content-Type: image/png"));
    QCOMPARE(parts.at(2).second, png);
    QVERIFY(parts.at(3).first.contains("form-data; name=\"body\""));
    QCOMPARE(parts.at(3).second, QByteArray("hello"));

    // The row's files got the server's ids by name.
    AttachFilesModel *files = filesOf(model, 0);
    QVERIFY(files);
    // Files attached locally have the id "0" until the reply brings theirs. Each row is checked,
    // so a file whose name found no match would be caught.
    const QStringList ids = files->idList();
    QCOMPARE(ids.size(), 3);
    for (const QString &id : ids)
        QVERIFY2(id.toUInt() > 0, qPrintable(ids.join(',')));
    // The next message starts with an empty list; the three files went along with the row.
    QCOMPARE(model.attachFilesModel()->rowCount(), 0);
}

void TestChatConversation::sendOutcomes_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("status");
    // A reply with status 200 is not enough for success: without a message in it there is no id to
    // store, so the row counts as failed just as after a server error.
    QTest::newRow("server error") << QJsonObject{{"status", 500}} << int(ConversationModel::Failed);
    QTest::newRow("empty object") << QJsonObject{{"status", 200}, {"body", QJsonObject{}}} << int(ConversationModel::Failed);
    QTest::newRow("empty list") << QJsonObject{{"status", 200}, {"body", QJsonArray{}}} << int(ConversationModel::Failed);
}

void TestChatConversation::sendOutcomes()
{
    QFETCH(QJsonObject, answer);
    QFETCH(int, status);
    withoutEvents();
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    server->script("POST", QStringLiteral("chat/channels/%1/messages").arg(channel), {answer});
    QSignalSpy error(&model, &ConversationModel::error);
    QSignalSpy sent(&model, &ChatConversationModel::sent);
    model.sendMessage(QStringLiteral("hello"));
    QVERIFY(waitStatus(model, 0, status));
    QCOMPARE(model.index(0).data(Roles::MessageIdRole).toUInt(), 0u);
    // A failed send is shown by the status of its row. No error is raised besides, and the id
    // stays 0, so the row can still be told from a stored one.
    QCOMPARE(error.size(), 0);
    QCOMPARE(sent.size(), 0);
}

void TestChatConversation::retryFilesOnly()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    const QString path = QStringLiteral("chat/channels/%1/messages").arg(channel);
    // Just the first attempt fails; the retry gets the normal answer.
    server->script("POST", path, {QJsonObject{{"status", 500}}});
    QVERIFY(model.addFile(QStringLiteral("load.pdf"), "%PDF-1.4 load"));
    // An empty text is accepted when a file goes with it.
    model.sendMessage(QString());
    QVERIFY(waitStatus(model, 0, ConversationModel::Failed));
    // What the user composes now is neither sent nor taken.
    QVERIFY(model.addFile(QStringLiteral("draft.txt"), "draft"));
    QSignalSpy sent(&model, &ChatConversationModel::sent);
    // The retry takes the text and files from the row. The file being composed at the same time
    // must stay out of it, which the two parts and the remaining draft below confirm.
    model.retry(0);
    QCOMPARE(model.index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sending));
    QVERIFY(sent.wait(10000));
    QCOMPARE(model.index(0).data(Roles::StatusRole).toInt(), int(ConversationModel::Sent));
    const QJsonArray posts = server->journal(path, "POST");
    QCOMPARE(posts.size(), 2);
    const auto parts = partsOf(posts.last().toObject());
    // The file and the text: the part for the text is sent even when it is empty.
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts.at(0).first.contains("filename=\"load.pdf\""));
    QCOMPARE(parts.at(0).second, QByteArray("%PDF-1.4 load"));
    QVERIFY(parts.at(1).first.contains("name=\"body\""));
    QCOMPARE(parts.at(1).second, QByteArray());
    QCOMPARE(model.attachFilesModel()->rowCount(), 1);
    QVERIFY(filesOf(model, 0)->idList().first().toUInt() > 0);

    // Rows that are not there, or no channel: nothing is sent.
    model.retry(-1);
    // The row count is one past the last row, so this and -1 are the nearest rows outside on
    // either side. The number of posts stays at 2.
    model.retry(model.rowCount());
    QTest::qWait(100);
    QCOMPARE(server->journal(path, "POST").size(), 2);
}

void TestChatConversation::outcomeFindsItsRow_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("shownWhileSending");
    // Of 26 messages 20 are listed and the one being sent makes 21; the older page brings the
    // other six, so 27. If the server has stored the new message by then, its page 2 also repeats
    // one listed message, and the count is the same.
    QTest::newRow("after an older page") << "older page" << 27;
    // The reload may come before the server stored the message or after it.
    QTest::newRow("after a reload with new messages") << "reload" << -1;
    // Listed by the reload before its reply came: shown twice until then.
    QTest::newRow("after a reload that lists it") << "reload after storing" << 24;
}

// The reply of a send comes after rows were added above or below it: it still
// marks its own row, and no other; a row the message was listed in meanwhile
// stands for it, once.
void TestChatConversation::outcomeFindsItsRow()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, shownWhileSending);
    withoutEvents();
    const uint channel = dmWithDriver(2);
    for (int i = 0; i < 25; ++i)
        driverSays(channel, 2, QStringLiteral("Message %1").arg(i));
    auto chat = openChannel(channel, 20);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    const QString path = QStringLiteral("chat/channels/%1/messages").arg(channel);
    // The server stores the message at once and answers 600 ms later.
    server->script("POST", path, {QJsonObject{{"delayMs", 600}, {"pass", true}}});
    QSignalSpy sent(&model, &ChatConversationModel::sent);
    model.sendMessage(QStringLiteral("mine"));
    // Looks for the text in any row, since the place of a message depends on what was added around
    // it.
    const auto shown = [&model](const QString &text) {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row).data(Roles::MessageRole).toString() == text)
                return true;
        }
        return false;
    };
    if (meanwhile == QLatin1String("older page")) {
        model.select(true);
    } else {
        driverSays(channel, 2, QStringLiteral("Newer"));
        driverSays(channel, 2, QStringLiteral("Newest"));
        if (meanwhile == QLatin1String("reload after storing"))
            QVERIFY(TestWaits::waitFor([&] { return server->journal(path, "POST").size() == 1; }, 10000));
        // In the case "reload after storing" the wait above puts the post ahead of this reload, so
        // the reload is sure to list the message while its own reply is still held back.
        model.select();
        QVERIFY(TestWaits::waitFor([&] { return shown(QStringLiteral("Newest")); }, 10000));
    }
    if (shownWhileSending > 0)
        QVERIFY(waitLoad(model, shownWhileSending));
    // The signal may have come during the waits above. QSignalSpy::wait() waits for a further one
    // and would then time out, so the signals already received are checked first.
    QVERIFY(!sent.isEmpty() || sent.wait(10000));
    // An older page gives 20 + 1 + 6 = 27 rows, and a reload with two new messages 20 + 1 + 2 =
    // 23, with the sent message counted once in both.
    QCOMPARE(model.rowCount(), meanwhile == QLatin1String("older page") ? 27 : 23);
    int sending = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool own = model.index(row).data(Roles::MessageRole).toString() == QLatin1String("mine");
        // Other rows must still read None: an outcome stored by row number would mark a neighbour,
        // since the rows have moved since the send.
        QCOMPARE(model.index(row).data(Roles::StatusRole).toInt(),
                 int(own ? ConversationModel::Sent : ConversationModel::None));
        QCOMPARE(model.index(row).data(Roles::MessageIdRole).toUInt() > 0, true);
        sending += own;
    }
    // Exactly one row has the text, so the message was neither lost nor left in the list twice.
    QCOMPARE(sending, 1);
}

void TestChatConversation::editMessage()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    // Puts a message of the administrator at the top; row 1 is then the newest seeded one, written
    // by the driver, and serves for the refused edit below.
    adminSays(channel, QStringLiteral("At the gate"));
    auto chat = openChannel(channel, 3);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    const uint id = model.index(0).data(Roles::MessageIdRole).toUInt();
    QVERIFY(!model.index(0).data(Roles::ModifiedDateRole).toDateTime().isValid());
    model.editMessage(id, QStringLiteral("At gate 4"));
    // Unchanged until the server answers.
    QCOMPARE(model.index(0).data(Roles::MessageRole).toString(), QStringLiteral("At the gate"));
    // The new text appears once the server has accepted it, together with an edit time. A refused
    // edit therefore needs no undoing.
    QVERIFY(TestWaits::waitFor([&] { return model.index(0).data(Roles::MessageRole).toString() == "At gate 4"; }, 10000));
    QVERIFY(model.index(0).data(Roles::ModifiedDateRole).toDateTime().isValid());
    const QJsonArray puts = server->journal(QStringLiteral("chat/channels/%1/messages/%2").arg(channel).arg(id), "PUT");
    QCOMPARE(puts.size(), 1);
    QCOMPARE(StandInServer::bodyOf(puts.first()), (QJsonObject{{"body", "At gate 4"}}));

    // A driver's message may not be changed: nothing changes, nothing is said.
    QSignalSpy error(&model, &ConversationModel::error);
    const uint driverMessage = model.index(1).data(Roles::MessageIdRole).toUInt();
    model.editMessage(driverMessage, QStringLiteral("forged"));
    // The refusal leaves no trace in the model, so the request in the journal is awaited, then a
    // moment for its reply.
    QVERIFY(TestWaits::waitFor([&] { return server->journal(QStringLiteral("messages/%1").arg(driverMessage), "PUT").size() == 1; }, 10000));
    QTest::qWait(100);
    QCOMPARE(model.index(1).data(Roles::MessageRole).toString(), QStringLiteral("ETA 4 pm at the consignee."));
    QCOMPARE(error.size(), 0);
}

void TestChatConversation::readMark()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    auto chat = openChannel(channel, 2);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    // Reads the count from the server's own channel list. The -1 for a channel that is not found
    // keeps that case apart from 0, which would pass for "all read".
    const auto unread = [this, channel] {
        for (const QJsonValue &value : channels()) {
            if (uint(value["id"].toInt()) == channel)
                return value["unreadMessagesCount"].toInt();
        }
        return -1;
    };
    const uint newestOfDriver = model.index(0).data(Roles::MessageIdRole).toUInt();
    // The full path is compared, so a mark for another message or channel would fail even if the
    // number of requests is right.
    const QString readPath = QStringLiteral("/api/app/chat/channels/%1/messages/%2/read").arg(channel).arg(newestOfDriver);
    QCOMPARE(unread(), 2);
    QSignalSpy marked(&model, &ChatConversationModel::messageMarkAsRead);
    model.markLastMessageAsRead();
    QVERIFY(marked.wait(10000));
    QCOMPARE(marked.first().first().toUInt(), channel);
    QCOMPARE(server->journal(QStringLiteral("/read"), "GET").size(), 1);
    QCOMPARE(server->journal(QStringLiteral("/read"), "GET").first()["path"].toString(), readPath);
    QCOMPARE(unread(), 0);

    // The newest row is mine: the mark goes to the newest of the driver's.
    QSignalSpy sent(&model, &ChatConversationModel::sent);
    model.sendMessage(QStringLiteral("Thanks"));
    QVERIFY(sent.wait(10000));
    server->clearJournal();
    // Row 0 is now the message just sent, so the model has to look further down. It marks the same
    // message as before, although that one is read already.
    model.markLastMessageAsRead();
    QVERIFY(marked.wait(10000));
    const QJsonArray reads = server->journal(QStringLiteral("/read"), "GET");
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first()["path"].toString(), readPath);

    // A refused mark says nothing.
    server->script("GET", QStringLiteral("chat/channels/%1/messages/*").arg(channel), {QJsonObject{{"status", 500}}});
    model.markLastMessageAsRead();
    QVERIFY(TestWaits::waitFor([&] { return server->journal(QStringLiteral("/read"), "GET").size() == 2; }, 10000));
    QTest::qWait(100);
    // The two signals are those of the marks that succeeded; the refused one adds none.
    QCOMPARE(marked.size(), 2);

    // Only my own messages: nothing to mark.
    const uint empty = dmWithDriver(3);
    // The model is built by hand because the DM with driver 3 starts out empty: there are no rows
    // whose arrival openChannel() could wait for.
    auto own = std::make_unique<Chat>();
    own->model->setChannelId(empty);
    adminSays(empty, QStringLiteral("Anyone?"));
    own->model->select();
    QVERIFY(waitLoad(*own->model, 1));
    server->clearJournal();
    own->model->markLastMessageAsRead();
    QTest::qWait(100);
    // Requests of any method are counted here, not just GET.
    QCOMPARE(server->journal(QStringLiteral("/read")).size(), 0);
}

void TestChatConversation::previewsAndDownload()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    const QByteArray png = pngBytes();
    {
        // Sent by this model, then listed fresh by another one.
        auto sender = openChannel(channel, 2);
        QVERIFY(sender);
        QVERIFY(sender->model->addFile(QStringLiteral("dock.png"), png));
        QVERIFY(sender->model->addFile(QStringLiteral("bill.txt"), "bill of lading"));
        QSignalSpy sent(sender->model.get(), &ChatConversationModel::sent);
        sender->model->sendMessage(QStringLiteral("Papers"));
        QVERIFY(sent.wait(10000));
    }
    server->clearJournal();
    auto chat = openChannel(channel, 3);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    AttachFilesModel *files = filesOf(model, 0);
    QVERIFY(files);
    QCOMPARE(files->rowCount(), 2);
    // The files are listed by name: "bill.txt" is row 0 and "dock.png" row 1. The preview arrives
    // after the row, so it is awaited; the pause then leaves time for a second request that should
    // not come.
    QVERIFY(TestWaits::waitFor([&] { return !files->index(1).data(AttachFilesModel::FileDataRole).toByteArray().isEmpty(); }, 10000));
    QTest::qWait(100);
    // One preview, for the picture only, by a plain GET.
    const QJsonArray thumbs = server->journal(QStringLiteral("/media/"), "GET");
    QCOMPARE(thumbs.size(), 1);
    // The path ends in the picture's own id and "fileThumb", so it is the preview that was fetched
    // and not the file itself.
    QVERIFY(thumbs.first()["path"].toString().endsWith(QStringLiteral("/%1/fileThumb").arg(files->idList().at(1))));
    QVERIFY(files->index(0).data(AttachFilesModel::FileDataRole).toByteArray().isEmpty());
    QVERIFY(!QImage::fromData(files->index(1).data(AttachFilesModel::FileDataRole).toByteArray()).isNull());
    QCOMPARE(model.pathMedia(), QStringLiteral("chat/channels/%1/media").arg(channel));

    // Downloads write the file's own bytes; nothing for a message without files.
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("bill.txt"));
    // The arguments are the row of the message, the position in its file list and the path to
    // write to.
    model.downloadFile(0, 0, target);
    QVERIFY(TestWaits::waitFor([&] { return QFileInfo::exists(target); }, 10000));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("bill of lading"));
    server->clearJournal();
    // Just three rows are listed, so there is no message at row 5. No file may appear for it, as
    // the last check confirms.
    model.downloadFile(5, 0, folder.filePath(QStringLiteral("none")));
    // An empty file answered: nothing is written.
    server->script("GET", QStringLiteral("chat/channels/%1/media/*").arg(channel),
                   {QJsonObject{{"status", 200}, {"body", ""}, {"contentType", "application/octet-stream"}}});
    // Asks for the picture, whose scripted answer has status 200 but no bytes. Success without
    // content must not leave an empty file behind.
    model.downloadFile(0, 1, folder.filePath(QStringLiteral("empty.png")));
    QVERIFY(TestWaits::waitFor([&] { return server->journal(QStringLiteral("/media/")).size() == 1; }, 10000));
    QTest::qWait(100);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("empty.png"))));
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("none"))));
}

// Message rows the server should not send: the model keeps its values.
void TestChatConversation::badReplies()
{
    withoutEvents();
    const uint channel = dmWithDriver(1);
    // Long enough to show if a text were cut or its hints went wrong with the length.
    const QString longBody(100000, QLatin1Char('w'));
    const int id = int(channel);
    // Newest first, as the server lists them.
    QJsonArray rows{
        QJsonObject{{"id", 804}, {"chatChannelId", id}, {"body", "no member, no media"}},
        QJsonObject{{"id", 803}, {"chatChannelId", id}, {"body", "media text"}, {"media", "dock.png"},
                    {"modifiedDate", "yesterday"}, {"member", QJsonObject{{"id", 4}, {"userId", "x"}}}},
        QJsonObject{{"id", 802}, {"chatChannelId", id}, {"body", longBody}, {"media", QJsonArray{"a", 5}},
                    {"createdDate", "2026-13-45T99:00:00Z"}},
        QJsonObject{{"id", 801}, {"chatChannelId", id}, {"media", QJsonArray{QJsonObject{{"id", 9}, {"fileName", "../../x.png"}}}}},
    };
    server->script("GET", QStringLiteral("chat/channels/%1/messages").arg(channel), {QJsonObject{{"body", rows}}});
    auto chat = openChannel(channel, 4);
    QVERIFY(chat);
    ChatConversationModel &model = *chat->model;
    // Without a member there is no author: the text is empty, and the message does not count as
    // mine.
    QCOMPARE(model.index(0).data(Roles::AuthorRole).toString(), QString());
    QVERIFY(!model.index(0).data(Roles::SentByMeRole).toBool());
    QCOMPARE(filesOf(model, 0)->rowCount(), 0);
    // Here "media" is a string where a list is expected; the row still gets a file list, which is
    // empty.
    QCOMPARE(filesOf(model, 1)->rowCount(), 0);
    QVERIFY(!model.index(1).data(Roles::ModifiedDateRole).toDateTime().isValid());
    QCOMPARE(model.index(2).data(Roles::MessageRole).toString().size(), 100000);
    QCOMPARE(model.index(2).data(Roles::ScaleSizeRole).toInt(), 1);
    // Month 13 and hour 99 are no date, and the row is listed all the same, with an invalid one.
    QVERIFY(!model.index(2).data(Roles::DateRole).toDateTime().isValid());
    // The two entries are a string and a number, not objects, and each still takes a row in the
    // file list.
    QCOMPARE(filesOf(model, 2)->rowCount(), 2);
    QCOMPARE(model.index(3).data(Roles::MessageRole).toString(), QString());
    // The name is kept as the reply gave it, path parts included.
    QCOMPARE(filesOf(model, 3)->index(0).data(AttachFilesModel::FileNameRole).toString(), QStringLiteral("../../x.png"));
}

// ---- attachments ------------------------------------------------------------

void TestChatConversation::attachLimits_data()
{
    QTest::addColumn<QList<qint64>>("sizes"); // -1: a path that is no file, -2: a folder
    QTest::addColumn<int>("attached");
    QTest::addColumn<QString>("message");

    // The limit is exclusive: a file of exactly this size is refused and one a byte smaller is
    // taken, as the rows below check.
    const qint64 limit = ChatConversationModel::kFileSizeLimit;
    QTest::newRow("seven files") << QList<qint64>{3, 3, 3, 3, 3, 3, 3} << 5
                                 << "You can send up to 5 files in a message";
    // The first file is attached and f1 refused. The small f2 after it is not attached either: the
    // first file that is too large ends the whole call.
    QTest::newRow("at the limit") << QList<qint64>{3, limit, 3} << 1 << "The file f1.bin is larger than 25 Mb";
    QTest::newRow("one byte below") << QList<qint64>{limit - 1} << 1 << "";
    // A missing path, an empty file and a folder are passed over without a message, and the fourth
    // entry is still attached.
    QTest::newRow("unreadable, empty and folders skipped") << QList<qint64>{-1, 0, -2, 4} << 1 << "";
    // The list is full at five, but the sixth entry is empty and skipped anyway, so the message
    // about the limit does not appear.
    QTest::newRow("five, then an empty one") << QList<qint64>{1, 1, 1, 1, 1, 0} << 5 << "";
}

void TestChatConversation::attachLimits()
{
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, attached);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QStringList paths;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString path = folder.filePath(QStringLiteral("f%1.bin").arg(i));
        // The folder gets the name of a file, so its name can't give it away. For -1 nothing is
        // created, and the path leads nowhere.
        if (sizes.at(i) == -2) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("f%1.bin").arg(i)));
        } else if (sizes.at(i) >= 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the size without writing content, which is enough as the size alone decides
            // here.
            QVERIFY(file.resize(sizes.at(i)));
        }
        paths.append(path);
    }
    ChatConversationModel model;
    QSignalSpy error(&model, &ConversationModel::error);
    model.addFiles(paths);
    QCOMPARE(model.attachFilesModel()->rowCount(), attached);
    QCOMPARE(error.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(error.first().first().toString(), message);

    // Dropped files: the same limits, empty bytes welcome.
    ChatConversationModel dropped;
    QSignalSpy droppedError(&dropped, &ConversationModel::error);
    // Empty bytes are attached here, while addFiles() skips an empty file on disk. The file counts
    // toward the five.
    QVERIFY(dropped.addFile(QStringLiteral("empty.txt"), QByteArray()));
    QVERIFY(!dropped.addFile(QStringLiteral("big.bin"), QByteArray(ChatConversationModel::kFileSizeLimit, 'x')));
    QCOMPARE(droppedError.last().first().toString(), QStringLiteral("The file big.bin is larger than 25 Mb"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(dropped.addFile(QStringLiteral("a.txt"), "a"));
    // The empty file and the four above make five, so this sixth one is refused.
    QVERIFY(!dropped.addFile(QStringLiteral("a.txt"), "a"));
    QCOMPARE(dropped.attachFilesModel()->rowCount(), 5);
}

void TestChatConversation::attachNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("types");

    QTest::newRow("three times") << QStringList{"a.txt", "a.txt", "a.txt"} << QStringList{"a.txt", "a(1).txt", "a(2).txt"}
                                 << QStringList{"txt", "txt", "txt"};
    // The number goes before the first dot, while the type is what follows the last one:
    // "report(1).tar.gz" has the type "gz".
    QTest::newRow("two dots") << QStringList{"report.tar.gz", "report.tar.gz"}
                              << QStringList{"report.tar.gz", "report(1).tar.gz"} << QStringList{"gz", "gz"};
    // Names are compared with their case, so these two are different and neither gets a number.
    QTest::newRow("case counts") << QStringList{"a.txt", "A.txt"} << QStringList{"a.txt", "A.txt"} << QStringList{"txt", "txt"};
    // A name without a dot is its own type. Its numbered copy is written with a dot at the end,
    // and the type after that dot is empty.
    QTest::newRow("no dot") << QStringList{"README", "README"} << QStringList{"README", "README(1)."}
                            << QStringList{"README", ""};
    QTest::newRow("upper case, trailing dot") << QStringList{"photo.JPG", "notes."} << QStringList{"photo.JPG", "notes."}
                                              << QStringList{"JPG", ""};
}

void TestChatConversation::attachNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, types);

    AttachFilesModel files;
    QAbstractItemModelTester tester(&files, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &name : names)
        files.appendFile(name, "x");
    QStringList storedNames;
    QStringList storedTypes;
    for (int row = 0; row < files.rowCount(); ++row) {
        storedNames.append(files.index(row).data(AttachFilesModel::FileNameRole).toString());
        storedTypes.append(files.index(row).data(AttachFilesModel::TypeRole).toString());
    }
    QCOMPARE(storedNames, stored);
    QCOMPARE(storedTypes, types);
    // Files added locally have no server id yet, and the list gives "0" for each of them.
    QCOMPARE(files.idList(), QStringList(names.size(), QStringLiteral("0")));
    QCOMPARE(files.roleNames().keys().size(), 3);
    // The id can't be reached by a role name; idList() is the way to read it.
    QVERIFY(!files.roleNames().contains(AttachFilesModel::IdRole));
}

void TestChatConversation::attachIdsAndData()
{
    AttachFilesModel files;
    QAbstractItemModelTester tester(&files, QAbstractItemModelTester::FailureReportingMode::QtTest);
    files.appendRemoteFile(5, QStringLiteral("a.png"));
    files.appendRemoteFile(7, QStringLiteral("b.png"));
    // Files from the server may repeat both id and name: no number is added, unlike with
    // appendFile().
    files.appendRemoteFile(5, QStringLiteral("a.png"));
    QCOMPARE(files.idList(), (QStringList{"5", "7", "5"}));
    QSignalSpy changed(&files, &QAbstractItemModel::dataChanged);
    files.setFileData(9, "nobody");
    QCOMPARE(changed.size(), 0);
    files.setFileData(5, "preview");
    // Both rows with id 5 get the bytes, each with a signal of its own. An unknown id, as above,
    // changes nothing.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(files.index(2).data(AttachFilesModel::FileDataRole).toByteArray(), QByteArray("preview"));
    QVERIFY(files.index(1).data(AttachFilesModel::FileDataRole).toByteArray().isEmpty());
    files.setFileId(QStringLiteral("a.png"), 11);
    // New ids are stored in every row with that name but not announced: the count stays at 2.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(files.idList(), (QStringList{"11", "7", "11"}));
    // Only bytes are stored; another role is announced all the same.
    QVERIFY(files.setData(files.index(1), QStringLiteral("b2.png"), AttachFilesModel::FileNameRole));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(files.index(1).data(AttachFilesModel::FileNameRole).toString(), QStringLiteral("b.png"));
    QVERIFY(!files.index(3).data(AttachFilesModel::FileNameRole).isValid());
    // The argument is a row and not an id: the second file has id 7 at this point and stays. A row
    // outside the list is ignored.
    files.remove(7);
    QCOMPARE(files.rowCount(), 3);
    // The rows move up after each removal, so taking row 0 three times empties the list.
    files.remove(0);
    files.remove(0);
    files.remove(0);
    QCOMPARE(files.rowCount(), 0);
}

// ---- the emoji catalogue -------------------------------------------------------

void TestChatConversation::emojiCatalogue()
{
    EmojiListModel groups;
    QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(groups.rowCount(), 10);
    QCOMPARE(groups.roleNames(), (QHash<int, QByteArray>{{257, "group"}, {258, "emojisModel"}}));
    const QStringList titles{"Smileys", "Gestures and Body Parts", "People and Fantasy", "Clothing and Accessories",
                             "Animals & Nature", "Food & Drink", "Activity and Sports", "Travel & Places", "Objects",
                             "Symbols"};
    // The sizes add up to the total of 1172 checked at the end. Adding an emoji means changing its
    // group's size and that total, and the first or last entries if it goes there.
    const QList<int> sizes{112, 51, 27, 46, 183, 115, 60, 113, 189, 276};
    const QList<QStringList> firsts{
        {"😀", "😃", "😄", "😁", "😆", "😅", "😂", "🤣", "☺️"}, {"👋", "🤚", "🖐", "✋", "🖖", "👌"},
        {"👶", "👧", "🧒", "👦", "👩", "🧑"}, {"🧳", "🌂", "☂️", "🧵", "🧶", "👓"},
        {"🐶", "🐱", "🐭", "🐹", "🐰", "🦊"}, {"🍏", "🍎", "🍐", "🍊", "🍋", "🍌"},
        {"⚽️", "🏀", "🏈", "⚾️", "🥎", "🎾"}, {"🚗", "🚕", "🚙", "🚌", "🚎", "🏎"},
        {"⌚️", "📱", "📲", "💻", "⌨️", "🖥"}, {"❤️", "🧡", "💛", "💚", "💙", "💜"}};
    const QList<QStringList> lasts{{"😿", "😾"}, {"💋", "🩸"}, {"🧙", "💁"}, {"💍", "💼"}, {"🌊", "🌫"},
                                   {"🥢", "🧂"}, {"🎰", "🧩"}, {"🎑", "🏞"}, {"🔒", "🔓"}, {"🕦", "🕧"}};
    // Counts how often each emoji is listed over all groups; a count above 1 means it was met
    // again.
    QHash<QString, int> groupsOf;
    int total = 0;
    int withSelector = 0;
    for (int g = 0; g < 10; ++g) {
        QCOMPARE(groups.index(g).data(EmojiListModel::GroupRole).toString(), titles.at(g));
        auto *emojis = qobject_cast<EmojisModel *>(groups.index(g).data(EmojiListModel::EmojisModelRole).value<QObject *>());
        QVERIFY(emojis);
        // The group model belongs to the catalogue and is deleted with it, so the pointer must not
        // be deleted here or outlive "groups".
        QCOMPARE(emojis->parent(), &groups);
        QAbstractItemModelTester groupTester(emojis, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(emojis->rowCount(), sizes.at(g));
        QStringList all;
        for (int row = 0; row < emojis->rowCount(); ++row)
            all.append(emojis->index(row).data(EmojisModel::EmojiRole).toString());
        QCOMPARE(all.mid(0, firsts.at(g).size()), firsts.at(g));
        QCOMPARE(all.mid(all.size() - 2), lasts.at(g));
        for (const QString &emoji : std::as_const(all)) {
            // One code point, in some entries followed by U+FE0F.
            const QList<uint> points = emoji.toUcs4();
            QVERIFY2(points.size() == 1 || (points.size() == 2 && points.at(1) == 0xFE0F), qPrintable(emoji));
            // The comparison adds 1 for an entry with a selector and 0 otherwise.
            withSelector += points.size() == 2;
            groupsOf[emoji] += 1;
        }
        total += all.size();
        QCOMPARE(emojis->roleNames(), (QHash<int, QByteArray>{{257, "emoji"}}));
        QVERIFY(!emojis->setData(emojis->index(0), QStringLiteral("x"), EmojisModel::EmojiRole));
        QVERIFY(!emojis->index(0).data(Qt::DisplayRole).isValid());
    }
    QCOMPARE(total, 1172);
    QCOMPARE(withSelector, 132);
    QStringList twice;
    for (auto it = groupsOf.cbegin(); it != groupsOf.cend(); ++it) {
        if (it.value() > 1)
            twice.append(it.key());
    }
    twice.sort();
    // These are expected to be listed more than once. A hash has no fixed order, so both lists are
    // sorted before they are compared.
    QStringList expected{"🦴", "🩸", "☂️", "🩰"};
    expected.sort();
    QCOMPARE(twice, expected);
    // The lookup is exact: an entry with U+FE0F added would be another key, so these have to be
    // listed without it, and those in the loop below with it.
    for (const char *bare : {"🖐", "✋", "♟", "⛴"})
        QVERIFY2(groupsOf.contains(QString::fromUtf8(bare)), bare);
    for (const char *selected : {"✌️", "⚽️", "❤️"})
        QVERIFY2(groupsOf.contains(QString::fromUtf8(selected)), selected);

    // Outside the catalogue: invalid values, no changes.
    QVERIFY(!groups.index(10, 0).data(EmojiListModel::GroupRole).isValid());
    // A row of -1 gives an invalid index; data() is called directly so that the model itself has
    // to answer for it.
    QVERIFY(!groups.data(groups.index(0).siblingAtRow(-1), EmojiListModel::GroupRole).isValid());
    QVERIFY(!groups.index(0).data(Qt::DisplayRole).isValid());
    // The catalogue is read-only, in the list of groups as in each group.
    QVERIFY(!groups.setData(groups.index(0), QStringLiteral("x"), EmojiListModel::GroupRole));
}

// Runs without a QGuiApplication, so no display is needed; QImage works without one, and the event
// loop that the network needs is there. The moc file has to be included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestChatConversation)
#include "tst_chatconversation.moc"
