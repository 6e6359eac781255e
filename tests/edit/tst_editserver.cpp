/*
 * Drives the edit models, the settings helpers and some list models against a local server, then
 * checks both what the models show and which requests arrived. One server lasts for the whole run,
 * while each test row gets a newly signed-in session, an empty journal and no scripted answers. A
 * test usually scripts an answer if it needs a delay, a failure or odd data, acts on a model,
 * waits, and compares the journal. The settings helpers are shared instances whose cache outlives
 * a single model, so the settings tests keep to table names of their own.
 */
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/app/appinfo.h"
#include "core/edit/editfieldshelper.h"
#include "core/edit/edittabshelper.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/comments/commentmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/orders/ordergroupsmodel.h"
#include "gui/models/pickers/multicomboboxitem.h"
#include "gui/quickitems/search/searchtextfieldhelper.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QUrlQuery>

namespace {

// "POST table-fields", "PUT table-fields/12": the calls the stand-in received on a path.
QStringList calls(const StandInServer &server, const QString &collection)
{
    QStringList list;
    for (const QJsonValue &entry : server.journal(collection)) {
        const QJsonObject call = entry.toObject();
        const QString method = call.value("method").toString();
        // Reads are left out, so a list load does not disturb the counts the tests compare.
        // section() takes what follows the first "/api/app/", so "/api/app/table-fields/12" gives
        // "table-fields/12"; a path without that part would give nothing after the method.
        if (method == QLatin1String("POST") || method == QLatin1String("PUT"))
            list << method + ' ' + call.value("path").toString().section(QStringLiteral("/api/app/"), 1);
    }
    return list;
}

// An editor of one warehouse's name, loaded by the shared load step alone.
class WarehouseName : public EditModel
{
public:
    // Written by the read callbacks alone, so it stays empty for a new record, which sends no
    // request for its fields.
    QString name;

    // The record read again, as after a change to one of its items.
    void readAgain()
    {
        // Differs from loadExisting() by the reRead flag alone. recordReadAgainWithoutLoaded
        // expects this path to announce dataChanged but not loaded.
        requestRecord({.path = recordPath(QStringLiteral("warehouses")),
                       .read = [this] { name = recordData.value(QStringLiteral("name")).toString(); },
                       .reRead = true});
    }

protected:
    void loadExisting() override
    {
        // The callback takes the name from recordData, so it depends on the base class having put
        // the reply there before calling it. It captures this and must not run after the editor is
        // gone.
        requestRecord({.path = recordPath(QStringLiteral("warehouses")),
                       .read = [this] { name = recordData.value(QStringLiteral("name")).toString(); }});
    }
};

} // namespace

// Field and tab settings, comments and order groups against the stand-in.
class EditServerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name and runs them in the order declared here. initTestCase
    // runs once, init and cleanup run around every data row, and a slot ending in _data fills the
    // table for the test of the same name instead of being a test itself.
    void initTestCase();
    void init();
    void cleanup();

    void settingsListQuery_data();
    void settingsListQuery();
    void settingsMerge();
    void fieldSavedPostThenPut();
    void fieldChangesWhileSaving();
    void hiddenInTheNextEditor();
    void tabSavedPostThenPut();
    void settingsOnlyForAdministrators();

    void commentScores();
    void commentBodies_data();
    void commentBodies();
    void commentSavedReloadedSeen();
    void commentLoadFailures_data();
    void commentLoadFailures();
    void commentBadForeignKeys_data();
    void commentBadForeignKeys();
    void alertCommentRule_data();
    void alertCommentRule();

    void supersededLoadReplyDropped_data();
    void supersededLoadReplyDropped();
    void recordReadAgainWithoutLoaded();
    void savedRecordLeavesSearchCaches_data();
    void savedRecordLeavesSearchCaches();
    void orderGroups_data();
    void orderGroups();

private:
    // Signs in anew at each call, apart from m_session. Tests use these headers to talk to the
    // server directly, past the client models.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(
            m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kFreightTenant));
    }
    // The id of the collection's first record.
    QString firstId(const QString &collection) const
    {
        // A reply of {"items":[{"id":15}]} gives "15". With an empty list the chain falls through
        // to an absent value and the result is "0", which the models take as no record.
        const StandInServer::Reply reply = m_server->call("GET", collection + QStringLiteral("/list?limit=1"), {}, admin());
        return QString::number(reply.object().value("items").toArray().at(0).toObject().value("id").toInteger());
    }

    // Members are destroyed in reverse order: the session goes first, then the server it talks to,
    // and the temporary home last. Keep this order when adding members.
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
};

void EditServerTest::initTestCase()
{
    // Made before the server and the first session, so both start with it in place.
    m_home = std::make_unique<TemporaryHome>();
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    m_server = std::make_unique<StandInServer>();
    // A failure here makes Qt Test skip all the test functions, so they need not check for a
    // running server themselves.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // The path is known once the server exists, and the variable must be set before init() builds
    // the first client session.
    qputenv("VELQUOR_SHARED_SECRETS", m_server->secretsPath().toUtf8());
}

void EditServerTest::init()
{
    // Runs before every data row, not just every test function, so rows do not share a session.
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    // Cleared after the sign-in, so that the sign-in's own calls are not counted. Scripts left
    // unused by an earlier row are dropped as well.
    m_server->clearJournal();
    m_server->clearScripts();
}

void EditServerTest::cleanup()
{
    // Frees the session here because init() would otherwise build the new one first: make_unique
    // runs before the assignment destroys the old object, and two sessions would exist at once.
    m_session.reset();
}

