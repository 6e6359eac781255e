// The shell's routes of the stand-in over real HTTP on 127.0.0.1: the bell's
// notifications, the global search and the scheduled jobs, with their rights
// and bad input.
#include "server/session/rightsmask.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QTest>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

// Builds a request path with its query string. Values are percent-encoded as UTF-8 because the
// tests send JSON filters, spaces and a bare percent sign: {"s", "%"} on "main/search" gives
// "main/search?s=%25". Keys are written as they are, so they must be plain ASCII words, and the
// path must not hold a question mark already.
QString withQuery(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Reads the item ids out of a job object, in the order the server lists them. A missing jobParams
// or ids yields an empty list, and an id sent as a string would come out as 0, so comparing the
// result with real ids also checks that they arrive as numbers.
QList<qint64> idsOf(const QJsonObject &job)
{
    QList<qint64> ids;
    for (const QJsonValue &id : job.value("jobParams").toObject().value("ids").toArray())
        ids.append(id.toInteger());
    return ids;
}

} // namespace

class ServerShellTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void notificationPages();
    void notificationMarks();
    void notificationBadInput_data();
    void notificationBadInput();
    void notificationCreatedByTestControl();

    void searchMatches_data();
    void searchMatches();
    void searchBadInput_data();
    void searchBadInput();

    void scheduledShortList();
    void scheduledItemsAddAndRemove();
    void scheduledDateMoves();
    void scheduledBadInput_data();
    void scheduledBadInput();
    void scheduledItemFilters();

private:
    Reply get(const QString &path, const Headers &headers) const { return m_server->call("GET", path, {}, headers); }
    // Fetches a job as the administrator without looking at the status, so for an unknown id the
    // caller gets whatever object the error reply holds.
    QJsonObject job(qint64 id) const { return get(QStringLiteral("scheduled-jobs/%1").arg(id), m_admin).object(); }
    // The first job of a kind and status.
    qint64 jobId(const QString &type, const QString &status) const;
    // Ids of the item collection matching a JSON filter.
    QList<qint64> ids(const QString &collection, const QString &filter, const QString &tenantHeaders = {}) const;

    std::unique_ptr<StandInServer> m_server;
    // The three header lists carry the sessions opened in init() and are replaced before each
    // test. m_admin and m_dispatcher are two users of the same tenant; m_otherTenant is the
    // administrator account signed in to a different one.
    Headers m_admin;
    Headers m_dispatcher;
    Headers m_otherTenant;
    // Needed by the test control request, which names its user by id instead of taking it from a
    // session.
    qint64 m_adminId = 0;
};

void ServerShellTest::initTestCase()
{
    m_server = std::make_unique<StandInServer>();
    // A failure here makes Qt Test skip the test functions, so none of them runs against a server
    // that did not start.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
}

void ServerShellTest::init()
{
    // Tests in this class mark notifications as read, add one, and move job items and dates, while
    // others expect the untouched demo counts. Without the reset the results would depend on the
    // order in which the tests run.
    m_server->reset();
    const QJsonObject granted = m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kFreightTenant);
    m_admin = StandInServer::sessionHeaders(granted);
    m_adminId = granted.value("user").toObject().value("id").toInteger();
    m_dispatcher = StandInServer::sessionHeaders(
        m_server->signIn(StandInServer::kDispatcher, m_server->demoPassword(), StandInServer::kFreightTenant));
    m_otherTenant = StandInServer::sessionHeaders(
        m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kLogisticsTenant));
    // A failed check in init() keeps the test function from running, so a lost sign-in shows up
    // here and not as a puzzling status in the test itself.
    QVERIFY(!m_admin.isEmpty() && !m_dispatcher.isEmpty() && !m_otherTenant.isEmpty());
}

// Asks the list route for one row and returns its id, or 0 when no job matches, because reading
// past the end of a QJsonArray gives an undefined value that converts to an empty object and then
// to 0. Type and status are placed in the JSON filter without escaping, so pass plain words.
qint64 ServerShellTest::jobId(const QString &type, const QString &status) const
{
    const QString filter = QStringLiteral(R"({"type":{"$eq":"%1"},"status":{"$eq":"%2"}})").arg(type, status);
    const Reply reply = get(withQuery("scheduled-jobs/list", {{"search", filter}, {"limit", "1"}}), m_admin);
    return reply.object().value("items").toArray().at(0).toObject().value("id").toInteger();
}

