// Bulk e-mail and text: the e-mail message and its multipart request, the sender's
// numbering, the recipient and attachment lists and their saved list files, the
// text recipients, and the stand-in's "send/email" with its short lists, all over
// real HTTP.
#include "../network/networkfixture.h"
#include "core/messaging/emailmessage.h"
#include "gui/models/messaging/emailattachmentslistmodel.h"
#include "gui/models/messaging/emailcontactslistmodel.h"
#include "gui/models/messaging/emailsender.h"
#include "gui/models/messaging/phonecontactslistmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Roles = ListMenuItemsModel::ListMenuItemsModelRoles;

// Reads one role of column 0 from top to bottom as text, so a test can compare the whole list, its
// order and its length in a single QCOMPARE. A row without data for the role gives an empty
// string, not a gap.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

// A multipart body's parts as "name|filename|content-type|body", in order.
QStringList partsOf(const QJsonValue &entry)
{
    // The boundary is taken from the content type itself. When it isn't quoted, the returned list
    // holds only a note with the type found, so the caller's comparison fails and shows what was
    // sent.
    const QString type = headerOf(entry, "content-type");
    const QRegularExpressionMatch quoted = QRegularExpression(R"(boundary="([^"]+)\")").match(type);
    if (!quoted.hasMatch())
        return {QStringLiteral("unquoted boundary: ") + type};
    const QByteArray body = QByteArray::fromBase64(entry.toObject().value("bodyBase64").toString().toLatin1());
    const QByteArray boundary = "--" + quoted.captured(1).toLatin1();
    QStringList parts;
    qsizetype from = body.indexOf(boundary);
    while (from >= 0) {
        // Searching starts behind the current boundary, otherwise the same one would be found
        // again. The closing boundary begins with the same bytes, so it ends the last part. On the
        // next turn nothing follows it and the loop breaks without adding a part for it.
        const qsizetype next = body.indexOf(boundary, from + boundary.size());
        if (next < 0)
            break;
        // Between the boundary line's CRLF and the CRLF before the next boundary.
        const QByteArray piece = body.mid(from + boundary.size() + 2, next - from - boundary.size() - 4);
        from = next;
        // A blank line, the four bytes CRLF CRLF, divides a part's headers from its content, hence
        // the step of 4 when the content is cut out below.
        const qsizetype split = piece.indexOf("\r\n\r\n");
        const QString headers = QString::fromUtf8(piece.left(split));
        const auto value = [&headers](const QString &pattern) {
            return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(headers).captured(1);
        };
        // A header that is missing leaves its place empty, so a plain field reads as
        // "companyId|||7" and a file as "file|a.txt|text/plain|one". The name pattern would match
        // inside "filename" too; it finds the field's name because that stands first in the
        // header.
        parts.append(QStringList{value(R"(name="([^"]*)\")"), value(R"(filename="([^"]*)\")"),
                                 value(R"(content-type: *([^\r\n]*))"), QString::fromUtf8(piece.mid(split + 4))}
                         .join('|'));
    }
    return parts;
}

} // namespace

// Runs the e-mail and text models against one server that all tests share. Qt Test calls init()
// before each test and each data row, so every row starts from a reset server with an empty
// journal and outbox. Tests either script the answers to a path or let the server answer by
// itself, then judge the outcome by the model's signals, the journal of requests and the outbox.
class TestBulkMessaging : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in the reverse of their order here: the session goes before the server
    // it was made for, and the home goes after both. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;

    // The outbox can hold entries of other kinds, so only those marked "email" are returned, in
    // the order the server lists them.
    QJsonArray emails() const
    {
        QJsonArray out;
        for (const QJsonValue &entry : server->outbox()) {
            if (entry.toObject().value("kind").toString() == "email")
                out.append(entry);
        }
        return out;
    }
    // Builds the multipart body by hand instead of through EmailSender, so fields reach the server
    // exactly as given, malformed or absent ones included, and under the session of the caller's
    // choice. The boundary is plain "b", so no value may contain "--b". Returns the HTTP status
    // and the reply's message, which is empty if there is none.
    QJsonObject sendRaw(const QList<QPair<QByteArray, QByteArray>> &fields, const QList<StandInServer::Header> &as)
    {
        QByteArray body;
        for (const auto &field : fields)
            body += "--b\r\nContent-Disposition: form-data; name=\"" + field.first + "\"\r\n\r\n" + field.second + "\r\n";
        body += "--b--\r\n";
        QList<StandInServer::Header> headers = as;
        headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=b"));
        const StandInServer::Reply reply = server->call("POST", "send/email", body, headers);
        return {{"status", reply.status}, {"message", reply.object().value("message").toString()}};
    }
    // Sends one message and waits up to ten seconds for its end. The return value is the number
    // send() gave out, while the outcome goes to the first argument. On a timeout it returns -1
    // and leaves that argument as it was. The spy exists before the send, so the signal can't slip
    // past it.
    static int runResult(SendEmailResult *into, EmailSender &sender, const EmailMessage &message)
    {
        QSignalSpy finished(&sender, &EmailSender::finished);
        const int id = sender.send(message);
        if (!finished.wait(10000))
            return -1;
        *into = finished.constFirst().constFirst().value<SendEmailResult>();
        return id;
    }

private slots:
    void initTestCase();
    void init();

    void requestFields_data();
    void requestFields();
    void multipartBody();
    void numbering();

    void standInSends();
    void standInSenders_data();
    void standInSenders();
    void standInRefuses_data();
    void standInRefuses();
    void shortLists_data();
    void shortLists();

    void recipients();
    void capacity();
    void addAllKinds_data();
    void addAllKinds();
    void runWithFailure();
    void cancelMidway();
    void listFileRoundTrip();
    void listFileFailures();
    void attachments();

    void phoneRecipients();
    void phoneDriverKinds_data();
    void phoneDriverKinds();
    void phoneSendAndCancel();
};

// The server must run before the client is prepared for it and the session is made from it. If it
// doesn't start, QVERIFY2 leaves this function at once and the steps that need it are not reached.
void TestBulkMessaging::initTestCase()
{
    qRegisterMetaType<SendEmailResult>();
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
}

// Signing in comes after the reset, and the journal and outbox are emptied last, so that a test
// counts only its own requests and not those made to set it up.
void TestBulkMessaging::init()
{
    server->reset();
    QVERIFY(session->signIn(*server));
    admin = administratorHeaders(*server);
    server->clearJournal();
    server->clearOutbox();
}

// ---- the message ----------------------------------------------------------------

void TestBulkMessaging::requestFields_data()
{
    QTest::addColumn<QString>("companyId");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("keys");

    // The expected keys are in alphabetical order, because a QVariantMap lists its keys sorted.
    // Body, subject and type are there even when never set, while "to" appears only with a
    // recipient.
    QTest::newRow("no company, no recipient") << QString() << QStringList() << "body subject type";
    // Company 0 counts as no company: the key is left out, just as for an empty id.
    QTest::newRow("company 0") << "0" << QStringList{"a@x.example"} << "body subject to type";
    QTest::newRow("company 12") << "12" << QStringList{"a@x.example", "b@y.example"}
                                << "body companyId subject to type";
}

void TestBulkMessaging::requestFields()
{
    QFETCH(QString, companyId);
    QFETCH(QStringList, to);
    QFETCH(QString, keys);
    EmailMessage message;
    for (const QString &address : to)
        message.addRecipient(address, EmailMessage::To);
    message.setCompanyId(companyId);
    const QVariantMap fields = message.requestFields();
    QCOMPARE(fields.keys().join(' '), keys);
    QCOMPARE(fields.value("type").toString(), QStringLiteral("General"));
    // Several recipients share one field, joined by commas without a blank. The blank matters,
    // since the server refuses a list with one after the comma.
    if (!to.isEmpty())
        QCOMPARE(fields.value("to").toString(), to.join(','));
    if (fields.contains("companyId"))
        QCOMPARE(fields.value("companyId").toString(), companyId);
}

void TestBulkMessaging::multipartBody()
{
    // A scripted answer accepts the request whatever it holds, so this test looks only at the
    // bytes the client sent.
    server->script("POST", "send/email", {answer(200, QJsonObject{})});
    EmailMessage message;
    message.addRecipient("a@x.example", EmailMessage::To);
    message.addRecipient("b@y.example", EmailMessage::To);
    message.addRecipient("c@z.example", EmailMessage::Bcc);
    // The subject looks like a date and has to arrive character for character. A step that guessed
    // types from the text could turn it into something else.
    message.setSubject("2026-12-20T10:00:00");
    // A null body still has to produce a part of its own, seen below as "body|||".
    message.setBody(QString());
    message.setType(EmailMessage::Settlements);
    message.setCompanyId("7");
    // Added out of order and with one name three times. The first "a.txt" keeps its name, the
    // second becomes "a(1).txt" and the third "a(2).txt". In the request they are sorted by name,
    // and since "(" sorts before ".", the numbered ones come ahead of "a.txt".
    message.addContent("b.pdf", "%PDF");
    message.addContent("a.txt", "one");
    message.addContent("a.txt", "two");
    message.addContent("a.txt", "three");
    message.addUrl("settlements/77/file", "Settlement 77.pdf");
    EmailSender sender;
    SendEmailResult result;
    QCOMPARE(runResult(&result, sender, message), 1);
    QVERIFY2(result.isSuccess(), qPrintable(result.error));
    const QJsonArray calls = server->journal("send/email", "POST");
    QCOMPARE(calls.size(), 1);
    const QByteArray raw = QByteArray::fromBase64(calls.at(0)["bodyBase64"].toString().toLatin1());
    // Looks at the raw bytes because partsOf() doesn't return the Content-Length header. The third
    // "a.txt" holds "three", which makes 5 bytes.
    QVERIFY(raw.contains("Content-Disposition: form-data; name=\"file\"; filename=\"a(2).txt\"\r\nContent-Length: 5\r\n"));
    // Files by name with distinct names, then the fields by key, each as typed.
    QCOMPARE(partsOf(calls.at(0)),
             (QStringList{"file|a(1).txt|text/plain|two", "file|a(2).txt|text/plain|three", "file|a.txt|text/plain|one",
                          "file|b.pdf|application/pdf|%PDF", "bcc|||c@z.example", "body|||", "companyId|||7",
                          "subject|||2026-12-20T10:00:00", "to|||a@x.example,b@y.example", "type|||Settlements",
                          R"(urls||application/json|[{"name":"Settlement 77.pdf","url":"settlements/77/file"}])"}));
}

void TestBulkMessaging::numbering()
{
    // The three answers are used in turn, one per request: a success, a refusal with a message and
    // a bare 500.
    server->script("POST", "send/email",
                   {answer(200, QJsonObject{}), answer(400, QJsonObject{{"message", "Refused here."}}),
                    answer(500)});
    EmailSender sender;
    QSignalSpy finished(&sender, &EmailSender::finished);
    EmailMessage message;
    message.addRecipient("a@x.example");
    // Each send is waited for before the next begins, which ties the first answer to the first
    // send and so on. The number returned by send() goes up by one each time, also after a
    // failure.
    QCOMPARE(sender.send(message), 1);
    QVERIFY(finished.wait(10000));
    QCOMPARE(sender.send(message), 2);
    QVERIFY(finished.wait(10000));
    QCOMPARE(sender.send(message), 3);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 3);
    const auto at = [&finished](int n) { return finished.at(n).constFirst().value<SendEmailResult>(); };
    // The id in the result is the send's own number only on success. The second and third sends
    // were numbered 2 and 3, yet their results carry 0, so a failed result can't be matched to its
    // send by id.
    QCOMPARE(at(0).id, 1);
    QVERIFY(at(0).error.isEmpty());
    QCOMPARE(at(1).id, 0);
    QCOMPARE(at(1).error, QStringLiteral("Refused here."));
    // A failure without a text of its own is still a failure.
    QCOMPARE(at(2).id, 0);
    QVERIFY(!at(2).error.isEmpty());
}

// ---- the stand-in -----------------------------------------------------------------

void TestBulkMessaging::standInSends()
{
    // Takes the id of a settlement the administrator can really see, because a link to an unknown
    // one is refused with 404 and nothing would be sent.
    const QJsonArray settlements = server->call("GET", "settlements?limit=1", {}, admin).json().array();
    QVERIFY(!settlements.isEmpty());
    const QString document = QStringLiteral("settlements/%1/file").arg(settlements.at(0)["id"].toInteger());
    EmailMessage message;
    message.addRecipient("driver@example.com");
    message.setSubject("Settlement");
    message.setBody("Hello");
    message.setType(EmailMessage::General);
    message.addContent("note.txt", "abc");
    message.addUrl(document, "Settlement.pdf");
    EmailSender sender;
    SendEmailResult result;
    QCOMPARE(runResult(&result, sender, message), 1);
    QVERIFY2(result.isSuccess(), qPrintable(result.error));
    const QJsonArray sent = emails();
    QCOMPARE(sent.size(), 1);
    const QJsonObject entry = sent.at(0).toObject();
    QCOMPARE(entry["to"].toString(), QStringLiteral("driver@example.com"));
    QCOMPARE(entry["subject"].toString(), QStringLiteral("Settlement"));
    QCOMPARE(entry["type"].toString(), QStringLiteral("General"));
    // The company's General account keeps no sender of its own (it signs in as
    // "Default"): the tenant's default address sends it.
    QCOMPARE(entry["from"].toString(), QStringLiteral("dispatch@northwind-freight.example"));
    // Attached content comes first and linked documents after it. The note's size is the 3 bytes
    // of "abc".
    const QJsonArray files = entry["attachments"].toArray();
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(0)["name"].toString(), QStringLiteral("note.txt"));
    QCOMPARE(files.at(0)["size"].toInt(), 3);
    QCOMPARE(files.at(1)["name"].toString(), QStringLiteral("Settlement.pdf"));
    // The message gave just a name and a path for this document, so a size above zero shows that
    // the server put the contents in itself.
    QVERIFY(files.at(1)["size"].toInt() > 0);
}

void TestBulkMessaging::standInSenders_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("companyId");
    QTest::addColumn<QString>("from");
    const QString admin = QString::fromLatin1(StandInServer::kAdministrator);
    const QString dispatcher = QString::fromLatin1(StandInServer::kDispatcher);
    // The rows cover the ways a sender is picked: type "User" takes the user's own account if
    // there is one and the tenant's default if not, while a company type with a company id takes
    // that company's account.
    QTest::newRow("user with an account of his own") << admin << QByteArray("User") << QByteArray()
                                                     << QStringLiteral("northwind.dispatch@gmail.com");
    // Never another user's account: the tenant's default sender.
    QTest::newRow("user without an account") << dispatcher << QByteArray("User") << QByteArray()
                                             << QStringLiteral("dispatch@northwind-freight.example");
    QTest::newRow("company account") << dispatcher << QByteArray("Invoicing") << QByteArray("1")
                                     << QStringLiteral("billing@northwind.example");
}

void TestBulkMessaging::standInSenders()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, companyId);
    QFETCH(QString, from);
    const QList<StandInServer::Header> as = StandInServer::sessionHeaders(
        server->signIn(sender, server->demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    // Without this check a failed sign-in would show up further down as a refused e-mail, which is
    // harder to trace.
    QVERIFY(!as.isEmpty());
    QList<QPair<QByteArray, QByteArray>> fields{{"to", "driver@example.com"}, {"subject", "s"}, {"body", "x"},
                                                {"type", type}};
    // An empty company id leaves the field out altogether instead of sending it blank.
    if (!companyId.isEmpty())
        fields.append({"companyId", companyId});
    const QJsonObject reply = sendRaw(fields, as);
    QVERIFY2(reply["status"].toInt() == 200, qPrintable(reply["message"].toString()));
    const QJsonArray sent = emails();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0)["from"].toString(), from);
}

