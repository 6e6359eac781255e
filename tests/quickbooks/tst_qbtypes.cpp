#include "gui/models/quickbooks/qbtypes.h"

#include <QTest>
#include <QVariant>

#include <functional>

using namespace QBTypes;

class QBTypesTest : public QObject
{
    Q_OBJECT

private slots:
    void fromText_data();
    void fromText();
    void fromValue_data();
    void fromValue();
    void roundTrips();
    void tablesCoverEveryType();
    void variantText();
};

using TextToInt = std::function<int(const QString &)>;
using IntToText = std::function<QString(int)>;
Q_DECLARE_METATYPE(TextToInt)
Q_DECLARE_METATYPE(IntToText)

void QBTypesTest::fromText_data()
{
    QTest::addColumn<TextToInt>("convert");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const TextToInt type = accountTypeFromString;
    const TextToInt klass = accountClassFromString;
    const TextToInt sub = accountSubTypeFromString;
    QTest::newRow("type, online name") << type << "Cost of Goods Sold" << int(AccountType::CostOfGoodsSold);
    QTest::newRow("type, key") << type << "CostOfGoodsSold" << int(AccountType::CostOfGoodsSold);
    QTest::newRow("type, small letters") << type << "costofgoodssold" << int(AccountType::CostOfGoodsSold);
    QTest::newRow("type, words") << type << "Other Current Asset" << int(AccountType::OtherCurrentAsset);
    QTest::newRow("type, last") << type << "credit card" << int(AccountType::CreditCard);
    QTest::newRow("type, tab is not a blank") << type << "Credit\tCard" << 0;
    QTest::newRow("type, empty") << type << "" << 0;
    QTest::newRow("type, unknown") << type << "Savings" << 0;
    QTest::newRow("type, None") << type << "None" << 0;
    QTest::newRow("type, number") << type << "8" << 0;
    QTest::newRow("class") << klass << "Asset" << int(AccountClass::Asset);
    QTest::newRow("class, last") << klass << "Revenue" << int(AccountClass::Revenue);
    QTest::newRow("class, None") << klass << "None" << 0;
    QTest::newRow("class, small letters") << klass << "asset" << -1;
    QTest::newRow("class, empty") << klass << "" << -1;
    QTest::newRow("class, blank") << klass << "Asset " << -1;
    QTest::newRow("sub type") << sub << "CostOfLaborCos" << int(AccountSubType::CostOfLaborCos);
    QTest::newRow("sub type, plural") << sub << "OtherCurrentLiabilities" << int(AccountSubType::OtherCurrentLiabilities);
    QTest::newRow("sub type, words") << sub << "Cost of Labor" << -1;
    QTest::newRow("sub type, small letters") << sub << "travel" << -1;
}

void QBTypesTest::fromText()
{
    QFETCH(TextToInt, convert);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(convert(text), expected);
}

