/*
 * Drives the login, password reset and tenant models without a window, against the server held by
 * the fixture. A typical case stores a user on the server, sets e-mail and password on a
 * LoginModel, calls authorize() and waits on signal spies; it then compares the signals, the
 * model's state and the requests in the server's journal. Configuration, highlights, widgets,
 * rights and the updater are singletons that live on between cases, and so do the fixture's
 * password store and the server's clock. init() makes a new HttpManager and empties journal and
 * scripts; a case that changes other shared state has to allow for the cases after it.
 */
#include "sessionfixture.h"

#include "core/dashboard/widgetsmanager.h"
#include "core/highlights/highligtsmanager.h"
#include "core/network/httpmanager.h"
#include "core/rights/rightschecker.h"
#include "fakehttpscheduler.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/session/loginmodel.h"
#include "gui/models/session/resetpasswordmodel.h"
#include "gui/models/tenants/tenantsfiltermodel.h"
#include "gui/models/tenants/tenantslistmodel.h"
#include "core/security/passwordjob.h"
#include "core/update/updater.h"
#include "testwaits.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include "gui/tools/registration/registertypes.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>

using Config = ConfigurationManager;

namespace {

// This is an upper limit for one wait, not a delay: a wait returns as soon as its signal or
// condition comes.
constexpr int kWaitMs = 15000;

// The text the form shows while nothing is running. Comparing with it shows that a finished or
// refused step has put the status back.
QString versionStatus()
{
    return QStringLiteral("Version: %1").arg(QLatin1String(AppInfo::kVersion));
}

} // namespace

class LoginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tenantsFilter_data();
    void tenantsFilter();
    void tenantsList();

    void emptyCredentials_data();
    void emptyCredentials();
    void wrongPassword();
    void throttledSignInAnswersAtOnce_data();
    void throttledSignInAnswersAtOnce();
    void signInAndOutRepeatedly();
    void wrongPasswordsAfterASession_data();
    void wrongPasswordsAfterASession();
    void oneTenantChosenAutomatically();
    void severalTenants();
    void failedLoginForgetsTenant();
    void twoFactor();
    void newPasswordRequired();
    void policies();
    void grantedReplyAppliedInOrder();
    void companyTimeZone_data();
    void companyTimeZone();
    void rememberedPassword();
    void profiles();
    void resetPassword();
    void updateCheckWindow();
    void restartAfterUpdate_data();
    void restartAfterUpdate();
    void pagesReachTheSessionTypes();

private:
    // A login model whose page has just been shown.
    std::unique_ptr<LoginModel> loginModel();
    // Runs the login to its end (authorized or an error).
    bool signIn(LoginModel &model, const QString &email, const QString &password, const QString &tenant = {});
    void saveUser(const QString &email, const QJsonObject &extra);

    std::unique_ptr<SessionFixture> fixture;
    // A new manager for each case keeps the tokens of one case out of the next. Declared after the
    // fixture, it is also destroyed before it.
    std::unique_ptr<HttpManager> network;
};

void LoginTest::initTestCase()
{
    fixture = std::make_unique<SessionFixture>();
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
}

void LoginTest::init()
{
    // Every case signs in as a program that has just started.
    network = std::make_unique<HttpManager>();
    HttpManager::setInstance(network.get());
    fixture->server.clearJournal();
    fixture->server.clearScripts();
    fixture->pointAtServer();
}

void LoginTest::cleanup()
{
    // The static pointer is taken back before the object is freed, so instance() cannot return a
    // destroyed manager.
    HttpManager::setInstance(nullptr);
    network.reset();
}

std::unique_ptr<LoginModel> LoginTest::loginModel()
{
    auto model = std::make_unique<LoginModel>();
    // Never a real restart: the start "succeeds" and nothing runs.
    model->setProcessStarter([](const QString &, const QStringList &, const QString &, QString *) { return true; });
    return model;
}

// Returns true once authorized was emitted. It returns false on an error, on a timeout, or when
// the server offers a choice of tenants and the caller passed none. The spies are local, so a
// caller that wants the error text needs a spy of its own, made before this call.
bool LoginTest::signIn(LoginModel &model, const QString &email, const QString &password, const QString &tenant)
{
    QSignalSpy authorized(&model, &LoginModel::authorized);
    QSignalSpy failed(&model, &LoginModel::error);
    QSignalSpy choice(&model, &LoginModel::tenantSelectionRequired);
    model.setEmail(email);
    model.setPassword(password);
    model.authorize();
    // The spies are looked at before the first wait, which catches an error emitted inside
    // authorize() itself, as happens with blank fields.
    while (authorized.isEmpty() && failed.isEmpty()) {
        if (!choice.isEmpty() && !tenant.isEmpty()) {
            // The choice is taken off the spy before it is answered. Left there, it would satisfy
            // the wait below at once, and the same tenant would be selected again and again.
            choice.clear();
            model.selectTenant(tenant);
        }
        // Whichever comes first: the session, an error, or the tenant choice.
        const bool answered = TestWaits::waitFor(
            [&]() { return !authorized.isEmpty() || !failed.isEmpty() || !choice.isEmpty(); }, kWaitMs);
        // Without a tenant to answer with, nothing more would follow the choice, so the loop ends
        // here just as it does on a timeout.
        if (!answered || (!choice.isEmpty() && tenant.isEmpty()))
            break;
    }
    return !authorized.isEmpty();
}

// Stores a user who can sign in without any extra step: the demo password, one tenant, user type
// 1, no code, no forced password change and the policies accepted. Keys in extra replace the
// defaults or are added to them, so {"twoFactor": true} turns the code step on and leaves the
// rest. The merge is one level deep: a "tenants" value in extra would replace the whole array.
void LoginTest::saveUser(const QString &email, const QJsonObject &extra)
{
    QJsonObject user{{QStringLiteral("email"), email},
                     {QStringLiteral("password"), fixture->server.demoPassword()},
                     {QStringLiteral("twoFactor"), false},
                     {QStringLiteral("mustChangePassword"), false},
                     {QStringLiteral("policiesAccepted"), true},
                     {QStringLiteral("tenants"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), QLatin1String(StandInServer::kFreightTenant)},
                                             {QStringLiteral("userType"), 1},
                                             {QStringLiteral("rights"), QStringLiteral("7f")}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        user.insert(it.key(), it.value());
    QVERIFY(fixture->server.saveUser(user) > 0);
}

// Tenant choice ------------------------------------------------------------------

void LoginTest::tenantsFilter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty passes all") << QString() << QStringList{"Fab Freight", "Northwind Logistics", "Acme"};
    QTest::newRow("name, any case") << "AB" << QStringList{"Fab Freight"};
    // The name Acme does not contain this text, so the row is found by its id T-77 alone, and
    // again without regard to case.
    QTest::newRow("id") << "t-77" << QStringList{"Acme"};
    // Id and name both match here, and the tenant must still be listed once.
    QTest::newRow("in both") << "north" << QStringList{"Northwind Logistics"};
    QTest::newRow("nothing") << "zz" << QStringList{};
}