void TestBulkMessaging::standInRefuses_data()
{
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("urls");
    QTest::addColumn<int>("status");

    QTest::newRow("a@") << QByteArray("a@") << QByteArray() << 400;
    QTest::newRow("a@b") << QByteArray("a@b") << QByteArray() << 400;
    QTest::newRow("blank") << QByteArray("a b@x.example") << QByteArray() << 400;
    // Each address here is good by itself. Only the blank after the comma makes the list invalid,
    // so the server doesn't trim entries.
    QTest::newRow("blank after comma") << QByteArray("a@x.example, b@y.example") << QByteArray() << 400;
    QTest::newRow("empty between commas") << QByteArray("a@x.example,,b@y.example") << QByteArray() << 400;
    QTest::newRow("no recipient") << QByteArray() << QByteArray() << 400;
    QTest::newRow("outside url") << QByteArray("a@x.example")
                                 << QByteArray(R"([{"name":"x","url":"http://evil.example/x"}])") << 400;
    // Starts like an accepted settlement path, so a check of the beginning alone would let it
    // through.
    QTest::newRow("climbing url") << QByteArray("a@x.example")
                                  << QByteArray(R"([{"name":"x","url":"settlements/../../etc/passwd"}])") << 400;
    QTest::newRow("other route") << QByteArray("a@x.example")
                                 << QByteArray(R"([{"name":"x","url":"users/1"}])") << 400;
    // The path has the right form but names no settlement the sender can see, so the answer is
    // 404, unlike the 400 for a path of the wrong form.
    QTest::newRow("unseen settlement") << QByteArray("a@x.example")
                                       << QByteArray(R"([{"name":"x","url":"settlements/987654/file"}])") << 404;
}

void TestBulkMessaging::standInRefuses()
{
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, urls);
    QFETCH(int, status);
    QList<QPair<QByteArray, QByteArray>> fields{{"body", "x"}, {"subject", "s"}, {"type", "General"}};
    // For the "no recipient" row the field is missing from the request, not sent empty. The same
    // goes for "urls" below.
    if (!to.isEmpty())
        fields.append({"to", to});
    if (!urls.isEmpty())
        fields.append({"urls", urls});
    const QJsonObject reply = sendRaw(fields, admin);
    QCOMPARE(reply["status"].toInt(), status);
    // Only rows about a bad address get here. The message has to quote the address or say that it
    // is not valid. For a list, the entry looked for is the second, where these rows have their
    // fault; a single address has no second entry, so value() falls back to the whole text.
    if (status == 400 && !to.isEmpty() && urls.isEmpty())
        QVERIFY2(reply["message"].toString().contains(QString::fromUtf8(to.split(',').value(1, to).trimmed()))
                     || reply["message"].toString().contains("not a valid"),
                 qPrintable(reply["message"].toString()));
    // A refusal has to leave nothing behind: no e-mail may go out, not even to the valid addresses
    // in the list.
    QVERIFY(emails().isEmpty());
}

