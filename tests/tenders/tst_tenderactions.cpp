// The tenders page's controller against the stand-in: batches of accepts,
// rejections and deletes with their progress rows, a cancel between requests,
// the single actions, the checkable rows per tab and the partnerships' reset.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/tenders/processingtendersdialogmodel.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tenders.h"
#include "gui/models/tenders/tenderslistmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Headers = QList<StandInServer::Header>;
using Status = ProcessingTendersDialogModel::ProcessingTenderStatus;

namespace {

constexpr char kStaff[] = "staff@velquor.example";

QList<int> statuses(const ProcessingTendersDialogModel &model)
{
    QList<int> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row).data(ProcessingTendersDialogModel::StatusRole).toInt();
    return values;
}

} // namespace

class TestTenderActions : public QObject
{
    Q_OBJECT
    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    Headers admin;

    qint64 makeTender(const QString &loadNumber, qint64 partnership = 0) const
    {
        QJsonObject body{{"loadNumber", loadNumber}, {"status", "Available"}, {"rate", 1500},
                         {"loadedMiles", 600},       {"pickupId", 1},         {"deliveryId", 2},
                         {"billCustomerId", 1}};
        if (partnership > 0)
            body.insert("partnershipId", partnership);
        return server->callJson("POST", QStringLiteral("edi-tenders"), body, admin).object().value("id").toInteger();
    }
    int calls(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal({}, method))
            count += entry.toObject().value("path").toString().endsWith(path) ? 1 : 0;
        return count;
    }
    // The list requests after the last request on a tender (answers and deletes),
    // and those between the first and the last of them: a batch lists once, at its end.
    QPair<int, int> listCallsAround() const
    {
        const QJsonArray journal = server->journal();
        const auto isList = [](const QString &path) { return path.contains(QLatin1String("edi-tenders/list")); };
        const auto isAction = [](const QJsonObject &entry) {
            const QString path = entry.value("path").toString();
            return path.endsWith(QLatin1String("/accept")) || path.endsWith(QLatin1String("/reject"))
                || (entry.value("method").toString() == QLatin1String("DELETE") && path.contains("edi-tenders/"));
        };
        int first = -1;
        int last = -1;
        for (int i = 0; i < journal.size(); ++i) {
            if (isAction(journal.at(i).toObject())) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        int between = 0;
        int after = 0;
        for (int i = 0; i < journal.size(); ++i) {
            if (!isList(journal.at(i).toObject().value("path").toString()))
                continue;
            if (i > first && i < last)
                ++between;
            else if (i > last)
                ++after;
        }
        return {between, after};
    }
    bool signInAs(const char *email)
    {
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        const QJsonObject granted = server->signIn(QLatin1String(email), server->demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant));
        if (granted.isEmpty())
            return false;
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                        granted.value(QStringLiteral("tenant")).toString());
        session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
        return true;
    }
    // A controller whose list shows the open tenders, the given ones checked.
    std::unique_ptr<Tenders> controllerWith(const QList<qint64> &checked)
    {
        auto controller = std::make_unique<Tenders>();
        TendersListModel *list = controller->tenders();
        QSignalSpy updated(list, &TendersListModel::finishUpdating);
        // The list may be asked for more than once before the update's own list:
        // settled once the list asked for after the update is answered.
        bool listing = false;
        bool listedAfterUpdate = false;
        const QMetaObject::Connection started = QObject::connect(list, &HttpTableModel::startLoading, list, [&] {
            listing = true;
            listedAfterUpdate = listedAfterUpdate || !updated.isEmpty();
        });
        const QMetaObject::Connection loaded =
            QObject::connect(list, &HttpTableModel::rowsLoaded, list, [&] { listing = false; });
        if (!updated.wait(10000)) {
            qWarning("no update");
            return nullptr;
        }
        const bool settled = TestWaits::waitFor([&] { return listedAfterUpdate && !listing; }, 10000);
        QObject::disconnect(started);
        QObject::disconnect(loaded);
        if (!settled) {
            qWarning("not settled");
            return nullptr;
        }
        for (const qint64 id : checked) {
            const int row = list->findRow(QString::number(id));
            if (row < 0) {
                qWarning("no row %lld", id);
                return nullptr;
            }
            list->setChecked(row, true);
        }
        server->clearJournal();
        return controller;
    }
    // Waits for the end of the running action and the list request behind it.
    static bool finished(Tenders &controller)
    {
        QSignalSpy loaded(controller.tenders(), &HttpTableModel::rowsLoaded);
        return TestWaits::waitFor([&] { return !controller.processing() && !loaded.isEmpty(); }, 10000);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void progressModel();
    void batch_data();
    void batch();
    void batchRefused();
    void rejectBatchFollowsQueue();
    void cancelBetweenRequests();
    void single_data();
    void single();
    void singleReject();
    void checkableRows_data();
    void checkableRows();
    void deleteNeedsStaff_data();
    void deleteNeedsStaff();
    void reset_data();
    void reset();
};

