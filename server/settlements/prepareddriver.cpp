/*
 * Gathers what one driver's settlement preparation needs and turns it into the record of a
 * settlement. Both read() overloads end in the first one, which checks the right, loads the
 * driver, the company and the vendors, works out the flat salary and the fuel terms, and then has
 * the calculator list the open items. The result is a snapshot: sums() and settlement() work from
 * its fields, while recurringCharges() goes back to the store when called. settlement() takes the
 * sums from its caller, so both must be asked for with the same owner flag.
 */
#include "server/settlements/prepareddriver.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/settlements/settlementrequest.h"

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A number of the body; absent or null gives `absent`, anything else not finite is a 400.
double numberIn(const QJsonObject &body, const QString &key, double absent)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return absent;
    // A number sent as text ("12") is refused here too, not converted.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw ApiError(400, u"\"%1\" must be a number."_s.arg(key));
    return value.toDouble();
}

// Ids are kept as numbers or as text; a text that is no number gives 0, which the callers take as
// no record.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The stored full name wins; otherwise the two names are joined and trimmed, so that a missing one
// leaves no stray blank.
QString fullName(const QJsonObject &driver)
{
    const QString full = driver.value(u"driverFullName"_s).toString();
    if (!full.isEmpty())
        return full;
    return (driver.value(u"firstName"_s).toString() + u' ' + driver.value(u"lastName"_s).toString()).trimmed();
}

} // namespace

PreparedDriver PreparedDriver::read(RequestContext &ctx, qint64 driverId, const QJsonValue &company,
                                    const QJsonValue &cutoff, bool withSkipped, double flatRate, double flatUnits,
                                    SettlementCalculator::ItemKinds kinds)
{
    // Comes before any read, so that a caller without the right cannot tell an existing driver
    // from a missing one.
    SettlementRequest::requireRight(ctx);
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = SettlementRequest::fullScope(ctx);
    const std::optional<QJsonObject> driver = store.read(*store.catalogue().find(u"drivers"_s), scope, driverId);
    if (!driver)
        throw ApiError(404, u"There is no driver %1."_s.arg(driverId));
    PreparedDriver prepared;
    prepared.driver = *driver;
    prepared.companyId = SettlementRequest::companyOf(ctx, company);
    if (!cutoff.isString())
        throw ApiError(400, u"\"cutoffDate\" must be a date (yyyy-MM-dd)."_s);
    prepared.cutoff = SettlementRequest::dateOf(cutoff.toString());
    // Without a company, or with one the scope does not find, the name stays empty and the
    // preparation goes on.
    if (prepared.companyId > 0) {
        if (const auto record = store.read(*store.catalogue().find(u"companies"_s), scope, prepared.companyId))
            prepared.companyName = record->value(u"name"_s).toString();
    }
    const CollectionSchema &vendors = *store.catalogue().find(u"vendors"_s);
    // No id and a vendor that is not found both give an empty object, which settlement() takes as
    // having no vendor.
    const auto vendor = [&](const QString &key) {
        const qint64 id = idOf(driver->value(key));
        return id > 0 ? store.read(vendors, scope, id).value_or(QJsonObject()) : QJsonObject();
    };
    prepared.payToVendor = vendor(u"payToId"_s);
    prepared.ownerVendor = vendor(u"payToOwnerId"_s);
    prepared.flatRate = flatRate;
    prepared.flatUnits = flatUnits;
    // Gives 0 unless the driver is paid by flat salary and both numbers are 0 or more, so the
    // unset -1 means no salary. A rate of 1200 with 1 unit makes 120000 cents.
    prepared.flatSalary = SettlementCalculator::flatSalary(*driver, flatRate, flatUnits);
    prepared.fuel = SettlementRequest::fuelTerms(ctx, prepared.companyId);
    prepared.items = SettlementRequest::calculator(ctx, prepared.companyId, prepared.cutoff).prepareDriver(*driver, withSkipped, kinds);
    return prepared;
}

PreparedDriver PreparedDriver::read(RequestContext &ctx, qint64 driverId, const QJsonObject &body,
                                    SettlementCalculator::ItemKinds kinds)
{
    const QJsonValue hidden = body.value(u"showHidden"_s);
    if (!hidden.isUndefined() && !hidden.isNull() && !hidden.isBool())
        throw ApiError(400, u"\"showHidden\" must be true or false."_s);
    // An absent or null "showHidden" reads as false, so skipped items are listed on request only.
    return read(ctx, driverId, body.value(u"settlementCompanyId"_s), body.value(u"cutoffDate"_s), hidden.toBool(),
                numberIn(body, u"flatPaymentRate"_s, -1), numberIn(body, u"flatPaymentUnits"_s, -1), kinds);
}

