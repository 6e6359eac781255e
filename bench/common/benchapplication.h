#pragma once

#include "temporaryhome.h"

#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QLocale>

// The process a benchmark runs in: the program's identity and locale, a temporary
// home, and the configuration (company time zone "America/Chicago") made up front.
class BenchApplication
{
public:
    BenchApplication(int &argc, char **argv)
        : m_zoneSet(setZone())
        , m_app(argc, argv)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
        QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ConfigurationManager::instance();
    }

private:
    // Without TZ, glibc reads /etc/localtime again on every local-time conversion
    // (Qt calls tzset() each time), which costs some 3 us per call and would hide our
    // own figures. ":/etc/localtime" names the same zone, read once.
    static bool setZone()
    {
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", ":/etc/localtime");
        return true;
    }

    bool m_zoneSet;
    TemporaryHome m_home;
    QCoreApplication m_app;
};
