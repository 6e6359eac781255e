/*
 * Leads the user through signing in, from the stored credentials to an open session. authorize()
 * starts it, sendLogin() posts the form, and handleLoginReply() either finishes through
 * applySession() or asks for a tenant, a verification code or a new password, after which the
 * login is posted again with what was added. The host and the last login come from the current
 * configuration profile, so a profile is switched before its credentials are loaded. The update
 * check shares the status and processing state with the login, and returnToLoginStep() gives the
 * form back.
 */
#include "gui/models/session/loginmodel.h"

#include "core/analytics/googleanalyticstracker.h"
#include "core/dashboard/widgetsmanager.h"
#include "core/highlights/highligtsmanager.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpscheduler.h"
#include "core/rights/rightschecker.h"
#include "core/security/passwordjob.h"
#include "core/security/passwordstore.h"
#include "core/security/protectedvalues.h"
#include "core/settings/configurationmanager.h"
#include "core/update/updater.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tenants/tenantslistmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

namespace {

constexpr qint64 kUpdateCheckTimeoutMs = 5000;
// Not part of the timeout above, which starts together with the check: without an answer the form
// is back after about 5100 ms.
constexpr qint64 kUpdateCheckDelayMs = 100;

using Config = ConfigurationManager;

Config &config()
{
    return Config::instance();
}

// The default process starter. The new process lives on after this program quits. On failure the
// reason is written to error, which must not be null.
bool startDetached(const QString &program, const QStringList &arguments, const QString &folder, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    if (process.startDetached())
        return true;
    *error = process.errorString();
    return false;
}

} // namespace

// The mere presence of the application property "ReleaseMode" makes a release build: set to false,
// it is still valid and counts. A release build uses the built-in server address and does not
// switch the configuration's profile in setProfile() or updateProfiles().
LoginModel::LoginModel(QObject *parent)
    : QObject(parent)
    , m_profileModel(new ComboBoxListModel(this))
    , m_isReleaseBuild(QCoreApplication::instance()
                       && QCoreApplication::instance()->property("ReleaseMode").isValid())
    , m_startProcess(startDetached)
{
    Updater &updater = Updater::instance();
    // The updater is connected on the first turn of the event loop, so signals it sends before
    // then are not seen here. With this as context, the call is dropped if the model is gone by
    // then.
    QTimer::singleShot(0, this, [this, &updater] {
        connect(&updater, &Updater::newUpdateAvailable, this, &LoginModel::onNewUpdateAvailable);
        connect(&updater, &Updater::updateInstalled, this, &LoginModel::onUpdateInstalled);
        connect(&updater, &Updater::error, this, &LoginModel::onUpdateError);
    });

    updateProfiles();

    if (m_isReleaseBuild)
        config().setValue(Config::ServerHost, QStringLiteral(TMS_SERVER_URL));

    // updateProfiles() may have started a read already. This one raises m_credentialsRead, so the
    // answer to the first is dropped as stale.
    loadCredentials();
}

LoginModel::~LoginModel()
{
    stopUpdateCheckTimer();
}

void LoginModel::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void LoginModel::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    // Marks a pending read of the password store as outdated, so that its answer cannot replace
    // this password.
    ++m_credentialsRead;
    emit passwordChanged();
}

void LoginModel::setTwoFactorCode(const QString &code)
{
    if (m_twoFactorCode == code)
        return;
    m_twoFactorCode = code;
    emit twoFactorCodeChanged();
    // Entering a code sends the login at once. Clearing it sends nothing, which lets
    // handleLoginReply() empty the code after each reply without starting another login.
    if (!code.isEmpty())
        sendLogin();
}

void LoginModel::setRemember(bool remember)
{
    if (m_remember == remember)
        return;
    m_remember = remember;
    ++m_credentialsRead;
    emit rememberChanged();
}

void LoginModel::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void LoginModel::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

void LoginModel::setUpdating(bool updating)
{
    if (m_updating == updating)
        return;
    m_updating = updating;
    emit updatingChanged();
}

void LoginModel::setProfile(const QString &profile)
{
    if (m_profile == profile)
        return;
    m_profile = profile;
    // Has to come before loadCredentials(), which reads the last login and the name of the
    // password service from the configuration.
    if (!m_isReleaseBuild)
        config().setProfile(profile);
    loadCredentials();
    emit profileChanged();
}

QString LoginModel::profileHost() const
{
    return config().getStringValue(Config::ServerHost);
}

