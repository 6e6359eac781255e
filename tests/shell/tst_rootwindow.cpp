#include "../session/sessionfixture.h"
#include "answeringfiledialog.h"
#include "core/app/appinfo.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/quickitems/dialogs/filedialogbackend.h"
#include "core/rights/rightschecker.h"
#include "core/update/updater.h"
#include "gui/tools/startup/startup.h"
#include "pagescreenshot.h"
#include "testwaits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QProcess>
#include <QDate>

#include <memory>

namespace {

// The longest wait in milliseconds, here 15 seconds. It is a limit and not a delay: the waits end
// as soon as their condition holds, so a generous value costs time only when a test fails.
constexpr int kWaitMs = 15000;

// The message box the root window shows (its platform dialogs are widgets here).
QMessageBox *openMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The visibility counts: a box that has been answered can stay among the top-level
        // widgets, hidden, until it is deleted, and must not pass for an open one.
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The local setting that keeps the main window's state, one for each user: user 7 gives
// "WindowOptions_7_generalWindow". Id 0 stands for nobody signed in.
QString stateKey(uint userId)
{
    return QStringLiteral("WindowOptions_%1_generalWindow").arg(userId);
}

} // namespace

// The root document as the program loads it: stored window sizes, the close
// confirmation, logout and quit, the tray icon, a session the server ends, and
// the whole sign-in of the demo administrator with screenshots.
class RootWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each test function, once
    // more for each row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    void restoreWindowState_data();
    void restoreWindowState();
    void closeWhileUpdating();
    void closeAnsweredNo();
    void closeWithoutUserWritesNoState();
    void trayMarksUnreadNotifications();
    void serverLogoutEndsTheProgram_data();
    void serverLogoutEndsTheProgram();
    void signInAsAdministrator();
    void closeAnsweredYesLogsOut();
    void driversListFromTheMenu();
    void withheldColumnInAStoredLayout();

private:
    // Null before init() has created the document, and also if its root were not a window.
    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_root.get()); }
    // Finds an item by its objectName, at any depth of the object tree below the root. A name that
    // does not exist gives null, which most callers use unchecked, so renaming an object in QML
    // means changing it here too.
    QQuickItem *item(const char *name) const { return m_root->findChild<QQuickItem *>(QLatin1String(name)); }
    // Looked up in two steps, so that the text input found is the one inside the login page's
    // password field.
    QQuickItem *passwordText() const
    {
        return item("loginPasswordField")->findChild<QQuickItem *>(QStringLiteral("passwordText"));
    }
    QVariant evaluate(QObject *scope, const QString &expression) const;
    bool waitForForm() const;
    void clickItem(QQuickItem *target, bool doubleClick = false) const;
    void typeInto(QQuickItem *field, const QString &text) const;
    void answerMessageBox(QMessageBox::StandardButton button);
    bool signIn(const QString &password, const QString &tenant);
    bool signInAs(const QString &email, const QString &password);
    QQuickWindow *openListFromTheMenu(const QString &table);

    // The order of these members matters: they are destroyed from the last to the first, so the
    // root document goes before its engine and the server fixture goes last. cleanup() keeps the
    // same order.
    std::unique_ptr<SessionFixture> m_fixture;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<QSignalSpy> m_quit;
};

// Runs once, so the server and whatever the tests change on it are shared by all of them. Without
// a ready fixture nothing below could work, and its own reason is printed.
void RootWindowTest::initTestCase()
{
    m_fixture = std::make_unique<SessionFixture>();
    QVERIFY2(m_fixture->ready(), qPrintable(m_fixture->why()));
    // As the program starts: the phone library's compiler notes stay out of the log.
    Startup::quietenPhoneLibraryNotes();
    Startup::initResources();
    Startup::preparePages();
    PageScreenshot::registerType();
}

