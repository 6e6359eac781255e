// The e-mail sending account editor against the stand-in over real HTTP: what a
// save sends per provider and type, how a record reads back (the sender address
// last), the write-only password, the test message and the stand-in's outbox,
// the sign-in at the four mail providers' pages and the sign-out, and what the
// stand-in refuses.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/smtpprovidermodel.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "testwaits.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using Provider = SmtpProviderModel::EmailProvider;

namespace {

const QString kDefaultSender = QStringLiteral("dispatch@northwind-freight.example");
// The path has no leading slash. One record is kAccounts + '/' + id, and the same text serves for
// direct calls, for scripted replies and for looking requests up in the journal.
const QString kAccounts = QStringLiteral("email-smtp-providers");

} // namespace

class SmtpProviderModelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Declared after the server it is built on, so it is destroyed first when the test object
    // goes, as members are destroyed in reverse order.
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;
    qint64 firstCompany = 0;

    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        // Only the newest matching request counts. After two saves of the same record this is the
        // second PUT. With no request recorded the result is an empty object, because last() must
        // not be called on an empty array.
        const QJsonArray calls = server->journal(path, method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }
    QString origin() const { return HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString(); }
    QString create(const QJsonObject &account) const
    {
        // Any status from 300 up gives an empty id, which the caller can check. The id comes back
        // as a text because loadAndSettle() and the record paths take it that way.
        const StandInServer::Reply reply = server->callJson("POST", kAccounts, account, admin);
        return reply.status < 300 ? QString::number(reply.object().value("id").toInteger()) : QString();
    }
    QJsonObject stored(const QString &id) const
    {
        return server->call("GET", kAccounts + u'/' + id, {}, admin).object();
    }
    // A Custom invoicing account of the first company, filled in the editor.
    void fillCustom(SmtpProviderModel &model) const
    {
        // The port, 2525, and the encryption, off, differ from a new account's 587 and on. A value
        // that was lost on the way and replaced by its default therefore shows up when the record
        // is read back.
        model.setType(SmtpProviderModel::Invoicing);
        model.setProvider(SmtpProviderModel::Custom);
        model.setCompanyId(QString::number(firstCompany));
        model.setHost(QStringLiteral("smtp.northwind.example"));
        model.setPort(2525);
        model.setEncryption(false);
        model.setUserName(QStringLiteral("billing"));
        model.setPassword(QStringLiteral("mail-secret"));
        model.setEmailFrom(QStringLiteral("billing@northwind.example"));
        model.setSenderDisplayName(QStringLiteral("Northwind Billing"));
    }
    // Sends a test message and waits for its answer: the message or error text.
    QString sendTest(SmtpProviderModel &model, const QString &to, bool *success) const
    {
        // Both spies are in place before the request goes out, so neither kind of answer can be
        // missed.
        QSignalSpy message(&model, &EditModel::message);
        QSignalSpy error(&model, &EditModel::error);
        model.sendTestEmail(to);
        // Either signal ends the wait. On a timeout *success keeps the value the caller gave it,
        // so a caller should start from the opposite of what it expects: false before a test that
        // must succeed, true before one that must fail.
        if (!TestWaits::waitFor([&] { return !message.isEmpty() || !error.isEmpty(); }, 10000))
            return QStringLiteral("<no answer>");
        *success = !message.isEmpty();
        return (*success ? message : error).first().first().toString();
    }