// Lists as the administrator and keeps the server's row order. The request asks for limit 0
// because callers compare complete sets: a list cut to a page would break checks such as the four
// settlements expected after adding two.
QList<qint64> ServerShellTest::ids(const QString &collection, const QString &filter, const QString &) const
{
    QList<qint64> list;
    const Reply reply = get(withQuery(collection + "/list", {{"search", filter}, {"limit", "0"}}), m_admin);
    for (const QJsonValue &row : reply.object().value("items").toArray())
        list.append(row.toObject().value("id").toInteger());
    return list;
}

// 25 demo notifications per user: pages of 10 newest first, the third page holds 5.
void ServerShellTest::notificationPages()
{
    QStringList seen;
    // Kept outside the page loop so that the order is also checked across a page boundary, between
    // the last row of one page and the first row of the next.
    QString previousDate;
    // The fourth page lies past the end and must still answer 200, with an empty array.
    for (int page = 1; page <= 4; ++page) {
        const Reply reply = get(withQuery("notifications", {{"page", QString::number(page)}, {"limit", "10"}}), m_admin);
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.json().array();
        QCOMPARE(rows.size(), page < 3 ? 10 : page == 3 ? 5 : 0);
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            // QJsonObject returns its keys sorted, so this compares the exact set of fields: an
            // extra field fails as well as a missing one.
            QCOMPARE(row.keys(), (QStringList{"date", "id", "message", "wasRead"}));
            seen.append(QString::number(row.value("id").toInteger()));
            // Dates are compared as text, which matches time order as long as the server writes
            // them in one fixed ISO format. Equal dates are accepted.
            if (!previousDate.isEmpty())
                QVERIFY(row.value("date").toString() <= previousDate);
            previousDate = row.value("date").toString();
        }
    }
    QCOMPARE(seen.size(), 25);
    // Turning the ids into a set drops repeats, so 25 here proves that no notification appeared on
    // two pages.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 25);
    QCOMPARE(get("notifications/unread-count", m_admin).object().value("count").toInt(), 8);
}

void ServerShellTest::notificationMarks()
{
    const QJsonArray rows = get("notifications?page=1&limit=10", m_admin).json().array();
    const qint64 unread = rows.at(0).toObject().value("id").toInteger();
    // The newest notification has to start unread, otherwise marking it could not lower the count
    // from 8 to 7 below.
    QVERIFY(!rows.at(0).toObject().value("wasRead").toBool());
    QCOMPARE(get(QStringLiteral("notifications/%1/read").arg(unread), m_admin).status, 200);
    QCOMPARE(get("notifications/unread-count", m_admin).object().value("count").toInt(), 7);
    // Marking again changes nothing more.
    QCOMPARE(get(QStringLiteral("notifications/%1/read").arg(unread), m_admin).status, 200);
    QCOMPARE(get("notifications/unread-count", m_admin).object().value("count").toInt(), 7);
    QCOMPARE(get("notifications/read-all", m_admin).status, 200);
    QCOMPARE(get("notifications/unread-count", m_admin).object().value("count").toInt(), 0);
    // The dispatcher's own notifications are untouched.
    QCOMPARE(get("notifications/unread-count", m_dispatcher).object().value("count").toInt(), 8);
}

// Qt Test calls this before init() has signed anyone in for the row, so the id of the dispatcher's
// notification cannot be known yet. The row carries the marker "<dispatcher>", which the test
// replaces with a real path.
void ServerShellTest::notificationBadInput_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("page 0") << "notifications?page=0" << 400;
    QTest::newRow("page x") << "notifications?page=x" << 400;
    QTest::newRow("limit 1000") << "notifications?page=1&limit=1000" << 400;
    QTest::newRow("id abc") << "notifications/abc/read" << 400;
    QTest::newRow("another user's") << "<dispatcher>" << 404;
}