// Builds the program's window afresh. The journal is emptied first, so that a test can count
// requests from zero, for example exactly one logout.
void RootWindowTest::init()
{
    m_fixture->server.clearJournal();
    m_fixture->pointAtServer();
    m_engine = std::make_unique<QQmlEngine>();
    // Listens before the document is loaded, so that no quit request is missed. The engine only
    // emits the signal, so the test program itself keeps running.
    m_quit = std::make_unique<QSignalSpy>(m_engine.get(), &QQmlEngine::quit);
    // The program's console stays quiet: no warning from start-up to the end of a walk
    // (the tray icon, for one, is shown with its picture, never before it).
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Loaded only after the warning rule above is set, so that a warning printed while the
    // document is being created fails the test as well.
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:///qml/main.qml")));
    m_root.reset(component.create());
    QVERIFY2(m_root, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

// Runs after a failed test too, hence the box that may still be open. The root document goes
// before the engine it lives in, and the user id is put back to 0 because RightsChecker is a
// singleton and would carry the user into the next test.
void RootWindowTest::cleanup()
{
    if (QMessageBox *box = openMessageBox())
        box->close();
    m_root.reset();
    m_quit.reset();
    m_engine.reset();
    RightsChecker::instance().setUserId(0);
}

// Runs an expression in the context of the root document, so the ids of main.qml, such as
// pageStack, can be used, with the properties of the scope object in reach as well. An expression
// that fails gives an invalid value, which toInt() turns into 0.
QVariant RootWindowTest::evaluate(QObject *scope, const QString &expression) const
{
    QQmlExpression script(m_engine->contextForObject(m_root.get()), scope, expression);
    return script.evaluate();
}

// The form counts as ready once it is enabled, which also tells when a refused sign-in has ended.
// False if there is no form or the time runs out.
bool RootWindowTest::waitForForm() const
{
    QQuickItem *form = item("loginForm");
    return form && TestWaits::waitFor([form] { return form->isEnabled(); }, kWaitMs);
}

// Clicks the middle of an item with real mouse events. They are sent to the root window in its own
// coordinates, hence the mapping: an item of 100 by 40 at (200, 300) is clicked at (250, 320). An
// item of another window can't be clicked this way.
void RootWindowTest::clickItem(QQuickItem *target, bool doubleClick) const
{
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    if (doubleClick)
        QTest::mouseDClick(window(), Qt::LeftButton, {}, centre);
    else
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre);
}

// Types with key events, so that the field reacts as it does to a user. Focus comes first because
// the keys go to the window, which passes them to the focused item, and old text is cleared so
// that a second attempt does not append to it. Only Latin-1 characters can be typed.
void RootWindowTest::typeInto(QQuickItem *field, const QString &text) const
{
    field->forceActiveFocus();
    field->setProperty("text", QString());
    for (QChar c : text)
        QTest::keyClick(window(), c.toLatin1());
}

// Waits for the box and dismisses it. A check that fails in here leaves only this function; the
// failure is recorded, but the calling test goes on with its next line.
void RootWindowTest::answerMessageBox(QMessageBox::StandardButton button)
{
    QMessageBox *box = nullptr;
    QVERIFY(TestWaits::waitFor([&box] { return (box = openMessageBox()) != nullptr; }, kWaitMs));
    // Escape is a flag of this enumeration and not a button, so button() would find nothing for
    // it. Here it means pressing the key.
    if (button == QMessageBox::Escape) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    QAbstractButton *answer = box->button(button);
    QVERIFY(answer);
    answer->click();
}

// Signs in a user of two companies: types the credentials, waits for the company list and
// double-clicks the wanted one. Answers false at the first step that does not happen in time.
bool RootWindowTest::signIn(const QString &password, const QString &tenant)
{
    if (!waitForForm())
        return false;
    typeInto(item("emailField"), QLatin1String(StandInServer::kAdministrator));
    typeInto(passwordText(), password);
    clickItem(item("loginButton"));
    QQuickItem *list = item("companyList");
    // Exactly two companies are expected, which fits the demo administrator; another user needs
    // signInAs().
    if (!TestWaits::waitFor([list] { return list->property("count").toInt() == 2 && list->isVisible(); }, kWaitMs))
        return false;
    // The companies in the server's order; double-clicking one signs in to it.
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    // Rows are recognised by their tenantId property; other children of the content item have none
    // and are passed over. If no row matches, nothing is clicked and the wait below runs out.
    for (QQuickItem *row : content->childItems()) {
        if (row->property("tenantId").toString() == tenant) {
            clickItem(row, true);
            break;
        }
    }
    // Depth 2 means that the main page now lies on top of the login page.
    return TestWaits::waitFor([this] { return evaluate(m_root.get(), "pageStack.depth").toInt() == 2; }, kWaitMs);
}

// A user of one company: the main page follows the sign-in without a company choice.
bool RootWindowTest::signInAs(const QString &email, const QString &password)
{
    if (!waitForForm())
        return false;
    typeInto(item("emailField"), email);
    typeInto(passwordText(), password);
    clickItem(item("loginButton"));
    return TestWaits::waitFor([this] { return evaluate(m_root.get(), "pageStack.depth").toInt() == 2; }, kWaitMs);
}

// Triggers the main page's menu item of a list and answers the list's window.
QQuickWindow *RootWindowTest::openListFromTheMenu(const QString &table)
{
    // Looks through every object under the root for one whose "table" property has the given name;
    // if several have it, the last one found is used. Its triggered signal is then raised by name,
    // which runs the item's handler without opening the menu.
    QObject *menuItem = nullptr;
    for (QObject *object : m_root->findChildren<QObject *>()) {
        if (object->property("table").toString() == table)
            menuItem = object;
    }
    if (!menuItem || !QMetaObject::invokeMethod(menuItem, "triggered"))
        return nullptr;
    // The list of windows can hold null entries, so these are filtered out first. The last one
    // left is taken as the window just opened; an empty list gives null.
    const QString lastWindow = QStringLiteral(
        "(function() { const list = WindowFactory.windowsList.filter(function(w) { return w !== null });"
        " return list.length ? list[list.length - 1] : null })()");
    return qobject_cast<QQuickWindow *>(evaluate(m_root.get(), lastWindow).value<QObject *>());
}

// The stored text is "maximized:width:height", with 1 or 0 in front. Text that is incomplete, not
// numeric or too small must leave the window at 850 by 700.
void RootWindowTest::restoreWindowState_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("size");

    QTest::newRow("maximized, size ignored") << "1:900:750" << true << QSize(850, 700);
    QTest::newRow("size") << "0:900:750" << false << QSize(900, 750);
    QTest::newRow("two fields") << "0:900" << false << QSize(850, 700);
    QTest::newRow("nothing stored") << "" << false << QSize(850, 700);
    QTest::newRow("one field and a colon") << "1:" << false << QSize(850, 700);
    QTest::newRow("below the minimum") << "0:-5:-5" << false << QSize(850, 700);
    QTest::newRow("not numbers") << "0:wide:tall" << false << QSize(850, 700);
}

