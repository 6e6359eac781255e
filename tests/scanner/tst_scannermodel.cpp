#include "fakescanbackend.h"
#include "temporaryhome.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/scanner/scannermodel.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

FakeDevice scanner(const QString &id, const QString &model, QList<uchar> shades = {})
{
    FakeDevice device;
    device.entry = {id, QStringLiteral("Acme"), model};
    for (uchar shade : shades)
        device.pages.append(FakePage::filled(40, 60, ScanFrame::Gray, shade));
    return device;
}

QStringList texts(const ComboBoxListModel *model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->data(model->index(row), ComboBoxListModel::TextRole).toString());
    return result;
}

// The shade of each page, in page order.
QList<int> shades(const ScannerModel &model)
{
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row) {
        QImage image;
        image.loadFromData(model.data(model.index(row), ScannerModel::OriginImageRole).toByteArray(), "BMP");
        result.append(qGray(image.pixel(0, 0)));
    }
    return result;
}

QString iniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1String("/configuration.ini");
}

// A model over a fake library, with the item model tester watching it.
struct Scanners
{
    explicit Scanners(QList<FakeDevice> devices, ScanStatus init = ScanStatus::Good)
        : state(std::make_shared<FakeScanState>())
    {
        state->devices = std::move(devices);
        state->initStatus = init;
        model = std::make_unique<ScannerModel>(std::make_unique<FakeScanBackend>(state));
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    bool waitReady()
    {
        if (model->readyToScan())
            return true;
        QSignalSpy ready(model.get(), &ScannerModel::readyToScanChanged);
        return ready.wait(5000) && model->readyToScan();
    }

    // Scans and waits for the worker's finished, which puts the Scan button back.
    bool scan()
    {
        QSignalSpy button(model.get(), &ScannerModel::scanButtonEnabledChanged);
        model->scanPage();
        while (button.count() < 2) {
            if (!button.wait(5000))
                return false;
        }
        return model->scanButtonEnabled();
    }

    std::shared_ptr<FakeScanState> state;
    std::unique_ptr<ScannerModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestScannerModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fixedLists();
    void noScanners_data();
    void noScanners();
    void storedSettings_data();
    void storedSettings();
    void settingsWrittenOnClose();
    void switchingScanners();
    void feederScan();
    void scanErrors();
    void move_data();
    void move();
    void rotationAndRemoval();
    void target_data();
    void target();
    void shutdownDuringScan();
};

void TestScannerModel::init()
{
    QFile::remove(iniPath());
    ConfigurationManager &settings = ConfigurationManager::instance();
    for (const QString &name : {QStringLiteral("Acme One"), QStringLiteral("Acme Two")}) {
        for (const char *field : {"color", "resolution", "outputFormat", "scanBothSides"})
            settings.setLocalValue(QStringLiteral("Scanner_%1_%2").arg(name, QLatin1String(field)), QVariant());
    }
}

void TestScannerModel::fixedLists()
{
    Scanners s({});
    QCOMPARE(texts(s.model->scannerResolutionsModel()), (QStringList{"300dpi", "150dpi"}));
    QCOMPARE(texts(s.model->scannerColorsModel()), (QStringList{"Grayscale", "Black & White", "Color"}));
    QCOMPARE(texts(s.model->scannerOutputFormatModel()), (QStringList{"Letter", "A4"}));
    QCOMPARE(texts(s.model->typeOrderFileModel()),
             (QStringList{"NONE", "POD", "RC", "BOL", "Invoice", "Receipt", "Scale Ticket", "Lumper Ticket"}));
    const ComboBoxListModel *targets = s.model->scanToModel();
    QCOMPARE(targets->rowCount(), 8);
    QCOMPARE(targets->data(targets->index(7), ComboBoxListModel::ValueRole).toString(), QStringLiteral("maintenances"));
    QCOMPARE(s.model->roleNames().value(ScannerModel::RotationRole), QByteArray("rotation"));
}

void TestScannerModel::noScanners_data()
{
    QTest::addColumn<int>("init");
    QTest::addColumn<QString>("message");
    QTest::newRow("no device") << int(ScanStatus::Good) << "Could not load scanners!";
    QTest::newRow("library fails") << int(ScanStatus::IoError) << "Could not open WIA manager!";
}

void TestScannerModel::noScanners()
{
    QFETCH(int, init);
    QFETCH(QString, message);
    Scanners s({}, ScanStatus(init));
    QSignalSpy errors(s.model.get(), &ScannerModel::error);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.at(0).at(0).toString(), message);
    QCOMPARE(s.model->scannersModel()->rowCount(), 0);
    QVERIFY(!s.model->readyToScan());
    QCOMPARE(s.model->scannerIdx(), -1);
    QCOMPARE(s.model->activeScannerResolution(), 0);
    s.model->setActiveScannerColor(2);
    QCOMPARE(s.model->activeScannerColor(), 0);
}

