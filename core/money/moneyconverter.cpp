/*
 * Rounds amounts, writes them as currency texts and parses such texts. The money2String overloads
 * all end in the one with prefix and precision, which rounds through roundMoney before it formats,
 * so a text shows the same value that rounding gives. The separators written are fixed, "," and
 * ".", and only the default symbol depends on the locale.
 */
#include "core/money/moneyconverter.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kDefaultPrecision = 2;
// Longest fixed-notation double: 309 integer digits; decimals are capped below.
constexpr int kMaxDecimals = 100;

} // namespace

MoneyConverter::MoneyConverter(QObject *parent)
    : QObject(parent)
{
}

double MoneyConverter::roundMoney(double money, int precision)
{
    if (!std::isfinite(money))
        return 0.0;
    const double scale = std::pow(10.0, precision);
    // Adding half and cutting off the fraction rounds away from zero: 0.125 at precision 2 gives
    // 12.5, then 13, then 0.13, and -0.125 gives -0.13. A negative precision works on larger
    // units: 1260 at -2 gives 12.6, then 13, then 1300.
    const double product = scale * money;
    constexpr double limit = 9223372036854775808.0; // 2^63
    // Must come before the cast below: converting a double outside the range of the 64-bit integer
    // is undefined.
    if (product >= limit || product <= -limit)
        return money;
    const auto whole = static_cast<std::int64_t>(product >= 0.0 ? product + 0.5 : product - 0.5);
    return static_cast<double>(whole) / scale;
}

double MoneyConverter::roundMoney(double money)
{
    return roundMoney(money, kDefaultPrecision);
}

QString MoneyConverter::money2String(double money, const QString &prefix, int precision)
{
    const double value = roundMoney(money, precision);
    // A negative precision rounds to tens, hundreds...; the text keeps the usual cents.
    const int decimals = precision < 0 ? kDefaultPrecision : std::min(precision, kMaxDecimals);

    // The longest text is 309 digits, a point and 100 decimals, 410 characters. Grouping adds at
    // most 102 commas, 512 in all, which the second buffer holds.
    std::array<char, 512> digits;
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QString();
    const char *begin = digits.data();
    const char *last = end;
    const char *point = std::find(begin, last, '.');
    const auto integerDigits = int(point - begin);
    // A minus sign needs a digit other than zero among those written, so no text reads "-0.00".
    const bool negative = std::signbit(value) && std::find_if(begin, last, [](char c) {
                                                     return c >= '1' && c <= '9';
                                                 }) != last;

    // The number alone, grouped, in a second buffer: one QString allocation per call.
    std::array<char, 700> grouped;
    char *out = grouped.data();
    // A comma goes before a digit when the count of digits left is a multiple of three: for
    // 1234567 that is at i = 1 and i = 4, giving 1,234,567.
    for (int i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0)
            *out++ = ',';
        *out++ = begin[i];
    }
    out = std::copy(point, last, out);
    const QLatin1String number(grouped.data(), out);

    QString text;
    text.reserve(1 + prefix.size() + number.size());
    if (negative)
        text.append(QLatin1Char('-'));
    text.append(prefix);
    text.append(number);
    return text;
}

QString MoneyConverter::money2String(double money, const QString &prefix)
{
    return money2String(money, prefix, kDefaultPrecision);
}

QString MoneyConverter::money2String(double money)
{
    return money2String(money, defaultPrefix(), kDefaultPrecision);
}

QString MoneyConverter::money2String(double money, int precision)
{
    return money2String(money, defaultPrefix(), precision);
}

double MoneyConverter::string2Money(const QString &text)
{
    QString number = text;
    // Undoes what money2String adds: "-$1,234.50" loses its comma, then its symbol wherever it
    // stands, and "-1234.50" is parsed.
    number.remove(QLatin1Char(','));
    const QString symbol = defaultPrefix();
    if (!symbol.isEmpty())
        number.remove(symbol);
    if (number.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // "nan" and "inf" read as numbers in the C locale; they are no amount of money.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString MoneyConverter::defaultPrefix()
{
    return QLocale().currencySymbol();
}

#include "moc_moneyconverter.cpp"
