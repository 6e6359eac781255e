#pragma once

#include "server/records/recordscope.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>

namespace standin {

class RecordStore;

// What a payee has to settle with one invoicing company up to a cutoff date, in
// whole cents: the items not settled yet (movements of finished orders, charges,
// fuel-card transactions, express codes, tolls) and the figures they add up to.
// Every item is rounded half away from zero to cents before it is summed; an item
// left out of the settlement ("settlementInclude" false) is listed but adds
// nothing. Used by the payee lists and their totals, and item by item by a
// driver's preparation and its save; the rules are in server/README.md.
class SettlementCalculator
{
public:
    enum class Kind { Driver = 0, Carrier = 1, Staff = 2 };

    struct Figures
    {
        qint64 paycheck = 0;       // movements by pay method, or the flat amount
        qint64 earnings = 0;       // charges "Earnings" (staff: every other charge)
        qint64 reimbursements = 0;
        qint64 deductions = 0;     // negative
        qint64 fuelCards = 0;      // negative
        qint64 moneyCodes = 0;     // negative
        qint64 tolls = 0;          // negative
        qint64 ownerShare = 0;     // the pay-to owner's share of the movements
        qint64 payToOwner = 0;     // charges the owner carries ("ownerCharge")
        int items = 0;             // items found, of any kind, left out or not
        bool flatSettled = false;  // the flat salary or flat payment of the period is paid already

        qint64 payeeTotal() const { return paycheck + earnings + reimbursements + deductions + fuelCards + moneyCodes + tolls; }
        qint64 ownerTotal() const { return ownerShare + payToOwner; }
        qint64 total() const { return payeeTotal() + ownerTotal(); }
    };

    // A manual paycheck: the amount entered in the preparation (flat salary, flat payment).
    struct ManualPaycheck
    {
        double value = 0;
        double flatUnits = 0;
    };

    enum class ItemKind { Movement, Charge, FuelCard, MoneyCode, Toll };
    // A set of item kinds, one bit (kindBit) each.
    using ItemKinds = unsigned;
    static constexpr ItemKinds kindBit(ItemKind kind) { return 1u << unsigned(kind); }
    static constexpr ItemKinds kAllKinds = 0x1fu;

    // One open item of a driver's next settlement and what it adds, in cents.
    struct DriverItem
    {
        QJsonObject record;
        // Movements: the driver's pay for the leg; charges: signed (deductions
        // negative); fuel cards, express codes, tolls: the amount deducted (0 when
        // the driver's setting deducts none).
        qint64 amount = 0;
        qint64 ownerShare = 0;   // movements of an owner-paid driver: the owner's share
        bool coDriver = false;   // movements: driven as the co-driver
        bool owner = false;      // the owner's settlement takes it (never a movement)
        bool included = true;    // the seat's "settlementInclude" (absent: true)
        int skipped = 0;         // the seat's "settlementSkipped": marked as paid

        bool counts() const { return included && skipped == 0; }
    };

    // A driver's open items by kind, each list in the preparation's order (newest first).
    struct DriverPreparation
    {
        QList<DriverItem> movements;
        QList<DriverItem> charges;
        QList<DriverItem> fuelCards;
        QList<DriverItem> moneyCodes;
        QList<DriverItem> tolls;
        QHash<qint64, QJsonObject> orders;   // the movements' orders by id
    };

    // What one settlement of a driver preparation (the driver's or the owner's)
    // adds up to; deductions are positive amounts, as the settlement keeps them.
    struct PayeeSums
    {
        double emptyDistance = 0;
        double loadedDistance = 0;
        double distance = 0;
        qint64 grossPay = 0;
        qint64 paycheck = 0;
        qint64 deductions = 0;
        qint64 reimbursements = 0;
        qint64 earnings = 0;
        qint64 fuelCards = 0;
        qint64 moneyCodes = 0;
        qint64 tolls = 0;
        int items = 0;

        qint64 total() const { return reimbursements + paycheck + earnings - deductions - fuelCards - moneyCodes - tolls; }
        // The figures as a settlement record keeps them: "paycheck", the charges'
        // "driverChargesDeductions", "driverChargesReimbursements" and
        // "driverChargesEarnings", "fuelCards", "moneyCodes", "tolls", "total",
        // "grossTotal" and the distances to three decimals.
        QJsonObject record() const;
        // Adds what the item gives this settlement: a movement its pay (the
        // owner's: its share), its miles and gross pay; any other item its amount.
        void add(ItemKind kind, const DriverItem &item, bool owner);
    };

    // What a fuel-card transaction costs the driver besides its "total": the
    // invoicing company may leave the card's fees to itself ("withoutFees") or
    // keep the discount from the driver ("withoutDiscount"). `{}` is neither.
    struct FuelTerms
    {
        bool withoutFees;
        bool withoutDiscount;
    };

    SettlementCalculator(const RecordStore &store, const RecordScope &scope, qint64 companyId, QDate cutoff,
                         bool includeDelivered, bool includeHold, FuelTerms fuel = {});

    // Half away from zero, to whole cents.
    static qint64 cents(double amount);

