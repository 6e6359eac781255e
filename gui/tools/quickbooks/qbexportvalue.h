#pragma once

#include "core/money/moneyconverter.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cmath>

// How the transaction exports read the values of their export data rows and
// write the amounts of their requests: numbers in fixed notation with a point,
// never through the locale (a "1,250.00" would break qbXML and JSON).
struct QBExportValue
{
    // A number or a number's text; 0 for anything else, infinities and not-a-number too.
    static double number(const QVariant &value)
    {
        bool ok = false;
        const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                    : value.toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0.0;
    }
    // The value rounded as money is and written in fixed notation with the decimals ("1250.00").
    static QString fixed(double value, int decimals = 2)
    {
        const QString text = QString::number(MoneyConverter::roundMoney(value, decimals), 'f', decimals);
        // No "-0.00" for a value that rounds to nothing.
        return text.toDouble() == 0.0 ? QString::number(0.0, 'f', decimals) : text;
    }
    static QString fixed(const QVariant &value, int decimals = 2) { return fixed(number(value), decimals); }
    // The calendar day of a date or date-time (as text, the wall clock it was
    // written in); null when it reads as none.
    static QDate date(const QVariant &value)
    {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate();
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        return QDate::fromString(value.toString().left(10), Qt::ISODate);
    }
    // The elements of a list; none for any other value (a text would give its characters).
    static QVariantList list(const QVariant &value)
    {
        return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
    }
    // A whole number from 0 up as its decimal text ("2"); fractions are cut.
    static QString unsignedText(const QVariant &value)
    {
        const double count = number(value);
        return QString::number(count > 0 && count < 4294967296.0 ? qulonglong(count) : 0ULL);
    }
};
