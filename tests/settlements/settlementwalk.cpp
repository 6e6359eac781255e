// A settlement run on the command line, driven as the settlement page drives its
// driver list: signs in to a running stand-in, lists the first company's drivers
// with something to settle up to today, approves two of them, prints their total
// from the server, processes them for tomorrow (each driver's preparation stores
// its settlement) and prints the scheduled job that names the saves.
// With --advance the stand-in must serve its test control (--test-control): the
// settlement demo that ./run's stand-in seeds is seeded through it, then its clock
// is moved past the job's moment and the mails it sends are printed.
// With --prepare <folder> each driver's preparation is loaded and its seven tables
// printed; the second driver's first toll is marked paid and its first movement's
// distance changed, a preview of the first driver's settlement (the owner's when
// there is one) is written to the folder and opened, and the run sends at once;
// the settlements saved are printed beside the totals their tables showed.
//
//   VELQUOR_DEMO_PASSWORD=... settlementwalk http://127.0.0.1:8470 admin@northwind.example northwind-freight \
//       "Percy Grant" "Moe Flatt" [--advance] [--prepare <folder>]
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "core/money/moneyconverter.h"
#include "core/network/httpmanager.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/settlements/settlementitemslistmodel.h"
#include "gui/models/settlements/settlementorderslistmodel.h"
#include "gui/models/settlements/settlementsdrivermodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QUrlQuery>

#include <cstdio>

using WalkSession::say;
using WalkSession::waitFor;

namespace {

// One call to the stand-in itself (its API, as the signed-in user of `granted`,
// or its test control), answered as JSON.
QJsonDocument call(const QString &host, const QByteArray &method, const QString &path, const QJsonObject &granted,
                   const QJsonObject &body = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(host + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!granted.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + granted.value(QStringLiteral("token")).toObject()
                                                              .value(QStringLiteral("accessToken")).toString().toUtf8());
        request.setRawHeader("X-Tenant-ID", granted.value(QStringLiteral("tenant")).toString().toUtf8());
    }
    QNetworkReply *reply = manager.sendCustomRequest(
        request, method, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    return answer;
}

int rowOf(const QAbstractItemModel &list, const QString &text)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.index(row, 0).data(ListMenuItemsModel::TextRole).toString() == text)
            return row;
    }
    return -1;
}

// A table as the page shows it: the header titles, then each row's cells as shown.
void printTable(const QString &name, const TableModel &table)
{
    QStringList titles;
    for (int column = 0; column < table.columnCount(); ++column)
        titles.append(table.headerData(column, Qt::Horizontal).toString().section(u'\n', 0, 0));
    say(QStringLiteral("  TABLE %1: %2 row(s) | %3").arg(name).arg(table.rowCount()).arg(titles.join(QStringLiteral(" | "))));
    const auto *items = qobject_cast<const SettlementItemsListModel *>(&table);
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells.append(table.index(row, column).data().toString());
        QString marks = table.checkable() ? (table.isChecked(row) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) : QString();
        if (items && !items->rowColor(row).isEmpty())
            marks += QStringLiteral("(%1 %2) ").arg(items->rowColor(row), items->rowToolTip(row).replace(u'\n', u' '));
        say(QStringLiteral("    ") + marks + cells.join(QStringLiteral(" | ")));
    }
}

void printPreparation(const QString &driver, const SettlementsDriverModel &model)
{
    say(QStringLiteral("PREPARED %1").arg(driver));
    printTable(QStringLiteral("movements"), *model.ordersModel());
    printTable(QStringLiteral("charges"), *model.chargesModel());
    printTable(QStringLiteral("recurring charges"), *model.deductionsModel());
    printTable(QStringLiteral("fuel cards"), *model.fuelCardsModel());
    printTable(QStringLiteral("express codes"), *model.expressCodesModel());
    printTable(QStringLiteral("tolls"), *model.tollsModel());
    printTable(QStringLiteral("totals"), model);
}

