#pragma once

#include <QDate>
#include <QString>

namespace standin {

class CompanySettings;
class RecordStore;

// The demo payees of the settlement-generation page, in the tenant's main
// company with today's cutoff: drivers of the pay methods their editor offers,
// an owner-paid driver driving a co-driver leg, an unbilled and a held order, two
// carriers with finished loads and two staff users with flat payments (one paid
// through his own business). The figures they add up to are listed in
// server/README.md. The seeded driver, carrier and staff settlements get items
// attached, an owner-paid driver a settlement paired with the owner's, and the
// seeded driver a fuel-card transaction free to be added.
class SettlementDemo
{
public:
    static void seed(const RecordStore &store, CompanySettings *settings, const QString &tenant, QDate today);
    // The tenant's carrier settlements that hold no load, and with `drivers` its
    // driver settlements that hold nothing, hold what they were made for: a load of
    // the payee on a lane delivered on the settlement's cutoff day, paying what the
    // settlement came to (a driver his pay of it by his pay method, or his week's
    // flat salary).
    static void holdLoads(const RecordStore &store, const QString &tenant, bool drivers);

private:
    struct SavedOf
    {
        qint64 billedOrder = 0;
        qint64 ownerPaidDriver = 0;
    };
    static void seedSaved(const RecordStore &store, const QString &tenant, QDate today, const SavedOf &of);
};

} // namespace standin
