#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/suggestionslistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/quickitems/search/compositelocationsearchhelper.h"
#include "gui/quickitems/search/searchtextfieldhelper.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/registration/registertypes.h"
#include "pagepickers.h"
#include "pickersfixture.h"
#include "testwaits.h"

#include <QGeoAddress>
#include <QGeoCoordinate>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using Items = QList<QPair<QString, QString>>;
// QTest keeps the values of a data column as meta-typed data, so PagePicker has to be known to the
// meta-type system before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(PagePicker)

namespace {

// Stands in for the table filter of a look-up field.
// The fixed filter of a page: the customers of Texas.
void fillTexasFilter(TableFilterModel &filter)
{
    // No operation is given, so the column's default applies; requestLines expects it to reach the
    // server as {"state":{"$eq":"TX"}}.
    filter.append(new TableFilterColumn(QStringLiteral("state"), QStringLiteral("TX")));
}

// The signals of a helper in the order they came.
QStringList *recordSignals(SearchTextFieldHelper &helper, QObject *context)
{
    // The list is on the heap because the lambdas below hold a plain pointer to it. It is deleted
    // when `context` is destroyed, and the same destruction cuts the connections that use
    // `context` as receiver, so helper and context may go in either order. A caller must not read
    // the list once its context is gone.
    auto *order = new QStringList;
    QObject::connect(context, &QObject::destroyed, [order] { delete order; });
    QObject::connect(&helper, &SearchTextFieldHelper::idChanged, context, [order] { order->append("id"); });
    QObject::connect(&helper, &SearchTextFieldHelper::textChanged, context, [order] { order->append("text"); });
    QObject::connect(&helper, &SearchTextFieldHelper::fieldValuesChanged, context, [order] { order->append("values"); });
    QObject::connect(&helper, &SearchTextFieldHelper::openTableView, context, [order] { order->append("table"); });
    QObject::connect(&helper, &SearchTextFieldHelper::notFound, context, [order] { order->append("notFound"); });
    // The error's text is kept with the token, so one comparison checks both the place of the
    // signal and its message, as in "error:Search is down".
    QObject::connect(&helper, &SearchTextFieldHelper::error, context,
                     [order](const QString &text) { order->append("error:" + text); });
    QObject::connect(&helper, &SearchTextFieldHelper::suggestionsModelChanged, context,
                     [order] { order->append("suggestions"); });
    return order;
}

// Makes the body of a list reply, with ids as JSON numbers. A repeated pair gives a repeated row:
// {3, "Abc"} twice is two objects, which the "one id twice is one" case needs.
QJsonArray rowsOf(std::initializer_list<std::pair<int, const char *>> rows)
{
    QJsonArray array;
    for (const auto &[id, name] : rows)
        array.append(QJsonObject{{"id", id}, {"name", QString::fromUtf8(name)}});
    return array;
}

// A location helper whose saves are recorded and answered at once.
class RecordingLocationHelper : public CompositeLocationSearchHelper
{
public:
    using CompositeLocationSearchHelper::CompositeLocationSearchHelper;
    // The places handed over for saving, oldest first, failed saves included.
    QList<FoundLocation> saved;
    // The id a successful save answers. It differs from the ids of the unsaved places ("P-1",
    // "P-2"), so a test can tell that the helper took the id of the saved location and not that of
    // the place.
    QString answerId = QStringLiteral("5");
    // While this holds a text, every save fails with it and answers an empty id.
    QString answerError;

protected:
    // Takes the place of the request to the server. It calls locationSaved before it returns, so a
    // test can check itemId() right after the call that led to the save, with no wait.
    void saveNewLocation(const FoundLocation &place) override
    {
        saved.append(place);
        locationSaved(answerError.isEmpty() ? answerId : QString(), answerError);
    }
};

// A location helper whose own save is called directly.
class SavingLocationHelper : public CompositeLocationSearchHelper
{
public:
    using CompositeLocationSearchHelper::CompositeLocationSearchHelper;
    using CompositeLocationSearchHelper::saveNewLocation;
};

// One row for each kind of suggestion: a saved location with a numeric id, a named place with a
// point, a place with a point but no name, and a place with nothing but a name. The composite
// tests pick them by their row numbers 0 to 3, so the order matters. With addresses required, 3 of
// the 4 are left.
QJsonObject placesReply()
{
    return answer(200, QJsonArray{
        QJsonObject{{"id", 5}, {"name", "DEPOT"}, {"source", "locations"}, {"address", "1 MAIN ST"}, {"city", "DALLAS"}},
        QJsonObject{{"id", "P-1"}, {"name", "DEPOT"}, {"source", "places"}, {"address", "2 ELM ST"}, {"city", "DALLAS"},
                    {"state", "TX"}, {"latitude", 32.5}, {"longitude", -96.5}},
        QJsonObject{{"id", "P-2"}, {"name", ""}, {"source", "places"}, {"city", "WACO"}, {"state", "TX"},
                    {"zip", "76701"}, {"latitude", 31.5}, {"longitude", -97.1}},
        QJsonObject{{"id", "P-3"}, {"name", "NOWHERE"}, {"source", "places"}}});
}

// The rights of the users of an editor's page: the rights catalogue's group of the
// editor's view right (of the record's own group for a sub-record, so that a truck
// charge is the trucks' group); none for a page only an administrator opens.
QStringList pageRights(const QString &editor)
{
    // Editors of another collection's records, their rights named by no rule of the factory.
    static const QHash<QString, QString> opener{{"movements", "orders"},
                                                {"rate_conf_parse_preview", "orders"},
                                                {"post_truck_dat", "load_boards"}};
    const QList<RightsChecker::RightDefinition> &catalogue = RightsChecker::instance().catalogue();
    // An editor in `opener` takes the group named there, any other the one the factory gives.
    // "movements" thus becomes "orders", and the loop below looks for "orders_view" and then for
    // "orders".
    const QString group = opener.value(editor, EditFactory::rightName(editor));
    // Below zero means that no group is found yet. It doubles as the guard in the loop, so the
    // first match stays and a bare key cannot replace a "_view" key found before it.
    int groupId = -1;
    for (const QString &key : {group + QStringLiteral("_view"), group}) {
        for (const RightsChecker::RightDefinition &definition : catalogue) {
            if (groupId < 0 && definition.key == key)
                groupId = definition.group;
        }
    }
    // Collects the whole group in catalogue order, a key listed twice once. The order counts,
    // since the account's name and pickerKey are both built from this list.
    QStringList keys;
    for (const RightsChecker::RightDefinition &definition : catalogue) {
        if (definition.group == groupId && !keys.contains(definition.key))
            keys.append(definition.key);
    }
    return keys;
}

// What makes two look-ups ask the same: equal ones of one rights group are asked once.
QString pickerKey(const QStringList &rights, const PagePicker &picker)
{
    // Editor, name and document are left out: two fields of different pages that send the same
    // look-up under the same rights get one key, and the second is not asked again.
    QStringList parts{rights.join(','), picker.table, picker.path, picker.field, picker.idName,
                      picker.extraFields.join(','), picker.suggestionsFields.join(',')};
    // Conditions go in as declared, unevaluated and in their order, so the same conditions in
    // another order count as another look-up.
    for (const PagePickerCondition &condition : picker.conditions)
        parts << condition.name << condition.operation << condition.condition << condition.groupOr << condition.value;
    return parts.join('|');
}

QString collectionOf(const PagePicker &picker)
{
    // A path given by the picker wins. Otherwise the table's name is turned into the collection's,
    // so that "odd_things" is asked for at "odd-things". The replace works on a copy because it
    // changes the string in place and the picker is const.
    return picker.path.isEmpty() ? QString(picker.table).replace('_', '-') : picker.path;
}

// A helper set up as the picker's page sets up its field.
void configurePicker(SearchTextFieldHelper &helper, const PagePicker &picker, TableFilterModel &filter)
{
    // The filter is passed on by address, so it has to outlive the helper; callers declare it
    // before the helper.
    helper.setTable(picker.table);
    helper.setPath(picker.path);
    helper.setIdName(picker.idName);
    helper.setField(picker.field);
    helper.setExtraFields(picker.extraFields);
    helper.setSuggestionsFields(picker.suggestionsFields);
    helper.setHasActive(TablesFactory::activeOnly(picker.table));
    // An empty filter is not attached, because a helper with a filter model asks the server for an
    // id even when the cache holds it (see idCacheHitNeedsExactColumns).
    if (!filter.columns().isEmpty())
        helper.setFilterModel(&filter);
}

} // namespace

// The look-up engine: request lines, resolving both ways, caches and signal orders.
class SearchHelperTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the test slots in the order they are declared here, with initTestCase once
    // before them and init before each data row. A slot ending in _data fills the table of the
    // slot with the same name.
    void initTestCase();
    void compositeSavesNewLocation_data();
    void compositeSavesNewLocation();
    void init();

    void requestLines_data();
    void requestLines();
    void customerLookUpSuggestsAndResolves();
    void searchChoosesRow_data();
    void searchChoosesRow();
    void supersededSearchReplyDropped();
    void idSetter();
    void idLookupFailureKeepsIdAndText();
    void zipOutsideTheListShowsAsStored();
    void idCacheHitNeedsExactColumns();
    void cacheKeysAndUpdateCaches();
    void suggestionTexts();
    void staleSuggestionsAndOddIds();

    void standInRoutes_data();
    void standInRoutes();

    void compositeSuggestionsAndSavedLocation();
    void compositeSavesPlaces();
    void compositeHidesAddresslessPlaces_data();
    void compositeHidesAddresslessPlaces();

    void pagePickersAnswerThePageUsers_data();
    void pagePickersAnswerThePageUsers();
    void dispatcherPicksOrderCoordinator();

