#include "core/settings/configurationmanager.h"
#include "gui/tools/documents/printengine.h"
#include "gui/tools/documents/printerprovider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>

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
//   PreferencesWalk.pngFile(name, color) a small PNG picture in a folder of its own,
//                                      as a user would pick from disk; its path
//   PreferencesWalk.fileBytes(path)      what that file holds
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

    Q_INVOKABLE QString pngFile(const QString &name, const QString &color)
    {
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(QColor(color));
        const QString path = m_folder.filePath(name);
        return image.save(path, "PNG") ? path : QString();
    }

    Q_INVOKABLE QByteArray fileBytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_folder;
};

static void registerPreferencesWalk()
{
    PrintEngine::instance()->setPrinterProvider(std::make_shared<WalkPrinters>());
    qmlRegisterSingletonType<PreferencesWalk>("tms.test", 1, 0, "PreferencesWalk",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new PreferencesWalk; });
}
Q_COREAPP_STARTUP_FUNCTION(registerPreferencesWalk)

#include "preferenceswalk.moc"
