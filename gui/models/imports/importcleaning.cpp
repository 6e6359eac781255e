/*
 * Turns raw reply values into cleaned ones for the preview, and finished rows into records for
 * upload. The functions with an unused second parameter wrap text(), cleaned(), phone() and flag()
 * in the signature the column tables need. uploadRecord() comes later and converts each value by
 * the form its field names.
 */
#include "gui/models/imports/importcleaning.h"

#include "core/validators/libphonenumberwebkitwrapper.h"

#include <QDate>

QString ImportCleaning::text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString ImportCleaning::cleaned(const QVariant &value, bool upper, int limit)
{
    // The order matters: simplifying first keeps stray spaces from using up the limit, and
    // upper-casing comes before the cut because it can lengthen a text ("ß" becomes "SS"). With
    // upper set and a limit of 5, "  ab   cd e" gives "AB CD".
    QString result = text(value).simplified();
    if (upper)
        result = result.toUpper();
    return limit < 0 ? result : result.left(limit);
}

QString ImportCleaning::phone(const QVariant &value)
{
    const QString number = text(value).simplified();
    if (number.isEmpty())
        return {};
    // A number the library does not know is kept as written, never dropped.
    const LibphonenumberWebkitWrapper *numbers = LibphonenumberWebkitWrapper::instance();
    return numbers->isValidNumber(number) ? numbers->formatE164(number, false) : number;
}

bool ImportCleaning::flag(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // The whole text is compared: "FALSE" gives false, but "no" and " 0" with its space give
        // true.
        return !(text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    return value.toBool();
}

QVariant ImportCleaning::asText(const QVariant &value, bool)
{
    return text(value);
}

QVariant ImportCleaning::simplifiedText(const QVariant &value, bool)
{
    return cleaned(value, false);
}

QVariant ImportCleaning::phoneE164(const QVariant &value, bool)
{
    return phone(value);
}

QVariant ImportCleaning::asFlag(const QVariant &value, bool)
{
    return flag(value);
}

QVariantMap ImportCleaning::uploadRecord(const QList<QVariant> &row, std::span<const UploadField> fields)
{
    QVariantMap record;
    for (const UploadField &field : fields) {
        // at() needs a valid index, so the caller checks the row's length first, as
        // EldImportModel::rowsToSave() does.
        const QVariant &value = row.at(field.column);
        const QString key = QString::fromLatin1(field.key);
        switch (field.form) {
        case Upload::Text:
            record.insert(key, text(value));
            break;
        case Upload::TextUnlessEmpty:
            if (const QString valueText = text(value); !valueText.isEmpty())
                record.insert(key, valueText);
            break;
        case Upload::Number:
            record.insert(key, QString::number(value.toInt()));
            break;
        case Upload::Date: {
            const QDate date = value.toDate();
            // The key is inserted even without a valid date, with a null value, whereas
            // TextUnlessEmpty leaves its key out.
            record.insert(key, date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant());
            break;
        }
        case Upload::Plain:
            record.insert(key, value);
            break;
        }
    }
    return record;
}