void LoginModel::setProfileModel(ComboBoxListModel *model)
{
    if (m_profileModel == model)
        return;
    m_profileModel = model;
    emit profileModelChanged();
}

void LoginModel::setTenantsModel(TenantsListModel *model)
{
    if (m_tenantsModel == model)
        return;
    m_tenantsModel = model;
    // The view hears of a new model through the same signal that asks the user to choose a tenant.
    emit tenantSelectionRequired();
}

void LoginModel::setProcessStarter(ProcessStarter starter)
{
    // An empty starter brings the default back, so restartProgram() can call m_startProcess
    // without a check.
    m_startProcess = starter ? std::move(starter) : ProcessStarter(startDetached);
}

QString LoginModel::versionStatus() const
{
    return tr("Version: %1").arg(QCoreApplication::applicationVersion());
}

// Remembered password ------------------------------------------------------------

QString LoginModel::credentialService() const
{
    return PasswordStore::serviceName(config().getStringValue(Config::Profile));
}

void LoginModel::loadCredentials()
{
    setEmail(config().getStringValue(Config::LastLogin));
    // The fields are emptied before the read starts, so the password of the profile left behind
    // does not stay in the form when nothing is stored for the new one.
    setPassword(QString());
    setRemember(false);
    emit forceFocus();

    // The e-mail is the key of the stored password; without one there is nothing to look up.
    if (m_email.isEmpty())
        return;
    auto *job = new PasswordJob(PasswordJob::Read, credentialService());
    job->setKey(m_email);
    const QString service = job->service();
    const QString key = m_email;
    // Counted after the setters above, because they raise the number themselves when they change a
    // value. Taken earlier, it could make this read look stale from the start.
    const int read = ++m_credentialsRead;
    connect(job, &PasswordJob::finished, this, [this, service, key, read](PasswordJob *done) {
        // A later read, a password typed or "remember" changed since the read started
        // (which the stored password must not overwrite), a profile switch or another
        // e-mail makes it stale.
        if (done->error() != PasswordJob::NoError || read != m_credentialsRead || service != credentialService()
            || key != m_email)
            return;
        setPassword(done->textData());
        // Ticked again because a password was found, so the next successful login stores it anew.
        setRemember(true);
    });
    job->start();
}

void LoginModel::storeCredentials(const QString &email)
{
    // The server's spelling of the e-mail is preferred. If the reply had none, the typed one is
    // kept as last login and as key of the password.
    const QString login = email.isEmpty() ? m_email : email;
    config().setValue(Config::LastLogin, login);
    if (m_remember) {
        auto *job = new PasswordJob(PasswordJob::Write, credentialService());
        job->setKey(login);
        job->setTextData(m_password);
        // Where no password store answers, the next start would open with the box
        // unticked and the password empty: the user hears of it now.
        connect(job, &PasswordJob::finished, this, [this](PasswordJob *done) {
            if (done->error() == PasswordJob::NoError)
                return;
            const QString text = tr("Your password could not be remembered on this computer (%1): please type it "
                                    "again at your next login.")
                                     .arg(done->errorString().isEmpty() ? tr("no password store answers")
                                                                        : done->errorString());
            emit error(text);
            emit config().showNotification(tr("Credentials not remembered"), text);
        });
        job->start();
    } else {
        auto *job = new PasswordJob(PasswordJob::Delete, credentialService());
        job->start();
    }
}

// Profiles -------------------------------------------------------------------------

void LoginModel::updateProfiles()
{
    m_profileModel->clear();
    const QStringList names = config().profiles();
    for (const QString &name : names)
        m_profileModel->addItem(name, name);

    const QString current = config().currentProfile();
    // The list has been refilled, but with the same profile current the typed e-mail and password
    // are left alone.
    if (current == m_profile)
        return;
    m_profile = current;
    if (!m_isReleaseBuild)
        config().setProfile(current);
    loadCredentials();
    emit profileChanged();
}

void LoginModel::addProfile(const QString &name, const QString &host)
{
    if (name.isEmpty()) {
        emit error(tr("Please enter profile name."));
        return;
    }
    if (config().profiles().contains(name)) {
        emit error(tr("Profile already exists."));
        return;
    }
    // The new profile is made current before the host is written, so the host is stored for it and
    // not for the one before. updateProfiles() then sees the changed profile and loads its
    // credentials.
    config().setProfile(name);
    config().setValue(Config::ServerHost, host);
    updateProfiles();
}

