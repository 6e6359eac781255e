// A new order written through the order editor's model on the command line, as the
// order page drives it: signs in to a stand-in with the login model, opens a new
// order, picks its shipper, consignee and bill-to customer, types the rate, saves,
// then opens the saved order in a second editor and reads it back.
//
//   VELQUOR_DEMO_PASSWORD=... orderwalkclient http://127.0.0.1:8470 admin@northwind.example northwind-freight 1 2 1
//
// The last three arguments are the pickup and delivery location ids and the bill-to
// customer id. The password comes from VELQUOR_DEMO_PASSWORD, never from the command
// line. Standard output: one line "<step> <json>" for each step; the exit code is 0
// when the order was saved and read back.
#include "core/app/appinfo.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/session/loginmodel.h"
#include "gui/models/tenants/tenantslistmodel.h"

#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

void say(const char *step, const QJsonObject &values)
{
    const QByteArray line = QByteArray(step) + ' ' + QJsonDocument(values).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs the event loop until `done` holds or 20 s have passed.
bool waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

QJsonObject orderValues(OrderModel &order)
{
    QStringList sales;
    for (const auto &[name, value] : order.salesModel()->checkedItems())
        sales << name;
    return QJsonObject{{"id", order.itemId()},
                       {"isNew", order.isNew()},
                       {"pickupId", order.pickupId()},
                       {"pickupAddress", order.pickupAddress()},
                       {"pickupTimeZone", order.pickupTimeZone()},
                       {"pickupPhone", order.pickupPhone()},
                       {"deliveryId", order.deliveryId()},
                       {"deliveryAddress", order.deliveryAddress()},
                       {"deliveryTimeZone", order.deliveryTimeZone()},
                       {"pickupFrom", order.pickupFrom().toString(Qt::ISODate)},
                       {"pickupTo", order.pickupTo().toString(Qt::ISODate)},
                       {"billToCustomerId", order.billToCustomerId()},
                       {"sales", QJsonValue::fromVariant(sales)},
                       {"rate", order.rate()},
                       {"grossPay", order.targetCost()},
                       {"emptyMiles", order.emptyMiles()},
                       {"loadedMiles", order.loadedMiles()},
                       {"totalMiles", order.totalMiles()},
                       {"status", int(order.status())},
                       {"error", order.errorText()}};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    QCoreApplication::setApplicationVersion(QLatin1String(AppInfo::kVersion));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    if (arguments.size() != 7 || password.isEmpty()) {
        std::fprintf(stderr,
                     "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <company> <pickup id> <delivery id> "
                     "<customer id>\n",
                     argv[0]);
        return 2;
    }
    const QString tenant = arguments.at(3);

    // The sign-in page's road: the server, the user, the company chosen in the dialog.
    ConfigurationManager::instance().setValue(ConfigurationManager::ServerHost, arguments.at(1));
    LoginModel login;
    bool authorized = false;
    QString loginError;
    QObject::connect(&login, &LoginModel::authorized, [&] { authorized = true; });
    QObject::connect(&login, &LoginModel::error, [&](const QString &text) { loginError = text; });
    QObject::connect(&login, &LoginModel::tenantSelectionRequired, [&] {
        TenantsListModel *tenants = login.tenantsModel();
        for (int row = 0; tenants && row < tenants->rowCount(); ++row) {
            const QString id = tenants->index(row).data(TenantsListModel::IdRole).toString();
            if (id == tenant)
                login.selectTenant(id);
        }
    });
    login.setRemember(false);
    login.setEmail(arguments.at(2));
    login.setPassword(QString::fromUtf8(password));
    login.authorize();
    if (!waitFor([&] { return authorized || !loginError.isEmpty(); }) || !authorized) {
        std::fprintf(stderr, "Sign-in failed: %s\n", qPrintable(loginError));
        return 1;
    }
    say("SIGNED-IN",
        {{"tenant", ConfigurationManager::instance().getValue(ConfigurationManager::TenantName).toString()},
         {"OrderTargetCostPercent",
          ConfigurationManager::instance().getValue(ConfigurationManager::OrderTargetCostPercent).toString()}});

    // A new order, filled in as the General tab does.
    OrderModel order;
    QObject::connect(&order, &EditModel::error, [](const QString &text) { say("ERROR", {{"text", text}}); });
    QObject::connect(&order, &EditModel::warning, [](const QString &text) { say("WARNING", {{"text", text}}); });
    QObject::connect(&order, &OrderModel::saveWithoutRate, [&order] {
        say("QUESTION", {{"saveWithoutRate", true}});
        order.saveOrder(false);
    });
    order.load(QString());
    if (!waitFor([&] { return !order.loading(); }))
        return 1;
    say("NEW", orderValues(order));

    order.setPickupId(arguments.at(4));
    order.setDeliveryId(arguments.at(5));
    const QDateTime tomorrow(QDate::currentDate().addDays(1), QTime(8, 0));
    order.setPickupFrom(tomorrow);
    order.setDeliveryFrom(tomorrow.addDays(1));
    bool billingDone = false;
    QObject::connect(&order, &OrderModel::billingInfoLoaded, [&](bool loaded) { billingDone = loaded; });
    order.setBillToCustomerId(arguments.at(6));
    // The bill-to field hands over the customer's extra fields once it has read them.
    order.setBillingInfo(QStringLiteral("A"), QString(), 0, 0);
    order.setRate(1000);
    waitFor([&] { return billingDone && !order.pickupAddress().isEmpty() && !order.deliveryAddress().isEmpty(); });
    say("FILLED", orderValues(order));

    bool saved = false;
    bool savedOk = false;
    QObject::connect(&order, &EditModel::saved, [&](bool ok) {
        saved = true;
        savedOk = ok;
    });
    order.save();
    if (!waitFor([&] { return saved; }))
        return 1;
    say(savedOk ? "SAVED" : "NOT-SAVED", orderValues(order));
    if (!savedOk)
        return 1;

    // Opened again, as from the orders list.
    OrderModel reopened;
    reopened.load(order.itemId());
    if (!waitFor([&] { return !reopened.loading(); }))
        return 1;
    // The bill-to field reads the customer again and hands its extra fields over;
    // the location look-ups of the load answer after it.
    bool reopenedBilling = false;
    QObject::connect(&reopened, &OrderModel::billingInfoLoaded, [&](bool loaded) { reopenedBilling = loaded; });
    reopened.setBillingInfo(QStringLiteral("A"), QString(), 0, 0);
    waitFor([&] {
        return reopenedBilling && !reopened.pickupAddress().isEmpty() && !reopened.deliveryAddress().isEmpty();
    });
    say("REOPENED", orderValues(reopened));
    return reopened.errorText().isEmpty() ? 0 : 1;
}
