#include "core/settings/configurationmanager.h"
#include "gui/tools/documents/printengine.h"
#include "gui/tools/documents/printerprovider.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSettings>

namespace {

// The printers of this computer: a label printer beside an office one.
class WalkPrinters : public PrinterProvider
{
public:
    QStringList printerNames() const override
    {
        return {QStringLiteral("Office LaserJet"), QStringLiteral("Zebra ZD420 Labels")};
    }
};

} // namespace

// What the preferences walk reads beside the stand-in:
//   PreferencesWalk.storedLocally(key)  the "[settings]" value of key as the
//                                      configuration file on disk holds it now
//                                      (what the client reads when it starts again)
class PreferencesWalk : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QVariant storedLocally(const QString &key) const
    {
        QSettings ini(ConfigurationManager::instance().filePath(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("settings"));
        return ini.value(key);
    }
};

static void registerPreferencesWalk()
{
    PrintEngine::instance()->setPrinterProvider(std::make_shared<WalkPrinters>());
    qmlRegisterSingletonType<PreferencesWalk>("tms.test", 1, 0, "PreferencesWalk",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new PreferencesWalk; });
}
Q_COREAPP_STARTUP_FUNCTION(registerPreferencesWalk)

#include "preferenceswalk.moc"