void ServerShellTest::notificationBadInput()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    if (path == QLatin1String("<dispatcher>")) {
        // Takes a notification that does exist but belongs to the dispatcher. The administrator
        // must get 404 for it, the same answer as for something that is not there.
        const qint64 theirs = get("notifications?page=1", m_dispatcher).json().array().at(0).toObject().value("id").toInteger();
        path = QStringLiteral("notifications/%1/read").arg(theirs);
    }
    const Reply reply = get(path, m_admin);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    // Both users must still have their 8 unread notifications, so a refused request has marked
    // nothing on either side.
    QCOMPARE(get("notifications/unread-count", m_admin).object().value("count").toInt(), 8);
    QCOMPARE(get("notifications/unread-count", m_dispatcher).object().value("count").toInt(), 8);
}

// The test control's notification is stored for its user and tops that user's first page.
void ServerShellTest::notificationCreatedByTestControl()
{
    const QString tenant = QString::fromLatin1(StandInServer::kFreightTenant);
    const Reply created = m_server->callJson("POST", "/test-control/notifications",
                                             {{"tenant", tenant}, {"userId", m_adminId}, {"message", "Load <b>7</b> arrived"}});
    QCOMPARE(created.status, 200);
    const QJsonArray rows = get("notifications?page=1", m_admin).json().array();
    QCOMPARE(rows.at(0).toObject().value("id"), created.object().value("id"));
    // The markup must come back exactly as it was sent, neither escaped nor stripped by the
    // server.
    QCOMPARE(rows.at(0).toObject().value("message").toString(), QStringLiteral("Load <b>7</b> arrived"));
    // The new notification counts as unread, so 8 becomes 9 for its user while the dispatcher
    // stays at 8.
    QCOMPARE(get("notifications/unread-count", m_admin).object().value("count").toInt(), 9);
    QCOMPARE(get("notifications/unread-count", m_dispatcher).object().value("count").toInt(), 8);
}

void ServerShellTest::searchMatches_data()
{
    QTest::addColumn<bool>("dispatcher");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entity");   // a kind that must be among the rows ("" none)
    QTest::addColumn<QString>("absent");   // a kind that must not be
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");
    QTest::newRow("order id") << false << "7" << "Order" << "" << 1 << 50;
    // Equal bounds of 50 demand a full result: the demo data must hold at least 50 matches and the
    // server must stop there. The lower-case text also has to find load numbers whatever their
    // case.
    QTest::newRow("load number prefix, at most 50") << false << "ln5" << "Order" << "Driver" << 50 << 50;
    // Percent and underscore are wildcards in an SQL LIKE pattern. If the server passed them on
    // unescaped, "%" would match every text and "L_" any text with an L and one more character; as
    // literals they must find nothing.
    QTest::newRow("percent is literal") << false << "%" << "" << "Order" << 0 << 0;
    QTest::newRow("underscore is literal") << false << "L_" << "" << "Order" << 0 << 0;
    // The same text as in the administrator's row, now sent by the dispatcher: orders must still
    // be found, but no customer may be among the rows.
    QTest::newRow("only viewable kinds") << true << "ln5" << "Order" << "Customer" << 1 << 50;
}

void ServerShellTest::searchMatches()
{
    QFETCH(bool, dispatcher);
    QFETCH(QString, text);
    QFETCH(QString, entity);
    QFETCH(QString, absent);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);
    const Reply reply = get(withQuery("main/search", {{"s", text}}), dispatcher ? m_dispatcher : m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    // The message prints the actual number of rows, which the bare condition would not show.
    QVERIFY2(rows.size() >= minRows && rows.size() <= maxRows, qPrintable(QString::number(rows.size())));
    QStringList kinds;
    for (const QJsonValue &row : rows) {
        QCOMPARE(row.toObject().keys(), (QStringList{"entityName", "id", "tableName", "text"}));
        kinds.append(row.toObject().value("entityName").toString());
    }
    if (!entity.isEmpty())
        QVERIFY(kinds.contains(entity));
    if (!absent.isEmpty())
        QVERIFY(!kinds.contains(absent));
}