void TestBulkMessaging::shortLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("drivers") << "drivers/short-list";
    QTest::newRow("customers") << "customers/short-list";
    QTest::newRow("carriers") << "carriers/short-list";
    QTest::newRow("vendors") << "vendors/short-list";
}

void TestBulkMessaging::shortLists()
{
    QFETCH(QString, path);
    // A holder of "send_email" alone reads names and addresses, nothing more.
    const auto mailer = server->sessionHolding("mailer@northwind.example", {"send_email"});
    const StandInServer::Reply reply = server->call("GET", path, {}, mailer);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    QVERIFY(!rows.isEmpty());
    bool anyAddress = false;
    // Checks every key of every row against the four allowed ones, so a field added to the
    // server's short lists fails here until it is allowed on purpose.
    for (const QJsonValue &row : rows) {
        for (const QString &key : row.toObject().keys())
            QVERIFY2(QStringList({"id", "name", "email", "phoneNumber"}).contains(key), qPrintable(key));
        anyAddress = anyAddress || !row["email"].toString().isEmpty();
    }
    // One row with an address is enough, since a record may lack one. Without this check a list
    // that dropped all addresses would still pass.
    QVERIFY(anyAddress);
    // This user is signed in but holds an unrelated right. The e-mail sent below is well formed,
    // so its 403 comes from the missing right and not from its contents.
    const auto nobody = server->sessionHolding("nobody@northwind.example", {"trucks_view"});
    QCOMPARE(server->call("GET", path, {}, nobody).status, 403);
    const QJsonObject refused = sendRaw({{"to", "a@x.example"}, {"subject", "s"}, {"body", "b"}}, nobody);
    QCOMPARE(refused["status"].toInt(), 403);
}

