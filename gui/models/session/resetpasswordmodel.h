#pragma once

#include <QObject>
#include <QString>

class HttpResult;

// Runs the forgotten-password dialog step by step: a verification code sent to the
// e-mail address, the code checked, the new password set. The dialog then hands the
// new password to the login model.
class ResetPasswordModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString verificationCode READ verificationCode WRITE setVerificationCode NOTIFY verificationCodeChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(uint step READ step WRITE setStep NOTIFY stepChanged)

public:
    enum ResetPasswordStep {
        EnterEmail = 0,
        SendVerificationCode = 1,
        CreateNewPassword = 2,
        Finish = 3,
    };
    Q_ENUM(ResetPasswordStep)

    explicit ResetPasswordModel(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString verificationCode() const { return m_verificationCode; }
    void setVerificationCode(const QString &code);
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &password);
    uint step() const { return m_step; }
    void setStep(uint step);

    Q_INVOKABLE void next();
    Q_INVOKABLE void back();

signals:
    void emailChanged();
    void verificationCodeChanged();
    void newPasswordChanged();
    void stepChanged();
    void error(const QString &error);
    void passwordCreated();
    // For the page, which closes the dialog on it.
    void emailNotFound();

private:
    template<typename OnSuccess>
    void post(const QString &path, const QVariantMap &body, OnSuccess onSuccess);

    QString m_email;
    QString m_verificationCode;
    QString m_newPassword;
    uint m_step = EnterEmail;
};