void EditServerTest::settingsListQuery_data()
{
    QTest::addColumn<bool>("tabs");
    QTest::newRow("fields") << false;
    QTest::newRow("tabs") << true;
}

void EditServerTest::settingsListQuery()
{
    QFETCH(bool, tabs);
    if (tabs)
        EditTabsHelper::instance()->load();
    else
        EditFieldsHelper::instance()->load();
    const QString path = tabs ? QStringLiteral("table-tabs/list") : QStringLiteral("table-fields/list");
    // The load is asynchronous, so the check is repeated until the request shows up in the
    // journal. The entry may be read with at(0) once this has passed.
    QTRY_COMPARE(m_server->journal(path, "GET").size(), 1);
    const QString fields = tabs ? QStringLiteral("id,tableName,tabName,hidden") : QStringLiteral("id,tableName,fieldName,hidden,required");
    const QList<QPair<QString, QString>> expected{
        {"fields", fields}, {"skipCount", "true"}, {"showToolTipsAndColors", "false"}, {"limit", "0"}, {"page", "0"},
    };
    // Comparing lists of pairs checks the order of the parameters as well as their names and
    // values.
    QCOMPARE(StandInServer::queryOf(m_server->journal(path, "GET").at(0)), expected);
}

// A load adds and updates, never clears; odd rows are read as far as they go.
void EditServerTest::settingsMerge()
{
    EditFieldsHelper *fields = EditFieldsHelper::instance();
    const QString table = QStringLiteral("merge_table");
    // Builds a list reply from short rows by filling in the table name.
    const auto rows = [&table](const QJsonArray &items) {
        QJsonArray list;
        for (const QJsonValue &item : items) {
            QJsonObject row = item.toObject();
            // A row that brings its own tableName keeps it, even an empty one. The "NoTable" row
            // below relies on this.
            if (!row.contains("tableName"))
                row.insert("tableName", table);
            list.append(row);
        }
        return QJsonObject{{"items", list}, {"total", -1}};
    };
    m_server->script("GET", QStringLiteral("table-fields/list"),
                     {QJsonObject{{"body", rows({QJsonObject{{"id", 1}, {"fieldName", "Kept"}, {"hidden", true}},
                                                 QJsonObject{{"id", 2}, {"fieldName", "Updated"}, {"hidden", true}}})}}});
    fields->load();
    // The stored setting has to win over the third argument: true is passed in and false must come
    // back. Most checks below likewise pass the opposite of the stored state.
    QTRY_VERIFY(!fields->isVisible(table, QStringLiteral("Kept"), true, false));
    QVERIFY(!fields->isVisible(table, QStringLiteral("Updated"), true, false));

    m_server->script("GET", QStringLiteral("table-fields/list"),
                     {QJsonObject{{"body", rows({QJsonObject{{"id", 2}, {"fieldName", "Updated"}, {"hidden", false},
                                                             {"required", true}},
                                                 QJsonObject{{"id", 3}, {"fieldName", "TextTrue"}, {"hidden", "true"}},
                                                 QJsonObject{{"id", 4}, {"fieldName", "One"}, {"hidden", 1}},
                                                 QJsonObject{{"id", 5}, {"fieldName", "Null"}, {"hidden", QJsonValue()}},
                                                 QJsonObject{{"id", 6}, {"hidden", true}},
                                                 QJsonObject{{"id", 7}, {"fieldName", "NoTable"}, {"tableName", ""},
                                                             {"hidden", true}}})}}});
    // The second reply changes row 2, leaves out row 1 and adds rows 3 to 7, so one load shows
    // updating, keeping and adding together.
    fields->load();
    QTRY_VERIFY(fields->isRequired(table, QStringLiteral("Updated"), true, false));
    QVERIFY(fields->isVisible(table, QStringLiteral("Updated"), false, false));
    QVERIFY(!fields->isVisible(table, QStringLiteral("Kept"), true, false)); // not in this reply: kept
    // The text "true" and the number 1 both count as hidden, while a null, two lines below, counts
    // as not hidden even though false is passed in.
    QVERIFY(!fields->isVisible(table, QStringLiteral("TextTrue"), true, false));
    QVERIFY(!fields->isVisible(table, QStringLiteral("One"), true, false));
    QVERIFY(fields->isVisible(table, QStringLiteral("Null"), false, false));
    QVERIFY(fields->isVisible(table, QString(), true, false));          // the nameless row was skipped
    // This row said hidden, yet the field is visible: a row with an empty table name has no
    // effect.
    QVERIFY(fields->isVisible(QString(), QStringLiteral("NoTable"), true, false));

    // A failed load keeps everything.
    m_server->script("GET", QStringLiteral("table-fields/list"), {QJsonObject{{"status", 500}}});
    fields->load();
    // Three counts the two scripted loads above and this failed one. The journal tells what the
    // server received, not what the client has handled, so pending events are run before the cache
    // is checked.
    QTRY_COMPARE(m_server->journal(QStringLiteral("table-fields/list"), "GET").size(), 3);
    QCoreApplication::processEvents();
    QVERIFY(fields->isRequired(table, QStringLiteral("Updated"), true, false));
}

