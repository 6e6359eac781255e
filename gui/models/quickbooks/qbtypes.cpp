#include "gui/models/quickbooks/qbtypes.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaEnum>

namespace QBTypes {

namespace {

template<typename Enum>
int exactValue(const QString &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text == QLatin1String(meta.key(i)))
            return meta.value(i);
    }
    return -1;
}

template<typename Enum>
QString keyOf(int value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

using T = AccountType;
using C = AccountClass;

} // namespace

int accountClassFromString(const QString &text)
{
    return exactValue<AccountClass>(text);
}

int accountTypeFromString(const QString &text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QMetaEnum meta = QMetaEnum::fromType<AccountType>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (compact.compare(QLatin1String(meta.key(i)), Qt::CaseInsensitive) == 0)
            return meta.value(i);
    }
    return int(T::None);
}

int accountSubTypeFromString(const QString &text)
{
    return exactValue<AccountSubType>(text);
}

QString accountClassKey(int value)
{
    return keyOf<AccountClass>(value);
}

QString accountTypeKey(int value)
{
    return keyOf<AccountType>(value);
}

QString accountSubTypeKey(int value)
{
    return keyOf<AccountSubType>(value);
}

QString accountTypeOnlineName(int type)
{
    const QString key = accountTypeKey(type);
    if (key == QLatin1String("CostOfGoodsSold"))
        return QStringLiteral("Cost of Goods Sold");
    QString name;
    name.reserve(key.size() + 4);
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (i > 0 && c >= u'A' && c <= u'Z' && key.at(i - 1) >= u'a' && key.at(i - 1) <= u'z')
            name.append(QLatin1Char(' '));
        name.append(c);
    }
    return name;
}

int accountClassForType(int type)
{
    // Built once; function statics are initialised safely when two threads meet here.
    static const QHash<int, int> classes = {
        {int(T::Expense), int(C::Expense)},
        {int(T::OtherExpense), int(C::Expense)},
        {int(T::Income), int(C::Revenue)},
        {int(T::OtherIncome), int(C::Revenue)},
        {int(T::CostOfGoodsSold), int(C::Expense)},
        {int(T::FixedAsset), int(C::Asset)},
        {int(T::OtherAsset), int(C::Asset)},
        {int(T::OtherCurrentAsset), int(C::Asset)},
        {int(T::LongTermLiability), int(C::Liability)},
        {int(T::OtherCurrentLiability), int(C::Liability)},
        {int(T::Bank), int(C::Asset)},
        {int(T::AccountsReceivable), int(C::Asset)},
        {int(T::Equity), int(C::Equity)},
        {int(T::AccountsPayable), int(C::Liability)},
        {int(T::CreditCard), int(C::Liability)},
    };
    return classes.value(type, int(C::None));
}

int defaultSubType(int type)
{
    using S = AccountSubType;
    static const QHash<int, int> defaults = {
        {int(T::Bank), int(S::CashOnHand)},
        {int(T::OtherCurrentAsset), int(S::EmployeeCashAdvances)},
        {int(T::FixedAsset), int(S::FurnitureAndFixtures)},
        {int(T::OtherAsset), int(S::Licenses)},
        {int(T::AccountsReceivable), int(S::AccountsReceivable)},
        {int(T::Equity), int(S::OpeningBalanceEquity)},
        {int(T::Expense), int(S::Travel)},
        {int(T::OtherExpense), int(S::Depreciation)},
        {int(T::CostOfGoodsSold), int(S::CostOfLaborCos)},
        {int(T::AccountsPayable), int(S::AccountsPayable)},
        {int(T::CreditCard), int(S::CreditCard)},
        {int(T::LongTermLiability), int(S::NotesPayable)},
        {int(T::OtherCurrentLiability), int(S::OtherCurrentLiabilities)},
        {int(T::Income), int(S::OtherPrimaryIncome)},
        {int(T::OtherIncome), int(S::OtherInvestmentIncome)},
    };
    return defaults.value(type, int(S::None));
}

} // namespace QBTypes

QString accountClassText(int value)
{
    switch (value) {
    case int(QBTypes::AccountClass::Asset):
        return QCoreApplication::translate("AccountModel", "Asset");
    case int(QBTypes::AccountClass::Equity):
        return QCoreApplication::translate("AccountModel", "Equity");
    case int(QBTypes::AccountClass::Expense):
        return QCoreApplication::translate("AccountModel", "Expense");
    case int(QBTypes::AccountClass::Liability):
        return QCoreApplication::translate("AccountModel", "Liability");
    case int(QBTypes::AccountClass::Revenue):
        return QCoreApplication::translate("AccountModel", "Revenue");
    default:
        return QString();
    }
}

QString accountTypeText(int value)
{
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("AccountModel", "Expense"),
        QT_TRANSLATE_NOOP("AccountModel", "Other Expense"),
        QT_TRANSLATE_NOOP("AccountModel", "Income"),
        QT_TRANSLATE_NOOP("AccountModel", "Other Income"),
        QT_TRANSLATE_NOOP("AccountModel", "Cost Of Goods Sold"),
        QT_TRANSLATE_NOOP("AccountModel", "Fixed Asset"),
        QT_TRANSLATE_NOOP("AccountModel", "Other Asset"),
        QT_TRANSLATE_NOOP("AccountModel", "Other Current Asset"),
        QT_TRANSLATE_NOOP("AccountModel", "Long Term Liability"),
        QT_TRANSLATE_NOOP("AccountModel", "Other Current Liability"),
        QT_TRANSLATE_NOOP("AccountModel", "Bank"),
        QT_TRANSLATE_NOOP("AccountModel", "Accounts Receivable"),
        QT_TRANSLATE_NOOP("AccountModel", "Equity"),
        QT_TRANSLATE_NOOP("AccountModel", "Accounts Payable"),
        QT_TRANSLATE_NOOP("AccountModel", "Credit Card"),
    };
    if (value < 1 || value > int(std::size(texts)))
        return QString();
    return QCoreApplication::translate("AccountModel", texts[value - 1]);
}

#include "moc_qbtypes.cpp"