void ServerShellTest::searchBadInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // The blanks travel as "%20%20%20", so they reach the server as real spaces and it has to
    // treat them like an empty text.
    QTest::newRow("blanks") << "   ";
    QTest::newRow("500 characters") << QString(500, QLatin1Char('a'));
}

void ServerShellTest::searchBadInput()
{
    QFETCH(QString, text);
    QCOMPARE(get(withQuery("main/search", {{"s", text}}), m_admin).status, 400);
}

void ServerShellTest::scheduledShortList()
{
    const Reply reply = get("scheduled-jobs/short-list?type=1&action=3", m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    QCOMPARE(rows.size(), 4);
    QSet<int> statuses;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QCOMPARE(row.keys(), (QStringList{"id", "message", "scheduledDate", "status"}));
        // The short list sends the status as a number, whereas the list filter in jobId() uses
        // words such as "Scheduled". Qt reports any JSON number as a double, whole ones included.
        QVERIFY(row.value("status").isDouble());
        QVERIFY(row.value("message").toString().contains(QStringLiteral("href=\"/scheduled-jobs/")));
        statuses.insert(row.value("status").toInt());
    }
    // With exactly four rows, this set means that each of the statuses 1 to 4 occurs once.
    QCOMPARE(statuses, (QSet<int>{1, 2, 3, 4}));
    QCOMPARE(get("scheduled-jobs/short-list?type=2&action=4", m_admin).json().array().size(), 1);
    QCOMPARE(get("scheduled-jobs/short-list?type=7&action=4", m_admin).status, 400);
}

void ServerShellTest::scheduledItemsAddAndRemove()
{
    const qint64 id = jobId("Settlements", "Scheduled");
    QVERIFY(id > 0);
    const QList<qint64> before = idsOf(job(id));
    QCOMPARE(before.size(), 2);
    // Settlements without a job are free to be added. Two are needed for the request below.
    const QList<qint64> free = ids("settlements", R"({"scheduledJobID":{"$isnull":true}})");
    QVERIFY(free.size() >= 2);

    // One id goes as a number and the other as a string; the server must accept both forms in the
    // same array and return them as numbers.
    Reply reply = m_server->call("POST", QStringLiteral("scheduled-jobs/%1/add-items").arg(id),
                                 json({{"ids", QJsonArray{free.at(0), QString::number(free.at(1))}}}), m_admin);
    QCOMPARE(reply.status, 200);
    // New items are appended behind the existing ones in the order of the request, since the lists
    // are compared element by element.
    QCOMPARE(idsOf(reply.object()), (before + QList<qint64>{free.at(0), free.at(1)}));
    // Looks at the same change from the settlement side: 2 items from before plus 2 added make 4
    // that point to this job. The job's id list and the settlements' scheduledJobID must stay in
    // step.
    QCOMPARE(ids("settlements", QStringLiteral(R"({"scheduledJobID":{"$eq":%1}})").arg(id)).size(), 4);

    // Removes one original and one added item together, so the remaining two must keep their
    // relative order.
    reply = m_server->call("POST", QStringLiteral("scheduled-jobs/%1/remove-items").arg(id),
                           json({{"ids", QJsonArray{before.at(0), free.at(0)}}}), m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(idsOf(reply.object()), (QList<qint64>{before.at(1), free.at(1)}));
    reply = m_server->call("DELETE", QStringLiteral("scheduled-jobs/%1/remove-item/%2").arg(id).arg(free.at(1)), {}, m_admin);
    QCOMPARE(reply.status, 200);
    QCOMPARE(idsOf(reply.object()), (QList<qint64>{before.at(1)}));
    QCOMPARE(ids("settlements", QStringLiteral(R"({"scheduledJobID":{"$eq":%1}})").arg(id)), (QList<qint64>{before.at(1)}));
}

void ServerShellTest::scheduledDateMoves()
{
    const qint64 id = jobId("Invoicing", "Scheduled");
    // Three days ahead keeps the date valid, as a date in the past is refused with 400.
    const QString later = QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs);
    const Reply reply = m_server->call("PUT", QStringLiteral("scheduled-jobs/%1").arg(id),
                                       json({{"scheduledDate", later}, {"type", 2}, {"action", 4}}), m_admin);
    QCOMPARE(reply.status, 200);
    // Both sides are compared as whole seconds since the epoch, so another time zone offset or a
    // difference in milliseconds does not fail the test.
    QCOMPARE(QDateTime::fromString(job(id).value("scheduledDate").toString(), Qt::ISODateWithMs).toUTC().toSecsSinceEpoch(),
             QDateTime::fromString(later, Qt::ISODateWithMs).toSecsSinceEpoch());
    // The request names the type as the number 2, but the job is read back with the word.
    QCOMPARE(job(id).value("type").toString(), QStringLiteral("Invoicing"));

    // Moved only by those who may change the job's items: viewing the settlements is not enough.
    const qint64 settlements = jobId("Settlements", "Scheduled");
    const QJsonObject before = job(settlements);
    m_server->saveUser({{"email", "viewer@northwind.example"}, {"password", m_server->demoPassword()},
                        {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                           {"rights", standin::RightsMask::fromRights({126})}}}}});
    const Headers viewer = StandInServer::sessionHeaders(
        m_server->signIn(QStringLiteral("viewer@northwind.example"), m_server->demoPassword(), StandInServer::kFreightTenant));
    // Shows first that this user can read the job, so the 403 that follows concerns the change and
    // not a missing view right.
    QCOMPARE(get(QStringLiteral("scheduled-jobs/%1").arg(settlements), viewer).status, 200);
    QCOMPARE(m_server->call("PUT", QStringLiteral("scheduled-jobs/%1").arg(settlements),
                            json({{"scheduledDate", later}}), viewer).status, 403);
    QCOMPARE(job(settlements), before);
}