void RootWindowTest::restoreWindowState()
{
    QFETCH(QString, stored);
    QFETCH(bool, maximized);
    QFETCH(QSize, size);

    // Each user has a size of their own: user 8 keeps another one.
    RightsChecker::instance().setUserId(7);
    // init() has already created the window, so the texts are stored now and the restoring is
    // called again by hand. If the key ignored the user, the 1000 by 800 of user 8, written last,
    // would show up.
    ConfigurationManager::instance().setLocalValue(stateKey(7), stored);
    ConfigurationManager::instance().setLocalValue(stateKey(8), QStringLiteral("0:1000:800"));
    QVERIFY(QMetaObject::invokeMethod(m_root.get(), "restoreWindowState"));
    if (maximized) {
        // Maximizing goes through the window system and may take a moment, hence the retry. The
        // size then depends on the screen and is not compared.
        QTRY_COMPARE(window()->visibility(), QWindow::Maximized);
        return;
    }
    QCOMPARE(window()->visibility(), QWindow::Windowed);
    QCOMPARE(window()->size(), size);
}

// While the updater works, a close request must be refused silently: the window stays and no
// question appears. Once the updater is idle, the usual question comes back.
void RootWindowTest::closeWhileUpdating()
{
    // An update repository that takes the connection and never answers keeps the
    // updater busy.
    QTcpServer silent;
    // No port is given, so the system picks a free one, which serverPort() tells below.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QVERIFY(waitForForm());
    Updater::instance().setRepository(QStringLiteral("http://127.0.0.1:%1/updates").arg(silent.serverPort()));
    Updater::instance().checkUpdates();
    QVERIFY(Updater::instance().processing());

    window()->close();
    // That something does not appear can't be waited for, so the box gets 50 ms in which it could.
    QTest::qWait(50);
    QVERIFY(!openMessageBox());
    QVERIFY(window()->isVisible());

    // Once the updater is done, closing asks again.
    silent.close();
    // Sockets the server handed out are its children. Aborting them drops the connections at once,
    // so that a request still held there fails and the updater finishes.
    for (QTcpSocket *socket : silent.findChildren<QTcpSocket *>())
        socket->abort();
    QTRY_VERIFY_WITH_TIMEOUT(!Updater::instance().processing(), kWaitMs);
    // The updater outlives this test, so it must not keep the address of a server that is gone.
    Updater::instance().setRepository(QString());
    window()->close();
    QTRY_VERIFY(openMessageBox());
    QCOMPARE(openMessageBox()->text(), QStringLiteral("         Do you want to close TMS?                "));
}