void LoginTest::tenantsFilter()
{
    QFETCH(QString, search);
    QFETCH(QStringList, names);

    TenantsListModel tenants;
    tenants.setTenants(QJsonArray{
        QJsonObject{{"id", "fab-1"}, {"name", "Fab Freight"}, {"mcNumber", "MC1"}, {"dotNumber", "D1"}},
        QJsonObject{{"id", "northwind"}, {"name", "Northwind Logistics"}},
        QJsonObject{{"id", "T-77"}, {"name", "Acme"}},
    });
    TenantsFilterModel filter;
    // The tester is attached before the source model is set, so it also checks the signals sent
    // while the source is set and the search text changes.
    QAbstractItemModelTester tester(&filter);
    filter.setModel(&tenants);
    QCOMPARE(filter.model(), &tenants);
    filter.setSearchText(search);

    QStringList shown;
    for (int row = 0; row < filter.rowCount(); ++row)
        shown.append(filter.index(row, 0).data(TenantsListModel::TextRole).toString());
    QCOMPARE(shown, names);
}

void LoginTest::tenantsList()
{
    TenantsListModel tenants;
    QAbstractItemModelTester tester(&tenants);
    QSignalSpy reset(&tenants, &QAbstractItemModel::modelReset);
    // The first id is a number and must be readable as text; the second entry has no id and must
    // give an empty string.
    tenants.setTenants(QJsonArray{QJsonObject{{"id", 12}, {"name", "Fab"}, {"mcNumber", "MC9"}, {"dotNumber", "77"}},
                                  QJsonObject{{"name", "No id"}}});
    // Setting a list is one model reset, not a series of inserted rows. The spy keeps counting, so
    // clear() below brings it to 2.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(tenants.rowCount(), 2);
    const QModelIndex first = tenants.index(0);
    // The roles are written as numbers on purpose of the check: 257 is Qt::UserRole + 1, followed
    // by id, MC number and DOT number. Reordering the roles would make these lines fail.
    QCOMPARE(first.data(257).toString(), QStringLiteral("Fab"));
    QCOMPARE(first.data(258).toString(), QStringLiteral("12"));
    QCOMPARE(first.data(259).toString(), QStringLiteral("MC9"));
    QCOMPARE(first.data(260).toString(), QStringLiteral("77"));
    QCOMPARE(tenants.index(1).data(258).toString(), QString());
    // An unknown role and a row outside the list both give an invalid QVariant. With two rows,
    // index(5) is already an invalid index, which data() has to accept.
    QVERIFY(!first.data(261).isValid());
    QVERIFY(!tenants.data(tenants.index(5), 257).isValid());
    QCOMPARE(tenants.roleNames().value(258), QByteArray("tenantId"));

    tenants.clear();
    QCOMPARE(reset.size(), 2);
    QCOMPARE(tenants.rowCount(), 0);
}

// Login steps ------------------------------------------------------------------------

void LoginTest::emptyCredentials_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::newRow("no e-mail") << QString() << "secret";
    QTest::newRow("no password") << "a@b.example" << QString();
}

void LoginTest::emptyCredentials()
{
    QFETCH(QString, email);
    QFETCH(QString, password);

    auto model = loginModel();
    model->setEmail(email);
    model->setPassword(password);
    QSignalSpy failed(model.get(), &LoginModel::error);
    QSignalSpy focus(model.get(), &LoginModel::forceFocus);
    // Blank fields are refused inside authorize(), so the spies are read right after it without a
    // wait.
    model->authorize();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Please enter login and password!"));
    QCOMPARE(focus.size(), 1);
    QVERIFY(!model->processing());
    QCOMPARE(model->status(), versionStatus());
    QVERIFY(fixture->server.journal(QStringLiteral("auth/login")).isEmpty());
}

void LoginTest::wrongPassword()
{
    auto model = loginModel();
    QSignalSpy processing(model.get(), &LoginModel::processingChanged);
    QVERIFY(!signIn(*model, QLatin1String(StandInServer::kAdministrator), QStringLiteral("not-the-password")));
    QCOMPARE(model->status(), versionStatus());
    QVERIFY(!model->processing());
    QCOMPARE(processing.size(), 2); // on while connecting, off after the answer
    const QList<QJsonObject> sent = fixture->bodies(QStringLiteral("auth/login"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("login").toString(), QLatin1String(StandInServer::kAdministrator));
    // No tenant or code has been entered at this point; their keys must be absent, not sent with
    // empty values.
    QVERIFY(!sent.first().contains("tenant"));
    QVERIFY(!sent.first().contains("verificationCode"));
}

// Past a handful of wrong passwords the server makes the account wait (429
// with Retry-After). The user typed this sign-in and waits at the form: the
// server's message is shown at once and the form comes back, nothing is sent
// again behind the user's back.
void LoginTest::throttledSignInAnswersAtOnce_data()
{
    QTest::addColumn<QString>("path"); // what the throttled step sends

    QTest::newRow("sign-in") << "auth/login";
    QTest::newRow("new password") << "auth/create-new-password";
}

void LoginTest::throttledSignInAnswersAtOnce()
{
    QFETCH(QString, path);

    // The row's tag goes into the address with its blanks removed, so "new password" gives the
    // name throttled-newpassword. Each row thus has its own account and starts with no failures on
    // it.
    const QString email = QStringLiteral("throttled-%1@northwind.example").arg(QTest::currentDataTag()).remove(' ');
    saveUser(email, {});
    auto model = loginModel();
    QSignalSpy failed(model.get(), &LoginModel::error);
    // Five wrong passwords still get the plain refusal; the request after them is the first to be
    // told to wait.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        QVERIFY(!signIn(*model, email, QStringLiteral("not-the-password")));
        QCOMPARE(failed.constLast().constFirst().toString(), QStringLiteral("Invalid login or password."));
    }

    failed.clear();
    if (path == QLatin1String("auth/login")) {
        QVERIFY(!signIn(*model, email, QStringLiteral("not-the-password")));
    } else {
        // The model still holds the e-mail and password of the last signIn(), so the change of
        // password is sent for the same account.
        model->onCreateNewPassword(QStringLiteral("a-new-password"));
        QVERIFY(failed.wait(kWaitMs));
    }
    QCOMPARE(failed.size(), 1);
    // The seconds left depend on how quickly the attempts ran, so the pattern takes any value from
    // 1 to 9, with the singular for 1.
    static const QRegularExpression throttled(
        QStringLiteral("^Too many failed sign-in attempts\\. Please try again in (1 second|[2-9] seconds)\\.$"));
    QVERIFY2(throttled.match(failed.constFirst().constFirst().toString()).hasMatch(),
             qPrintable(failed.constFirst().constFirst().toString()));
    QVERIFY(!model->processing());
    QCOMPARE(model->status(), versionStatus());
    // Sent once, not again after the wait.
    QCOMPARE(fixture->bodies(path).size(), path == QLatin1String("auth/login") ? 6 : 1);
}

