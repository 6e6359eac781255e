// The Invoicing page walked in the client's own window against a running stand-in
// (as ./run starts it), the way a user walks it: the login form, Accounting →
// Invoicing, the first company's invoiced orders with the unsent ones checked;
// Complete, then Roll Back of the same orders, each with its progress dialog; the
// checked orders' files downloaded into a folder (the folder dialog answers with
// the folder given); a submission scheduled for tomorrow and the "Scheduled" list
// showing it. Each step prints what the page shows and saves a screenshot.
//
//   VELQUOR_DEMO_PASSWORD=... VELQUOR_SHARED_SECRETS=... xvfb-run -a -s "-screen 0 1280x1024x24" \
//       invoicingpagewalk http://127.0.0.1:8470 <screenshot folder> <download folder>
//
// The password comes from VELQUOR_DEMO_PASSWORD, never from the command line.
#include "answeringfiledialog.h"
#include "walksession.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/startup/startup.h"
#include "testwaits.h"

#include <QApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

namespace {

using WalkSession::say;
using WalkSession::waitFor;

// Carries the state of one walk between the steps in main. The pointers own nothing: the engine
// and the root object are locals of main declared before the Walk, so they outlive it. pageWindow
// and page stay null until the Invoicing window has opened, so table(), tell(), reloaded(),
// clickOnPage() and statusChange() can be called only after main has set both.
struct Walk
{
    QQmlEngine *engine = nullptr;
    QObject *root = nullptr;
    QQuickWindow *pageWindow = nullptr;
    QObject *page = nullptr;
    QString shots;
    // Number of the last screenshot. screenshot() raises it before use, so the first file begins
    // with 01.
    int shot = 0;

    QQuickWindow *mainWindow() const { return qobject_cast<QQuickWindow *>(root); }

    // Evaluates the expression in the QML context of the root object, so that names main.qml can
    // see, such as pageStack and WindowFactory, resolve here too. An expression that throws gives
    // an invalid QVariant, which the callers read as 0 or a null pointer, and their wait goes on.
    QVariant evaluate(QObject *scope, const QString &expression) const
    {
        QQmlExpression script(engine->contextForObject(root), scope, expression);
        return script.evaluate();
    }