// Answering No must leave everything as it was: the window open, no quit and no logout sent to the
// server.
void RootWindowTest::closeAnsweredNo()
{
    window()->close();
    answerMessageBox(QMessageBox::No);
    QTRY_VERIFY(!openMessageBox());
    QVERIFY(window()->isVisible());
    QCOMPARE(m_quit->size(), 0);
    QCOMPARE(m_fixture->server.journal(QStringLiteral("auth/logout")).size(), 0);
}

void RootWindowTest::closeWithoutUserWritesNoState()
{
    // An invalid value clears what an earlier run may have stored under user 0, so that the check
    // at the end speaks for this close alone.
    ConfigurationManager::instance().setLocalValue(stateKey(0), QVariant());
    window()->close();
    answerMessageBox(QMessageBox::Yes);
    QTRY_COMPARE_WITH_TIMEOUT(m_quit->size(), 1, kWaitMs);
    QVERIFY(!ConfigurationManager::instance().getLocalValue(stateKey(0)).isValid());
}

// The unread count is announced by emitting the signal directly, without a server. Both 1 and 12
// must show the marked picture and 0 the plain one again.
void RootWindowTest::trayMarksUnreadNotifications()
{
    QObject *tray = m_root->findChild<QObject *>(QStringLiteral("trayIcon"));
    QVERIFY(tray);
    QVERIFY(tray->property("visible").toBool());
    const QString source = QStringLiteral("icon.source.toString()");
    // The taskbar badge belongs to the root window and is redrawn with each count.
    QObject *taskbar = m_root->findChild<QObject *>(QStringLiteral("taskbarButton"));
    QVERIFY(taskbar);
    QCOMPARE(taskbar->metaObject()->className(), "TaskbarButton");
    QTest::failOnWarning(QRegularExpression(QStringLiteral("main\\.qml")));
    QCOMPARE(evaluate(tray, source).toString(), QStringLiteral("qrc:/images/velquortms.png"));
    emit ConfigurationManager::instance().countNotificationsChanged(1);
    QCOMPARE(evaluate(tray, source).toString(), QStringLiteral("qrc:/images/velquortms_mark.png"));
    emit ConfigurationManager::instance().countNotificationsChanged(12);
    QCOMPARE(evaluate(tray, source).toString(), QStringLiteral("qrc:/images/velquortms_mark.png"));
    emit ConfigurationManager::instance().countNotificationsChanged(0);
    QCOMPARE(evaluate(tray, source).toString(), QStringLiteral("qrc:/images/velquortms.png"));
    // Nothing is compared after this: the point is that showing the message prints no warning,
    // which would fail the test.
    emit ConfigurationManager::instance().showNotification(QStringLiteral("Order 15"), QStringLiteral("Assigned to you"));
    // Both pictures exist.
    QVERIFY(!QImage(QStringLiteral(":/images/velquortms.png")).isNull());
    // The comparisons above look only at addresses and would pass even if a picture were missing
    // from the resources; loading it gives a null image in that case.
    QVERIFY(!QImage(QStringLiteral(":/images/velquortms_mark.png")).isNull());
}

void RootWindowTest::serverLogoutEndsTheProgram_data()
{
    QTest::addColumn<int>("dismissal");
    QTest::newRow("OK") << int(QMessageBox::Ok);
    QTest::newRow("Escape") << int(QMessageBox::Escape);
}