void TestScannerModel::storedSettings_data()
{
    QTest::addColumn<QVariantList>("stored"); // color, resolution, outputFormat, scanBothSides
    QTest::addColumn<QList<int>>("active");

    QTest::newRow("never used: 150 dpi, black and white, Letter, one side")
        << QVariantList{QVariant(), QVariant(), QVariant(), QVariant()} << QList<int>{1, 1, 0, 0};
    QTest::newRow("stored") << QVariantList{2, 0, 1, true} << QList<int>{2, 0, 1, 1};
    QTest::newRow("stored as text") << QVariantList{"0", "0", "1", "true"} << QList<int>{0, 0, 1, 1};
    QTest::newRow("not numbers") << QVariantList{"abc", "abc", "abc", "false"} << QList<int>{1, 1, 0, 0};
    QTest::newRow("out of the lists") << QVariantList{9, 9, -1, 0} << QList<int>{1, 1, 0, 0};
}

void TestScannerModel::storedSettings()
{
    QFETCH(QVariantList, stored);
    QFETCH(QList<int>, active);
    const char *fields[] = {"color", "resolution", "outputFormat", "scanBothSides"};
    for (int i = 0; i < 4; ++i)
        ConfigurationManager::instance().setLocalValue(QStringLiteral("Scanner_Acme One_%1").arg(QLatin1String(fields[i])),
                                                       stored.at(i));
    Scanners s({scanner("a:1", "One"), scanner("a:2", "Two")});
    QVERIFY(s.waitReady());
    QCOMPARE((QList<int>{s.model->activeScannerColor(), s.model->activeScannerResolution(),
                         s.model->activeScannerOutputFormat(), s.model->activeScannerScanBothSides()}),
             active);
}

// Closing writes the four keys of every scanner found, changed or not, to the file.
void TestScannerModel::settingsWrittenOnClose()
{
    {
        Scanners s({scanner("a:1", "One"), scanner("a:2", "Two")});
        QVERIFY(s.waitReady());
        QSignalSpy changed(s.model.get(), &ScannerModel::activeScannerConfigChanged);
        s.model->setActiveScannerColor(2);
        s.model->setActiveScannerColor(2);
        s.model->setActiveScannerScanBothSides(5);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(s.model->activeScannerScanBothSides(), 1);
        // Nothing is written before the model goes.
        QVERIFY(QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("settings/Scanner_Acme One_color")).toInt() != 2);
    }
    QSettings file(iniPath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("settings"));
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_color")).toInt(), 2);
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_resolution")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_outputFormat")).toInt(), 0);
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_scanBothSides")).toString(), QStringLiteral("true"));
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme Two_color")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme Two_scanBothSides")).toString(), QStringLiteral("false"));

    // The next model reads them back.
    Scanners again({scanner("a:1", "One"), scanner("a:2", "Two")});
    QVERIFY(again.waitReady());
    QCOMPARE(again.model->activeScannerColor(), 2);
    QCOMPARE(again.model->activeScannerScanBothSides(), 1);
}

void TestScannerModel::switchingScanners()
{
    FakeDevice flatbed = scanner("a:2", "Two");
    flatbed.sources = {QStringLiteral("Flatbed")};
    Scanners s({scanner("a:1", "One"), flatbed});
    QVERIFY(s.waitReady());
    QCOMPARE(texts(s.model->scannersModel()), (QStringList{"Acme One", "Acme Two"}));
    QCOMPARE(s.model->scannerIdx(), 0);
    QCOMPARE(texts(s.model->sourcesModel()), (QStringList{"Flatbed", "Feeder"}));
    QCOMPARE(s.model->source(), QStringLiteral("Flatbed"));
    s.model->setSource(QStringLiteral("Feeder"));
    s.model->setActiveScannerColor(0);

    QSignalSpy scannerChanged(s.model.get(), &ScannerModel::scannerChanged);
    QSignalSpy ready(s.model.get(), &ScannerModel::readyToScanChanged);
    for (int ignored : {0, -1, 2, 7})
        s.model->setScannerIdx(ignored);
    QCOMPARE(ready.count(), 0);

    s.model->setScannerIdx(1);
    QVERIFY(!s.model->readyToScan());
    QVERIFY(s.waitReady());
    QCOMPARE(scannerChanged.count(), 1);
    QCOMPARE(texts(s.model->sourcesModel()), QStringList{"Flatbed"});
    QCOMPARE(s.model->source(), QStringLiteral("Flatbed"));
    // Each scanner keeps its own settings.
    QCOMPARE(s.model->activeScannerColor(), 1);

    // Back to the first: opened before, answered at once without opening it again.
    s.model->setScannerIdx(0);
    QVERIFY(s.waitReady());
    QCOMPARE(s.model->activeScannerColor(), 0);
    QCOMPARE(s.state->opened(), (QStringList{"a:1", "a:2"}));
}

