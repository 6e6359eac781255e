#include "server/catalogue/accountingcollections.h"

#include "server/catalogue/fleetcollections.h"
#include "server/expresscodes/expresscoderoutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordcodec.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/settleditems.h"

#include <QDateTime>
#include <QJsonObject>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// A driver charge raised for a maintenance record.
bool namesMaintenance(const QJsonObject &charge)
{
    const QJsonValue id = charge.value(u"maintenanceId"_s);
    return (id.isDouble() ? qint64(id.toDouble()) : id.toString().toLongLong()) > 0;
}

// A charge's "maintenanceId" is empty (null, 0 or "") or the id of a maintenance
// record of the caller's tenant; anything else is refused before it is stored.
void checkMaintenanceLink(RequestContext &ctx, const QJsonObject &body)
{
    if (!body.contains(u"maintenanceId"_s))
        return;
    const QJsonValue value = body.value(u"maintenanceId"_s);
    if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().isEmpty()))
        return;
    bool isNumber = value.isDouble();
    qint64 id = 0;
    if (isNumber) {
        const double number = value.toDouble();
        isNumber = number == double(qint64(number));
        id = qint64(number);
    } else if (value.isString()) {
        id = value.toString().toLongLong(&isNumber);
    }
    if (isNumber && id == 0)
        return;
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema *maintenances = store.catalogue().find(u"maintenances"_s);
    if (!isNumber || id < 0 || !maintenances || !store.exists(*maintenances, RecordAccess::scope(ctx), id))
        throw ApiError(422, u"\"maintenanceId\" names no maintenance record of this company."_s);
}

bool isNegativelySettled(const QJsonObject &charge)
{
    return charge.value(u"negativeSettlementId"_s).toVariant().toLongLong() > 0;
}

// The condition of a code's "user" filter: no user linked to the code, or the
// given one among them, named by the id of his users record (the id the sign-in
// gives the client).
QString codeUsersMatch(const QString &path)
{
    const QString linked = u"SELECT 1 FROM record_links l WHERE l.tenant_id = t.tenant_id AND l.from_path = '%1' "
                           u"AND l.segment = 'users' AND l.from_id = t.id"_s.arg(path);
    return u"(NOT EXISTS (%1) OR EXISTS (%1 AND l.to_id = ?))"_s.arg(linked);
}

// {"hasOwner"}: whether the record's driver is paid through an owner.
QJsonObject driverOwnerExtraData(const RecordStore &store, const QString &tenant, const QJsonObject &record)
{
    const CollectionSchema &drivers = *store.catalogue().find(u"drivers"_s);
    RecordScope plain;
    plain.tenant = tenant;
    const qint64 driverId = qint64(record.value(u"driverId"_s).toDouble());
    const std::optional<QJsonObject> driver = driverId > 0 ? store.read(drivers, plain, driverId) : std::nullopt;
    const QJsonValue owner = driver ? driver->value(u"payToOwnerId"_s) : QJsonValue();
    const qint64 ownerId = owner.isDouble() ? qint64(owner.toDouble()) : owner.toString().toLongLong();
    return QJsonObject{{u"hasOwner"_s, ownerId > 0}};
}

// {"hasOwner", "originalTransaction"}: a transaction imported from a fuel-card
// provider also gives the provider's own record, made of the provider's keys the
// row keeps under the row's id; a transaction typed by hand has none.
QJsonObject fuelCardTransactionExtraData(const RecordStore &store, const QString &tenant, const QJsonObject &record)
{
    QJsonObject extra = driverOwnerExtraData(store, tenant, record);
    const QString provider = record.value(u"provider"_s).toString();
    if (provider.isEmpty() || provider == u"None"_s)
        return extra;
    // The stored row only: the related records merged in beside it are no provider's keys.
    QJsonObject original;
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!it.key().contains(u'.') && !it->isObject() && !it->isArray())
            original.insert(it.key(), it.value());
    }
    // A provider's key named like one of the record's links or the names they give is
    // kept apart from them: Pilot Flying J's "driver" (the driver number of its card) as
    // "providerDriver", the driver's name on a provider's statement as "providerDriverName".
    if (original.contains(u"providerDriver"_s))
        original.insert(u"driver"_s, original.take(u"providerDriver"_s));
    if (original.contains(u"providerDriverName"_s))
        original.insert(u"driverName"_s, original.take(u"providerDriverName"_s));
    extra.insert(u"originalTransaction"_s, original);
    return extra;
}

