// The fuel-tax report on the command line, driven as its page drives it: signs in
// to a stand-in, picks the last whole quarter and the company, fills the list with
// all trucks of the period, calculates, prints every truck's table, the by-state
// table and the fleet line; then the first half of the quarter's first month with
// an ELD file for one truck, and the PDF and the workbook of that result.
//
//   VELQUOR_DEMO_PASSWORD=... iftawalk http://127.0.0.1:8482 admin@northwind.example northwind-freight <folder>
//
// Run it with a display (xvfb-run -a): the PDF is printed through the HTML printer.
// The ELD file (<folder>/eld.csv) names the first listed truck; the exports go to
// <folder>/ifta.pdf and <folder>/ifta.xlsx.
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/charges/invoicingcompanylistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/reports/iftatruckmodel.h"
#include "gui/models/reports/iftatruckslistmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>

using WalkSession::say;
using WalkSession::waitFor;

namespace {

QString rowText(TableModel *table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells.append(table->index(row, column).data(Qt::DisplayRole).toString());
    return cells.join(QStringLiteral(" | "));
}

void printTable(const QString &title, TableModel *table)
{
    say(QStringLiteral("%1 (%2 rows)").arg(title).arg(table->rowCount()));
    for (int row = 0; row < table->rowCount(); ++row)
        say(QStringLiteral("    ") + rowText(table, row));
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

    IFTATrucksListModel report;
    QObject::connect(&report, &ListMenuItemsModel::error, [](const QString &text) { say(QStringLiteral("ERROR ") + text); });
    if (!waitFor([&] { return report.companiesModel()->rowCount() > 1; }))
        return 3;
    ComboBoxListModel *companies = report.companiesModel();
    for (int row = 0; row < companies->rowCount(); ++row) {
        say(QStringLiteral("COMPANY %1 \"%2\" Samsara=%3")
                .arg(companies->index(row).data(ComboBoxListModel::ValueRole).toString(),
                     companies->index(row).data(ComboBoxListModel::TextRole).toString(),
                     companies->index(row).data(ComboBoxListModel::ExtraDataRole).toString()));
    }

    // The last whole quarter, the first company.
    const QDate today = DateHelper::currentServerDate();
    const QDate thisQuarter(today.year(), ((today.month() - 1) / 3) * 3 + 1, 1);
    const QDate from = thisQuarter.addMonths(-3);
    const QDate to = thisQuarter.addDays(-1);
    report.setDateFrom(from);
    report.setDateTo(to);
    report.setCompanyId(companies->index(1).data(ComboBoxListModel::ValueRole).toString());
    say(QStringLiteral("PERIOD %1 .. %2 hasActiveSamsara=%3 periodRequiresFile=%4 requiresFile=%5")
            .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
            .arg(report.hasActiveSamsaraProvider())
            .arg(report.periodRequiresFile())
            .arg(report.requiresFile()));
    report.addAllForPeriod();
    if (!waitFor([&] { return report.rowCount() > 0; }))
        return 4;
    QStringList units;
    for (int row = 0; row < report.rowCount(); ++row)
        units.append(report.index(row).data(ListMenuItemsModel::TextRole).toString());
    say(QStringLiteral("TRUCKS %1: %2").arg(report.rowCount()).arg(units.join(QLatin1Char(','))));

    int finished = 0;
    QObject::connect(&report, &IFTATrucksListModel::finished, [&] { ++finished; });
    report.select();
    if (!waitFor([&] { return finished == 1; }))
        return 5;
    for (int row = 0; row < report.rowCount(); ++row) {
        const QString id = report.index(row).data(ListMenuItemsModel::IdRole).toString();
        auto *truck = qobject_cast<IFTATruckModel *>(report.truckModel(id));
        printTable(QStringLiteral("TRUCK %1 miles=%2 MpG=%3").arg(truck->unitNumber())
                       .arg(truck->milesTotal(), 0, 'f', 1)
                       .arg(calcMpg(truck->mpg(), truck->taxPaidGallonsTotal(), truck->milesTotal()), 0, 'f', 2),
                   truck);
    }
    printTable(QStringLiteral("BY STATE"), report.iftaTotalModel());
    printTable(QStringLiteral("FLEET"), report.totalModel());
    say(QStringLiteral("ERRORTEXT ") + report.errorText());

    // The first half of the quarter's first month with an ELD file naming the first truck.
    const QString firstId = report.index(0).data(ListMenuItemsModel::IdRole).toString();
    const QString firstUnit = units.first();
    report.setDateFrom(from);
    report.setDateTo(from.addDays(14));
    report.addAllForPeriod();
    if (!waitFor([&] { return report.rowCount() > 0; }))
        return 6;
    finished = 0;
    report.select();
    if (!waitFor([&] { return finished == 1; }))
        return 7;
    auto *before = qobject_cast<IFTATruckModel *>(report.truckModel(firstId));
    printTable(QStringLiteral("HALF MONTH WITHOUT FILE, TRUCK %1 miles=%2").arg(firstUnit).arg(before->milesTotal(), 0, 'f', 1),
               before);
    const QString eld = folder.filePath(QStringLiteral("eld.csv"));
    QFile file(eld);
    if (!file.open(QIODevice::WriteOnly))
        return 8;
    file.write("unit,state,miles\n" + firstUnit.toUtf8() + ",OK,812.5\n" + firstUnit.toUtf8() + ",KS,400\n");
    file.close();
    report.setFileName(eld);
    say(QStringLiteral("REQUIRES FILE %1").arg(report.requiresFile()));
    finished = 0;
    report.select();
    if (!waitFor([&] { return finished == 1; }))
        return 9;
    auto *after = qobject_cast<IFTATruckModel *>(report.truckModel(firstId));
    printTable(QStringLiteral("HALF MONTH WITH FILE, TRUCK %1 miles=%2").arg(firstUnit).arg(after->milesTotal(), 0, 'f', 1),
               after);
    printTable(QStringLiteral("FLEET"), report.totalModel());

    bool printed = false;
    bool done = false;
    report.exportToPdf(QUrl::fromLocalFile(folder.filePath(QStringLiteral("ifta.pdf"))),
                       [&](bool success) { printed = success; done = true; }, false);
    if (!waitFor([&] { return done; }, 60000))
        return 10;
    say(QStringLiteral("PDF %1").arg(printed));
    QFile workbook(folder.filePath(QStringLiteral("ifta.xlsx")));
    const QByteArray bytes = report.exportToXlsx();
    if (!workbook.open(QIODevice::WriteOnly) || workbook.write(bytes) != bytes.size())
        return 11;
    workbook.close();
    say(QStringLiteral("XLSX %1 bytes").arg(bytes.size()));
    return printed ? 0 : 12;
}
