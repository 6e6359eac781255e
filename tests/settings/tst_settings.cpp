// The settings store, its file and ConfigurationManager.
#include "temporaryhome.h"

#include "core/settings/configuration.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/providers/factoringprovidersmodel.h"
#include "gui/models/providers/serviceprovidermodel.h"
#include "gui/tools/registration/registertypes.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The organization and application names set in main() must give this same path, since the tests
// compare it with the one the store works out for itself.
const QString kFolder = QStringLiteral("/Oxmere/Velquor TMS");
const QString kFormerFolder = QStringLiteral("/Oxmere/Oxmere TMS");
const QString kIni = QStringLiteral("/configuration.ini");

// A local data folder of its own for one test: XDG_DATA_HOME points at a new folder.
// Its path itself holds the application name ("/tmp/Velquor TMS-XXXXXX"), as a user's
// home folder might: only the application's own folder may be renamed for the migration.
class DataFolder
{
public:
    // The constructor only redirects the environment, so a DataFolder has to be declared before
    // the store that should use it. Declared first, it is also destroyed last, after that store.
    // The variable is not put back: it names the deleted folder until the next DataFolder sets it
    // again.
    DataFolder() { qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path())); }

    QString root() const { return m_dir.path(); }
    QString iniPath() const { return m_dir.path() + kFolder + kIni; }
    QString text() const { return readText(iniPath()); }

    // Creates missing parent folders and replaces a file that is already there. The QFile closes
    // when the function returns, so a store constructed afterwards finds the whole content on
    // disk.
    void write(const QString &folder, const QByteArray &content) const
    {
        QDir().mkpath(m_dir.path() + folder);
        QFile file(m_dir.path() + folder + kIni);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A file that cannot be opened gives a null string, which reads like an empty file. A test
    // that has to tell the two apart asks QFile::exists() as well, as migration() does.
    static QString readText(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir m_dir;
};

// The lines of one INI section, without the header.
QStringList section(const QString &text, const QString &header)
{
    // The header must be given as it is spelled in the file, with brackets and "%20" for a space.
    // Lines keep the order of the file and blank lines are dropped, so "[a]\nx=1\n\n[b]\ny=2\n"
    // with header "[a]" gives just "x=1". A header that does not occur gives an empty list, the
    // same as a section without lines.
    QStringList lines;
    bool inside = false;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each header line decides anew whether the lines after it count, so the next section ends
        // the wanted one.
        if (line.startsWith(QLatin1Char('[')))
            inside = line == header;
        else if (inside)
            lines.append(line);
    }
    return lines;
}