void LoginModel::editProfile(const QString &host)
{
    config().setValue(Config::ServerHost, host);
}

void LoginModel::deleteProfile()
{
    // The count is that of the list shown, so with one row left nothing is removed.
    if (m_profileModel->rowCount() <= 1) {
        emit error(tr("Can not remove profile. At least one profile should be present."));
        return;
    }
    config().removeProfile(m_profile);
    updateProfiles();
    // Moves to the first profile left. If updateProfiles() has already ended up there,
    // setProfile() returns without a second load.
    setProfile(m_profileModel->data(m_profileModel->index(0), ComboBoxListModel::TextRole).toString());
}

// Login ----------------------------------------------------------------------------

void LoginModel::authorize()
{
    // Set before the check of the fields, since failLogin() is the common way out and switches it
    // off again.
    setProcessing(true);
    if (m_email.isEmpty() || m_password.isEmpty()) {
        failLogin(tr("Please enter login and password!"));
        return;
    }
    setStatus(tr("Connecting..."));
    // Started here and not in sendLogin(), so the time reported by onAuthorize() includes choosing
    // a tenant and entering a code.
    m_loginStopwatch.start();
    sendLogin();
}

void LoginModel::sendLogin()
{
    // Read anew for each attempt, because the profile or its host may have changed since the last
    // one.
    HttpManager::instance()->setHost(config().getStringValue(Config::ServerHost));

    HttpParams body;
    body.insert(QStringLiteral("login"), m_email);
    body.insert(QStringLiteral("password"), m_password);
    if (!m_twoFactorCode.isEmpty())
        body.insert(QStringLiteral("verificationCode"), m_twoFactorCode);
    // Sent once a tenant has been picked, by the user or as the only one; the reply is then no
    // longer read as an offer of tenants.
    if (!m_selectedTenantId.isEmpty())
        body.insert(QStringLiteral("tenant"), m_selectedTenantId);

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // A throttled sign-in is told at once, with the server's wait, and the form comes back.
    request->setRetryTooManyRequests(false);
    connect(request, &HttpRequest::finished, this, &LoginModel::handleLoginReply, Qt::QueuedConnection);
    request->post(QStringLiteral("auth/login"), body);
}

// Posts the login from the event loop, after the running handler is done. When handleLoginReply()
// calls this, the old verification code has therefore been cleared before the form is sent.
void LoginModel::sendLoginLater()
{
    QTimer::singleShot(0, this, &LoginModel::sendLogin);
}

void LoginModel::failLogin(const QString &message)
{
    // Forgets the tenant, so the next attempt starts without one and the server can offer the
    // choice again.
    m_selectedTenantId.clear();
    if (m_tenantsModel)
        m_tenantsModel->clear();
    setStatus(versionStatus());
    emit error(message);
    setProcessing(false);
    emit forceFocus();
}

// Gives the form back without a message of its own and, unlike failLogin(), keeps the chosen
// tenant.
void LoginModel::returnToLoginStep()
{
    setStatus(versionStatus());
    setProcessing(false);
    emit forceFocus();
}

void LoginModel::handleLoginReply(const HttpResult &reply)
{
    HttpResult result = reply;
    if (!result.isSuccess()) {
        failLogin(result.errorString());
    } else {
        const QVariantMap row = result.firstRow();
        const QJsonArray tenants = QJsonValue::fromVariant(row.value(QStringLiteral("tenants"))).toArray();
        // The order of these checks matters: a tenant is settled first, then the code, then a new
        // password, and a reply that asks for none of them opens the session. With a tenant
        // already selected, a list of tenants in the reply is passed over.
        if (!tenants.isEmpty() && m_selectedTenantId.isEmpty()) {
            if (m_tenantsModel)
                m_tenantsModel->deleteLater();
            m_tenantsModel = new TenantsListModel(this);
            m_tenantsModel->setTenants(tenants);
            // A single tenant needs no question: its id is taken and the login sent again. With
            // two, the user is asked and selectTenant() goes on.
            if (m_tenantsModel->rowCount() == 1) {
                m_selectedTenantId = m_tenantsModel->data(m_tenantsModel->index(0), TenantsListModel::IdRole).toString();
                sendLoginLater();
            } else {
                emit tenantSelectionRequired();
            }
        } else if (row.value(QStringLiteral("verificationRequired")).toBool()) {
            emit twoFactorRequested(m_email);
        } else if (row.value(QStringLiteral("createNewPasswordRequired")).toBool()) {
            emit createNewPasswordRequired();
        } else {
            applySession(result);
        }
    }
    // A code serves one attempt. Emptying it here also lets the same digits count as a change, and
    // so be sent, when they are entered again.
    setTwoFactorCode(QString());
}