// ---- the e-mail recipients ------------------------------------------------------------

void TestBulkMessaging::recipients()
{
    EmailContactsListModel model;
    // The tester follows the model's signals and checks their consistency on each change. A wrong
    // insert or remove signal fails the test even when the rows look right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy notices(&model, &EmailContactsListModel::message);
    model.addContact("Ann@Example.com", "Ann");
    // A name equal to the address is shown once: the row's main text is the address and the extra
    // text stays empty, the same as for an address typed without a name.
    model.addContact("bo@example.com", "bo@example.com");
    model.addEmail("cy@example.com");
    // An entry without an address is skipped without a notice, so the list below has three rows
    // and not four.
    model.addContact(QString(), "Nobody");
    QCOMPARE(column(model, Roles::TextRole), (QStringList{"Ann", "bo@example.com", "cy@example.com"}));
    QCOMPARE(column(model, Roles::ExtraTextRole), (QStringList{"Ann@Example.com", "", ""}));
    QVERIFY(notices.isEmpty());
    // Letter case makes no other address; only a typed one is told.
    model.addEmail("ann@example.COM");
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Email ann@example.COM is already in list!"));
    // The last argument turns the notice off. The repeat is still refused, as the unchanged row
    // count shows.
    model.addContact("ANN@example.com", "Ann", false);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(model.rowCount(), 3);
}