private:
    // The client's session is that account's now (the administrator's unless a case changed it).
    void signInClient(const QString &email);
    // The picker's conditions as its page gives them (see conditionValue).
    void fillFilter(const PagePicker &picker, TableFilterModel &filter);
    // A declared expression's value: the literal, or what the expression gives
    // outside its page (an enumerator, a right); invalid when it needs its page.
    QVariant evaluated(const QString &expression);
    // The value of a condition as its page would give it; for one the page computes,
    // a value `picker`'s collection holds in that column, so that the condition is sent.
    QVariant conditionValue(const PagePicker &picker, const PagePickerCondition &condition,
                            const QString &operation = QStringLiteral("="));
    // A text the page computes (an operation, a condition): its value, else the
    // first text the expression may choose.
    QString chosenText(const QString &expression);
    StandInServer::Reply listSearch(const QString &collection, const QStringList &fields, const QStringList &conditions,
                                    const QList<StandInServer::Header> &as);
    // The rows an administrator's list search answers; none when it is refused.
    QJsonArray adminRows(const QString &collection, const QStringList &fields, const QStringList &conditions);

    // Made in initTestCase; every test uses it without a check, since QtTest runs none of them
    // when initTestCase fails.
    std::unique_ptr<PickersFixture> fixture;
    // Gives each row of searchChoosesRow a table name of its own: scripted_1, scripted_2 and so
    // on.
    int tableCounter = 0;
    // The account the client is signed in as. It starts as the administrator, so a first
    // signInClient for that account does nothing.
    QString clientUser = QLatin1String(StandInServer::kAdministrator);
    // Empty until signInClient first changes the account; listSearch is called with it only after
    // the picker test has signed in its own user.
    QList<StandInServer::Header> clientSession; // the headers of the client's account
    // Headers of a session apart from the client's, filled by the first adminRows and kept, so the
    // administrator's view stays at hand while the client is signed in as somebody else.
    QList<StandInServer::Header> administrator;
    // Made by evaluated() for the first expression that is not a plain literal, then reused.
    std::unique_ptr<QQmlEngine> engine;
};

// A fixture that is not ready fails here with its reason, and QtTest then skips the tests instead
// of letting each run into a timeout.
void SearchHelperTest::initTestCase()
{
    fixture = std::make_unique<PickersFixture>();
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
}

void SearchHelperTest::init()
{
    // Tests compare absolute journal sizes and scripted replies are meant for one case, so neither
    // may carry over into the next row.
    fixture->server.clearJournal();
    fixture->server.clearScripts();
    // These two tests choose their account themselves. Going back to the administrator before each
    // of their rows would sign in anew, and empty the caches, even for rows that share one set of
    // rights.
    const QByteArray name = QTest::currentTestFunction();
    if (name != "pagePickersAnswerThePageUsers" && name != "dispatcherPicksOrderCoordinator")
        signInClient(QLatin1String(StandInServer::kAdministrator));
}

// Switches the client to another account and brings along what depends on it: the user id that
// page filters refer to, the headers for direct calls and the look-up caches.
void SearchHelperTest::signInClient(const QString &email)
{
    // The same account again leaves session and caches alone, so tests that follow each other as
    // the administrator share cached entries.
    if (clientUser == email)
        return;
    // An empty object stands for a sign-in that failed; the state below is then left as it was.
    const QJsonObject granted = fixture->session->signInAs(fixture->server, email);
    QVERIFY2(!granted.isEmpty(), qPrintable(email));
    // As the client's sign-in does: the pages' filters name the user by it.
    RightsChecker::instance().setUserId(
        uint(granted.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger()));
    clientSession = StandInServer::sessionHeaders(granted);
    // Set only after a granted sign-in, so that after a failed one the next call for this account
    // tries again.
    clientUser = email;
    // Entries filled for the previous account could otherwise answer for this one, hiding what its
    // rights let through.
    SearchTextFieldHelper::clearCaches();
}

// Sends a list search straight to the server, past the helper under test, yet built with the
// client's own HttpListRequest. What comes back is therefore a measure for the helper's answers.
// It covers page 1 with 50 rows; records beyond that are not seen by the callers.
StandInServer::Reply SearchHelperTest::listSearch(const QString &collection, const QStringList &fields,
                                                  const QStringList &conditions, const QList<StandInServer::Header> &as)
{
    QUrlQuery query;
    HttpListRequest::setFields(query, fields);
    // Without conditions the search item is left out altogether.
    if (!conditions.isEmpty())
        HttpListRequest::setSearch(query, conditions);
    HttpListRequest::setPage(query, 1, 50);
    // Conditions are JSON text with quotes, braces and maybe spaces or ampersands, so the query
    // has to go into the address fully encoded.
    return fixture->server.call("GET", collection + QStringLiteral("/list/search?") + query.toString(QUrl::FullyEncoded),
                                {}, as);
}

QJsonArray SearchHelperTest::adminRows(const QString &collection, const QStringList &fields,
                                       const QStringList &conditions)
{
    // Signs in on first use only; later calls share the headers.
    if (administrator.isEmpty())
        administrator = administratorHeaders(fixture->server);
    const StandInServer::Reply reply = listSearch(collection, fields, conditions, administrator);
    // A refusal and a search without matches look the same to the caller: an empty array.
    return reply.status == 200 ? reply.json().array() : QJsonArray();
}

// Adds the picker's conditions in the order they are declared. Parts left out get the defaults
// "=", "AND" and no OR group, the last because an empty expression evaluates to an invalid value,
// which reads as false.
void SearchHelperTest::fillFilter(const PagePicker &picker, TableFilterModel &filter)
{
    for (const PagePickerCondition &condition : picker.conditions) {
        // Settled before the value, since conditionValue needs the operation to know whether to
        // give a single value or a list.
        QString operation = chosenText(condition.operation);
        if (operation.isEmpty())
            operation = QStringLiteral("=");
        const QString joint = chosenText(condition.condition);
        filter.append(new TableFilterColumn(condition.name, conditionValue(picker, condition, operation), operation,
                                            joint.isEmpty() ? QStringLiteral("AND") : joint,
                                            evaluated(condition.groupOr).toBool()));
    }
}

// Tries the expression as a JSON literal first and only then as QML, so that plain texts, numbers
// and booleans need no engine.
QVariant SearchHelperTest::evaluated(const QString &expression)
{
    if (expression.isEmpty())
        return {};
    // A JSON document has an array or object at its top, hence the brackets: "TX" with its quotes
    // becomes ["TX"] and its first element is the value. An enumerator is no JSON, gives a
    // document that is no array and goes on to the engine. So does a text with a comma at top
    // level, as it yields two elements.
    const QJsonDocument literal = QJsonDocument::fromJson('[' + expression.toUtf8() + ']');
    if (literal.isArray() && literal.array().size() == 1)
        return literal.array().first().toVariant();
    if (!engine) {
        engine = std::make_unique<QQmlEngine>();
        // Expressions that need their page are expected to fail here, and their warnings would
        // only fill the test's output.
        engine->setOutputWarningsToStandardError(false);
    }
    QQmlComponent component(engine.get());
    // The expression becomes the value of a property of a bare object, with the application's
    // modules imported so that their enumerators and singletons resolve. The parentheses keep an
    // object literal from being read as a block of statements.
    component.setData(QStringLiteral("import QtQml\nimport tms.enums 1.0\nimport tms.models 1.0\nimport tms.utils 1.0\n"
                                     "QtObject { property var value: (%1) }\n").arg(expression).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/value.qml")));
    // An expression that does not compile leaves the component not ready; no object is made and
    // the value stays invalid.
    const std::unique_ptr<QObject> object(component.isReady() ? component.create() : nullptr);
    QVariant value = object ? object->property("value") : QVariant();
    // A JavaScript array or object kept in a var property can arrive wrapped as a QJSValue.
    // Unwrapped, it works with the toList() and toString() calls of the callers.
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value;
}

// Gives the page's own value where the expression can be evaluated and otherwise borrows one from
// the stored records, since the test is about whether the server accepts the condition from this
// user.
QVariant SearchHelperTest::conditionValue(const PagePicker &picker, const PagePickerCondition &condition,
                                          const QString &operation)
{
    const QVariant value = evaluated(condition.value);
    // Text and list are both checked because a list of several elements has no text of its own. So
    // 0 is used (its text is "0"), and so is ["a","b"], while "" and [] fall through to a stored
    // value.
    if (value.isValid() && !(value.toString().isEmpty() && value.toList().isEmpty()))
        return value;
    // A column under a function ("DATE(transactionDate)") holds the values of the column.
    static const QRegularExpression function(QStringLiteral(R"(^\w+\((\w+)\)$)"));
    // For "DATE(transactionDate)" the capture is "transactionDate"; a plain "state" does not match
    // and is used as it stands.
    const QRegularExpressionMatch inner = function.match(condition.name);
    const QString column = inner.hasMatch() ? inner.captured(1) : condition.name;
    // The fallback when no row holds anything in the column: 0 still has a text, so the condition
    // is not an empty one.
    QVariant held = 0;
    // Asked as the administrator and without conditions, so the value does not depend on the
    // rights of the user under test.
    for (const QJsonValue &row : adminRows(collectionOf(picker), {column}, {})) {
        const QJsonValue stored = row.toObject().value(column);
        // Null, missing and empty values are passed over; the first real one is taken.
        if (!stored.isNull() && !stored.isUndefined() && !stored.toVariant().toString().isEmpty()) {
            held = stored.toVariant();
            break;
        }
    }
    // Operations with "IN" in their name, such as "IN" or "NOT IN", and SQLREPLACE get the value
    // as a list of one; the others get it bare.
    const bool takesList = operation.contains(QLatin1String("IN"), Qt::CaseInsensitive)
        || operation.compare(QLatin1String("SQLREPLACE"), Qt::CaseInsensitive) == 0;
    return takesList ? QVariant(QVariantList{held}) : held;
}

// Returns what the expression evaluates to or, when it depends on the page, a text found in its
// source. An empty result leaves the default to the caller.
QString SearchHelperTest::chosenText(const QString &expression)
{
    const QString value = evaluated(expression).toString();
    if (!value.isEmpty() || expression.isEmpty())
        return value;
    // Chosen by the page: the first text it may choose.
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"]*)")re"));
    // In an expression like `open ? "" : "OR"`, which cannot be evaluated without its page, the
    // empty text is skipped and "OR" is returned.
    for (const QRegularExpressionMatch &match : quoted.globalMatch(expression)) {
        if (!match.captured(1).isEmpty())
            return match.captured(1);
    }
    return {};
}

