#include "core/app/appinfo.h"

namespace AppInfo {

QString versionWithBuild()
{
    return QStringLiteral("%1 (Build %2)").arg(QLatin1String(kVersion)).arg(kBuildNumber);
}

QString qtVersion()
{
    return QStringLiteral(QT_VERSION_STR);
}

} // namespace AppInfo