// One network manager for the whole program: each sign-in opens the event
// stream with its tokens in place of the one before, each sign-out ends the
// server's session. No connection to the server may stay taken, or after a
// few rounds every sign-in waits for one forever.
void LoginTest::signInAndOutRepeatedly()
{
    // The program hears loggedOut a second after the sign-out; here at once.
    FakeHttpScheduler scheduler;
    for (int round = 1; round <= 10; ++round) {
        auto model = loginModel();
        QSignalSpy failed(model.get(), &LoginModel::error);
        const bool signedIn = signIn(*model, QLatin1String(StandInServer::kDispatcher), fixture->server.demoPassword());
        const QString why =
            failed.isEmpty() ? QStringLiteral("no answer") : failed.constFirst().constFirst().toString();
        QVERIFY2(signedIn, qPrintable(QStringLiteral("sign-in %1: %2").arg(round).arg(why)));
        // The journal adds up over the rounds, so the expected number of calls is the round
        // number. streamCount() is compared with 1 after each sign-in and with 0 after each
        // sign-out, as it tells what is open at the moment.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(QStringLiteral("server-events"), "GET").size(), round,
                                  kWaitMs);
        // The server holds this sign-in's stream and no earlier one.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.streamCount(), 1, kWaitMs);

        QSignalSpy loggedOut(&Config::instance(), &Config::loggedOut);
        Config::instance().logout();
        // wait() notices signals that arrive while it runs, so loggedOut has to come from the
        // event loop and not from inside logout().
        QVERIFY(loggedOut.wait(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(QStringLiteral("auth/logout")).size(), round, kWaitMs);
        // Signed out, the client holds no stream open.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.streamCount(), 0, kWaitMs);
    }
}

// A session held or just ended gives the sign-in nothing to renew: each wrong
// password is one request without a token, answered with the server's refusal.
void LoginTest::wrongPasswordsAfterASession_data()
{
    QTest::addColumn<bool>("signOut");

    QTest::newRow("after signing out") << true;
    QTest::newRow("with the session held") << false;
}

void LoginTest::wrongPasswordsAfterASession()
{
    QFETCH(bool, signOut);

    FakeHttpScheduler scheduler;
    const QString email = QStringLiteral("again-%1@northwind.example").arg(QTest::currentDataTag()).remove(' ');
    saveUser(email, {});
    // Failures of earlier cases from this address are an hour old.
    fixture->server.advanceClock(3601);
    auto model = loginModel();
    QVERIFY(signIn(*model, email, fixture->server.demoPassword()));
    // Shows that there is a token that could be sent by mistake; without it the check for absent
    // authorization headers below would prove nothing.
    QVERIFY(!network->accessToken().isEmpty());
    if (signOut) {
        QSignalSpy loggedOut(&Config::instance(), &Config::loggedOut);
        Config::instance().logout();
        QVERIFY(loggedOut.wait(kWaitMs));
        QCOMPARE(network->accessToken(), QString());
        QCOMPARE(network->refreshToken(), QString());
        // The logout request is waited for before the journal is emptied, so it cannot turn up
        // among the calls of the second part.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(QStringLiteral("auth/logout")).size(), 1, kWaitMs);
    }
    fixture->server.clearJournal();

    // A second model plays the next login page. In the row without a sign-out the manager still
    // holds the session's tokens while this model signs in.
    auto again = loginModel();
    QSignalSpy failed(again.get(), &LoginModel::error);
    // Six wrong passwords in a row would meet the server's wait, as throttledSignInAnswersAtOnce()
    // shows. Moving the clock on by 60 after each one keeps the answer at the plain refusal.
    for (int attempt = 1; attempt <= 6; ++attempt) {
        QVERIFY(!signIn(*again, email, QStringLiteral("not-the-password")));
        QCOMPARE(failed.constLast().constFirst().toString(), QStringLiteral("Invalid login or password."));
        // The user's pace: the server's growing wait has passed before each next try.
        fixture->server.advanceClock(60);
    }
    const QJsonArray sent = fixture->server.journal(QStringLiteral("auth/login"), "POST");
    QCOMPARE(sent.size(), 6);
    for (const QJsonValue &entry : sent)
        QVERIFY(!entry.toObject().value("headers").toObject().contains("authorization"));
    // A refused password must not be taken for an expired token, which would set off a refresh.
    QVERIFY(fixture->server.journal(QStringLiteral("auth/refresh-token")).isEmpty());
    // Puts these six failures an hour into the past for the cases that follow, as the server and
    // its clock are shared.
    fixture->server.advanceClock(3601);
}

// A user with a single tenant needs two requests. The first goes without a tenant; the model then
// takes the one tenant on offer and sends the login again with it, and tenantSelectionRequired is
// not emitted.
void LoginTest::oneTenantChosenAutomatically()
{
    auto model = loginModel();
    QSignalSpy choice(model.get(), &LoginModel::tenantSelectionRequired);
    QSignalSpy failed(model.get(), &LoginModel::error);
    QVERIFY2(signIn(*model, QLatin1String(StandInServer::kDispatcher), fixture->server.demoPassword()),
             qPrintable(failed.isEmpty() ? QString() : failed.first().first().toString()));
    QCOMPARE(choice.size(), 0);
    QCOMPARE(model->selectedTenantId(), QLatin1String(StandInServer::kFreightTenant));
    const QList<QJsonObject> sent = fixture->bodies(QStringLiteral("auth/login"));
    QCOMPARE(sent.size(), 2);
    QVERIFY(!sent.at(0).contains("tenant"));
    QCOMPARE(sent.at(1).value("tenant").toString(), QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!model->processing());
}

void LoginTest::severalTenants()
{
    auto model = loginModel();
    QSignalSpy choice(model.get(), &LoginModel::tenantSelectionRequired);
    QSignalSpy authorized(model.get(), &LoginModel::authorized);
    model->setEmail(QLatin1String(StandInServer::kAdministrator));
    model->setPassword(fixture->server.demoPassword());
    model->authorize();
    QVERIFY(choice.wait(kWaitMs));
    // The form stays busy while the choice is open; returnToLoginStep() is what releases it.
    QVERIFY(model->processing());
    TenantsListModel *tenants = model->tenantsModel();
    QVERIFY(tenants);
    QAbstractItemModelTester tester(tenants);
    QCOMPARE(tenants->rowCount(), 2);

    // The page gives the form back when the dialog is cancelled; the list stays.
    model->returnToLoginStep();
    QVERIFY(!model->processing());
    // The same model object must remain, because a page may still be bound to it.
    QCOMPARE(model->tenantsModel(), tenants);

    // The choice still works after the form was given back: the model has kept the e-mail and
    // password, so no new authorize() is needed.
    model->selectTenant(QLatin1String(StandInServer::kLogisticsTenant));
    QVERIFY(fixture->bodies(QStringLiteral("auth/login")).size() == 1); // sent on the next pass only
    QVERIFY(authorized.wait(kWaitMs));
    // Still the one choice from before: the request that names a tenant is not answered with
    // another.
    QCOMPARE(choice.size(), 1);
    QCOMPARE(fixture->bodies(QStringLiteral("auth/login")).last().value("tenant").toString(),
             QLatin1String(StandInServer::kLogisticsTenant));
    QCOMPARE(Config::instance().getStringValue(Config::TenantName), QLatin1String(StandInServer::kLogisticsTenant));
}

