#include "gui/models/tracking/rovilomodel.h"

#include "core/endpoints/serviceendpoints.h"

#include <QHostAddress>

RoviloModel::RoviloModel(QObject *parent)
    : QObject(parent)
{
}

void RoviloModel::setCredentials(const QString &login, const QString &password, const QString &unitId,
                                 const QString &host)
{
    m_login = login;
    m_password = password;
    m_host = host;
    QString address;
    if (unitId.isEmpty()) {
        address = homeAddress();
    } else {
        const QString base = host.isEmpty() ? defaultHost() : host;
        if (!base.isEmpty())
            address = base + QStringLiteral("/client/trucks/")
                      + QString::fromLatin1(QUrl::toPercentEncoding(unitId));
    }
    QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url))
        url = QUrl();
    if (url == m_urlPath)
        return;
    m_urlPath = url;
    emit urlPathChanged();
}

void RoviloModel::login(const QUrl &url)
{
    const QString home = homeAddress();
    if (home.isEmpty() || !isTrustedOrigin(url))
        return;
    if (url.toDisplayString() != QUrl(home + QStringLiteral("/login")).toDisplayString())
        return;
    emit runScript(QStringLiteral("document.getElementById('mat-input-0').value = '%1';"
                                  "document.getElementById('mat-input-1').value = '%2';"
                                  "document.getElementsByClassName('login-btn').item(0).click();")
                       .arg(quoted(m_login), quoted(m_password)));
}

QString RoviloModel::quoted(const QString &value)
{
    QString text;
    text.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'\'': text += QStringLiteral("\\'"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case 0x2028: text += QStringLiteral("\\u2028"); break;
        case 0x2029: text += QStringLiteral("\\u2029"); break;
        default: text += c;
        }
    }
    return text;
}

QString RoviloModel::defaultHost() const
{
    return m_defaultHost.isEmpty() ? ServiceEndpoints::roviloHost() : m_defaultHost;
}

QString RoviloModel::homeAddress() const
{
    if (!m_host.isEmpty())
        return m_host;
    const QString base = defaultHost();
    return base.isEmpty() ? QString() : base + QStringLiteral("/client/trucks");
}

bool RoviloModel::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

// The password is typed into the page only where it cannot be read on the way:
// an https page, or a page of this machine.
bool RoviloModel::isTrustedOrigin(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

#include "moc_rovilomodel.cpp"