qint64 PreparedDriver::ownerId() const
{
    const QJsonValue owner = driver.value(u"payToOwnerId"_s);
    return owner.isString() ? owner.toString().toLongLong() : owner.toInteger();
}

bool PreparedDriver::hasOwner() const
{
    return ownerId() > 0;
}

SettlementCalculator::PayeeSums PreparedDriver::sums(bool owner) const
{
    // The flat salary is handed over for both sides; the calculator adds it to the driver's sums
    // only.
    return SettlementCalculator::sums(items, owner, flatSalary);
}

QList<QJsonObject> PreparedDriver::recurringCharges(RequestContext &ctx) const
{
    const RecordStore &store = RecordAccess::store(ctx);
    QList<QJsonObject> plans;
    for (const QJsonObject &plan : store.readByKey(*store.catalogue().find(u"driver-recurring-charges"_s),
                                                   SettlementRequest::fullScope(ctx), u"driverId"_s,
                                                   {driver.value(u"id"_s).toInteger()})) {
        // Only an explicit false switches a plan off; a missing or non-boolean "active" keeps it
        // in the list.
        if (!plan.value(u"active"_s).isBool() || plan.value(u"active"_s).toBool())
            plans.append(plan);
    }
    std::sort(plans.begin(), plans.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"id"_s).toInteger() > b.value(u"id"_s).toInteger();
    });
    return plans;
}

// The record keeps the flat rate and units as entered because
// SettlementCalculator::flatSettlements works the flat salary out from them again; an unset -1
// counts there as none paid. An invalid `date` is stored as null.
QJsonObject PreparedDriver::settlement(const SettlementCalculator::PayeeSums &sums, bool owner, QDate date) const
{
    // Whom it pays: the vendor whose bank data it keeps, else the driver record's copy of a name.
    const QJsonObject &vendor = owner ? ownerVendor : payToVendor;
    // If this ends up empty, "payToName" below takes the driver's full name.
    const QString payTo = !vendor.isEmpty() ? SettlementRequest::vendorName(vendor)
                          : owner           ? driver.value(u"payToOwnerName"_s).toString()
                                            : driver.value(u"payToName"_s).toString();
    const QJsonValue payToId = driver.value(u"payToId"_s);
    // The figures go in first, then the descriptive fields, then the bank data; insert() replaces,
    // so on an equal key the later one wins.
    QJsonObject record = sums.record();
    const QJsonObject about{
        {u"driverId"_s, driver.value(u"id"_s)},
        {u"type"_s, owner ? u"Owner"_s : u"Driver"_s},
        {u"name"_s, fullName(driver)},
        {u"payToName"_s, payTo.isEmpty() ? fullName(driver) : payTo},
        {u"vendorId"_s, owner ? ownerId() : (payToId.isString() ? payToId.toString().toLongLong() : payToId.toInteger())},
        {u"companyName"_s, companyName},
        {u"invoicingCompanyId"_s, companyId},
        {u"date"_s, date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue()},
        {u"cutoffDate"_s, cutoff.toString(Qt::ISODate)},
        {u"flatPaymentRate"_s, flatRate},
        {u"flatPaymentUnits"_s, flatUnits},
        {u"payMethod"_s, driver.value(u"payMethod"_s)},
        {u"driverType"_s, driver.value(u"type"_s)},
        {u"taxForm"_s, driver.value(u"taxForm"_s)},
        {u"fuelWithoutFees"_s, fuel.withoutFees},
        {u"fuelWithoutDiscount"_s, fuel.withoutDiscount},
    };
    for (auto it = about.constBegin(); it != about.constEnd(); ++it)
        record.insert(it.key(), it.value());
    // For the owner an empty object stands in for the driver, so that the driver's own bank data
    // does not end up on what the owner is paid.
    const QJsonObject bank = SettlementRequest::bankData(vendor, owner ? QJsonObject() : driver);
    for (auto it = bank.constBegin(); it != bank.constEnd(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

} // namespace standin
