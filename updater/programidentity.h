#pragma once

#include <QCoreApplication>

// The identity of the updater program. Its name and organisation are the client's,
// so it reads the client's settings (the update repository among them).
namespace updater::ProgramIdentity {

inline constexpr char kVersion[] = "1.0.1";
inline constexpr char kApplicationName[] = "Velquor TMS";
inline constexpr char kOrganizationName[] = "Oxmere";

inline void apply()
{
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(kOrganizationName));
}

} // namespace updater::ProgramIdentity
