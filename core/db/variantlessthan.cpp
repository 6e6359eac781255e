#include "core/db/variantlessthan.h"

#include <QDate>
#include <QDateTime>

namespace {

QVariant orEmptyText(const QVariant &value)
{
    return value.isNull() ? QVariant(QString()) : value;
}

} // namespace

bool variantLessThan(const QVariant &leftValue, const QVariant &rightValue)
{
    const QVariant left = orEmptyText(leftValue);
    const QVariant right = orEmptyText(rightValue);

    switch (left.metaType().id()) {
    case QMetaType::Bool:
        return !left.toBool() && right.toBool();
    case QMetaType::Int:
        return left.toInt() < right.toInt();
    case QMetaType::UInt:
        return left.toUInt() < right.toUInt();
    case QMetaType::LongLong:
        return left.toLongLong() < right.toLongLong();
    case QMetaType::ULongLong:
        return left.toULongLong() < right.toULongLong();
    case QMetaType::Double:
        return left.toDouble() < right.toDouble();
    case QMetaType::QChar:
        return left.toChar() < right.toChar();
    case QMetaType::QString:
        return left.toString() < right.toString();
    case QMetaType::QDate:
        return left.toDate().toJulianDay() < right.toDate().toJulianDay();
    case QMetaType::QDateTime:
        return left.toDateTime() < right.toDateTime();
    default:
        return false;
    }
}