// The rows hold placeholders because ids are looked up after init(). Each row is meant to be wrong
// in one respect: the "type changes" row uses a date far ahead so that the date cannot be the
// reason for the refusal, and the finished job rows send otherwise acceptable values so that 409
// comes from the job's state.
void ServerShellTest::scheduledBadInput_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");        // "%1" the scheduled settlements job, "%2" a finished one
    QTest::addColumn<QByteArray>("body");     // "%f" a free settlement, "%o" another tenant's settlement
    QTest::addColumn<int>("status");
    QTest::newRow("id abc") << QByteArray("GET") << "scheduled-jobs/abc" << QByteArray() << 400;
    QTest::newRow("ids not an array") << QByteArray("POST") << "scheduled-jobs/%1/add-items" << QByteArray(R"({"ids":5})") << 400;
    QTest::newRow("no ids") << QByteArray("POST") << "scheduled-jobs/%1/add-items" << QByteArray("{}") << 400;
    QTest::newRow("id text") << QByteArray("POST") << "scheduled-jobs/%1/add-items" << QByteArray(R"({"ids":["x"]})") << 400;
    QTest::newRow("another tenant's id") << QByteArray("POST") << "scheduled-jobs/%1/add-items" << QByteArray(R"({"ids":[%o]})") << 400;
    // "%s" becomes the id of a settlement that the scheduled job already holds.
    QTest::newRow("scheduled already") << QByteArray("POST") << "scheduled-jobs/%1/add-items" << QByteArray(R"({"ids":[%s]})") << 400;
    QTest::newRow("remove a stranger") << QByteArray("POST") << "scheduled-jobs/%1/remove-items" << QByteArray(R"({"ids":[%f]})") << 400;
    QTest::newRow("past date") << QByteArray("PUT") << "scheduled-jobs/%1" << QByteArray(R"({"scheduledDate":"2020-01-01T00:00:00.000Z","type":1,"action":3})") << 400;
    QTest::newRow("type changes") << QByteArray("PUT") << "scheduled-jobs/%1" << QByteArray(R"({"scheduledDate":"2099-01-01T00:00:00.000Z","type":2,"action":3})") << 400;
    QTest::newRow("finished job date") << QByteArray("PUT") << "scheduled-jobs/%2" << QByteArray(R"({"scheduledDate":"2099-01-01T00:00:00.000Z","type":1,"action":3})") << 409;
    QTest::newRow("finished job items") << QByteArray("POST") << "scheduled-jobs/%2/add-items" << QByteArray(R"({"ids":[%f]})") << 409;
    QTest::newRow("missing job") << QByteArray("GET") << "scheduled-jobs/999999" << QByteArray() << 404;
}

