// The tolls, mileage and driver charges reports on the command line, driven as their
// pages drive them: signs in to a stand-in; the driver charges of all company
// drivers with Deductions and Escrow checked; the mileage of all trucks in Texas at a
// tax rate; the tolls of all trucks of the period for two transponders; each
// printed as a PDF and written as a workbook.
//
//   VELQUOR_DEMO_PASSWORD=... periodwalk http://127.0.0.1:8482 admin@northwind.example northwind-freight <folder>
//
// Run it with a display (xvfb-run -a): the PDFs are printed through the HTML printer.
// The exports go to <folder>/charges.pdf, .xlsx, mileage.pdf, .xlsx and tolls.pdf, .xlsx.
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/chargesreportslistmodel.h"
#include "gui/models/reports/mileagereportslistmodel.h"
#include "gui/models/reports/tollsreportslistmodel.h"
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

void printTable(const QString &title, TableModel *table)
{
    say(QStringLiteral("%1 (%2 rows)").arg(title).arg(table->rowCount()));
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->index(row, column).data(Qt::DisplayRole).toString());
        say(QStringLiteral("    ") + cells.join(QStringLiteral(" | ")));
    }
}

void check(MultiComboBoxModel *list, const QVariant &value)
{
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->index(i).data(MultiComboBoxModel::ValueRole) == value)
            list->setData(list->index(i), true, MultiComboBoxModel::CheckedRole);
    }
}

// Prints the report to <folder>/<name>.pdf and writes <name>.xlsx; false on a failure.
bool exportBoth(ReportsModel &report, const QDir &folder, const QString &name)
{
    bool printed = false;
    bool done = false;
    report.exportToPdf(QUrl::fromLocalFile(folder.filePath(name + QStringLiteral(".pdf"))),
                       [&](bool success) { printed = success; done = true; }, false);
    if (!waitFor([&] { return done; }, 60000))
        return false;
    const QByteArray bytes = report.exportToXlsx();
    QFile workbook(folder.filePath(name + QStringLiteral(".xlsx")));
    const bool written = !bytes.isEmpty() && workbook.open(QIODevice::WriteOnly) && workbook.write(bytes) == bytes.size();
    say(QStringLiteral("%1: PDF %2, XLSX %3 bytes").arg(name).arg(printed).arg(written ? bytes.size() : 0));
    return printed && written;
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
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat,
                                                    QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const auto onError = [](const QString &text) { say(QStringLiteral("ERROR ") + text); };

    // Driver charges: all company drivers, Deductions with an escrow subtype.
    ChargesReportsListModel charges;
    QObject::connect(&charges, &ListMenuItemsModel::error, onError);
    check(charges.typesModel(), 1);
    charges.fillSubtype();
    check(charges.subtypesModel(), int(ChargesReportsListModel::DeductionEscrow));
    say(QStringLiteral("CHARGES %1 .. %2 types \"%3\" subtypes \"%4\"")
            .arg(charges.dateFrom().toString(Qt::ISODate), charges.dateTo().toString(Qt::ISODate),
                 charges.typesModel()->displayText(), charges.subtypesModel()->displayText()));
    charges.addAllCompanyDrivers();
    if (!waitFor([&] { return charges.rowCount() > 0; }))
        return 3;
    charges.calculate();
    if (!waitFor([&] { return charges.exportEnabled(); }))
        return 4;
    printTable(QStringLiteral("CHARGES"), charges.reportModel());
    printTable(QStringLiteral("BY DRIVER"), charges.chargesTotalModel());
    printTable(QStringLiteral("TOTAL"), charges.totalModel());
    if (!exportBoth(charges, folder, QStringLiteral("charges")))
        return 5;

    // Mileage: all trucks of the period in Texas at a tax rate.
    MileageReportsListModel mileage;
    QObject::connect(&mileage, &ListMenuItemsModel::error, onError);
    check(mileage.statesModel(), QStringLiteral("TX"));
    mileage.setTaxRate(0.2);
    mileage.hideTaxRateColumn(false);
    mileage.addAllForPeriod();
    if (!waitFor([&] { return mileage.rowCount() > 0; }))
        return 6;
    mileage.select();
    if (!waitFor([&] { return mileage.exportEnabled(); }))
        return 7;
    printTable(QStringLiteral("MILEAGE"), mileage.mileageModel());
    printTable(QStringLiteral("TOTAL"), mileage.totalModel());
    if (!exportBoth(mileage, folder, QStringLiteral("mileage")))
        return 8;

    // Tolls: the trucks of the period, two transponders.
    TollsReportsListModel tolls;
    QObject::connect(&tolls, &ListMenuItemsModel::error, onError);
    tolls.setTransponders(QStringLiteral("EZ-40017,TX-88001"));
    tolls.addAllForPeriod();
    if (!waitFor([&] { return tolls.rowCount() > 0; }))
        return 9;
    tolls.calculate();
    if (!waitFor([&] { return tolls.exportEnabled(); }))
        return 10;
    printTable(QStringLiteral("TOLLS"), tolls.reportModel());
    printTable(QStringLiteral("BY TRUCK"), tolls.tollsTotalModel());
    printTable(QStringLiteral("TOTAL"), tolls.totalModel());
    return exportBoth(tolls, folder, QStringLiteral("tolls")) ? 0 : 11;
}
