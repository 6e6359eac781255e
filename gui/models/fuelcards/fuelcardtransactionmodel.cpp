#include "gui/models/fuelcards/fuelcardtransactionmodel.h"

#include "core/datetime/datehelper.h"

#include <QDate>
#include <QDateTime>
#include <QMetaProperty>
#include <QSignalBlocker>

#include <limits>

namespace {

double recordNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0;
}

// A value of the wrong kind gives the type's empty value: no number 0, no date null.
QVariant recordValue(const QVariant &value, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
        return recordNumber(value);
    case QMetaType::UInt: {
        const double number = recordNumber(value);
        return number >= 0 && number <= double(std::numeric_limits<quint32>::max()) ? uint(number) : 0u;
    }
    case QMetaType::Int: {
        const double number = recordNumber(value);
        return number >= double(std::numeric_limits<qint32>::min())
                       && number <= double(std::numeric_limits<qint32>::max())
                   ? int(number)
                   : 0;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QDateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QString)
            return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return QDateTime();
    case QMetaType::QDate: {
        // The reply reader has made a date-time the configured zone's wall clock.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() != QMetaType::QString)
            return QDate();
        // A moment written as text is read as that wall clock too; a date alone is that date.
        const QString text = value.toString();
        if (DateHelper::isIsoDateTime(text))
            return DateHelper::toServerDateTime(QDateTime::fromString(text, Qt::ISODateWithMs)).date();
        return QDate::fromString(text.left(10), Qt::ISODate);
    }
    default:
        return value;
    }
}

} // namespace

FuelCardTransactionModel::FuelCardTransactionModel(const QString &viewSource, QObject *parent)
    : EditModel(viewSource, parent)
{
}

void FuelCardTransactionModel::fillFromMap(const QVariantMap &map, std::span<const RecordKey> keys, Announce announce)
{
    const bool usable = !map.isEmpty() && map.value(QStringLiteral("id")).toULongLong() != 0;
    if (usable) {
        const QSignalBlocker quiet(this);
        const QMetaObject *meta = metaObject();
        for (const RecordKey &field : keys) {
            // The most derived declaration wins, so a subclass's own property hides the base's.
            const QMetaProperty property = meta->property(meta->indexOfProperty(field.property));
            Q_ASSERT(property.isValid());
            const QString key = QLatin1String(field.key ? field.key : field.property);
            property.write(this, recordValue(map.value(key), property.metaType()));
        }
    }
    if (announce == Announce::Silent)
        return;
    if (usable)
        emit dataChanged();
    emit loaded(false);
}

#include "moc_fuelcardtransactionmodel.cpp"
