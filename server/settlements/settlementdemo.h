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
// add up to are listed in server/README.md.
class SettlementDemo
{
public:
    static void seed(const RecordStore &store, CompanySettings *settings, const QString &tenant, QDate today);
};

} // namespace standin
