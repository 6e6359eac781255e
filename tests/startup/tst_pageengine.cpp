/*
 * Checks from the page's side what registerTypes() makes known to QML: short documents are
 * compiled from memory, and the outcome is read back as error text or as properties of the created
 * object. The table-driven tests pair a _data() function that streams rows with a test function
 * that fetches them by column name; addType() feeds the large table read by registeredTypes().
 * Registration happens once, in initTestCase(), and holds for the whole process, while the test
 * functions make their own engines, so engine state does not pass from row to row.
 * ConfigurationManager::instance() does outlive a test, and two tests write to it. The last test
 * compiles the documents found in the resources.
 */
#include "core/settings/configurationmanager.h"
#include "gui/tools/registration/registertypes.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <utility>

// Compiles page documents against the types registerTypes() makes known.
class TestPageEngine : public QObject
{
    Q_OBJECT

private:
    // As a member it is constructed with the test object, before initTestCase() runs, and
    // destroyed after the last test function, so it spans the registration and all engines made
    // here.
    TemporaryHome m_home;

    // How a page reaches a registered name.
    enum Kind {
        Creatable,  // declared as an element
        Singleton,  // used by name, never declared
        EnumHolder, // enumerators only: declaring one fails with "Error: only enums"
    };

    // Adds one row to registeredTypes(), tagged "module name", for example "tms.utils Config". The
    // enumerator and value matter for an EnumHolder only; for the other kinds the null pointer
    // becomes a null string and the value stays 0, and the test does not look at either.
    static void addType(const char *module, const char *name, Kind kind, const char *enumerator = nullptr,
                        int value = 0)
    {
        // The streamed order must match the columns added in registeredTypes_data(): module, name,
        // kind, enumerator, value. The kind goes in as an int because that column is declared as
        // int, and QTest checks the type of each value against its column.
        QTest::addRow("%s %s", module, name) << QString::fromLatin1(module) << QString::fromLatin1(name) << int(kind)
                                             << QString::fromLatin1(enumerator) << value;
    }

    // Compiles the source and creates its root object in one go. The result is null when either
    // step fails, and the caller owns it otherwise. The object outlives the local component but
    // not the engine, so callers declare the engine first and let the object be destroyed before
    // it.
    static std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &source, QString *errors = nullptr)
    {
        QQmlComponent component(&engine);
        // Nothing is loaded from this URL: it is the base for relative imports and the name that
        // error messages carry.
        component.setData(source, QUrl(QStringLiteral("qrc:/test/page.qml")));
        std::unique_ptr<QObject> object(component.create());
        // Read after create(), so that the text covers errors of creation as well as those of
        // compilation. It overwrites what the caller's string held, which lets one string serve
        // several calls.
        if (errors)
            *errors = component.errorString();
        return object;
    }

    // True when base is meta itself or one of its ancestors. A null meta gives false.
    static bool derivesFrom(const QMetaObject *meta, const QMetaObject *base)
    {
        // Walks up by superClass(), which is null above QObject. For a class B derived from A the
        // pointers compared are B, A, QObject and so on, until base is met or the chain ends.
        for (; meta; meta = meta->superClass()) {
            if (meta == base)
                return true;
        }
        return false;
    }

    // Compiles without creating an object, so bindings and handlers do not run. An empty string
    // stands for success, which lets a test compare with QString() and have the error text printed
    // on failure.
    static QString compileErrors(QQmlEngine &engine, const QByteArray &source, const QUrl &url)
    {
        QQmlComponent component(&engine);
        component.setData(source, url);
        return component.isReady() ? QString() : component.errorString();
    }

