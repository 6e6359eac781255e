#pragma once

#include <QString>

namespace standin {

class CollectionCatalogue;

// The accounting lists: charge, wire and express codes, accounts, recurring charges,
// fuel cards and their transactions, tolls, settlements and the charges of drivers,
// carriers and staff.
class AccountingCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);

    // What lists show of a code or charge with an expense account ("accountId"),
    // read from that account so a record saved with only its "accountId" lists them
    // too: the SQL of a column of the account, and of the name of its company.
    static QString accountColumn(const QString &column);
    static QString accountCompanyName();
};

} // namespace standin