void TestScannerModel::feederScan()
{
    Scanners s({scanner("a:1", "One", {0x20, 0x80, 0xe0})});
    QVERIFY(s.waitReady());
    s.model->setSource(QStringLiteral("Feeder"));
    QSignalSpy images(s.model.get(), &ScannerModel::imgChanged);
    QSignalSpy button(s.model.get(), &ScannerModel::scanButtonEnabledChanged);
    QSignalSpy maximum(s.model.get(), &ScannerModel::progressMaximumChanged);
    QVERIFY(s.scan());

    QCOMPARE(shades(*s.model), (QList<int>{0x20, 0x80, 0xe0}));
    // Each arriving page becomes the one shown.
    QCOMPARE(images.count(), 3);
    QCOMPARE(s.model->mainImg(), s.model->data(s.model->index(2), ScannerModel::OriginImageRole).toByteArray());
    QImage thumb;
    QVERIFY(thumb.loadFromData(s.model->data(s.model->index(0), ScannerModel::ThumbRole).toByteArray(), "PNG"));
    QCOMPARE(thumb.size(), QSize(133, 200));
    QCOMPARE(s.model->data(s.model->index(0), ScannerModel::RotationRole).toInt(), 0);
    QVERIFY(!s.model->data(s.model->index(3), ScannerModel::RotationRole).isValid());
    // Off while scanning, on again after; progress hidden again at the end.
    QCOMPARE(button.count(), 2);
    QCOMPARE(maximum.count(), 2);
    QCOMPARE(s.model->progress(), -1);
    QCOMPARE(s.model->progressMaximum(), -1);
}

// The worker's messages come through unchanged, and a failed scan gives the Scan
// button back.
void TestScannerModel::scanErrors()
{
    FakeDevice busy = scanner("a:1", "One");
    FakePage page = FakePage::filled(4, 4, ScanFrame::Gray, 0);
    page.startStatus = ScanStatus::DeviceBusy;
    busy.pages = {page};
    Scanners s({busy});
    QVERIFY(s.waitReady());
    QSignalSpy errors(s.model.get(), &ScannerModel::error);
    QVERIFY(s.scan());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Scanner is busy"));
    QCOMPARE(s.model->rowCount(), 0);

    // Black and white refused by the device: nothing starts, the button stays on.
    busy.modes = {QStringLiteral("Color")};
    Scanners plain({busy});
    QVERIFY(plain.waitReady());
    QSignalSpy refused(plain.model.get(), &ScannerModel::error);
    QSignalSpy button(plain.model.get(), &ScannerModel::scanButtonEnabledChanged);
    plain.model->scanPage();
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).toString(), QStringLiteral("Incorrect settings!"));
    QCOMPARE(button.count(), 0);
}

void TestScannerModel::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("first to last") << 0 << 2 << 1 << QList<int>{1, 2, 0};
    QTest::newRow("last to first") << 2 << 0 << 1 << QList<int>{2, 0, 1};
    QTest::newRow("two down by one") << 0 << 1 << 2 << QList<int>{2, 0, 1};
    QTest::newRow("two up by one") << 1 << 0 << 2 << QList<int>{1, 2, 0};
    QTest::newRow("past the end") << 1 << 2 << 2 << QList<int>{0, 1, 2};
    QTest::newRow("same place") << 1 << 1 << 1 << QList<int>{0, 1, 2};
    QTest::newRow("none") << 0 << 2 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("negative") << -1 << 1 << 1 << QList<int>{0, 1, 2};
}