// A session ended by the server leaves no choice: the message is shown, and dismissing it in
// either way quits the program. Quitting before the answer would hide the reason from the user.
void RootWindowTest::serverLogoutEndsTheProgram()
{
    QFETCH(int, dismissal);
    emit ConfigurationManager::instance().serverLogout(QStringLiteral("You were signed in on another computer."));
    QTRY_VERIFY(openMessageBox());
    QCOMPARE(openMessageBox()->text(), QStringLiteral("You were signed in on another computer."));
    QCOMPARE(m_quit->size(), 0);
    answerMessageBox(QMessageBox::StandardButton(dismissal));
    QTRY_COMPARE_WITH_TIMEOUT(m_quit->size(), 1, kWaitMs);
    // Once only, however many ways the dismissal was reported.
    QTest::qWait(50);
    QCOMPARE(m_quit->size(), 1);
}

// The whole way in: the login page, a refused password, then the company choice and the main page.
// signIn() can follow the refusal directly because it waits for the form and clears both fields
// before typing.
void RootWindowTest::signInAsAdministrator()
{
    QVERIFY(waitForForm());
    QCOMPARE(window()->title(), QStringLiteral("Velquor TMS"));
    // Compared as a whole, so this text has to follow the program's version number.
    QCOMPARE(item("statusLabel")->property("text").toString(), QStringLiteral("Version: 10.26.1"));
    QVERIFY(!PageScreenshot::saveWindow(window(), QStringLiteral("login-page")).isEmpty());

    // A wrong password: the stand-in's message in red, the form back.
    typeInto(item("emailField"), QLatin1String(StandInServer::kAdministrator));
    typeInto(passwordText(), QStringLiteral("not-the-password"));
    clickItem(item("loginButton"));
    QQuickItem *strip = item("loginNotifier");
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), kWaitMs);
    QVERIFY(waitForForm());
    QVERIFY(!strip->property("text").toString().isEmpty());
    QVERIFY(!PageScreenshot::saveWindow(window(), QStringLiteral("wrong-password")).isEmpty());

    QVERIFY(signIn(m_fixture->server.demoPassword(), QLatin1String(StandInServer::kLogisticsTenant)));
    QCOMPARE(window()->title(), QStringLiteral("Northwind Logistics Inc."));
    QVERIFY(!item("loginPage")->isEnabled());
    QTest::qWait(300); // the push transition
    QVERIFY(!PageScreenshot::saveWindow(window(), QStringLiteral("main-page")).isEmpty());
    // The refused attempt was sent to the same path, so only the last body tells which company was
    // finally chosen.
    const QJsonObject last = m_fixture->bodies(QStringLiteral("auth/login")).last();
    QCOMPARE(last.value(QStringLiteral("tenant")).toString(), QLatin1String(StandInServer::kLogisticsTenant));
}

