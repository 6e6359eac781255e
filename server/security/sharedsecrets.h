#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// The constants client and server share for protected values: a 32-byte
// constant and a 5-byte suffix, kept in an INI file outside the source:
//   [ProtectedValues]
//   Constant=<64 hex digits>
//   Suffix=<10 hex digits>
// The file is named by VELQUOR_SHARED_SECRETS, else it is
// <generic config location>/velquor/shared-secrets.ini.
class SharedSecrets
{
public:
    static QString defaultPath();

    bool load(const QString &path, QString *error);
    const QByteArray &constant() const { return m_constant; }
    const QByteArray &suffix() const { return m_suffix; }

private:
    QByteArray m_constant;
    QByteArray m_suffix;
};

} // namespace standin
