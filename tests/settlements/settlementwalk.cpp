// A timed settlement run on the command line, driven as the settlement page drives
// its driver list: signs in to a running stand-in, lists the first company's
// drivers with something to settle up to today, approves two of them, prints
// their total from the server, processes them for tomorrow (each preparation
// stores its settlement) and prints the scheduled job that names both saves.
// With --advance the stand-in must serve its test control (--test-control): the
// settlement demo that ./run's stand-in seeds is seeded through it, then its clock
// is moved past the job's moment and the mails it sends are printed.
//
//   VELQUOR_DEMO_PASSWORD=... settlementwalk http://127.0.0.1:8470 admin@northwind.example northwind-freight \
//       "Percy Grant" "Moe Flatt" [--advance]
#include "storingpreparation.h"
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpmanager.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/tools/catalogues/tablecelltexts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    QStringList arguments = app.arguments();
    const bool advance = arguments.removeAll(QStringLiteral("--advance")) > 0;
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (password.isEmpty() || arguments.size() != 6) {
        std::fprintf(stderr, "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <driver> <driver> [--advance]\n",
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

    if (advance)
        call(host, "POST", QStringLiteral("/test-control/settlement-demo"), {});

    SettlementsDriversListModel list;
    QObject::connect(&list, &ListMenuItemsModel::error, [](const QString &text) { say(QStringLiteral("ERROR ") + text); });
    list.setItemModelFactory([](const QString &id, SettlementsItemsListModel *owner) {
        return new StoringPreparation(id, owner);
    });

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

    // Processed for tomorrow.
    list.scheduledSendModel()->setSend(true);
    list.scheduledSendModel()->setSendTime(ScheduleSendModel::Tomorrow);
    bool finished = false;
    QObject::connect(&list, &SettlementsItemsListModel::finished, [&] { finished = true; });
    QObject::connect(&list, &SettlementsItemsListModel::progressValueChanged,
                     [&] { say(QStringLiteral("PROGRESS %1/%2").arg(list.progressValue()).arg(list.progressMaximum())); });
    list.process();
    if (!waitFor([&] { return finished; }))
        return 7;
    say(QStringLiteral("PROCESSED still approved %1").arg(list.checkedItems()));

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
