/*
 * Runs a password reset as a small state machine: next() does the work that belongs to m_step, and
 * back() returns to an earlier step. Server calls go through post(), whose success callback may
 * move the step on, while a failed reply emits error and leaves the step as it was, so next() can
 * be called again. EnterEmail and CreateNewPassword queue the following next() themselves once
 * they have moved on.
 */
#include "gui/models/session/resetpasswordmodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"

#include <QTimer>

ResetPasswordModel::ResetPasswordModel(QObject *parent)
    : QObject(parent)
{
}

void ResetPasswordModel::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void ResetPasswordModel::setVerificationCode(const QString &code)
{
    if (m_verificationCode == code)
        return;
    m_verificationCode = code;
    emit verificationCodeChanged();
}

void ResetPasswordModel::setNewPassword(const QString &password)
{
    if (m_newPassword == password)
        return;
    m_newPassword = password;
    emit newPasswordChanged();
}

void ResetPasswordModel::setStep(uint step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
}

template<typename OnSuccess>
void ResetPasswordModel::post(const QString &path, const QVariantMap &body, OnSuccess onSuccess)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The model is the context object of the connection, so a reply that comes after its
    // destruction calls nothing.
    connect(request, &HttpRequest::finished, this, [this, onSuccess](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        onSuccess();
    });
    request->post(path, HttpParams(body));
}

void ResetPasswordModel::next()
{
    switch (m_step) {
    case EnterEmail:
        // The reset goes to the server the login of this profile uses.
        HttpManager::instance()->setHost(ConfigurationManager::instance().getStringValue(ConfigurationManager::ServerHost));
        setStep(SendVerificationCode);
        // Queued, so the handlers of stepChanged called directly are done before the new step
        // starts its request.
        QTimer::singleShot(0, this, &ResetPasswordModel::next);
        break;
    case SendVerificationCode:
        // This step is passed twice: without a code it asks the server to send one and stays here,
        // and with a code typed in the next call verifies it.
        if (m_verificationCode.isEmpty()) {
            post(QStringLiteral("auth/reset-password"), {{QStringLiteral("email"), m_email}}, [] {});
        } else {
            post(QStringLiteral("auth/reset-password-code-verify"),
                 {{QStringLiteral("email"), m_email}, {QStringLiteral("verificationCode"), m_verificationCode}},
                 [this] { setStep(CreateNewPassword); });
        }
        break;
    case CreateNewPassword:
        post(QStringLiteral("auth/confirm-reset-password"),
             {{QStringLiteral("email"), m_email},
              {QStringLiteral("password"), m_newPassword},
              {QStringLiteral("verificationCode"), m_verificationCode}},
             [this] {
                 setStep(Finish);
                 QTimer::singleShot(0, this, &ResetPasswordModel::next);
             });
        break;
    case Finish:
        emit passwordCreated();
        break;
    default:
        break;
    }
}

void ResetPasswordModel::back()
{
    m_email.clear();
    m_verificationCode.clear();
    emit emailChanged();
    emit verificationCodeChanged();

    // Step 3 goes to 2, 2 and 1 go to 0, and 0 stays. Step 2 skips 1 because the code was cleared
    // above and has to be requested again.
    uint step = m_step;
    if (step == CreateNewPassword)
        step = EnterEmail;
    else if (step > EnterEmail)
        --step;
    setStep(step);
}

#include "moc_resetpasswordmodel.cpp"