// Runs an action of the preparation and waits for the reload it ends with.
bool reloadAfter(SettlementsDriverModel &model, const std::function<void()> &action)
{
    bool done = false;
    const QMetaObject::Connection connection = QObject::connect(&model, &SettlementsInterface::selected, [&] { done = true; });
    action();
    const bool ok = waitFor([&] { return done; });
    QObject::disconnect(connection);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    QStringList arguments = app.arguments();
    const bool advance = arguments.removeAll(QStringLiteral("--advance")) > 0;
    QString folder;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--prepare")); at > 0 && at + 1 < arguments.size()) {
        folder = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (password.isEmpty() || arguments.size() != 6) {
        std::fprintf(stderr,
                     "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <driver> <driver> [--advance] "
                     "[--prepare <folder>]\n",
                     argv[0]);
        return 2;
    }
    const QString host = arguments.at(1);
    TableCellTexts::registerAll();
    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(host);
    const QJsonObject granted = WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3));
    if (granted.isEmpty())
        return 1;
    // The date formats and the company settings (the unbilled orders' highlight), as the login applies them.
    ConfigurationManager::instance().loadAfterLogin(granted.value(QStringLiteral("config")).toArray());

    if (advance)
        call(host, "POST", QStringLiteral("/test-control/settlement-demo"), {});

    SettlementsDriversListModel list;
    QObject::connect(&list, &ListMenuItemsModel::error, [](const QString &text) { say(QStringLiteral("ERROR ") + text); });

    // The first company, as the page's company picker starts.
    const QJsonObject first = call(host, "GET", QStringLiteral("/api/app/companies/list?fields=id,name&sort=id%7C%7CASC&limit=1"),
                                   granted)
                                  .object().value(QStringLiteral("items")).toArray().first().toObject();
    const QString company = QString::number(first.value(QStringLiteral("id")).toInteger());
    if (company == QStringLiteral("0"))
        return 3;
    say(QStringLiteral("COMPANY %1 \"%2\" cutoff %3")
            .arg(company, first.value(QStringLiteral("name")).toString(), list.cutoffDate().toString(Qt::ISODate)));
    list.setInvoicingCompanyId(company);
    list.addAll();
    if (!waitFor([&] { return list.rowCount() > 0; }))
        return 4;
    say(QStringLiteral("DRIVERS %1").arg(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row)
        say(QStringLiteral("    ") + list.index(row, 0).data(ListMenuItemsModel::TextRole).toString());

    // Two approved; the server's total of them.
    for (const QString &name : {arguments.at(4), arguments.at(5)}) {
        const int row = rowOf(list, name);
        if (row < 0) {
            say(QStringLiteral("ERROR no driver \"%1\"").arg(name));
            return 5;
        }
        list.check(list.index(row, 0).data(ListMenuItemsModel::IdRole).toString());
    }
    if (!waitFor([&] { return list.checkedItems() == 2 && list.total() != QStringLiteral("$0.00"); }))
        return 6;
    say(QStringLiteral("APPROVED %1 TOTAL %2").arg(list.checkedItems()).arg(list.total()));

    // Each driver's preparation as the page shows it, shaped and previewed.
    QHash<QString, QString> shownTotals;   // "<driver id> <Driver|Owner>" -> the totals table's "Total"
    if (!folder.isEmpty()) {
        const QStringList drivers{arguments.at(4), arguments.at(5)};
        for (int d = 0; d < drivers.size(); ++d) {
            const int row = rowOf(list, drivers.at(d));
            const QString id = list.index(row, 0).data(ListMenuItemsModel::IdRole).toString();
            list.createItemModel(row);
            auto *model = qobject_cast<SettlementsDriverModel *>(list.itemModel(id));
            if (!model || !reloadAfter(*model, [model] { model->select(); }))
                return 9;
            QObject::connect(model, &TableModel::error, [](const QString &text) { say(QStringLiteral("ERROR ") + text); });
            printPreparation(drivers.at(d), *model);
            if (d == 1) {
                const QString toll = model->tollsModel()->rowCount() ? model->tollsModel()->rowId(0) : QString();
                if (!toll.isEmpty() && reloadAfter(*model, [model, toll] { model->markTollsPaid(toll); })) {
                    say(QStringLiteral("MARKED toll %1 paid").arg(toll));
                    printTable(QStringLiteral("tolls"), *model->tollsModel());
                    reloadAfter(*model, [model] { model->setShowHiddenTolls(true); model->select(); });
                    printTable(QStringLiteral("tolls with the marked"), *model->tollsModel());
                }
                const QString movement = model->ordersModel()->rowCount() ? model->ordersModel()->rowId(0) : QString();
                const double miles = model->distance(movement) + 10;
                if (!movement.isEmpty() && reloadAfter(*model, [&] { model->setDistance(movement, miles); }))
                    say(QStringLiteral("DISTANCE of movement %1 now %2").arg(movement).arg(model->distance(movement)));
                reloadAfter(*model, [model] { model->select(); });
                printPreparation(drivers.at(d), *model);
            } else {
                const bool owner = model->rowCount() > 1;
                const QString file = QDir(folder).filePath(QStringLiteral("preview-%1.pdf").arg(id));
                QFile::remove(file);
                model->exportToFile(QUrl::fromLocalFile(file), owner);
                waitFor([&] { return QFile(file).size() > 0; }, 10000);
                QPdfDocument pdf;
                pdf.load(file);
                say(QStringLiteral("PREVIEW %1 (%2) %3 bytes, %4 page(s), opened: %5")
                        .arg(file, owner ? QStringLiteral("owner") : QStringLiteral("driver"))
                        .arg(QFile(file).size()).arg(pdf.pageCount())
                        .arg(pdf.status() == QPdfDocument::Status::Ready ? QStringLiteral("yes") : QStringLiteral("no")));
            }
            for (int payee = 0; payee < model->rowCount(); ++payee)
                shownTotals.insert(id + u' ' + model->rowData(payee).value(1).toString(),
                                   model->index(payee, 13).data().toString());
        }
    }

    // Processed for tomorrow, or at once after a preparation.
    list.scheduledSendModel()->setSend(true);
    list.scheduledSendModel()->setSendTime(folder.isEmpty() ? ScheduleSendModel::Tomorrow : ScheduleSendModel::Immediately);
    bool finished = false;
    QObject::connect(&list, &SettlementsItemsListModel::finished, [&] { finished = true; });
    QObject::connect(&list, &SettlementsItemsListModel::progressValueChanged,
                     [&] { say(QStringLiteral("PROGRESS %1/%2").arg(list.progressValue()).arg(list.progressMaximum())); });
    list.process();
    if (!waitFor([&] { return finished; }))
        return 7;
    say(QStringLiteral("PROCESSED still approved %1").arg(list.checkedItems()));
    if (!folder.isEmpty()) {
        // The settlements the run saved, each beside the total its table showed.
        const QJsonArray saved =
            call(host, "GET",
                 QStringLiteral("/api/app/settlements/list?fields=id,driverId,type,total,emailSentDate&sort=id%7C%7CDESC&limit=")
                     + QString::number(shownTotals.size()),
                 granted).object().value(QStringLiteral("items")).toArray();
        int matching = 0;
        for (const QJsonValue &value : saved) {
            const QJsonObject settlement = value.toObject();
            const QString key = QString::number(settlement.value(QStringLiteral("driverId")).toInteger()) + u' '
                                + settlement.value(QStringLiteral("type")).toString();
            const QString stored = MoneyConverter::money2String(settlement.value(QStringLiteral("total")).toDouble());
            matching += stored == shownTotals.value(key);
            say(QStringLiteral("SAVED settlement %1 driver %2 total %3, its table showed %4, mailed %5")
                    .arg(settlement.value(QStringLiteral("id")).toInteger())
                    .arg(key, stored, shownTotals.value(key), settlement.value(QStringLiteral("emailSentDate")).toString()));
        }
        return matching == shownTotals.size() && list.checkedItems() == 0 ? 0 : 10;
    }

    // The jobs the run left, with the settlements they name.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id,scheduledDate,status,jobParams,resultMessage"));
    query.addQueryItem(QStringLiteral("sort"), QStringLiteral("id||DESC"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    const auto lastJob = [&](const QJsonObject &with) {
        return call(host, "GET", QStringLiteral("/api/app/scheduled-jobs/list?") + query.toString(QUrl::FullyEncoded), with)
            .object().value(QStringLiteral("items")).toArray().first().toObject();
    };
    QJsonObject job = lastJob(granted);
    const auto jobLine = [](const QJsonObject &job) {
        return QStringLiteral("JOB %1 at %2 status %3 settlements %4 %5")
            .arg(job.value(QStringLiteral("id")).toInteger())
            .arg(DateHelper::formatDateTime(QDateTime::fromString(job.value(QStringLiteral("scheduledDate")).toString(),
                                                                  Qt::ISODateWithMs),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss t"), DateHelper::serverTimeZone()),
                 job.value(QStringLiteral("status")).toString(),
                 QString::fromUtf8(QJsonDocument(job.value(QStringLiteral("jobParams")).toObject()
                                                     .value(QStringLiteral("ids")).toArray())
                                       .toJson(QJsonDocument::Compact)),
                 job.value(QStringLiteral("resultMessage")).toString());
    };
    say(jobLine(job));
    if (!advance)
        return 0;

    // The stand-in's clock past the moment; the mails it sent.
    const QDateTime moment = QDateTime::fromString(job.value(QStringLiteral("scheduledDate")).toString(), Qt::ISODateWithMs);
    call(host, "DELETE", QStringLiteral("/test-control/outbox"), {});
    call(host, "POST", QStringLiteral("/test-control/clock"), {},
         {{QStringLiteral("advanceSeconds"), QDateTime::currentDateTimeUtc().secsTo(moment) + 30}});
    // The demo's own factoring jobs of that morning mail too: the settlements' mails are counted.
    QJsonArray mails;
    int settlementMails = 0;
    waitFor([&] {
        mails = call(host, "GET", QStringLiteral("/test-control/outbox"), {}).array();
        settlementMails = 0;
        for (const QJsonValue &mail : std::as_const(mails))
            settlementMails += mail.toObject().value(QStringLiteral("kind")).toString() == QStringLiteral("settlement");
        return settlementMails >= 2;
    }, 15000);
    for (const QJsonValue &mail : std::as_const(mails)) {
        say(QStringLiteral("MAIL to %1 \"%2\" (%3)")
                .arg(mail.toObject().value(QStringLiteral("to")).toString(),
                     mail.toObject().value(QStringLiteral("subject")).toString(),
                     mail.toObject().value(QStringLiteral("kind")).toString()));
    }
    // A new sign-in: the first session's hour has passed on the server's clock.
    const QJsonObject again = WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3));
    job = lastJob(again);
    say(jobLine(job));
    return settlementMails == 2 ? 0 : 8;
}
