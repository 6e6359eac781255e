#pragma once

#include <QString>
#include <QVariant>

#include <cmath>
#include <limits>

namespace ReplyId {

// An id of a safety record's reply read as an unsigned number: a positive whole
// number (or a text of one) gives its decimal text; 0, null, negatives, fractions
// and other texts give the empty id.
inline QString read(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (number <= 0 || number > double(std::numeric_limits<quint32>::max()) || std::floor(number) != number)
            return QString();
        return QString::number(quint32(number));
    }
    case QMetaType::QString: {
        bool ok = false;
        const uint number = value.toString().toUInt(&ok);
        return ok && number != 0 ? QString::number(number) : QString();
    }
    default:
        return QString();
    }
}

} // namespace ReplyId