// The first change creates the setting, the next one updates it by the id of the reply.
void EditServerTest::fieldSavedPostThenPut()
{
    EditFieldsModel model;
    // Checks the model's rows, indexes and signals for consistency at each change while the test
    // runs, so it has to be created before the first row is added.
    QAbstractItemModelTester tester(&model);
    model.setTableName(QStringLiteral("trucks_post_put"));
    model.addField(QStringLiteral("TicketNumber"), QStringLiteral("Ticket Number"),
                   EditFieldsModel::EditableVisible | EditFieldsModel::EditableRequired);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0), false, EditFieldsModel::VisibleRole));
    // Checked without a wait, because setData announces the change itself and does not hold it
    // back for the server's reply.
    QCOMPARE(changed.size(), 1);
    // Argument 2 of dataChanged is the list of roles. Just the changed one may be named, or views
    // would refresh more than they need.
    QCOMPARE(changed.constFirst().at(2).value<QList<int>>(), QList<int>({EditFieldsModel::VisibleRole}));
    // The field was added as "TicketNumber"; the lookup ignores case.
    QVERIFY(!model.isVisible(QStringLiteral("ticketnumber")));
    QTRY_COMPARE(calls(*m_server, QStringLiteral("table-fields")).size(), 1);
    const QJsonObject created = StandInServer::bodyOf(m_server->journal(QStringLiteral("table-fields"), "POST").at(0));
    // The setting is stored the other way round: visible false is sent as hidden true. Comparing
    // the whole body also shows that the untouched required flag is not sent.
    QCOMPARE(created, QJsonObject({{"tableName", "trucks_post_put"}, {"fieldName", "TicketNumber"}, {"hidden", true}}));

    // The stand-in's record; its id is the entry's once the reply has come.
    const StandInServer::Reply list = m_server->call("GET", QStringLiteral("table-fields/list"), {}, admin());
    QString id;
    // The list can hold settings saved by other tests, so the record is picked by this test's
    // table name.
    for (const QJsonValue &item : list.object().value("items").toArray()) {
        if (item.toObject().value("tableName").toString() == QLatin1String("trucks_post_put"))
            id = QString::number(item.toObject().value("id").toInteger());
    }
    QVERIFY(!id.isEmpty());
    // The journal shows the POST before the client has read its reply. Without this wait the next
    // change could fall into the open save and be queued, as in fieldChangesWhileSaving, instead
    // of being sent on its own.
    QTRY_VERIFY(!EditFieldsHelper::instance()->isSaving(QStringLiteral("trucks_post_put"), QStringLiteral("TicketNumber")));

    QVERIFY(model.setData(model.index(0), true, EditFieldsModel::RequiredRole));
    QTRY_COMPARE(calls(*m_server, QStringLiteral("table-fields")),
                 QStringList({"POST table-fields", "PUT table-fields/" + id}));
    // The setting has an id now, so the change goes out as a PUT, again with the changed flag
    // alone: hidden, still true, is left out.
    QCOMPARE(StandInServer::bodyOf(m_server->journal(QStringLiteral("table-fields"), "PUT").at(0)),
             QJsonObject({{"tableName", "trucks_post_put"}, {"fieldName", "TicketNumber"}, {"required", true}}));
    QVERIFY(model.setData(model.index(0), true, EditFieldsModel::VisibleRole));
    QTRY_COMPARE(calls(*m_server, QStringLiteral("table-fields")).size(), 3);
    // Showing the field again sends an explicit hidden false. The setting is kept and updated, not
    // removed.
    QCOMPARE(StandInServer::bodyOf(m_server->journal(QStringLiteral("table-fields"), "PUT").at(1)).value("hidden"), QJsonValue(false));
}

