#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The ELD provider's GPS tracking application in a web view: the address to open
// (the trucks overview or one truck) and, when the view arrives at the
// application's login page, the script that signs the user in with the account's
// login and password. The credentials are kept in memory only.
class RoviloModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl urlPath READ urlPath NOTIFY urlPathChanged)

public:
    explicit RoviloModel(QObject *parent = nullptr);

    QUrl urlPath() const { return m_urlPath; }

    // An empty host means the application's default address. An address that is
    // not http(s) opens no page.
    Q_INVOKABLE void setCredentials(const QString &login, const QString &password, const QString &unitId,
                                    const QString &host);
    // Emits the sign-in script when `url` is the application's login page, served
    // over https or from this machine.
    Q_INVOKABLE void login(const QUrl &url);

    // The content of a single-quoted script string that reads as `value`.
    static QString quoted(const QString &value);
    // The default address the model uses; empty: ServiceEndpoints::roviloHost().
    void setDefaultHost(const QString &host) { m_defaultHost = host; }

signals:
    void urlPathChanged();
    void runScript(QString script);

private:
    QString defaultHost() const;
    QString homeAddress() const;
    static bool isWebAddress(const QUrl &url);
    static bool isTrustedOrigin(const QUrl &url);

    QUrl m_urlPath;
    QString m_login;
    QString m_password;
    QString m_host;
    QString m_defaultHost;
};
