#pragma once

#include <QObject>
#include <QString>

// The vocabulary of the chart of accounts: account classes, account types and the
// online detail types. The server stores them as member names, the desktop package
// uses the member names too, the online package its own type texts with blanks.
namespace QBTypes {
Q_NAMESPACE

enum class AccountClass : int {
    None = 0,
    Asset = 1,
    Equity = 2,
    Expense = 3,
    Liability = 4,
    Revenue = 5,
};
Q_ENUM_NS(AccountClass)

enum class AccountType : int {
    None = 0,
    Expense = 1,
    OtherExpense = 2,
    Income = 3,
    OtherIncome = 4,
    CostOfGoodsSold = 5,
    FixedAsset = 6,
    OtherAsset = 7,
    OtherCurrentAsset = 8,
    LongTermLiability = 9,
    OtherCurrentLiability = 10,
    Bank = 11,
    AccountsReceivable = 12,
    Equity = 13,
    AccountsPayable = 14,
    CreditCard = 15,
};
Q_ENUM_NS(AccountType)

enum class AccountSubType : int {
    None = 0,
    CashOnHand = 1,
    EmployeeCashAdvances = 2,
    FurnitureAndFixtures = 3,
    Licenses = 4,
    AccountsReceivable = 5,
    OpeningBalanceEquity = 6,
    Travel = 7,
    Depreciation = 8,
    CostOfLaborCos = 9,
    AccountsPayable = 10,
    CreditCard = 11,
    NotesPayable = 12,
    OtherCurrentLiabilities = 13,
    OtherPrimaryIncome = 14,
    OtherInvestmentIncome = 15,
};
Q_ENUM_NS(AccountSubType)

// Exact member name (case matters); -1 when the text names no member.
int accountClassFromString(const QString &text);
// Blanks removed, case ignored; None (0) when the text names no member.
int accountTypeFromString(const QString &text);
// Exact member name; -1 when the text names no member.
int accountSubTypeFromString(const QString &text);

// The member names; empty for a value that is no member.
QString accountClassKey(int value);
QString accountTypeKey(int value);
QString accountSubTypeKey(int value);

// The online package's name of a type: the member name split into words
// ("Other Current Asset"), "Cost of Goods Sold" for CostOfGoodsSold.
QString accountTypeOnlineName(int type);

// The class a type belongs to; None for a value that is no type.
int accountClassForType(int type);
// The detail type a new account of the type gets; None for a value that is no type.
int defaultSubType(int type);
} // namespace QBTypes

// The translated display texts of a class and a type; empty for None and non-members.
QString accountClassText(int value);
QString accountTypeText(int value);
