#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstddef>

// One text field of an accounting request filled from one key of a record's
// export data, as the export processors list them in their row tables. A key
// the row lacks gives an empty text, or "false" for a flag.
template<typename Request>
struct QBRowField
{
    enum Conversion {
        Text,
        // "true" when the value read as a whole number is not 0 (a JSON true is 1).
        TrueFalse,
    };

    const char *key;
    QString Request::*field;
    Conversion conversion = Text;

    static bool wholeNumberFlag(const QVariant &value) { return value.toLongLong() != 0; }

    template<std::size_t N>
    static void fill(Request &request, const QVariantMap &row, const QBRowField (&table)[N])
    {
        for (const QBRowField &entry : table) {
            const QVariant value = row.value(QLatin1String(entry.key));
            if (entry.conversion == TrueFalse)
                request.*entry.field = wholeNumberFlag(value) ? QStringLiteral("true") : QStringLiteral("false");
            else
                request.*entry.field = value.toString();
        }
    }
};
