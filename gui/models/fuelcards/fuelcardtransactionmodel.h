#pragma once

#include "gui/models/edit/editmodel.h"

#include <QVariantMap>

#include <span>

// A fuel-card provider's own record of a transaction, shown read-only beside the
// transaction that was imported from it. It never talks to the server: save reports
// success without a request and the record stays new. Each provider's subclass names
// its page and fills its fields from the provider's keys through one table.
class FuelCardTransactionModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(double amount MEMBER m_amount NOTIFY dataChanged)
    Q_PROPERTY(double discount MEMBER m_discount NOTIFY dataChanged)
    Q_PROPERTY(double quantity MEMBER m_quantity NOTIFY dataChanged)

public:
    FuelCardTransactionModel(const QString &viewSource, QObject *parent);

    double amount() const { return m_amount; }
    double discount() const { return m_discount; }
    double quantity() const { return m_quantity; }

    // Fills the record from the provider's original transaction; a map without a
    // non-zero "id" fills nothing.
    virtual void loadFromMap(const QVariantMap &map) = 0;

    // One property filled from one key of the provider's record (the property's
    // own name when key is null).
    struct RecordKey
    {
        const char *property;
        const char *key = nullptr;
    };

protected:
    enum class Announce { Signals, Silent };
    // Stores every listed key's value, converted to its property's type, without a
    // signal per field; with Signals one dataChanged() when something was read and
    // loaded(false) in every case.
    void fillFromMap(const QVariantMap &map, std::span<const RecordKey> keys, Announce announce = Announce::Signals);

private:
    double m_amount = 0;
    double m_discount = 0;
    double m_quantity = 0;
};
