#include "server/filters/sqlliterallist.h"

#include <QJsonArray>

#include <cmath>

namespace standin {

namespace {

constexpr int kMaxArrayDepth = 8;

bool tooMany(const QVariantList *values, QString *error)
{
    if (values->size() <= SqlLiteralList::MaxItems)
        return false;
    *error = QStringLiteral("A list in the filter holds more than %1 values").arg(SqlLiteralList::MaxItems);
    return true;
}

QVariant jsonNumber(double number)
{
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
        return QVariant(qint64(number));
    return QVariant(number);
}

} // namespace

bool SqlLiteralList::read(const QJsonValue &operand, QVariantList *values, QString *error)
{
    values->clear();
    return readValue(operand, 0, values, error);
}

bool SqlLiteralList::readValue(const QJsonValue &value, int depth, QVariantList *values, QString *error)
{
    switch (value.type()) {
    case QJsonValue::Array: {
        if (depth >= kMaxArrayDepth) {
            *error = QStringLiteral("A list in the filter is nested too deeply");
            return false;
        }
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            if (!readValue(element, depth + 1, values, error))
                return false;
        }
        return true;
    }
    case QJsonValue::String:
        return readText(value.toString(), values, error);
    case QJsonValue::Double:
        values->append(jsonNumber(value.toDouble()));
        return !tooMany(values, error);
    case QJsonValue::Bool:
        values->append(value.toBool());
        return !tooMany(values, error);
    case QJsonValue::Null:
        values->append(QVariant());
        return !tooMany(values, error);
    default:
        *error = QStringLiteral("A list in the filter may hold only texts, numbers, booleans and null");
        return false;
    }
}

QVariant SqlLiteralList::bareValue(const QString &word)
{
    const QString upper = word.simplified().toUpper();
    if (upper == QLatin1String("NULL") || upper == QLatin1String("IS NULL"))
        return QVariant();
    bool ok = false;
    const qint64 integer = word.toLongLong(&ok);
    if (ok)
        return integer;
    const double real = word.toDouble(&ok);
    if (ok && std::isfinite(real))
        return real;
    return word;
}

bool SqlLiteralList::readText(const QString &text, QVariantList *values, QString *error)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    if (i == n)
        return true; // an empty text holds no values
    while (true) {
        skipBlanks();
        if (i < n && text.at(i) == QLatin1Char('\'')) {
            // A quoted literal: '' inside stands for one apostrophe.
            QString literal;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text.at(i);
                if (c == QLatin1Char('\'')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('\'')) {
                        literal += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                literal += c;
                ++i;
            }
            if (!closed) {
                *error = QStringLiteral("A quoted value in the filter list is not closed");
                return false;
            }
            values->append(literal);
            skipBlanks();
            if (i < n && text.at(i) != QLatin1Char(',')) {
                *error = QStringLiteral("Values in a filter list must be separated by commas");
                return false;
            }
        } else {
            const qsizetype comma = text.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            const QString word = text.mid(i, end - i).trimmed();
            i = end;
            if (word.isEmpty()) {
                *error = QStringLiteral("A filter list holds an empty value");
                return false;
            }
            values->append(bareValue(word));
        }
        if (tooMany(values, error))
            return false;
        if (i >= n)
            return true;
        ++i; // the comma
        skipBlanks();
        if (i == n) {
            *error = QStringLiteral("A filter list ends with a comma");
            return false;
        }
    }
}

} // namespace standin