// Builds the rows from the declared look-ups in two passes, first the editors' pages with the
// rights of their group, then the pages of the main menu with the right of their entry. Both go
// through addRows, which drops look-ups already asked.
void SearchHelperTest::pagePickersAnswerThePageUsers_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<PagePicker>("picker");
    registerTypes();
    // The pickers of tabs shown only to the viewers of the tab's own records: they
    // answer those viewers.
    const QSet<QString> ofOwnTabs{"trucks fuelCardTransactionPicker", "trucks tollPicker",
                                  "drivers fuelCardTransactionPicker", "drivers tollPicker",
                                  "drivers inspectionPicker"};
    // Keys of the look-ups that already have a row. Rights are part of the key, so one look-up is
    // still asked again under another set of rights.
    QSet<QString> asked;
    const auto addRows = [&](const QList<PagePicker> &pickers, const QStringList &rights) {
        for (const PagePicker &picker : pickers) {
            const QString key = pickerKey(rights, picker);
            if (asked.contains(key) || ofOwnTabs.contains(picker.editor + ' ' + picker.name))
                continue;
            // Marked only when a row is really added; a picker left out for its own tab takes no
            // key from an equal one elsewhere.
            asked.insert(key);
            QTest::addRow("%s %s (%s)", qPrintable(picker.editor), qPrintable(picker.name),
                          qPrintable(QFileInfo(picker.document).fileName()))
                << rights << picker;
        }
    };
    for (const QString &editor : EditFactory::names()) {
        // An empty list means that the page is for administrators alone, so there is no limited
        // user to test it with.
        const QStringList rights = pageRights(editor);
        if (!rights.isEmpty())
            addRows(PagePickers::ofEditor(editor), rights);
    }
    // The pages of the main menu, each with the right of its entry; the pickers of an
    // action that needs a right of its own (connecting an order, booking a load) with
    // that right too.
    const QHash<QString, QString> actionRights{{"OrderPlanningPage.qml", "order_connect"},
                                               {"ConnectOrderDialog.qml", "order_connect"},
                                               {"LoadBoardsSuggestedLocationsDialog.qml", "load_boards_book"},
                                               {"RateConfSuggestLocationsList.qml", "load_boards_book"}};
    // Menu pages name their right by its enumerator, while the accounts are made from catalogue
    // keys. The name is turned into its number here and the number into a key in the loop below.
    const QMetaEnum right = QMetaEnum::fromType<RightsChecker::Right>();
    for (const PagePickers::MenuPage &page : PagePickers::menuPages()) {
        const int number = right.keyToValue(page.right.toLatin1().constData());
        for (const RightsChecker::RightDefinition &definition : RightsChecker::instance().catalogue()) {
            if (definition.right != number)
                continue;
            // Passed on one by one, since the rights may differ between pickers of one page: one
            // declared in ConnectOrderDialog.qml gets "order_connect" in addition to the page's
            // right.
            for (const PagePicker &picker : PagePickers::ofPage(page.page)) {
                const QString action = actionRights.value(QFileInfo(picker.document).fileName());
                addRows({picker}, action.isEmpty() ? QStringList{definition.key} : QStringList{definition.key, action});
            }
            // The first definition with this right is enough; another with the same number would
            // add the page under a second key.
            break;
        }
    }
}

// Every look-up field of every editor page, as a user who holds only the rights of
// that page: its suggestions, its resolving of a typed name and its look-up of an
// id answer the record an administrator finds with the same filter.
void SearchHelperTest::pagePickersAnswerThePageUsers()
{
    QFETCH(QStringList, rights);
    QFETCH(PagePicker, picker);

    // One account per set of rights, made and signed in once for the rows that
    // follow with the same rights.
    const QString email = QStringLiteral("picker-%1-%2@northwind.example")
                              .arg(rights.first())
                              .arg(qHash(rights.join(',')), 0, 16);
    // The address is made of the first right and a hash of all of them, so two sets that begin
    // with the same right still get two accounts. Rows with equal rights find the client signed in
    // already. The list must not be empty, which the data function sees to.
    if (clientUser != email) {
        // The account has to exist with exactly these rights before the client can sign in to it.
        QVERIFY(!fixture->server.sessionHolding(email, rights).isEmpty());
        signInClient(email);
    }

    // The page's filter, and a record it lets through for the page's user; the
    // administrator finds the same ones.
    TableFilterModel filter;
    // Filled once and shared by the three helpers below and the direct search, so that all of them
    // ask under the same conditions.
    fillFilter(picker, filter);
    QStringList conditions;
    if (!filter.filterString().isEmpty())
        conditions.append(filter.filterString());
    // The helper adds this condition by itself for such tables (see setHasActive in
    // configurePicker); the direct search has to add it by hand to offer the same records.
    if (TablesFactory::activeOnly(picker.table))
        conditions.append(HttpFilterFormatter::instance().formatColumnFilter(QStringLiteral("active"),
                                                                             HttpFilterFormatter::Equal, true));
    const QStringList fields{picker.idName, picker.field};
    // Sent with the user's own headers: a status other than 200 means that the page's rights do
    // not open the list its field needs.
    const StandInServer::Reply offered = listSearch(collectionOf(picker), fields, conditions, clientSession);
    QVERIFY2(offered.status == 200, offered.body.constData());
    // The first row with an id and a text to type.
    const auto firstNamed = [&picker](const QJsonArray &rows) {
        // Ids and texts go through QVariant so that a number such as 5 compares as "5", the form
        // in which the helper gives its ids. Rows lacking either one cannot be typed and found
        // again, so they are skipped.
        for (const QJsonValue &row : rows) {
            const QString id = row.toObject().value(picker.idName).toVariant().toString();
            const QString value = row.toObject().value(picker.field).toVariant().toString();
            if (!id.isEmpty() && !value.isEmpty())
                return std::pair{id, value};
        }
        return std::pair<QString, QString>{};
    };
    const auto [id, value] = firstNamed(offered.json().array());
    // Finding nothing is fine if the administrator finds nothing either. The administrator is
    // asked only when the user's list is empty.
    QVERIFY2(!id.isEmpty() || firstNamed(adminRows(collectionOf(picker), fields, conditions)).first.isEmpty(),
             "the administrator finds records the page's user does not");

    // The previous row may have left entries for the same table; the checks below are to be
    // answered by the server for this user.
    SearchTextFieldHelper::clearCaches();

    // Typing the first letters suggests the record.
    SearchTextFieldHelper typing;
    configurePicker(typing, picker, filter);
    // Two letters are typed for a name, so "Acme Foods Inc" is looked up by "Ac". Where the id
    // itself is the shown field, as with a zip, it is typed in full. With no record at hand an "a"
    // still makes the request go out.
    typing.setText(value.isEmpty() ? QStringLiteral("a") : value.left(picker.field == picker.idName ? value.size() : 2));
    QSignalSpy suggested(&typing, &SearchTextFieldHelper::suggestionsModelChanged);
    typing.initSuggestions();
    QVERIFY(suggested.wait(10000));
    if (id.isEmpty())
        return; // the demo has no record this look-up offers
    QStringList ids;
    // Compared by id and not by text, because the suggestion's text may carry further fields
    // behind the name.
    for (int row = 0; row < typing.suggestionsModel()->rowCount(); ++row)
        ids.append(typing.suggestionsModel()->index(row, 0).data(SuggestionsListModel::ItemIdRole).toString());
    QVERIFY2(ids.contains(id), qPrintable(QStringLiteral("%1 not among the suggestions [%2] for \"%3\"")
                                             .arg(id, ids.join(','), typing.text())));

    // Leaving the field with the whole name resolves it.
    SearchTextFieldHelper leaving;
    configurePicker(leaving, picker, filter);
    leaving.setText(value);
    // All four spies are attached before the search starts, so that no outcome is missed however
    // early it comes.
    QSignalSpy resolved(&leaving, &SearchTextFieldHelper::idChanged);
    QSignalSpy ambiguous(&leaving, &SearchTextFieldHelper::openTableView);
    QSignalSpy missing(&leaving, &SearchTextFieldHelper::notFound);
    QSignalSpy leavingErrors(&leaving, &SearchTextFieldHelper::error);
    // The arguments are open table, strict and silent. Strict asks for names equal to the text
    // instead of starting with it, and with silent off an ambiguous result shows itself through
    // openTableView.
    leaving.search(false, true, false);
    // Each search ends in one of these four signals; waiting for any of them lets a failure show
    // at once instead of after the timeout.
    QVERIFY(TestWaits::waitFor(
        [&] { return resolved.size() + ambiguous.size() + missing.size() + leavingErrors.size() > 0; }, 10000));
    QVERIFY2(leavingErrors.isEmpty(), qPrintable(leavingErrors.value(0).value(0).toString()));
    QVERIFY2(missing.isEmpty(), qPrintable(value));
    // An ambiguous result is accepted as well: several records may carry the same name, and then
    // the table opens and there is no id to compare.
    if (!resolved.isEmpty())
        QCOMPARE(leaving.text(), value);

    // A stored id shows its name.
    SearchTextFieldHelper shown;
    configurePicker(shown, picker, filter);
    QSignalSpy values(&shown, &SearchTextFieldHelper::fieldValuesChanged);
    QSignalSpy shownErrors(&shown, &SearchTextFieldHelper::error);
    shown.setItemId(id);
    // Waits for the values and not for idChanged, which comes as soon as the id is set and says
    // nothing about the server's answer.
    QVERIFY(TestWaits::waitFor([&] { return !values.isEmpty() || !shownErrors.isEmpty(); }, 10000));
    QVERIFY2(shownErrors.isEmpty(), qPrintable(shownErrors.value(0).value(0).toString()));
    QCOMPARE(shown.text(), value);
}