void LoginTest::failedLoginForgetsTenant()
{
    auto model = loginModel();
    QSignalSpy choice(model.get(), &LoginModel::tenantSelectionRequired);
    QSignalSpy failed(model.get(), &LoginModel::error);
    model->setEmail(QLatin1String(StandInServer::kAdministrator));
    model->setPassword(fixture->server.demoPassword());
    model->authorize();
    QVERIFY(choice.wait(kWaitMs));
    TenantsListModel *tenants = model->tenantsModel();

    // Scripted after the choice has arrived, so the refusal meets the request that carries the
    // tenant. It is used up by that request, and the authorize() further down gets the server's
    // own answer again.
    fixture->server.script("POST", QStringLiteral("auth/login"),
                           {scripted(403, QJsonObject{{"message", "You have no access to this company."}})});
    model->selectTenant(QStringLiteral("someone-else"));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("You have no access to this company."));
    // If the refused tenant were kept, the next login would send it again and the user would have
    // no way to pick another.
    QVERIFY(model->selectedTenantId().isEmpty());
    QCOMPARE(tenants->rowCount(), 0);

    // The next attempt offers the choice again.
    model->authorize();
    QVERIFY(choice.wait(kWaitMs));
    QCOMPARE(model->tenantsModel()->rowCount(), 2);
    QVERIFY(!fixture->bodies(QStringLiteral("auth/login")).last().contains("tenant"));
}

void LoginTest::twoFactor()
{
    const QString email = QStringLiteral("two.factor@northwind.example");
    saveUser(email, {{QStringLiteral("twoFactor"), true}});
    fixture->server.clearOutbox();

    auto model = loginModel();
    QSignalSpy requested(model.get(), &LoginModel::twoFactorRequested);
    QSignalSpy failed(model.get(), &LoginModel::error);
    QSignalSpy authorized(model.get(), &LoginModel::authorized);
    QSignalSpy codeChanged(model.get(), &LoginModel::twoFactorCodeChanged);
    model->setEmail(email);
    model->setPassword(fixture->server.demoPassword());
    model->authorize();
    QVERIFY(requested.wait(kWaitMs));
    QCOMPARE(requested.first().first().toString(), email);

    // A wrong code: the server refuses, the code is cleared and the tenant forgotten.
    model->setTwoFactorCode(QStringLiteral("000000"));
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY(model->twoFactorCode().isEmpty());
    QVERIFY(model->selectedTenantId().isEmpty());
    QList<QJsonObject> sent = fixture->bodies(QStringLiteral("auth/login"));
    // The three requests are the one without a tenant, the one with the tenant filled in, and the
    // one with tenant and code.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(2).value("verificationCode").toString(), QStringLiteral("000000"));
    QCOMPARE(sent.at(2).value("tenant").toString(), QLatin1String(StandInServer::kFreightTenant));

    // The same code typed again is sent again; the server leads through the tenant
    // and asks for a code once more.
    requested.clear();
    // The refusal cleared the code, so entering the same digits is a change again. Had the old
    // text stayed, a setter that ignores equal values would send nothing.
    model->setTwoFactorCode(QStringLiteral("000000"));
    QVERIFY(requested.wait(kWaitMs));
    sent = fixture->bodies(QStringLiteral("auth/login"));
    QCOMPARE(sent.at(3).value("verificationCode").toString(), QStringLiteral("000000"));
    QVERIFY(model->twoFactorCode().isEmpty());

    // The code is read after the second request for one, because a new round may have replaced the
    // code of the first.
    const QString code = fixture->server.lastCode(email);
    QVERIFY(!code.isEmpty());
    model->setTwoFactorCode(code);
    QVERIFY(authorized.wait(kWaitMs));
    QVERIFY(model->twoFactorCode().isEmpty());
    sent = fixture->bodies(QStringLiteral("auth/login"));
    QCOMPARE(sent.last().value("verificationCode").toString(), code);
    QCOMPARE(sent.last().value("tenant").toString(), QLatin1String(StandInServer::kFreightTenant));
    // Three codes were entered, and each is set once and cleared once: 3 x 2 = 6. More changes are
    // allowed.
    QVERIFY(codeChanged.size() >= 6); // every code written and cleared after each reply
}

void LoginTest::newPasswordRequired()
{
    const QString email = QStringLiteral("new.password@northwind.example");
    saveUser(email, {{QStringLiteral("mustChangePassword"), true}});

    auto model = loginModel();
    QSignalSpy required(model.get(), &LoginModel::createNewPasswordRequired);
    QSignalSpy failed(model.get(), &LoginModel::error);
    QSignalSpy authorized(model.get(), &LoginModel::authorized);
    model->setEmail(email);
    model->setPassword(fixture->server.demoPassword());
    model->authorize();
    QVERIFY(required.wait(kWaitMs));

    // Refused: the error, then the form back.
    fixture->server.script("POST", QStringLiteral("auth/create-new-password"),
                           {scripted(400, QJsonObject{{"message", "Too weak."}})});
    model->onCreateNewPassword(QStringLiteral("x"));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Too weak."));
    QVERIFY(!model->processing());

    const QString newPassword = QStringLiteral("Another-Passw0rd!");
    model->setProcessing(true);
    model->onCreateNewPassword(newPassword);
    // A changed password leads straight on to a login with it, so authorized arrives without
    // another authorize().
    QVERIFY(authorized.wait(kWaitMs));
    QCOMPARE(model->password(), newPassword);
    const QList<QJsonObject> change = fixture->bodies(QStringLiteral("auth/create-new-password"));
    // oldPassword is still the one the user signed in with. The refused "x" must not have taken
    // its place in the model, or this second change would send the wrong old password.
    QCOMPARE(change.last(), (QJsonObject{{"email", email},
                                         {"oldPassword", fixture->server.demoPassword()},
                                         {"newPassword", newPassword}}));
    QCOMPARE(fixture->bodies(QStringLiteral("auth/login")).last().value("password").toString(), newPassword);
}

void LoginTest::policies()
{
    const QString email = QStringLiteral("policies@northwind.example");
    saveUser(email, {{QStringLiteral("policiesAccepted"), false}});

    auto model = loginModel();
    QSignalSpy dialog(model.get(), &LoginModel::showPoliciesDialog);
    QSignalSpy failed(model.get(), &LoginModel::error);
    QSignalSpy authorized(model.get(), &LoginModel::authorized);
    model->setEmail(email);
    model->setPassword(fixture->server.demoPassword());
    model->authorize();
    QVERIFY(dialog.wait(kWaitMs));
    // The login has been granted and the session is open, yet authorized is held back until the
    // policies are accepted.
    QCOMPARE(authorized.size(), 0);
    QVERIFY(Config::instance().sessionOpen());

    fixture->server.script("POST", QStringLiteral("users/confirm-policies"),
                           {scripted(500, QJsonObject{{"message", "Try again."}})});
    model->acceptPoliciesAndLogin(email);
    QVERIFY(failed.wait(kWaitMs));
    // A failed confirmation opens the dialog a second time, so the user can accept again without a
    // new sign-in.
    QCOMPARE(dialog.size(), 2);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Try again."));

    model->acceptPoliciesAndLogin(email);
    QVERIFY(authorized.wait(kWaitMs));
    const QJsonArray confirmed = fixture->server.journal(QStringLiteral("users/confirm-policies"), "POST");
    // One call was refused by the script, the other accepted by the server.
    QCOMPARE(confirmed.size(), 2);
    // Consent is given within the session the login opened.
    QVERIFY(confirmed.last().toObject().value("headers").toObject().contains("authorization"));
}

