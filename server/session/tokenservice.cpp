#include "server/session/tokenservice.h"

#include "server/app/clock.h"
#include "server/http/jsonwriter.h"
#include "server/security/constanttime.h"
#include "server/security/digest.h"
#include "server/security/securerandom.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace standin {

namespace {

constexpr int kKeySize = 32;
const char kKeyFile[] = "token-signing.key";

// The claims a token carries, as the compact JSON of their object (its keys in
// their order): what the client reads and what the server needs back.
QByteArray payloadOf(const AccessClaims &claims)
{
    QByteArray out;
    out.reserve(256);
    auto key = [&out](const char *name) {
        out += out.isEmpty() ? "{\"" : ",\"";
        out += name;
        out += "\":";
    };
    auto flag = [&out](bool on) { out += on ? "true" : "false"; };
    key("customerParseEnable");
    flag(claims.customerParseEnable);
    key("emailEnabled");
    flag(claims.emailEnabled);
    key("exp");
    JsonWriter::appendInteger(out, claims.expiresAt);
    key("iat");
    JsonWriter::appendInteger(out, claims.issuedAt);
    key("sid");
    JsonWriter::appendString(out, claims.sessionId);
    key("smsEnabled");
    flag(claims.smsEnabled);
    key("staff");
    flag(claims.staff);
    key("sub");
    JsonWriter::appendString(out, QString::number(claims.userId));
    key("tenant");
    JsonWriter::appendString(out, claims.tenant);
    key("userRights");
    JsonWriter::appendString(out, claims.rights);
    key("userType");
    JsonWriter::appendInteger(out, claims.userType);
    out += '}';
    return out;
}


} // namespace

TokenService::TokenService(const QByteArray &signingKey, const Clock &clock, int lifetimeSeconds)
    : m_key(signingKey), m_clock(clock), m_lifetime(lifetimeSeconds)
{
}

bool TokenService::loadOrCreateKey(const QString &dataFolder, QByteArray *key, QString *error)
{
    const QString path = QDir(dataFolder).filePath(QString::fromLatin1(kKeyFile));
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Cannot read the token signing key %1: %2").arg(path, existing.errorString());
            return false;
        }
        const QByteArray stored = QByteArray::fromHex(existing.readAll().trimmed());
        if (stored.size() != kKeySize) {
            *error = QStringLiteral("The token signing key %1 is malformed; delete it to make a new one.").arg(path);
            return false;
        }
        *key = stored;
        return true;
    }
    const QByteArray fresh = SecureRandom::bytes(kKeySize);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot create the token signing key %1: %2").arg(path, file.errorString());
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(fresh.toHex() + '\n');
    if (!file.commit()) {
        *error = QStringLiteral("Cannot write the token signing key %1: %2").arg(path, file.errorString());
        return false;
    }
    *key = fresh;
    return true;
}

QByteArray TokenService::sign(const QByteArray &signedPart) const
{
    return Digest::hmacSha256(m_key, signedPart);
}

QString TokenService::issue(AccessClaims claims) const
{
    claims.issuedAt = m_clock.nowSeconds();
    claims.expiresAt = claims.issuedAt + m_lifetime;
    static const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64();
    const QByteArray signedPart = header + '.' + payloadOf(claims).toBase64();
    return QString::fromLatin1(signedPart + '.' + sign(signedPart).toBase64());
}

std::optional<AccessClaims> TokenService::verify(const QString &token, QString *reason) const
{
    const QByteArray raw = token.toLatin1();
    std::optional<AccessClaims> claims;
    {
        QMutexLocker lock(&m_knownMutex);
        if (const auto it = m_known.constFind(raw); it != m_known.constEnd())
            claims = it.value();
    }
    if (!claims) {
        claims = decode(raw, reason);
        if (!claims)
            return std::nullopt;
        QMutexLocker lock(&m_knownMutex);
        if (m_known.size() >= kMaxKnownTokens)
            m_known.clear();
        m_known.insert(raw, *claims);
    }
    if (claims->expiresAt <= m_clock.nowSeconds()) {
        *reason = QStringLiteral("The access token has expired.");
        return std::nullopt;
    }
    return claims;
}

// The claims of a token whose signature holds (expired or not).
std::optional<AccessClaims> TokenService::decode(const QByteArray &raw, QString *reason) const
{
    const QList<QByteArray> parts = raw.split('.');
    if (parts.size() != 3 || parts[2].isEmpty()) {
        *reason = QStringLiteral("The access token is malformed.");
        return std::nullopt;
    }
    const QByteArray signedPart = parts[0] + '.' + parts[1];
    const auto signature = QByteArray::fromBase64Encoding(parts[2], QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !equalConstantTime(sign(signedPart), *signature)) {
        *reason = QStringLiteral("The access token is not valid.");
        return std::nullopt;
    }
    const QJsonObject payload = QJsonDocument::fromJson(QByteArray::fromBase64(parts[1])).object();
    AccessClaims claims;
    claims.userId = payload.value(QStringLiteral("sub")).toString().toLongLong();
    claims.tenant = payload.value(QStringLiteral("tenant")).toString();
    claims.userType = payload.value(QStringLiteral("userType")).toInt();
    claims.rights = payload.value(QStringLiteral("userRights")).toString();
    claims.customerParseEnable = payload.value(QStringLiteral("customerParseEnable")).toBool();
    claims.smsEnabled = payload.value(QStringLiteral("smsEnabled")).toBool();
    claims.emailEnabled = payload.value(QStringLiteral("emailEnabled")).toBool();
    claims.staff = payload.value(QStringLiteral("staff")).toBool();
    claims.sessionId = payload.value(QStringLiteral("sid")).toString();
    claims.issuedAt = payload.value(QStringLiteral("iat")).toInteger();
    claims.expiresAt = payload.value(QStringLiteral("exp")).toInteger();
    if (claims.userId <= 0 || claims.tenant.isEmpty()) {
        *reason = QStringLiteral("The access token is not valid.");
        return std::nullopt;
    }
    return claims;
}

} // namespace standin