// The demo dispatcher types "Ca" into an order's Coordinator and picks the suggestion.
void SearchHelperTest::dispatcherPicksOrderCoordinator()
{
    PagePicker coordinator;
    for (const PagePicker &picker : PagePickers::ofEditor(QStringLiteral("orders"))) {
        if (picker.name == u"coordinator")
            coordinator = picker;
    }
    // Also catches a page without such a field: the default-made picker has no such table name.
    QCOMPARE(coordinator.table, QStringLiteral("users"));
    signInClient(QLatin1String(StandInServer::kDispatcher));
    TableFilterModel filter;
    fillFilter(coordinator, filter);
    SearchTextFieldHelper helper;
    configurePicker(helper, coordinator, filter);
    helper.setText(QStringLiteral("Ca"));
    QSignalSpy suggested(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions();
    QVERIFY(suggested.wait(10000));
    const QAbstractItemModel *list = helper.suggestionsModel();
    // The page's filter and the text together leave exactly one user, so row 0 below is the right
    // one to pick.
    QCOMPARE(list->rowCount(), 1);
    // Only the beginning is compared, as further fields may follow the name.
    QVERIFY(list->index(0, 0).data(SuggestionsListModel::TextRole).toString().startsWith(QLatin1String("Casey Nguyen")));
    QSignalSpy values(&helper, &SearchTextFieldHelper::fieldValuesChanged);
    // Picking a suggestion sets its id; the shown text and the field values come with the look-up
    // that follows.
    helper.setIdByIndex(0);
    QVERIFY(values.wait(10000));
    QCOMPARE(helper.itemId(), list->index(0, 0).data(SuggestionsListModel::ItemIdRole).toString());
    QVERIFY(helper.text().startsWith(QLatin1String("Casey Nguyen")));
}

// Each row pins the whole query, items and order. The field itself is matched at its start or,
// with a leading space, at the start of a later word. The last item is the extra one, an empty
// pair when none is set.
void SearchHelperTest::requestLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("intIds");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<Items>("items");
    // The fields shown next to the name are searched too, but anywhere in their text: "AC" finds a
    // city that merely contains it. Only suggestions are limited to 20 rows.
    QTest::newRow("suggestions") << "suggest" << "AC" << true << false << false << false
        << Items{{"fields", "DISTINCT(id),id,name,city,state"},
                 {"search", R"({"$or":[{"name":{"$starts":"AC"}},{"name":{"$cont":" AC"}},{"city":{"$cont":"AC"}},{"state":{"$cont":"AC"}}]})"},
                 {"limit", "20"}, {"page", "1"}, {"", ""}};
    // Strict turns the match on the name from $starts into $eq. Since "104" reads as a number, it
    // is also tried as an id.
    QTest::newRow("search of a number, strict") << "strict" << "104" << true << false << false << false
        << Items{{"fields", "DISTINCT(id),id,name,city"},
                 {"search", R"({"$or":[{"name":{"$eq":"104"}},{"name":{"$cont":" 104"}},{"id":{"$eq":"104"}}]})"},
                 {"", ""}};
    // With number ids, "00" reads as zero, which stands for no id, so the id clause is missing.
    QTest::newRow("zero is no id") << "search" << "00" << true << false << false << false
        << Items{{"fields", "DISTINCT(id),id,name,city"},
                 {"search", R"({"$or":[{"name":{"$starts":"00"}},{"name":{"$cont":" 00"}}]})"}, {"", ""}};
    // With text ids any text may be an id, so "abc" gets an id clause. Filter and active condition
    // are joined to the text's clauses by $and, which keeps a match by name from getting round the
    // filter.
    QTest::newRow("text ids, active, extra item, filter") << "search" << "abc" << false << true << true << true
        << Items{{"fields", "DISTINCT(id),id,name,city"},
                 {"search", R"({"$and":[{"$or":[{"name":{"$starts":"abc"}},{"name":{"$cont":" abc"}},{"id":{"$eq":"abc"}}]},)"
                            R"({"state":{"$eq":"TX"}},{"active":{"$eq":true}}]})"},
                 {"warehouseId", "5"}};
}

void SearchHelperTest::requestLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, intIds);
    QFETCH(bool, active);
    QFETCH(bool, extra);
    QFETCH(bool, filter);
    QFETCH(Items, items);

    // Declared before the helper that is given its address, so it is destroyed after it.
    TableFilterModel texas;
    fillTexasFilter(texas);
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("customers"));
    helper.setField(QStringLiteral("name"));
    helper.setExtraFields({QStringLiteral("city")});
    helper.setSuggestionsFields({QStringLiteral("state")});
    helper.setIsIdIntType(intIds);
    helper.setHasActive(active);
    if (filter)
        helper.setFilterModel(&texas);
    // With no value the item is not taken up: the rows without an extra item still expect the
    // empty pair.
    helper.updateExtraQuery(QStringLiteral("warehouseId"), QString()); // ignored
    if (extra) {
        helper.updateExtraQuery(QStringLiteral("warehouseId"), QStringLiteral("5"));
        helper.updateExtraQuery(QString(), QStringLiteral("9")); // ignored
    }
    helper.setText(text);
    if (kind == QLatin1String("suggest")) {
        // The suggestions row expects city and state both to be searched, so city moves from the
        // extra fields to the suggested ones. The search rows keep it as an extra field, which is
        // fetched but not searched.
        helper.setSuggestionsFields({QStringLiteral("city"), QStringLiteral("state")});
        helper.setExtraFields({});
        helper.initSuggestions();
    } else {
        helper.search(false, kind == QLatin1String("strict"), true);
    }
    // The request goes out through the event loop, so the journal is polled until it arrives.
    QTRY_COMPARE_WITH_TIMEOUT(fixture->queries(QStringLiteral("customers/list/search")).size(), 1, 10000);
    QCOMPARE(fixture->queries(QStringLiteral("customers/list/search")).first(), items);
}

// Follows one customer from the suggestion to the resolved id and then shows that a second helper
// gets the same answer without the server.
void SearchHelperTest::customerLookUpSuggestsAndResolves()
{
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("customers"));
    helper.setField(QStringLiteral("name"));
    helper.setText(QStringLiteral("AC"));
    QSignalSpy suggestions(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions();
    QVERIFY(suggestions.wait(10000));
    QAbstractItemModel *list = helper.suggestionsModel();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->index(0, 0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("Acme Foods Inc"));
    const QString acmeId = list->index(0, 0).data(SuggestionsListModel::ItemIdRole).toString();
    QVERIFY(acmeId.toUInt() > 0);

    QObject context;
    // Recording starts after the suggestions have come, so the list holds the signals of the
    // search alone.
    QStringList *order = recordSignals(helper, &context);
    QSignalSpy values(&helper, &SearchTextFieldHelper::fieldValuesChanged);
    helper.search();
    QVERIFY(values.wait(10000));
    // The order is part of the contract: whoever handles idChanged finds the new text already set,
    // and the field values come last.
    QCOMPARE(*order, (QStringList{"text", "id", "values"}));
    QCOMPARE(helper.itemId(), acmeId);
    QCOMPARE(helper.text(), QStringLiteral("Acme Foods Inc"));
    QCOMPARE(helper.fieldValue(QStringLiteral("name")).toString(), QStringLiteral("Acme Foods Inc"));
    QVERIFY(!helper.fieldValue(QStringLiteral("nothing")).isValid());

    // The typed text now resolves from the cache: no request.
    order->clear();
    fixture->server.clearJournal();
    // A new helper with the same table, field and text: the cache belongs to the class, not to the
    // helper that filled it.
    SearchTextFieldHelper other;
    QStringList *otherOrder = recordSignals(other, &context);
    other.setTable(QStringLiteral("customers"));
    other.setField(QStringLiteral("name"));
    other.setText(QStringLiteral("AC"));
    // Drops the signal of setText itself, so that "text" in the comparison below is the one from
    // the search.
    otherOrder->clear();
    other.search();
    // Compared without a wait, since a text found in the cache is resolved before search()
    // returns. An id found in the cache behaves otherwise: its text comes on a later pass of the
    // event loop.
    QCOMPARE(*otherOrder, (QStringList{"text", "id", "values"}));
    QCOMPARE(other.itemId(), acmeId);
    QVERIFY(fixture->server.journal(QStringLiteral("customers/list/search")).isEmpty());
}

