#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <span>

// The cleaning of the values of imported records before they are shown and
// uploaded: white space simplified, texts upper-cased and cut, phone numbers put
// in E.164 form when they are valid for the default region. No value is dropped
// for its form: a phone number or e-mail address that does not pass its check is
// kept as written, for the user to mend in the record. The column tables of the
// import kinds name the cleanings below for their columns.
class ImportCleaning
{
public:
    // A value as text: a number as its decimal text, a missing value as empty text.
    static QString text(const QVariant &value);
    // Simplified, upper-cased when asked, then cut to limit characters (none when negative).
    static QString cleaned(const QVariant &value, bool upper, int limit = -1);
    // The E.164 form of a number valid for the default region; otherwise the number
    // as written (white space simplified).
    static QString phone(const QVariant &value);
    // true for a true value, a number other than 0 or a text other than "", "0" and "false".
    static bool flag(const QVariant &value);

    // Cleanings for the column tables (ImportTableModel::Cleaning).
    static QVariant asText(const QVariant &value, bool inReply);
    static QVariant simplifiedText(const QVariant &value, bool inReply);
    template<int Limit>
    static QVariant upperCut(const QVariant &value, bool)
    {
        return cleaned(value, true, Limit);
    }
    template<int Limit>
    static QVariant simplifiedCut(const QVariant &value, bool)
    {
        return cleaned(value, false, Limit);
    }
    static QVariant phoneE164(const QVariant &value, bool inReply);
    static QVariant asFlag(const QVariant &value, bool inReply);

    // How a column's value goes into an uploaded record: as text, as text only
    // when there is any, as the text of its whole number, as an ISO date or null,
    // or as it is.
    enum class Upload { Text, TextUnlessEmpty, Number, Date, Plain };
    struct UploadField
    {
        int column;
        const char *key;
        Upload form;
    };
    // The uploaded record of a row (which holds every column fields name).
    static QVariantMap uploadRecord(const QList<QVariant> &row, std::span<const UploadField> fields);
};