// Setting a dynamic property to an invalid QVariant removes it, so switching off leaves the
// application as if the property had never been set. It needs the application object that main()
// creates.
void setReleaseMode(bool on)
{
    QCoreApplication::instance()->setProperty("ReleaseMode", on ? QVariant(1) : QVariant());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to supply the rows for the slot it is named after. The tests share process-wide state:
// XDG_DATA_HOME, the application name, the ReleaseMode property and
// ConfigurationManager::instance(). A test that changes the application name or the property
// restores it, while most tests get a fresh folder and a store of their own.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test calls initTestCase() once before the first test, so the types are registered
        // before any QML is compiled.
        registerTypes();
    }

    // Runs first, before anything else touched the process-wide manager.
    void managerWritesTheSettingsFile()
    {
        // Without the variable the data folder is ".local/share" under the home folder, which is
        // the path expected below.
        qunsetenv("XDG_DATA_HOME");
        ConfigurationManager &config = ConfigurationManager::instance();
        QCOMPARE(&config, &ConfigurationManager::instance());
        const QString expectedPath = QDir::homePath() + QStringLiteral("/.local/share") + kFolder + kIni;
        QCOMPARE(config.filePath(), expectedPath);

        // The last argument is the company. Company 7 becomes an ending of the key in the file,
        // "AccountingHideSubmitted_7", while the next call, without a company, writes the bare
        // name.
        config.setValue(ConfigurationManager::AccountingHideSubmitted, QStringLiteral("1"), 7);
        config.setValue(ConfigurationManager::AccountingHideHold, QStringLiteral("0"));
        config.setLocalValue(QStringLiteral("MainWindowGeometry"), QStringLiteral("10,20,800,600"));
        config.setServerValue(ConfigurationManager::CompanyName, QStringLiteral("Acme Freight"));

        const QString text = DataFolder::readText(expectedPath);
        // The INI format encodes the space in the section name as "%20". Profile is written even
        // though no profile has been chosen.
        QVERIFY2(text.contains(QLatin1String("[Velquor%20TMS]\nProfile=\n")), qPrintable(text));
        const QStringList settings = section(text, QStringLiteral("[settings]"));
        // The barcode, LastLogin and ServerHost lines were not set by this test: they are defaults
        // that the manager writes out itself. The geometry is in quotes because the INI format
        // would otherwise read its commas as a list.
        for (const char *line : {"AccountingHideHold=0", "AccountingHideSubmitted_7=1", "BarcodePaperHeight=4.00",
                                 "BarcodePaperWidth=2.00", "BarcodePrinter=", "LastLogin=",
                                 "MainWindowGeometry=\"10,20,800,600\"", "ServerHost="})
            QVERIFY2(settings.contains(QLatin1String(line)), line);
        // Server values live in memory only.
        QVERIFY(!text.contains(QLatin1String("CompanyName")));
        // TimeZone was not set here but does have a default, so this shows that defaults of server
        // values stay out of the file too.
        QVERIFY(!text.contains(QLatin1String("TimeZone")));
        // Written in key order.
        QCOMPARE(settings.first(), QStringLiteral("AccountingHideHold=0"));
    }

    // --- What pages see ---

    void pagesShareTheProcessWideConfig()
    {
        // The zone has to be set before the page is created: the page reads it through a method
        // call, which gives its binding nothing to be notified by, so a later change would not
        // reach the property.
        ConfigurationManager &config = ConfigurationManager::instance();
        config.setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Denver"));

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport tms.utils 1.0\n"
                          "QtObject {\n"
                          "  property var zone: Config.getValue(Config.TimeZone)\n"
                          "  property var config: Config\n"
                          "  property var converter: MoneyConverter\n"
                          "  property string money: MoneyConverter.money2String(-1234.5)\n"
                          "  property string bare: MoneyConverter.money2String(1234.5, '')\n"
                          "  property string three: MoneyConverter.money2String(1.2345, 3)\n"
                          "  property real rounded: MoneyConverter.roundMoney(0.125)\n"
                          "  property real read: MoneyConverter.string2Money('-$1,234.56')\n"
                          "  property string shown: DateHelper.formatDateTime("
                          "new Date(Date.UTC(2024, 6, 1, 12, 0, 0)), 'M/d/yyyy h:mm')\n"
                          "  function write() { Config.setLocalValue('PageKey', 'fromPage') }\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/test/config.qml")));
        // create() returns null when the QML has errors, and the error text then says why. The
        // caller owns the page, and as the pointers are declared after the engine, both pages are
        // deleted before it.
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        std::unique_ptr<QObject> second(component.create());

        // Compares addresses: a page that got a manager of its own would fail here even if its
        // values were equal.
        QCOMPARE(page->property("config").value<QObject *>(), &config);
        QCOMPARE(page->property("zone").toString(), QStringLiteral("America/Denver"));
        // Runs the page's QML function from C++. Reading the key back through the C++ reference
        // shows that writes from a page reach the same object.
        QMetaObject::invokeMethod(page.get(), "write");
        QCOMPARE(config.getLocalValue(QStringLiteral("PageKey")), QVariant(QStringLiteral("fromPage")));

        // One converter per engine, shared by its pages.
        QVERIFY(page->property("converter").value<QObject *>());
        QCOMPARE(page->property("converter").value<QObject *>(), second->property("converter").value<QObject *>());
        QCOMPARE(page->property("money").toString(), QStringLiteral("-$1,234.50"));
        QCOMPARE(page->property("bare").toString(), QStringLiteral("1,234.50"));
        QCOMPARE(page->property("three").toString(), QStringLiteral("$1.235"));
        // 0.125 is exact in binary, so this is a true tie: it must go up to 0.13, where rounding
        // half to even would give 0.12.
        QCOMPARE(page->property("rounded").toDouble(), 0.13);
        QCOMPARE(page->property("read").toDouble(), -1234.56);
        // JavaScript months count from 0, so month 6 is July. Noon UTC on 1 July is 6:00 in
        // Denver, which is six hours behind in summer. The result therefore depends on the zone
        // set at the top of this test and not on that of the machine.
        QCOMPARE(page->property("shown").toString(), QStringLiteral("7/1/2024 6:00"));
        // The process-wide manager outlives this test, so its zone goes back to the value a new
        // manager starts with, which defaults() checks.
        config.setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    }

    // --- Configuration ---

    void lookupAndCompanyFallback()
    {
        DataFolder folder;
        Configuration store;
        // A key is a name and a company, with 0 standing for all companies. The last argument,
        // true, keeps the value in memory without writing the file. Company 7 has no value of its
        // own yet, so the next lookup falls back to company 0.
        store.setProfileValue({QStringLiteral("X"), 0}, QStringLiteral("all"), true);
        QCOMPARE(store.value({QStringLiteral("X"), 7}), QVariant(QStringLiteral("all")));
        QVERIFY(!store.value({QStringLiteral("Y"), 7}).isValid());

        // An empty value of the company hides the company-0 value.
        store.setProfileValue({QStringLiteral("X"), 7}, QString(), true);
        // The stored empty text is a valid answer and ends the lookup, whereas an invalid QVariant
        // would mean that nothing was found. Company 8 has no entry and still gets "all".
        QCOMPARE(store.value({QStringLiteral("X"), 7}), QVariant(QString()));
        QCOMPARE(store.stringValue({QStringLiteral("X"), 8}), QStringLiteral("all"));

        // Names are case-sensitive; the server layer answers a lookup too.
        store.storeServerValue({QStringLiteral("x"), 0}, 5);
        QCOMPARE(store.value({QStringLiteral("x"), 3}), QVariant(5));
        QCOMPARE(store.value({QStringLiteral("X"), 0}), QVariant(QStringLiteral("all")));
        // serverValue has no fall-back.
        QVERIFY(!store.serverValue({QStringLiteral("x"), 3}).isValid());
    }

    // Storing a key in one layer takes it out of the layer that held it, so the latest write
    // decides the answer and no fixed ranking of layers is needed. The steps move one key from
    // profile to server, to app and back to profile.
    void keyLivesInOneLayer()
    {
        DataFolder folder;
        Configuration store;
        const ConfigKey key{QStringLiteral("MapKey"), 0};
        store.setProfileValue(key, QStringLiteral("local"), false);
        store.storeServerValue(key, QStringLiteral("server"));
        QCOMPARE(store.value(key), QVariant(QStringLiteral("server")));
        // Gone from memory, still in the file.
        QVERIFY(folder.text().contains(QLatin1String("MapKey=local")));

        // The server value has to disappear here, otherwise a stale one could still answer for the
        // key.
        store.setAppValue(key, QStringLiteral("app"), true);
        QVERIFY(!store.serverValue(key).isValid());
        store.setProfileValue(key, QStringLiteral("profile"), true);
        QCOMPARE(store.value(key), QVariant(QStringLiteral("profile")));

        store.clear();
        QVERIFY(!store.value(key).isValid());
    }

    // Each row gives the value already stored, the value set next and whether that counts as a
    // change. The type counts as well as the content: replacing the number 1 by the text "1" is a
    // change, and so is storing an empty text where there was nothing. An invalid value on nothing
    // is not.
    void changeRule_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("next");
        QTest::addColumn<bool>("changed");

        QTest::newRow("same text") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a")) << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("b")) << true;
        QTest::newRow("same number") << QVariant(1) << QVariant(1) << false;
        QTest::newRow("text 1 replaces number 1") << QVariant(1) << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("bool replaces number") << QVariant(1) << QVariant(true) << true;
        QTest::newRow("invalid on nothing") << QVariant() << QVariant() << false;
        QTest::newRow("empty text on nothing") << QVariant() << QVariant(QString()) << true;
    }

    // A change writes the whole layer: a value kept in memory (withoutSave) shows
    // whether a write happened.
    void changeRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, next);
        QFETCH(bool, changed);

        DataFolder folder;
        Configuration store;
        const ConfigKey key{QStringLiteral("A"), 0};
        // An invalid stored value stands for a key that was never set, so nothing is written for
        // it.
        if (stored.isValid())
            store.setProfileValue(key, stored, false);
        // The order matters. The stored value is saved first, then Marker goes into memory only,
        // so the file lacks Marker until the layer is written again. Storing the server value must
        // not cause that write either, or the rows expecting no change would fail.
        store.setProfileValue({QStringLiteral("Marker"), 0}, QStringLiteral("m"), true);
        store.storeServerValue({QStringLiteral("Other"), 0}, QStringLiteral("o"));

        // Saving is allowed here, so only the change rule decides. For number 1 followed by text
        // "1" the layer is written, Marker=m turns up in the file and the stored type becomes that
        // of the text. For 1 followed by 1 the file stays without Marker.
        store.setProfileValue(key, next, false);
        QCOMPARE(folder.text().contains(QLatin1String("Marker=m")), changed);
        if (changed)
            QCOMPARE(store.value(key).metaType(), next.metaType());
    }

    // In the file a company is only an ending of the key, so reading it back has to decide whether
    // an ending is a company or part of the name. The store splits it off only for names it was
    // told are company-scoped: "CameraName_7" becomes CameraName for company 7, while "Window_12"
    // stays whole because Window is not among them.
    void sectionsAndCompanyKeysSurviveARestart()
    {
        DataFolder folder;
        const QSet<QString> known{QStringLiteral("CameraName"), QStringLiteral("Profile")};
        {
            Configuration store;
            store.setCompanyScopedNames(known);
            store.setAppValue({QStringLiteral("Profile"), 0}, QStringLiteral("Work"), false);
            // The group is chosen before any value is set, because profile values are written to
            // the group that is current at that moment.
            store.setProfileGroup(QStringLiteral("settings_Work"));
            store.setProfileValue({QStringLiteral("CameraName"), 0}, QStringLiteral("any"), true);
            store.setProfileValue({QStringLiteral("CameraName"), 7}, QStringLiteral("seven"), true);
            store.setProfileValue({QStringLiteral("Window_12"), 0}, QStringLiteral("w"), true);
            // The three values before this one are in memory only. This call saves, and since a
            // save writes the whole layer, all four lines appear in the file.
            store.setProfileValue({QStringLiteral("CameraName_07"), 0}, QStringLiteral("odd"), false);
        }
        const QString text = folder.text();
        QCOMPARE(section(text, QStringLiteral("[Velquor%20TMS]")), QStringList{QStringLiteral("Profile=Work")});
        QCOMPARE(section(text, QStringLiteral("[settings_Work]")),
                 (QStringList{QStringLiteral("CameraName=any"), QStringLiteral("CameraName_07=odd"),
                              QStringLiteral("CameraName_7=seven"), QStringLiteral("Window_12=w")}));

        // A second store stands for the next start: it knows only what the file holds. The scoped
        // names must be set before loading, as the keys are split while they are read, and the
        // group must be named before loadProfileGroup() can read it.
        Configuration store;
        store.setCompanyScopedNames(known);
        store.loadAppGroup();
        store.setProfileGroup(QStringLiteral("settings_Work"));
        store.loadProfileGroup();
        QCOMPARE(store.value({QStringLiteral("Profile"), 0}), QVariant(QStringLiteral("Work")));
        QCOMPARE(store.value({QStringLiteral("CameraName"), 7}), QVariant(QStringLiteral("seven")));
        QCOMPARE(store.value({QStringLiteral("CameraName"), 8}), QVariant(QStringLiteral("any")));
        // Names of the caller's own choosing, and endings we never write, stay as written.
        QCOMPARE(store.value({QStringLiteral("Window_12"), 0}), QVariant(QStringLiteral("w")));
        // Had the ending been taken for a company, the value would be found here. In the same way
        // "CameraName_07" keeps its name: company 7 is written without a leading zero.
        QVERIFY(!store.value({QStringLiteral("Window"), 12}).isValid());
        QCOMPARE(store.value({QStringLiteral("CameraName_07"), 0}), QVariant(QStringLiteral("odd")));
        // Group names come back decoded, with a space where the file has "%20".
        QCOMPARE(store.groups(), (QStringList{QStringLiteral("Velquor TMS"), QStringLiteral("settings_Work")}));
    }

    // Removing a group clears its section on disk but leaves the loaded values alone, so a later
    // save of the profile group brings the section back.
    void removeGroupEmptiesTheFileOnly()
    {
        DataFolder folder;
        Configuration store;
        store.setProfileValue({QStringLiteral("A"), 0}, QStringLiteral("1"), false);
        store.removeGroup(QStringLiteral("settings"));
        QVERIFY(!folder.text().contains(QLatin1String("A=1")));
        QCOMPARE(store.value({QStringLiteral("A"), 0}), QVariant(QStringLiteral("1")));
        store.saveProfileGroup();
        QVERIFY(folder.text().contains(QLatin1String("A=1")));
    }

    // The loaded profile is laid over the default section: Shared is in both and takes the
    // profile's "new", OnlyWork is added and OnlyDefault stays. The default group becomes the
    // current one.
    void mergeIntoDefaultGroup()
    {
        DataFolder folder;
        folder.write(kFolder, "[settings]\nOnlyDefault=d\nShared=old\n[settings_Work]\nShared=new\nOnlyWork=w\n");
        Configuration store;
        store.setProfileGroup(QStringLiteral("settings_Work"));
        store.loadProfileGroup();
        store.mergeIntoDefaultGroup();
        QCOMPARE(store.profileGroup(), QStringLiteral("settings"));
        QCOMPARE(section(folder.text(), QStringLiteral("[settings]")),
                 (QStringList{QStringLiteral("OnlyDefault=d"), QStringLiteral("OnlyWork=w"),
                              QStringLiteral("Shared=new")}));
        // The merge works on the file and does not load what was there before, so a caller that
        // needs the default group's own values has to load the group afterwards. The source
        // section keeps both of its lines.
        QVERIFY(!store.value({QStringLiteral("OnlyDefault"), 0}).isValid());
        QCOMPARE(section(folder.text(), QStringLiteral("[settings_Work]")).size(), 2);
    }

    // The older file is taken over only when it exists, no current file exists and the application
    // has its usual name. The existence of the current file decides, not its content, so even an
    // empty one prevents the migration.
    void migration_data()
    {
        QTest::addColumn<QString>("applicationName");
        QTest::addColumn<bool>("olderFile");
        QTest::addColumn<bool>("currentFile");
        QTest::addColumn<bool>("migrated");

        QTest::newRow("first start") << "Velquor TMS" << true << false << true;
        QTest::newRow("an empty current file stops it") << "Velquor TMS" << true << true << false;
        QTest::newRow("nothing to take over") << "Velquor TMS" << false << false << false;
        QTest::newRow("other application name") << "Velquor TMS Beta" << true << false << false;
    }

    void migration()
    {
        QFETCH(QString, applicationName);
        QFETCH(bool, olderFile);
        QFETCH(bool, currentFile);
        QFETCH(bool, migrated);

        // Both files must be in place before the store is constructed, because it is expected to
        // have migrated without any further call than filePath().
        DataFolder folder;
        const QByteArray older = "[Oxmere%20TMS]\nProfile=Work\n\n[settings_Work]\nServerHost=https://tms.example\n";
        if (olderFile)
            folder.write(kFormerFolder, older);
        if (currentFile)
            folder.write(kFolder, QByteArray());
        QCoreApplication::setApplicationName(applicationName);
        // The name applies to the whole process, and a failed QCOMPARE returns from the test
        // early. The guard restores the name on each way out, so later tests still find their
        // folder.
        const auto restoreName = qScopeGuard([] { QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS")); });

        Configuration store;
        const QString path = folder.root() + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
                             + applicationName + kIni;
        QCOMPARE(store.filePath(), path);
        if (migrated) {
            // Only the section named after the application changes its name. The profile section
            // and its values are carried over as they are.
            QCOMPARE(DataFolder::readText(path),
                     QStringLiteral("[Velquor%20TMS]\nProfile=Work\n\n[settings_Work]\nServerHost=https://tms.example\n"));
            store.loadAppGroup();
            QCOMPARE(store.value({QStringLiteral("Profile"), 0}), QVariant(QStringLiteral("Work")));
        } else {
            // Without a migration the store must not create a file just by being constructed, as
            // that file would stop a migration at a later start.
            QCOMPARE(QFile::exists(path), currentFile);
            if (currentFile)
                QVERIFY(DataFolder::readText(path).isEmpty());
        }
        if (olderFile) // the older file stays where it is
            QCOMPARE(DataFolder::readText(folder.root() + kFormerFolder + kIni), QString::fromUtf8(older));
    }

    void unreadableOlderFileIsTriedAgain()
    {
        DataFolder folder;
        // A folder where the older file should be cannot be read as a file.
        QDir().mkpath(folder.root() + kFormerFolder + kIni);
        {
            Configuration store;
        }
        // A failed migration must leave no current file behind: even an empty one would count as
        // already migrated, and the older settings would not be picked up at the next start.
        QVERIFY(!QFile::exists(folder.iniPath()));
    }

    // --- ConfigurationManager ---

    void enumeration_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");

        QTest::newRow("first") << 0 << "ServerHost";
        QTest::newRow("TimeZone") << 5 << "TimeZone";
        QTest::newRow("BarcodePaperHeight") << 45 << "BarcodePaperHeight";
        QTest::newRow("last before the gap") << 64 << "ShopMultipointInspectionRequired";
        QTest::newRow("gap 65") << 65 << "";
        QTest::newRow("gap 75") << 75 << "";
        QTest::newRow("after the gap") << 76 << "HideShop";
        QTest::newRow("TenantName") << 80 << "TenantName";
        QTest::newRow("91") << 91 << "BillingProviderLovesDefaultEmailTo";
        QTest::newRow("gap 92") << 92 << "";
        QTest::newRow("98") << 98 << "InvoiceNoticeForFactoring";
        QTest::newRow("spelled as the server does") << 124 << "InvoiceUseDeviveryDate";
        QTest::newRow("137") << 137 << "SettlementsExpressCodeComments";
        QTest::newRow("last") << 147 << "SmartRCProvider";
        QTest::newRow("beyond") << 148 << "";
    }

    void enumeration()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        const QMetaEnum names = QMetaEnum::fromType<ConfigurationManager::ConfigurationName>();
        // The numbers run from 0 to 147, which makes 148 for 131 keys, so at least 17 of them have
        // no key. Adding or removing a key means changing this count.
        QCOMPARE(names.keyCount(), 131);
        QCOMPARE(ConfigurationManager::keyName(ConfigurationManager::ConfigurationName(value)), name);
        // Checks the way back from name to number. Gaps are left out because they have no name to
        // look up.
        if (!name.isEmpty())
            QCOMPARE(names.keyToValue(name.toLatin1().constData()), value);
    }

    // The server's events carry provider numbers and routing names that the manager
    // reads by value; they must stay those of the provider models.
    void providerNumbersMatchTheProviderModels()
    {
        QCOMPARE(ConfigurationManager::kMapsServiceType, int(ServiceProviderModel::Maps));
        QCOMPARE(ConfigurationManager::kFourkitesServiceType, int(ServiceProviderModel::Fourkites));
        QCOMPARE(ConfigurationManager::kMacropointServiceType, int(ServiceProviderModel::Macropoint));
        QCOMPARE(ConfigurationManager::kWexCapitalFactoring, int(FactoringProvidersModel::WexCapital));

        // Walks the enum itself, so a routing type added to the model is checked here without a
        // change to the test.
        const QMetaEnum routing = QMetaEnum::fromType<ServiceProviderModel::RoutingType>();
        for (int i = 0; i < routing.keyCount(); ++i) {
            const QString name = QString::fromLatin1(routing.key(i));
            QCOMPARE(ConfigurationManager::routingTypeFromName(name), routing.value(i));
        }
        // For a missing, an unknown and a wrongly cased name the manager must fall back to the
        // same value as the model, whatever that value is.
        for (const QString &name : {QString(), QStringLiteral("Scenic"), QStringLiteral("fastest")})
            QCOMPARE(ConfigurationManager::routingTypeFromName(name), ServiceProviderModel::routingTypeFromName(name));
    }

    void defaults()
    {
        DataFolder folder;
        // Written before the manager is constructed, so it starts with a file that has one value
        // of its own and lacks the others.
        folder.write(kFolder, "[settings]\nBarcodePaperHeight=6.00\n");
        ConfigurationManager config;
        QCOMPARE(config.getStringValue(ConfigurationManager::BarcodePaperHeight), QStringLiteral("6.00"));
        QCOMPARE(config.getStringValue(ConfigurationManager::BarcodePaperWidth), QStringLiteral("2.00"));
        QCOMPARE(config.getValue(ConfigurationManager::ServerHost), QVariant(QString()));
        QCOMPARE(config.getStringValue(ConfigurationManager::TimeZone), QStringLiteral("America/Chicago"));
        QCOMPARE(config.getStringValue(ConfigurationManager::MapProvider), QStringLiteral("google"));
        QCOMPARE(config.getValue(ConfigurationManager::SmsEnabled), QVariant(QStringLiteral("0")));
        QCOMPARE(config.getValue(ConfigurationManager::EmailEnabled), QVariant(QStringLiteral("0")));
        // No default exists for this name, so the result is invalid. ServerHost above differs: it
        // has a default, which is an empty but valid text.
        QVERIFY(!config.getValue(ConfigurationManager::DateTimeFormat).isValid());
        QCOMPARE(config.getStringValue(ConfigurationManager::CompanyName), QString());
        QCOMPARE(config.currentProfile(), QStringLiteral("Default"));
        QVERIFY(!config.sessionOpen());
        // The file keeps its own value and gains the defaults it lacked.
        QVERIFY(folder.text().contains(QLatin1String("BarcodePaperHeight=6.00")));
        QVERIFY(folder.text().contains(QLatin1String("BarcodePaperWidth=2.00")));
        // By default the pages the stand-in serves beside its API.
        QCOMPARE(config.getTermsAndConditionsUrl(), QStringLiteral(TMS_SERVER_URL "/terms"));
        // TMS_SERVER_URL has to be a string literal, because the compiler joins it with the path.
        QCOMPARE(config.getPrivacyPolicyUrl(), QStringLiteral(TMS_SERVER_URL "/privacy"));
    }

    void companyValues()
    {
        DataFolder folder;
        ConfigurationManager config;
        config.setValue(ConfigurationManager::AccountingHideHold, QStringLiteral("1"));
        config.setValue(ConfigurationManager::AccountingHideHold, QStringLiteral("0"), 9);
        QCOMPARE(config.getValue(ConfigurationManager::AccountingHideHold, 5), QVariant(QStringLiteral("1")));
        QCOMPARE(config.getValue(ConfigurationManager::AccountingHideHold, 9), QVariant(QStringLiteral("0")));
        QCOMPARE(config.getValue(ConfigurationManager::AccountingHideHold), QVariant(QStringLiteral("1")));

        // The first manager is still alive, so its values can only be found here if setValue()
        // wrote them at once and not on destruction. Company 9 gets its own "0" back and company 5
        // falls back to the common "1".
        ConfigurationManager restarted;
        QCOMPARE(restarted.getValue(ConfigurationManager::AccountingHideHold, 9), QVariant(QStringLiteral("0")));
        QCOMPARE(restarted.getValue(ConfigurationManager::AccountingHideHold, 5), QVariant(QStringLiteral("1")));
    }

    void serverValuesAnnounceChanges()
    {
        DataFolder folder;
        ConfigurationManager config;
        // The spy starts after construction, so signals sent while the defaults are set up would
        // not be counted.
        QSignalSpy spy(&config, &ConfigurationManager::configChanged);

        // This equals the default zone, so nothing changes and no signal is sent. The next call
        // brings a different zone and sends one with the name, the value and company 0.
        config.setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
        QCOMPARE(spy.count(), 0);
        config.setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Denver"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ConfigurationManager::ConfigurationName>(), ConfigurationManager::TimeZone);
        QCOMPARE(spy.at(0).at(1), QVariant(QStringLiteral("America/Denver")));
        QCOMPARE(spy.at(0).at(2).toUInt(), 0u);

        // A key with only a local value: the first server value always announces itself.
        config.setValue(ConfigurationManager::BarcodePrinter, QStringLiteral("Zebra"));
        // The new value is compared with the server value and not with what a lookup returns. The
        // text equals the local one, yet there was no server value before, so the count goes up.
        config.setServerValue(ConfigurationManager::BarcodePrinter, QStringLiteral("Zebra"), 0);
        QCOMPARE(spy.count(), 2);
        config.setServerValue(ConfigurationManager::EldEnabled, 2u, 4);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(2).at(2).toUInt(), 4u);
        QCOMPARE(config.getValue(ConfigurationManager::EldEnabled, 4), QVariant(2u));

        // Local writes are silent.
        config.setValue(ConfigurationManager::CameraName, QStringLiteral("Front"));
        config.setLocalValue(QStringLiteral("ScannerDpi"), 300);
        QCOMPARE(spy.count(), 3);
    }

    void getLocalValueWarnsForSettingNames()
    {
        DataFolder folder;
        ConfigurationManager config;
        config.setLocalValue(QStringLiteral("CameraName"), QStringLiteral("Front"));
        config.setLocalValue(QStringLiteral("ScannerDpi"), QStringLiteral("300"));

        // The expected message has to be announced before the call that causes it, and the test
        // fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, "Use getValue() to get DB stored values");
        QCOMPARE(config.getLocalValue(QStringLiteral("CameraName")), QVariant(QStringLiteral("Front")));
        // From here on a warning fails the test, so the lookup that is meant to warn has to come
        // first. ScannerDpi is not a setting name and must stay silent. So must "cameraname",
        // which differs in case and finds no value either.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(config.getLocalValue(QStringLiteral("ScannerDpi")), QVariant(QStringLiteral("300")));
        QCOMPARE(config.getLocalValue(QStringLiteral("cameraname")), QVariant());
    }

    void profiles()
    {
        DataFolder folder;
        folder.write(kFolder, "[settings_Work]\nServerHost=https://work.example\n[settingsX]\nA=1\n");
        {
            ConfigurationManager config;
            QCOMPARE(config.getStringValue(ConfigurationManager::ServerHost), QString());
            // Switching loads the values of [settings_Work] and stores the choice in the
            // application's section. TimeZone still answers with its default afterwards.
            config.setProfile(QStringLiteral("Work"));
            QCOMPARE(config.currentProfile(), QStringLiteral("Work"));
            QCOMPARE(config.profileGroup(), QStringLiteral("settings_Work"));
            QCOMPARE(config.getStringValue(ConfigurationManager::ServerHost), QStringLiteral("https://work.example"));
            QCOMPARE(config.getStringValue(ConfigurationManager::TimeZone), QStringLiteral("America/Chicago"));
            // In the order the file lists its groups; a group without "_" keeps its name.
            QCOMPARE(config.profiles(), (QStringList{QStringLiteral("Default"), QStringLiteral("settingsX"),
                                                     QStringLiteral("Work")}));
            QCOMPARE(section(folder.text(), QStringLiteral("[Velquor%20TMS]")), QStringList{QStringLiteral("Profile=Work")});
        }
        {
            ConfigurationManager restarted; // the profile chosen last time
            QCOMPARE(restarted.currentProfile(), QStringLiteral("Work"));
            // "Default" and a null name both select the unnamed profile. It is stored as an empty
            // Profile value, while currentProfile() reports it as "Default".
            for (const QString &name : {QStringLiteral("Default"), QString()}) {
                restarted.setProfile(name);
                QCOMPARE(restarted.currentProfile(), QStringLiteral("Default"));
                QCOMPARE(restarted.profileGroup(), QStringLiteral("settings"));
                QCOMPARE(section(folder.text(), QStringLiteral("[Velquor%20TMS]")), QStringList{QStringLiteral("Profile=")});
                QCOMPARE(restarted.getValue(ConfigurationManager::Profile), QVariant(QString()));
            }
        }
    }

    // In release mode choosing a named profile merges it into [settings] and stays on the default
    // profile. LastLogin is in both sections and takes the one from Work, ServerHost is added and
    // CameraName is kept.
    void releaseModeFoldsANamedProfile()
    {
        DataFolder folder;
        folder.write(kFolder, "[settings]\nLastLogin=old@example.com\nCameraName=Front\n"
                              "[settings_Work]\nLastLogin=work@example.com\nServerHost=https://work.example\n");
        setReleaseMode(true);
        // The application object is shared by the tests, so the property is removed even when a
        // comparison fails and returns early.
        const auto restore = qScopeGuard([] { setReleaseMode(false); });
        ConfigurationManager config;
        config.setServerValue(ConfigurationManager::CompanyName, QStringLiteral("Acme"));
        config.setProfile(QStringLiteral("Work"));

        QCOMPARE(config.currentProfile(), QStringLiteral("Default"));
        QCOMPARE(config.profileGroup(), QStringLiteral("settings"));
        QCOMPARE(config.getStringValue(ConfigurationManager::LastLogin), QStringLiteral("work@example.com"));
        // This value was only in the default section. mergeIntoDefaultGroup() does not bring such
        // values into memory, so finding it shows that the group was loaded after the merge.
        QCOMPARE(config.getStringValue(ConfigurationManager::CameraName), QStringLiteral("Front"));
        // The server value set before the switch is gone: values of one session must not carry
        // over into another profile.
        QCOMPARE(config.getStringValue(ConfigurationManager::CompanyName), QString());
        const QString text = folder.text();
        QCOMPARE(section(text, QStringLiteral("[Velquor%20TMS]")), QStringList{QStringLiteral("Profile=Default")});
        const QStringList settings = section(text, QStringLiteral("[settings]"));
        QVERIFY(settings.contains(QStringLiteral("LastLogin=work@example.com")));
        QVERIFY(settings.contains(QStringLiteral("ServerHost=https://work.example")));
        QVERIFY(settings.contains(QStringLiteral("CameraName=Front")));
        // The merge copies, so the [settings_Work] section remains and is still listed.
        QCOMPARE(config.profiles(), (QStringList{QStringLiteral("Default"), QStringLiteral("Work")}));
    }

    // "Default" stands for the [settings] section. Removing it empties the section in the file,
    // but the running manager keeps its loaded values. profiles() follows the file, so it can
    // become empty while currentProfile() still says "Default".
    void removeProfile()
    {
        DataFolder folder;
        folder.write(kFolder, "[settings_Work]\nA=1\n");
        ConfigurationManager config;
        config.setValue(ConfigurationManager::CameraName, QStringLiteral("Front"));
        config.removeProfile(QStringLiteral("Default"));
        QVERIFY(section(folder.text(), QStringLiteral("[settings]")).isEmpty());
        QCOMPARE(config.getStringValue(ConfigurationManager::CameraName), QStringLiteral("Front"));
        QCOMPARE(config.profiles(), QStringList{QStringLiteral("Work")});
        config.removeProfile(QStringLiteral("Work"));
        QVERIFY(config.profiles().isEmpty());
        QCOMPARE(config.currentProfile(), QStringLiteral("Default"));
    }
};

// The temporary home comes first so that it exists before the application object and outlives it.
// The names must be set before the first store is made, because its path is built from them. The
// fixed locale keeps number and date formats the same on every machine. The exit code is the
// result of qExec(), which is 0 only if no test failed.
int main(int argc, char **argv)
{
    TemporaryHome home;
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
