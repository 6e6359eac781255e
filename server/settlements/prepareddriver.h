#pragma once

#include "server/settlements/settlementcalculator.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

class RequestContext;

// One driver's settlement preparation as a request asks for it: the driver record,
// the invoicing company and cutoff date, the flat salary entered, and the open
// items the calculator finds with what they add up to for the driver and the owner.
class PreparedDriver
{
public:
    // Right "settlements" (else 403); a driver of the caller's tenant (else 404);
    // the company and the cutoff date as SettlementRequest reads them (else 400).
    // With `withSkipped` the items marked as paid are listed too; only the items of
    // `kinds` are read.
    static PreparedDriver read(RequestContext &ctx, qint64 driverId, const QJsonValue &company, const QJsonValue &cutoff,
                               bool withSkipped, double flatRate, double flatUnits,
                               SettlementCalculator::ItemKinds kinds = SettlementCalculator::kAllKinds);
    // The same from a preparation body: "settlementCompanyId", "cutoffDate",
    // "showHidden", "flatPaymentRate" and "flatPaymentUnits" (absent: -1, unset).
    static PreparedDriver read(RequestContext &ctx, qint64 driverId, const QJsonObject &body,
                               SettlementCalculator::ItemKinds kinds = SettlementCalculator::kAllKinds);

    bool hasOwner() const;
    qint64 ownerId() const;
    // The counted items' sums of the driver's (owner false) or the owner's settlement.
    SettlementCalculator::PayeeSums sums(bool owner) const;
    // The driver's active recurring charges, newest first.
    QList<QJsonObject> recurringCharges(RequestContext &ctx) const;
    // The settlement record these sums make (not stored): the driver's or the owner's,
    // paying the driver's pay-to vendor or the owner vendor: its name and bank data
    // (without a pay-to vendor, the driver's own).
    QJsonObject settlement(const SettlementCalculator::PayeeSums &sums, bool owner, QDate date) const;

    QJsonObject driver;
    QJsonObject payToVendor;   // the driver's "payToId", empty when none
    QJsonObject ownerVendor;   // the driver's "payToOwnerId", empty when none
    qint64 companyId = 0;
    QString companyName;
    QDate cutoff;
    double flatRate = -1;
    double flatUnits = -1;
    // What its fuel-card transactions cost the driver; the settlement keeps it.
    SettlementCalculator::FuelTerms fuel{};
    qint64 flatSalary = 0;   // cents
    SettlementCalculator::DriverPreparation items;
};

} // namespace standin