    // An object of the page by name: a dialog (no item) or an item.
    static QObject *object(QObject *scope, const QString &name)
    {
        const QList<QObject *> found = scope->findChildren<QObject *>(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Passes over non-visual objects of the same name, since a caller needs an item with a size
    // and a place in the scene to click or type into. The search follows QObject children at any
    // depth; null means no item of that name exists yet.
    static QQuickItem *find(QObject *scope, const QString &name)
    {
        for (QObject *object : scope->findChildren<QObject *>(name)) {
            if (auto *item = qobject_cast<QQuickItem *>(object))
                return item;
        }
        return nullptr;
    }

    // Clicks the middle of an item of a window, once it is drawn.
    static bool click(QQuickWindow *window, QQuickItem *target, bool twice = false)
    {
        // A missing, hidden or disabled target gives false and sends no event, so the result of
        // find() can be passed in unchecked.
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        waitFor([] { return true; }, 0);
        // Mouse events take window coordinates, while width and height belong to the item's own
        // system. An item of 100 by 30 whose corner lies at (200, 50) in the scene is clicked at
        // (250, 65).
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        if (twice)
            QTest::mouseDClick(window, Qt::LeftButton, {}, centre);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        return true;
    }

    bool clickOnPage(const QString &name) { return click(pageWindow, find(page, name)); }

    static void type(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        // Key events go to the item with active focus, not to a named field, so the focus is moved
        // first. The old text is emptied because typing would otherwise add to it. The field must
        // not be null, and the text must stay within Latin-1, since each character is sent as one
        // Latin-1 key.
        field->forceActiveFocus();
        field->setProperty("text", QString());
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void screenshot(QQuickWindow *window, const QString &name)
    {
        waitFor([] { return true; }, 0);
        // The number is padded to two digits so that a folder listing keeps the order of the walk:
        // the third shot, named complete-dialog, is saved as 03-complete-dialog.png.
        const QString path = QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(++shot, 2, 10, QLatin1Char('0')).arg(name));
        if (window->grabWindow().save(path))
            say(QStringLiteral("SCREENSHOT %1").arg(path));
    }

    // Read from the page at each call instead of being kept, so a model the page sets later is
    // found. Null while the property is empty or holds another type; main waits for it before the
    // first tell().
    TableModel *table() const { return qobject_cast<TableModel *>(page->property("tableModel").value<QObject *>()); }

    // The rows as the page shows them: id, invoice number, whether sent, checked.
    void tell(const QString &what)
    {
        TableModel *model = table();
        QStringList rows;
        // A negative index means the column is not among those shown. The invoice number is then
        // left out of the line, and without the date column each row reads "unsent".
        const int invoice = model->visualColumn(QStringLiteral("invoiceNumber"));
        const int sent = model->visualColumn(QStringLiteral("emailSentDate"));
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.append(QStringLiteral("%1%2%3%4")
                            .arg(model->rowId(row))
                            .arg(invoice >= 0 ? QLatin1Char(' ') + model->index(row, invoice).data().toString() : QString())
                            .arg(sent >= 0 && !model->index(row, sent).data().toString().isEmpty() ? QStringLiteral(" sent")
                                                                                                    : QStringLiteral(" unsent"))
                            .arg(model->isChecked(row) ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")));
        }
        // The count and the total are the page's own properties, printed beside the model's rows
        // so that a difference between the two can be seen. The last two texts go into one arg()
        // call, so a percent sign in the total is not taken for the place of the rows.
        say(QStringLiteral("%1: %2 rows, %3 checked, total %4: %5")
                .arg(what)
                .arg(model->rowCount())
                .arg(page->property("submitCount").toInt())
                .arg(page->property("totalText").toString(), rows.join(QStringLiteral("; "))));
    }

    // Waits for a reload of the rows after `action`.
    bool reloaded(const std::function<void()> &action)
    {
        bool loaded = false;
        TableModel *model = table();
        // Connected before the action runs, because a model that resets during the action would
        // otherwise be missed. The lambda refers to a local, so the connection has to be cut
        // before returning, also when the 20 seconds pass without a reset.
        const auto connection = QObject::connect(model, &QAbstractItemModel::modelReset, model, [&] { loaded = true; });
        action();
        const bool ok = waitFor([&] { return loaded; }, 20000);
        QObject::disconnect(connection);
        return ok;
    }

    // One status change: its button, the dialog's accept button, the progress seen.
    bool statusChange(const QString &button, const QString &dialog, const QString &accept, const QString &name)
    {
        if (!clickOnPage(button)) {
            say(QStringLiteral("NOT CLICKABLE %1").arg(button));
            return false;
        }
        QQuickItem *acceptButton = nullptr;
        // The accept button can exist before the dialog has finished opening, so both the visible
        // button and the dialog's opened state are awaited. The items are looked up again on each
        // try, since they may be created only when the dialog opens.
        if (!waitFor([&] {
                acceptButton = find(page, accept);
                return acceptButton && acceptButton->isVisible() && object(page, dialog) != nullptr
                       && object(page, dialog)->property("opened").toBool();
            }, 5000)) {
            say(QStringLiteral("NO DIALOG %1").arg(dialog));
            screenshot(pageWindow, name + QStringLiteral("-no-dialog"));
            return false;
        }
        say(QStringLiteral("DIALOG %1").arg(object(page, dialog)->property("title").toString()));
        screenshot(pageWindow, name + QStringLiteral("-dialog"));
        bool sawProgress = false;
        QString progressTitle;
        QObject *progress = object(page, QStringLiteral("statusProgress"));
        TableModel *model = table();
        bool reset = false;
        // Watched from before the accept click, so that a reload following at once still counts.
        const auto connection = QObject::connect(model, &QAbstractItemModel::modelReset, model, [&] { reset = true; });
        click(pageWindow, acceptButton);
        // Looked at once, directly after the click. A change that is over by then is told as "not
        // seen" and does not fail the walk.
        if (progress->property("opened").toBool() || progress->property("visible").toBool()) {
            sawProgress = true;
            progressTitle = progress->property("title").toString();
            screenshot(pageWindow, name + QStringLiteral("-progress"));
        }
        // Both conditions are needed: processing may still read false before the change has begun,
        // and the rows told afterwards are the new ones only after the reset.
        const bool done = waitFor([&] { return !page->property("processing").toBool() && reset; }, 30000);
        QObject::disconnect(connection);
        say(QStringLiteral("PROGRESS %1 (%2)").arg(sawProgress ? QStringLiteral("shown") : QStringLiteral("not seen"),
                                                   progressTitle));
        return done;
    }
};

} // namespace

// Runs the steps in a fixed order, each building on the state the one before left, so a failed
// step prints a FAILED line and ends the walk. The exit code is 2 for wrong usage, 1 for a failed
// step and 0 after DONE.
int main(int argc, char **argv)
{
    Startup::quietenPhoneLibraryNotes();
    Startup::initResources();
    // Qt WebEngine has to be initialized before the application object exists.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    Startup::preparePages();
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (arguments.size() < 4 || password.isEmpty()) {
        say(QStringLiteral("usage: VELQUOR_DEMO_PASSWORD=... invoicingpagewalk <server> <screenshot folder> <download folder>"));
        return 2;
    }
    ConfigurationManager::instance().setValue(ConfigurationManager::ServerHost, arguments.at(1));
    const QString downloads = arguments.at(3);
    QDir().mkpath(arguments.at(2));
    QDir().mkpath(downloads);
    // Installed before a page can ask for a folder; each request gets a new dialog object that
    // answers with the download folder.
    FileDialogBackend::setFactory([downloads] { return new AnsweringDialog(downloads); });

    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///qml/main.qml")));
    // Declared after the engine, so the object tree is destroyed while its engine is still alive.
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        say(QStringLiteral("FAILED main.qml: %1").arg(component.errorString()));
        return 1;
    }
    Walk walk;
    walk.engine = &engine;
    walk.root = root.get();
    walk.shots = arguments.at(2);
    QQuickWindow *main = walk.mainWindow();

    // The login form, as the user fills it in.
    QTest::qWaitForWindowExposed(main);
    main->requestActivate();
    QTest::qWaitForWindowActive(main);
    QQuickItem *form = Walk::find(root.get(), QStringLiteral("loginForm"));
    if (!form || !waitFor([form] { return form->isEnabled(); }, 20000)) {
        say(QStringLiteral("FAILED no login form"));
        return 1;
    }
    Walk::type(main, Walk::find(root.get(), QStringLiteral("emailField")), QStringLiteral("admin@northwind.example"));
    QQuickItem *passwordField = Walk::find(root.get(), QStringLiteral("loginPasswordField"));
    // The password field is a composite item, and the typing has to go to the text item inside it.
    // Without such a child the field itself takes the keys.
    QQuickItem *passwordText = passwordField ? passwordField->findChild<QQuickItem *>(QStringLiteral("passwordText")) : nullptr;
    Walk::type(main, passwordText ? passwordText : passwordField, QString::fromUtf8(password));
    Walk::click(main, Walk::find(root.get(), QStringLiteral("loginButton")));
    QQuickItem *companies = Walk::find(root.get(), QStringLiteral("companyList"));
    if (!companies || !waitFor([companies] { return companies->isVisible() && companies->property("count").toInt() > 0; }, 20000)) {
        walk.screenshot(main, QStringLiteral("sign-in-failed"));
        say(QStringLiteral("FAILED no company choice"));
        return 1;
    }
    // The rows are the visual children of the list's content item. Other children have no
    // tenantId, read as an empty text and are passed over. The double click chooses the company.
    for (QQuickItem *row : companies->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (row->property("tenantId").toString() == QLatin1String("northwind-freight"))
            Walk::click(main, row, true);
    }
    // A depth of 2 means the main page now lies over the login page.
    if (!waitFor([&] { return walk.evaluate(root.get(), QStringLiteral("pageStack.depth")).toInt() == 2; }, 20000)) {
        say(QStringLiteral("FAILED no main page"));
        return 1;
    }
    say(QStringLiteral("SIGNED IN admin@northwind.example to northwind-freight"));
    walk.screenshot(main, QStringLiteral("main-page"));

    // Accounting → Invoicing.
    QObject *entry = nullptr;
    for (QObject *object : root->findChildren<QObject *>()) {
        if (object->property("page").toString() == QLatin1String("planning/OrderAccountingPage"))
            entry = object;
    }
    // The signal is invoked directly, which would work on a disabled entry too, so the enabled
    // state is checked first to keep to what a user could do.
    if (!entry || !entry->property("enabled").toBool() || !QMetaObject::invokeMethod(entry, "triggered")) {
        say(QStringLiteral("FAILED no enabled Invoicing menu item"));
        return 1;
    }
    // The window list can hold null entries, which are filtered out; the last window left is taken
    // for the one just opened.
    const QString lastWindow = QStringLiteral(
        "(function() { const list = WindowFactory.windowsList.filter(function(w) { return w !== null });"
        " return list.length ? list[list.length - 1] : null })()");
    waitFor([&] {
        walk.pageWindow = qobject_cast<QQuickWindow *>(walk.evaluate(root.get(), lastWindow).value<QObject *>());
        return walk.pageWindow && walk.pageWindow->isExposed();
    }, 20000);
    if (!walk.pageWindow) {
        say(QStringLiteral("FAILED no Invoicing window"));
        return 1;
    }
    walk.page = walk.pageWindow->property("page").value<QObject *>();
    if (!walk.page || !waitFor([&] { return walk.table() && walk.table()->rowCount() > 0; }, 20000)) {
        say(QStringLiteral("FAILED the Invoicing page shows no orders"));
        return 1;
    }
    QObject *search = walk.page->property("searchPanel").value<QObject *>();
    QObject *company = Walk::find(walk.page, QStringLiteral("companySearch"));
    say(QStringLiteral("WINDOW %1, company %2").arg(walk.pageWindow->title(), company->property("currentText").toString()));
    walk.tell(QStringLiteral("INVOICED"));
    walk.screenshot(walk.pageWindow, QStringLiteral("invoiced-orders"));
    // The ids checked when the page opened are kept here, because the roll back further down has
    // to reach the same orders in another list.
    const QStringList unsent = walk.table()->checkedIdList();

    // Complete the checked orders, then find them among the completed ones and roll them back.
    if (!walk.statusChange(QStringLiteral("completeButton"), QStringLiteral("completeDialog"), QStringLiteral("completeOk"),
                           QStringLiteral("complete"))) {
        say(QStringLiteral("FAILED Complete"));
        return 1;
    }
    walk.tell(QStringLiteral("INVOICED AFTER COMPLETE"));
    walk.reloaded([&] { Walk::find(walk.page, QStringLiteral("statusSearch"))->setProperty("currentIndex", 2); });
    walk.tell(QStringLiteral("COMPLETED"));
    walk.screenshot(walk.pageWindow, QStringLiteral("completed-orders"));
    // Checks left on the completed rows would be rolled back as well, so they are all cleared
    // before only the orders completed above are checked again.
    QMetaObject::invokeMethod(walk.table(), "uncheckAll");
    for (int row = 0; row < walk.table()->rowCount(); ++row) {
        if (unsent.contains(walk.table()->rowId(row)))
            walk.table()->setChecked(row, true);
    }
    walk.tell(QStringLiteral("COMPLETED, THE SAME ORDERS CHECKED"));
    if (!walk.statusChange(QStringLiteral("rollBackButton"), QStringLiteral("rollBackDialog"), QStringLiteral("rollBackYes"),
                           QStringLiteral("roll-back"))) {
        say(QStringLiteral("FAILED Roll Back"));
        return 1;
    }
    walk.tell(QStringLiteral("COMPLETED AFTER ROLL BACK"));
    walk.reloaded([&] { Walk::find(walk.page, QStringLiteral("statusSearch"))->setProperty("currentIndex", 1); });
    walk.tell(QStringLiteral("INVOICED AGAIN"));

    // Download Checked Files into the folder.
    QObject *result = Walk::object(walk.page, QStringLiteral("resultDialog"));
    if (!walk.clickOnPage(QStringLiteral("exportButton"))
        || !waitFor([&] { return result->property("opened").toBool(); }, 60000)) {
        say(QStringLiteral("FAILED Download Checked Files"));
        return 1;
    }
    say(QStringLiteral("RESULT %1: %2").arg(result->property("title").toString(), result->property("detailedText").toString()));
    say(QStringLiteral("FOLDER %1: %2").arg(downloads, QDir(downloads).entryList(QDir::Files, QDir::Name).join(QStringLiteral(", "))));
    walk.screenshot(walk.pageWindow, QStringLiteral("download-finished"));
    QMetaObject::invokeMethod(result, "close");
    // The next step waits for the same dialog to open, so it must be gone first, or its old result
    // would be taken for the new one.
    waitFor([&] { return !result->property("visible").toBool(); }, 5000);

    // A submission scheduled for tomorrow, then the "Scheduled" list.
    QObject *send = Walk::find(walk.page, QStringLiteral("sendTimeBox"));
    send->setProperty("currentIndex", 1);
    say(QStringLiteral("SEND %1").arg(send->property("currentText").toString()));
    if (!walk.clickOnPage(QStringLiteral("submitButton")) || !waitFor([&] { return result->property("opened").toBool(); }, 60000)) {
        say(QStringLiteral("FAILED Submit"));
        return 1;
    }
    say(QStringLiteral("RESULT %1: %2").arg(result->property("title").toString(), result->property("detailedText").toString()));
    walk.screenshot(walk.pageWindow, QStringLiteral("scheduled-submission"));
    QMetaObject::invokeMethod(result, "close");
    waitFor([&] { return !result->property("visible").toBool() && !walk.page->property("processing").toBool(); }, 5000);
    QQuickItem *scheduled = Walk::find(walk.page, QStringLiteral("scheduledItem"));
    QObject *list = scheduled ? scheduled->property("model").value<QObject *>() : nullptr;
    QQuickItem *button = scheduled ? Walk::find(scheduled, QStringLiteral("scheduledButton")) : nullptr;
    if (!Walk::click(walk.pageWindow, button ? button : scheduled)) {
        say(QStringLiteral("FAILED no Scheduled button"));
        return 1;
    }
    auto *jobs = qobject_cast<QAbstractItemModel *>(list);
    waitFor([&] { return jobs && jobs->rowCount() > 0; }, 10000);
    QStringList rows;
    for (int row = 0; jobs && row < jobs->rowCount(); ++row) {
        QStringList values;
        const QHash<int, QByteArray> roles = jobs->roleNames();
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            values.append(QString::fromLatin1(it.value()) + QLatin1Char('=') + jobs->index(row, 0).data(it.key()).toString());
        // The roles come from a hash, whose order is not fixed; sorting keeps the printed line the
        // same between runs.
        values.sort();
        rows.append(values.join(QLatin1Char(' ')));
    }
    say(QStringLiteral("SCHEDULED %1 jobs: %2").arg(jobs ? jobs->rowCount() : 0).arg(rows.join(QStringLiteral(" | "))));
    walk.screenshot(walk.pageWindow, QStringLiteral("scheduled-list"));
    walk.tell(QStringLiteral("INVOICED AFTER SCHEDULING"));
    say(QStringLiteral("DONE"));
    return 0;
}