void LoginTest::grantedReplyAppliedInOrder()
{
    const QString email = QStringLiteral("order@northwind.example");
    saveUser(email, {});
    Config &config = Config::instance();
    // The opposite of the value held is sent, so the reply really changes the setting and its
    // configChanged can be found in the steps. The time stamp does the same for the text values,
    // which would otherwise equal those of an earlier run.
    const bool customerParse = !config.getValue(Config::CustomerParseEnable).toBool();
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    fixture->server.setTenantSettings(QJsonObject{
        {"tenant", QLatin1String(StandInServer::kFreightTenant)},
        {"timezone", "America/Denver"},
        {"defaultEmailFrom", "from-" + stamp + "@northwind.example"},
        {"customerParseEnable", customerParse},
        {"servicesEnabled", QJsonObject{{"fourkites", true}, {"macropoint", false}, {"wexCapital", true}, {"eld", true}}},
        {"analytics", QJsonObject{{"measurementId", "G-" + stamp}, {"apiSecret", "secret-" + stamp}}},
        {"config", QJsonArray{QJsonObject{{"name", "CompanyName"}, {"companyId", 0}, {"value", "Co " + stamp}},
                              QJsonObject{{"name", "HideShop"}, {"companyId", 7}, {"value", "1"}}}},
        {"highlights", QJsonArray{QJsonObject{{"name", "TruckExpirationDays"}, {"warnValue", "9"},
                                              {"earlyWarnValue", "19"}, {"active", true}}}},
        {"widgets", QJsonArray{QJsonObject{{"name", "Orders"}, {"active", true}, {"userTypes", "1,4"}},
                               QJsonObject{{"name", "Dispatch"}, {"active", false}, {"userTypes", "1"}},
                               QJsonObject{{"name", "QuickAccess"}, {"active", false}, {"userTypes", "1"}},
                               QJsonObject{{"name", "DailyGross"}, {"active", true}, {"userTypes", "4"}},
                               QJsonObject{{"name", "DriversAndEquipment"}, {"active", false}, {"userTypes", "1"}}}},
    });

    // Separate spies cannot show which signal came first, so the handlers all append a name to
    // this one list.
    QStringList steps;
    auto model = loginModel();
    connect(&config, &Config::configChanged, this,
            [&steps](Config::ConfigurationName name) { steps.append(Config::keyName(name)); });
    connect(&HighligtsManager::instance(), &HighligtsManager::loaded, this, [&steps] { steps.append("highlights"); });
    connect(WidgetsManager::instance(), &WidgetsManager::loaded, this, [&steps] { steps.append("widgets"); });
    connect(model.get(), &LoginModel::authorized, this, [&steps] { steps.append("authorized"); });
    QVERIFY(signIn(*model, email, fixture->server.demoPassword()));
    // The handlers write to a local list, while the singletons and this object outlive the
    // function. The connections are cut here, before the second sign-in below.
    disconnect(&config, nullptr, this, nullptr);
    disconnect(&HighligtsManager::instance(), nullptr, this, nullptr);
    disconnect(WidgetsManager::instance(), nullptr, this, nullptr);

    // Server values, then the tokens (their claims), highlights, widgets, the
    // configuration array, and only then the page is told.
    const QStringList order{"GoogleAnalytics4MeasurementId", "GoogleAnalytics4ApiSecret", "DefaultSmtpEmailFrom",
                            "CustomerParseEnable", "highlights", "ActiveWidgets", "widgets", "CompanyName",
                            "authorized"};
    // Each expected step must first occur after the one before it; other steps may lie between
    // them. indexOf() gives -1 for a step that did not happen, and since last starts at -1 and the
    // test is "greater than", such a step fails even in first place.
    qsizetype last = -1;
    for (const QString &step : order) {
        const qsizetype at = steps.indexOf(step);
        QVERIFY2(at > last, qPrintable(step + " in " + steps.join(',')));
        last = at;
    }

    QCOMPARE(config.getStringValue(Config::GoogleAnalytics4MeasurementId), "G-" + stamp);
    QCOMPARE(config.getStringValue(Config::GoogleAnalytics4ApiSecret), "secret-" + stamp);
    QCOMPARE(config.getStringValue(Config::TenantName), QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!config.getStringValue(Config::ServerVersion).isEmpty());
    QCOMPARE(config.getValue(Config::FourkitesEnabled), QVariant(true));
    QCOMPARE(config.getValue(Config::MacropointEnabled), QVariant(false));
    QCOMPARE(config.getValue(Config::WexEnabled), QVariant(true));
    QCOMPARE(config.getValue(Config::EldEnabled), QVariant(true));
    QCOMPARE(config.getStringValue(Config::DefaultSmtpEmailFrom), "from-" + stamp + "@northwind.example");
    QCOMPARE(config.getValue(Config::CustomerParseEnable).toBool(), customerParse);
    QCOMPARE(config.getStringValue(Config::CompanyName), "Co " + stamp);
    // This entry was sent with companyId 7, so it is asked for with that company; the name above
    // came with companyId 0.
    QCOMPARE(config.getStringValue(Config::HideShop, 7), QStringLiteral("1"));
    QCOMPARE(config.getStringValue(Config::DateFormat), QStringLiteral("M/d/yyyy"));
    QCOMPARE(config.getStringValue(Config::DateTimeFormat), QStringLiteral("M/d/yyyy h:mm"));
    // The user is of type 1. Orders is active and lists types 1 and 4, so it stays. DailyGross is
    // active but meant for type 4, and the other three are inactive.
    QCOMPARE(config.getValue(Config::ActiveWidgets).toStringList(), QStringList{"Orders"});
    QCOMPARE(HighligtsManager::instance().highlight(HighligtsManager::TruckExpirationDays).warnValue, QStringLiteral("9"));
    QVERIFY(config.sessionOpen());
    QVERIFY(!HttpManager::instance()->accessToken().isEmpty());

    RightsChecker &rights = RightsChecker::instance();
    QVERIFY(rights.userId() > 0);
    QCOMPARE(rights.userType(), 1);
    // The rights come from the tenant entry that saveUser() wrote, so one right is checked that it
    // grants and one that it does not.
    QVERIFY(rights.hasRight(RightsChecker::DriverView));
    QVERIFY(!rights.hasRight(RightsChecker::OrderView));

    // An empty sender address keeps the one held.
    fixture->server.setTenantSettings(QJsonObject{{"tenant", QLatin1String(StandInServer::kFreightTenant)},
                                                  {"defaultEmailFrom", ""}});
    QVERIFY(signIn(*model, email, fixture->server.demoPassword()));
    QCOMPARE(config.getStringValue(Config::DefaultSmtpEmailFrom), "from-" + stamp + "@northwind.example");
}

