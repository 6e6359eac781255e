#pragma once

#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tenants/tenantslistmodel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class HttpResult;

// The model behind the login page: what the user types, the connection profiles, the
// login request and the steps the server may ask for (tenant choice, two-factor code,
// a new password, consent to the policies), the hand-over of the granted session to
// the rest of the program, the remembered password and the update check of the page.
class LoginModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString twoFactorCode READ twoFactorCode WRITE setTwoFactorCode NOTIFY twoFactorCodeChanged)
    Q_PROPERTY(bool remember READ remember WRITE setRemember NOTIFY rememberChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool updating READ updating WRITE setUpdating NOTIFY updatingChanged)
    Q_PROPERTY(QString profile READ profile WRITE setProfile NOTIFY profileChanged)
    Q_PROPERTY(QString profileHost READ profileHost NOTIFY profileChanged)
    Q_PROPERTY(ComboBoxListModel *profileModel READ profileModel WRITE setProfileModel NOTIFY profileModelChanged)
    Q_PROPERTY(TenantsListModel *tenantsModel READ tenantsModel WRITE setTenantsModel NOTIFY tenantSelectionRequired)
    Q_PROPERTY(bool isReleaseBuild READ isReleaseBuild CONSTANT)

public:
    explicit LoginModel(QObject *parent = nullptr);
    ~LoginModel() override;

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString twoFactorCode() const { return m_twoFactorCode; }
    void setTwoFactorCode(const QString &code);
    bool remember() const { return m_remember; }
    void setRemember(bool remember);
    QString status() const { return m_status; }
    void setStatus(const QString &status);
    bool processing() const { return m_processing; }
    void setProcessing(bool processing);
    bool updating() const { return m_updating; }
    void setUpdating(bool updating);
    QString profile() const { return m_profile; }
    void setProfile(const QString &profile);
    QString profileHost() const;
    ComboBoxListModel *profileModel() const { return m_profileModel; }
    void setProfileModel(ComboBoxListModel *model);
    TenantsListModel *tenantsModel() const { return m_tenantsModel; }
    void setTenantsModel(TenantsListModel *model);
    bool isReleaseBuild() const { return m_isReleaseBuild; }

    Q_INVOKABLE void authorize();
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void startAdminUpdate();
    Q_INVOKABLE void updateProfiles();
    Q_INVOKABLE void addProfile(const QString &name, const QString &host);
    Q_INVOKABLE void editProfile(const QString &host);
    Q_INVOKABLE void deleteProfile();
    Q_INVOKABLE void restartApplication();
    Q_INVOKABLE void onAuthorize(const QString &email = QString());
    Q_INVOKABLE void onCreateNewPassword(const QString &newPassword);
    Q_INVOKABLE void onPasswordReset(const QString &newPassword);
    Q_INVOKABLE void selectTenant(const QString &id);
    Q_INVOKABLE void returnToLoginStep();
    Q_INVOKABLE void acceptPoliciesAndLogin(const QString &email = QString());

    // Starts `program` detached with `arguments` in `folder`; false with the reason in
    // *error when it could not be started.
    using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments,
                                              const QString &folder, QString *error)>;
    // How the program starts itself again after an update; tests replace it
    // (an empty starter brings back the real one).
    void setProcessStarter(ProcessStarter starter);
    // The selected tenant of this login; empty until chosen.
    QString selectedTenantId() const { return m_selectedTenantId; }
    // Whether the update check of the page still waits for its answer.
    bool updateCheckRunning() const;

public slots:
    void onNewUpdateAvailable(bool available);
    void onUpdateInstalled(bool success);
    void onUpdateError(int code, const QString &err);

signals:
    void emailChanged();
    void passwordChanged();
    void twoFactorCodeChanged();
    void rememberChanged();
    void statusChanged();
    void processingChanged();
    void updatingChanged();
    void profileChanged();
    void profileModelChanged();

    void authorized();
    void error(const QString &error);
    void adminUpdateRequired();
    void forceFocus();
    void twoFactorRequested(const QString &email);
    void tenantSelectionRequired();
    void showPoliciesDialog();
    void createNewPasswordRequired();

private:
    void loadCredentials();
    void storeCredentials(const QString &email);
    QString credentialService() const;
    void sendLogin();
    void sendLoginLater();
    void failLogin(const QString &message);
    void handleLoginReply(const HttpResult &result);
    void applySession(const HttpResult &result);
    void stopUpdateCheckTimer();
    // Starts the program again and quits; when the start fails the error is shown
    // and the program stays.
    void restartProgram();
    QString versionStatus() const;

    QString m_email;
    QString m_password;
    QString m_twoFactorCode;
    bool m_remember = false;
    int m_credentialsRead = 0; // the remembered password's last read; password or "remember" edits move it on
    QString m_status;
    bool m_processing = false;
    bool m_updating = false;
    QString m_profile;
    QString m_selectedTenantId;
    QElapsedTimer m_loginStopwatch;
    ComboBoxListModel *m_profileModel = nullptr;
    TenantsListModel *m_tenantsModel = nullptr;
    quint64 m_updateCheckTimer = 0;
    const bool m_isReleaseBuild;
    ProcessStarter m_startProcess;
};
