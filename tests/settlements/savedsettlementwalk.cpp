// A saved settlement on the command line, driven as the settlements history page
// and the settlement record page drive their models: signs in to a running
// stand-in, lists the saved settlements, opens the oldest driver settlement listed
// with its tables and counters, adds the driver's first free fuel-card transaction and
// takes it out again (printing the total after each), downloads the document,
// gathers what its e-mail takes, schedules its sending for tomorrow at 08:00, and
// downloads the PDF documents of the history page's settlements into a folder.
//
//   VELQUOR_DEMO_PASSWORD=... savedsettlementwalk http://127.0.0.1:8470 admin@northwind.example northwind-freight <folder>
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/settlements/settlementmodel.h"
#include "gui/models/settlements/settlementslistmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/catalogues/tablecelltexts.h"
#include "gui/tools/catalogues/tablesfactory.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <cstdio>
#include <memory>

using WalkSession::say;
using WalkSession::waitFor;

namespace {

// A table as the page shows it: its counter, the header titles, each row's cells.
void printTable(const QString &name, const TableModel *table)
{
    // A settlement may have no model for a kind of item, so a null table gets a line of its own
    // and nothing below dereferences it.
    if (!table) {
        say(QStringLiteral("  TABLE %1: none").arg(name));
        return;
    }
    QStringList titles;
    // A header title can run over several lines. Only the part before the first line break is
    // kept, so the whole header prints on one line.
    for (int column = 0; column < table->columnCount(); ++column)
        titles.append(table->headerData(column, Qt::Horizontal).toString().section(u'\n', 0, 0));
    // The row count is what the model holds now, while the counter is its own totalCount(), so the
    // two can differ. The titles are filled in last, because a percent sign followed by a digit
    // inside them would otherwise be taken for a place marker by a later arg().
    say(QStringLiteral("  TABLE %1: %2 row(s), counter %3 | %4")
            .arg(name)
            .arg(table->rowCount())
            .arg(table->totalCount())
            .arg(titles.join(QStringLiteral(" | "))));
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->index(row, column).data().toString());
        say(QStringLiteral("    ") + cells.join(QStringLiteral(" | ")));
    }
}

// Money is printed with two decimals and miles with three, in fixed notation, so that the lines
// printed for different runs can be compared as text.
void printFigures(const SettlementModel &model)
{
    say(QStringLiteral("  FIGURES paycheck %1 deductions %2 reimbursements %3 earnings %4 fuel cards %5 express codes %6 "
                       "tolls %7 gross pay %8 miles %9 total %10")
            .arg(model.paycheck(), 0, 'f', 2)
            .arg(model.deductions(), 0, 'f', 2)
            .arg(model.reimbursements(), 0, 'f', 2)
            .arg(model.earnings(), 0, 'f', 2)
            .arg(model.fuelCards(), 0, 'f', 2)
            .arg(model.expressCodes(), 0, 'f', 2)
            .arg(model.tolls(), 0, 'f', 2)
            .arg(model.grossPayTotal(), 0, 'f', 2)
            .arg(model.totalMiles(), 0, 'f', 3)
            .arg(model.total(), 0, 'f', 2));
}

// What the page's pick dialog lists of the driver's fuel-card transactions no settlement holds.
QString freeFuelCard(const QString &driver)
{
    // Returns the id of the first row of the answer, or an empty string both when there is no free
    // transaction and when no answer comes in time. The caller treats the two alike.
    HttpListRequest request;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id,invoice,total"));
    // The driver id goes into the filter without quotes, so it has to be a number: driver 12 gives
    // {"driverId":{"$eq":12}}. An empty id would break the JSON.
    query.addQueryItem(QStringLiteral("search"),
                       QStringLiteral(R"({"$and":[{"driverId":{"$eq":%1}},{"settlementId":{"$isnull":true}}]})").arg(driver));
    QString id;
    QObject::connect(&request, &HttpRequest::finished, [&](const HttpResult &result) {
        // The wait below ends once id is not empty, so an answer without rows must set something
        // too. The dash stands for "answered, nothing found" and is turned back into an empty
        // string at the return.
        id = result.firstRow().value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            id = QStringLiteral("-");
        else
            say(QStringLiteral("FREE FUEL CARD %1 invoice %2 total %3")
                    .arg(id, result.firstRow().value(QStringLiteral("invoice")).toString(),
                         result.firstRow().value(QStringLiteral("total")).toString()));
    });
    // Sent only after the handler is connected, so the answer cannot arrive unheard.
    request.list(QStringLiteral("fuel-card-transactions"), query);
    waitFor([&] { return !id.isEmpty(); });
    return id == u"-" ? QString() : id;
}