void QBTypesTest::fromValue_data()
{
    QTest::addColumn<IntToText>("convert");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    const IntToText online = accountTypeOnlineName;
    const IntToText typeKey = accountTypeKey;
    const IntToText classKey = accountClassKey;
    const IntToText subKey = accountSubTypeKey;
    const IntToText classOf = [](int type) { return accountClassKey(accountClassForType(type)); };
    const IntToText defaultOf = [](int type) { return accountSubTypeKey(defaultSubType(type)); };
    const IntToText typeText = accountTypeText;
    const IntToText classText = accountClassText;
    QTest::newRow("online, words") << online << int(AccountType::AccountsPayable) << "Accounts Payable";
    QTest::newRow("online, cost of goods") << online << int(AccountType::CostOfGoodsSold) << "Cost of Goods Sold";
    QTest::newRow("online, one word") << online << int(AccountType::Bank) << "Bank";
    QTest::newRow("online, None") << online << 0 << "None";
    QTest::newRow("online, no member") << online << 99 << "";
    QTest::newRow("type key") << typeKey << int(AccountType::OtherCurrentLiability) << "OtherCurrentLiability";
    QTest::newRow("type key, None") << typeKey << 0 << "None";
    QTest::newRow("type key, no member") << typeKey << 99 << "";
    QTest::newRow("type key, negative") << typeKey << -1 << "";
    QTest::newRow("class key") << classKey << int(AccountClass::Liability) << "Liability";
    QTest::newRow("class key, no member") << classKey << 6 << "";
    QTest::newRow("sub key") << subKey << int(AccountSubType::CostOfLaborCos) << "CostOfLaborCos";
    QTest::newRow("sub key, not valid") << subKey << -1 << "";
    QTest::newRow("class of credit card") << classOf << int(AccountType::CreditCard) << "Liability";
    QTest::newRow("class of income") << classOf << int(AccountType::Income) << "Revenue";
    QTest::newRow("class of cost of goods") << classOf << int(AccountType::CostOfGoodsSold) << "Expense";
    QTest::newRow("class of None") << classOf << 0 << "None";
    QTest::newRow("class of no type") << classOf << 16 << "None";
    QTest::newRow("default of income") << defaultOf << int(AccountType::Income) << "OtherPrimaryIncome";
    QTest::newRow("default of liability") << defaultOf << int(AccountType::OtherCurrentLiability)
                                          << "OtherCurrentLiabilities";
    QTest::newRow("default of None") << defaultOf << 0 << "None";
    QTest::newRow("default of no type") << defaultOf << -3 << "None";
    QTest::newRow("type text") << typeText << 5 << "Cost Of Goods Sold";
    QTest::newRow("type text, first") << typeText << 1 << "Expense";
    QTest::newRow("type text, last") << typeText << 15 << "Credit Card";
    QTest::newRow("type text, None") << typeText << 0 << "";
    QTest::newRow("type text, no member") << typeText << 16 << "";
    QTest::newRow("class text") << classText << 5 << "Revenue";
    QTest::newRow("class text, None") << classText << 0 << "";
    QTest::newRow("class text, no member") << classText << 6 << "";
}

void QBTypesTest::fromValue()
{
    QFETCH(IntToText, convert);
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(convert(value), expected);
}

void QBTypesTest::roundTrips()
{
    for (int value = 0; value <= 15; ++value) {
        QCOMPARE(accountTypeFromString(accountTypeKey(value)), value);
        QCOMPARE(accountTypeFromString(accountTypeOnlineName(value)), value);
        QCOMPARE(accountSubTypeFromString(accountSubTypeKey(value)), value);
        if (value > 0)
            QCOMPARE(accountTypeFromString(accountTypeText(value)), value);
    }
    for (int value = 0; value <= 5; ++value)
        QCOMPARE(accountClassFromString(accountClassKey(value)), value);
}

// Every type has a class and a default detail type of its own; the detail types
// are each the default of exactly one type.
void QBTypesTest::tablesCoverEveryType()
{
    QSet<int> defaults;
    for (int type = 1; type <= 15; ++type) {
        QVERIFY2(accountClassForType(type) != 0, qPrintable(accountTypeKey(type)));
        defaults.insert(defaultSubType(type));
    }
    QCOMPARE(defaults.size(), 15);
    QVERIFY(!defaults.contains(0));
}

void QBTypesTest::variantText()
{
    QCOMPARE(QVariant::fromValue(AccountType::OtherCurrentAsset).toString(), QStringLiteral("OtherCurrentAsset"));
    QCOMPARE(QVariant::fromValue(AccountClass::Equity).toString(), QStringLiteral("Equity"));
    QCOMPARE(QVariant::fromValue(AccountSubType::CostOfLaborCos).toString(), QStringLiteral("CostOfLaborCos"));
}

QTEST_GUILESS_MAIN(QBTypesTest)
#include "tst_qbtypes.moc"