// A record that came from a provider (its `providerKey` names the provider's record
// or account) keeps the provider's dates: a write sending another instant is refused.
void checkProviderDates(const QJsonObject &before, const QJsonObject &body, const QString &providerKey,
                        const QStringList &dates, const QString &message)
{
    if (before.isEmpty() || qint64(before.value(providerKey).toDouble()) <= 0)
        return;
    for (const QString &date : dates) {
        if (!body.contains(date))
            continue;
        const QDateTime sent = QDateTime::fromString(body.value(date).toString(), Qt::ISODateWithMs);
        const QDateTime stored = QDateTime::fromString(before.value(date).toString(), Qt::ISODateWithMs);
        if (sent != stored)
            throw ApiError(400, message);
    }
}

// How many order statuses a code's "moveStatuses" list names.
QString moveStatusCount()
{
    return u"CASE WHEN json_valid(t.\"moveStatuses\") THEN json_array_length(t.\"moveStatuses\") ELSE 0 END"_s;
}

// Types an account keeps once it has them.
bool isLockedType(const QString &type)
{
    return type == u"AccountsPayable"_s || type == u"AccountsReceivable"_s || type == u"Equity"_s;
}

// A linked account, or one of a locked type, keeps its class and type.
void checkAccountWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body)
{
    if (before.isEmpty())
        return;
    const bool locked = !before.value(u"qbListId"_s).toString().isEmpty()
                        || isLockedType(before.value(u"accountType"_s).toString());
    if (!locked)
        return;
    const CollectionSchema &schema = *RecordAccess::store(ctx).catalogue().find(u"accounts"_s);
    for (const QString &name : {u"accountClass"_s, u"accountType"_s}) {
        if (!body.contains(name))
            continue;
        const QJsonValue sent = RecordCodec::keyOf(*schema.field(name), body.value(name));
        if (sent.toString() != before.value(name).toString())
            throw ApiError(409, u"The account is linked to the accounting package or of a locked type: "
                                u"its class and type cannot be changed."_s);
    }
}

// The unit number of the record's truck or trailer, the full name of its driver.
// An item's settlement skip mark: none stored reads as 0, not skipped.
const QString kSkipMark = u"settlementSkipped"_s;
const QString kSkipMatch = u"IFNULL(t.\"settlementSkipped\", 0) = ?"_s;

// The view key of a collection whose records a settlement takes: its own right,
// or the settlement editor's, whose pick lists offer them.
QString pickedBySettlements(const QString &viewKey)
{
    return RightsGuard::anyOf({viewKey, u"settlements_edit"_s});
}

QString unitNumber(const QString &table, const QString &key)
{
    return u"SELECT u.\"unitNumber\" FROM %1 u WHERE u.id = t.\"%2\" AND u.tenant_id = t.tenant_id"_s.arg(table, key);
}

QString driverFullName()
{
    return u"SELECT COALESCE(NULLIF(d.\"driverFullName\", ''), TRIM(COALESCE(d.\"firstName\", '') || ' ' || "
           u"COALESCE(d.\"lastName\", ''))) FROM rec_drivers d WHERE d.id = t.\"driverId\" "
           u"AND d.tenant_id = t.tenant_id"_s;
}

} // namespace

QString AccountingCollections::accountColumn(const QString &column)
{
    return u"SELECT a.\"%1\" FROM rec_accounts a WHERE a.id = t.\"accountId\" AND a.tenant_id = t.tenant_id"_s
        .arg(column);
}

QString AccountingCollections::accountCompanyName()
{
    return u"SELECT c.\"name\" FROM rec_accounts a JOIN rec_companies c ON c.id = a.\"companyId\" "
           u"AND c.tenant_id = a.tenant_id WHERE a.id = t.\"accountId\" AND a.tenant_id = t.tenant_id"_s;
}

