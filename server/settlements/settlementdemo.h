#pragma once

#include <QDate>
#include <QString>

namespace standin {

class CompanySettings;
class RecordStore;

// The demo payees of the settlement-generation page, in the tenant's main
// company with today's cutoff: a driver for every pay method, an owner-paid
// driver driving a co-driver leg, an unbilled and a held order, two carriers
// with finished loads and two staff users with flat payments. The figures they
// add up to are listed in server/README.md. The seeded driver, carrier and staff
// settlements get items attached, an owner-paid driver a settlement paired with
// the owner's, and the seeded driver a fuel-card transaction free to be added.
class SettlementDemo
{
public:
    static void seed(const RecordStore &store, CompanySettings *settings, const QString &tenant, QDate today);

private:
    struct SavedOf
    {
        qint64 billedOrder = 0;
        qint64 ownerPaidDriver = 0;
    };
    static void seedSaved(const RecordStore &store, const QString &tenant, QDate today, const SavedOf &of);
};

} // namespace standin
