#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The two constants the client shares with the service's server for protected
// values: a 32-byte constant and a 5-byte suffix. They are not part of the
// program; they come from an INI file shared with the server:
//
//   [ProtectedValues]
//   Constant=<64 hex digits>
//   Suffix=<10 hex digits>
//
// The file is named by the environment variable VELQUOR_SHARED_SECRETS, or else
// lies at <generic config folder>/velquor/shared-secrets.ini.
class SharedSecrets
{
public:
    static constexpr int kConstantSize = 32;
    static constexpr int kSuffixSize = 5;

    // Where the constants are read from.
    static QString filePath();

    // The constants of the file, or nothing when the file is missing or malformed
    // (a warning is written the first time that happens in the process).
    static std::optional<SharedSecrets> load();
    static std::optional<SharedSecrets> load(const QString &path);

    QByteArray constant() const { return m_constant; }
    QByteArray suffix() const { return m_suffix; }

private:
    SharedSecrets(const QByteArray &constant, const QByteArray &suffix);

    QByteArray m_constant;
    QByteArray m_suffix;
};
