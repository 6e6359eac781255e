// The order page's action bar driven on the command line: signs in to a running
// stand-in, connects a truck to an unassigned order, puts it on hold and releases
// it, marks it TONU with a fee and the driver's pay, rolls the TONU order back to
// Unassigned, approves the first open bid of another order, and prints each
// order's history after each step.
//
//   VELQUOR_DEMO_PASSWORD=... orderactionswalk http://127.0.0.1:8470 admin@northwind.example northwind-freight \
//       <unassigned order> <truck> <order with bids>
//
// The password comes from VELQUOR_DEMO_PASSWORD, never from the command line.
// Standard output: one line per step; the exit code is 0 when every step was taken.
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/orders/ordertonumodel.h"
#include "gui/models/tables/httptablemodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QDate>
#include <QGuiApplication>
#include <QSignalSpy>

#include <cstdio>

using WalkSession::say;
using WalkSession::waitFor;

namespace {

QString statusOf(const OrderModel &order)
{
    return OrderModel::statusName(int(order.status()));
}

// Reads the order's history table again and prints its actions, newest first.
bool printHistory(OrderModel &order)
{
    auto *history = qobject_cast<HttpTableModel *>(order.historyModel());
    if (!history)
        return false;
    QSignalSpy listed(history, &HttpTableModel::rowsLoaded);
    history->select();
    if (!listed.wait(20000))
        return false;
    QStringList actions;
    for (int row = 0; row < history->rowCount(); ++row)
        actions << history->value(row, QStringLiteral("action")).toString() + QLatin1String(" (")
                       + history->value(row, QStringLiteral("comment")).toString() + QLatin1Char(')');
    say(QStringLiteral("    history of %1: %2").arg(order.itemId(), actions.join(QStringLiteral(", "))));
    return true;
}

bool open(OrderModel &order, const QString &id)
{
    order.load(id);
    return waitFor([&] { return !order.loading(); }) && order.errorText().isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (password.isEmpty() || arguments.size() != 7) {
        std::fprintf(stderr,
                     "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> <unassigned order> <truck> "
                     "<order with bids>\n",
                     argv[0]);
        return 2;
    }
    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(arguments.at(1));
    if (WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3)).isEmpty())
        return 1;

    OrderModel order;
    QObject::connect(&order, &EditModel::error, [](const QString &text) { say(QStringLiteral("    ERROR ") + text); });
    QObject::connect(&order, &EditModel::warning, [](const QString &text) { say(QStringLiteral("    WARNING ") + text); });
    QObject::connect(&order, &EditModel::message, [](const QString &text) { say(QStringLiteral("    MESSAGE ") + text); });
    if (!open(order, arguments.at(4)))
        return 3;
    say(QStringLiteral("OPENED order %1 (%2), truck \"%3\"").arg(order.itemId(), statusOf(order), order.truckId()));

    // The connect dialog: a truck, no start point, not dispatched yet.
    order.connectTruck(arguments.at(5), QString(), QDateTime(), false);
    if (!waitFor([&] { return order.connectDisconnectButtonEnabled(); }) || order.status() != OrderModel::Status::Assigned)
        return 4;
    say(QStringLiteral("CONNECTED truck %1: %2, driver %3, trailer %4, %5 miles")
            .arg(order.truckId(), statusOf(order), order.driverId(), order.trailerId())
            .arg(order.totalMiles()));
    printHistory(order);

    order.orderHold(QStringLiteral("Waiting for the shipper's papers"));
    if (!waitFor([&] { return order.holdButtonEnabled(); }) || !order.hold())
        return 5;
    say(QStringLiteral("HELD: \"%1\"").arg(order.holdReason()));
    order.orderHold();
    if (!waitFor([&] { return order.holdButtonEnabled(); }) || order.hold())
        return 6;
    say(QStringLiteral("RELEASED"));
    printHistory(order);

    // The TONU dialog: the customer's fee and the driver's pay for the lost trip.
    auto *tonu = qobject_cast<OrderTonuModel *>(order.tonuModel());
    tonu->setCustomerRate(150);
    tonu->setDriverRate(75);
    tonu->setDriverChargeDate(QDate::currentDate());
    order.markTonu();
    if (!waitFor([&] { return !order.loading() && !tonu->processing(); }) || order.status() != OrderModel::Status::TONU)
        return 7;
    say(QStringLiteral("MARKED %1, tonu %2").arg(statusOf(order)).arg(order.tonu() ? "yes" : "no"));
    printHistory(order);

    order.orderRollBack(OrderModel::Status::Unassigned);
    if (!waitFor([&] { return order.rollBackButtonEnabled() && !order.loading(); })
        || order.status() != OrderModel::Status::Unassigned)
        return 8;
    say(QStringLiteral("ROLLED BACK to %1, truck \"%2\", tonu %3")
            .arg(statusOf(order), order.truckId())
            .arg(order.tonu() ? "yes" : "no"));
    printHistory(order);

    // The Bids tab of another order: the first bid still waiting is approved.
    OrderModel bidding;
    QObject::connect(&bidding, &EditModel::error, [](const QString &text) { say(QStringLiteral("    ERROR ") + text); });
    if (!open(bidding, arguments.at(6)))
        return 9;
    auto *bids = qobject_cast<HttpTableModel *>(bidding.bidsModel());
    QSignalSpy listed(bids, &HttpTableModel::rowsLoaded);
    bids->select();
    // The Bids tab's count follows the table's reset.
    if (!listed.wait(20000) || !waitFor([&] { return bidding.unapprovedBidsCount() > 0; }, 5000))
        return 10;
    QString bid;
    for (int row = 0; row < bids->rowCount() && bid.isEmpty(); ++row) {
        if (bids->value(row, QStringLiteral("status")).toString() == QLatin1String("Unapproved"))
            bid = bids->rowId(row);
    }
    say(QStringLiteral("OPENED order %1 (%2) with %3 open bids").arg(bidding.itemId(), statusOf(bidding)).arg(bidding.unapprovedBidsCount()));
    if (bid.isEmpty())
        return 11;
    bidding.approveBids(bid);
    if (!waitFor([&] { return bidding.approveBidsEnabled(); }) || bidding.status() != OrderModel::Status::Assigned)
        return 12;
    say(QStringLiteral("APPROVED bid %1: %2, carrier %3, gross pay %4")
            .arg(bid, statusOf(bidding), bidding.carrierId())
            .arg(bidding.targetCost(), 0, 'f', 2));
    printHistory(bidding);
    return 0;
}
