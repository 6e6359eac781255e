#include "fakescanbackend.h"

#include "gui/tools/scanner/scanbackend.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>

// The scanners the scan page's own model finds, for the page tests ("tms.test"
// singleton ScanFixture): every model made after a call scans through a fake
// library with those devices.
//   ScanFixture.useScanners(count, pages)  `count` scanners with a flatbed and a
//                                          feeder ("Flatbed", "Feeder"); the first holds
//                                          one sheet per entry of `pages` (its caption)
//   ScanFixture.noScanners()               a library that lists no scanner
//   ScanFixture.shade(bytes)               grey value at the middle of a picture
class ScanFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ScanFixture() override { ScanBackend::setDefaultFactory({}); }

    Q_INVOKABLE void useScanners(int count, const QStringList &pages)
    {
        QList<FakeDevice> devices;
        for (int i = 0; i < count; ++i) {
            FakeDevice device;
            device.entry = {QStringLiteral("fake:%1").arg(i), QStringLiteral("Acme"),
                            QStringLiteral("Scanner %1").arg(i + 1)};
            if (i == 0) {
                for (const QString &caption : pages)
                    device.pages.append(sheet(caption));
            }
            devices.append(device);
        }
        ScanBackend::setDefaultFactory([devices] {
            auto state = std::make_shared<FakeScanState>();
            state->devices = devices;
            return std::make_unique<FakeScanBackend>(state);
        });
    }

    Q_INVOKABLE void noScanners() { useScanners(0, {}); }

    Q_INVOKABLE int shade(const QByteArray &picture) const
    {
        QImage image;
        if (!image.loadFromData(picture))
            return -1;
        return qGray(image.pixel(image.width() / 2, image.height() / 2));
    }

private:
    // A grey Letter sheet at 30 dpi: a heading with the caption, lines of text and
    // a dark band at its foot, so that a turned page shows which way it was turned.
    static FakePage sheet(const QString &caption)
    {
        QImage image(255, 330, QImage::Format_Grayscale8);
        image.fill(235);
        {
            QPainter painter(&image);
            QFont font = painter.font();
            font.setPixelSize(28);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor(40, 40, 40));
            painter.drawText(QRect(20, 16, 215, 40), Qt::AlignLeft | Qt::AlignVCenter, caption);
            for (int line = 0; line < 14; ++line)
                painter.fillRect(20, 80 + line * 14, line % 4 == 3 ? 120 : 215, 5, QColor(150, 150, 150));
            painter.fillRect(0, 300, 255, 30, QColor(70, 70, 70));
        }
        FakePage page;
        page.frame.format = ScanFrame::Gray;
        page.frame.pixelsPerLine = image.width();
        page.frame.bytesPerLine = image.width();
        page.frame.lines = image.height();
        page.frame.depth = 8;
        for (int y = 0; y < image.height(); ++y)
            page.bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width());
        return page;
    }
};

static void registerScanFixture()
{
    qmlRegisterSingletonType<ScanFixture>("tms.test", 1, 0, "ScanFixture",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new ScanFixture; });
}
Q_COREAPP_STARTUP_FUNCTION(registerScanFixture)

#include "scanfixture.moc"
