#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace standin {

class RecordStore;
class Router;

// The fuel-tax report "reports/ifta" and the trucks' short list of the reports
// ("trucks/short-list"). Miles come from a made-up log of every truck and day
// (or from an uploaded ELD file), fuel from the trucks' fuel-card transactions
// ("state", "quantity" in gallons), tax from a demo table of rates per state.
class IftaReportRoutes
{
public:
    struct StateMiles
    {
        QString state;
        double miles = 0.0;
    };
    struct TaxRate
    {
        double rate = 0.0;
        double surcharge = 0.0;
    };

    static void install(Router &router);

    // The miles a truck drove by state on the leg it picked up on day; none on
    // an idle day. The same truck and day always give the same miles.
    static QList<StateMiles> loggedMiles(qint64 truckId, QDate day);
    // The day that leg was delivered: the pickup day or the next.
    static QDate deliveryDay(qint64 truckId, QDate day);
    // The demo tax rate of a state; zero for a state outside the table.
    static TaxRate taxRate(const QString &state);
    // Fuel purchases of the tenant's trucks over the days before today, in the
    // states the log has them drive.
    static void seedDemo(const RecordStore &store, const QString &tenant, QDate today);
};

} // namespace standin