// One save in flight per setting: changes made meanwhile follow in one PUT with
// the cached state; never a second POST.
void EditServerTest::fieldChangesWhileSaving()
{
    // The delay keeps the POST open while the changes below are made. They also run without
    // returning to the event loop, so no reply can be handled between them.
    m_server->script("POST", QStringLiteral("table-fields"), {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    EditFieldsModel model;
    model.setTableName(QStringLiteral("trucks_in_flight"));
    model.addField(QStringLiteral("Vin"), QStringLiteral("VIN"), EditFieldsModel::EditableVisible | EditFieldsModel::EditableRequired);
    QVERIFY(model.setData(model.index(0), false, EditFieldsModel::VisibleRole));
    // Trace of the state: the first change sends hidden true in the POST; then required becomes
    // true, hidden false, and hidden true again. These last three steps collapse into one PUT.
    QVERIFY(model.setData(model.index(0), true, EditFieldsModel::RequiredRole));
    QVERIFY(model.setData(model.index(0), true, EditFieldsModel::VisibleRole));
    QVERIFY(model.setData(model.index(0), false, EditFieldsModel::VisibleRole));
    QTRY_COMPARE(calls(*m_server, QStringLiteral("table-fields")).size(), 2);
    const QStringList sent = calls(*m_server, QStringLiteral("table-fields"));
    QCOMPARE(sent.at(0), QStringLiteral("POST table-fields"));
    QVERIFY2(sent.at(1).startsWith(QLatin1String("PUT table-fields/")), qPrintable(sent.join(',')));
    // The PUT carries both flags in their final state, although hidden is back to what the POST
    // already sent. A queued save sends the cached state and not the single changes.
    QCOMPARE(StandInServer::bodyOf(m_server->journal(QStringLiteral("table-fields"), "PUT").at(0)),
             QJsonObject({{"tableName", "trucks_in_flight"}, {"fieldName", "Vin"}, {"hidden", true}, {"required", true}}));
    // Gives a further save the chance to start, so that the repeated count would notice a third
    // call.
    QCoreApplication::processEvents();
    QCOMPARE(calls(*m_server, QStringLiteral("table-fields")).size(), 2);
}

// A field hidden in one editor is hidden in the next one of that table.
void EditServerTest::hiddenInTheNextEditor()
{
    {
        // This editor is destroyed at the end of the block, possibly before its save is answered.
        // The setting must therefore live in the shared helper and not in the model.
        EditFieldsModel first;
        first.setTableName(QStringLiteral("drivers_next"));
        first.addField(QStringLiteral("Ssn"), QStringLiteral("SSN"), EditFieldsModel::EditableVisible);
        QVERIFY(first.setData(first.index(0), false, EditFieldsModel::VisibleRole));
    }
    EditFieldsModel next;
    next.setTableName(QStringLiteral("drivers_next"));
    next.addField(QStringLiteral("Ssn"), QStringLiteral("SSN"), EditFieldsModel::EditableVisible);
    // No wait comes before this check: the new editor has to find the setting in the cache,
    // whatever the state of the save.
    QVERIFY(!next.isVisible(QStringLiteral("Ssn")));
    EditFieldsModel other;
    other.setTableName(QStringLiteral("trucks_next"));
    other.addField(QStringLiteral("Ssn"), QStringLiteral("SSN"), EditFieldsModel::EditableVisible);
    // Settings are kept per table, so the same field name in another table is not affected.
    QVERIFY(other.isVisible(QStringLiteral("Ssn")));
    // One call in all: adding a field with a stored setting sends nothing. The wait also lets the
    // save reach the server before cleanup() drops the session.
    QTRY_COMPARE(calls(*m_server, QStringLiteral("table-fields")).size(), 1);
}

void EditServerTest::tabSavedPostThenPut()
{
    // Holds the first save open so that the second change of the tab is made while it is in
    // flight.
    m_server->script("POST", QStringLiteral("table-tabs"), {QJsonObject{{"pass", true}, {"delayMs", 300}}});
    EditTabsModel tabs;
    tabs.setTableName(QStringLiteral("trucks_tabs"));
    tabs.addTab(QStringLiteral("Inspections"), QStringLiteral("Inspections"));
    tabs.addTab(QStringLiteral("Files"), QStringLiteral("Files"));
    QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);
    QVERIFY(tabs.setData(tabs.index(1), false, ListMenuItemsModel::CheckedRole));
    QVERIFY(tabs.setData(tabs.index(1), true, ListMenuItemsModel::CheckedRole));
    // Both changes are announced at once, even though the second has to wait its turn to be sent.
    QCOMPARE(changed.size(), 2);
    QVERIFY(tabs.isVisible(QStringLiteral("files")));
    QTRY_COMPARE(calls(*m_server, QStringLiteral("table-tabs")).size(), 2);
    const QStringList sent = calls(*m_server, QStringLiteral("table-tabs"));
    QCOMPARE(sent.at(0), QStringLiteral("POST table-tabs"));
    QVERIFY(sent.at(1).startsWith(QLatin1String("PUT table-tabs/")));
    // The POST holds the state at the time of the first change, and no required flag, which tabs
    // do not have here.
    QCOMPARE(StandInServer::bodyOf(m_server->journal(QStringLiteral("table-tabs"), "POST").at(0)),
             QJsonObject({{"tableName", "trucks_tabs"}, {"tabName", "Files"}, {"hidden", true}}));
    // The tab ends as it began, yet the PUT is needed: the POST has stored hidden true on the
    // server, and without a second save the tab would be hidden at the next load.
    QCOMPARE(StandInServer::bodyOf(m_server->journal(QStringLiteral("table-tabs"), "PUT").at(0)).value("hidden"), QJsonValue(false));
}

// The stand-in: administrators only; a POST of a stored pair updates it.
void EditServerTest::settingsOnlyForAdministrators()
{
    // These two variables hold one session each for the whole test; the local name admin hides the
    // member function admin() here.
    const auto admin = StandInServer::sessionHeaders(
        m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kFreightTenant));
    const auto dispatcher = StandInServer::sessionHeaders(
        m_server->signIn(StandInServer::kDispatcher, m_server->demoPassword(), StandInServer::kFreightTenant));
    const QJsonObject body{{"tableName", "orders_admin"}, {"fieldName", "Notes"}, {"hidden", true}};
    // The refusal comes first, so the record is then created by the administrator's POST and not
    // by this one.
    QCOMPARE(m_server->callJson("POST", QStringLiteral("table-fields"), body, dispatcher).status, 403);
    const StandInServer::Reply first = m_server->callJson("POST", QStringLiteral("table-fields"), body, admin);
    QCOMPARE(first.status, 200);
    const qint64 id = first.object().value("id").toInteger();
    QVERIFY(id > 0);
    // Sends required alone. The same id and the kept hidden flag below show that a repeated POST
    // is merged into the stored record and neither duplicates nor replaces it.
    const StandInServer::Reply again = m_server->callJson(
        "POST", QStringLiteral("table-fields"), QJsonObject{{"tableName", "orders_admin"}, {"fieldName", "Notes"}, {"required", true}}, admin);
    QCOMPARE(again.status, 200);
    QCOMPARE(again.object().value("id").toInteger(), id);
    QCOMPARE(again.object().value("hidden").toBool(), true);
    QCOMPARE(again.object().value("required").toBool(), true);
    QCOMPARE(m_server->callJson("PUT", QStringLiteral("table-fields/%1").arg(id), QJsonObject{{"hidden", false}}, dispatcher).status, 403);
    const StandInServer::Reply put = m_server->callJson(
        "PUT", QStringLiteral("table-fields/%1").arg(id), QJsonObject{{"hidden", false}, {"fieldName", "Other"}}, admin);
    QCOMPARE(put.status, 200);
    // The PUT asked for the name "Other" as well. The stored name stays and just the flag changes,
    // so a setting cannot be moved to another field by its id.
    QCOMPARE(put.object().value("fieldName").toString(), QStringLiteral("Notes"));
    QCOMPARE(put.object().value("hidden").toBool(), false);
    // The body lacks tabName, without which a tab setting is refused.
    QCOMPARE(m_server->callJson("POST", QStringLiteral("table-tabs"), QJsonObject{{"tableName", "x"}}, admin).status, 400);
    QCOMPARE(m_server->callJson("DELETE", QStringLiteral("table-tabs/1"), {}, admin).status, 405);
    // Reading the settings is open to a dispatcher, who needs them to show the editors; the limit
    // applies to changing them.
    QCOMPARE(m_server->call("GET", QStringLiteral("table-fields/list"), {}, dispatcher).status, 200);
}