    // The figures of each payee record given (drivers, carriers or users), by id;
    // `manual` holds the manual paychecks by payee id. A few statements for the
    // whole set, however many payees it has.
    QHash<qint64, Figures> figures(Kind kind, const QList<QJsonObject> &payees,
                                   const QHash<qint64, ManualPaycheck> &manual = {}) const;

    // The open items of one driver record (with `withSkipped` also those marked as
    // paid), whole, with what each adds; only the lists of `kinds` are read, the
    // others stay empty (the figures of a kind come from its own list alone).
    DriverPreparation prepareDriver(const QJsonObject &driver, bool withSkipped, ItemKinds kinds = kAllKinds) const;
    // A carrier's (the legs of its counted loads, then its charges) or a staff user's
    // (charges) open items, with `withSkipped` also those marked as paid, newest
    // first; a charge's amount is signed (deductions negative), a leg's is its pay.
    DriverPreparation preparePayee(Kind kind, qint64 payeeId, bool withSkipped) const;
    // The sums of a preparation's counted items for the driver (owner false) or
    // the owner, with a flat salary's paycheck in cents added to the driver's.
    static PayeeSums sums(const DriverPreparation &preparation, bool owner, qint64 flatSalary = 0);
    // A flat-salary driver's paycheck from the preparation's rate and units (both
    // set, not negative); 0 for any other pay method.
    static qint64 flatSalary(const QJsonObject &driver, double rate, double units);

    // What one item adds to a driver's settlement (or the owner's), as a preparation
    // reads it: a movement by the driver's pay method (the seat of `coDriver`), any
    // other item by its amount and the driver's deduction settings.
    static DriverItem driverItem(ItemKind kind, const QJsonObject &driver, const QJsonObject &record,
                                 bool coDriver = false, FuelTerms fuel = {});
    // What a fuel-card transaction costs the driver, in cents: its "total" less its
    // "fees" without fees, plus its "discount" without the discount.
    static qint64 fuelCharge(const QJsonObject &transaction, FuelTerms fuel);
    // A charge's amount in cents, negative for a deduction.
    static qint64 chargeAmount(const QJsonObject &charge);

    // Whether a payee of that kind has something to settle: an item, a flat salary
    // (drivers) or a flat payment (staff) not paid yet for the period.
    static bool hasSomething(Kind kind, const QJsonObject &payee, const Figures &figures);
    // The settlement that pays a flat-salary driver's flat salary or a staff user's
    // flat payment for this period already: a driver's ("Driver") or staff ("Staff")
    // settlement of the payee under any invoicing company (the amount is paid once,
    // whoever pays it) whose cutoff is on or after this one (without a cutoff: one
    // without a cutoff too), and whose flat salary or paycheck is not 0. 0 when none
    // does; always 0 for carriers.
    qint64 flatSettlement(Kind kind, const QJsonObject &payee) const;

    // A driver's pay method as its number (a key name or a number); -1 for neither.
    static int payMethod(const QJsonValue &value);

    // The fields that keep a movement's settlement state for the driver and for the
    // co-driver seat, and an item's (they name their driver as "driverId").
    struct Seat
    {
        QString key;
        QString settlement;
        QString skipped;
        QString include;
    };
    static const Seat &driverSeat();
    static const Seat &coDriverSeat();
    // The fields that keep a carrier's settlement state on a leg of its load.
    static const Seat &carrierLegSeat();

private:
    // A carrier's open pay: a leg of a counted load, not settled yet, paid its "payUnit".
    struct CarrierLoad
    {
        QJsonObject order;
        DriverItem item;
    };
    QList<CarrierLoad> carrierLoads(const QList<qint64> &carrierIds, bool withSkipped) const;
    bool orderCounts(const QJsonObject &order) const;
    bool open(const QJsonObject &item, const Seat &seat, const QString &dateField, bool withSkipped) const;
    // The items of `collection` whose seat key names one of ids, not settled (nor
    // skipped unless withSkipped), dated up to the cutoff; with `fields` each holds
    // only those besides the seat's own and its id.
    QList<QJsonObject> openItems(const QString &collection, const Seat &seat, const QList<qint64> &ids,
                                 const QString &dateField, const QStringList &fields, bool withSkipped = false) const;
    // The calculator's scope narrowed to the rows openItems() may keep.
    RecordScope openScope(const CollectionSchema &schema, const Seat &seat, const QString &dateField,
                          bool withSkipped) const;
    QHash<qint64, QJsonObject> countedOrders(const QList<qint64> &orderIds) const;
    // flatSettlement for each payee by id: the settlement ids of those paid already.
    QHash<qint64, qint64> flatSettlements(Kind kind, const QHash<qint64, QJsonObject> &payees) const;
    // The driver's open legs (as driver and as co-driver) of counted orders, and those orders.
    void prepareMovements(DriverPreparation &p, const QJsonObject &driver, const QList<qint64> &ids,
                          bool withSkipped) const;

    const RecordStore &m_store;
    RecordScope m_scope;
    qint64 m_companyId;
    QDate m_cutoff;
    bool m_includeDelivered;
    bool m_includeHold;
    FuelTerms m_fuel{};
};

} // namespace standin