void AccountingCollections::declare(CollectionCatalogue &catalogue)
{
    // "moveStatuses": the order statuses (numbers) an order must be in for the code
    // to apply, none for any; "users": the staff users who may use it, none for all
    // (linked records, read as [{"id", "name"}] and set from a save's [{"id"}]).
    catalogue.declare(u"charges-codes"_s).sort(u"id"_s)
        .fields(u"name active:bool requireOrderNumber:bool type description accountId moveStatuses:json"_s)
        .computed(u"invoicingCompanyId:int"_s, accountColumn(u"companyId"_s))
        .computed(u"invoicingCompany"_s, accountCompanyName())
        .computed(u"expenseAccount"_s, accountColumn(u"name"_s))
        .keyedCodes(u"type"_s, u"0=None 1=Deduction 2=Reimbursement 3=Earnings"_s)
        // How many order statuses limit the code: 0 when it applies to any.
        .computed(u"emptyOrderStatus:int"_s, moveStatusCount())
        // "user" = <the caller's id>: codes open to every user or listing the caller;
        // a caller asks for no other user's codes.
        .computed(u"user:int"_s, u"NULL"_s, codeUsersMatch(u"charges-codes"_s))
        .callerOnlyMatch(u"user"_s)
        // The driver charges report narrows to a code the user may use.
        .namesFor(u"charges_report"_s, u"id name active user"_s)
        // An order's accessorial books its drivers' pay parts to a code, found by its
        // editors with the order rights alone.
        .namesFor(u"orders_edit"_s, u"id name active user type accountId invoicingCompanyId emptyOrderStatus"_s)
        // So does a charge of a driver or a staff user, by its editors.
        .namesFor(u"driver-charges driver-recurring-charges user-charges"_s,
                  u"id name active user type accountId invoicingCompanyId emptyOrderStatus requireOrderNumber"_s)
        .sameAs(u"descriptionShort"_s, u"description"_s)
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .toOne(u"company"_s, u"companies"_s, u"invoicingCompanyId"_s);
    // The users a code names, as those who may view the codes see them.
    catalogue.declare(u"charges-code-users"_s).rights(u"charges_codes"_s).internal().sort(u"name"_s)
        .viewOf(u"users"_s)
        .fields(u"name"_s);
    catalogue.linkSetByBody(u"charges-codes"_s, u"users"_s, u"charges-code-users"_s, u"users"_s);

    // The accounting connections of the invoicing companies, one per company:
    // "type" "Desktop" or "Online"; an online one names its QuickBooks company
    // ("realmId") and is "loggedIn" while its sign-in is in force. The access
    // tokens are never stored here: "quickbooks-providers/<id>/token" issues them;
    // the refresh token a sign-in leaves is write-only. Runs read the staff
    // paycheck account as "paycheckAccountIdStaff", the editor as
    // "paycheckStaffAccountId". Writes are the administrators'.
    const QString administrators = RightsGuard::administratorKey();
    catalogue.declare(u"quickbooks-providers"_s).rightKey(u"quickbooks"_s).sort(u"id"_s)
        .rightKey(u"add"_s, administrators)
        .rightKey(u"edit"_s, administrators)
        .rightKey(u"delete"_s, administrators)
        .fields(u"name companyId type sandbox:bool rewriteExisting:bool realmId:text loggedIn:bool "
                u"generateInvoice:bool useChecks:bool bankAccount:text invoiceMemo:text invoiceItem:text "
                u"invoiceItemOwner:text invoiceItemLease:text "
                u"fuelCardsAccountId fuelCardsOwnerAccountId fuelCardsLeaseAccountId "
                u"moneyCodesAccountId moneyCodesOwnerAccountId moneyCodesLeaseAccountId "
                u"tollsAccountId tollsOwnerAccountId tollsLeaseAccountId "
                u"paycheckAccountId paycheckOwnerAccountId paycheckLeaseAccountId "
                u"paycheckStaffAccountId chargesStaffAccountId"_s)
        .keyedCodes(u"type"_s, u"0=Desktop 1=Online"_s)
        .secrets(u"refreshToken"_s)
        .sameAs(u"paycheckAccountIdStaff"_s, u"paycheckStaffAccountId"_s)
        .index(u"companyId"_s)
        // The QuickBooks sandbox is the service operator's switch.
        .checkWrite([](RequestContext &ctx, const QJsonObject &before, const QJsonObject &body) {
            if (body.contains(u"sandbox"_s) && !ctx.session.staff
                && body.value(u"sandbox"_s).toBool() != before.value(u"sandbox"_s).toBool())
                throw ApiError(403, u"Only the service's staff may change \"sandbox\"."_s);
        })
        .toOne(u"company"_s, u"companies"_s, u"companyId"_s);

    catalogue.declare(u"wire-codes"_s).sort(u"id"_s)
        .fields(u"name active:bool requireOrderNumber:bool description addToSettlement:bool accountId "
                u"moveStatuses:json"_s)
        .computed(u"invoicingCompanyId:int"_s, accountColumn(u"companyId"_s))
        .computed(u"invoicingCompany"_s, accountCompanyName())
        .computed(u"expenseAccount"_s, accountColumn(u"name"_s))
        .computed(u"user:int"_s, u"NULL"_s, codeUsersMatch(u"wire-codes"_s))
        // The company of the expense account; whether order statuses limit the
        // code (1) or not, and how many do.
        .computed(u"expenseAccountCompanyId:int"_s, accountColumn(u"companyId"_s))
        .computed(u"fullOrderStatus:int"_s, u"CASE WHEN (%1) > 0 THEN 1 ELSE 0 END"_s.arg(moveStatusCount()))
        .computed(u"emptyOrderStatus:int"_s, moveStatusCount())
        .sameAs(u"descriptionShort"_s, u"description"_s)
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .toOne(u"company"_s, u"companies"_s, u"invoicingCompanyId"_s);
    catalogue.declare(u"wire-code-users"_s).rights(u"wire_codes"_s).internal().sort(u"name"_s)
        .viewOf(u"users"_s)
        .fields(u"name"_s);
    catalogue.linkSetByBody(u"wire-codes"_s, u"users"_s, u"wire-code-users"_s, u"users"_s);

    // Classes and types travel as key texts ("Liability", "LongTermLiability");
    // "qbListId": the entry of the accounting package the account is linked to.
    catalogue.declare(u"accounts"_s).sort(u"id"_s)
        .fields(u"name accountClass accountType accountNumber accountName active:bool parentId companyId "
                u"qbListId:text"_s)
        .computed(u"companyName"_s, u"SELECT c.\"name\" FROM rec_companies c WHERE c.id = t.\"companyId\" "
                                    u"AND c.tenant_id = t.tenant_id"_s)
        .computed(u"parentName"_s, u"SELECT p.\"name\" FROM rec_accounts p WHERE p.id = t.\"parentId\" "
                                   u"AND p.tenant_id = t.tenant_id"_s)
        .keyedCodes(u"accountClass"_s, u"0=None 1=Asset 2=Equity 3=Expense 4=Liability 5=Revenue"_s)
        .keyedCodes(u"accountType"_s, u"0=None 1=Expense 2=OtherExpense 3=Income 4=OtherIncome 5=CostOfGoodsSold "
                                      u"6=FixedAsset 7=OtherAsset 8=OtherCurrentAsset 9=LongTermLiability "
                                      u"10=OtherCurrentLiability 11=Bank 12=AccountsReceivable 13=Equity "
                                      u"14=AccountsPayable 15=CreditCard"_s)
        // The expense account of an accessorial's pay part, picked by the order's editors;
        // so is the account of a charge, a maintenance or a code, by its own.
        .namesFor(u"orders_edit"_s, u"id name companyId accountType active"_s)
        .namesFor(u"driver-recurring-charges user-charges carrier-charges truck-charges trailer-charges maintenances "
                  u"charges-codes wire-codes express-codes"_s,
                  u"id name companyId accountType active"_s)
        .extraData([](const RecordStore &, const QString &, const QJsonObject &account) {
            return QJsonObject{{u"qbListId"_s, account.value(u"qbListId"_s).toString()}};
        })
        .checkWrite(&checkAccountWrite)
        .toOne(u"company"_s, u"companies"_s, u"companyId"_s)
        .toOne(u"parent"_s, u"accounts"_s, u"parentId"_s);

    // The items settlements take keep what they were settled with while one holds them (SettledItems).
    catalogue.declare(u"express-codes"_s).sort(u"issuedDate||DESC"_s)
        .rightKey(u"view"_s, pickedBySettlements(u"express_codes_view"_s))
        .fields(u"refNumber invoicingCompany expenseAccount wireCodeName code driverName orderId "
                u"issuedDate:date originalAmount:real amountUsed:real fee:real total:real "
                u"void:bool createdByName settlementId truckUnitNumber comments providerId "
                u"providerName providerType driverGroupNames driverId accountId wireCodeId truckId "
                u"payToOwner:bool stopId expiration:datetime updatedAt:datetime status locationName settlementSkipped:int"_s)
        // A Relay code's state as the provider reports it.
        .keyedCodes(u"status"_s, u"0=Active 1=Used 2=Inactive"_s)
        // The company of its account, none without one (a settlement's pick list asks for it).
        .computed(u"invoicingCompanyId:int"_s, accountColumn(u"companyId"_s))
        .extraData(&driverOwnerExtraData)
        .checkWrite(SettledItems::writeCheck(u"express-codes"_s, &ExpressCodeRoutes::checkWrite))
        .checkDelete(SettledItems::deleteCheck(u"express-codes"_s))
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .toOne(u"wireCode"_s, u"wire-codes"_s, u"wireCodeId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        .toOne(u"provider"_s, u"express-code-providers"_s, u"providerId"_s)
        // The wire code and the account it came through, by their names as they are now.
        .follows(u"wireCodeName"_s, u"wireCodeId"_s, u"wire-codes"_s, u"name"_s)
        .follows(u"providerName"_s, u"providerId"_s, u"express-code-providers"_s, u"name"_s)
        // The driver and truck it was issued for, as they are named now.
        .follows(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .equalityMatch(kSkipMark, kSkipMatch);
    catalogue.linkSetByBody(u"express-codes"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // Enumerations are stored as key texts and accepted as their numbers too.
    catalogue.declare(u"driver-recurring-charges"_s).rights(u"recurring_charges"_s).sort(u"id||DESC"_s)
        .fields(u"date:date dateFrom:date collectDataFrom:date dateTo:date type subtype rate:real recurring "
                u"deductionDay description balance:real remainingBalance:real driverId accountId "
                u"truckId trailerId active:bool chargesCodeId countLimit:int rateLimit:real fixedCharge:real "
                u"ratePerMile:real ownerCharge:bool pauseDuringPto:bool showBalanceInSettlement:bool"_s)
        .computed(u"driverName"_s, driverFullName())
        .computed(u"truckName"_s, unitNumber(u"rec_trucks"_s, u"truckId"_s))
        .computed(u"trailerName"_s, unitNumber(u"rec_trailers"_s, u"trailerId"_s))
        .computed(u"invoicingCompany"_s, accountCompanyName())
        .computed(u"expenseAccount"_s, accountColumn(u"name"_s))
        .keyedCodes(u"type"_s, u"0=None 1=Deduction 2=Reimbursement 3=Earnings"_s)
        .keyedCodes(u"subtype"_s, u"0=None 1=EquipmentLeasingMiles 2=Escrow 3=EquipmentLeasingOdometer 4=Reefer "
                                  u"5=Advance 6=PercentGrossPay"_s)
        .keyedCodes(u"recurring"_s, u"0=None 1=Weekly 2=Biweekly 3=Monthly 4=OneTime"_s)
        .keyedCodes(u"deductionDay"_s, u"0=None 1=Monday 2=Tuesday 3=Wednesday 4=Thursday 5=Friday 6=Saturday "
                                       u"7=Sunday"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .childOf(u"drivers"_s, u"driverId"_s, u"recurring-charges"_s)
        // A new charge that does not say otherwise is active until it is deactivated.
        .changed([](RequestContext &ctx, const QJsonObject &before, const QJsonObject &after) {
            if (!before.isEmpty() || after.isEmpty() || !after.value(u"active"_s).isNull())
                return;
            RecordStore &store = RecordAccess::store(ctx);
            store.update(*store.catalogue().find(u"driver-recurring-charges"_s), RecordAccess::scope(ctx),
                         after.value(u"id"_s).toInteger(), {{u"active"_s, true}}, RecordAccess::author(ctx));
        });

    CollectionSchema &fuelCards = catalogue.declare(u"fuel-cards"_s).sort(u"id"_s)
        .fields(u"cardNumber rfid driverName truckUnitNumber provider active:bool driverId truckId"_s)
        // The drivers' and trucks' lists read the numbers each holds.
        .index(u"driverId"_s)
        .index(u"truckId"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s);
    FleetCollections::unitNames(fuelCards);

    catalogue.declare(u"fuel-card-transactions"_s).sort(u"transactionDate||DESC"_s)
        .rightKey(u"view"_s, pickedBySettlements(u"fuel_card_transactions_view"_s))
        .fields(u"cardNumber transactionDate:datetime invoice unit driverName truckUnitNumber "
                u"companyName locationName city state item type yourUnitPrice:real "
                u"retailUnitPrice:real quantity:real amount:real fees:real discount:real "
                u"provider providerName settlementId driverGroupNames driverId truckId "
                u"fuelCardTransactionId originalDiscount:real payToOwner:bool paidByDriver:bool settlementSkipped:int"_s)
        // What the provider charged: the amount with its fees, less the discount.
        .computed(u"total:real"_s, u"ROUND(IFNULL(t.\"amount\", 0) + IFNULL(t.\"fees\", 0) - IFNULL(t.\"discount\", 0), 2)"_s)
        // The driver and truck it is booked to, as they are named now.
        .follows(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        // Its editor reads the driver's fuel-card deduction and owner with the record.
        .alwaysRelated(u"driver"_s)
        .extraData(&fuelCardTransactionExtraData)
        // One imported from a provider keeps the provider's date.
        .checkWrite(SettledItems::writeCheck(u"fuel-card-transactions"_s, [](RequestContext &, const QJsonObject &before,
                                                                            const QJsonObject &body) {
            checkProviderDates(before, body, u"fuelCardTransactionId"_s, {u"transactionDate"_s},
                               u"The date of a transaction from a fuel-card provider cannot be changed."_s);
        }))
        .checkDelete(SettledItems::deleteCheck(u"fuel-card-transactions"_s))
        .index(u"transactionDate"_s)
        .equalityMatch(kSkipMark, kSkipMatch);
    catalogue.linkSetByBody(u"fuel-card-transactions"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // A toll from a toll provider ("providerId") keeps the provider's dates. Its
    // editor reads the driver's toll deduction and owner with the record.
    catalogue.declare(u"tolls"_s).sort(u"postDate"_s)
        .rightKey(u"view"_s, pickedBySettlements(u"tolls_view"_s))
        .fields(u"transactionDate:datetime postDate:datetime transponder driverName "
                u"truckUnitNumber location plaza amount:real facilityAgency settlementId "
                u"providerType providerName driverGroupNames driverId truckId providerId payToOwner:bool "
                u"settlementSkipped:int"_s)
        // Its driver and truck as they are named now.
        .follows(u"driverName"_s, u"driverId"_s, u"drivers"_s, u"driverFullName"_s)
        .follows(u"truckUnitNumber"_s, u"truckId"_s, u"trucks"_s, u"unitNumber"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"truck"_s, u"trucks"_s, u"truckId"_s)
        .alwaysRelated(u"driver"_s)
        .extraData(&driverOwnerExtraData)
        .checkWrite(SettledItems::writeCheck(u"tolls"_s, [](RequestContext &, const QJsonObject &before, const QJsonObject &body) {
            checkProviderDates(before, body, u"providerId"_s, {u"transactionDate"_s, u"postDate"_s},
                               u"The dates of a toll from a toll provider cannot be changed."_s);
        }))
        .checkDelete(SettledItems::deleteCheck(u"tolls"_s))
        .index(u"transponder transactionDate"_s)
        .equalityMatch(kSkipMark, kSkipMatch);
    catalogue.linkSetByBody(u"tolls"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // Settlements are made by those who generate them; the history has no add right.
    catalogue.declare(u"settlements"_s).sort(u"id||DESC"_s)
        .rightKey(u"add"_s, u"settlements"_s)
        .fields(u"driverId name type companyName date:date cutoffDate:date total:real "
                u"qbExport:bool emailSentDate:datetime vendorId payToName paycheck:real "
                u"driverChargesDeductions:real driverChargesReimbursements:real "
                u"driverChargesEarnings:real fuelCards:real moneyCodes:real tolls:real "
                u"accountNumber routingNumber driverType grossTotal:real payMethod taxForm "
                u"driverGroupNames carrierId userId scheduledJobID:int invoicingCompanyId:int"_s)
        .index(u"scheduledJobID"_s)
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"carrier"_s, u"carriers"_s, u"carrierId"_s)
        .toOne(u"user"_s, u"users"_s, u"userId"_s);

    // The settlements tab of a driver, carrier and staff user editor, read with the owner's right.
    const QString settlementFields = u"date:date cutoffDate:date emailSentDate:datetime total:real type "
                                     u"companyName vendorId invoicingCompanyId driverId carrierId userId"_s;
    catalogue.declare(u"driver-settlements"_s).rights(u"drivers"_s).sort(u"id||DESC"_s).readOnly()
        .fields(settlementFields).viewOf(u"settlements"_s)
        .childOf(u"drivers"_s, u"driverId"_s, u"settlements"_s);
    catalogue.declare(u"carrier-settlements"_s).rights(u"carriers"_s).sort(u"id||DESC"_s).readOnly()
        .fields(settlementFields).viewOf(u"settlements"_s)
        .childOf(u"carriers"_s, u"carrierId"_s, u"settlements"_s);
    catalogue.declare(u"user-settlements"_s).rights(u"users"_s).sort(u"id||DESC"_s).readOnly()
        .fields(settlementFields).viewOf(u"settlements"_s)
        .childOf(u"users"_s, u"userId"_s, u"settlements"_s);

    // Seen with "drivers_charges"; changed by those who edit driver charges, give
    // orders extra pay or work on settlements; deleted with "drivers_charges_delete".
    const QString driverChargeWriters =
        RightsGuard::anyOf({u"drivers_charges_edit"_s, u"orders_extra_pay"_s, u"settlements"_s});
    // A charge booked against a claim or a maintenance is also written and deleted by
    // those who edit claims or maintenances, an order's extra pay deleted by those who
    // give it: the keys admit them, the checks below keep each of them to the charges
    // of their own record.
    const QString driverChargeDeleters = u"drivers_charges_delete"_s;
    const QString claimWriter = u"claims_edit"_s;
    const QString maintenanceEditors = u"maintenances_edit"_s;
    const QString extraPayWriters = u"orders_extra_pay"_s;
    catalogue.declare(u"driver-charges"_s).sort(u"date||DESC"_s)
        .fields(u"date:date type subtype expenseAccount mileage:real engineHours rate:real "
                u"recurringChargeId orderId description payTo driverGroupNames driverId accountId "
                u"ownerCharge:bool chargesCodeId claimId maintenanceId settlementId negativeSettlementId qbListId:text "
                u"settlementSkipped:int"_s)
        .keyedCodes(u"type"_s, u"1=Deduction 2=Reimbursement 3=Earnings"_s)
        .keyedCodes(u"subtype"_s, u"0=None 1=EquipmentLeasingMiles 2=Escrow 3=EquipmentLeasingOdometer 4=Reefer "
                                  u"5=Advance 6=PercentGrossPay"_s)
        .rightKey(u"view"_s, pickedBySettlements(u"drivers_charges"_s))
        .rightKey(u"drivers_charges"_s)
        .rightKey(u"add"_s, RightsGuard::anyOf({driverChargeWriters, claimWriter, maintenanceEditors}))
        .rightKey(u"edit"_s, RightsGuard::anyOf({driverChargeWriters, claimWriter, maintenanceEditors}))
        .rightKey(u"delete"_s, RightsGuard::anyOf({driverChargeDeleters, claimWriter, maintenanceEditors, extraPayWriters}))
        .checkWrite(SettledItems::writeCheck(u"driver-charges"_s, [driverChargeWriters, claimWriter, maintenanceEditors](
                                                                      RequestContext &ctx, const QJsonObject &before,
                                                                      const QJsonObject &body) {
            checkMaintenanceLink(ctx, body);
            if (RightsGuard::holds(ctx.session, driverChargeWriters))
                return;
            // Through a claim: the charge names a claim before and after the change.
            const bool claimBefore = before.isEmpty() || before.value(u"claimId"_s).toInteger() > 0;
            const QJsonValue claimAfter = body.contains(u"claimId"_s) ? body.value(u"claimId"_s) : before.value(u"claimId"_s);
            if (RightsGuard::holds(ctx.session, claimWriter) && claimBefore && claimAfter.toInteger() > 0)
                return;
            // Through a maintenance: likewise with the maintenance.
            const bool maintenance = before.isEmpty() ? namesMaintenance(body)
                                                      : namesMaintenance(before)
                                                            && (!body.contains(u"maintenanceId"_s) || namesMaintenance(body));
            if (RightsGuard::holds(ctx.session, maintenanceEditors) && maintenance)
                return;
            throw ApiError(403, u"You do not have the right to change driver charges outside a claim or maintenance."_s);
        }))
        .checkDelete(SettledItems::deleteCheck(u"driver-charges"_s, [driverChargeDeleters, claimWriter, maintenanceEditors,
                                                                     extraPayWriters](RequestContext &ctx,
                                                                                      const QJsonObject &charge) {
            if (RightsGuard::holds(ctx.session, driverChargeDeleters))
                return;
            if (RightsGuard::holds(ctx.session, claimWriter) && charge.value(u"claimId"_s).toInteger() > 0)
                return;
            if (RightsGuard::holds(ctx.session, maintenanceEditors) && namesMaintenance(charge))
                return;
            if (RightsGuard::holds(ctx.session, extraPayWriters) && charge.value(u"orderId"_s).toInteger() > 0)
                return;
            throw ApiError(403, u"You do not have the right to delete driver charges outside a claim, maintenance or order."_s);
        }))
        // "QBListID": the charge has been exported to the accounting package.
        .extraData([](const RecordStore &, const QString &, const QJsonObject &charge) {
            return QJsonObject{{u"QBListID"_s, !charge.value(u"qbListId"_s).toString().isEmpty()}};
        })
        .toOne(u"driver"_s, u"drivers"_s, u"driverId"_s)
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .toOne(u"order"_s, u"orders"_s, u"orderId"_s)
        .equalityMatch(kSkipMark, kSkipMatch)
        .childOf(u"drivers"_s, u"driverId"_s, u"charges"_s);
    catalogue.linkSetByBody(u"driver-charges"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // Added and changed by those who edit carriers or work on settlements.
    const QString carrierChargeWriters = RightsGuard::anyOf({u"carriers_edit"_s, u"settlements"_s});
    catalogue.declare(u"carrier-charges"_s).rights(u"carriers"_s).sort(u"date||DESC"_s)
        .rightKey(u"view"_s, pickedBySettlements(u"carriers_view"_s))
        .rightKey(u"add"_s, carrierChargeWriters)
        .rightKey(u"edit"_s, carrierChargeWriters)
        .fields(u"date:date type rate:real description carrierId accountId companyId "
                u"active:bool settlementId negativeSettlementId settlementSkipped:int"_s)
        // Read from the charge's invoicing company (else its account's) and its account.
        .computed(u"invoicingCompany"_s,
                  u"COALESCE((SELECT c.\"name\" FROM rec_companies c WHERE c.id = t.\"companyId\" "
                  u"AND c.tenant_id = t.tenant_id), (%1))"_s.arg(accountCompanyName()))
        .computed(u"expenseAccount"_s, accountColumn(u"name"_s))
        .keyedCodes(u"type"_s, u"0=None 1=Deduction 2=Reimbursement 3=Earnings"_s)
        .checkWrite(SettledItems::writeCheck(u"carrier-charges"_s))
        .checkDelete(SettledItems::deleteCheck(u"carrier-charges"_s))
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .equalityMatch(kSkipMark, kSkipMatch)
        .childOf(u"carriers"_s, u"carrierId"_s, u"charges"_s);

    catalogue.declare(u"user-charges"_s).rights(u"users_charges"_s).sort(u"date||DESC"_s)
        .rightKey(u"view"_s, pickedBySettlements(u"users_charges_view"_s))
        .fields(u"date:date type expenseAccount rate:real description userId accountId settlementId "
                u"settlementSkipped:int invoicingCompanyId chargesCodeId negativeSettlementId"_s)
        .keyedCodes(u"type"_s, u"0=None 1=Deduction 2=Reimbursement 3=Earnings"_s)
        // A charge settled against a negative settlement stays as it was settled.
        .checkWrite(SettledItems::writeCheck(u"user-charges"_s, [](RequestContext &ctx, const QJsonObject &before,
                                                                   const QJsonObject &body) {
            if (isNegativelySettled(before) && !SettledItems::changedFields(ctx, u"user-charges"_s, before, body).isEmpty())
                throw ApiError(409, u"The charge is linked to a negative settlement and cannot be changed."_s);
            if (body.contains(u"rate"_s) && body.value(u"rate"_s).toDouble() < 0)
                throw ApiError(400, u"The rate of a charge cannot be negative."_s);
        }))
        .checkDelete(SettledItems::deleteCheck(u"user-charges"_s, [](RequestContext &, const QJsonObject &charge) {
            if (isNegativelySettled(charge))
                throw ApiError(409, u"The charge is linked to a negative settlement and cannot be deleted."_s);
        }))
        .toOne(u"account"_s, u"accounts"_s, u"accountId"_s)
        .equalityMatch(kSkipMark, kSkipMatch)
        .childOf(u"users"_s, u"userId"_s, u"charges"_s);
}

} // namespace standin
