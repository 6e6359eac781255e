#pragma once

#include "server/session/accessclaims.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

namespace standin {

class Clock;

// Signs and checks access tokens: three dot-separated parts in standard Base64
// (header, claims, HMAC-SHA256 of the first two), the claims carrying what the
// client reads ("userType", "userRights", "customerParseEnable", "smsEnabled",
// "emailEnabled") and what the server needs (user, tenant, session, expiry).
// Thread-safe.
class TokenService
{
public:
    TokenService(const QByteArray &signingKey, const Clock &clock, int lifetimeSeconds);

    // Reads the signing key from the data folder, creating it on first start.
    static bool loadOrCreateKey(const QString &dataFolder, QByteArray *key, QString *error);

    int lifetimeSeconds() const { return m_lifetime; }
    // Fills issuedAt and expiresAt from the clock.
    QString issue(AccessClaims claims) const;
    // The claims of a genuine, unexpired token; otherwise nothing, with the reason.
    // The claims of tokens already found genuine are kept (a few thousand), so a
    // session's next calls skip the signature and the decoding; the expiry is
    // checked every time.
    std::optional<AccessClaims> verify(const QString &token, QString *reason) const;

private:
    static constexpr qsizetype kMaxKnownTokens = 4096;

    QByteArray sign(const QByteArray &signedPart) const;
    std::optional<AccessClaims> decode(const QByteArray &raw, QString *reason) const;

    QByteArray m_key;
    const Clock &m_clock;
    int m_lifetime;
    mutable QMutex m_knownMutex;
    mutable QHash<QByteArray, AccessClaims> m_known;
};

} // namespace standin