void TestTenderActions::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
}

void TestTenderActions::init()
{
    QVERIFY(signInAs(StandInServer::kAdministrator));
    server->clearJournal();
}

void TestTenderActions::cleanup()
{
    server->clearScripts();
    session.reset();
}

// The list under the open tab, checkable, after the partners were asked for new tenders.
void TestTenderActions::construction()
{
    Tenders controller;
    TendersListModel *list = controller.tenders();
    QCOMPARE(list->parent(), &controller);
    QCOMPARE(controller.rejectQueue()->parent(), &controller);
    QCOMPARE(controller.progress()->parent(), &controller);
    QCOMPARE(controller.filter(), 0u);
    QVERIFY(list->checkable());
    QSignalSpy loaded(list, &HttpTableModel::rowsLoaded);
    QVERIFY(loaded.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(calls("POST", "edi-tenders/retrieve"), 1, 10000);
    QCOMPARE(list->tendersFilter(), 0);
    // Before a sign-in set the user id, its 0 is nobody's: no check boxes off the open tab.
    QVERIFY(!RightsChecker::instance().hasUserId());
    controller.setFilter(2);
    QVERIFY(!list->checkable());
    controller.setFilter(0);
    QVERIFY(list->checkable());
}

void TestTenderActions::progressModel()
{
    ProcessingTendersDialogModel model;
    QAbstractItemModelTester tester(&model);
    model.append(7, QStringLiteral("L-7"));
    model.append(9, QStringLiteral("L-9"));
    QCOMPARE(model.rowOf(9), 1);
    QCOMPARE(model.rowOf(3), -1);
    QCOMPARE(model.roleNames().value(259), QByteArray("status"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0), uint(Status::Processing), ProcessingTendersDialogModel::StatusRole));
    // The stored value again: false and silent.
    QVERIFY(!model.setData(model.index(0), uint(Status::Processing), ProcessingTendersDialogModel::StatusRole));
    QCOMPARE(changed.size(), 1);
    // An unknown tender changes nothing and announces nothing.
    model.setStatus(3, Status::Finished);
    QVERIFY(!model.setData(model.index(5), uint(Status::Finished), ProcessingTendersDialogModel::StatusRole));
    QCOMPARE(changed.size(), 1);
    model.cancelRemaining();
    QCOMPARE(statuses(model), (QList<int>{Status::Processing, Status::Canceled}));
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestTenderActions::batch_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<int>("secondStatus");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");
    const QJsonObject plain;
    const QJsonObject failed = answer(500, QJsonObject{{"message", "Partner down"}});
    const QJsonObject warned = answer(200, QJsonObject{{"warnings", QJsonArray{"Late pickup", "No seal"}}});
    QTest::newRow("accept, second fails") << "accept" << failed << int(Status::FinishedWithErrors)
                                          << QStringList{"Partner down"} << QStringList();
    QTest::newRow("accept, second warns") << "accept" << warned << int(Status::FinishedWithWarnings) << QStringList()
                                          << QStringList{"Late pickup", "No seal"};
    QTest::newRow("reject, second fails") << "reject" << failed << int(Status::FinishedWithErrors)
                                          << QStringList{"Partner down"} << QStringList();
    QTest::newRow("reject plain") << "reject" << plain << int(Status::Finished) << QStringList() << QStringList();
    QTest::newRow("delete, second fails") << "delete" << failed << int(Status::FinishedWithErrors)
                                          << QStringList{"Partner down"} << QStringList();
    QTest::newRow("delete plain") << "delete" << plain << int(Status::Finished) << QStringList() << QStringList();
}