void LoginModel::applySession(const HttpResult &result)
{
    const QVariantMap row = result.firstRow();
    const QJsonObject reply = result.json.object();
    const QJsonObject user = reply.value(QLatin1String("user")).toObject();

    RightsChecker::instance().setUserId(uint(user.value(QLatin1String("id")).toVariant().toUInt()));

    // These two read the flattened row, where a nested value has a dotted key such as
    // "servicesEnabled.eld". The user, token and config are taken from the JSON itself, as whole
    // objects or arrays.
    auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    auto flag = [&row](const char *key) { return row.value(QLatin1String(key)).toBool(); };
    Config &settings = config();
    settings.setServerValue(Config::GoogleAnalytics4MeasurementId, text("googleAnalytics.measurementId"), 0);
    // The value arrives as Base64 text around encrypted bytes, so it is decoded first, then
    // decrypted, and last read as UTF-8.
    const QByteArray secret = decryptServerValue(QByteArray::fromBase64(text("googleAnalytics.apiSecret").toUtf8()));
    settings.setServerValue(Config::GoogleAnalytics4ApiSecret, QString::fromUtf8(secret), 0);
    settings.setServerValue(Config::TimeZone, text("timezone"), 0);
    settings.setServerValue(Config::TenantName, text("tenant"), 0);
    settings.setServerValue(Config::ServerVersion, text("serverVersion"), 0);
    settings.setServerValue(Config::FourkitesEnabled, flag("servicesEnabled.fourkites"), 0);
    settings.setServerValue(Config::MacropointEnabled, flag("servicesEnabled.macropoint"), 0);
    settings.setServerValue(Config::WexEnabled, flag("servicesEnabled.wexCapital"), 0);
    settings.setServerValue(Config::EldEnabled, flag("servicesEnabled.eld"), 0);
    settings.setServerValue(Config::ActiveEldProviders, row.value(QStringLiteral("roviloView")), 0);
    const QString emailFrom = text("defaultEmailFrom");
    // An empty sender in the reply does not overwrite the value already set.
    if (!emailFrom.isEmpty())
        settings.setServerValue(Config::DefaultSmtpEmailFrom, emailFrom, 0);

    HttpManager::instance()->setTokens(reply.value(QLatin1String("token")).toObject());
    HttpManager::instance()->setMediaCacheFolder(m_selectedTenantId);
    HighligtsManager::instance().setHighlights(row.value(QStringLiteral("highlights")).toList());
    WidgetsManager::instance()->setWidgets(row.value(QStringLiteral("widgets")).toList());
    settings.loadAfterLogin(reply.value(QLatin1String("config")).toArray());

    const QString login = user.value(QLatin1String("email")).toString();
    // The addresses are asked for after loadAfterLogin() has taken in the reply's configuration.
    // When both are empty there is nothing to show, and the login goes on even if consent is
    // required.
    if (flag("policiesConsentRequired")
        && (!settings.getTermsAndConditionsUrl().isEmpty() || !settings.getPrivacyPolicyUrl().isEmpty())) {
        emit showPoliciesDialog();
    } else {
        onAuthorize(login);
    }
    settings.setSessionOpen(true);
}

// The last step of a login, reached straight from applySession() or after the policies were
// accepted. The credentials are stored before authorized() is sent, so its receivers find the last
// login up to date.
void LoginModel::onAuthorize(const QString &email)
{
    storeCredentials(email);
    GoogleAnalyticsTracker::trackLogin(m_loginStopwatch.elapsed());
    emit authorized();
    setProcessing(false);
}

void LoginModel::selectTenant(const QString &id)
{
    // Stays selected through the following steps, such as a verification code, until failLogin()
    // clears it.
    m_selectedTenantId = id;
    sendLoginLater();
}