private slots:
    // QTest calls this once, ahead of the data functions and tests. The registrations are global
    // to the process, so engines created later see them without further setup.
    void initTestCase()
    {
        registerTypes();
    }

    void modulesImport_data()
    {
        QTest::addColumn<QString>("module");
        // The column holds a QString; QTest converts the plain literal when it is streamed in.
        QTest::newRow("models") << "tms.models";
        QTest::newRow("controllers") << "tms.controllers";
        QTest::newRow("items") << "tms.items";
        QTest::newRow("utils") << "tms.utils";
        QTest::newRow("validators") << "tms.validators";
        QTest::newRow("dialogs") << "tms.dialogs";
        QTest::newRow("enums") << "tms.enums";
    }

    // Importing a module under which nothing is registered is a compile error, so an otherwise
    // empty document is enough to prove that the module exists in version 1.0.
    void modulesImport()
    {
        QFETCH(QString, module);
        QQmlEngine engine;
        // QtObject comes from QtQml, hence the first import. For the row "models" the second line
        // reads "import tms.models 1.0".
        const QByteArray source = QStringLiteral("import QtQml\nimport %1 1.0\nQtObject {}\n").arg(module).toUtf8();
        QCOMPARE(compileErrors(engine, source, QUrl("qrc:/test/import.qml")), QString());
    }

    // Every page-visible name of a class that exists, in registration order. A name
    // the program does not register, or registers under another module or kind,
    // fails its row.
    void registeredTypes_data()
    {
        // Columns are fetched by name in registeredTypes() but filled by position in addType() and
        // in the loop for User below, so a change here has to be made in those places too.
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("enumerator"); // an expression for enumeration holders
        QTest::addColumn<int>("value");

        // For a creatable type the module and name suffice: the test declares "MultiComboBoxModel
        // {}" as the value of a property and expects an object.
        addType("tms.models", "MultiComboBoxModel", Creatable);
        addType("tms.models", "MultiComboBoxItem", Creatable);
        addType("tms.models", "InvoicingCompanyListModel", Creatable);
        addType("tms.models", "WarehouseListModel", Creatable);
        addType("tms.models", "ChangesLogTablesModel", Creatable);
        addType("tms.models", "ChangesLogUsersModel", Creatable);
        addType("tms.models", "OrderGroupsModel", Creatable);
        addType("tms.models", "ContactsFilterModel", Creatable);
        addType("tms.models", "ChannelFilterModel", Creatable);
        addType("tms.models", "TenantsFilterModel", Creatable);
        addType("tms.models", "UserRightsTreeModel", Creatable);
        addType("tms.models", "UserRightsTreeFilterModel", Creatable);
        addType("tms.models", "ChannelListModel", Creatable);
        addType("tms.models", "ChatConversationModel", Creatable);
        addType("tms.models", "SmsConversationModel", Creatable);
        addType("tms.models", "EmojiListModel", Creatable);
        addType("tms.models", "TrucksReportsListModel", Creatable);
        addType("tms.models", "ComboBoxListModel", Creatable);
        addType("tms.models", "EldProvidersComboBox", Creatable);
        addType("tms.models", "SmsDriverContactsModel", Creatable);
        addType("tms.models", "TollsReportsListModel", Creatable);
        addType("tms.models", "ChargesReportsListModel", Creatable);
        addType("tms.models", "DispatchReportsTableModel", Creatable);
        addType("tms.models", "SmsGroupContactsModel", Creatable);
        addType("tms.models", "RoviloModel", Creatable);
        addType("tms.models", "PhoneContactsListModel", Creatable);
        addType("tms.models", "EmailContactsListModel", Creatable);
        addType("tms.models", "EmailAttachmentsListModel", Creatable);
        addType("tms.models", "CategoriesListModel", Creatable);
        addType("tms.models", "SettlementsPageMediator", Creatable);
        addType("tms.models", "SettlementsDriversListModel", Creatable);
        addType("tms.models", "SettlementsCarriersListModel", Creatable);
        addType("tms.models", "SettlementsListFilterModel", Creatable);
        addType("tms.models", "DriversReportsListModel", Creatable);
        addType("tms.models", "ReleasedTrailersReportModel", Creatable);
        addType("tms.models", "UnreleasedTrailersReportModel", Creatable);
        addType("tms.models", "DropTrailerReportModel", Creatable);
        addType("tms.models", "IFTATrucksListModel", Creatable);
        addType("tms.models", "MileageReportsListModel", Creatable);
        addType("tms.models", "SqlTableColumn", Creatable);
        addType("tms.models", "TableModel", Creatable);
        addType("tms.models", "EditModel", Creatable);
        addType("tms.models", "TableFilterColumn", Creatable);
        addType("tms.models", "TableFilterModel", Creatable);
        addType("tms.models", "ColumnsModel", Creatable);
        addType("tms.models", "HeaderTableModel", Creatable);
        addType("tms.models", "ReusingTableProxyModel", Creatable);
        addType("tms.models", "ColumnsFilterModel", Creatable);
        addType("tms.models", "ActiveColumnsModel", Creatable);
        addType("tms.models", "SearchColumnsModel", Creatable);
        addType("tms.models", "EditFieldsModel", Creatable);
        addType("tms.models", "EditFieldsFilterModel", Creatable);
        addType("tms.models", "EditTabsModel", Creatable);
        addType("tms.models", "TabPanelModel", Creatable);
        addType("tms.models", "SuggestionsListModel", Creatable);
        addType("tms.models", "TabPanelElement", Creatable);
        addType("tms.models", "ListMenuItemsModel", Creatable);
        addType("tms.models", "MapLocationsListModel", Creatable);
        addType("tms.models", "OrderMovementsListModel", Creatable);
        addType("tms.models", "SuggestionsListFilterModel", Creatable);
        addType("tms.models", "LoginModel", Creatable);
        addType("tms.models", "OrderDispatchListModel", Creatable);
        addType("tms.models", "OrderRollBackListModel", Creatable);
        addType("tms.models", "EldMenuModel", Creatable);
        addType("tms.models", "TruckMapListModel", Creatable);
        addType("tms.models", "TruckMapListFilterModel", Creatable);
        addType("tms.models", "WidgetsListModel", Creatable);
        addType("tms.models", "QuickAccessWidget", Creatable);
        addType("tms.models", "GlobalSearchModel", Creatable);
        addType("tms.models", "NotificationsModel", Creatable);
        addType("tms.models", "DocumentsFilterModel", Creatable);
        addType("tms.models", "RejectReasonsModel", Creatable);
        addType("tms.models", "PartnerShipsDialogModel", Creatable);
        addType("tms.models", "LateReasonListModel", Creatable);
        addType("tms.models", "NachaFilesModel", Creatable);
        addType("tms.models", "PostTruckDATModel", Creatable);
        addType("tms.models", "ScheduledShortListModel", Creatable);
        addType("tms.models", "ScheduleSendModel", Creatable);
        addType("tms.models", "ResetPasswordModel", Creatable);
        addType("tms.models", "ImportModel", Creatable);
        addType("tms.models", "QuickBooksItemsFilterModel", Creatable);
        addType("tms.models", "SmartReportModel", Creatable);

        addType("tms.controllers", "OrderPlanning", Creatable);
        addType("tms.controllers", "Tenders", Creatable);
        addType("tms.controllers", "LoadBoards", Creatable);
        addType("tms.controllers", "MovementsHistory", Creatable);
        addType("tms.controllers", "BillingProviderHelper", Creatable);
        addType("tms.controllers", "QuickBooksController", Creatable);
        addType("tms.controllers", "QuickBooksConfiguration", Creatable);
        addType("tms.controllers", "DragAndDropController", Creatable);
        addType("tms.controllers", "TruckStartPointFinder", Creatable);

        addType("tms.items", "SearchTextFieldHelper", Creatable);
        addType("tms.items", "CompositeLocationSearchHelper", Creatable);
        addType("tms.items", "ImageItem", Creatable);
        addType("tms.items", "CellPainter", Creatable);
        addType("tms.items", "PlanningCalendarStrip", Creatable);
        addType("tms.items", "TaskbarButton", Creatable);
        addType("tms.items", "PdfViewHelper", Creatable);
        addType("tms.items", "TileMapGrid", Creatable);

        addType("tms.validators", "PhoneNumberValidator", Creatable);
        addType("tms.validators", "EmailValidator", Creatable);
        addType("tms.validators", "PasswordValidator", Creatable);
        addType("tms.dialogs", "FileSaveDialog", Creatable);
        addType("tms.dialogs", "FileOpenDialog", Creatable);
        addType("tms.validators", "DateTimeValidator", Creatable);
        addType("tms.validators", "MoneyValidator", Creatable);
        addType("tms.validators", "IntValidator", Creatable);
        addType("tms.validators", "DoubleValidator", Creatable);
        addType("tms.validators", "SsnValidator", Creatable);

        addType("tms.controllers", "FilesViewerController", Creatable);

        // Singletons are used by bare name in the probe document. Listing one as Creatable would
        // make the test write "MoneyConverter {}", which QML refuses for a singleton.
        addType("tms.utils", "MoneyConverter", Singleton);
        addType("tms.utils", "TablesFactory", Singleton);
        addType("tms.utils", "EditFactory", Singleton);
        addType("tms.utils", "ImportFactory", Singleton);
        addType("tms.utils", "Rights", Singleton);
        addType("tms.utils", "Config", Singleton);
        addType("tms.utils", "Updater", Singleton);
        addType("tms.utils", "ImageHelper", Singleton);
        addType("tms.utils", "FileHelper", Singleton);
        addType("tms.utils", "SystemInfo", Singleton);
        addType("tms.utils", "Tracker", Singleton);
        addType("tms.utils", "HttpFilterFormatter", Singleton);
        addType("tms.utils", "DateHelper", Singleton);
        addType("tms.utils", "DateLimits", Singleton);
        addType("tms.utils", "ScheduledJobManager", Singleton);
        addType("tms.utils", "WindowFactory", Singleton);
        addType("tms.utils", "LibPhoneNumber", Singleton);
        addType("tms.utils", "FileConverter", Singleton);
        addType("tms.utils", "PrintHelper", Singleton);
        addType("tms.utils", "WebMapModelFactory", Singleton);

        // The number is what a page must read from the expression. It is written out rather than
        // taken from the C++ enumeration, so renumbering an enumerator fails the row instead of
        // passing unnoticed.
        addType("tms.enums", "User", EnumHolder, "User.Administrator", 4);
        // The holder also carries the pay method and the gender and tax-form values.
        const std::pair<const char *, int> userValues[] = {{"User.Flat", 5}, {"User.F1099", 1}, {"User.Female", 2}};
        // These rows are built by hand because addType() tags a row by module and name: further
        // calls for User would repeat the tag "tms.enums User". Here the enumerator goes into the
        // tag, as in "tms.enums User.Flat".
        for (const auto &[enumerator, value] : userValues)
            QTest::addRow("tms.enums %s", enumerator) << QStringLiteral("tms.enums") << QStringLiteral("User")
                                                      << int(EnumHolder) << QString::fromLatin1(enumerator) << value;
        // The expression is pasted into the document as it stands, so an enumerator can be reached
        // through its enumeration, as here, or directly through the holder, as in "User.Flat".
        addType("tms.enums", "Order", EnumHolder, "Order.Status.Delivered", 3);
        addType("tms.enums", "Driver", EnumHolder, "Driver.FuelDiscountTypes.PerGallon", 4);
        addType("tms.enums", "OrderStop", EnumHolder, "OrderStop.OrderDelivery", 11);
        addType("tms.enums", "Company", EnumHolder, "Company.SoleProprietorship", 4);
        addType("tms.enums", "Category", EnumHolder, "Category.CategoryId", 257);
        addType("tms.enums", "EldProvider", EnumHolder, "EldProvider.Samsara", 3);
        addType("tms.enums", "TollProvider", EnumHolder, "TollProvider.Expresstoll", 5);
        addType("tms.enums", "ServiceProvider", EnumHolder, "ServiceProvider.Maps", 2);
        addType("tms.enums", "FactoringProvider", EnumHolder, "FactoringProvider.WexCapital", 14);
        addType("tms.enums", "TollsReport", EnumHolder, "TollsReport.Coordinators", 2);
        addType("tms.enums", "FuelCardProvider", EnumHolder, "FuelCardProvider.PilotFlyJ", 9);
        addType("tms.enums", "OrderAccessorial", EnumHolder, "OrderAccessorial.Deadhead", 30);
        addType("tms.enums", "QBEnabled", EnumHolder, "QBEnabled.QBUpdate", 2);
        addType("tms.enums", "WidgetFilterType", EnumHolder, "WidgetFilterType.ComboBox", 1);
        addType("tms.enums", "ButtonColors", EnumHolder, "ButtonColors.Red", 3);
        addType("tms.enums", "ConversationModel", EnumHolder, "ConversationModel.Failed", 3);
        addType("tms.enums", "PlanningCalendarHoursModel", EnumHolder, "PlanningCalendarHoursModel.TwoHours", 12);
        addType("tms.enums", "ModelTypes", EnumHolder, "ModelTypes.PhotoWithComment", 1);
        addType("tms.enums", "FileMode", EnumHolder, "FileMode.ExistingFiles", 3);
        addType("tms.enums", "QbProviders", EnumHolder, "QbProviders.Online", 1);
        addType("tms.enums", "LogOrderType", EnumHolder, "LogOrderType.StockOrder", 2);
        addType("tms.enums", "BookStatus", EnumHolder, "BookStatus.Cancelable", 6);
        addType("tms.enums", "LoadBoardProvider", EnumHolder, "LoadBoardProvider.TruckStop", 5);
        addType("tms.enums", "ExpressCodeProvider", EnumHolder, "ExpressCodeProvider.Relay", 2);
        addType("tms.enums", "SettlementType", EnumHolder, "SettlementType.StaffSettlement", 2);
        addType("tms.enums", "Step", EnumHolder, "Step.CreateNewPassword", 2);
        addType("tms.enums", "Recurring", EnumHolder, "Recurring.Monthly", 3);
        addType("tms.enums", "Preferences", EnumHolder, "Preferences.InvoiceDirectImage", 2);
        addType("tms.enums", "ChargesType", EnumHolder, "ChargesType.Reimbursement", 2);
        addType("tms.enums", "DriverRecurringCharge", EnumHolder, "DriverRecurringCharge.PercentGrossPay", 6);
        addType("tms.enums", "DriverChargePage", EnumHolder, "DriverChargePage.Settlement", 5);
        addType("tms.enums", "EmailConfigType", EnumHolder, "EmailConfigType.Settlements", 2);
        addType("tms.enums", "TenderFilters", EnumHolder, "TenderFilters.Expired", 5);
        addType("tms.enums", "SettlementItems", EnumHolder, "SettlementItems.Hidden", 2);
        addType("tms.enums", "TenderModel", EnumHolder, "TenderModel.Updated", 4);
        addType("tms.enums", "SMTPType", EnumHolder, "SMTPType.Invoicing", 3);
        addType("tms.enums", "EmailProvider", EnumHolder, "EmailProvider.Yahoo", 5);
        addType("tms.enums", "ProcessingTenderStatus", EnumHolder, "ProcessingTenderStatus.Canceled", 5);
        addType("tms.enums", "VehicleInspectionStatus", EnumHolder, "VehicleInspectionStatus.Inbound", 2);
        addType("tms.enums", "TruckRecurringCharge", EnumHolder, "TruckRecurringCharge.Quarterly", 4);
        addType("tms.enums", "TrailerRecurringCharge", EnumHolder, "TrailerRecurringCharge.Biweekly", 2);
        addType("tms.enums", "QBProcessType", EnumHolder, "QBProcessType.CompleteOrder", 4);
        addType("tms.enums", "TrailerInspection", EnumHolder, "TrailerInspection.RUPMS", 4);
        addType("tms.models", "ScannerModel", Creatable);
        addType("tms.enums", "Scanner", EnumHolder, "Scanner.RotationRole", 259);
    }

    // Takes one of two routes by kind. A holder must refuse to be declared and then yield its
    // enumerator's number; a creatable type or singleton must yield an object, whose enumeration
    // properties are then read.
    void registeredTypes()
    {
        QFETCH(QString, module);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, enumerator);
        QFETCH(int, value);

        // Reading a holder's enumerators makes them known: two of one holder with
        // the same name would leave the page one of them.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("name clash")));
        // Made anew for each row and only after the warning filter is set, so that a clash
        // reported while this engine loads the type fails the row.
        QQmlEngine engine;
        QString errors;
        const QString header = QStringLiteral("import QtQml\nimport %1 1.0\n").arg(module);
        // Holders get the braces as well, since the declaration is what they have to refuse. Thus
        // "Config" stays as it is, while "ColumnsModel" becomes "ColumnsModel {}" and "User"
        // becomes "User {}".
        const QString use = kind == Singleton ? name : name + QStringLiteral(" {}");
        // The probe is a property of a plain QtObject, so the same document form fits a declared
        // element and a singleton's name.
        auto object = create(engine, (header + QStringLiteral("QtObject { property QtObject probe: %1 }\n").arg(use)).toUtf8(),
                             &errors);
        if (kind == EnumHolder) {
            QVERIFY(!object);
            // A missing object alone would prove little, since an unknown name or module gives
            // none either. The reason in the error text shows that the name is registered as a
            // holder.
            QVERIFY2(errors.contains(QLatin1String(kOnlyEnumsReason)), qPrintable(errors));
            // The second document only reads the enumerator. An unknown one evaluates to
            // undefined, which does not stop creation but leaves the int property at 0; the values
            // in the table are all nonzero, so the comparison below notices it.
            object = create(engine, (header + QStringLiteral("QtObject { property int probe: %1 }\n").arg(enumerator)).toUtf8(),
                            &errors);
            QVERIFY2(object, qPrintable(errors));
            QCOMPARE(object->property("probe").toInt(), value);
        } else {
            QVERIFY2(object, qPrintable(errors));
            // The meta object of the created instance is needed to list its properties, and only a
            // live object reached through the page gives it here.
            const QObject *probe = object->property("probe").value<QObject *>();
            QVERIFY(probe);
            // A property typed with another class's enumeration brings that class's
            // enumerators into the type's own (which the page reads as Name.Key):
            // read the property and one of the type's enumerators.
            const QMetaObject *meta = probe->metaObject();
            // Starts at 0, so inherited properties are included along with those the class
            // declares.
            for (int i = 0; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                // Skips properties that are no enumerations and those whose enumeration belongs to
                // the class itself or a base. What remains is typed with another class's
                // enumeration.
                if (!property.isEnumType() || derivesFrom(meta, property.enumerator().enclosingMetaObject()))
                    continue;
                // For a type T with a property p whose enumeration starts with key K, the document
                // creates "T {}" as made, reads made.p and then T.K. The first key is enough,
                // since resolving one makes the engine gather the type's enumerators.
                const QString source = header + QStringLiteral("QtObject { property QtObject made: %1\n"
                                                               "  property var value: made.%2\n"
                                                               "  property var key: %3.%4 }\n")
                                                    .arg(use, QLatin1String(property.name()), name,
                                                         QLatin1String(property.enumerator().key(0)));
                // Success here means that the document compiles and its object is created; the
                // values read are not compared. A name clash met on the way fails the row through
                // the warning filter set above.
                QVERIFY2(create(engine, source.toUtf8(), &errors), qPrintable(errors));
            }
        }
    }

    // Calls a method of a singleton from a binding and compares the result with the same query
    // made in C++, so the expected text follows the machine the test runs on.
    void systemInfoFromPage()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport tms.utils 1.0\n"
                          "QtObject { property string arch: SystemInfo.currentCpuArchitecture() }\n",
                          QUrl("qrc:/test/systeminfo.qml"));
        // Creating the object evaluates the binding, so the property is filled when create()
        // returns.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("arch").toString(), QSysInfo::currentCpuArchitecture());
    }

    // The reason is spelled out here, whereas registeredTypes() compares with kOnlyEnumsReason. A
    // change to the wording of that constant therefore shows up in this test.
    void enumHolderRefusesCreation()
    {
        QQmlEngine engine;
        QString errors;
        auto object = create(engine, "import QtQml\nimport tms.enums 1.0\nQtObject { property var holder: FileMode {} }\n", &errors);
        QVERIFY(!object);
        QVERIFY2(errors.contains(QLatin1String("Error: only enums")), qPrintable(errors));
    }

    // "Config" on a page is the object program code reaches through instance().
    void processSingletonIsShared()
    {
        // Sharing is shown in two ways: the page's object has the address of the C++ instance, and
        // a value written by the page is read back in C++. Component.onCompleted runs before
        // create() returns, so 42 is already stored when it is checked.
        QQmlEngine engine;
        QString errors;
        auto object = create(engine, "import QtQml\nimport tms.utils 1.0\n"
                                     "QtObject { property var config: Config\n"
                                     "  Component.onCompleted: Config.setLocalValue(\"pageEngineProbe\", 42) }\n",
                             &errors);
        QVERIFY2(object, qPrintable(errors));
        QCOMPARE(object->property("config").value<QObject *>(), &ConfigurationManager::instance());
        QCOMPARE(ConfigurationManager::instance().getLocalValue(QStringLiteral("pageEngineProbe")).toInt(), 42);
    }

    // Each engine makes its own factory; the model a page asks for is owned by the
    // object it names and passes where a WebMapModel* is taken.
    void mapModelFactoryPerEngine()
    {
        // Has to come before the documents are created, because their bindings ask for the model
        // during creation. The class name expected further down, GoogleWebMapModel, depends on
        // this setting.
        ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("google"), 0);
        const QByteArray source = "import QtQml\nimport tms.utils 1.0\n"
                                  "QtObject { id: root; property var factory: WebMapModelFactory\n"
                                  "  property var model: WebMapModelFactory.model(root) }\n";
        // Both engines are declared ahead of the objects made in them, so the objects are
        // destroyed first.
        QQmlEngine first;
        QQmlEngine second;
        QString errors;
        auto a = create(first, source, &errors);
        QVERIFY2(a, qPrintable(errors));
        auto b = create(second, source, &errors);
        QVERIFY2(b, qPrintable(errors));
        // The two documents have the same source, so a factory shared by the process would give
        // equal pointers here.
        QVERIFY(a->property("factory").value<QObject *>() != b->property("factory").value<QObject *>());
        QObject *model = a->property("model").value<QObject *>();
        QVERIFY(model);
        // The page passed its root object to model(), and that object must be the parent: deleting
        // the page then deletes the model with it.
        QCOMPARE(model->parent(), a.get());
        QCOMPARE(QByteArray(model->metaObject()->className()), QByteArray("GoogleWebMapModel"));

        // The lookup by name succeeds only for a registered type, and the star is part of the
        // name. The meta object of a pointer type is that of the class pointed to, which is what
        // inherits() needs.
        const QMetaType type = QMetaType::fromName("WebMapModel*");
        QVERIFY(type.isValid());
        QVERIFY(model->metaObject()->inherits(type.metaObject()));
    }

    // The validator is the root of the document, so its properties are read straight from the
    // created object. No property is set on the page, hence these are the values a page gets by
    // default: a range symmetric about zero and two decimals.
    void pageCreatedMoneyValidatorDefaults()
    {
        QQmlEngine engine;
        QString errors;
        auto object = create(engine, "import QtQml\nimport tms.validators 1.0\nMoneyValidator {}\n", &errors);
        QVERIFY2(object, qPrintable(errors));
        QCOMPARE(object->property("bottom").toDouble(), -9999999999999.99);
        QCOMPARE(object->property("top").toDouble(), 9999999999999.99);
        QCOMPARE(object->property("decimals").toInt(), 2);
    }

    // Every document shipped in the resources compiles without errors or warnings.
    void documentsCompile_data()
    {
        // The rows come from the resources built into the test, so a document added there gets its
        // own row without a change here. The tag is the resource path, which names the failing
        // document.
        QTest::addColumn<QString>("path");
        QDirIterator it(QStringLiteral(":/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(path)) << path;
        }
    }

    // Ordinary documents are compiled but not created, so their bindings do not run. Singletons go
    // through a small document that uses them, which does create the instance.
    void documentsCompile()
    {
        QFETCH(QString, path);
        QQmlEngine engine;
        QStringList warnings;
        // Connected before anything is loaded, so that warnings raised during compilation are
        // collected as well; both routes below require the list to be empty.
        connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                warnings.append(error.toString());
        });
        // A singleton of a folder's qmldir compiles as the folder's type, used by a document.
        const QString folder = QFileInfo(path).path();
        // With the path ":/qml/controls/Theme.qml" the folder would be ":/qml/controls" and the
        // name "Theme", the name under which a qmldir would list it.
        const QString name = QFileInfo(path).completeBaseName();
        QFile qmldir(folder + QStringLiteral("/qmldir"));
        // A folder without a qmldir fails to open and falls through to the ordinary route. The
        // space after the name keeps "Theme" from matching a line for "ThemeColors".
        if (qmldir.open(QIODevice::ReadOnly)
            && QString::fromUtf8(qmldir.readAll()).contains(QStringLiteral("singleton %1 ").arg(name))) {
            QString errors;
            // The folder already begins with a colon, so putting "qrc" before it gives a complete
            // URL such as "qrc:/qml/controls". The alias Folder keeps the singleton's name apart
            // from the names in QtQml.
            const QByteArray source = QStringLiteral("import QtQml\nimport \"qrc%1\" as Folder\n"
                                                     "QtObject { property var instance: Folder.%2 }\n")
                                          .arg(folder, name).toUtf8();
            auto user = create(engine, source, &errors);
            QVERIFY2(user, qPrintable(errors));
            // Reading the singleton in a binding is what makes the engine create it. The document
            // around it can exist while the instance is missing, so the property is checked
            // separately.
            QVERIFY(user->property("instance").value<QObject *>() != nullptr);
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
            return;
        }
        // Resource URLs load synchronously, so the component has finished or failed by the next
        // line and no event loop is needed.
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

// The macro creates the application object before the test object, so the application already
// exists when m_home is constructed. The include after it brings in the moc output that a Q_OBJECT
// class defined in a .cpp file needs.
QTEST_MAIN(TestPageEngine)
#include "tst_pageengine.moc"
