#include "../common/answeringfiledialog.h"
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
//   PreferencesWalk.byteCount(bytes)     how many bytes a page was handed
//   PreferencesWalk.sizedPngFile(name, color, size) a PNG picture made exactly size bytes
//                                      long (padding behind its end), or "" when too small
//   PreferencesWalk.textFile(name)       a file that is no picture, named like one
//   PreferencesWalk.answerFileDialogs(path) every file dialog chooses path ("" ends it)
//   PreferencesWalk.isGrey(bytes)        the picture's pixels are all grey (red = green = blue)
//   PreferencesWalk.isGreyDataUrl(url)   the same of a picture given as a data URL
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

    Q_INVOKABLE int byteCount(const QByteArray &bytes) const { return int(bytes.size()); }

    Q_INVOKABLE QString sizedPngFile(const QString &name, const QString &color, int size)
    {
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(QColor(color));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (bytes.size() > size)
            return {};
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        return write(name, bytes);
    }

    Q_INVOKABLE QString textFile(const QString &name)
    {
        return write(name, QByteArrayLiteral("Northwind Freight, not a picture\n"));
    }

    Q_INVOKABLE void answerFileDialogs(const QString &path) const
    {
        if (path.isEmpty())
            FileDialogBackend::setFactory({});
        else
            FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
    }

    Q_INVOKABLE bool isGreyDataUrl(const QString &url) const
    {
        const qsizetype comma = url.indexOf(QLatin1Char(','));
        return comma > 0 && isGrey(QByteArray::fromBase64(url.mid(comma + 1).toLatin1()));
    }

    Q_INVOKABLE bool isGrey(const QByteArray &bytes) const
    {
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.red() != pixel.green() || pixel.green() != pixel.blue())
                    return false;
            }
        }
        return true;
    }

private:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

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