void EditServerTest::commentScores()
{
    CommentModel comment(QStringLiteral("drivers"));
    const ComboBoxListModel *scores = comment.scoresModel();
    // One blank entry for no score and the scores 1 to 10, so a row's index equals its value.
    QCOMPARE(scores->rowCount(), 11);
    // The text is a single space, not an empty string.
    QCOMPARE(scores->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
    QCOMPARE(scores->index(0).data(ComboBoxListModel::ValueRole).toInt(), 0);
    QCOMPARE(scores->index(1).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("1 Point"));
    QCOMPARE(scores->index(10).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("10 Point"));
    QCOMPARE(scores->index(10).data(ComboBoxListModel::ValueRole).toInt(), 10);
    QCOMPARE(comment.viewSource(), QStringLiteral("qrc:///qml/pages/edit/CommentPage.qml"));

    QSignalSpy changed(&comment, &EditModel::dataChanged);
    // "0" means no record and is stored as an empty key.
    comment.setForeignKey(QStringLiteral("0"));
    QCOMPARE(comment.foreignKey(), QString());
    QCOMPARE(changed.size(), 1); // "0" differed from the empty key
    comment.setForeignKey(QStringLiteral("15"));
    // Setting the same key twice announces one change, which brings the count from 1 to 2. The
    // doubled score below brings it to 3 in the same way.
    comment.setForeignKey(QStringLiteral("15"));
    QCOMPARE(comment.property("foreignKey").toString(), QStringLiteral("15"));
    QCOMPARE(changed.size(), 2);
    comment.setProperty("score", 3);
    comment.setProperty("score", 3);
    QCOMPARE(changed.size(), 3);
    // Called by name through the meta object, so setReadOnly has to stay a slot or an invokable
    // method; a plain method would not be found.
    QMetaObject::invokeMethod(&comment, "setReadOnly");
    QVERIFY(comment.readOnly());
}

void EditServerTest::commentBodies_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<bool>("score");
    QTest::addColumn<bool>("actionDate");
    QTest::addColumn<bool>("alert");
    // Between them the rows have each of the three extras both shown and not shown, and "trucks"
    // shows none, so its body is the text alone.
    QTest::newRow("drivers") << "drivers" << true << true << true;
    QTest::newRow("carriers") << "carriers" << true << true << false;
    QTest::newRow("trailers") << "trailers" << false << true << true;
    QTest::newRow("trucks") << "trucks" << false << false << false;
}

// Only the shown extras are sent; a new comment is POSTed, the next save PUT.
void EditServerTest::commentBodies()
{
    QFETCH(QString, collection);
    QFETCH(bool, score);
    QFETCH(bool, actionDate);
    QFETCH(bool, alert);
    const QString owner = firstId(collection);
    CommentModel comment(collection);
    comment.setForeignKey(owner);
    comment.setScoreVisible(score);
    comment.setActionDateVisible(actionDate);
    comment.setPopupAlertVisible(alert);
    // An empty id starts a new comment.
    QVERIFY(loadAndSettle(comment, QString()));
    comment.setComment(QStringLiteral("Checked the brakes"));
    // All the extras are set in every row, shown or not. Whatever is missing from the body is
    // therefore missing because it is not shown, not because it had no value.
    comment.setScore(7);
    comment.setActionDate(QDate(2026, 12, 24));
    comment.setPopupAlert(true);
    bool ok = false;
    QVERIFY(saveAndWait(comment, &ok));
    QVERIFY2(ok, qPrintable(comment.errorText()));
    // The reply to the POST turns the model into an existing record with an id. The second save
    // below depends on this to go out as a PUT.
    QVERIFY(!comment.isNew());
    const QString id = comment.itemId();
    QVERIFY(!id.isEmpty());

    QJsonObject expected{{"comments", "Checked the brakes"}};
    if (score)
        expected.insert("score", 7);
    if (actionDate)
        expected.insert("actionDate", "2026-12-24");
    // The popup alert travels under the shorter key "alert".
    if (alert)
        expected.insert("alert", true);
    const QString path = QStringLiteral("%1/%2/comments").arg(collection, owner);
    const QJsonArray posts = m_server->journal(path, "POST");
    QCOMPARE(posts.size(), 1);
    QVERIFY(posts.at(0).toObject().value("path").toString().endsWith(path));
    QCOMPARE(StandInServer::bodyOf(posts.at(0)), expected);

    // Nothing has changed since the first save, yet the PUT is sent with the same full body.
    QVERIFY(saveAndWait(comment, &ok));
    QVERIFY2(ok, qPrintable(comment.errorText()));
    const QJsonArray puts = m_server->journal(path, "PUT");
    QCOMPARE(puts.size(), 1);
    QVERIFY(puts.at(0).toObject().value("path").toString().endsWith(path + "/" + id));
    QCOMPARE(StandInServer::bodyOf(puts.at(0)), expected);
}

