#pragma once

namespace standin {

class CollectionCatalogue;

// The accounting lists: charge, wire and express codes, accounts, recurring charges,
// fuel cards and their transactions, tolls, settlements and the charges of drivers,
// carriers and staff.
class AccountingCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
