/*
 * Checks two controls from the outside: a controller that turns a list of URLs into ordered file
 * or error signals, and a quick item that decodes image bytes and fits the picture into a box.
 * Table-driven tests take their rows from the slot of the same name ending in _data, which QtTest
 * runs first. The drop rows hold URLs into a temporary directory owned by the test object, so the
 * files still exist when the rows run. Results are compared right after the calls, with no event
 * loop run in between.
 */
#include "gui/quickitems/images/imageitem.h"
#include "gui/tools/documents/draganddropcontroller.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The C++ parts of the controls: the drop controller and the picture item.
class ControlsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Sets the length with resize instead of writing contents, so the 25 MB files need no buffer
    // here. A failure aborts the run, because rows about a file that was never made would prove
    // nothing.
    QUrl fileOfSize(const QString &name, qint64 size)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            qFatal("cannot create %s", qPrintable(name));
        return QUrl::fromLocalFile(file.fileName());
    }

    static QByteArray png(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // The events of one drop, in order: "file <name> <size>" or "error <text>".
    static QStringList drop(const QList<QUrl> &urls)
    {
        DragAndDropController controller;
        QStringList events;
        connect(&controller, &DragAndDropController::fileDropped, &controller,
                [&events](const QString &name, const QByteArray &data) {
                    events << QStringLiteral("file %1 %2").arg(name).arg(data.size());
                });
        connect(&controller, &DragAndDropController::error, &controller,
                [&events](const QString &text) { events << QStringLiteral("error ") + text; });
        // The events are read right after this call, so the controller has to emit before
        // readLocalFiles returns; a later signal would be missing from the list.
        controller.readLocalFiles(urls);
        return events;
    }

private slots:
    void dropReadsFilesInOrder_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("events");
        const QUrl small = fileOfSize(QStringLiteral("a.pdf"), 10);
        // 25 * 1024 * 1024 = 26214400, so this file sits exactly on the limit and the next one is
        // a single byte past it.
        const QUrl limit = fileOfSize(QStringLiteral("limit.bin"), 26214400);
        const QUrl over = fileOfSize(QStringLiteral("over.bin"), 26214401);
        const QUrl empty = fileOfSize(QStringLiteral("empty.txt"), 0);
        const QUrl missing = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone.txt")));
        const QUrl folder = QUrl::fromLocalFile(m_dir.path());
        const QUrl web(QStringLiteral("https://example.com/a.pdf?x=1"));
        const QString folderName = QFileInfo(m_dir.path()).fileName();

        QTest::newRow("file at the limit is delivered") << QList<QUrl>{limit} << QStringList{"file limit.bin 26214400"};
        // The good file after the refused one shows that an error does not end the loop over the
        // URLs.
        QTest::newRow("one byte over is refused with its name")
            << QList<QUrl>{over, small}
            << QStringList{"error over.bin: File size must be less than 25 Mb!", "file a.pdf 10"};
        QTest::newRow("unreadable file between two good ones")
            << QList<QUrl>{small, missing, small}
            << QStringList{"file a.pdf 10", "error gone.txt: Can not open file", "file a.pdf 10"};
        QTest::newRow("web address") << QList<QUrl>{web}
                                     << QStringList{"error https://example.com/a.pdf?x=1: Can not download file"};
        QTest::newRow("folder") << QList<QUrl>{folder}
                                << QStringList{QStringLiteral("error %1: Can not open file").arg(folderName)};
        QTest::newRow("empty file") << QList<QUrl>{empty} << QStringList{"file empty.txt 0"};
        QTest::newRow("nothing") << QList<QUrl>{} << QStringList{};
    }

    void dropReadsFilesInOrder()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, events);
        QCOMPARE(drop(urls), events);
    }

    void sizeCheckWithoutName()
    {
        DragAndDropController controller;
        QSignalSpy errors(&controller, &DragAndDropController::error);
        QVERIFY(!controller.checkFileSize(QByteArray(16, 'x')));
        // True means too large. The cast picks the overload that takes a size, and since no name
        // is given the message comes without a leading file name.
        QVERIFY(controller.checkFileSize(qulonglong(26214401)));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("File size must be less than 25 Mb!"));
        QVERIFY(!controller.checkUrls());
    }

    // Windows' file group descriptor never reaches us on Linux: synthetic blocks.
    void fileNameFromDescriptor_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        // Builds a block with the count in the first 4 bytes, zeros up to offset 76, then the name
        // as little-endian UTF-16 units and pad zero bytes. With pad 0 there is no terminator.
        const auto block = [](quint32 count, const QString &name, int pad) {
            QByteArray data(76, '\0');
            qToLittleEndian<quint32>(count, data.data());
            for (QChar c : name) {
                char unit[2];
                qToLittleEndian<quint16>(c.unicode(), unit);
                data.append(unit, 2);
            }
            data.append(QByteArray(pad, '\0'));
            return data;
        };
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("no file") << block(0, QStringLiteral("a.txt"), 2) << QString();
        QTest::newRow("one file") << block(1, QStringLiteral("Rate confirmation é.pdf"), 8)
                                  << QStringLiteral("Rate confirmation é.pdf");
        // Without a terminator the name runs to the end of the data. In the next row the lone last
        // byte is half a unit and is dropped.
        QTest::newRow("cut off data") << block(1, QStringLiteral("abc"), 0) << QStringLiteral("abc");
        QTest::newRow("odd byte at the end") << block(1, QStringLiteral("ab"), 0) + QByteArray(1, 'x')
                                             << QStringLiteral("ab");
        // 300 units fill 600 bytes after the header, but at most 260 characters are returned. The
        // count of 2 still yields one name.
        QTest::newRow("name longer than the field")
            << block(2, QString(300, QLatin1Char('n')), 2) << QString(260, QLatin1Char('n'));
        QTest::newRow("shorter than the header") << QByteArray(3, '\1') << QString();
    }

    void fileNameFromDescriptor()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        QCOMPARE(DragAndDropController().getFileName(data), name);
    }

    void imageSizes_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<bool>("predefined");
        QTest::addColumn<QSize>("maximum");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("shown");
        // Both sources of the first two rows are 2:1, so a width of 100 gives a height of 50,
        // whether the picture shrinks or grows.
        QTest::newRow("predefined, large") << QSize(300, 150) << true << QSize(800, 600) << 1.0 << QSize(100, 50);
        QTest::newRow("predefined, small is enlarged")
            << QSize(40, 20) << true << QSize(800, 600) << 1.0 << QSize(100, 50);
        QTest::newRow("free, over the maxima") << QSize(1600, 1200) << false << QSize(800, 600) << 1.0
                                               << QSize(800, 600);
        QTest::newRow("free, inside the maxima") << QSize(400, 300) << false << QSize(800, 600) << 1.0
                                                 << QSize(400, 300);
        // Width is the tighter side: 40 / 200 = 0.2, and 100 * 0.2 = 20.
        QTest::newRow("icon box") << QSize(200, 100) << false << QSize(40, 40) << 1.0 << QSize(40, 20);
        // The box, predefined or the maxima, is multiplied by the zoom.
        QTest::newRow("predefined, zoom 2") << QSize(300, 150) << true << QSize(800, 600) << 2.0 << QSize(200, 100);
        QTest::newRow("free, zoom 0.5") << QSize(1600, 1200) << false << QSize(800, 600) << 0.5 << QSize(400, 300);
        // The box grows to 1200x900 but is not filled: the size at zoom 1, 400x300, is multiplied
        // by 1.5.
        QTest::newRow("free, zoom 1.5 past the picture")
            << QSize(400, 300) << false << QSize(800, 600) << 1.5 << QSize(600, 450);
        // 800 * 0.001 and 600 * 0.001 are both below one pixel. The invalid QSize() marks that no
        // picture is expected.
        QTest::newRow("zoom 0.001 leaves no box") << QSize(400, 300) << false << QSize(800, 600) << 0.001 << QSize();
    }

    void imageSizes()
    {
        QFETCH(QSize, source);
        QFETCH(bool, predefined);
        QFETCH(QSize, maximum);
        QFETCH(double, scale);
        QFETCH(QSize, shown);
        ImageItem item;
        item.setUsePredefinedSize(predefined);
        item.setMaxWidth(maximum.width());
        item.setMaxHeight(maximum.height());
        // Set by name through the meta-object, so that the item's own zoom property is reached;
        // the base class's scale must stay 1.
        item.setProperty("scale", scale);
        // Created after the setters, so it counts the signals from loading the source alone.
        QSignalSpy sizes(&item, &ImageItem::sizeChanged);
        item.setImageSource(png(source));
        // A null image reports 0x0, whereas the marker QSize() is -1x-1, hence the translation.
        const QSize expected = shown.isValid() ? shown : QSize(0, 0);
        QCOMPARE(item.image().isNull(), !shown.isValid());
        QCOMPARE(item.image().size(), expected);
        QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), QSizeF(expected));
        // Pages read the picture's size as the item's width and height; the scene
        // item itself is never scaled.
        QCOMPARE(QSize(item.imageWidth(), item.imageHeight()), expected);
        QCOMPARE(QSizeF(item.width(), item.height()), QSizeF(expected));
        QCOMPARE(item.QQuickItem::scale(), 1.0);
        QCOMPARE(sizes.size(), shown.isValid() ? 1 : 0);
    }

    void imageSourceOnce()
    {
        ImageItem item;
        QSignalSpy sources(&item, &ImageItem::imageSourceChanged);
        const QByteArray bytes = png(QSize(10, 10));
        item.setImageSource(bytes);
        // Decodes to the bytes already set, so it must not count as a change.
        item.setImageSource("data:image/png;base64," + bytes.toBase64());
        QCOMPARE(sources.size(), 1);

        // Bytes that are no picture show nothing.
        item.setImageSource("not a picture");
        QVERIFY(item.image().isNull());
        QCOMPARE(item.implicitWidth(), 0.0);
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
