#pragma once

#include <QObject>
#include <QString>

#include <functional>

class EditModel;
class QQuickWebEngineProfile;

// The sign-in of a provider account that signs in through the service's server
// (an outside OAuth page shown in a web view): the web profile of that view, the
// request for the authorization address, the conclusion from the address at which
// the view ended, the sign-out, and the account editor's sign-in flags. Every such
// account editor owns one; its messages go out as the editor's errors.
class ProviderSignIn : public QObject
{
    Q_OBJECT

public:
    // account is also the parent; setLoggedIn stores the account's signed-in state
    // and announces it.
    ProviderSignIn(EditModel *account, std::function<void(bool loggedIn)> setLoggedIn);

    // Created on the first call, owned by this object, so that code which never
    // shows the view needs no web engine; it keeps no HTTP cache, so no page of
    // a finished sign-in is kept.
    QQuickWebEngineProfile *profile();

    // False while a sign-in or sign-out is under way.
    bool connectButtonEnabled() const { return m_connectButtonEnabled; }
    void setConnectButtonEnabled(bool enabled);
    // True while the sign-in popup is at work.
    bool processing() const { return m_processing; }
    void setProcessing(bool processing);

    // GET loginUrl through a network manager of its own, with the signed-in user's
    // bearer token and the client headers, redirects not followed: a 302 to an http(s)
    // address emits authorized(true, <Location>); anything else emits authorized(false, ""), ends
    // the sign-in and reports "Could not load login page!".
    void authorize(const QString &loginUrl);
    // Signs the account in when the address at which the sign-in ended is the
    // service's own (scheme, host and port of the API) and reports success
    // ("connected=1"), out otherwise with the failure told, and ends the
    // sign-in.
    void conclude(const QString &url);
    // POST "<collection>/<account id>/logout" with an empty object, answered on a
    // later pass of the event loop: success signs the account out, a refusal is
    // reported and leaves it signed in; the button comes back either way.
    void logout(const QString &collection);

signals:
    void authorized(bool success, const QString &url);
    void connectButtonEnabledChanged();
    void processingChanged();

private:
    // The sign-in is over: the button back, no longer busy.
    void finish();

    EditModel *m_account = nullptr;
    std::function<void(bool)> m_setLoggedIn;
    QQuickWebEngineProfile *m_profile = nullptr;
    bool m_connectButtonEnabled = true;
    bool m_processing = false;
};