// Three checked tenders one after the other: a failure stops nothing, each reply
// counts, and the list is read once, after the last reply.
void TestTenderActions::batch()
{
    QFETCH(QString, action);
    QFETCH(QJsonObject, second);
    QFETCH(int, secondStatus);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    const QList<qint64> ids{makeTender("B-1"), makeTender("B-2"), makeTender("B-3")};
    if (action == QLatin1String("delete"))
        QVERIFY(signInAs(kStaff));
    std::unique_ptr<Tenders> controller = controllerWith(ids);
    QVERIFY(controller);
    const QStringList checked = controller->tenders()->checkedIdList();
    QCOMPARE(checked.size(), 3);
    const auto pathOf = [&](const QString &id) {
        return action == QLatin1String("delete") ? QStringLiteral("edi-tenders/%1").arg(id)
                                                 : QStringLiteral("edi-tenders/%1/%2").arg(id, action);
    };
    const QByteArray method = action == QLatin1String("delete") ? "DELETE" : "POST";
    if (!second.isEmpty())
        server->script(method, pathOf(checked.at(1)), {second});
    QSignalSpy opened(controller.get(), &Tenders::openStatusBox);
    QSignalSpy progress(controller.get(), &Tenders::progressValueChanged);
    QAbstractItemModelTester tester(controller->progress());

    if (action == QLatin1String("accept")) {
        controller->accept();
    } else if (action == QLatin1String("delete")) {
        controller->deleteTenders();
    } else {
        for (const QString &id : checked)
            controller->rejectQueue()->append(id.toUInt(), QString(), QStringLiteral("MPW"));
        controller->reject();
    }
    QVERIFY(controller->processing());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(controller->progress()->rowCount(), 3);
    QCOMPARE(controller->progress()->index(0).data(ProcessingTendersDialogModel::StatusRole).toInt(),
             int(Status::Processing));
    // One request in flight: the second waits for the first reply.
    QCOMPARE(calls(method, pathOf(checked.at(1))), 0);
    QVERIFY(finished(*controller));

    QCOMPARE(statuses(*controller->progress()), (QList<int>{Status::Finished, secondStatus, Status::Finished}));
    const QModelIndex row = controller->progress()->index(1);
    QCOMPARE(row.data(ProcessingTendersDialogModel::ErrorsRole).toStringList(), errors);
    QCOMPARE(row.data(ProcessingTendersDialogModel::WarningsRole).toStringList(), warnings);
    // The rows follow the checked ids, each with its tender's load number.
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = controller->progress()->index(row);
        QCOMPARE(index.data(ProcessingTendersDialogModel::IdRole).toString(), checked.at(row));
        QCOMPARE(index.data(ProcessingTendersDialogModel::LoadNumberRole).toString(),
                 QStringLiteral("B-%1").arg(ids.indexOf(checked.at(row).toLongLong()) + 1));
    }
    QCOMPARE(controller->progressValue(), 3u);
    QCOMPARE(progress.size(), 3);
    QCOMPARE(opened.size(), 1);
    for (const QString &id : checked)
        QCOMPARE(calls(method, pathOf(id)), 1);
    QTRY_COMPARE_WITH_TIMEOUT(listCallsAround(), (QPair<int, int>(0, 1)), 10000);
    if (action == QLatin1String("reject")) {
        const QJsonObject body = StandInServer::bodyOf(server->journal(pathOf(checked.at(0)), "POST").first());
        QCOMPARE(body.value("reason").toString(), QStringLiteral("MPW"));
        QCOMPARE(controller->rejectQueue()->rowCount(), 0);
    }
}