private slots:
    void initTestCase()
    {
        // The steps build on each other: the client is prepared for a server that already runs,
        // and the company list is asked for with the headers that the administrator's sign-in
        // returned. A failed check here makes Qt Test skip the test functions.
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
        admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                             server->demoPassword(),
                                                             QLatin1String(StandInServer::kFreightTenant)));
        const QJsonArray companies =
            server->call("GET", QStringLiteral("companies/list"), {}, admin).object().value("items").toArray();
        // Guards the first() below, which needs a non-empty array.
        QVERIFY(!companies.isEmpty());
        firstCompany = companies.first().toObject().value("id").toInteger();
    }
    void init()
    {
        // Ends the old session before the new one is built. With the assignment alone, make_unique
        // would construct the new session while the old one was still alive, and only then destroy
        // the old one.
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // The sender of the service's default account, as the login reply gives it.
        ConfigurationManager::instance().setServerValue(ConfigurationManager::DefaultSmtpEmailFrom, kDefaultSender, 0);
        // Cleared after the sign-in so that its requests don't count in the journal checks.
        // Scripted replies of an earlier test go too, such as the record that fill() puts under id
        // 41.
        server->clearScripts();
        server->clearJournal();
        server->clearOutbox();
    }

    // The pick lists in their order (the company's own server last) and the type texts.
    void lists()
    {
        SmtpProviderModel model;
        // Each pair is the text and the enum value. The row is not the value: Custom has value 1
        // but stands in row 5, and Gmail has value 2 in row 1. A choice must therefore go through
        // ValueRole and not through the row number.
        const QList<std::pair<QString, int>> providers{{"Default", 0}, {"Gmail", 2}, {"Outlook", 3},
                                                       {"Microsoft Exchange", 4}, {"Yahoo!", 5}, {"Custom", 1}};
        QCOMPARE(model.providersModel()->rowCount(), providers.size());
        for (int row = 0; row < providers.size(); ++row) {
            const QModelIndex index = model.providersModel()->index(row, 0);
            QCOMPARE(index.data(ComboBoxListModel::TextRole).toString(), providers.at(row).first);
            QCOMPARE(index.data(ComboBoxListModel::ValueRole).toInt(), providers.at(row).second);
        }
        const QStringList types{"General", "User", "Settlements", "Invoicing"};
        QCOMPARE(model.typesModel()->rowCount(), types.size());
        // For the types the row and the number do agree: 0 is General and 3 is Invoicing. The pick
        // list and emailConfigTypeText() have to give the same texts.
        for (int type = 0; type < types.size(); ++type) {
            QCOMPARE(model.typesModel()->index(type, 0).data(ComboBoxListModel::TextRole).toString(), types.at(type));
            QCOMPARE(emailConfigTypeText(type), types.at(type));
        }
        // Numbers outside 0 to 3 give an empty text on either side of the range.
        QCOMPARE(emailConfigTypeText(7), QString());
        QCOMPARE(emailConfigTypeText(-1), QString());
        // A new account is the default sender's general account.
        QCOMPARE(model.emailFrom(), kDefaultSender);
        // Loading the id "0" gives a new account, and the other tests start their unsaved accounts
        // the same way.
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        QCOMPARE(model.port(), 587u);
        QCOMPARE(model.provider(), SmtpProviderModel::Default);
        QCOMPARE(model.type(), uint(SmtpProviderModel::General));
        QVERIFY(model.encryption());
    }

    void toJson_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("password");
        // The last three columns say what survives of the fields that every row fills in. The
        // server settings stay only for Custom, the user only for type 1, and the company only for
        // types 2 and 3.
        QTest::addColumn<bool>("ownServer");
        QTest::addColumn<bool>("userKept");
        QTest::addColumn<bool>("companyKept");

        QTest::newRow("custom general") << int(Provider::Custom) << 0 << "typed" << true << false << false;
        QTest::newRow("custom user") << int(Provider::Custom) << 1 << "typed" << true << true << false;
        QTest::newRow("custom settlements") << int(Provider::Custom) << 2 << "typed" << true << false << true;
        // The one row where the password key is left out altogether: an own server with nothing
        // typed. The Yahoo row has no password either, yet there the key goes out with an empty
        // value.
        QTest::newRow("custom invoicing, no password typed") << int(Provider::Custom) << 3 << "" << true << false << true;
        QTest::newRow("gmail user") << int(Provider::Gmail) << 1 << "typed" << false << true << false;
        QTest::newRow("outlook invoicing") << int(Provider::Outlook) << 3 << "typed" << false << false << true;
        QTest::newRow("default general") << int(Provider::Default) << 0 << "typed" << false << false << false;
        QTest::newRow("yahoo settlements") << int(Provider::Yahoo) << 2 << "" << false << false << true;
    }

    // The fields fall in line with provider and type before the twelve keys go out.
    void toJson()
    {
        QFETCH(int, provider);
        QFETCH(int, type);
        QFETCH(QString, password);
        QFETCH(bool, ownServer);
        QFETCH(bool, userKept);
        QFETCH(bool, companyKept);
        SmtpProviderModel model;
        model.setProvider(Provider(provider));
        model.setType(uint(type));
        // Everything from here on is set in every row, whether or not it suits the provider and
        // type, so that toJson() has something to drop. The port and the encryption are set away
        // from 587 and on, which lets a reset be told from a value that was kept.
        model.setHost(QStringLiteral("smtp.example.com"));
        model.setPort(465);
        model.setEncryption(false);
        model.setUserName(QStringLiteral("mailer"));
        model.setPassword(password);
        model.setUserId(QStringLiteral("5"));
        model.setCompanyId(QStringLiteral("3"));
        model.setEmailFrom(QStringLiteral("me@example.com"));
        model.setLoggedIn(true);

        // The call also changes the model. In the Gmail row the host goes from smtp.example.com to
        // empty and the port from 465 to 587, both in the body and in the editor, as the checks at
        // the end show.
        const HttpParams body = model.toJson();
        QStringList keys{"emailFrom", "senderDisplayName", "emailReplyTo", "emailSmtpHost", "emailSmtpUsername",
                         "emailSmtpEncryption", "userId", "companyId", "type", "emailSmtpPort", "authType"};
        // The password goes out typed, or emptied where the account keeps none.
        const bool sendsPassword = !ownServer || !password.isEmpty();
        // The eleven keys above are sent in every case and this is the twelfth. An own server with
        // an empty password leaves it out; for the other providers it is present and empty, even
        // where "typed" was entered.
        if (sendsPassword)
            keys.append("emailSmtpPassword");
        QStringList sent = body.keys();
        // Both lists are sorted because only the set of keys matters. A key too many, such as
        // loggedIn, which was set above, fails the comparison as surely as a missing one.
        keys.sort();
        sent.sort();
        QCOMPARE(sent, keys);
        // The type id is checked on its own because toUInt() would also turn a text "3" into 3,
        // and the account has to go out with a number.
        QCOMPARE(body.value("type").typeId(), QMetaType::UInt);
        QCOMPARE(body.value("type").toUInt(), uint(type));
        // The enum key goes out and not the text of the pick list. For Microsoft Exchange the two
        // differ: the list has a space, while the key is written as one word.
        QCOMPARE(body.value("authType").toString(),
                 QString::fromLatin1(QMetaEnum::fromType<Provider>().valueToKey(provider)));
        QCOMPARE(body.value("emailSmtpUsername").toString(), QStringLiteral("mailer"));
        QCOMPARE(body.value("emailSmtpHost").toString(), ownServer ? QStringLiteral("smtp.example.com") : QString());
        QCOMPARE(body.value("emailSmtpPort").toUInt(), ownServer ? 465u : 587u);
        // The editor was set to no encryption. An own server keeps that, so false is expected; the
        // other providers get it switched back on.
        QCOMPARE(body.value("emailSmtpEncryption").toBool(), !ownServer);
        if (sendsPassword)
            QCOMPARE(body.value("emailSmtpPassword").toString(), ownServer ? password : QString());
        QCOMPARE(body.value("emailFrom").toString(),
                 provider == int(Provider::Default) ? kDefaultSender : QStringLiteral("me@example.com"));
        // A foreign key that was dropped reads as an empty text, so user "5" is expected only
        // where the type keeps it.
        QCOMPARE(body.value("userId").value<DB::ForeignKey>().text(), userKept ? QStringLiteral("5") : QString());
        QCOMPARE(body.value("companyId").value<DB::ForeignKey>().text(), companyKept ? QStringLiteral("3") : QString());
        // The editor's own fields follow.
        QCOMPARE(model.host(), body.value("emailSmtpHost").toString());
        QCOMPARE(model.port(), body.value("emailSmtpPort").toUInt());
        QCOMPARE(model.userId(), body.value("userId").value<DB::ForeignKey>().text());
    }

    // A custom account saved, read back, changed and switched to Gmail: "type" out
    // as a number and back as a name, ids as numbers or null, the password
    // written once and never read back, kept by a save without one, dropped by Gmail.
    void saveAndReadBack()
    {
        SmtpProviderModel model;
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        fillCustom(model);
        bool ok = false;
        QVERIFY(saveAndWait(model, &ok));
        QVERIFY2(ok, qPrintable(model.errorText()));
        // The save turns the new account into a stored one: the model takes the id from the reply,
        // and the checks below use it to find the record.
        QVERIFY(!model.isNew());
        const QString id = model.itemId();
        const QJsonObject posted = lastBody(kAccounts, "POST");
        QVERIFY(posted.value("type").isDouble());
        QCOMPARE(posted.value("type").toInt(), 3);
        QCOMPARE(posted.value("companyId").toInteger(), firstCompany);
        // isNull() is true only for a key that is present with the value null. A key left out
        // would read as undefined and fail here.
        QVERIFY(posted.value("userId").isNull());
        QCOMPARE(posted.value("emailSmtpPassword").toString(), QStringLiteral("mail-secret"));
        QVERIFY(!posted.contains("loggedIn"));
        QVERIFY(!posted.contains("id"));
        QCOMPARE(stored(id).value("type").toString(), QStringLiteral("Invoicing"));
        QVERIFY(!stored(id).contains("emailSmtpPassword"));
        // The typed password is cleared once it is saved, and passwordStored() alone says that the
        // server has one. The next save therefore finds nothing typed and sends no password.
        QCOMPARE(model.password(), QString());
        QVERIFY(model.passwordStored());

        // A second model has none of the values typed into the first, so what it shows must have
        // come from the server.
        SmtpProviderModel reopened;
        QVERIFY(loadAndSettle(reopened, id));
        QCOMPARE(reopened.type(), uint(SmtpProviderModel::Invoicing));
        QCOMPARE(reopened.provider(), SmtpProviderModel::Custom);
        QCOMPARE(reopened.companyId(), QString::number(firstCompany));
        QCOMPARE(reopened.userId(), QString());
        QCOMPARE(reopened.host(), QStringLiteral("smtp.northwind.example"));
        QCOMPARE(reopened.port(), 2525u);
        QVERIFY(!reopened.encryption());
        QCOMPARE(reopened.emailFrom(), QStringLiteral("billing@northwind.example"));
        QCOMPARE(reopened.password(), QString());
        QVERIFY(reopened.passwordStored());

        reopened.setSenderDisplayName(QStringLiteral("Billing desk"));
        QVERIFY(saveAndWait(reopened, &ok));
        QVERIFY2(ok, qPrintable(reopened.errorText()));
        QVERIFY(!lastBody(kAccounts, "PUT").contains("emailSmtpPassword"));
        // Leaving the key out of the PUT means "unchanged" to the server, unlike the empty
        // password sent after the switch to Gmail below, which removes the stored one.
        QVERIFY(stored(id).value("hasEmailSmtpPassword").toBool());

        // The switch resets the host, port, encryption and password but not the user name, so
        // "billing" is still expected in the PUT.
        reopened.setProvider(SmtpProviderModel::Gmail);
        QVERIFY(saveAndWait(reopened, &ok));
        QVERIFY2(ok, qPrintable(reopened.errorText()));
        const QJsonObject put = lastBody(kAccounts, "PUT");
        QCOMPARE(put.value("emailSmtpHost").toString(), QString());
        QCOMPARE(put.value("emailSmtpPassword").toString(), QString());
        QCOMPARE(put.value("emailSmtpPort").toInt(), 587);
        QCOMPARE(put.value("emailSmtpEncryption").toBool(), true);
        QCOMPARE(put.value("emailSmtpUsername").toString(), QStringLiteral("billing"));
        QCOMPARE(put.value("authType").toString(), QStringLiteral("Gmail"));
        QVERIFY(!stored(id).value("hasEmailSmtpPassword").toBool());
        QVERIFY(!reopened.passwordStored());
    }

    void fill_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("provider");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("emailFrom");

        QTest::newRow("connected outlook keeps its sender")
            << QJsonObject{{"id", 41}, {"authType", "Outlook"}, {"type", "User"}, {"loggedIn", true},
                           {"userId", 7}, {"emailFrom", "ops@northwind.example"}}
            << int(Provider::Outlook) << 1 << true << "ops@northwind.example";
        QTest::newRow("default sends from the default sender")
            << QJsonObject{{"id", 41}, {"authType", "Default"}, {"type", "General"},
                           {"emailFrom", "someone@else.example"}}
            << int(Provider::Default) << 0 << false << kDefaultSender;
        // An unknown authType or type name must not fall back to 0, which would pass for the
        // Default provider or the General type.
        QTest::newRow("unknown names read as -1")
            << QJsonObject{{"id", 41}, {"authType", "OtherMail"}, {"type", "Weekly"}, {"emailFrom", "a@b.example"}}
            << -1 << -1 << false << "a@b.example";
    }

    // The sender address is set after the fill's dataChanged, so a page that starts
    // it afresh on a provider change (as the account page does) keeps the loaded one.
    void fill()
    {
        QFETCH(QJsonObject, record);
        QFETCH(int, provider);
        QFETCH(int, type);
        QFETCH(bool, loggedIn);
        QFETCH(QString, emailFrom);
        server->script("GET", kAccounts + QStringLiteral("/41"), {QJsonObject{{"body", record}}});
        SmtpProviderModel model;
        int seenProvider = model.provider();
        connect(&model, &EditModel::dataChanged, &model, [&] {
            if (model.provider() == seenProvider)
                return;
            // Remembered before the sender is set. Should setEmailFrom() cause another
            // dataChanged, the handler then finds the provider unchanged and returns instead of
            // running again.
            seenProvider = model.provider();
            model.setEmailFrom(model.provider() == SmtpProviderModel::Default ? model.defaultEmailFrom() : QString());
        });
        QVERIFY(loadAndSettle(model, QStringLiteral("41")));
        QCOMPARE(int(model.provider()), provider);
        // type() is unsigned, so an unknown type is held as 4294967295, and the cast brings it
        // back to the -1 of the data row.
        QCOMPARE(int(model.type()), type);
        QCOMPARE(model.loggedIn(), loggedIn);
        QCOMPARE(model.emailFrom(), emailFrom);
    }

    // A create reply without an id leaves the account new.
    void createReplyWithoutId()
    {
        server->script("POST", kAccounts, {QJsonObject{{"body", QJsonObject{}}}});
        SmtpProviderModel model;
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        bool ok = false;
        QVERIFY(saveAndWait(model, &ok));
        QVERIFY(ok);
        QVERIFY(model.isNew());
        // A new account has an empty itemId, although it was loaded with "0". testMessage() relies
        // on this too when it expects an empty text as the id of an unsaved account.
        QCOMPARE(model.itemId(), QString());
    }

    void testMessage_data()
    {
        // The account text is more than a label. testMessage() looks in it for "saved", "custom",
        // "no password" and "default" to choose the setup and the expected type, so rewording a
        // row can change what it tests.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("answer");

        QTest::newRow("unsaved default account") << "new default" << "" << true
                                                 << "Email has been sent successfully. Please check your mailbox";
        QTest::newRow("unsaved custom account") << "new custom" << "mail.northwind.example" << true
                                                << "Email has been sent successfully. Please check your mailbox";
        QTest::newRow("saved custom account, stored password")
            << "saved custom" << "mail.northwind.example" << true
            << "Email has been sent successfully. Please check your mailbox";
        QTest::newRow("unreachable server") << "saved custom" << "smtp.northwind.invalid" << false
                                            << "Could not connect to the mail server smtp.northwind.invalid:2525.";
        QTest::newRow("unsaved custom account without a password")
            << "new custom, no password" << "mail.northwind.example" << false
            << "A custom mail server needs a password.";
    }

    // The settings in the editor go out as they would be saved, with the id as a
    // text; a saved account lends its stored password. A failure keeps the edits.
    void testMessage()
    {
        QFETCH(QString, account);
        QFETCH(QString, host);
        QFETCH(bool, sent);
        QFETCH(QString, answer);
        SmtpProviderModel model;
        QString id;
        if (account.startsWith("saved")) {
            // The stored host differs from the hosts in the data rows. A message that names the
            // row's host therefore proves that the editor's settings were used and not the saved
            // ones.
            id = create({{"type", 3}, {"authType", "Custom"}, {"companyId", firstCompany},
                         {"emailSmtpHost", "smtp.northwind.example"}, {"emailSmtpPort", 2525},
                         {"emailSmtpUsername", "billing"}, {"emailSmtpPassword", "stored-secret"}});
            QVERIFY(!id.isEmpty());
            QVERIFY(loadAndSettle(model, id));
            QVERIFY(model.passwordStored());
        } else {
            QVERIFY(loadAndSettle(model, QStringLiteral("0")));
            if (account.contains("custom")) {
                fillCustom(model);
                if (account.contains("no password"))
                    model.setPassword(QString());
            }
        }
        if (!host.isEmpty())
            model.setHost(host);
        model.setSenderDisplayName(QStringLiteral("Edited, not saved"));
        // Drops the requests made while loading, so that the count of GETs at the end covers only
        // what the test message set off.
        server->clearJournal();

        bool success = false;
        const QString answered = sendTest(model, QStringLiteral("ops@northwind.example"), &success);
        QCOMPARE(answered, answer);
        QCOMPARE(success, sent);
        const QJsonObject body = lastBody(QStringLiteral("send/test-email"), "POST");
        QCOMPARE(body.value("emailTo").toString(), QStringLiteral("ops@northwind.example"));
        const QJsonObject config = body.value("emailConfig").toObject();
        QVERIFY(config.value("id").isString());
        // For an unsaved account id is still empty here, so the key has to be present with an
        // empty text and not be null or missing.
        QCOMPARE(config.value("id").toString(), id);
        QCOMPARE(config.value("type").toInt(), account.contains("default") ? 0 : 3);
        QVERIFY(!config.contains("loggedIn"));
        const QJsonArray outbox = server->outbox();
        QCOMPARE(outbox.size(), sent ? 1 : 0);
        if (sent) {
            const QJsonObject mail = outbox.first().toObject();
            QCOMPARE(mail.value("kind").toString(), QStringLiteral("test"));
            QCOMPARE(mail.value("to").toString(), QStringLiteral("ops@northwind.example"));
            QVERIFY(mail.value("body").toString().contains(account.contains("default") ? kDefaultSender : host));
            // Both passwords in use, "mail-secret" and "stored-secret", contain this word, so one
            // check covers the unsaved and the saved accounts.
            QVERIFY(!mail.value("body").toString().contains("secret"));
        }
        // Nothing was read again: the edits stay.
        QTest::qWait(0);
        // The wait above runs the events that are pending, which gives a reload queued by the
        // answer the chance to send its request before the count is taken.
        QCOMPARE(server->journal(kAccounts, "GET").size(), 0);
        QCOMPARE(model.senderDisplayName(), QStringLiteral("Edited, not saved"));
        if (!host.isEmpty())
            QCOMPARE(model.host(), host);
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("word");

        QTest::newRow("Gmail") << "Gmail" << "google";
        QTest::newRow("Outlook") << "Outlook" << "outlook";
        QTest::newRow("Microsoft Exchange") << "MicrosoftExchange" << "microsoft";
        QTest::newRow("Yahoo!") << "Yahoo" << "yahoo";
    }

    // Connect through the stand-in's provider page, Allow: the record is read again
    // and says connected, and a test message may go through it; Disconnect reads it
    // again signed out.
    void signIn()
    {
        QFETCH(QString, provider);
        QFETCH(QString, word);
        const QString id = create({{"type", 1}, {"authType", provider}, {"userId", QJsonValue()},
                                   {"emailFrom", "ops@northwind.example"}});
        QVERIFY(!id.isEmpty());
        SmtpProviderModel model;
        QVERIFY(loadAndSettle(model, id));
        QVERIFY(!model.loggedIn());

        QSignalSpy authorized(&model, &SmtpProviderModel::urlAuthorized);
        // Puts the model in the state of a sign-in under way. The checks after login() can then
        // see that the model itself ends the processing and enables the button again.
        model.setConnectButtonEnabled(false);
        model.setProcessing(true);
        model.authorizeRedirect();
        QVERIFY(authorized.wait(10000));
        // The signal carries whether the page was found and, second, its address.
        QVERIFY(authorized.first().at(0).toBool());
        const QUrl page(authorized.first().at(1).toString());
        QCOMPARE(page.path(), QStringLiteral("/%1/authorize").arg(word));
        // The state ties the callback to the sign-in that was begun, so it is taken from the
        // page's address and handed back unchanged.
        const QString state = QUrlQuery(page).queryItemValue("state");
        // Allowing the access is a plain GET without the administrator's headers. The 302 is not
        // followed: its Location says where the sign-in ends, and the test passes that on to
        // login() itself.
        const StandInServer::Reply back =
            server->call("GET", QStringLiteral("/%1/callback?state=%2&allow=1").arg(word, state));
        QCOMPARE(back.status, 302);
        const QUrl end(QString::fromUtf8(back.header("Location")));
        // Only the read that follows login() may count in the check for exactly one GET of the
        // record.
        server->clearJournal();
        QSignalSpy loaded(&model, &EditModel::loaded);
        // Only the path and query come from the Location. They are put on the origin of the
        // client's own API address, whatever host the Location names.
        model.login(origin() + end.path() + u'?' + end.query());
        QVERIFY(loaded.wait(10000));
        QVERIFY(model.loggedIn());
        QVERIFY(!model.processing());
        QVERIFY(model.connectButtonEnabled());
        QCOMPARE(server->journal(kAccounts + u'/' + id, "GET").size(), 1);
        QCOMPARE(model.emailFrom(), QStringLiteral("ops@northwind.example"));

        bool success = false;
        sendTest(model, QStringLiteral("ops@northwind.example"), &success);
        QVERIFY(success);

        loaded.clear();
        model.setConnectButtonEnabled(false);
        model.logout();
        QVERIFY(loaded.wait(10000));
        QVERIFY(!model.loggedIn());
        QVERIFY(model.connectButtonEnabled());
        QVERIFY(!stored(id).value("loggedIn").toBool());
        // success is still true from the first message, so this passes only if the refusal
        // actually arrives and sets it to false.
        sendTest(model, QStringLiteral("ops@northwind.example"), &success);
        QVERIFY(!success);
    }

    // A sign-in address answered without a redirect ends the sign-in.
    void signInWithoutRedirect()
    {
        const QString id = create({{"type", 0}, {"authType", "Gmail"}});
        SmtpProviderModel model;
        QVERIFY(loadAndSettle(model, id));
        // A status of 200 takes the place of the redirect that authorizeRedirect() needs in order
        // to learn the page's address.
        server->script("GET", kAccounts + u'/' + id + QStringLiteral("/login"), {QJsonObject{{"status", 200}}});
        QSignalSpy authorized(&model, &SmtpProviderModel::urlAuthorized);
        QSignalSpy error(&model, &EditModel::error);
        model.setConnectButtonEnabled(false);
        model.setProcessing(true);
        model.authorizeRedirect();
        QVERIFY(authorized.wait(10000));
        // urlAuthorized comes on a failure as well, with false as its first argument, so a page
        // waiting for it is not left hanging.
        QVERIFY(!authorized.first().at(0).toBool());
        // The error is read without a wait of its own, so the model has to report it together with
        // urlAuthorized. The same holds for the processing and button states below.
        QCOMPARE(error.first().first().toString(), QStringLiteral("Could not load login page!"));
        QVERIFY(!model.processing());
        QVERIFY(model.connectButtonEnabled());
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");

        // A complete account on which most rows change a single field, so that a refusal can be
        // put down to that field.
        const QJsonObject custom{{"type", 0}, {"authType", "Custom"}, {"emailSmtpHost", "smtp.example.com"},
                                 {"emailSmtpPort", 587}, {"emailSmtpUsername", "mailer"}};
        // Takes the object by value, so each row works on a copy and the base stays intact for the
        // next. insert() replaces the value of a key that is already there.
        auto with = [](QJsonObject object, const QString &key, const QJsonValue &value) {
            object.insert(key, value);
            return object;
        };
        QTest::newRow("type 9") << QByteArray("POST") << kAccounts << with(custom, "type", 9) << "\"type\" must be";
        QTest::newRow("unknown provider") << QByteArray("POST") << kAccounts << with(custom, "authType", "OtherMail")
                                          << "\"authType\" must be";
        // A field is checked under any spelling of its name, as the store takes it.
        auto respelt = [](QJsonObject object, const QString &key, const QString &spelling, const QJsonValue &value) {
            // JSON keys are case-sensitive in QJsonObject, so without the removal both "type": 0
            // and "Type": 9 would go out instead of the respelt one alone.
            object.remove(key);
            object.insert(spelling, value);
            return object;
        };
        QTest::newRow("type 9, spelt Type") << QByteArray("POST") << kAccounts << respelt(custom, "type", "Type", 9)
                                            << "\"type\" must be";
        QTest::newRow("unknown provider, spelt AUTHTYPE")
            << QByteArray("POST") << kAccounts << respelt(custom, "authType", "AUTHTYPE", "OtherMail")
            << "\"authType\" must be";
        QTest::newRow("port 70000, spelt EmailSmtpPort")
            << QByteArray("POST") << kAccounts << respelt(custom, "emailSmtpPort", "EmailSmtpPort", 70000)
            << "port must be";
        QTest::newRow("custom without a server") << QByteArray("POST") << kAccounts
                                                 << with(custom, "emailSmtpHost", "") << "needs its address";
        QTest::newRow("port 70000") << QByteArray("POST") << kAccounts << with(custom, "emailSmtpPort", 70000)
                                    << "port must be";
        QTest::newRow("custom without a user name") << QByteArray("POST") << kAccounts
                                                    << with(custom, "emailSmtpUsername", "") << "needs a user name";
        QTest::newRow("a user of no one") << QByteArray("POST") << kAccounts << with(custom, "userId", 987654)
                                          << "There is no user 987654";
        QTest::newRow("a company of no one") << QByteArray("POST") << kAccounts
                                             << with(custom, "companyId", 987654) << "There is no company 987654";
        QTest::newRow("test to a broken address")
            << QByteArray("POST") << QStringLiteral("send/test-email")
            << QJsonObject{{"emailConfig", QJsonObject{{"type", 0}, {"authType", "Default"}}}, {"emailTo", "x@"}}
            << "\"emailTo\" must be";
        QTest::newRow("test of a bad type")
            << QByteArray("POST") << QStringLiteral("send/test-email")
            << QJsonObject{{"emailConfig", with(custom, "type", 9)}, {"emailTo", "ops@northwind.example"}}
            << "\"type\" must be";
    }

    // Only administrators have the server send a test message; and only of their own tenant's accounts.
    void testMessageRights()
    {
        const QList<StandInServer::Header> dispatcher = StandInServer::sessionHeaders(
            server->signIn(QLatin1String(StandInServer::kDispatcher), server->demoPassword(),
                           QLatin1String(StandInServer::kFreightTenant)));
        const QJsonObject test{{"emailConfig", QJsonObject{{"type", 0}, {"authType", "Default"}}},
                               {"emailTo", "ops@northwind.example"}};
        // The message itself is valid, so the 403 comes from the dispatcher's rights and not from
        // the content.
        QCOMPARE(server->callJson("POST", QStringLiteral("send/test-email"), test, dispatcher).status, 403);
        const QList<StandInServer::Header> otherTenant = StandInServer::sessionHeaders(
            server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                           QLatin1String(StandInServer::kLogisticsTenant)));
        const QString id = create({{"type", 3}, {"authType", "Custom"}, {"emailSmtpHost", "smtp.northwind.example"},
                                   {"emailSmtpPort", 587}, {"emailSmtpUsername", "billing"},
                                   {"emailSmtpPassword", "stored-secret"}});
        QJsonObject borrowed = test;
        // Names the saved account by its id and carries no password, so sending it depends on the
        // one stored with that account. The other tenant's administrator gets 404, as if the
        // account did not exist, while the account's own administrator gets 200.
        borrowed.insert("emailConfig", QJsonObject{{"id", id}, {"type", 3}, {"authType", "Custom"},
                                                   {"emailSmtpHost", "smtp.northwind.example"}, {"emailSmtpPort", 587},
                                                   {"emailSmtpUsername", "billing"}});
        QCOMPARE(server->callJson("POST", QStringLiteral("send/test-email"), borrowed, otherTenant).status, 404);
        QCOMPARE(server->callJson("POST", QStringLiteral("send/test-email"), borrowed, admin).status, 200);
        // Of the three attempts only the last may leave a message.
        QCOMPARE(server->outbox().size(), 1);
    }

    // The stand-in refuses a bad account with its reason and sends nothing.
    void refused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);
        const StandInServer::Reply reply = server->callJson(method, path, body, admin);
        QCOMPARE(reply.status, 400);
        // The expected text is only a part of the message. If it is not found, the raw reply is
        // printed to show what came instead.
        QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
        QCOMPARE(server->outbox().size(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it for the test to link.
QTEST_MAIN(SmtpProviderModelTest)
#include "tst_smtpprovidermodel.moc"