// Waits for the figures of a re-read after an item change.
bool changeAndWait(SettlementModel &model, const std::function<void()> &change)
{
    // The change is handed over as a function instead of being made beforehand, so that listening
    // for dataChanged can begin before the change sets it off. False means the signal did not
    // come.
    return WalkSession::waitForSignal(&model, &EditModel::dataChanged, change);
}

} // namespace

// Runs the steps in a fixed order, since later ones use the session, the settlement and the folder
// set up by earlier ones. Each early return has its own exit code, which tells a calling script
// the step that stopped the walk.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    // Five arguments are the program name plus host, e-mail, tenant and folder. The password comes
    // from the environment and so stays off the command line.
    if (password.isEmpty() || arguments.size() != 5) {
        std::fprintf(stderr, "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = arguments.at(4);
    QDir().mkpath(folder);
    TableCellTexts::registerAll();
    // Declared before the table and the editor, so it is destroyed after them. The models and the
    // request in freeFuelCard are not handed a manager, which is why the shared instance is set
    // before any of them is made.
    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(arguments.at(1));
    const QJsonObject granted = WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3));
    if (granted.isEmpty())
        return 1;
    ConfigurationManager::instance().loadAfterLogin(granted.value(QStringLiteral("config")).toArray());

    // The settlements history as its page opens it.
    std::unique_ptr<TableModel> table(TablesFactory::model(QStringLiteral("settlements")));
    // A second, typed pointer to the same object. The unique_ptr keeps ownership, and the history
    // stays alive until main returns because its download is used at the very end.
    auto *history = qobject_cast<SettlementsListModel *>(table.get());
    if (!history)
        return 3;
    QObject::connect(history, &TableModel::error, [](const QString &text) { say(QStringLiteral("ERROR ") + text); });
    bool listed = false;
    QObject::connect(history, &HttpTableModel::rowsLoaded, [&] { listed = true; });
    history->select();
    if (!waitFor([&] { return listed; }))
        return 4;
    printTable(QStringLiteral("settlements"), history);
    // The driver settlements listed, oldest first (the list is newest first).
    QStringList drivers;
    // The column is looked up by its key, so the walk does not depend on the order in which the
    // columns are shown.
    const int typeColumn = history->visualColumn(QStringLiteral("type"));
    // Going from the last row up turns newest first into oldest first. Only the rows loaded so far
    // are looked at.
    for (int row = history->rowCount() - 1; row >= 0; --row) {
        // The cell holds the text shown to the user, so it is compared with the translated word
        // and not with a raw type value.
        if (history->index(row, typeColumn).data().toString() == SettlementModel::tr("Driver"))
            drivers.append(history->rowId(row, true));
    }

    // The record page (a window of its own per settlement), opened on each in turn
    // until one holds items of every kind.
    std::unique_ptr<EditModel> editor;
    SettlementModel *model = nullptr;
    QString id;
    for (const QString &candidate : std::as_const(drivers)) {
        // The reset destroys the model of the candidate before, so model must be taken anew from
        // the editor each time. After the break the editor still owns the chosen one for the rest
        // of main.
        editor.reset(EditFactory::model(QStringLiteral("settlements")));
        model = qobject_cast<SettlementModel *>(editor.get());
        if (!model)
            return 6;
        QObject::connect(model, &EditModel::error, [](const QString &text) { say(QStringLiteral("ERROR ") + text); });
        bool loaded = false;
        QObject::connect(model, &EditModel::loaded, [&] { loaded = true; });
        model->load(candidate);
        // Both conditions are needed: the loaded signal alone may come while the model still
        // reports that it is loading. An error text ends the walk here and does not move on to the
        // next candidate.
        if (!waitFor([&] { return loaded && !model->loading(); }) || !model->errorText().isEmpty())
            return 7;
        say(QStringLiteral("OPENED %1").arg(candidate));
        // One missing or empty table is enough to refuse a settlement: counters of 2, 1, 0, 3 and
        // 1 fail at the fuel cards.
        const auto full = [model] {
            for (const TableModel *items : {model->ordersModel(), model->chargesModel(), model->fuelCardTransactionsModel(),
                                            model->expressCodesModel(), model->tollsModel()}) {
                if (!items || items->totalCount() == 0)
                    return false;
            }
            return true;
        };
        // The tables may fill after the record itself has loaded, so the test is repeated for a
        // while. A settlement that lacks a kind uses up the whole wait before the next is tried.
        if (waitFor(full, 3000)) {
            id = candidate;
            break;
        }
    }
    // Reached with an empty id when no driver settlement was listed or none had every kind of
    // item. In the first case model is still null, so this return must stay ahead of its first use
    // below.
    if (id.isEmpty())
        return 5;
    // Connected only now, so messages from the candidates passed over are not printed.
    QObject::connect(model, &EditModel::message, [](const QString &text) { say(QStringLiteral("MESSAGE ") + text); });
    say(QStringLiteral("SETTLEMENT %1 driver %2 date %3 cutoff %4 company %5 owner %6 accounting %7")
            .arg(id, model->driverId(), model->settlementDate().toString(Qt::ISODate),
                 model->cutoffDate().toString(Qt::ISODate), model->invoicingCompanyId())
            .arg(model->ownerSettlement())
            .arg(model->qbEnabled()));
    printFigures(*model);
    printTable(QStringLiteral("movements"), model->ordersModel());
    printTable(QStringLiteral("charges"), model->chargesModel());
    printTable(QStringLiteral("fuel cards"), model->fuelCardTransactionsModel());
    printTable(QStringLiteral("express codes"), model->expressCodesModel());
    printTable(QStringLiteral("tolls"), model->tollsModel());
    say(QStringLiteral("  MOVEMENT row 0: movement %1 opens order %2")
            .arg(model->movementId(0), model->ordersModel()->rowId(0, true)));

    // A fuel-card transaction added and taken out again; the total follows.
    const QString card = freeFuelCard(model->driverId());
    if (card.isEmpty())
        return 8;
    if (!changeAndWait(*model, [&] { model->addItem(card, QStringLiteral("fuel-card-transactions")); }))
        return 9;
    // The figures and the table's rows are refreshed separately, so the row is waited for as well.
    // This counts on a settlement that starts with one fuel card: 1 + 1 = 2. With another number
    // the wait runs out and the line below prints the rows as they are.
    waitFor([&] { return model->fuelCardTransactionsModel()->rowCount() == 2; }, 5000);
    say(QStringLiteral("ADDED %1: total %2, fuel cards %3, rows %4")
            .arg(card)
            .arg(model->total(), 0, 'f', 2)
            .arg(model->fuelCards(), 0, 'f', 2)
            .arg(model->fuelCardTransactionsModel()->rowCount()));
    // Takes out the same card that was added, which brings the settlement back to its one fuel
    // card and its earlier total.
    if (!changeAndWait(*model, [&] { model->deleteItem(card, QStringLiteral("fuel-card-transactions")); }))
        return 10;
    waitFor([&] { return model->fuelCardTransactionsModel()->rowCount() == 1; }, 5000);
    say(QStringLiteral("TAKEN OUT %1: total %2, fuel cards %3, rows %4")
            .arg(card)
            .arg(model->total(), 0, 'f', 2)
            .arg(model->fuelCards(), 0, 'f', 2)
            .arg(model->fuelCardTransactionsModel()->rowCount()));

    // The document downloaded as the page's "Download" names it.
    const QString document = QDir(folder).filePath(QStringLiteral("Settlement_%1.pdf").arg(id));
    // A file left from an earlier run would satisfy the size test below at once, so it is removed
    // first.
    QFile::remove(document);
    model->downloadSettlement(QUrl::fromLocalFile(document).toString());
    // A missing file has size 0, so this covers both "not there yet" and "still empty". A new
    // QFileInfo is made at each check because one object may keep an old size.
    waitFor([&] { return QFileInfo(document).size() > 0; }, 10000);
    say(QStringLiteral("DOWNLOADED %1 (%2 bytes)").arg(document).arg(QFileInfo(document).size()));

    // What the e-mail form receives.
    QObject::connect(model, &SettlementModel::addEmail, [](const QString &email, const QString &name) {
        say(QStringLiteral("  E-MAIL TO %1 <%2>").arg(name, email));
    });
    QObject::connect(model, &SettlementModel::addEmailMessage, [](const QString &message) {
        say(QStringLiteral("  E-MAIL MESSAGE \"%1\"").arg(message));
    });
    QObject::connect(model, &SettlementModel::addUrl, [](const QString &name, const QString &url, uint size) {
        say(QStringLiteral("  E-MAIL LINK %1 %2 (%3 bytes)").arg(name, url).arg(size));
    });
    say(QStringLiteral("E-MAIL"));
    // The three handlers above must be connected before this call, since the recipients, message
    // and link reach the walk only through those signals.
    model->loadEmail();
    model->sendViaEmail();
    waitFor([&] { return !model->waitForFile(); }, 10000);

    // Sending scheduled for tomorrow at 08:00, as the schedule dialog offers it.
    const QDateTime tomorrow(DateHelper::currentServerDate().addDays(1), QTime(8, 0));
    bool scheduled = false;
    // Either outcome ends the wait. The printing handlers were connected earlier and Qt calls
    // slots in the order of connection, so the text is already printed when the flag is set.
    QObject::connect(model, &EditModel::message, [&] { scheduled = true; });
    QObject::connect(model, &EditModel::error, [&] { scheduled = true; });
    model->scheduleSending(tomorrow);
    waitFor([&] { return scheduled; }, 10000);

    // The history page's "Download Settlement Files".
    const QString files = QDir(folder).filePath(QStringLiteral("history"));
    // Empties only the "history" subfolder, so the listing at the end shows files of this run
    // alone. Whatever was kept in that subfolder is lost.
    QDir(files).removeRecursively();
    QDir().mkpath(files);
    bool finished = false;
    // Errors do not stop this signal from counting as the end. The error text is appended only if
    // there is one, as in "2 of 3, finished with errors:" followed by the text on the next line.
    QObject::connect(history, &SettlementsListModel::finished, [&](const QString &errors) {
        finished = true;
        say(QStringLiteral("HISTORY DOWNLOAD %1 of %2%3")
                .arg(history->progressValue())
                .arg(history->progressMaximum())
                .arg(errors.isEmpty() ? QString() : QStringLiteral(", finished with errors:\n") + errors));
    });
    history->initDownload(QUrl::fromLocalFile(files).toString());
    waitFor([&] { return finished; }, 30000);
    // Sorted by name, so the order of the lines does not depend on which download finished first.
    for (const QFileInfo &file : QDir(files).entryInfoList(QDir::Files, QDir::Name))
        say(QStringLiteral("  %1 (%2 bytes)").arg(file.fileName()).arg(file.size()));
    // Code 11 means that the finished signal did not come in time. A download that finished with
    // errors still gives 0, and its errors show only in the printed text.
    return finished ? 0 : 11;
}
