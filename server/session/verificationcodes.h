#pragma once

#include <QString>

namespace standin {

class Clock;
class Database;

// Six-digit codes for the second sign-in step and for password resets. Stored
// as hashes; a code expires after ten minutes and after five wrong tries. A new
// code replaces the previous one of the same purpose. Thread-safe.
class VerificationCodes
{
public:
    static constexpr qint64 kLifetimeSeconds = 600;
    static constexpr int kMaxAttempts = 5;

    enum class Check { Valid, Invalid, Expired };

    VerificationCodes(const Database &database, const Clock &clock);

    QString issue(qint64 userId, const QString &purpose);
    // Checks a code; a valid one is used up when `consume` is set. Wrong tries
    // count towards the limit.
    Check check(qint64 userId, const QString &purpose, const QString &code, bool consume);

private:
    const Database &m_db;
    const Clock &m_clock;
};

} // namespace standin
