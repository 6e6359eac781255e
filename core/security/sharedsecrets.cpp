/*
 * Reads the two shared constants from an INI file and hands them out only when both are well
 * formed. Each load() reads the settings afresh and keeps no copy, so a later call can succeed
 * after the file has been put right.
 */
#include "core/security/sharedsecrets.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>

namespace {

std::atomic_bool warned{false};

void warnOnce(const QString &path, const char *reason)
{
    // exchange() lets only the first caller through, even across threads. The flag is shared by
    // all the reasons, so a later, different problem stays silent.
    if (!warned.exchange(true))
        qWarning("Protected values cannot be read: %s (%s)", reason, qPrintable(QDir::toNativeSeparators(path)));
}

// Exactly `size` bytes written as 2 * size hex digits, else empty.
QByteArray fromHex(const QString &text, int size)
{
    if (text.size() != 2 * size)
        return {};
    // QByteArray::fromHex skips characters it does not know, which would shorten the result
    // unnoticed; hence the check beforehand. For 5 bytes the text must have exactly 10 characters.
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return {};
    }
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

SharedSecrets::SharedSecrets(const QByteArray &constant, const QByteArray &suffix)
    : m_constant(constant)
    , m_suffix(suffix)
{
}

QString SharedSecrets::filePath()
{
    const QString fromEnvironment = qEnvironmentVariable("VELQUOR_SHARED_SECRETS");
    // A variable set to nothing counts as unset.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/velquor/shared-secrets.ini");
}

std::optional<SharedSecrets> SharedSecrets::load()
{
    return load(filePath());
}

std::optional<SharedSecrets> SharedSecrets::load(const QString &path)
{
    // Checked first because QSettings reports no error for a file that does not exist.
    if (!QFileInfo(path).isFile()) {
        warnOnce(path, "the shared-secrets file is missing");
        return std::nullopt;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        warnOnce(path, "the shared-secrets file is malformed");
        return std::nullopt;
    }
    file.beginGroup(QStringLiteral("ProtectedValues"));
    const QByteArray constant = fromHex(file.value(QStringLiteral("Constant")).toString(), kConstantSize);
    const QByteArray suffix = fromHex(file.value(QStringLiteral("Suffix")).toString(), kSuffixSize);
    if (constant.isEmpty() || suffix.isEmpty()) {
        warnOnce(path, "the shared-secrets file lacks a valid Constant or Suffix");
        return std::nullopt;
    }
    return SharedSecrets(constant, suffix);
}
