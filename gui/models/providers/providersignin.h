#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QQuickWebEngineProfile;

// The sign-in of a provider account that signs in through the service's server
// (an outside OAuth page shown in a web view): the web profile of that view, the
// request for the authorization address, the conclusion from the address at which
// the view ended, and the sign-out. Every such account editor owns one.
class ProviderSignIn : public QObject
{
    Q_OBJECT

public:
    explicit ProviderSignIn(QObject *parent = nullptr);

    // Created on the first call, with default settings, owned by this object, so
    // that code which never shows the view needs no web engine.
    QQuickWebEngineProfile *profile();

    // GET loginUrl through a network manager of its own, with the signed-in user's
    // bearer token and the client headers, redirects not followed: a 302 emits
    // authorized(true, <Location>), anything else authorized(false, "").
    void authorize(const QString &loginUrl);
    // Whether the address at which the sign-in ended reports success ("connected=1");
    // clears the profile's HTTP cache first. error gets the failure text.
    bool conclude(const QString &url, QString &error);
    // POST path with an empty object; done gets the reply's error text (empty on
    // success). Nothing runs once this object is gone.
    void logout(const QString &path, std::function<void(const QString &errorText)> done);

signals:
    void authorized(bool success, const QString &url);

private:
    QQuickWebEngineProfile *m_profile = nullptr;
};