// Shows how a reply becomes one row. A single row showing exactly the typed text comes first, then
// the row whose id is the text, then the only id in the reply. With anything else the choice is
// left to the table.
void SearchHelperTest::searchChoosesRow_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("text");
    // Handed to search() with `silent`; the two decide between opening the table, reporting that
    // nothing was found and doing nothing.
    QTest::addColumn<bool>("openTable");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("id");
    // The text is "104": no name equals it, although "1045 Co" and "104 Inc" start with it, so the
    // row with id 104 is taken even though it comes second.
    const QJsonObject prefixRows = answer(200, rowsOf({{9, "1045 Co"}, {104, "Zeta"}, {5, "104 Inc"}}));
    QTest::newRow("id match wherever it stands") << prefixRows << "104" << false << false
                                                 << QStringList{"text", "id", "values"} << "104";
    QTest::newRow("a row showing the text wins over the id")
        << answer(200, rowsOf({{104, "Zeta"}, {7, "104"}})) << "104" << false << false
        << QStringList{"id", "values"} << "7"; // the text stays as typed
    // Two names equal the text, and the matching id does not break the tie: the user has to
    // choose.
    QTest::newRow("two rows showing the text are ambiguous")
        << answer(200, rowsOf({{104, "Zeta"}, {7, "104"}, {8, "104"}})) << "104" << false << false
        << QStringList{"table"} << "";
    QTest::newRow("two ids, no match") << answer(200, rowsOf({{1, "Abc"}, {2, "Abd"}})) << "Ab" << false << false
                                       << QStringList{"table"} << "";
    // A silent search with several candidates gives no signal at all and leaves the id empty.
    QTest::newRow("two ids, silent") << answer(200, rowsOf({{1, "Abc"}, {2, "Abd"}})) << "Ab" << false << true
                                     << QStringList{} << "";
    // Asking for the table overrides even a result that could be resolved.
    QTest::newRow("one row, open the table anyway") << answer(200, rowsOf({{3, "Abc"}})) << "Ab" << true << false
                                                    << QStringList{"table"} << "";
    // Candidates are counted by id, not by row, so a record listed twice is still one.
    QTest::newRow("one id twice is one") << answer(200, rowsOf({{3, "Abc"}, {3, "Abc"}})) << "Ab" << false << false
                                         << QStringList{"text", "id", "values"} << "3";
    QTest::newRow("no rows") << answer(200, QJsonArray()) << "Zz" << false << false << QStringList{"notFound"} << "";
    QTest::newRow("no rows, open table") << answer(200, QJsonArray()) << "Zz" << true << false << QStringList{"table"} << "";
    // Silent holds back the table here, and the empty result is reported as not found instead.
    QTest::newRow("no rows, open table, silent") << answer(200, QJsonArray()) << "Zz" << true << true
                                                 << QStringList{"notFound"} << "";
    QTest::newRow("not an array") << answer(200, QJsonObject{{"id", 3}}) << "Zz" << false << false
                                  << QStringList{"notFound"} << "";
    QTest::newRow("failed search reports its error")
        << answer(500, QJsonObject{{"message", "Search is down"}}) << "Ab" << false << false
        << QStringList{"error:Search is down"} << "";
}

void SearchHelperTest::searchChoosesRow()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, text);
    QFETCH(bool, openTable);
    QFETCH(bool, silent);
    QFETCH(QStringList, order);
    QFETCH(QString, id);

    // A table of its own, so that no cache entry of another case answers.
    const QString table = QStringLiteral("scripted_%1").arg(++tableCounter);
    // The script is set for the collection's path, in which the table's underscore is a hyphen.
    fixture->server.script("GET", QStringLiteral("scripted-%1/list/search").arg(tableCounter), {reply});
    SearchTextFieldHelper helper;
    helper.setTable(table);
    helper.setField(QStringLiteral("name"));
    helper.setText(text);
    QObject context;
    // Attached after setText, so the typed text leaves no signal in the list.
    QStringList *seen = recordSignals(helper, &context);
    helper.search(openTable, false, silent);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->server.journal(QStringLiteral("/list/search")).size(), 1, 10000);
    if (order.isEmpty()) {
        // That nothing happens can only be shown by waiting a while after the request has been
        // journaled.
        QSignalSpy any(&helper, &SearchTextFieldHelper::openTableView);
        QVERIFY(!any.wait(500));
    } else {
        // Waits for the number of signals first; the comparison below then shows which ones came
        // and in what order.
        QTRY_COMPARE_WITH_TIMEOUT(seen->size(), order.size(), 10000);
    }
    QCOMPARE(*seen, order);
    QCOMPARE(helper.itemId(), id);
}

// Starts a second search while the first is still open. The first reply is held back 400 ms, so
// the replies arrive in the opposite order to the searches, and only the later search may count.
void SearchHelperTest::supersededSearchReplyDropped()
{
    fixture->server.script("GET", QStringLiteral("slow-table/list/search"),
                           {QJsonObject{{"status", 200}, {"delayMs", 400}, {"body", rowsOf({{1, "Alpha"}})}},
                            answer(200, rowsOf({{2, "Beta"}}))});
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("slow_table"));
    helper.setField(QStringLiteral("name"));
    helper.setUseCache(false);
    helper.setText(QStringLiteral("Al"));
    helper.search();
    helper.setText(QStringLiteral("Be"));
    QSignalSpy values(&helper, &SearchTextFieldHelper::fieldValuesChanged);
    helper.search();
    QVERIFY(values.wait(10000));
    QCOMPARE(helper.itemId(), QStringLiteral("2"));
    // Longer than the 400 ms delay, so the late reply has arrived within this time.
    QVERIFY(!values.wait(1000)); // the late reply of "Al" changes nothing
    QCOMPARE(helper.itemId(), QStringLiteral("2"));
    QCOMPARE(helper.text(), QStringLiteral("Beta"));
}

// Covers setting an id from outside: without a table, with a valid id, with the two spellings of
// zero and with the id already set.
void SearchHelperTest::idSetter()
{
    SearchTextFieldHelper helper;
    QObject context;
    QStringList *order = recordSignals(helper, &context);
    helper.setItemId(QStringLiteral("3")); // no table yet: ignored
    QVERIFY(order->isEmpty());
    QCOMPARE(helper.itemId(), QString());

    helper.setTable(QStringLiteral("customers"));
    helper.setField(QStringLiteral("companyName"));
    helper.setExtraFields({QStringLiteral("city")});
    // The same id is set several times below, and each time is to reach the server.
    helper.setUseCache(false);
    helper.setItemId(QStringLiteral("3"));
    // The id itself is taken over at once; text and values wait for the reply.
    QCOMPARE(*order, QStringList{"id"}); // at once
    QVERIFY(helper.isValidItemId());
    QTRY_COMPARE_WITH_TIMEOUT(order->size(), 3, 10000);
    QCOMPARE(*order, (QStringList{"id", "text", "values"}));
    QCOMPARE(helper.text(), QStringLiteral("Cardinal Health Supply"));
    QCOMPARE(helper.fieldValue(QStringLiteral("city")).toString(), QStringLiteral("Atlanta"));
    // An id look-up asks for the id alone: no DISTINCT, no limit and no page, unlike a search by
    // text.
    QCOMPARE(fixture->queries(QStringLiteral("customers/list/search")).last(),
             (Items{{"fields", "id,companyName,city"}, {"search", R"({"id":{"$eq":"3"}})"}}));

    // Both spellings mean no id. They empty id and text in one go, and the signals are compared
    // without a wait because no request is involved.
    for (const char *zero : {"0", "00"}) {
        order->clear();
        helper.setText(QStringLiteral("typed"));
        // Only the signals of the reset are to be compared, not that of the text typed before it.
        order->clear();
        helper.setItemId(QString::fromLatin1(zero));
        QCOMPARE(*order, (QStringList{"text", "id", "values"}));
        QCOMPARE(helper.itemId(), QString());
        QCOMPARE(helper.text(), QString());
        QVERIFY(!helper.isValidItemId());
        // Puts a record back, so the next round and the check after the loop start from a set id.
        helper.setItemId(QStringLiteral("3"));
        QTRY_COMPARE_WITH_TIMEOUT(helper.text(), QStringLiteral("Cardinal Health Supply"), 10000);
    }
    order->clear();
    // Setting the id that is already set gives no signal.
    helper.setItemId(QStringLiteral("3"));
    QVERIFY(order->isEmpty());
}

// A refused look-up must not cost the page its data: the stored id and the text shown so far stay,
// and the server's message is passed on as the error.
void SearchHelperTest::idLookupFailureKeepsIdAndText()
{
    fixture->server.script("GET", QStringLiteral("customers/list/search"),
                           {answer(403, QJsonObject{{"message", "No right to view customers"}})});
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("customers"));
    helper.setUseCache(false);
    helper.setText(QStringLiteral("Shown"));
    QSignalSpy error(&helper, &SearchTextFieldHelper::error);
    helper.setItemId(QStringLiteral("4"));
    QVERIFY(error.wait(10000));
    QCOMPARE(error.first().first().toString(), QStringLiteral("No right to view customers"));
    QCOMPARE(helper.itemId(), QStringLiteral("4"));
    QCOMPARE(helper.text(), QStringLiteral("Shown"));
    // No field was set, and the helper then falls back to the id column.
    QCOMPARE(helper.field(), QStringLiteral("id"));
}

