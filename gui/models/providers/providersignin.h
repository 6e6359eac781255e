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
// account editor owns one for its kind; its messages go out as the editor's errors.
class ProviderSignIn : public QObject
{
    Q_OBJECT

public:
    // The kinds of account that sign in at their provider's pages.
    enum class Kind { QuickBooks, FuelCard, Factoring, Email, Eld, LoadBoard };

    // What differs between the kinds.
    struct KindTraits
    {
        // The server's collection of the accounts ("load-board-providers").
        QString collection;
        // The editor's signal (bool success, QString url) that tells the outcome of
        // authorize(); the editor names its invokable after it.
        const char *authorizedSignal;
        // The provider's word of the callback path "/<word>/callback"; empty where
        // the account's provider chooses it (e-mail accounts).
        QString callbackWord;
        // Whether unsaved edits keep the Connect button off.
        bool editsBlockConnect;
        // Whether a sign-in or sign-out reloads the record (instead of announcing
        // the changed flag only).
        bool reloadsRecord;
    };
    static const KindTraits &traits(Kind kind);

    // account is also the parent; setLoggedIn stores the account's signed-in state
    // and announces it.
    ProviderSignIn(Kind kind, EditModel *account, std::function<void(bool loggedIn)> setLoggedIn);

    const KindTraits &traits() const { return traits(m_kind); }

    // Created on the first call, owned by this object, so that code which never
    // shows the view needs no web engine; it keeps no HTTP cache, so no page of
    // a finished sign-in is kept.
    QQuickWebEngineProfile *profile();

    // "<API base address><collection>/<account id>/login" as it was when the record
    // was last read (updateLoginUrl); empty for a new record.
    QString loginUrl() const { return m_loginUrl; }
    // Builds loginUrl from the account's id; the editor calls it each time its record
    // is read from a reply.
    void updateLoginUrl();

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
    void authorize();
    // Signs the account in when the address at which the sign-in ended is the
    // service's own (scheme, host and port of the API) and reports success
    // ("connected=1"), out otherwise with the failure told, and ends the
    // sign-in.
    void conclude(const QString &url);
    // POST "<collection>/<account id>/logout" with an empty object, answered on a
    // later pass of the event loop: success signs the account out, a refusal is
    // reported and leaves it signed in; the button comes back either way.
    void logout();

signals:
    void authorized(bool success, const QString &url);
    void connectButtonEnabledChanged();
    void processingChanged();

private:
    // The sign-in is over: the button back, no longer busy.
    void finish();
    // Stores the new state, and reloads the record where the kind asks for it.
    void changeLoggedIn(bool loggedIn);

    Kind m_kind;
    EditModel *m_account = nullptr;
    std::function<void(bool)> m_setLoggedIn;
    QQuickWebEngineProfile *m_profile = nullptr;
    QString m_loginUrl;
    bool m_connectButtonEnabled = true;
    bool m_processing = false;
};
