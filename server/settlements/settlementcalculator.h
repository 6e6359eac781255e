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
// Every item is rounded half away from zero to cents before it is summed. Used by
// the payee lists and their totals; the rules are in server/README.md.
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
        int items = 0;             // items found, of any kind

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

    SettlementCalculator(const RecordStore &store, const RecordScope &scope, qint64 companyId, QDate cutoff,
                         bool includeDelivered, bool includeHold);

    // Half away from zero, to whole cents.
    static qint64 cents(double amount);

    // The figures of each payee record given (drivers, carriers or users), by id;
    // `manual` holds the manual paychecks by payee id. A few statements for the
    // whole set, however many payees it has.
    QHash<qint64, Figures> figures(Kind kind, const QList<QJsonObject> &payees,
                                   const QHash<qint64, ManualPaycheck> &manual = {}) const;

    // Whether a payee of that kind has something to settle: an item, a flat salary
    // (drivers) or a flat payment (staff).
    static bool hasSomething(Kind kind, const QJsonObject &payee, const Figures &figures);

    // A driver's pay method as its number (a key name or a number); -1 for neither.
    static int payMethod(const QJsonValue &value);

private:
    bool orderCounts(const QJsonObject &order) const;
    bool open(const QJsonObject &item, const QString &dateField) const;
    // The items of `collection` whose `key` names one of ids, not settled nor
    // skipped, dated up to the cutoff; each holds `key` and `fields` besides its id.
    QList<QJsonObject> openItems(const QString &collection, const QString &key, const QList<qint64> &ids,
                                 const QString &dateField, const QStringList &fields) const;
    QHash<qint64, QJsonObject> countedOrders(const QList<qint64> &orderIds) const;

    const RecordStore &m_store;
    RecordScope m_scope;
    qint64 m_companyId;
    QDate m_cutoff;
    bool m_includeDelivered;
    bool m_includeHold;
};

} // namespace standin