// The login reply's "timezone" replaces the company zone only with a zone this
// computer knows; without one the zone held before stays and a warning is logged.
void LoginTest::companyTimeZone_data()
{
    QTest::addColumn<QJsonValue>("timezone");
    QTest::addColumn<QString>("stored");

    const QString held = QStringLiteral("America/Phoenix");
    QTest::newRow("known zone") << QJsonValue("America/Denver") << QStringLiteral("America/Denver");
    // Undefined stands for a reply without the key: the test removes "timezone" instead of writing
    // a value.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << held;
    QTest::newRow("empty") << QJsonValue("") << held;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << held;
    // This has the form of a zone name but names no zone, so checking the form alone would not be
    // enough.
    QTest::newRow("unknown") << QJsonValue("Mars/Olympus_Mons") << held;
    QTest::newRow("rule-like") << QJsonValue("Central") << held;
}

void LoginTest::companyTimeZone()
{
    QFETCH(QJsonValue, timezone);
    QFETCH(QString, stored);

    const QString email = QStringLiteral("zone@northwind.example");
    saveUser(email, {});
    // A full reply is fetched from the server directly, edited, and then played back to the model.
    // Apart from the zone settings the login therefore sees what the server sends.
    QJsonObject granted = fixture->server.signIn(email, fixture->server.demoPassword(),
                                                 QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    if (timezone.isUndefined())
        granted.remove(QStringLiteral("timezone"));
    else
        granted.insert(QStringLiteral("timezone"), timezone);
    // Only the reply's own "timezone" speaks here, not the configuration array.
    QJsonArray config;
    for (const QJsonValue &entry : granted.value(QStringLiteral("config")).toArray()) {
        // The configuration array is applied after the reply's own values, so a TimeZone entry
        // left in it would cover up the result.
        if (entry.toObject().value(QStringLiteral("name")).toString() != QLatin1String("TimeZone"))
            config.append(entry);
    }
    granted.insert(QStringLiteral("config"), config);
    // The played-back reply already grants a tenant, so the first request of the model opens the
    // session and no tenant step follows.
    fixture->server.script("POST", QStringLiteral("auth/login"), QJsonArray{QJsonObject{{"body", granted}}});

    auto model = loginModel(); // its profile brings the default zone
    // The held zone is set after the model is made; in the other order the model's profile would
    // overwrite it.
    Config::instance().setServerValue(Config::TimeZone, QStringLiteral("America/Phoenix"));
    const QRegularExpression warning(QStringLiteral("time zone"), QRegularExpression::CaseInsensitiveOption);
    // Both outcomes are checked. ignoreMessage() makes the test fail if the announced warning does
    // not come, and failOnWarning() makes it fail if one does.
    if (stored == QLatin1String("America/Phoenix"))
        QTest::ignoreMessage(QtWarningMsg, warning);
    else
        QTest::failOnWarning(warning);
    QVERIFY(signIn(*model, email, fixture->server.demoPassword()));
    QCOMPARE(Config::instance().getStringValue(Config::TimeZone), stored);
}

void LoginTest::rememberedPassword()
{
    const QString service = PasswordStore::serviceName(Config::instance().getStringValue(Config::Profile));
    const QString password = fixture->server.demoPassword();
    // Jobs run one after the other: once a later one has finished, the models' have too.
    const auto earlierJobsDone = [&service] {
        auto *probe = new PasswordJob(PasswordJob::Read, service);
        QSignalSpy probed(probe, &PasswordJob::finished);
        probe->start();
        return probed.wait(kWaitMs);
    };
    {
        auto model = loginModel();
        model->setRemember(true);
        QVERIFY(signIn(*model, QLatin1String(StandInServer::kDispatcher), password));
        // The password is written by a job of its own, which may end later than the sign-in, so
        // the store is polled.
        QTRY_VERIFY_WITH_TIMEOUT(fixture->passwords->contains(service), kWaitMs);
    }
    QCOMPARE(Config::instance().getStringValue(Config::LastLogin), QLatin1String(StandInServer::kDispatcher));

    // The next login page offers the remembered password of the last login.
    auto model = loginModel();
    QCOMPARE(model->email(), QLatin1String(StandInServer::kDispatcher));
    QTRY_COMPARE_WITH_TIMEOUT(model->password(), password, kWaitMs);
    QVERIFY(model->remember());

    // A password typed before the stored one is read stays, and "remember" with it.
    {
        auto typing = loginModel();
        typing->setPassword(QStringLiteral("typed before the read"));
        // Without this wait the comparison could run before the stored password was read, and
        // would pass even if the read replaced the typed text.
        QVERIFY(earlierJobsDone());
        QCOMPARE(typing->password(), QStringLiteral("typed before the read"));
        QVERIFY(!typing->remember());
    }

    // Without "remember" a successful login forgets it.
    model->setRemember(false);
    QVERIFY(signIn(*model, QLatin1String(StandInServer::kDispatcher), password));
    QTRY_VERIFY_WITH_TIMEOUT(!fixture->passwords->contains(service), kWaitMs);
    auto after = loginModel();
    QVERIFY(!after->remember());
    QVERIFY(after->password().isEmpty());

    // A store that cannot be read leaves the form empty, silently.
    fixture->passwords->setAvailable(false);
    auto locked = loginModel();
    QSignalSpy failed(locked.get(), &LoginModel::error);
    // The failed read has to be over before the empty form and the absence of an error mean
    // anything.
    QVERIFY(earlierJobsDone());
    QVERIFY(locked->password().isEmpty());
    QVERIFY(!locked->remember());
    QCOMPARE(failed.size(), 0);

    // A password that cannot be kept is not dropped in silence: the user is told,
    // on the login page and after it, that he must type it again next time.
    QSignalSpy told(&Config::instance(), &Config::showNotification);
    locked->setRemember(true);
    // The sign-in itself succeeds although the password cannot be kept; the failure is reported
    // beside it.
    QVERIFY(signIn(*locked, QLatin1String(StandInServer::kDispatcher), password));
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, kWaitMs);
    QVERIFY2(told.first().at(1).toString().contains(QLatin1String("could not be remembered")),
             qPrintable(told.first().at(1).toString()));
    QCOMPARE(failed.size(), 1);
    // The store belongs to the fixture and outlives this case, so it is made available again.
    fixture->passwords->setAvailable(true);
}