// Nothing checked, or a batch already running: nothing is sent and no dialog opens.
void TestTenderActions::batchRefused()
{
    std::unique_ptr<Tenders> controller = controllerWith({});
    QVERIFY(controller);
    QSignalSpy opened(controller.get(), &Tenders::openStatusBox);
    controller->accept();
    controller->deleteTenders();
    controller->reject();
    QVERIFY(!controller->processing());

    const qint64 id = makeTender("R-1");
    controller->tenders()->select();
    QVERIFY(finished(*controller));
    controller->tenders()->setChecked(controller->tenders()->findRow(QString::number(id)), true);
    controller->setProcessing(true);
    controller->accept();
    QCOMPARE(opened.size(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(calls("POST", QStringLiteral("edi-tenders/%1/accept").arg(id)), 0);
}

// A rejection batch shows the checked tenders and sends what the queue holds: a
// checked tender without an entry keeps None, an entry without a row is still sent.
void TestTenderActions::rejectBatchFollowsQueue()
{
    const qint64 shown = makeTender("Q-1");
    const qint64 unqueued = makeTender("Q-2");
    const qint64 hidden = makeTender("Q-3");
    std::unique_ptr<Tenders> controller = controllerWith({shown, unqueued});
    QVERIFY(controller);
    controller->rejectQueue()->append(uint(shown), QString(), QStringLiteral("MPW"));
    controller->rejectQueue()->append(uint(hidden), QString(), QStringLiteral("D02"));
    controller->reject();
    QVERIFY(finished(*controller));
    const auto statusOf = [&](qint64 id) {
        const int row = controller->progress()->rowOf(uint(id));
        return controller->progress()->index(row).data(ProcessingTendersDialogModel::StatusRole).toInt();
    };
    QCOMPARE(controller->progress()->rowCount(), 2);
    QCOMPARE(statusOf(shown), int(Status::Finished));
    QCOMPARE(statusOf(unqueued), int(Status::None));
    QCOMPARE(controller->progressValue(), 2u);
    QCOMPARE(calls("POST", QStringLiteral("edi-tenders/%1/reject").arg(hidden)), 1);
    QCOMPARE(calls("POST", QStringLiteral("edi-tenders/%1/reject").arg(unqueued)), 0);
}

// A cancel during the first of four requests: that reply is kept, the others are
// never sent and show Canceled; the queue is emptied and the list read once.
void TestTenderActions::cancelBetweenRequests()
{
    QList<qint64> ids;
    for (const char *number : {"C-1", "C-2", "C-3", "C-4"})
        ids << makeTender(QLatin1String(number));
    std::unique_ptr<Tenders> controller = controllerWith(ids);
    QVERIFY(controller);
    // An earlier cancel while nothing ran does not stop the next batch.
    controller->cancelProcessing();
    for (const QString &id : controller->tenders()->checkedIdList())
        controller->rejectQueue()->append(id.toUInt(), QString(), QStringLiteral("MPW"));
    controller->reject();
    controller->cancelProcessing();
    QVERIFY(finished(*controller));
    QCOMPARE(statuses(*controller->progress()),
             (QList<int>{Status::Finished, Status::Canceled, Status::Canceled, Status::Canceled}));
    QCOMPARE(controller->progressValue(), 1u);
    QCOMPARE(controller->rejectQueue()->rowCount(), 0);
    QCOMPARE(server->journal(QStringLiteral("/reject"), "POST").size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(listCallsAround(), (QPair<int, int>(0, 1)), 10000);
}

void TestTenderActions::single_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("warningText");
    const QJsonObject warned = answer(200, QJsonObject{{"warnings", QJsonArray{"Late pickup", "No seal"}}});
    const QJsonObject failed = answer(409, QJsonObject{{"message", "The tender is accepted already."}});
    QTest::newRow("accept") << "accept" << QJsonObject() << "" << "";
    QTest::newRow("accept warns") << "accept" << warned << "" << "Late pickup\nNo seal";
    QTest::newRow("accept fails") << "accept" << failed << "The tender is accepted already." << "";
    QTest::newRow("reject") << "reject" << QJsonObject() << "" << "";
    QTest::newRow("reject warns") << "reject" << warned << "" << "Late pickup\nNo seal";
    QTest::newRow("delete fails") << "delete" << failed << "The tender is accepted already." << "";
}

void TestTenderActions::single()
{
    QFETCH(QString, action);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, errorText);
    QFETCH(QString, warningText);
    const qint64 id = makeTender("S-1");
    std::unique_ptr<Tenders> controller = controllerWith({});
    QVERIFY(controller);
    const bool deleting = action == QLatin1String("delete");
    const QString path = deleting ? QStringLiteral("edi-tenders/%1").arg(id)
                                  : QStringLiteral("edi-tenders/%1/%2").arg(id).arg(action);
    const QByteArray method = deleting ? "DELETE" : "POST";
    if (!reply.isEmpty())
        server->script(method, path, {reply});
    QSignalSpy errors(controller.get(), &Tenders::error);
    QSignalSpy warnings(controller.get(), &Tenders::warning);

    // Id 0 (also what a page's "abc" becomes) does nothing at all.
    controller->accept(0);
    controller->reject(0);
    controller->deleteTender(0);
    QVERIFY(!controller->processing());

    if (action == QLatin1String("accept")) {
        controller->accept(uint(id));
    } else if (deleting) {
        controller->deleteTender(uint(id));
    } else {
        controller->rejectQueue()->append(uint(id), QStringLiteral("S-1"), QStringLiteral("D02"));
        controller->reject(uint(id));
    }
    QVERIFY(controller->processing());
    QVERIFY(finished(*controller));
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), errorText);
    QCOMPARE(warnings.isEmpty() ? QString() : warnings.first().first().toString(), warningText);
    QCOMPARE(errors.size() + warnings.size(), errorText.isEmpty() && warningText.isEmpty() ? 0 : 1);
    QCOMPARE(calls(method, path), 1);
    QTRY_COMPARE_WITH_TIMEOUT(listCallsAround(), (QPair<int, int>(0, 1)), 10000);
    // A single action leaves the progress rows alone.
    QCOMPARE(controller->progress()->rowCount(), 0);
}