void TestBulkMessaging::capacity()
{
    EmailContactsListModel model;
    // Fills the list exactly to its limit. The spy is made afterwards, so the single error counted
    // below belongs to the entry past 1000.
    for (int i = 0; i < 1000; ++i)
        model.addContact(QStringLiteral("r%1@example.com").arg(i), QString(), false);
    QSignalSpy errors(&model, &ListMenuItemsModel::error);
    model.addEmail("one-more@example.com");
    QCOMPARE(model.rowCount(), 1000);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Maximum elements in list: 1000!"));
}

void TestBulkMessaging::addAllKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("addressField");
    QTest::newRow("drivers") << "drivers" << "drivers" << "email";
    // Customers keep their address under another key in the full record than the other kinds do,
    // so the expected list has to read that one.
    QTest::newRow("customers") << "customers" << "customers" << "billingEmail";
    QTest::newRow("carriers") << "carriers" << "carriers" << "email";
    QTest::newRow("vendors") << "vendors" << "vendors" << "email";
}

void TestBulkMessaging::addAllKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, addressField);
    QStringList expected;
    // Works out the expected addresses from the full records instead of the short list under test.
    // A record without "active" counts as active. Addresses are compared in lower case and without
    // repeats, because the model treats letter case as no difference.
    for (const QJsonValue &record : server->call("GET", path + "?limit=500", {}, admin).json().array()) {
        const QString address = record[addressField].toString();
        if (!address.isEmpty() && record["active"].toBool(true))
            expected.append(address.toLower());
    }
    EmailContactsListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addEmail("kept@example.com");
    QSignalSpy notices(&model, &EmailContactsListModel::message);
    // Puts the method's name together from the kind: "drivers" gives "addAll" + "D" + "rivers",
    // that is addAllDrivers. It is called by name, so renaming such a method breaks this test only
    // when it runs, at the QVERIFY below.
    const QByteArray method = QByteArray("addAll") + kind.at(0).toUpper().toLatin1() + kind.mid(1).toLatin1();
    QVERIFY(QMetaObject::invokeMethod(&model, method.constData()));
    // One row is there already, so only a count above 1 shows that the answer has arrived.
    QVERIFY(TestWaits::waitFor([&] { return model.rowCount() > 1; }, 10000));
    // Adding a whole kind keeps the rows already listed and puts the new ones after them. The
    // comparison below therefore starts at row 1.
    QCOMPARE(model.email(0), QStringLiteral("kept@example.com"));
    QStringList listed;
    for (int row = 1; row < model.rowCount(); ++row)
        listed.append(model.email(row).toLower());
    expected.removeDuplicates();
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    // Repeats from a second run are skipped silently.
    const int rows = model.rowCount();
    QVERIFY(QMetaObject::invokeMethod(&model, method.constData()));
    // Two requests for the short list, one from each run, show that the second one really asked
    // the server again.
    QVERIFY(TestWaits::waitFor([&] { return server->journal(path + "/short-list", "GET").size() == 2; }, 10000));
    QTest::qWait(0);
    QCOMPARE(model.rowCount(), rows);
    QVERIFY(notices.isEmpty());
}

