/*
 * Locates and reads the ini file that holds the two shared hex values. load() assigns the members
 * only after both values have passed readHex(), so a failed load leaves the earlier ones in place.
 */
#include "server/security/sharedsecrets.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace standin {

namespace {

// Wants exactly two characters per byte, such as 10 for 5 bytes, and returns an empty array
// otherwise. The character check is needed because fromHex() skips invalid characters instead of
// failing.
QByteArray readHex(const QString &text, int bytes)
{
    if (text.size() != bytes * 2)
        return {};
    for (const QChar c : text) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return {};
    }
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

QString SharedSecrets::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("VELQUOR_SHARED_SECRETS");
    // A variable that is set but empty counts as unset.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/velquor/shared-secrets.ini");
}

bool SharedSecrets::load(const QString &path, QString *error)
{
    // Checked first because QSettings treats a missing file as an empty one, which would be
    // reported as malformed. `error` must not be null.
    if (!QFileInfo(path).isReadable()) {
        *error = QStringLiteral("The shared secrets file %1 is missing or unreadable. "
                                "./run creates one; or name one with VELQUOR_SHARED_SECRETS.")
                     .arg(path);
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ProtectedValues"));
    const QByteArray constant = readHex(ini.value(QStringLiteral("Constant")).toString().trimmed(), 32);
    const QByteArray suffix = readHex(ini.value(QStringLiteral("Suffix")).toString().trimmed(), 5);
    if (ini.status() != QSettings::NoError || constant.isEmpty() || suffix.isEmpty()) {
        *error = QStringLiteral("The shared secrets file %1 is malformed: [ProtectedValues] needs "
                                "Constant=<64 hex digits> and Suffix=<10 hex digits>.")
                     .arg(path);
        return false;
    }
    m_constant = constant;
    m_suffix = suffix;
    return true;
}

} // namespace standin
