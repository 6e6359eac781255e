#pragma once

#include "server/records/recordscope.h"
#include "server/settlements/settlementcalculator.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace standin {

class CollectionSchema;
class RecordStore;

// A saved settlement and the items it holds: whom it pays, which items are
// attached to it (a driver's or owner's movements, charges, fuel-card
// transactions, express codes and tolls; a carrier's movements and charges; a
// staff user's charges), what they add up to, how one item is attached or freed,
// and the lines its document lists. The figures are always worked out from the
// stored items, in whole cents as SettlementCalculator works them out.
// What a settlement document shows, as the company's settlement switches say;
// the defaults are the switches' own.
struct SettlementDocumentItems
{
    bool cutoffDate = true;
    bool payMethod = true;
    bool grossPay = true;
    bool yearToDateGross = true;
    bool yearToDateNet = true;
    bool arpm = false;
    bool driverName = false;
    bool orderId = false;
    bool loadNumber = true;
    bool tractor = true;
    bool locationAddresses = true;
    bool loadedTrailer = false;
    bool emptyTrailer = false;
    bool distance = true;
    bool emptyMoves = true;
    bool codeComments = false;
    bool fuelDiscount = false;
};

class SettlementRecord
{
public:
    enum class Payee { None, Driver, Owner, Carrier, Staff };

    // The kinds of items a settlement takes, by their path segment:
    // "movements", "charges", "fuel-card-transactions", "money-codes", "tolls".
    enum class Kind { Movement, Charge, FuelCard, MoneyCode, Toll };
    static std::optional<Kind> kindOf(const QString &segment);

    // An owner's settlement by its "type"; else the first payee id set.
    static Payee payeeOf(const QJsonObject &settlement);

    // The collection that holds a kind of item for a payee; empty when the payee
    // takes no items of that kind (a staff user's movements).
    static QString collectionOf(Kind kind, Payee payee);

    // One item a settlement holds.
    struct Item
    {
        Kind kind;
        QJsonObject record;
        bool coDriver = false;   // a movement held for its co-driver's seat
    };

    // The items settlement `id` (of payee kind `payee`) holds, by kind in id order.
    // An owner's settlement holds no movements of its own: they are its pair's.
    static QList<Item> items(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement);

    // What a leg pays as a settlement takes it, kept on the leg in the field of its
    // seat (settledPayKey) while the settlement holds it: the driver's pay method and
    // value then, his pay ("pay") and the owner's share ("ownerShare"). A held leg
    // pays what it keeps, whatever its driver's pay is changed to later.
    static QString settledPayKey(bool coDriver);
    // The driver's settings a driver's or owner's settlement keeps as it was made with
    // them, whatever they become: "fuelCardDeducted" and "deductTolls" (what his fuel
    // cards and tolls deduct; without one, "Driver": they deduct).
    static QJsonObject keptTerms(const QJsonObject &driver);
    static QJsonObject settledPay(const QJsonObject &driver, const SettlementCalculator::DriverItem &leg);

    // The figures the stored items add up to: "paycheck" (a staff user's is kept as
    // stored), the charges' "driverChargesDeductions" (positive),
    // "driverChargesReimbursements", "driverChargesEarnings", "fuelCards",
    // "moneyCodes", "tolls", "total", "grossTotal" and the three distances.
    static QJsonObject figures(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement);
    // Stores the figures of settlement `id` again; answers the record as stored. A
    // held leg that keeps no settled pay yet keeps the one it pays now.
    static QJsonObject recompute(const RecordStore &store, const RecordScope &scope, qint64 id,
                                 const ChangeAuthor &author);

    // Attaches (or frees) the item `itemId` of `kind` to (from) the settlement. A
    // missing item is a 404; an item of another payee, one another settlement holds,
    // or (freeing) one this settlement does not hold is a 409; a kind the payee takes
    // none of is a 400. Attaching an item the settlement holds already changes nothing.
    static void attach(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement, Kind kind,
                       qint64 itemId, bool attached, const ChangeAuthor &author);
    // Frees every item the settlement holds (its record is going).
    static void freeItems(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement,
                          const ChangeAuthor &author);

    // The rows of "settlements/<id>/orders": the movements the settlement holds with
    // their orders, the driver's pay of each (the owner's share when `ownerShare`).
    static QList<QJsonObject> orderRows(const RecordStore &store, const RecordScope &scope,
                                        const QJsonObject &settlement, bool ownerShare, qint64 driverId);

    // One line of the settlement document: what the item is and what it adds.
    struct Line
    {
        QString section;
        QString date;
        QString text;
        double amount = 0;
    };
    static QList<Line> lines(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement,
                             const SettlementDocumentItems &shown = {});

    // The id of the settlement that holds a settlement's movements: its pair for an
    // owner's settlement, else itself.
    static qint64 movementHolder(const QJsonObject &settlement);
};

} // namespace standin