// A new driver comment is saved, loaded again in a new editor and seen there.
void EditServerTest::commentSavedReloadedSeen()
{
    const QString driver = firstId(QStringLiteral("drivers"));
    CommentModel comment(QStringLiteral("drivers"));
    comment.setForeignKey(driver);
    comment.setScoreVisible(true);
    comment.setActionDateVisible(true);
    comment.setPopupAlertVisible(true);
    // The id "0" starts a new comment, just as the empty id does in commentBodies.
    QVERIFY(loadAndSettle(comment, QStringLiteral("0")));
    comment.setComment(QStringLiteral("Late twice this week"));
    comment.setScore(3);
    comment.setPopupAlert(true);
    bool ok = false;
    QVERIFY(saveAndWait(comment, &ok));
    QVERIFY(ok);

    CommentModel again(QStringLiteral("drivers"));
    // The show flags are not set on this second editor, and score and alert must still be read.
    // The spy comes after the key is set, so that change is not counted.
    again.setForeignKey(driver);
    QSignalSpy changed(&again, &EditModel::dataChanged);
    QVERIFY(loadAndSettle(again, comment.itemId()));
    QCOMPARE(again.errorText(), QString());
    QCOMPARE(again.comment(), QStringLiteral("Late twice this week"));
    QCOMPARE(again.score(), 3u);
    QVERIFY(again.popupAlert());
    // The date was shown in the first editor but not filled in, so it has to come back as no date
    // and not as some default day.
    QVERIFY(!again.actionDate().isValid());
    QVERIFY(!again.isNew());
    QVERIFY(changed.size() >= 2); // cleared, then filled
}

void EditServerTest::commentLoadFailures_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("errorText");
    // An empty list with a good status gets the model's own text, while an error status shows the
    // message the server sent.
    QTest::newRow("no row") << QJsonObject{{"body", QJsonArray()}} << "Not found!";
    QTest::newRow("server error") << QJsonObject{{"status", 404}, {"body", QJsonObject{{"message", "There is no comment 9"}}}}
                                  << "There is no comment 9";
}

void EditServerTest::commentLoadFailures()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, errorText);
    m_server->script("GET", QStringLiteral("drivers/15/comments/9"), {answer});
    CommentModel comment(QStringLiteral("drivers"));
    comment.setForeignKey(QStringLiteral("15"));
    QSignalSpy loaded(&comment, &EditModel::loaded);
    QVERIFY(loadAndSettle(comment, QStringLiteral("9")));
    // A failed load still ends with one loaded signal, so whoever waits for it is not left
    // hanging.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(comment.errorText(), errorText);
    // Not loaded: it cannot be saved.
    bool ok = true;
    // ok starts as true, so the false below must come from the save itself.
    QVERIFY(saveAndWait(comment, &ok));
    QVERIFY(!ok);
    QCOMPARE(comment.errorText(), QStringLiteral("The item was not loaded. Reload it before saving."));
    QCOMPARE(m_server->journal(QStringLiteral("comments"), "PUT").size(), 0);
}

void EditServerTest::commentBadForeignKeys_data()
{
    QTest::addColumn<QString>("foreignKey");
    QTest::addColumn<QString>("id");
    // ".." is a step up in a URL path, so it would lead the request to another address. "00" is
    // neither the "0" of a new comment nor a usable id.
    QTest::newRow("no record") << "0" << "";
    QTest::newRow("dot dot record") << ".." << "";
    QTest::newRow("dot dot comment") << "15" << "..";
    QTest::newRow("00 comment") << "15" << "00";
}

// Ids that cannot name a record send nothing; load and save end with their
// signal and an error text.
void EditServerTest::commentBadForeignKeys()
{
    QFETCH(QString, foreignKey);
    QFETCH(QString, id);
    CommentModel comment(QStringLiteral("drivers"));
    comment.setForeignKey(foreignKey);
    QVERIFY(loadAndSettle(comment, id));
    // With an empty id the load just starts a new comment, and a bad foreign key comes to light at
    // the save. A bad comment id has to be reported by the load already.
    if (!id.isEmpty())
        QVERIFY(!comment.errorText().isEmpty());
    comment.setComment(QStringLiteral("x"));
    bool ok = true;
    QVERIFY(saveAndWait(comment, &ok));
    QVERIFY(!ok);
    QVERIFY(!comment.errorText().isEmpty());
    QCOMPARE(m_server->journal(QStringLiteral("comments")).size(), 0);
}

void EditServerTest::alertCommentRule_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<int>("status");
    // The column who picks the caller that changes and deletes the comment; the comment itself is
    // written by the author in every row.
    QTest::newRow("author") << "author" << true << 200;
    QTest::newRow("administrator") << "admin" << true << 200;
    QTest::newRow("staff") << "staff" << true << 200;
    QTest::newRow("other") << "other" << true << 403;
    // The same caller as in the row above, so the alert alone makes the difference.
    QTest::newRow("other, no alert") << "other" << false << 200;
}