// A single rejection sends the reason chosen for that tender, wherever it is in
// the queue; a tender with no entry is named in an error and nothing is sent.
void TestTenderActions::singleReject()
{
    const qint64 first = makeTender("J-1");
    const qint64 second = makeTender("J-2");
    std::unique_ptr<Tenders> controller = controllerWith({});
    QVERIFY(controller);
    RejectTenderListModel *queue = controller->rejectQueue();
    queue->append(uint(first), QStringLiteral("J-1"), QStringLiteral("MPW"));
    queue->append(uint(second), QStringLiteral("J-2"), QStringLiteral("D02"));
    controller->reject(uint(second));
    QVERIFY(finished(*controller));
    const QJsonArray sent = server->journal(QStringLiteral("/reject"), "POST");
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().toObject().value("path").toString().endsWith(QStringLiteral("%1/reject").arg(second)));
    QCOMPARE(StandInServer::bodyOf(sent.first()).value("reason").toString(), QStringLiteral("D02"));
    QCOMPARE(queue->rowCount(), 1);
    QCOMPARE(queue->index(0).data(RejectTenderListModel::IdRole).toUInt(), uint(first));

    server->clearJournal();
    QSignalSpy errors(controller.get(), &Tenders::error);
    controller->reject(uint(second));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().contains(QString::number(second)));
    QVERIFY(!controller->processing());
    QCoreApplication::processEvents();
    QCOMPARE(server->journal(QStringLiteral("/reject"), "POST").size(), 0);
}

void TestTenderActions::checkableRows_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<uint>("filter");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("accepted, user 42") << 42 << 2u << false;
    QTest::newRow("rejected, user 0") << 0 << 3u << true;
    QTest::newRow("expired, user 0") << 0 << 5u << true;
}

// Off the open tab only the service's own user (id 0 from its sign-in) checks rows.
void TestTenderActions::checkableRows()
{
    QFETCH(int, userId);
    QFETCH(uint, filter);
    QFETCH(bool, checkable);
    Tenders controller;
    RightsChecker::instance().setUserId(uint(userId));
    controller.setFilter(filter);
    QCOMPARE(controller.tenders()->checkable(), checkable);
    QCOMPARE(controller.tenders()->tendersFilter(), int(filter));
    controller.setFilter(0);
    QVERIFY(controller.tenders()->checkable());
}