void TestBulkMessaging::runWithFailure()
{
    // Successes and failures alternate, which shows that the run goes on after a refusal. Both
    // refusals have the same text, so they have to be told as one error.
    server->script("POST", "send/email",
                   {answer(200, QJsonObject{}), answer(400, QJsonObject{{"message", "Mailbox unavailable."}}),
                    answer(200, QJsonObject{}), answer(400, QJsonObject{{"message", "Mailbox unavailable."}})});
    EmailContactsListModel model;
    for (const char *address : {"a@example.com", "b@example.com", "c@example.com", "d@example.com"})
        model.addEmail(address);
    model.attachmentsModel()->addAttachment("report.pdf", QByteArray("%PDF-1"));
    model.attachmentsModel()->addAttachment("report.pdf", QByteArray("%PDF-2"));
    QSignalSpy errors(&model, &ListMenuItemsModel::error);
    QSignalSpy sent(&model, &EmailContactsListModel::emailSent);
    QSignalSpy progress(&model, &EmailContactsListModel::progressChanged);
    model.sendMessage("Subject", "Body", EmailMessage::Invoicing, 5);
    // The maximum is set and the progress stands at 0 as soon as sendMessage() returns, before any
    // answer is in.
    QCOMPARE(model.progressMaximum(), 4);
    QCOMPARE(model.progress(), 0);
    // The error is told when the run is over, not at the first refusal, so by then the journal
    // holds all four requests.
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.size(), 1);
    // Each distinct failure once; no success.
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Mailbox unavailable."));
    // Progress counts the e-mails that were accepted: 2 of 4 here, although all four were tried.
    QCOMPARE(model.progress(), 2);
    QVERIFY(sent.isEmpty());
    const QJsonArray calls = server->journal("send/email", "POST");
    QCOMPARE(calls.size(), 4);
    // One e-mail per recipient, each naming only its own, with the same attachments.
    QStringList to;
    for (const QJsonValue &call : calls) {
        const QStringList parts = partsOf(call);
        // Requests follow the order of the list. Joining the matching parts would also reveal a
        // request with more than one "to" field.
        to.append(parts.filter(QRegularExpression("^to\\|")).join(""));
        QCOMPARE(parts.filter(QRegularExpression("^file\\|")),
                 (QStringList{"file|report(1).pdf|application/pdf|%PDF-2", "file|report.pdf|application/pdf|%PDF-1"}));
        QVERIFY(parts.contains("companyId|||5"));
        QVERIFY(parts.contains("type|||Invoicing"));
    }
    QCOMPARE(to, (QStringList{"to|||a@example.com", "to|||b@example.com", "to|||c@example.com", "to|||d@example.com"}));
}

void TestBulkMessaging::cancelMidway()
{
    // The second e-mail takes its time, so the user can stop while it is on its way.
    QJsonObject slow = answer(200, QJsonObject{});
    // The delay holds the second answer back for 400 ms, which leaves time to cancel after the
    // server has the request and before the client has its reply.
    slow.insert("delayMs", 400);
    server->script("POST", "send/email", {answer(200, QJsonObject{}), slow});
    EmailContactsListModel model;
    for (int i = 1; i <= 5; ++i)
        model.addEmail(QStringLiteral("r%1@example.com").arg(i));
    QSignalSpy sent(&model, &EmailContactsListModel::emailSent);
    QSignalSpy notices(&model, &EmailContactsListModel::message);
    model.sendMessage("Subject", "Body");
    // Waits until the second request has reached the server. Cancelling any earlier could stop the
    // run after one e-mail and change the counts below.
    QVERIFY(TestWaits::waitFor([&] { return server->journal("send/email", "POST").size() == 2; }, 10000));
    model.cancelSending();
    QVERIFY(notices.wait(10000));
    // The e-mail on its way when the user stops is still finished and counted, so 2 of 5 are sent
    // and the last three are never requested.
    QCOMPARE(notices.constLast().at(0).toString(), QStringLiteral("Sending cancelled: 2 of 5 e-mails sent."));
    QVERIFY(sent.isEmpty());
    const QJsonArray calls = server->journal("send/email", "POST");
    QCOMPARE(calls.size(), 2);
    QVERIFY(partsOf(calls.at(1)).contains("to|||r2@example.com"));
}

void TestBulkMessaging::listFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("email_contacts.ini");
    EmailContactsListModel model;
    model.addContact("a@example.com", "Ann");
    model.addContact("b@example.com");
    model.addContact("c@example.com", "Cy");
    model.saveList(QUrl::fromLocalFile(path));
    {
        // The settings object lives in its own block, so it is gone before the model writes the
        // same file again. Entries in the file are numbered from 1, while the model's rows start
        // at 0.
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("contacts/size").toInt(), 3);
        QCOMPARE(file.value("contacts/1/Email").toString(), QStringLiteral("a@example.com"));
        // The second contact has no name of its own, and its entry reads back as an empty one.
        // When the list is opened again, the address is shown in its place.
        QCOMPARE(file.value("contacts/2/Name").toString(), QString());
    }
    // Fewer rows leave no entry of the longer list behind.
    model.remove(2);
    model.saveList(QUrl::fromLocalFile(path));
    {
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("contacts/size").toInt(), 2);
        QVERIFY(!file.contains("contacts/3/Email"));
    }
    EmailContactsListModel opened;
    QAbstractItemModelTester tester(&opened, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // This row must be gone after the next call, because opening a list replaces the rows instead
    // of adding to them.
    opened.addEmail("gone@example.com");
    opened.openList(path);
    QCOMPARE(column(opened, Roles::TextRole), (QStringList{"Ann", "b@example.com"}));

    // Holes in the numbering and 5,000 entries: the usable ones, at most 1000, silently.
    const QString big = dir.filePath("big.ini");
    {
        QSettings file(big, QSettings::IniFormat);
        file.beginGroup("contacts");
        for (int i = 1; i <= 5000; ++i) {
            // Leaves out 7, 14 and so on, 714 numbers in all, so 4286 of 5000 entries are usable.
            // Plain keys in a group are written here because they allow such gaps.
            if (i % 7 == 0)
                continue;
            file.setValue(QStringLiteral("%1/Email").arg(i), QStringLiteral("p%1@example.com").arg(i));
        }
        file.setValue("size", 5000);
        file.endGroup();
    }
    QSignalSpy errors(&opened, &ListMenuItemsModel::error);
    opened.openList(big);
    QCOMPARE(opened.rowCount(), 1000);
    QCOMPARE(opened.email(0), QStringLiteral("p1@example.com"));
    // Entries 1 to 6 fill rows 0 to 5. Entry 7 is missing, so row 6 holds entry 8: a gap is passed
    // over and neither ends the reading nor leaves an empty row.
    QCOMPARE(opened.email(6), QStringLiteral("p8@example.com"));
    // Cutting a long file off at 1000 gives no error, unlike adding one more address by hand to a
    // full list.
    QVERIFY(errors.isEmpty());
}

