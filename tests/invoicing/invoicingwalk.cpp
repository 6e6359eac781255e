// The invoicing controller on the command line, driven as the Invoicing page
// drives it: signs in to a stand-in, sets the company and the provider path,
// waits for the company's factoring provider and runs one submission or one
// download, answering the default-debtor question with the orders named.
//
//   VELQUOR_DEMO_PASSWORD=... invoicingwalk http://127.0.0.1:8470 admin@northwind.example northwind-freight \
//       <companyId> submit <direct ids> <factoring ids> [<orders to send with the default debtor>]
//   VELQUOR_DEMO_PASSWORD=... invoicingwalk ... <companyId> download <folder> <direct ids> <factoring ids>
//
// Run it with a display (xvfb-run -a). Id lists are comma-separated ("-" for none). The password comes from
// VELQUOR_DEMO_PASSWORD, never from the command line. Standard output, a line each:
// "PROVIDER <type>", "PROGRESS <value>/<maximum>" on every change, "SUSPEND <ids>"
// when the provider asks for the debtor decision, "FINISHED <true|false>", then
// "ERRORS <json text>", "SKIPPED <json text>" and "SUCCESS <json text>".
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "gui/models/pickers/orderstosuspendmodel.h"
#include "gui/tools/invoicing/billingproviderhelper.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray quoted(const QString &text)
{
    return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QStringList ids(const QString &list)
{
    return list == QLatin1String("-") ? QStringList() : list.split(QLatin1Char(','));
}

} // namespace

int main(int argc, char **argv)
{
    // PNG documents become PDF pages through the HTML printer.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    const QString command = arguments.value(5);
    const bool submit = command == QLatin1String("submit") && (arguments.size() == 8 || arguments.size() == 9);
    const bool download = command == QLatin1String("download") && arguments.size() == 9;
    if (password.isEmpty() || (!submit && !download)) {
        std::fprintf(stderr,
                     "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <companyId> submit <direct> <factoring> [<default debtor>]\n"
                     "       VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <companyId> download <folder> <direct> <factoring>\n",
                     argv[0], argv[0]);
        return 2;
    }

    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(arguments.at(1));
    BillingProviderHelper helper;
    int exitCode = 1;

    const auto run = [&] {
        if (submit)
            helper.process(ids(arguments.at(6)), ids(arguments.at(7)));
        else
            helper.process(ids(arguments.at(7)), ids(arguments.at(8)), arguments.at(6));
    };
    bool started = false;
    QObject::connect(&helper, &BillingProviderHelper::factoringProviderTypeChanged, [&] {
        if (started || helper.factoringProviderType() == 0)
            return;
        started = true;
        say("PROVIDER " + QByteArray::number(helper.factoringProviderType()));
        run();
    });
    QObject::connect(&helper, &BillingProviderHelper::warning, [&](const QString &text) {
        say("WARNING " + quoted(text));
        if (!started) {
            started = true;
            run();
        }
    });
    QObject::connect(&helper, &BillingProviderHelper::error, [](const QString &text) { say("ERROR " + quoted(text)); });
    const auto progress = [&] {
        say("PROGRESS " + QByteArray::number(helper.progressValue()) + '/' + QByteArray::number(helper.progressMaximum()));
    };
    QObject::connect(&helper, &BillingProviderHelper::progressValueChanged, progress);
    QObject::connect(&helper, &BillingProviderHelper::suspendProcess, [&] {
        OrdersToSuspendModel *orders = helper.ordersToSuspendModel();
        QStringList listed;
        for (const uint id : orders->orderIds())
            listed.append(QString::number(id));
        say("SUSPEND " + listed.join(QLatin1Char(',')).toUtf8());
        for (const QString &id : ids(arguments.value(8, QStringLiteral("-"))))
            orders->check(id);
        helper.suspendOrders();
    });
    QObject::connect(&helper, &BillingProviderHelper::finished, [&](bool success) {
        say(QByteArray("FINISHED ") + (success ? "true" : "false"));
        say("ERRORS " + quoted(helper.errorText()));
        say("SKIPPED " + quoted(helper.skippedMessage()));
        say("SUCCESS " + quoted(helper.successMessage()));
        exitCode = success ? 0 : 3;
        // The controller asks for the provider type again at every end; let it answer.
        QTimer::singleShot(500, &app, &QCoreApplication::quit);
    });

    // Signs in as the login form does, then hands the controller the company as the page does.
    if (WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3)).isEmpty())
        return 1;
    helper.setPath(QStringLiteral("orders-accounting/factoring-provider"));
    helper.setCompanyId(arguments.at(4).toUInt());
    QTimer::singleShot(120000, &app, [&] {
        std::fprintf(stderr, "No end after two minutes.\n");
        app.exit(4);
    });
    const int loopCode = app.exec();
    return loopCode != 0 ? loopCode : exitCode;
}