void TestTenderActions::deleteNeedsStaff_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("staff") << kStaff << true;
    QTest::newRow("dispatcher") << StandInServer::kDispatcher << false;
    QTest::newRow("administrator") << StandInServer::kAdministrator << false;
}

void TestTenderActions::deleteNeedsStaff()
{
    QFETCH(QString, email);
    QFETCH(bool, deleted);
    const qint64 id = makeTender("D-1");
    QVERIFY(signInAs(email.toLatin1().constData()));
    std::unique_ptr<Tenders> controller = controllerWith({});
    QVERIFY(controller);
    QSignalSpy errors(controller.get(), &Tenders::error);
    controller->deleteTender(uint(id));
    QVERIFY(finished(*controller));
    QCOMPARE(errors.isEmpty(), deleted);
    QCOMPARE(server->call("GET", QStringLiteral("edi-tenders/%1").arg(id), {}, admin).status, deleted ? 404 : 200);
}

void TestTenderActions::reset_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("unknownPartnership");
    QTest::addColumn<bool>("refused");
    QTest::newRow("staff") << kStaff << false << false;
    QTest::newRow("staff, unknown partnership") << kStaff << true << true;
    QTest::newRow("dispatcher") << StandInServer::kDispatcher << false << true;
}

// The reset sends the partnership ids as given; the next fetch hands their
// tenders over again. Only staff may; a refusal is shown.
void TestTenderActions::reset()
{
    QFETCH(QString, email);
    QFETCH(bool, unknownPartnership);
    QFETCH(bool, refused);
    const QJsonArray partnerships = server->call("GET", QStringLiteral("edi-partnerships"), {}, admin).json().array();
    QVERIFY(partnerships.size() >= 2);
    const qint64 first = partnerships.at(0).toObject().value("id").toInteger();
    const qint64 second = partnerships.at(1).toObject().value("id").toInteger();
    makeTender("P-1", first);
    QVERIFY(signInAs(email.toLatin1().constData()));
    std::unique_ptr<Tenders> controller = controllerWith({});
    QVERIFY(controller);
    QSignalSpy errors(controller.get(), &Tenders::error);
    QSignalSpy processing(controller.get(), &Tenders::processingChanged);

    controller->resetMarkRetrieved({});
    QVERIFY(!controller->processing());
    const QVariantList ids{first, unknownPartnership ? 999999 : second};
    controller->resetMarkRetrieved(ids);
    QVERIFY(controller->processing());
    QVERIFY(TestWaits::waitFor([&] { return !controller->processing(); }, 10000));
    QCOMPARE(processing.size(), 2);
    const QJsonArray sent = server->journal(QStringLiteral("edi-tenders/reset"), "POST");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::bodyOf(sent.first()),
             (QJsonObject{{"ids", QJsonArray{first, unknownPartnership ? 999999 : second}}}));
    QCOMPARE(errors.size(), refused ? 1 : 0);
    // The list is not read again.
    QCoreApplication::processEvents();
    int after = 0;
    const QJsonArray journal = server->journal();
    for (int i = journal.size() - 1; i >= 0; --i) {
        const QString path = journal.at(i).toObject().value("path").toString();
        if (path.endsWith(QLatin1String("edi-tenders/reset")))
            break;
        after += path.contains(QLatin1String("edi-tenders/list")) ? 1 : 0;
    }
    QCOMPARE(after, 0);

    const QJsonObject fetched =
        server->callJson("POST", QStringLiteral("edi-tenders/retrieve"), {}, admin).object();
    QCOMPARE(fetched.value("retrieved").toInt() > 0, !refused);
    QCOMPARE(server->callJson("POST", QStringLiteral("edi-tenders/retrieve"), {}, admin).object().value("retrieved").toInt(),
             0);
}

QTEST_MAIN(TestTenderActions)
#include "tst_tenderactions.moc"
