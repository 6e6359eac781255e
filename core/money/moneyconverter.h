#pragma once

#include <QObject>
#include <QString>

// Rounds amounts of money to cents the same way everywhere, writes them as
// currency texts and reads such texts back. Stateless: pages use one object per
// engine, models call the static functions directly.
class MoneyConverter : public QObject
{
    Q_OBJECT
public:
    explicit MoneyConverter(QObject *parent = nullptr);

    // Half away from zero on the scaled product; not-a-number and infinity give 0,
    // a product beyond the signed 64-bit range leaves the amount as it is.
    Q_INVOKABLE static double roundMoney(double money, int precision);
    Q_INVOKABLE static double roundMoney(double money);

    // "-$1,234.50": sign, prefix, thousands grouped with ",", fixed decimals.
    // An empty prefix gives the signed, grouped number alone.
    Q_INVOKABLE static QString money2String(double money, const QString &prefix, int precision);
    Q_INVOKABLE static QString money2String(double money, const QString &prefix);
    Q_INVOKABLE static QString money2String(double money);
    Q_INVOKABLE static QString money2String(double money, int precision);

    // Reads "$1,234.56" or "-$1,234.56" back; anything that is not a number gives 0.
    Q_INVOKABLE static double string2Money(const QString &text);

    // The default locale's currency symbol, the prefix when none is given.
    static QString defaultPrefix();
};