void ServerShellTest::scheduledBadInput()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const qint64 scheduled = jobId("Settlements", "Scheduled");
    const qint64 finished = jobId("Settlements", "Successful");
    const QList<qint64> free = ids("settlements", R"({"scheduledJobID":{"$isnull":true}})");
    const QList<qint64> taken = idsOf(job(scheduled));
    const Reply other = m_server->call("GET", "settlements/list?limit=1&sort=id||DESC", {}, m_otherTenant);
    const qint64 foreign = other.object().value("items").toArray().at(0).toObject().value("id").toInteger();
    // Guards the placeholders: without a free, a taken and a foreign settlement the rows would
    // send ids that test something else.
    QVERIFY(!free.isEmpty() && !taken.isEmpty() && foreign > 0);
    // Rows without a placeholder pass through unchanged. With a free settlement 12, the body
    // {"ids":[%f]} is sent as {"ids":[12]}.
    body.replace("%f", QByteArray::number(free.first()))
        .replace("%o", QByteArray::number(foreign))
        .replace("%s", QByteArray::number(taken.first()));
    const QJsonObject before = job(scheduled);
    path.replace(QLatin1String("%1"), QString::number(scheduled)).replace(QLatin1String("%2"), QString::number(finished));
    const Reply reply = m_server->call(method, path, body, m_admin);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.object().value("message").toString().isEmpty());
    // A refused request must leave the job as it was, date and items included, and must not take a
    // settlement off the free list or add one to it.
    QCOMPARE(job(scheduled), before);
    QCOMPARE(ids("settlements", R"({"scheduledJobID":{"$isnull":true}})"), free);
}

// The add dialog's filters: unscheduled items of one company; billable orders.
void ServerShellTest::scheduledItemFilters()
{
    const QJsonObject invoicing = job(jobId("Invoicing", "Scheduled"));
    const qint64 company = invoicing.value("jobParams").toObject().value("companyId").toInteger();
    QVERIFY(company > 0);
    QList<qint64> scheduledOrders = ids("orders-accounting",
        QStringLiteral(R"({"scheduledJobID":{"$eq":%1}})").arg(invoicing.value("id").toInteger()));
    // ids() returns the server's row order, so the list is sorted before the comparison. The job's
    // own list is not sorted here, which means the demo job must hold its ids in ascending order.
    std::sort(scheduledOrders.begin(), scheduledOrders.end());
    QCOMPARE(scheduledOrders, idsOf(invoicing));
    const QList<qint64> billable = ids("orders-accounting",
        QStringLiteral(R"({"scheduledJobID":{"$isnull":true},"status":{"$in":[4,3,5]},"invoicingCompanyID":{"$eq":%1}})").arg(company));
    // Without this check an empty result would let the loop below pass without proving anything.
    QVERIFY(!billable.isEmpty());
    for (const qint64 order : scheduledOrders)
        QVERIFY(!billable.contains(order));
    // Every generic demo settlement belongs to that company; other demo rows may too.
    const QList<qint64> settlements = ids("settlements", QStringLiteral(R"({"invoicingCompanyID":{"$eq":%1}})").arg(company));
    QVERIFY(settlements.size() >= 4);
    // Fetches each settlement singly to check the filter against the record itself. The filter
    // field ends in "ID" and the JSON field in "Id"; the spelling matters, as JSON keys are
    // case-sensitive.
    for (const qint64 id : settlements)
        QCOMPARE(get(QStringLiteral("settlements/%1").arg(id), m_admin).object().value("invoicingCompanyId").toInteger(), company);
}

// Creates a main() with a QCoreApplication, which gives the tests an event loop without needing a
// display. The moc file has to be included after the class because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(ServerShellTest)
#include "tst_server_shell.moc"
