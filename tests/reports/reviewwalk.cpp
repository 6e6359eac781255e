// The drivers, dispatch and trucks reports on the command line, driven as their
// pages drive them: signs in to a stand-in, runs the drivers report over all
// company drivers for the default 15 days (lines, per-driver totals, grand total),
// the dispatch report over all coordinators, then the trucks report over all
// trucks and over all coordinators (with each line's group colour), and writes
// each one's PDF and workbook.
//
//   VELQUOR_DEMO_PASSWORD=... reviewwalk http://127.0.0.1:8482 admin@northwind.example northwind-freight <folder>
//
// Run it with a display (xvfb-run -a): the PDFs are printed through the HTML
// printer. The exports go to <folder>/drivers.pdf, drivers.xlsx, dispatch.pdf,
// dispatch.xlsx, trucks.pdf, trucks.xlsx, trucks-by-coordinator.pdf and
// trucks-by-coordinator.xlsx.
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/reports/dispatchreportstablemodel.h"
#include "gui/models/reports/driversreportslistmodel.h"
#include "gui/models/reports/trucksreportslistmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>

using WalkSession::say;
using WalkSession::waitFor;

namespace {

// The table's rows as shown, each with its line colour when it has one.
void printTable(const QString &title, TableModel *table)
{
    say(QStringLiteral("%1 (%2 rows)").arg(title).arg(table->rowCount()));
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->index(row, column).data(Qt::DisplayRole).toString());
        const QString colour = table->rowColor(row);
        say(QStringLiteral("    ") + (colour.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(colour))
            + cells.join(QStringLiteral(" | ")));
    }
}

QStringList listed(const ReportsModel &report)
{
    QStringList texts;
    for (int row = 0; row < report.rowCount(); ++row)
        texts.append(report.index(row).data(ListMenuItemsModel::TextRole).toString());
    return texts;
}

// The report's PDF and workbook under name in folder; false when either failed.
bool exportBoth(ReportsModel &report, const QDir &folder, const QString &name)
{
    bool printed = false;
    bool done = false;
    report.exportToPdf(QUrl::fromLocalFile(folder.filePath(name + QStringLiteral(".pdf"))),
                       [&](bool success) { printed = success; done = true; }, false);
    if (!waitFor([&] { return done; }, 60000))
        return false;
    QFile workbook(folder.filePath(name + QStringLiteral(".xlsx")));
    const QByteArray bytes = report.exportToXlsx();
    const bool written = workbook.open(QIODevice::WriteOnly) && workbook.write(bytes) == bytes.size();
    say(QStringLiteral("%1: PDF %2, XLSX %3 bytes").arg(name).arg(printed).arg(bytes.size()));
    return printed && written;
}

// The trucks report over every row of its pick list (trucks, or coordinators),
// printed and exported under name; 0, or the walk's failure code.
int walkTrucks(TrucksReportsListModel &trucks, const QDir &folder, const QString &name, int failure)
{
    trucks.clearEverything();
    trucks.addAll();
    if (!waitFor([&] { return trucks.rowCount() > 0; }))
        return failure;
    say(QStringLiteral("%1 PICKED %2: %3").arg(name).arg(trucks.rowCount()).arg(listed(trucks).join(u',')));
    trucks.select();
    if (!waitFor([&] { return trucks.exportEnabled(); }))
        return failure + 1;
    printTable(QStringLiteral("TRUCK LINES"), trucks.reportModel());
    printTable(QStringLiteral("BY TRUCK"), trucks.trucksTotalModel());
    printTable(QStringLiteral("TRUCKS TOTAL"), trucks.totalModel());
    return exportBoth(trucks, folder, name) ? 0 : failure + 2;
}

} // namespace

int main(int argc, char **argv)
{
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (password.isEmpty() || arguments.size() != 5) {
        std::fprintf(stderr, "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(arguments.at(4));
    TableCellTexts::registerAll();
    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(arguments.at(1));
    if (WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3)).isEmpty())
        return 1;
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
    const auto report = [](const QString &text) { say(QStringLiteral("ERROR ") + text); };

    DriversReportsListModel drivers;
    QObject::connect(&drivers, &ListMenuItemsModel::error, report);
    say(QStringLiteral("DRIVERS PERIOD %1 .. %2")
            .arg(drivers.dateFrom().toString(Qt::ISODate), drivers.dateTo().toString(Qt::ISODate)));
    drivers.addAllCompanyDrivers();
    if (!waitFor([&] { return drivers.rowCount() > 0; }))
        return 3;
    say(QStringLiteral("COMPANY DRIVERS %1: %2").arg(drivers.rowCount()).arg(listed(drivers).join(u',')));
    drivers.select();
    if (!waitFor([&] { return drivers.exportEnabled(); }))
        return 4;
    printTable(QStringLiteral("DRIVER LINES"), drivers.reportModel());
    printTable(QStringLiteral("BY DRIVER"), drivers.driversTotalModel());
    printTable(QStringLiteral("DRIVERS TOTAL"), drivers.totalModel());
    if (!exportBoth(drivers, folder, QStringLiteral("drivers")))
        return 5;

    DispatchReportsTableModel dispatch;
    QObject::connect(&dispatch, &ListMenuItemsModel::error, report);
    dispatch.addAll();
    if (!waitFor([&] { return dispatch.rowCount() > 0; }))
        return 6;
    say(QStringLiteral("COORDINATORS %1: %2").arg(dispatch.rowCount()).arg(listed(dispatch).join(u',')));
    dispatch.select();
    if (!waitFor([&] { return dispatch.exportEnabled(); }))
        return 7;
    printTable(QStringLiteral("ORDERS"), dispatch.reportModel());
    printTable(QStringLiteral("BY TRUCK"), dispatch.longTotalModel());
    printTable(QStringLiteral("BY COORDINATOR"), dispatch.shortTotalModel());
    printTable(QStringLiteral("DISPATCH TOTAL"), dispatch.totalModel());
    if (!exportBoth(dispatch, folder, QStringLiteral("dispatch")))
        return 8;

    TrucksReportsListModel trucks;
    QObject::connect(&trucks, &ListMenuItemsModel::error, report);
    if (const int failed = walkTrucks(trucks, folder, QStringLiteral("trucks"), 9))
        return failed;
    trucks.setCalculateByTruck(false);
    return walkTrucks(trucks, folder, QStringLiteral("trucks-by-coordinator"), 12);
}
