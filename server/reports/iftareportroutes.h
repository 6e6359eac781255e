#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace standin {

class RecordStore;
class RequestContext;
class Router;

// The fuel-tax report "reports/ifta", the mileage report "reports/mileage" and the
// trucks' short list of the reports ("trucks/short-list"). A truck's miles come
// from its ELD log ("eld-truck-miles") where it holds days of the period, else
// from its own legs split by the states they run through (or from an uploaded ELD
// file); fuel from the trucks' fuel-card transactions ("state", "quantity" in
// gallons), tax from a demo table of rates per state.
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

    // The miles of one leg ("movements" record) by state: its measured route's
    // shares, else along the way between its places, else evenly between their
    // states; none when its places name no state.
    static QMap<QString, double> legMilesByState(RequestContext &ctx, const QJsonObject &leg);

    // The demo tax rate of a state; a made-up default for a state outside the table.
    static TaxRate taxRate(const QString &state);
    // The ELD log of the tenant's trucks over the days before today, made up.
    static void seedDemoLog(const RecordStore &store, const QString &tenant, QDate today);
    // Fuel purchases of the tenant's trucks over the days before today, in the
    // states their log has them drive.
    static void seedDemo(const RecordStore &store, const QString &tenant, QDate today);
};

} // namespace standin