void TestScannerModel::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(QList<int>, order);

    const QList<uchar> values{0x00, 0x10, 0x20};
    Scanners s({scanner("a:1", "One", values)});
    QVERIFY(s.waitReady());
    s.model->setSource(QStringLiteral("Feeder"));
    QVERIFY(s.scan());
    QSignalSpy moved(s.model.get(), &QAbstractItemModel::rowsMoved);
    s.model->move(from, to, count);
    QList<int> expected;
    for (int i : order)
        expected.append(values.at(i));
    QCOMPARE(shades(*s.model), expected);
    QCOMPARE(moved.count(), (order == QList<int>{0, 1, 2} ? 0 : 1));
}

void TestScannerModel::rotationAndRemoval()
{
    Scanners s({scanner("a:1", "One", {0x00, 0x10, 0x20, 0x30})});
    QVERIFY(s.waitReady());
    s.model->setSource(QStringLiteral("Feeder"));
    QVERIFY(s.scan());
    QCOMPARE(s.model->rowCount(), 4);

    QSignalSpy changed(s.model.get(), &QAbstractItemModel::dataChanged);
    const QModelIndex second = s.model->index(1);
    QVERIFY(!s.model->setData(second, 0, ScannerModel::RotationRole));
    QVERIFY(s.model->setData(second, -90, ScannerModel::RotationRole));
    QVERIFY(!s.model->setData(second, -90, ScannerModel::RotationRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{ScannerModel::RotationRole});
    QCOMPARE(s.model->data(second, ScannerModel::RotationRole).toInt(), -90);
    QVERIFY(!s.model->setData(s.model->index(9), 90, ScannerModel::RotationRole));

    s.model->remove(1);
    QCOMPARE(shades(*s.model), (QList<int>{0x00, 0x20, 0x30}));
    QVERIFY(!s.model->removeRows(0, 0));
    QVERIFY(!s.model->removeRows(3, 1));
    QVERIFY(!s.model->removeRows(-1, 1));
    // What exists of the stretch goes.
    QVERIFY(s.model->removeRows(1, 5));
    QCOMPARE(shades(*s.model), QList<int>{0x00});
    const QByteArray shown = s.model->mainImg();
    s.model->clear();
    QCOMPARE(s.model->rowCount(), 0);
    QCOMPARE(s.model->mainImg(), shown);
    QVERIFY(!s.model->removeRows(0, 1));
}

void TestScannerModel::target_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("kept");
    QTest::newRow("number") << "42" << "42";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("zeros") << "000" << "";
    QTest::newRow("not a number") << "A-17" << "A-17";
}

void TestScannerModel::target()
{
    QFETCH(QString, id);
    QFETCH(QString, kept);
    Scanners s({});
    QSignalSpy changed(s.model.get(), &ScannerModel::scanToChanged);
    s.model->setTable(QStringLiteral("orders"));
    QCOMPARE(changed.count(), 1);
    s.model->setId(id);
    QCOMPARE(s.model->id(), kept);
    s.model->setTypeOrderFile(OrderFileModel::Type::POD);
    s.model->setTable(QStringLiteral("orders"));
    QCOMPARE(s.model->typeOrderFile(), OrderFileModel::Type::POD);

    changed.clear();
    s.model->setTable(QStringLiteral("drivers"));
    QVERIFY(s.model->id().isEmpty());
    QCOMPARE(s.model->typeOrderFile(), OrderFileModel::Type::None);
    QCOMPARE(changed.count(), kept.isEmpty() ? 1 : 2);
}

// Closing the page while a page is being read: the scan stops, the worker's thread
// ends well within its bound, the library is let go and the settings are written.
void TestScannerModel::shutdownDuringScan()
{
    FakeDevice device = scanner("a:1", "One");
    FakePage page = FakePage::filled(40, 60, ScanFrame::Gray, 0);
    page.block = true;
    device.pages = {page};
    auto s = std::make_unique<Scanners>(QList<FakeDevice>{device});
    QVERIFY(s->waitReady());
    s->model->setActiveScannerColor(2);
    QSignalSpy button(s->model.get(), &ScannerModel::scanButtonEnabledChanged);
    s->model->scanPage();
    QVERIFY(button.wait(5000));
    QVERIFY(!s->model->scanButtonEnabled());

    const std::shared_ptr<FakeScanState> state = s->state;
    QElapsedTimer timer;
    timer.start();
    s.reset();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!state->backendAlive());
    QCOMPARE(state->openHandles(), 0);
    QCOMPARE(ConfigurationManager::instance().getLocalValue(QStringLiteral("Scanner_Acme One_color")).toInt(), 2);
}

int main(int argc, char **argv)
{
    TemporaryHome home;
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    TestScannerModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scannermodel.moc"