void TestBulkMessaging::listFileFailures()
{
    QTemporaryDir dir;
    EmailContactsListModel model;
    model.addEmail("kept@example.com");
    QSignalSpy errors(&model, &ListMenuItemsModel::error);
    const QString missing = dir.filePath("missing.ini");
    model.openList(missing);
    // A list that can't be opened leaves the present rows alone; they are not cleared before the
    // file has been found readable.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Can not open file '%1'").arg(missing));
    // A folder in the file's place cannot be written, whoever runs this.
    const QString blocked = dir.filePath("list.ini");
    QVERIFY(QDir(dir.path()).mkdir("list.ini"));
    model.saveList(QUrl::fromLocalFile(blocked));
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.at(1).at(0).toString(), QStringLiteral("Can not write file '%1'").arg(blocked));
    // Nor opened as a list: the rows stay.
    model.openList(blocked);
    QCOMPARE(errors.size(), 3);
    QCOMPARE(model.rowCount(), 1);
}

void TestBulkMessaging::attachments()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rate.pdf");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1572864 bytes are 1.5 times 1048576, which gives the "1.50 MB" checked below.
        file.write(QByteArray(1572864, 'x'));
    }
    {
        QFile empty(dir.filePath("blank.pdf"));
        // Opening for writing is enough to create the file, which stays at zero bytes.
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    EmailAttachmentsListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy uploading(&model, &EmailAttachmentsListModel::isFileUploadingChanged);
    QSignalSpy errors(&model, &ListMenuItemsModel::error);
    // An empty path starts no read and raises no error, as when a file dialog is closed without a
    // choice.
    model.addAttachment(QString());
    QVERIFY(!model.isFileUploading());
    // Gone between its choice and its reading, or empty: said, not dropped unseen.
    model.addAttachment(dir.filePath("vanished.pdf"));
    model.addAttachment(dir.filePath("blank.pdf"));
    model.addAttachment(path);
    QVERIFY(model.isFileUploading());
    // The three reads run in the background, and the flag drops only when all of them are done.
    // The errors can be compared as a whole after that.
    QVERIFY(TestWaits::waitFor([&] { return !model.isFileUploading(); }, 10000));
    QStringList said;
    for (const QList<QVariant> &arguments : std::as_const(errors))
        said.append(arguments.at(0).toString());
    said.sort(); // the reads finish in any order
    QCOMPARE(said, (QStringList{"Can not open file 'vanished.pdf'", "Unable to attach empty file 'blank.pdf'"}));
    QCOMPARE(column(model, Roles::TextRole), QStringList{"rate.pdf"});
    QCOMPARE(column(model, Roles::ExtraTextRole), QStringList{"1.50 MB"});
    QVERIFY(model.isContent(0));
    model.addAttachment("small.txt", QByteArray(1000, 'y'));
    model.addAttachment("Settlement.pdf", QStringLiteral("settlements/5/file"), 2097152);
    // Empty content adds no row, so three rows remain. The 1000 bytes before it round down to
    // "0.00 MB", and the linked document shows the size it was given, 2097152 bytes or "2.00 MB".
    model.addAttachment("empty.txt", QByteArray());
    QCOMPARE(column(model, Roles::ExtraTextRole), (QStringList{"1.50 MB", "0.00 MB", "2.00 MB"}));
    // Row 2 is the linked document: it has a path instead of content, which is what isContent()
    // tells apart.
    QVERIFY(!model.isContent(2));
    const int changes = int(uploading.size());
    // The flag can also be raised from outside, with no read running. Each call changes the state
    // once, which makes the two extra signals counted at the end.
    model.setWaitForFile(true);
    QVERIFY(model.isFileUploading());
    model.setWaitForFile(false);
    QVERIFY(!model.isFileUploading());
    QCOMPARE(uploading.size(), changes + 2);
}

// ---- the text recipients ---------------------------------------------------------------

void TestBulkMessaging::phoneRecipients()
{
    PhoneContactsListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy errors(&model, &ListMenuItemsModel::error);
    // Too few digits: the second number has nine with its country code. Numbers like these, and an
    // empty one, are ignored without an error.
    model.addPhone("12345");
    model.addPhone("+1 (202) 555-01");
    model.addPhone(QString());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(errors.isEmpty());
    model.addContact("+12025550123", "Ann");
    // The same number as Ann's, but written without the country code. Repeats are found by the
    // text as entered, so this makes a second row.
    model.addPhone("(202) 555-0123");
    QCOMPARE(model.rowCount(), 2);
    model.addPhone("+12025550123");
    // Now the text equals Ann's entry, so it is refused. The error shows the number in its spaced
    // form, not as it was entered.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Phone Number +1 202 555 0123 is already in list!"));
    QCOMPARE(column(model, Roles::TextRole), (QStringList{"Ann", "+1 202 555 0123"}));
    QCOMPARE(column(model, Roles::ExtraTextRole), (QStringList{"+1 202 555 0123", ""}));

    QTemporaryDir dir;
    const QString path = dir.filePath("phone_contacts.ini");
    model.saveList(QUrl::fromLocalFile(path));
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value("contacts/2/Phone").toString(), QStringLiteral("+12025550123"));
    PhoneContactsListModel opened;
    opened.openList(path);
    // Saved in E.164, the second is now the same text as the first.
    QCOMPARE(opened.rowCount(), 1);
    QCOMPARE(opened.phone(0), QStringLiteral("+12025550123"));
}