void LoginTest::profiles()
{
    Config &config = Config::instance();
    auto model = loginModel();
    QSignalSpy failed(model.get(), &LoginModel::error);
    // Takes the newest error off the spy as it reads it, so a later failed.isEmpty() speaks about
    // the calls made since. With no error it gives an empty string.
    auto lastError = [&failed] { return failed.isEmpty() ? QString() : failed.takeLast().first().toString(); };

    model->addProfile(QString(), QStringLiteral("http://x"));
    QCOMPARE(lastError(), QStringLiteral("Please enter profile name."));

    model->addProfile(QStringLiteral("Work"), QStringLiteral("http://work.example:8470"));
    QVERIFY(failed.isEmpty());
    model->setProfile(QStringLiteral("Work"));
    QCOMPARE(model->profile(), QStringLiteral("Work"));
    QCOMPARE(model->profileHost(), QStringLiteral("http://work.example:8470"));
    QVERIFY(config.profiles().contains(QStringLiteral("Work")));

    model->addProfile(QStringLiteral("Work"), QStringLiteral("http://y"));
    QCOMPARE(lastError(), QStringLiteral("Profile already exists."));
    // Profile names are told apart by case: "work" is accepted beside "Work", while the exact name
    // was refused just before.
    model->addProfile(QStringLiteral("work"), QStringLiteral("http://lower.example"));
    QVERIFY(failed.isEmpty());
    QVERIFY(config.profiles().contains(QStringLiteral("work")));

    QStringList names;
    for (int row = 0; row < model->profileModel()->rowCount(); ++row)
        names.append(model->profileModel()->index(row).data(ComboBoxListModel::TextRole).toString());
    // The page's list must match the configuration in content and in order.
    QCOMPARE(names, config.profiles());

    // Delete down to one profile; the last one stays.
    while (model->profileModel()->rowCount() > 1) {
        // The name is read before the deletion, so the check below asks about the profile that was
        // removed.
        const QString current = model->profile();
        model->deleteProfile();
        QVERIFY(!config.profiles().contains(current));
    }
    model->deleteProfile();
    QCOMPARE(lastError(), QStringLiteral("Can not remove profile. At least one profile should be present."));
    QCOMPARE(model->profileModel()->rowCount(), 1);

    // The deletions may have ended on some other profile. The default one is set again and pointed
    // at the server, so that the cases after this one find it as before.
    config.setProfile(QStringLiteral("Default"));
    fixture->pointAtServer();
}

void LoginTest::resetPassword()
{
    const QString email = QStringLiteral("reset@northwind.example");
    saveUser(email, {});
    fixture->server.clearOutbox();

    ResetPasswordModel reset;
    QSignalSpy failed(&reset, &ResetPasswordModel::error);
    QSignalSpy step(&reset, &ResetPasswordModel::stepChanged);
    QSignalSpy created(&reset, &ResetPasswordModel::passwordCreated);
    // Counts the requests for a code since the case began. The expected values 1, 2 and 3 below
    // therefore each stand for one more code sent.
    auto resetCalls = [this] { return fixture->bodies(QStringLiteral("auth/reset-password")).size(); };

    // One Next on the e-mail step sends the code at once.
    reset.setEmail(email);
    reset.next();
    QCOMPARE(reset.step(), uint(ResetPasswordModel::SendVerificationCode));
    QTRY_COMPARE_WITH_TIMEOUT(resetCalls(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture->server.lastCode(email).isEmpty(), kWaitMs);

    // A wrong code: the error, the step stays.
    reset.setVerificationCode(QStringLiteral("111111"));
    reset.next();
    QVERIFY(failed.wait(kWaitMs));
    // SendVerificationCode is both the step that sends a code and the one where it is typed in, so
    // a refused code leaves the user where a new one can be entered.
    QCOMPARE(reset.step(), uint(ResetPasswordModel::SendVerificationCode));

    // The code emptied: Next sends a new code instead of verifying.
    reset.setVerificationCode(QString());
    reset.next();
    QTRY_COMPARE_WITH_TIMEOUT(resetCalls(), 2, kWaitMs);

    // Two codes have been requested by now; the latest one is taken.
    reset.setVerificationCode(fixture->server.lastCode(email));
    step.clear();
    reset.next();
    QVERIFY(step.wait(kWaitMs));
    QCOMPARE(reset.step(), uint(ResetPasswordModel::CreateNewPassword));

    // Back from the new password goes to the start with e-mail and code cleared.
    QSignalSpy emailChanged(&reset, &ResetPasswordModel::emailChanged);
    reset.back();
    QCOMPARE(reset.step(), uint(ResetPasswordModel::EnterEmail));
    QVERIFY(reset.email().isEmpty());
    QVERIFY(reset.verificationCode().isEmpty());
    QCOMPARE(emailChanged.size(), 1);
    reset.back(); // never below the first step; the signals come all the same
    QCOMPARE(reset.step(), uint(ResetPasswordModel::EnterEmail));
    QCOMPARE(emailChanged.size(), 2);

    // The whole way is walked once more from the e-mail, which shows that back() left a model that
    // can be used again. The earlier code was cleared, so a third one is sent.
    reset.setEmail(email);
    reset.next();
    QTRY_COMPARE_WITH_TIMEOUT(resetCalls(), 3, kWaitMs);
    const QString code = fixture->server.lastCode(email);
    reset.setVerificationCode(code);
    step.clear();
    reset.next();
    QVERIFY(step.wait(kWaitMs));
    const QString newPassword = QStringLiteral("Reset-Passw0rd!");
    reset.setNewPassword(newPassword);
    reset.next();
    QVERIFY(created.wait(kWaitMs));
    QCOMPARE(reset.step(), uint(ResetPasswordModel::Finish));
    // The code that was verified in the step before is sent again together with the new password.
    QCOMPARE(fixture->bodies(QStringLiteral("auth/confirm-reset-password")).last(),
             (QJsonObject{{"email", email}, {"password", newPassword}, {"verificationCode", code}}));

    // The dialog hands the new password to the login, which signs in with it.
    auto model = loginModel();
    QSignalSpy authorized(model.get(), &LoginModel::authorized);
    model->setEmail(email);
    // This call stores the password and also starts the login, so no authorize() follows.
    model->onPasswordReset(newPassword);
    QCOMPARE(model->password(), newPassword);
    QVERIFY(authorized.wait(kWaitMs));
}

void LoginTest::updateCheckWindow()
{
    // A repository that cannot answer: the updater's own answers arrive late or as errors.
    QTemporaryDir repository;
    Updater::instance().setRepository(repository.path() + QStringLiteral("/missing"));
    auto model = loginModel();
    QSignalSpy admin(model.get(), &LoginModel::adminUpdateRequired);
    QSignalSpy failed(model.get(), &LoginModel::error);
    {
        // With false the scheduler holds delayed calls back until fireNext(), which runs the next
        // one and returns its delay in milliseconds. The case can so step through the 100 before
        // the check and the 5000 of the window without spending that time.
        FakeHttpScheduler scheduler(false);
        model->checkForUpdates();
        QVERIFY(model->processing());
        QCOMPARE(model->status(), QStringLiteral("Checking for updates..."));
        QCOMPARE(scheduler.fireNext(), 100);
        QVERIFY(model->updateCheckRunning());
        QCOMPARE(scheduler.fireNext(), 5000); // no answer within the window
        QVERIFY(!model->processing());
        QCOMPARE(model->status(), versionStatus());

        // An update reported after the window does not start an installation.
        model->onNewUpdateAvailable(true);
        QVERIFY(!model->updating());
        QCOMPARE(admin.size(), 0);
        // The updater itself may still be busy with the repository that cannot answer. It is left
        // to finish before the next check starts.
        QTRY_VERIFY_WITH_TIMEOUT(!Updater::instance().processing(), kWaitMs);

        // Within the window, "no update" gives the form back and stops the timer.
        model->checkForUpdates();
        QCOMPARE(scheduler.fireNext(), 100);
        QVERIFY(model->updateCheckRunning());
        // The answer is handed to the model directly, in place of one from the updater, so its
        // moment is fixed.
        model->onNewUpdateAvailable(false);
        QVERIFY(!model->processing());
        QVERIFY(!model->updateCheckRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!Updater::instance().processing(), kWaitMs);
    }
    // The updater's own attempts may have raised errors in the meantime; they are dropped so that
    // the counts below start at zero.
    failed.clear();

    model->onUpdateError(3, QStringLiteral("The update list is not signed."));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("The update list is not signed."));
    // An error without text is not shown, so the count stays at 1.
    model->onUpdateError(4, QString());
    QCOMPARE(failed.size(), 1);

    bool restarted = false;
    model->setProcessStarter([&restarted](const QString &, const QStringList &, const QString &, QString *) {
        restarted = true;
        return true;
    });
    model->setUpdating(true);
    // A finished installation restarts the program through the starter, and the model must leave
    // the updating state even though this process goes on running.
    model->onUpdateInstalled(true);
    QVERIFY(restarted);
    QVERIFY(!model->updating());
}