void RootWindowTest::closeAnsweredYesLogsOut()
{
    QVERIFY(signIn(m_fixture->server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    // Read before closing, because the id is needed afterwards for the key, when the user may
    // already be signed out.
    const uint userId = RightsChecker::instance().userId();
    QVERIFY(userId != 0);
    // A size unlike the default 850 by 700, so that the stored text proves that the current size
    // was written.
    window()->resize(1000, 760);
    QTRY_COMPARE(window()->size(), QSize(1000, 760));
    window()->close();
    answerMessageBox(QMessageBox::Yes);
    QTRY_COMPARE_WITH_TIMEOUT(m_quit->size(), 1, kWaitMs);
    // Not maximized, 1000 wide, 760 high: the same form that restoreWindowState() reads.
    QCOMPARE(ConfigurationManager::instance().getLocalValue(stateKey(userId)).toString(), QStringLiteral("0:1000:760"));
    QCOMPARE(m_fixture->server.journal(QStringLiteral("auth/logout"), "POST").size(), 1);
}

// The administrator opens the Drivers list from the Assets menu, sorts and
// filters it and exports it; a Changes Log entry opens read-only.
void RootWindowTest::driversListFromTheMenu()
{
    QTemporaryDir folder;
    FileDialogBackend::setFactory([path = folder.path()] { return new ProposedNameDialog(path); });
    // Puts the real dialogs back however the test ends; a failing check returns early and would
    // otherwise leave the factory set for later tests.
    auto restore = qScopeGuard([] { FileDialogBackend::setFactory({}); });
    QVERIFY(signIn(m_fixture->server.demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QTest::qWait(300); // the push transition

    QQuickWindow *list = openListFromTheMenu(QStringLiteral("drivers"));
    QVERIFY(list);
    QCOMPARE(list->title(), QStringLiteral("Drivers List"));
    QObject *page = list->property("page").value<QObject *>();
    auto *model = qobject_cast<HttpTableListModel *>(page->property("tableModel").value<QObject *>());
    QVERIFY(model);
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0, kWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(list));
    auto *table = page->findChild<QQuickItem *>(QStringLiteral("table"));
    QVERIFY(table);

    // Sorted by the second column.
    QSignalSpy loaded(model, &HttpTableModel::rowsLoaded);
    table->setProperty("sortIndicatorColumn", 1);
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(model->sortColumn(), 1);
    // The list was already loaded once without this sorting, so the last request is the one to
    // look at.
    QVERIFY(m_fixture->server.journal(QStringLiteral("drivers/list"), "GET").last().toObject()
                .value(QStringLiteral("query")).toString().contains(QLatin1String("sort")));
    QTest::qWait(200);
    QVERIFY(!PageScreenshot::saveWindow(list, QStringLiteral("drivers-sorted")).isEmpty());

    // Filtered to the first driver.
    const QString id = model->rowId(0);
    // Row 0 of the sorted list, and its second column as the name. Both are kept because the
    // filtered list and the exported file are checked against them.
    const QString name = model->data(model->index(0, 1)).toString();
    QVERIFY(!name.isEmpty());
    loaded.clear();
    // The id goes into the filter as a bare number: for id 12 the text is {"id":{"$eq":12}}. The
    // select call that follows asks for the rows anew.
    table->setProperty("searchFilter", QStringLiteral(R"({"id":{"$eq":%1}})").arg(id));
    QMetaObject::invokeMethod(model, "select");
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->rowId(0), id);
    QTest::qWait(200);
    QVERIFY(!PageScreenshot::saveWindow(list, QStringLiteral("drivers-filtered")).isEmpty());

    // Exported under the list's title and today's date; the file holds the driver.
    const QString fileName = QStringLiteral("Drivers List %1.xlsx").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(table->property("exportFileName").toString() + QStringLiteral(".xlsx"), fileName);
    // The pager's export options, as its export button opens them.
    auto *pager = table->findChild<QObject *>(QStringLiteral("tablePager"));
    QVERIFY(pager);
    QVERIFY(QMetaObject::invokeMethod(pager, "openExportDialog"));
    auto *exportDialog = page->findChild<QObject *>(QStringLiteral("exportDialog"));
    QVERIFY(exportDialog);
    // The choices a user would make in the dialog are set as properties, and the dialog is then
    // closed and accepted by hand, with no clicks.
    exportDialog->setProperty("typeToExport", QStringLiteral("xlsx"));
    exportDialog->setProperty("itemsToExport", 50);
    exportDialog->setProperty("pageToExport", 1);
    QSignalSpy exported(model, &HttpTableListModel::exportFinished);
    QVERIFY(QMetaObject::invokeMethod(exportDialog, "close"));
    QVERIFY(QMetaObject::invokeMethod(exportDialog, "exportAccepted"));
    QVERIFY(exported.wait(kWaitMs));
    const QString path = folder.filePath(fileName);
    // If the file is missing, the first argument of exportFinished is printed as the explanation.
    QVERIFY2(QFileInfo::exists(path), qPrintable(exported.first().first().toString()));
    QProcess unzip;
    // An xlsx file is a zip archive of XML parts, and -p writes their contents to the output,
    // where the name can be searched. It is escaped first because XML holds an ampersand, for
    // instance, only as an entity. The unzip program must be installed.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path});
    QVERIFY(unzip.waitForFinished(10000));
    QVERIFY2(QString::fromUtf8(unzip.readAllStandardOutput()).contains(name.toHtmlEscaped()), qPrintable(name));

    // A Changes Log entry, opened read-only under its id. Its comparison view brings in
    // Qt's web engine, whose QML module (Qt 6.4) notes three of its value types once.
    for (const char *type : {"QWebEngineLoadingInfo", "QWebEngineFullScreenRequest", "QWebEngineCertificateError"}) {
        // Announced messages are exempt from the rule that any warning fails the test. Each one
        // must then really appear, or the test fails for that instead.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral(
            "%1 is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type.")
            .arg(QLatin1String(type))));
    }
    const QVariant changes = evaluate(m_root.get(), QStringLiteral("WindowFactory.editViewWindow(\"changes_log\", 1)"));
    auto *entry = qobject_cast<QQuickWindow *>(changes.value<QObject *>());
    QVERIFY(entry);
    QCOMPARE(entry->title(), QStringLiteral("Changes Log - 1"));
    entry->show();
    QVERIFY(QTest::qWaitForWindowExposed(entry));
    QObject *editor = entry->property("page").value<QObject *>();
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->property("readOnly").toBool(), kWaitMs);
    QTest::qWait(500);
    QVERIFY(!PageScreenshot::saveWindow(entry, QStringLiteral("changes-log-entry")).isEmpty());
    // Closes the windows while the root document and engine still exist, since cleanup() destroys
    // both. Null entries are skipped, and the list is emptied at the end.
    evaluate(m_root.get(), QStringLiteral(
        "(function() { for (const w of WindowFactory.windowsList) { if (w) { w.saveWindowState = false;"
        " w.d.forceClose = true; w.close() } } WindowFactory.windowsList = [] })()"));
}

