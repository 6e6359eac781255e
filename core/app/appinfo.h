#pragma once

#include <QString>

// The program's identity and the values fixed at build time.
namespace AppInfo {

inline constexpr char kVersion[] = TMS_APP_VERSION;
inline constexpr int kBuildNumber = TMS_BUILD_NUMBER;
inline constexpr char kApplicationName[] = "Velquor TMS";
inline constexpr char kOrganizationName[] = "Oxmere";
inline constexpr char kReleaseModeProperty[] = "ReleaseMode";
inline constexpr char kCopyright[] = TMS_COPYRIGHT;
// The server address that release builds sign in to (a build setting).
inline constexpr char kServerUrl[] = TMS_SERVER_URL;

// "10.26.1 (Build 2149)"
QString versionWithBuild();
// The version of Qt the program was built with.
QString qtVersion();

} // namespace AppInfo