// A zip that the zip list does not hold reads as the record stores it, its city,
// state and country left as they are; one the list holds reads as the list has it.
void SearchHelperTest::zipOutsideTheListShowsAsStored()
{
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("zips"));
    // Id and shown field are the same column here, so the id can serve as the text when the list
    // has no row for it.
    helper.setIdName(QStringLiteral("zip"));
    helper.setField(QStringLiteral("zip"));
    helper.setExtraFields({QStringLiteral("city"), QStringLiteral("state"), QStringLiteral("nation")});
    helper.setUseCache(false);
    QSignalSpy values(&helper, &SearchTextFieldHelper::fieldValuesChanged);
    helper.setItemId(QStringLiteral("75201"));
    QTRY_COMPARE_WITH_TIMEOUT(helper.text(), QStringLiteral("75201"), 10000);
    QCOMPARE(helper.fieldValue(QStringLiteral("city")).toString().toUpper(), QStringLiteral("DALLAS"));
    // The signal of the first zip has to go, as the last check wants none for the second. A signal
    // would tell the page that there are new values for city and state.
    values.clear();
    helper.setItemId(QStringLiteral("99950"));
    QTRY_COMPARE_WITH_TIMEOUT(helper.text(), QStringLiteral("99950"), 10000);
    QCOMPARE(helper.itemId(), QStringLiteral("99950"));
    QVERIFY(values.isEmpty());
}

// An entry cached by id is used only if it was loaded with the same columns and no filter model is
// set. Each step uses a fresh helper, and the journal shows whether the server was asked.
void SearchHelperTest::idCacheHitNeedsExactColumns()
{
    SearchTextFieldHelper first;
    first.setTable(QStringLiteral("customers"));
    first.setField(QStringLiteral("name"));
    QSignalSpy loaded(&first, &SearchTextFieldHelper::fieldValuesChanged);
    // Fills the entry for customer 5 with the columns of a look-up by name.
    first.setItemId(QStringLiteral("5"));
    QVERIFY(loaded.wait(10000));
    const QString name = first.text();
    QCOMPARE(name, QStringLiteral("Evergreen Grocers"));

    fixture->server.clearJournal();
    SearchTextFieldHelper second;
    second.setTable(QStringLiteral("customers"));
    second.setField(QStringLiteral("name"));
    QObject context;
    QStringList *order = recordSignals(second, &context);
    second.setItemId(QStringLiteral("5"));
    // Even for an entry in the cache only the id is set within the call.
    QCOMPARE(*order, QStringList{"id"});
    QCOMPARE(second.text(), QString()); // the text follows on the next pass of the event loop
    QTRY_COMPARE(*order, (QStringList{"id", "text", "values"}));
    QCOMPARE(second.text(), name);
    QVERIFY(fixture->server.journal(QStringLiteral("customers/list/search")).isEmpty());

    // Other columns asked for: the entry does not fit, the server is asked.
    SearchTextFieldHelper wider;
    wider.setTable(QStringLiteral("customers"));
    wider.setField(QStringLiteral("name"));
    wider.setExtraFields({QStringLiteral("city")});
    QSignalSpy widerLoaded(&wider, &SearchTextFieldHelper::fieldValuesChanged);
    wider.setItemId(QStringLiteral("5"));
    QVERIFY(widerLoaded.wait(10000));
    // The first request since the journal was cleared; the cached look-up before it sent none.
    QCOMPARE(fixture->server.journal(QStringLiteral("customers/list/search")).size(), 1);

    // A filter model always asks the server.
    TableFilterModel texas;
    fillTexasFilter(texas);
    SearchTextFieldHelper filtered;
    filtered.setTable(QStringLiteral("customers"));
    filtered.setField(QStringLiteral("name"));
    filtered.setFilterModel(&texas);
    QSignalSpy filteredLoaded(&filtered, &SearchTextFieldHelper::fieldValuesChanged);
    filtered.setItemId(QStringLiteral("5"));
    QVERIFY(filteredLoaded.wait(10000));
    QCOMPARE(fixture->server.journal(QStringLiteral("customers/list/search")).size(), 2);
}

