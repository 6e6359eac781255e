#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariantList>

namespace standin {

// Reads the list operand of "$in", "$notin", "$sqlreplace" and "$containsfrom"
// as the client writes it: an array (nested arrays are flattened) of numbers,
// booleans, nulls and texts, where a text is itself a comma-joined list of
// SQL-style literals: 'TX' (apostrophes inside doubled, 'O''Brien'), bare numbers,
// bare words, and NULL or IS NULL for the null value. The quoting is undone;
// nothing of the text is ever used as SQL.
class SqlLiteralList
{
public:
    static constexpr int MaxItems = 10000;

    // The values in order; a null is an invalid QVariant. On a malformed operand
    // returns false and sets *error.
    static bool read(const QJsonValue &operand, QVariantList *values, QString *error);

    // One text of comma-joined literals.
    static bool readText(const QString &text, QVariantList *values, QString *error);

    // A bare (unquoted) word: NULL, a number, or the text itself.
    static QVariant bareValue(const QString &word);

private:
    static bool readValue(const QJsonValue &value, int depth, QVariantList *values, QString *error);
};

} // namespace standin