void TestBulkMessaging::phoneDriverKinds_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("type");
    QTest::newRow("all") << "addAll" << QString();
    QTest::newRow("company") << "addAllCompanyDrivers" << "Company";
    // Unlike the e-mail test, the rows give the full method name, since it can't be derived from
    // the driver type.
    QTest::newRow("owner") << "addAllOwnerOperators" << "Owner";
    QTest::newRow("lease") << "addAllLeasePurchaseDrivers" << "Lease";
}

void TestBulkMessaging::phoneDriverKinds()
{
    QFETCH(QString, method);
    QFETCH(QString, type);
    int expected = 0;
    // Counts the matching drivers from the full records: active or without the "active" key, with
    // a phone number, and of the wanted type. An empty type lets all types through.
    for (const QJsonValue &driver : server->call("GET", "drivers?limit=500", {}, admin).json().array()) {
        if (driver["active"].toBool(true) && !driver["phoneNumber"].toString().isEmpty()
            && (type.isEmpty() || driver["type"].toString() == type))
            ++expected;
    }
    QVERIFY(expected > 0);
    server->clearJournal();
    PhoneContactsListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // This row is there to be removed. Adding drivers here replaces the list, and the rows are
    // gone as soon as the method returns, before the server has answered.
    model.addPhone("+12025550199");
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QVERIFY(QMetaObject::invokeMethod(&model, method.toLatin1().constData()));
    QCOMPARE(model.rowCount(), 0);
    // The spy waits for a reset that comes after the call returned. The rows may follow later
    // still, so they are waited for separately.
    QVERIFY(reset.wait(10000));
    QVERIFY(TestWaits::waitFor([&] { return model.rowCount() > 0; }, 10000));
    QCOMPARE(model.rowCount(), expected);
    const QJsonArray calls = server->journal("drivers/short-list", "GET");
    QCOMPARE(calls.size(), 1);
    // All drivers are asked with one item whose name and value are both empty.
    QCOMPARE(calls.at(0)["query"].toString(), type.isEmpty() ? QStringLiteral("=") : QStringLiteral("type=") + type);
}

void TestBulkMessaging::phoneSendAndCancel()
{
    PhoneContactsListModel model;
    model.addContact("(202) 555-0123", "Ann");
    model.addPhone("+13125550111");
    QSignalSpy notices(&model, &PhoneContactsListModel::message);
    QSignalSpy finished(&model, &PhoneContactsListModel::finished);
    QSignalSpy errors(&model, &ListMenuItemsModel::error);
    model.sendMessage("Load ready");
    QVERIFY(finished.wait(20000));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Text message has been sent successfully"));
    // Progress goes back to -1 after a finished send, which sets "nothing running" apart from a
    // send that stands at 0.
    QCOMPARE(model.progress(), -1);
    const QJsonObject body = StandInServer::bodyOf(server->journal("send/smsBulk", "POST").at(0));
    // One request carries all numbers, where e-mail makes one request per recipient. Both go out
    // in E.164 form, though Ann's was entered as "(202) 555-0123".
    QCOMPARE(body["to"].toArray(), (QJsonArray{"+12025550123", "+13125550111"}));

    // A cancelled send tells nothing more.
    for (int i = 0; i < 6; ++i)
        model.addPhone(QStringLiteral("+1312555020%1").arg(i));
    // The first send has filled both spies. Emptied here, they show at the end whether the
    // cancelled send said anything.
    notices.clear();
    finished.clear();
    // Cancels from inside the progress signal, at the first value above 0, so the send is known to
    // be under way. The values -1 and 0 mean it is idle or has only begun.
    connect(&model, &PhoneContactsListModel::progressChanged, &model, [&model]() {
        if (model.progress() > 0)
            model.cancelSending();
    });
    model.sendMessage("Second");
    // The DELETE on the job shows that cancelling reached the server and didn't just stop the
    // client from listening.
    QVERIFY(TestWaits::waitFor([&] { return !server->journal("jobs/sms/", "DELETE").isEmpty(); }, 20000));
    // A later send's outcome is the only one told.
    PhoneContactsListModel later;
    later.addPhone("+13125550222");
    QSignalSpy laterFinished(&later, &PhoneContactsListModel::finished);
    later.sendMessage("Third");
    // The later send runs to its end before the checks below, which gives a late word from the
    // cancelled one time to arrive.
    QVERIFY(laterFinished.wait(20000));
    QVERIFY(notices.isEmpty());
    QVERIFY(finished.isEmpty());
}

// Supplies main() with an application object and runs the private slots as tests in the order they
// are declared. The class is declared in a source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestBulkMessaging)
#include "tst_bulkmessaging.moc"