// Walks through what separates cache entries and what removes them. The count of requests runs on
// through the whole test, so every step depends on those before it.
void SearchHelperTest::cacheKeysAndUpdateCaches()
{
    // Looks up id 6 with a new helper and returns when it has its values. The wait is needed for a
    // cached entry too, since its values come through the event loop. Table, extra item and active
    // flag vary from call to call.
    const auto lookUp = [](const QString &table, const QString &extra, bool active) {
        auto helper = std::make_unique<SearchTextFieldHelper>();
        helper->setTable(table);
        helper->setField(QStringLiteral("name"));
        helper->setHasActive(active);
        helper->updateExtraQuery(QStringLiteral("ctx"), extra);
        QSignalSpy loaded(helper.get(), &SearchTextFieldHelper::fieldValuesChanged);
        helper->setItemId(QStringLiteral("6"));
        loaded.wait(10000);
        return helper;
    };
    const auto requests = [this] { return fixture->server.journal(QStringLiteral("/list/search")).size(); };

    lookUp(QStringLiteral("customers"), QStringLiteral("a"), false);
    lookUp(QStringLiteral("carriers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 2);
    lookUp(QStringLiteral("customers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 2); // hit
    lookUp(QStringLiteral("customers"), QStringLiteral("b"), false);
    QCOMPARE(requests(), 3); // another context item
    lookUp(QStringLiteral("customers"), QStringLiteral("a"), true);
    QCOMPARE(requests(), 4); // active only

    // Both the id and the table have to match: the first call names no table and the second
    // another id, so the entry for customer 6 stays.
    SearchTextFieldHelper::updateCaches(QStringLiteral("6"), QString());
    SearchTextFieldHelper::updateCaches(QStringLiteral("7"), QStringLiteral("customers"));
    lookUp(QStringLiteral("customers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 4); // other ids and empty names change nothing

    // Removes record 6 of this table in every context: "a" is asked again here, and "b" further
    // down.
    SearchTextFieldHelper::updateCaches(QStringLiteral("6"), QStringLiteral("customers"));
    lookUp(QStringLiteral("customers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 5);
    lookUp(QStringLiteral("carriers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 5); // another table stays cached

    // The by-text entry of the saved record goes with it.
    lookUp(QStringLiteral("customers"), QStringLiteral("b"), false);
    QCOMPARE(requests(), 6);
    // Resolves the record by its name in context "b" and returns the id it found.
    const auto typedSearch = [] {
        auto typed = std::make_unique<SearchTextFieldHelper>();
        typed->setTable(QStringLiteral("customers"));
        typed->setField(QStringLiteral("name"));
        typed->updateExtraQuery(QStringLiteral("ctx"), QStringLiteral("b"));
        typed->setText(QStringLiteral("Frontier Beverage Group"));
        QSignalSpy values(typed.get(), &SearchTextFieldHelper::fieldValuesChanged);
        typed->search();
        // A hit in the cache has signalled already when search() returns; waiting for another
        // signal would only run into the timeout.
        if (values.isEmpty())
            values.wait(10000);
        return typed->itemId();
    };
    // No text was searched in this test before. The look-up of id 6 in context "b" just above has
    // filled the by-text cache as well.
    QCOMPARE(typedSearch(), QStringLiteral("6"));
    QCOMPARE(requests(), 6); // from the cache
    SearchTextFieldHelper::updateCaches(QStringLiteral("6"), QStringLiteral("customers"));
    QCOMPARE(typedSearch(), QStringLiteral("6"));
    // The entry by text is gone along with the one by id, so the typed name goes to the server.
    QCOMPARE(requests(), 7);

    // A sign-out empties both caches: the next user's look-ups ask the server.
    lookUp(QStringLiteral("carriers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 7);
    // The signal alone is sent, with no real sign-out, so the client's session still answers the
    // look-ups that follow.
    emit ConfigurationManager::instance().loggedOut();
    lookUp(QStringLiteral("carriers"), QStringLiteral("a"), false);
    QCOMPARE(requests(), 8);
    QCOMPARE(typedSearch(), QStringLiteral("6"));
    QCOMPARE(requests(), 9);
}

// Three scripted replies in turn check how a suggestion's text is put together, what is left of it
// without a name column, and that a failure empties the list.
void SearchHelperTest::suggestionTexts()
{
    fixture->server.script("GET", QStringLiteral("things/list/search"),
                           {answer(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "One"}, {"city", "Austin"}, {"state", "TX"}},
                                                   QJsonObject{{"id", 2}, {"city", "Waco"}}}),
                            answer(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "One"}}}),
                            answer(500)},
                           true);
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("things"));
    helper.setField(QStringLiteral("name"));
    helper.setSuggestionsFields({QStringLiteral("city"), QStringLiteral("state")});
    helper.setText(QStringLiteral("o"));
    QSignalSpy updated(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions();
    QVERIFY(updated.wait(10000));
    QAbstractItemModel *list = helper.suggestionsModel();
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->index(0, 0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("One - Austin, TX"));
    // Missing values leave their separators standing: no name before the dash, no state after the
    // comma.
    QCOMPARE(list->index(1, 0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral(" - Waco, "));

    helper.setField(QStringLiteral("id"));
    helper.setSuggestionsFields({});
    helper.initSuggestions();
    QVERIFY(updated.wait(10000));
    // The pointer taken above still serves, as the helper refills its model and does not replace
    // it.
    QCOMPARE(list->rowCount(), 1);
    // With the id as shown field and no further fields there is nothing to show, yet the row keeps
    // its id and can be picked.
    QCOMPARE(list->index(0, 0).data(SuggestionsListModel::TextRole).toString(), QString());
    QCOMPARE(list->index(0, 0).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("1"));

    // The signal comes after a failure too, which is how a view learns to drop the old rows.
    helper.initSuggestions(); // failed: an empty list
    QVERIFY(updated.wait(10000));
    QCOMPARE(list->rowCount(), 0);

    // The list is empty, so no such row exists and the id stays empty.
    helper.setIdByIndex(5);
    QCOMPARE(helper.itemId(), QString());

    SearchTextFieldHelper idle;
    idle.setText(QStringLiteral("x"));
    idle.initSuggestions(); // no table: nothing sent
    idle.search(true);
    QCOMPARE(idle.field(), QStringLiteral("id"));
}

// Suggestions follow the same rule as searches, in that the latest request wins. The third
// scripted reply is for the look-up of an id that is not a number.
void SearchHelperTest::staleSuggestionsAndOddIds()
{
    fixture->server.script("GET", QStringLiteral("odd-things/list/search"),
                           {QJsonObject{{"status", 200}, {"delayMs", 400}, {"body", rowsOf({{1, "Slow"}})}},
                            answer(200, rowsOf({{2, "Fast"}})),
                            answer(200, QJsonArray{QJsonObject{{"id", "abc"}, {"name", "Lettered"}}})});
    SearchTextFieldHelper helper;
    helper.setTable(QStringLiteral("odd_things"));
    helper.setField(QStringLiteral("name"));
    helper.setText(QStringLiteral("S"));
    helper.initSuggestions();
    helper.setText(QStringLiteral("F"));
    QSignalSpy updated(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions();
    QVERIFY(updated.wait(10000));
    // The wait is longer than the 400 ms by which the first reply is held back.
    QVERIFY(!updated.wait(800)); // the slow, superseded reply is dropped
    QCOMPARE(helper.suggestionsModel()->rowCount(), 1);
    QCOMPARE(helper.suggestionsModel()->index(0, 0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("Fast"));

    // An id that is no number is kept as it is and looked up.
    helper.setUseCache(false);
    QSignalSpy values(&helper, &SearchTextFieldHelper::fieldValuesChanged);
    helper.setItemId(QStringLiteral("abc"));
    // The check for zero applies to numbers only; a lettered id is taken over as any other.
    QCOMPARE(helper.itemId(), QStringLiteral("abc"));
    QVERIFY(values.wait(10000));
    QCOMPARE(helper.text(), QStringLiteral("Lettered"));
    // The second item of the query is the search; the first holds the fields.
    QCOMPARE(fixture->queries(QStringLiteral("odd-things/list/search")).last().value(1),
             (QPair<QString, QString>{"search", R"({"id":{"$eq":"abc"}})"}));
}

void SearchHelperTest::standInRoutes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");         // -1: not counted
    // A text with a comma in it is compared with the keys; any other text is looked for in the
    // body.
    QTest::addColumn<QString>("firstRow"); // keys of the first row, sorted, or a value to find in the body
    // The customers of the demo share one country, so many records come back as one row.
    QTest::newRow("one row per distinct value") << "customers/list/search"
        << Items{{"fields", "DISTINCT(country),country"}, {"", ""}} << 200 << 1 << "";
    // A field asked for twice appears once in the row, and DISTINCT(id) is a key of its own beside
    // id.
    QTest::newRow("distinct of the id, repeated names") << "customers/list/search"
        << Items{{"fields", "DISTINCT(id),id,name,name"}, {"idName", "id"}, {"distinct", "0"}, {"limit", "2"}, {"page", "1"}}
        << 200 << 2 << "DISTINCT(id),id,name";
    QTest::newRow("distinct of an unknown field") << "customers/list/search"
        << Items{{"fields", "DISTINCT(nothing)"}} << 400 << -1 << "Unknown field";
    // The whole entry has to be a known field, with or without DISTINCT around it; anything after
    // the bracket turns it into an unknown one and the request is refused.
    QTest::newRow("distinct of SQL") << "customers/list/search"
        << Items{{"fields", "DISTINCT(id) FROM x;--"}} << 400 << -1 << "Unknown field";
    QTest::newRow("two distinct fields") << "customers/list/search"
        << Items{{"fields", "DISTINCT(id),DISTINCT(name)"}} << 400 << -1 << "Unknown field";
    QTest::newRow("zips by code") << "locations/search"
        << Items{{"source", R"(["zips"])"}, {"sourceLimit", "10"}, {"search", "DALLAS, TX 75201"}} << 200 << 1
        << "city,country,latitude,longitude,nation,source,state,zip";
    QTest::newRow("a Canadian postal code") << "locations/search"
        << Items{{"source", R"(["zips"])"}, {"search", "m5v 3l9"}} << 200 << 1 << "TORONTO";
    // The limit counts for each source separately: 2 zips and 2 places make 4 rows.
    QTest::newRow("zips by city, limited per source") << "locations/search"
        << Items{{"source", R"(["zips","places"])"}, {"byField", R"(["name"])"}, {"sourceLimit", "2"}, {"search", "Dallas"}}
        << 200 << 4 << "";
    // The quote is taken as part of the name searched for: the request succeeds and finds nothing.
    QTest::newRow("saved locations by name, quotes are data") << "locations/search"
        << Items{{"source", R"(["locations"])"}, {"byField", R"(["name"])"}, {"search", "Lakeside' OR 1=1 --"}}
        << 200 << 0 << "";
    QTest::newRow("saved locations by address") << "locations/search"
        << Items{{"source", R"(["locations"])"}, {"byField", R"(["address"])"}, {"search", "Canal"}} << 200 << 1
        << "Lakeside Cold Storage";
    QTest::newRow("unknown source") << "locations/search" << Items{{"source", R"(["maps"])"}, {"search", "x"}} << 400 << -1 << "";
    QTest::newRow("source not an array") << "locations/search" << Items{{"source", "zips"}, {"search", "x"}} << 400 << -1 << "";
    QTest::newRow("bad source limit") << "locations/search"
        << Items{{"source", R"(["zips"])"}, {"sourceLimit", "0"}, {"search", "75201"}} << 400 << -1 << "";
    QTest::newRow("company directory") << "customers/search" << Items{{"search", "acme "}} << 200 << 3
        << "address,city,country,creditRating,dotNumber,mcNumber,name,state,zip";
    QTest::newRow("ELD accounts of drivers") << "drivers/eld-providers" << Items{} << 200 << 4 << "id,name,provider";
}

void SearchHelperTest::standInRoutes()
{
    QFETCH(QString, path);
    QFETCH(Items, query);
    QFETCH(int, status);
    QFETCH(int, rows);
    QFETCH(QString, firstRow);
    QStringList items;
    // The values are JSON lists and free text with quotes, spaces and commas, so they are
    // percent-encoded. The empty pair becomes a lone "=", the form in which the helpers send it
    // too.
    for (const auto &[key, value] : query)
        items.append(key + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    // A session of its own, so the row depends neither on the client's account nor on its headers.
    const QJsonObject granted = fixture->server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                       fixture->server.demoPassword(),
                                                       QLatin1String(StandInServer::kFreightTenant));
    const StandInServer::Reply reply = fixture->server.call(
        "GET", path + (items.isEmpty() ? QString() : '?' + items.join('&')), {}, StandInServer::sessionHeaders(granted));
    QCOMPARE(reply.status, status);
    // The refused rows give -1, as their body is an error and not a list.
    if (rows >= 0)
        QCOMPARE(reply.json().array().size(), rows);
    if (firstRow.contains(',')) {
        QStringList keys = reply.json().array().first().toObject().keys();
        keys.sort();
        QCOMPARE(keys.join(','), firstRow);
    } else if (!firstRow.isEmpty()) {
        QVERIFY2(reply.body.contains(firstRow.toUtf8()), reply.body.constData());
    }
}

void SearchHelperTest::compositeSuggestionsAndSavedLocation()
{
    // The map provider's name appears below as the id of places that are not saved yet.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"));
    fixture->server.script("GET", QStringLiteral("locations/search"), {placesReply()});
    RecordingLocationHelper helper;
    helper.setTable(QStringLiteral("locations"));
    helper.setField(QStringLiteral("name"));
    helper.setText(QStringLiteral("D"));
    QSignalSpy suggestions(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions();
    QVERIFY(suggestions.wait(10000));
    QCOMPARE(fixture->queries(QStringLiteral("locations/search")).value(0),
             (Items{{"byField", R"(["name","address"])"}, {"source", fixture->queries(QStringLiteral("locations/search")).value(0).value(1).second},
                    {"sourceLimit", "10"}, {"search", "D"}}));
    QAbstractItemModel *list = helper.suggestionsModel();
    QCOMPARE(list->rowCount(), 4);
    // A saved location carries its own id, whereas a place from the provider has none in the
    // database and shows the provider's name instead.
    QCOMPARE(list->index(0, 0).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("5"));
    QCOMPARE(list->index(1, 0).data(SuggestionsListModel::ItemIdRole).toString(), QStringLiteral("Trimble"));
    QCOMPARE(list->index(0, 0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("DEPOT - 1 MAIN ST, DALLAS"));
    // Without a name the text is the address alone, with no dash before it.
    QCOMPARE(list->index(2, 0).data(SuggestionsListModel::TextRole).toString(), QStringLiteral("WACO, TX, 76701"));

    QSignalSpy loaded(&helper, &SearchTextFieldHelper::fieldValuesChanged);
    helper.setIdByIndex(0);
    // A saved location is taken as in a plain look-up: the id at once, nothing to save, the values
    // from the server afterwards.
    QCOMPARE(helper.itemId(), QStringLiteral("5"));
    QVERIFY(helper.saved.isEmpty());
    QVERIFY(loaded.wait(10000));
    // There are only 4 rows, so this pick changes nothing and the id chosen before stays.
    helper.setIdByIndex(9);
    QCOMPARE(helper.itemId(), QStringLiteral("5"));
}

// Picking a place that is no location yet has to create one first. The test goes through the
// direct save, the detour by an edit form, changes made in that form and a save that fails.
void SearchHelperTest::compositeSavesPlaces()
{
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"));
    fixture->server.script("GET", QStringLiteral("locations/search"), {placesReply()}, true);
    RecordingLocationHelper helper;
    helper.setTable(QStringLiteral("locations"));
    helper.setField(QStringLiteral("name"));
    helper.setText(QStringLiteral("D"));
    QSignalSpy suggestions(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions();
    QVERIFY(suggestions.wait(10000));

    // A named place is saved at once, with the provider's point.
    helper.setIdByIndex(1);
    QCOMPARE(helper.saved.size(), 1);
    QCOMPARE(helper.saved.first().name, QStringLiteral("DEPOT"));
    QCOMPARE(helper.saved.first().location.coordinate(), QGeoCoordinate(32.5, -96.5));
    // The id is the one the save answered, not the place's "P-1".
    QCOMPARE(helper.itemId(), QStringLiteral("5"));

    // A place without a name asks for one first.
    QSignalSpy edit(&helper, &CompositeLocationSearchHelper::requestLocationEdit);
    helper.setIdByIndex(2);
    // Still 1: nothing is saved until the form is completed.
    QCOMPARE(helper.saved.size(), 1);
    QCOMPARE(edit.size(), 1);
    // The map is what the form starts with. Parts missing from the reply are empty texts and not
    // absent, and "address" is the line shown in the suggestion.
    QCOMPARE(edit.first().first().toMap(),
             (QVariantMap{{"name", ""}, {"address", "WACO, TX, 76701"}, {"street", ""}, {"city", "WACO"},
                          {"state", "TX"}, {"country", ""}, {"zip", "76701"}}));
    // Only the changed fields need to be given; the others keep the values of the pending place.
    helper.completeLocationCreation({{"name", "WACO YARD"}});
    QCOMPARE(helper.saved.size(), 2);
    QCOMPARE(helper.saved.last().name, QStringLiteral("WACO YARD"));
    QCOMPARE(helper.saved.last().location.coordinate(), QGeoCoordinate(31.5, -97.1)); // address unchanged

    // The provider's point belongs to the address it came with. Once the city is another, the
    // point would lead to the wrong spot, so it is dropped.
    helper.completeLocationCreation({{"name", "WACO YARD"}, {"city", "ROBINSON"}});
    QCOMPARE(helper.saved.last().location.address().city(), QStringLiteral("ROBINSON"));
    QVERIFY(!helper.saved.last().location.coordinate().isValid()); // changed address: no point

    helper.answerError = QStringLiteral("Address required");
    QSignalSpy error(&helper, &CompositeLocationSearchHelper::error);
    const QString before = helper.itemId();
    helper.completeLocationCreation();
    QCOMPARE(error.size(), 1);
    QCOMPARE(error.first().first().toString(), QStringLiteral("Address required"));
    // A failed save leaves the field on the location it had before.
    QCOMPARE(helper.itemId(), before);
}

void SearchHelperTest::compositeHidesAddresslessPlaces_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("rows");
    QTest::newRow("addresses required") << true << 3;
    QTest::newRow("not required") << false << 4;
}

void SearchHelperTest::compositeHidesAddresslessPlaces()
{
    QFETCH(bool, required);
    QFETCH(int, rows);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"));
    // The setting sits on a shared instance and stays after the row, so it is written in both
    // cases and not only when addresses are required.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderLocationAddressRequired,
                                                    required ? QStringLiteral("1") : QStringLiteral("0"));
    fixture->server.script("GET", QStringLiteral("locations/search"), {placesReply()});
    // The plain class will do here: nothing is picked, so nothing is saved.
    CompositeLocationSearchHelper helper;
    helper.setText(QStringLiteral("D"));
    QSignalSpy suggestions(&helper, &SearchTextFieldHelper::suggestionsModelChanged);
    helper.initSuggestions(); // no table needed
    QVERIFY(suggestions.wait(10000));
    QCOMPARE(helper.suggestionsModel()->rowCount(), rows);
}

// The expected bodies derive from one another, so each row shows what its case changes against the
// full one.
void SearchHelperTest::compositeSavesNewLocation_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<bool>("coordinate");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QJsonObject>("answer"); // empty: the stand-in's own
    QTest::addColumn<QJsonObject>("body");    // empty: nothing sent
    QTest::addColumn<QString>("error");
    // Name and address parts are typed in small letters by the test and sent in capitals. The zip
    // is sent as given, which is why it ends in a small letter.
    const QJsonObject full{{"name", "NEW DEPOT"}, {"address", "2 ELM ST"}, {"city", "DALLAS"}, {"state", "TX"},
                           {"country", "US"}, {"zip", "75001a"}, {"latitude", 32.5}, {"longitude", -96.5}};
    QJsonObject noPoint = full;
    // Without a point both keys are missing from the body; they are not sent as null or 0.
    noPoint.remove("latitude");
    noPoint.remove("longitude");
    QJsonObject noAddress = noPoint;
    // An address that is optional and not given is still sent, as an empty text.
    noAddress.insert("address", "");
    QTest::newRow("saved") << "2 elm st" << true << true << QJsonObject() << full << QString();
    QTest::newRow("no coordinate") << "2 elm st" << false << false << QJsonObject() << noPoint << QString();
    // Refused before anything is sent: the empty body tells the test to expect no request at all.
    QTest::newRow("address required") << "" << true << true << QJsonObject() << QJsonObject() << "Address required";
    QTest::newRow("address optional") << "" << false << false << QJsonObject() << noAddress << QString();
    // The server's own message is to reach the user unchanged.
    QTest::newRow("refused") << "2 elm st" << false << false
                             << QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "Name exists"}}}} << noPoint
                             << "Name exists";
}

// A place not saved yet becomes a location through LocationModel::createLocation.
void SearchHelperTest::compositeSavesNewLocation()
{
    QFETCH(QString, street);
    QFETCH(bool, coordinate);
    QFETCH(bool, required);
    QFETCH(QJsonObject, answer);
    QFETCH(QJsonObject, body);
    QFETCH(QString, error);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderLocationAddressRequired,
                                                    required ? QStringLiteral("1") : QStringLiteral("0"));
    if (!answer.isEmpty())
        fixture->server.script("POST", QStringLiteral("locations"), {answer});
    FoundLocation place;
    place.name = QStringLiteral("new depot");
    place.source = QStringLiteral("places");
    QGeoAddress address;
    address.setStreet(street);
    address.setCity(QStringLiteral("dallas"));
    address.setState(QStringLiteral("tx"));
    address.setCountry(QStringLiteral("us"));
    address.setPostalCode(QStringLiteral("75001a"));
    place.location.setAddress(address);
    if (coordinate)
        place.location.setCoordinate(QGeoCoordinate(32.5, -96.5));

    SavingLocationHelper helper;
    helper.setTable(QStringLiteral("locations"));
    helper.setField(QStringLiteral("name"));
    // Attached before the save, because a missing address may be reported while the call is still
    // running.
    QSignalSpy errors(&helper, &CompositeLocationSearchHelper::error);
    QSignalSpy ids(&helper, &SearchTextFieldHelper::idChanged);
    helper.saveNewLocation(place);
    if (error.isEmpty()) {
        QVERIFY(ids.wait(10000));
        QVERIFY(helper.isValidItemId());
        QVERIFY(errors.isEmpty());
    } else {
        // The size is checked first for that reason: if the error has already come, waiting for
        // another would fail.
        QVERIFY(errors.size() == 1 || errors.wait(10000));
        QCOMPARE(errors.constFirst().constFirst().toString(), error);
        QVERIFY(helper.itemId().isEmpty());
    }
    // Taken by method, so that the look-up requests for the new location do not count.
    const QJsonArray posts = fixture->server.journal(QStringLiteral("locations"), "POST");
    QCOMPARE(posts.size(), body.isEmpty() ? 0 : 1);
    // The journal keeps the body as text; parsed into an object, it is compared without regard to
    // the order of its keys.
    if (!body.isEmpty())
        QCOMPARE(QJsonDocument::fromJson(posts.at(0).toObject().value("body").toString().toUtf8()).object(), body);
}

// Runs on a core application without a GUI, which still has the event loop that the network
// replies and the waits need. The generated meta-object code has to be included below because the
// test class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(SearchHelperTest)
#include "tst_searchhelper.moc"