void LoginModel::onCreateNewPassword(const QString &newPassword)
{
    HttpParams body;
    body.insert(QStringLiteral("email"), m_email);
    body.insert(QStringLiteral("oldPassword"), m_password);
    body.insert(QStringLiteral("newPassword"), newPassword);

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Checked against the old password like a sign-in, and throttled like one.
    request->setRetryTooManyRequests(false);
    connect(
        request, &HttpRequest::finished, this,
        [this, newPassword](const HttpResult &result) {
            if (!result.isSuccess()) {
                emit error(result.errorString());
                returnToLoginStep();
                return;
            }
            // The form takes the new password before the login is repeated, so that login and the
            // password remembered afterwards both use it.
            setPassword(newPassword);
            sendLoginLater();
        },
        Qt::QueuedConnection);
    request->post(QStringLiteral("auth/create-new-password"), body);
}

// Goes on with a password that has been reset elsewhere: it replaces the one in the form and the
// login is sent with it.
void LoginModel::onPasswordReset(const QString &newPassword)
{
    setPassword(newPassword);
    sendLoginLater();
}

void LoginModel::acceptPoliciesAndLogin(const QString &email)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, email](const HttpResult &result) {
        if (!result.isSuccess()) {
            // Without a confirmed consent the login does not go on: the dialog is opened again,
            // then the reason is told.
            emit showPoliciesDialog();
            emit error(result.errorString());
            return;
        }
        onAuthorize(email);
    });
    request->post(QStringLiteral("users/confirm-policies"), HttpParams());
}

// Update check ---------------------------------------------------------------------

bool LoginModel::updateCheckRunning() const
{
    // Zero stands for no timer; any other number counts while the scheduler still has it active.
    return m_updateCheckTimer != 0 && HttpScheduler::instance()->isActive(m_updateCheckTimer);
}

void LoginModel::stopUpdateCheckTimer()
{
    if (m_updateCheckTimer != 0)
        HttpScheduler::instance()->stop(m_updateCheckTimer);
    m_updateCheckTimer = 0;
}

void LoginModel::checkForUpdates()
{
    setProcessing(true);
    setStatus(tr("Checking for updates..."));
    HttpScheduler::instance()->start(kUpdateCheckDelayMs, this, [this] {
        // Ends the timeout of an earlier check, so that it cannot give the form back in the middle
        // of this one.
        stopUpdateCheckTimer();
        m_updateCheckTimer = HttpScheduler::instance()->start(kUpdateCheckTimeoutMs, this, [this] {
            // The timer has fired, so its number is dropped. updateCheckRunning() is false from
            // here on, and an update announced later is not installed.
            m_updateCheckTimer = 0;
            returnToLoginStep();
        });
        Updater::instance().checkUpdates();
    });
}

void LoginModel::onNewUpdateAvailable(bool available)
{
    if (available && !updateCheckRunning())
        return; // the answer came after the login step was given back
    // Stopped after the test above, which needs the timer, and before an installation, which may
    // take longer than the timeout.
    stopUpdateCheckTimer();
    if (!available) {
        returnToLoginStep();
        return;
    }
    Updater &updater = Updater::instance();
    // An update that needs admin rights is not installed from here. The view is told and the form
    // comes back; startAdminUpdate() takes it further.
    if (updater.needAdminRights()) {
        emit adminUpdateRequired();
        returnToLoginStep();
        return;
    }
    setUpdating(true);
    updater.installUpdates();
}

void LoginModel::onUpdateInstalled(bool success)
{
    // quit() only asks the event loop to end, so the lines below still run. If the restart fails,
    // they also give the user the form back.
    if (success)
        restartProgram();
    setUpdating(false);
    returnToLoginStep();
}

void LoginModel::onUpdateError(int, const QString &err)
{
    if (!err.isEmpty())
        emit error(err);
    // Serves failures of the check and of the installation alike; setUpdating() does nothing if no
    // installation was running.
    setUpdating(false);
    returnToLoginStep();
}

void LoginModel::startAdminUpdate()
{
    // Where the system cannot elevate, the updater reports its error and we stay.
    if (Updater::instance().restartAsAdmin())
        QCoreApplication::quit();
}

void LoginModel::restartApplication()
{
    restartProgram();
}

void LoginModel::restartProgram()
{
    // The executable's own path: the first argument may be a bare name or relative
    // to a folder the program has left.
    const QString program = QCoreApplication::applicationFilePath();
    // The first argument is the program itself, which is passed separately: "app --x" is restarted
    // with "--x" alone.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QString reason;
    // This program quits after the new one has started; on failure it stays open and tells the
    // reason.
    if (!m_startProcess(program, arguments, QDir::currentPath(), &reason)) {
        emit error(tr("The program could not be restarted: %1").arg(reason));
        return;
    }
    QCoreApplication::quit();
}

#include "moc_loginmodel.cpp"