// Creates a QApplication and not just a GUI application, as the message boxes are widgets. The
// test function defined below still runs, because the class declares it among its slots.
QTEST_MAIN(RootWindowTest)
// A dispatcher whose stored layout of the Drivers list shows the SSN column, which
// the dispatcher may not read: the list opens without it, loads its rows and asks
// the server for no such field, and the console stays quiet.
void RootWindowTest::withheldColumnInAStoredLayout()
{
    QVERIFY(signInAs(QLatin1String(StandInServer::kDispatcher), m_fixture->server.demoPassword()));
    const uint userId = RightsChecker::instance().userId();
    QVERIFY(userId != 0);
    // Guards the test itself: a dispatcher who had this right could be shown the column, and the
    // checks below would prove nothing.
    QVERIFY(!RightsChecker::instance().hasRight(RightsChecker::DriverFinancialDataView));
    // Has to be stored before the list is opened, and under the id of the signed-in user: for user
    // 12 the key is "ColumnOptions_12_drivers".
    ConfigurationManager::instance().setLocalValue(QStringLiteral("ColumnOptions_%1_drivers").arg(userId),
                                                   QStringLiteral("48:2:80:0:0:0:0"));
    QTest::qWait(300); // the push transition

    QQuickWindow *list = openListFromTheMenu(QStringLiteral("drivers"));
    QVERIFY(list);
    QObject *page = list->property("page").value<QObject *>();
    auto *model = qobject_cast<HttpTableListModel *>(page->property("tableModel").value<QObject *>());
    QVERIFY(model);
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0, kWaitMs);
    // Looks at the header of every column, since the withheld one could turn up at any position.
    for (int column = 0; column < model->columnCount(); ++column)
        QVERIFY(model->headerData(column, Qt::Horizontal).toString() != QLatin1String("SSN"));
    const QJsonArray lists = m_fixture->server.journal(QStringLiteral("drivers/list"), "GET");
    // Checked first because last() needs at least one entry.
    QVERIFY(!lists.isEmpty());
    // Hiding the column would not be enough: the field must not even be requested, so the query
    // itself is searched.
    QVERIFY(!lists.last().toObject().value(QStringLiteral("query")).toString().contains(QLatin1String("ssn")));
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QTest::qWait(200);
    QVERIFY(!PageScreenshot::saveWindow(list, QStringLiteral("drivers-dispatcher")).isEmpty());
    evaluate(m_root.get(), QStringLiteral(
        "(function() { for (const w of WindowFactory.windowsList) { if (w) { w.saveWindowState = false;"
        " w.d.forceClose = true; w.close() } } WindowFactory.windowsList = [] })()"));
}

#include "tst_rootwindow.moc"