void EditServerTest::alertCommentRule()
{
    QFETCH(QString, who);
    QFETCH(bool, alert);
    QFETCH(int, status);
    // The accounts made here share one rights string, so a differing status comes from who the
    // caller is and not from their rights.
    const QString everyRight = QString(128, QLatin1Char('f'));
    // Saves the user and returns the sign-in answer, from which both the user id and the session
    // headers are taken. It runs again with the same addresses for each data row.
    const auto account = [&](const QString &name, bool staff) {
        const QString email = name + QStringLiteral("@northwind.example");
        m_server->saveUser({{"email", email}, {"password", m_server->demoPassword()}, {"firstName", name}, {"staff", staff},
                            {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                               {"rights", everyRight}}}}});
        return m_server->signIn(email, m_server->demoPassword(), StandInServer::kFreightTenant);
    };
    const QJsonObject author = account(QStringLiteral("author"), false);
    const QJsonObject staff = account(QStringLiteral("staffer"), true);
    QCOMPARE(staff.value("user").toObject().value("id").toInteger(), 0); // the client sees staff as user 0
    QVERIFY(author.value("user").toObject().value("id").toInteger() > 0);
    // value() gives an empty header list for an unknown key, so a misspelt who would send a call
    // without a session.
    const QHash<QString, QList<StandInServer::Header>> callers{
        {"author", StandInServer::sessionHeaders(author)},
        {"admin", admin()},
        {"staff", StandInServer::sessionHeaders(staff)},
        {"other", StandInServer::sessionHeaders(account(QStringLiteral("other"), false))},
    };
    const QString path = QStringLiteral("drivers/%1/comments").arg(firstId(QStringLiteral("drivers")));
    const StandInServer::Reply created = m_server->callJson(
        "POST", path, QJsonObject{{"comments", "Do not dispatch"}, {"alert", alert}, {"score", 2}}, callers.value("author"));
    QCOMPARE(created.status, 200);
    const qint64 id = created.object().value("id").toInteger();
    const QString commentPath = path + QStringLiteral("/%1").arg(id);

    const StandInServer::Reply changed =
        m_server->callJson("PUT", commentPath, QJsonObject{{"comments", "Dispatch after review"}}, callers.value(who));
    QCOMPARE(changed.status, status);
    // The DELETE follows the PUT on the same comment and must get the same status. Where both are
    // refused, the unchanged text read below proves that neither had an effect.
    QCOMPARE(m_server->call("DELETE", commentPath, {}, callers.value(who)).status, status);
    if (status != 200)
        QCOMPARE(m_server->call("GET", commentPath, {}, admin()).object().value("comments").toString(), QStringLiteral("Do not dispatch"));

    // Scores outside 0 to 10 are refused.
    for (const QJsonValue &score : {QJsonValue(11), QJsonValue(-1), QJsonValue(2.5), QJsonValue("7")})
        QCOMPARE(m_server->callJson("POST", path, QJsonObject{{"comments", "x"}, {"score", score}}, admin()).status, 400);
}

void EditServerTest::supersededLoadReplyDropped_data()
{
    QTest::addColumn<QString>("laterId"); // empty: a new record
    QTest::addColumn<QString>("name");
    QTest::newRow("another record") << "902" << "Current";
    QTest::newRow("a new record") << "" << "";
}

// A reply to a load that a later load has replaced changes nothing and ends nothing.
void EditServerTest::supersededLoadReplyDropped()
{
    QFETCH(QString, laterId);
    QFETCH(QString, name);
    QJsonObject slow = answer(200, QJsonArray{QJsonObject{{"id", 901}, {"name", "Superseded"}}});
    // Times the overlap: the first reply is held for 400 ms, by which time the second load has
    // normally ended, and the 900 ms wait below leaves room for it to arrive.
    slow.insert("delayMs", 400);
    m_server->script("GET", QStringLiteral("warehouses/901"), {slow});
    m_server->script("GET", QStringLiteral("warehouses/902"),
                     {answer(200, QJsonArray{QJsonObject{{"id", 902}, {"name", "Current"}}})});
    WarehouseName editor;
    QSignalSpy loaded(&editor, &EditModel::loaded);
    QSignalSpy changed(&editor, &EditModel::dataChanged);
    // Started without waiting, so that the load in the next line replaces it while its request is
    // still open.
    editor.load(QStringLiteral("901"));
    QVERIFY(loadAndSettle(editor, laterId));
    // Two loads but one signal: the replaced one does not report an end.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(editor.name, name);
    QCOMPARE(editor.errorText(), QString());
    // Remembered after the second load has settled, so that a change made by the late reply would
    // show up as a difference.
    const qsizetype changes = changed.size();
    // The first record's reply comes after the second load has ended.
    QVERIFY(!loaded.wait(900));
    // Proves that the first record was really asked for, so the test does not pass merely because
    // no request was made.
    QCOMPARE(m_server->journal(QStringLiteral("warehouses/901"), "GET").size(), 1);
    QCOMPARE(editor.name, name);
    QCOMPARE(changed.size(), changes);
    QVERIFY(!editor.loading());
    QCOMPARE(editor.isNew(), laterId.isEmpty());
}

// A read of the shown record again brings its new fields without ending a load.
void EditServerTest::recordReadAgainWithoutLoaded()
{
    // The two answers are used in turn: the first GET gets "Before", the second "After".
    m_server->script("GET", QStringLiteral("warehouses/903"),
                     {answer(200, QJsonArray{QJsonObject{{"id", 903}, {"name", "Before"}}}),
                      answer(200, QJsonArray{QJsonObject{{"id", 903}, {"name", "After"}}})});
    WarehouseName editor;
    QVERIFY(loadAndSettle(editor, QStringLiteral("903")));
    QCOMPARE(editor.name, QStringLiteral("Before"));
    // The spies are created after the first load, so its signals do not count.
    QSignalSpy loaded(&editor, &EditModel::loaded);
    QSignalSpy changed(&editor, &EditModel::dataChanged);
    editor.readAgain();
    // Waits for dataChanged, since a second read gives no loaded signal to wait for.
    QVERIFY(changed.wait(10000));
    QCOMPARE(editor.name, QStringLiteral("After"));
    QCOMPARE(loaded.size(), 0);
    QVERIFY(!editor.loading());
    // The second read has to go to the server again and not be served from what the editor already
    // holds.
    QCOMPARE(m_server->journal(QStringLiteral("warehouses/903"), "GET").size(), 2);
}

