#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads the comma-separated files of the imports (RFC 4180: fields in double
// quotes may hold commas, line breaks and doubled quotes; lines end in CRLF or
// LF). Text is UTF-8, with or without a byte order mark, or else Windows-1252.
class CsvReader
{
public:
    // The text of the file's bytes: UTF-8 when they are valid UTF-8 (a leading
    // byte order mark dropped), otherwise Windows-1252.
    static QString decode(const QByteArray &bytes);

    // Splits the text into records of fields; blank lines are passed over. Fails
    // with `error` naming the record where a quoted field is not closed or a quote
    // stands inside an unquoted field, or when more than maxRecords records
    // (maxRecords >= 0) are found. rowNumbers, when given, receives each record's
    // row as a spreadsheet shows the file (blank lines counted, a record with line
    // breaks in its quotes one row).
    static bool parse(const QString &text, QList<QStringList> *records, QString *error, qsizetype maxRecords = -1,
                      QList<qsizetype> *rowNumbers = nullptr);
};