namespace {

// Notes whether the application was asked to quit.
class QuitWatcher : public QObject
{
public:
    // The filter needs no removal: Qt drops it when the watcher is destroyed.
    QuitWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    bool quitRequested = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            quitRequested = true;
        // Returning false passes the event on, so the watcher sees the quit without preventing it.
        return false;
    }
};

} // namespace

// After an update the program starts its own executable again with its arguments and
// quits only when that start succeeded; otherwise the page shows why and it stays.
void LoginTest::restartAfterUpdate_data()
{
    // The first column chooses the way in, through onUpdateInstalled() or restartApplication().
    // The second is what the starter returns. The same rules must hold for both ways in.
    QTest::addColumn<bool>("afterUpdate");
    QTest::addColumn<bool>("starts");

    QTest::newRow("update installed, started") << true << true;
    QTest::newRow("update installed, start failed") << true << false;
    QTest::newRow("restart command, started") << false << true;
    QTest::newRow("restart command, start failed") << false << false;
}

void LoginTest::restartAfterUpdate()
{
    QFETCH(bool, afterUpdate);
    QFETCH(bool, starts);

    auto model = loginModel();
    QStringList started;
    // Stands in for starting a process: it records what would be started and, in the failing rows,
    // fills in the reason through the error pointer.
    model->setProcessStarter([&started, starts](const QString &program, const QStringList &arguments,
                                                const QString &folder, QString *error) {
        started = QStringList{program, arguments.join(QLatin1Char('|')), folder};
        if (!starts)
            *error = QStringLiteral("execv: No such file or directory");
        return starts;
    });
    QSignalSpy failed(model.get(), &LoginModel::error);
    model->setUpdating(afterUpdate);

    // quit() acts only inside the event loop: run the restart in one turn of it.
    QuitWatcher watcher;
    {
        QObject turn;
        QTimer::singleShot(0, &turn, [&] {
            if (afterUpdate)
                model->onUpdateInstalled(true);
            else
                model->restartApplication();
            // Ends the loop in the rows where the program stays. exit() sends no Quit event, so it
            // does not count as a request to quit, and being queued it runs after the restart call
            // has returned. A call still waiting when the block ends is dropped with turn.
            QMetaObject::invokeMethod(&turn, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
        });
        QCoreApplication::exec();
    }

    // mid(1) leaves out the program name, which is passed separately. The arguments are joined
    // with the same character as in the starter, and the folder must be the current one.
    QCOMPARE(started, (QStringList{QCoreApplication::applicationFilePath(),
                                   QCoreApplication::arguments().mid(1).join(QLatin1Char('|')), QDir::currentPath()}));
    // Quitting must follow the result of the start: after a failed start the user would otherwise
    // be left with no program at all.
    QCOMPARE(watcher.quitRequested, starts);
    if (starts) {
        QVERIFY(failed.isEmpty());
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("The program could not be restarted: execv: No such file or directory"));
    }
    QVERIFY(!model->updating());
}

void LoginTest::pagesReachTheSessionTypes()
{
    registerTypes();
    // The rights are set before the page is created, because its bindings ask for them during
    // create().
    RightsChecker::instance().setUserType(2);
    RightsChecker::instance().setUserRights(QStringLiteral("0040"));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The page uses the types by the module names given to them in registerTypes(). It asks for
    // one right by enum value and by text key, which must agree, and for another that must be
    // refused.
    component.setData(R"qml(
        import QtQml 2.15
        import tms.models 1.0
        import tms.utils 1.0
        import tms.enums 1.0
        QtObject {
            property LoginModel login: LoginModel {}
            property ResetPasswordModel reset: ResetPasswordModel {}
            property TenantsFilterModel tenants: TenantsFilterModel {}
            property int createStep: Step.CreateNewPassword
            property bool byEnum: Rights.hasRight(Rights.TrailerView)
            property bool byKey: Rights.hasRight("trailers_view")
            property bool other: Rights.hasRight("orders_view")
            property string states: HttpFilterFormatter.formatColumnFilter("pickupState", HttpFilterFormatter.In, ["TX", "CA"])
            property string dated: HttpFilterFormatter.formatColumnFilter("date(createdDate)", ">=", "now()")
            property string both: HttpFilterFormatter.formatCondition(HttpFilterFormatter.Or, [states, dated])
        }
    )qml", QUrl(QStringLiteral("qrc:/session-test.qml")));
    std::unique_ptr<QObject> page(component.create());
    // create() gives null when an import, a type or a property cannot be resolved; the error
    // string then names it.
    QVERIFY2(page, qPrintable(component.errorString()));
    QVERIFY(page->property("login").value<QObject *>());
    QCOMPARE(page->property("createStep").toInt(), 2);
    QVERIFY(page->property("byEnum").toBool());
    QVERIFY(page->property("byKey").toBool());
    QVERIFY(!page->property("other").toBool());
    // The values arrive as an array within the $in array, each in single quotes: ["TX", "CA"]
    // becomes [["'TX'","'CA'"]].
    QCOMPARE(page->property("states").toString(), QStringLiteral(R"({"pickupState":{"$in":[["'TX'","'CA'"]]}})"));
    // The date() around the name is taken off and shows up in the operator instead:
    // date(createdDate) with >= gives createdDate with $gteSD.
    QCOMPARE(page->property("dated").toString(), QStringLiteral(R"x({"createdDate":{"$gteSD":"now()"}})x"));
    // Both parts are the texts of the two properties above, placed unchanged into one $or array in
    // the order given.
    QCOMPARE(page->property("both").toString(),
             QStringLiteral(R"x({"$or":[{"pickupState":{"$in":[["'TX'","'CA'"]]}},{"createdDate":{"$gteSD":"now()"}}]})x"));
    // The pages and program code share the one checker and formatter.
    QCOMPARE(engine.singletonInstance<RightsChecker *>(qmlTypeId("tms.utils", 1, 0, "Rights")), &RightsChecker::instance());
}

// A QCoreApplication is enough here: the models need no window, and the test page imports QtQml
// without any visual types.
QTEST_GUILESS_MAIN(LoginTest)
#include "tst_login.moc"