void EditServerTest::savedRecordLeavesSearchCaches_data()
{
    QTest::addColumn<bool>("newRecord");
    QTest::addColumn<int>("lookups"); // of the record after the save
    // Saving an existing record drops its cached values, which costs one new request. A record
    // flagged new leaves the cache alone, so the lookup sends none.
    QTest::newRow("existing record") << false << 1;
    QTest::newRow("still flagged new") << true << 0;
}

// After a save of an existing record, search fields of its table look it up anew.
void EditServerTest::savedRecordLeavesSearchCaches()
{
    QFETCH(bool, newRecord);
    QFETCH(int, lookups);
    const QString id = firstId(QStringLiteral("customers"));
    // Uses a new helper each time, so a value found without a request must come from a cache
    // outside the helper. The count is tested first because a cached value may be announced inside
    // setItemId(), and wait() notices only later signals.
    const auto lookUp = [&id] {
        SearchTextFieldHelper field;
        field.setTable(QStringLiteral("customers"));
        field.setField(QStringLiteral("name"));
        QSignalSpy values(&field, &SearchTextFieldHelper::fieldValuesChanged);
        field.setItemId(id);
        return values.size() > 0 || values.wait(10000);
    };
    QVERIFY(lookUp()); // now cached
    // Removes the request of the first lookup, so that the count at the end covers the time after
    // the save alone.
    m_server->clearJournal();

    // The base editor loads and saves without a request of its own.
    class Customer : public EditModel
    {
    public:
        using EditModel::setNewRecord;
    } editor;
    // The table name links this plain editor to the search fields of the same table.
    editor.setTableName(QStringLiteral("customers"));
    QVERIFY(loadAndSettle(editor, id));
    // Set after the load, so that loading the existing record does not decide the flag. The using
    // declaration above makes the setter callable from here.
    editor.setNewRecord(newRecord);
    bool ok = false;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY(ok);
    // Must succeed in both rows; just the number of requests tells whether the value came from the
    // cache or the server.
    QVERIFY(lookUp());
    QCOMPARE(m_server->journal(QStringLiteral("customers/list/search"), "GET").size(), lookups);
}

void EditServerTest::orderGroups_data()
{
    QTest::addColumn<QJsonValue>("answer"); // undefined: the stand-in's own list
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("stand-in") << QJsonValue(QJsonValue::Undefined)
                              << QStringList{"Refrigerated", "Dry Van", "Flatbed", "Expedited"}
                              << QVariantList();
    // The order 9, 2 shows that the list is not sorted by id. The text "2" becomes the number 2,
    // and "abc", which is no number, becomes 0 while its row is kept.
    QTest::newRow("server order, ids as text")
        << QJsonValue(QJsonObject{{"body", QJsonArray{QJsonObject{{"id", 9}, {"name", "West"}},
                                                      QJsonObject{{"id", "2"}, {"name", "East"}},
                                                      QJsonObject{{"id", "abc"}, {"name", "Odd"}}}}})
        << QStringList{"West", "East", "Odd"} << QVariantList{9, 2, 0};
    QTest::newRow("empty") << QJsonValue(QJsonObject{{"body", QJsonArray()}}) << QStringList() << QVariantList();
    QTest::newRow("failed") << QJsonValue(QJsonObject{{"status", 500}}) << QStringList() << QVariantList();
}

void EditServerTest::orderGroups()
{
    QFETCH(QJsonValue, answer);
    QFETCH(QStringList, names);
    QFETCH(QVariantList, values);
    // Without a script the server answers with its own groups.
    if (!answer.isUndefined())
        m_server->script("GET", QStringLiteral("order-groups/extra-list"), {answer.toObject()});
    OrderGroupsModel groups;
    QAbstractItemModelTester tester(&groups);
    QSignalSpy reset(&groups, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&groups, &QAbstractItemModel::rowsInserted);
    // Creating the model starts the load, so there is no call to make. The spies can still be
    // attached in time because the reply is handled later, in the event loop.
    QVERIFY(reset.wait(10000));
    QCoreApplication::processEvents();
    // The rows are replaced in one reset, with no single inserts. The reset also comes for an
    // empty or failed reply, so a waiting view gets its signal.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QStringList shown;
    QVariantList ids;
    for (int row = 0; row < groups.rowCount(); ++row) {
        shown << groups.index(row).data(MultiComboBoxModel::NameRole).toString();
        ids << groups.index(row).data(MultiComboBoxModel::ValueRole);
        QCOMPARE(groups.index(row).data(MultiComboBoxModel::CheckedRole).toBool(), false);
        // The value is an int even where the id came as text, so later comparisons by value do not
        // depend on how the server wrote it.
        QCOMPARE(groups.itemAt(row)->value().typeId(), QMetaType::Int);
    }
    QCOMPARE(shown, names);
    // Skipped where a row gives no values: the server's own ids are not fixed here, and the empty
    // and failed rows have nothing to compare.
    if (!values.isEmpty())
        QCOMPARE(ids, values);
    const QJsonArray requests = m_server->journal(QStringLiteral("order-groups/extra-list"), "GET");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).toObject().value("query").toString(), QString());
    QVERIFY(groups.checkedValues().isEmpty());
}

int main(int argc, char **argv)
{
    // The application object must exist before the test object, as models and network replies
    // depend on its event loop.
    QApplication app(argc, argv);
    EditServerTest test;
    // Returns zero when all tests passed, which becomes the exit code. The .moc include below is
    // needed because the Q_OBJECT class is defined in this source file and not in a header.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editserver.moc"
