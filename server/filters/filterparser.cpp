/*
 * Turns a JSON filter into an SQL condition with bound parameters. parse() hands the object to
 * readNode(), which calls itself for the groups under $and and $or and passes other keys to
 * readColumn(); there each operator is looked up and goes through readOperator() to the builder of
 * its family. Column names become SQL only through the context's resolver, and the built-in
 * operators bind client values instead of writing them into the text, so parameters must be added
 * in the order of their "?" marks. The first step that fails returns false and ends the whole
 * parse.
 */
#include "server/filters/filterparser.h"

#include "server/filters/sqlliterallist.h"
#include "server/filters/storedtime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace standin {

// The forms ending in D compare whole days. InSql, NotInSql and SqlReplace use conditions
// registered on the server, which the client only names.
enum class FilterParser::Op {
    Eq, Ne, Gt, Lt, Gte, Lte,
    Starts, Ends, Cont, Excl,
    In, NotIn, ContainsFrom,
    IsNull, NotNull,
    EqD, NeD, GtD, LtD, GteD, LteD,
    InSql, NotInSql, SqlReplace,
};

// One row of the table in findOperator(). Several keys may share an Op: $gtD and $gtSD both map to
// GtD and differ only in the extra value check that serverDate switches on.
struct FilterParser::Operator
{
    const char *key;
    Op op;
    bool serverDate; // the "SD" family: the value is NOW() or a date
};

namespace {

QString shown(const QString &text)
{
    // Names echoed in messages are cut short; they are data in a JSON reply, never markup.
    return text.size() > 64 ? text.left(64) + QStringLiteral("...") : text;
}

// Clients may double a quote as in an SQL literal. The value is bound rather than written into the
// SQL, so it has to be undoubled: O''Brien is compared as O'Brien.
QString undoubled(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("''"), QStringLiteral("'"));
    return result;
}

QVariant jsonScalar(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // JSON has a single number type, so whole numbers become qint64 and bind as integers: 5.0
        // binds as 5, while 5.5 stays a double. The limit lies just below 2^53 (about 9.007e15),
        // up to which a double holds every whole number exactly.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
            return qint64(number);
        return number;
    }
    case QJsonValue::String:
        return undoubled(value.toString());
    default:
        // Null ends here as an invalid QVariant, which the callers treat as SQL null. Arrays and
        // objects would too, but comparison() and like() refuse them beforehand.
        return QVariant();
    }
}

QString likePattern(const QString &text, bool anyBefore, bool anyAfter)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    if (anyBefore)
        escaped += QLatin1Char('%');
    for (const QChar c : text) {
        // Escapes what LIKE would read as a wildcard, and the escape character itself; this relies
        // on the ESCAPE clause in each caller's SQL. Searching 50%_a anywhere gives %50\%\_a%,
        // where only the outer signs, added outside this loop, act as wildcards.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    if (anyAfter)
        escaped += QLatin1Char('%');
    return escaped;
}

// The key text that a listed code of an enumeration field stands for; any other
// value as it came.
QVariant coded(const FilterField &field, const QVariant &value)
{
    if (field.codes.isEmpty() || value.isNull() || !value.isValid() || value.typeId() == QMetaType::Bool)
        return value;
    // The lookup goes by text, so a code sent as the number 3 or as the text "3" finds the same
    // key.
    const auto it = field.codes.constFind(value.toString());
    return it == field.codes.constEnd() ? value : QVariant(it.value());
}

// The code as sent when coded() read it as another text: cells that hold the code
// itself (written by a client that saves codes) match as well.
QVariant codeAlias(const FilterField &field, const QVariant &sent)
{
    // With "3" listed for "Delivered", a sent 3 yields the alias "3" beside the key "Delivered".
    // An invalid result means that the value was no listed code and needs no second comparison.
    const QVariant key = coded(field, sent);
    return key == sent ? QVariant() : QVariant(sent.toString());
}

SqlFragment fragment(const QString &sql, const QVariantList &params = {})
{
    return SqlFragment{sql, params};
}

} // namespace

FilterParser::FilterParser(FilterContext context, const FilterRegistry &registry)
    : m_context(std::move(context))
    , m_registry(registry)
{
}

FilterResult FilterParser::parse(const QString &text) const
{
    FilterResult result;
    // Blank text is no filter rather than an error: both the condition and the message stay empty.
    if (text.trimmed().isEmpty())
        return result;
    // Tested before the JSON is parsed, so an oversized text costs no parsing.
    if (text.size() > MaxTextLength) {
        result.error = QStringLiteral("The filter is too long");
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("The filter is not valid JSON: %1 at offset %2")
                           .arg(parseError.errorString()).arg(parseError.offset);
        return result;
    }
    if (!document.isObject()) {
        result.error = QStringLiteral("The filter must be a JSON object");
        return result;
    }
    return parse(document.object());
}

FilterResult FilterParser::parse(const QJsonObject &filter) const
{
    FilterResult result;
    // The count belongs to the parser object and is shared by all nested nodes, so it must restart
    // with each parse, and one parser must not run two parses at the same time.
    m_conditions = 0;
    // On failure the condition is cleared, so a half-built one never leaves together with the
    // error.
    if (!readNode(filter, 0, &result.where, &result.error))
        result.where = {};
    else if (result.where.sql == QLatin1String("1"))
        result.where = {}; // an empty object filters nothing
    return result;
}

// Writes the node's keys, joined by AND, to `out`. `depth` counts the enclosing $and and $or
// levels; the object of operators under a column adds none.
bool FilterParser::readNode(const QJsonObject &node, int depth, SqlFragment *out, QString *error) const
{
    if (depth > MaxDepth) {
        *error = QStringLiteral("The filter is nested deeper than %1 levels").arg(MaxDepth);
        return false;
    }
    QList<SqlFragment> parts;
    for (auto it = node.constBegin(); it != node.constEnd(); ++it) {
        const QString key = it.key();
        // At this level a leading "$" marks a group, so a column name cannot begin with it, and
        // operators such as $eq are valid only inside a column's object.
        if (key.startsWith(QLatin1Char('$'))) {
            const bool isAnd = key.compare(QLatin1String("$and"), Qt::CaseInsensitive) == 0;
            const bool isOr = key.compare(QLatin1String("$or"), Qt::CaseInsensitive) == 0;
            if (!isAnd && !isOr) {
                *error = QStringLiteral("Unknown filter operator '%1'").arg(shown(key));
                return false;
            }
            if (!it.value().isArray()) {
                *error = QStringLiteral("'%1' must hold an array of conditions").arg(key);
                return false;
            }
            const QJsonArray children = it.value().toArray();
            // An Or of equalities on one column (a list's rows by id) is one bound IN
            // list and counts as one condition, however many rows it names.
            if (isOr && children.size() > 1) {
                // The shortcut needs each child to be one column with a single plain $eq, and the
                // same column name throughout. [{"id":{"$eq":4}},{"id":{"$eq":9}}] is then read as
                // {"id":{"$in":[4,9]}}.
                QString column;
                QJsonArray values;
                for (const QJsonValue &child : children) {
                    const QJsonObject condition = child.toObject();
                    const QString name = condition.size() == 1 ? condition.constBegin().key() : QString();
                    const QJsonObject ops = condition.size() == 1 ? condition.constBegin().value().toObject() : QJsonObject();
                    const QJsonValue equal = ops.size() == 1 ? ops.value(QLatin1String("$eq")) : QJsonValue(QJsonValue::Undefined);
                    if (name.isEmpty() || name.startsWith(QLatin1Char('$')) || equal.isUndefined() || equal.isArray()
                        || equal.isObject() || (!column.isEmpty() && name != column)) {
                        // An empty column name sends the group to the general path below; the
                        // values gathered so far are left unused.
                        column.clear();
                        break;
                    }
                    column = name;
                    values.append(equal);
                }
                if (!column.isEmpty()) {
                    SqlFragment inSql;
                    if (!readColumn(column, QJsonObject{{QStringLiteral("$in"), values}}, &inSql, error))
                        return false;
                    parts.append(inSql);
                    continue;
                }
            }
            QList<SqlFragment> childParts;
            for (const QJsonValue &child : children) {
                if (!child.isObject()) {
                    *error = QStringLiteral("Every condition under '%1' must be a JSON object").arg(key);
                    return false;
                }
                SqlFragment childSql;
                if (!readNode(child.toObject(), depth + 1, &childSql, error))
                    return false;
                childParts.append(childSql);
            }
            SqlFragment combined;
            // An empty group takes the neutral value of its joiner: $and of nothing is true, $or
            // of nothing is false and matches no row.
            if (childParts.isEmpty()) {
                combined.sql = isAnd ? QStringLiteral("1") : QStringLiteral("0");
            } else {
                const QString joiner = isAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
                // The parentheses keep an OR group whole when a level above joins it with AND,
                // which binds tighter in SQL.
                combined.sql = QStringLiteral("(");
                for (qsizetype i = 0; i < childParts.size(); ++i) {
                    if (i)
                        combined.sql += joiner;
                    combined.append(childParts.at(i));
                }
                combined.sql += QLatin1Char(')');
            }
            parts.append(combined);
        } else {
            SqlFragment columnSql;
            if (!readColumn(key, it.value(), &columnSql, error))
                return false;
            parts.append(columnSql);
        }
    }
    // A node without keys is simply true. At the top parse() turns this into no filter; inside an
    // $or it makes the whole group true.
    if (parts.isEmpty()) {
        out->sql = QStringLiteral("1");
        return true;
    }
    if (parts.size() == 1) {
        *out = parts.first();
        return true;
    }
    out->sql = QStringLiteral("(");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i)
            out->sql += QStringLiteral(" AND ");
        out->append(parts.at(i));
    }
    out->sql += QLatin1Char(')');
    return true;
}

// Counts operators, not columns: {"$gte":1,"$lt":5} on one column costs two. The count rises
// before the test, so exactly MaxConditions are allowed.
bool FilterParser::countCondition(QString *error) const
{
    if (++m_conditions <= MaxConditions)
        return true;
    *error = QStringLiteral("The filter holds more than %1 conditions").arg(MaxConditions);
    return false;
}

bool FilterParser::readColumn(const QString &name, const QJsonValue &operators, SqlFragment *out, QString *error) const
{
    if (!operators.isObject()) {
        *error = QStringLiteral("The condition on '%1' must be an object of operators").arg(shown(name));
        return false;
    }
    const QJsonObject object = operators.toObject();
    // Refused rather than read as true, so a condition that lost its operator does not quietly
    // list every row.
    if (object.isEmpty()) {
        *error = QStringLiteral("The condition on '%1' names no operator").arg(shown(name));
        return false;
    }
    QList<SqlFragment> parts;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const Operator *op = findOperator(it.key());
        if (!op) {
            *error = QStringLiteral("Unknown filter operator '%1'").arg(shown(it.key()));
            return false;
        }
        if (!countCondition(error))
            return false;
        SqlFragment part;
        if (!readOperator(name, *op, it.value(), &part, error))
            return false;
        parts.append(part);
    }
    if (parts.size() == 1) {
        *out = parts.first();
        return true;
    }
    // Several operators on one column must all hold: {"$gte":1,"$lt":5} gives (c >= ? AND c < ?)
    // for a column c.
    out->sql = QStringLiteral("(");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i)
            out->sql += QStringLiteral(" AND ");
        out->append(parts.at(i));
    }
    out->sql += QLatin1Char(')');
    return true;
}

bool FilterParser::resolve(const QString &name, FilterField *field, QString *error) const
{
    // The resolver decides which names may be used and which SQL they stand for. A context without
    // one knows no columns, so each name is refused.
    const std::optional<FilterField> found = m_context.resolve ? m_context.resolve(name) : std::nullopt;
    if (!found) {
        *error = QStringLiteral("Unknown column '%1' in the filter").arg(shown(name));
        return false;
    }
    *field = *found;
    return true;
}

bool FilterParser::readOperator(const QString &name, const Operator &op, const QJsonValue &value,
                                SqlFragment *out, QString *error) const
{
    // Must come before resolve(): the name is that of a registered server filter and need not be a
    // column at all.
    if (op.op == Op::SqlReplace)
        return sqlReplace(name, value, out, error);

    FilterField field;
    if (!resolve(name, &field, error))
        return false;

    // The SD keys share the builders of the D keys, but their value is checked here first so that
    // the message can name the key and the column. A value that is not a text is tested as an
    // empty one.
    if (op.serverDate) {
        const QString text = value.isString() ? value.toString() : QString();
        if (!StoredTime::isNow(text) && !StoredTime::isDateOnly(text.trimmed())
            && !StoredTime::parseDateTime(text, m_context.zone)) {
            *error = QStringLiteral("'%1' on '%2' expects NOW() or a date").arg(QLatin1String(op.key), shown(name));
            return false;
        }
    }

    switch (op.op) {
    case Op::Eq:
    case Op::Ne:
    case Op::Gt:
    case Op::Lt:
    case Op::Gte:
    case Op::Lte:
        return comparison(field, op.op, value, out, error);
    case Op::EqD:
    case Op::NeD:
    case Op::GtD:
    case Op::LtD:
    case Op::GteD:
    case Op::LteD:
        return dateComparison(field, op.op, value, out, error);
    case Op::Starts:
    case Op::Ends:
    case Op::Cont:
    case Op::Excl:
        return like(field, op.op, value, out, error);
    case Op::In:
    case Op::NotIn:
        return inList(field, op.op, value, out, error);
    case Op::ContainsFrom:
        return containsFrom(field, value, out, error);
    case Op::IsNull:
    case Op::NotNull:
        return nullTest(field, op.op, value, out, error);
    case Op::InSql:
    case Op::NotInSql:
        return inSql(field, op.op, value, out, error);
    case Op::SqlReplace:
        break;
    }
    return false;
}

// Brings a value into the form in which the field is stored, since the database compares texts and
// numbers as they stand. What cannot be converted is returned unchanged instead of being refused,
// and a null result tells the caller to use a null test.
QVariant FilterParser::bindable(const FilterField &field, const QVariant &sent) const
{
    // Codes are replaced first, so the conversions below see the key text and not the code.
    const QVariant value = coded(field, sent);
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (field.type) {
    // Both true and the text "true" bind as 1. Other values, such as 0 or the text "1", are bound
    // as they came.
    case FieldType::Bool:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed().toLower();
            if (text == QLatin1String("true"))
                return 1;
            if (text == QLatin1String("false"))
                return 0;
        }
        return value;
    case FieldType::Integer:
    case FieldType::Real:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        if (value.typeId() == QMetaType::QString) {
            // A number sent as text compares as the number; other texts stay texts.
            const QVariant number = SqlLiteralList::bareValue(value.toString().trimmed());
            if (number.typeId() == QMetaType::LongLong || number.typeId() == QMetaType::Double)
                return number;
        }
        return value;
    case FieldType::Date:
        if (value.typeId() == QMetaType::QString) {
            // Today is taken in the company's zone, whose date can differ from the UTC date at the
            // same moment.
            if (StoredTime::isNow(value.toString()))
                return StoredTime::dateText(m_context.today());
            if (const auto date = StoredTime::normalizeDate(value.toString(), m_context.zone))
                return *date;
        }
        return value;
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QString) {
            if (StoredTime::isNow(value.toString()))
                return StoredTime::dateTimeText(m_context.now);
            // Local texts are brought to the one stored UTC form; because its parts run from year
            // to milliseconds, comparing texts then follows the order in time.
            if (const auto dateTime = StoredTime::normalizeDateTime(value.toString(), m_context.zone))
                return *dateTime;
        }
        return value;
    case FieldType::Text:
    case FieldType::Json:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        return value;
    }
    return value;
}

bool FilterParser::comparison(const FilterField &field, Op op, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    if (value.isArray() || value.isObject()) {
        *error = QStringLiteral("This filter operator on a column expects a single value");
        return false;
    }
    // A calendar date (or NOW()) against a date-time compares whole days of the company's zone.
    if (field.type == FieldType::DateTime && value.isString()
        && StoredTime::isDateOnly(value.toString().trimmed())) {
        // Stored instants carry a time, so a bare date would not equal any of them as text. Each
        // operator therefore moves to its day form: $gt with the 10th means from the start of the
        // 11th on.
        return dateComparison(field, op == Op::Eq ? Op::EqD : op == Op::Ne ? Op::NeD : op == Op::Gt ? Op::GtD
                                     : op == Op::Lt ? Op::LtD : op == Op::Gte ? Op::GteD : Op::LteD,
                              value, out, error);
    }
    const QVariant sent = jsonScalar(value);
    const QVariant bound = bindable(field, sent);
    const QVariant alias = codeAlias(field, sent);
    const QString &e = field.sql;
    // A computed field brings its own condition with one "?", so it is settled before the general
    // operators and takes only $eq with a value that is not null.
    if (!field.match.isEmpty()) {
        if (op != Op::Eq || bound.isNull()) {
            *error = QStringLiteral("This field is only compared with '=' and a value");
            return false;
        }
        // The caller's id as a whole number (sent as a number or a text); never a flag or a fraction.
        if (field.callerOnlyMatch && m_context.userId
            && (bound.typeId() != QMetaType::LongLong || bound.toLongLong() != *m_context.userId)) {
            *error = QStringLiteral("This field is only compared with your own user id");
            return false;
        }
        *out = fragment(field.match, {bound});
        return true;
    }
    // In SQL a comparison with NULL is never true, so equality with null has to become IS NULL and
    // inequality IS NOT NULL.
    if (bound.isNull()) {
        switch (op) {
        case Op::Eq:
            *out = fragment(e + QStringLiteral(" IS NULL"));
            return true;
        case Op::Ne:
            *out = fragment(e + QStringLiteral(" IS NOT NULL"));
            return true;
        default:
            *out = fragment(QStringLiteral("0")); // nothing is greater or smaller than null
            return true;
        }
    }
    switch (op) {
    case Op::Eq:
        // An alias comes first because a sent code must match the key text as well as cells
        // holding the code itself. For a flag, a row where it was never set counts as false, so
        // comparing with 0 has to find NULL too.
        if (alias.isValid())
            *out = fragment(e + QStringLiteral(" IN (?, ?)"), {bound, alias});
        else if (field.type == FieldType::Bool && bound == QVariant(0))
            *out = fragment(QStringLiteral("IFNULL(%1, 0) = 0").arg(e));
        else
            *out = fragment(e + QStringLiteral(" = ?"), {bound});
        return true;
    case Op::Ne:
        // NULL <> value is not true in SQL, so a plain <> would lose the rows without a value. The
        // IS NULL test keeps them among the rows that differ, and IFNULL does the same for a flag
        // compared with 1.
        if (alias.isValid())
            *out = fragment(QStringLiteral("(%1 IS NULL OR %1 NOT IN (?, ?))").arg(e), {bound, alias});
        else if (field.type == FieldType::Bool && bound == QVariant(1))
            *out = fragment(QStringLiteral("IFNULL(%1, 0) <> 1").arg(e));
        else
            *out = fragment(QStringLiteral("(%1 IS NULL OR %1 <> ?)").arg(e), {bound});
        return true;
    case Op::Gt:
        *out = fragment(e + QStringLiteral(" > ?"), {bound});
        return true;
    case Op::Lt:
        *out = fragment(e + QStringLiteral(" < ?"), {bound});
        return true;
    case Op::Gte:
        *out = fragment(e + QStringLiteral(" >= ?"), {bound});
        return true;
    case Op::Lte:
        *out = fragment(e + QStringLiteral(" <= ?"), {bound});
        return true;
    default:
        return false;
    }
}

// Reduces the value to one calendar day and compares stored values with the bounds of that day,
// whatever time of day the value itself names.
bool FilterParser::dateComparison(const FilterField &field, Op op, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    if (!value.isString()) {
        *error = QStringLiteral("A date comparison expects a date text or NOW()");
        return false;
    }
    const QString text = value.toString().trimmed();
    QDate day;
    if (StoredTime::isNow(text)) {
        day = m_context.today();
    } else if (const auto date = StoredTime::parseDate(text)) {
        day = *date;
    } else if (const auto dateTime = StoredTime::parseDateTime(text, m_context.zone)) {
        // A full date-time counts as the day it falls on in the company's zone, so an instant late
        // in the UTC evening may already belong to the next day there.
        day = dateTime->toTimeZone(m_context.zone).date();
    } else {
        *error = QStringLiteral("A date comparison expects a date text or NOW(), not '%1'").arg(shown(text));
        return false;
    }
    // The day as a half-open range [start, end) of stored values: instants of the
    // company's zone for date-times, calendar dates (as text) for the rest, which
    // compare by their first ten characters.
    QString start;
    QString end;
    QString column = field.sql;
    if (field.type == FieldType::DateTime) {
        // Both bounds are a start of day in the zone, not start plus 24 hours, so a day on which
        // the clocks change keeps its real length of 23 or 25 hours.
        start = StoredTime::dateTimeText(StoredTime::startOfDay(day, m_context.zone));
        end = StoredTime::dateTimeText(StoredTime::startOfDay(day.addDays(1), m_context.zone));
    } else {
        start = StoredTime::dateText(day);
        end = StoredTime::dateText(day.addDays(1));
        if (field.type != FieldType::Date)
            column = QStringLiteral("substr(%1, 1, 10)").arg(field.sql);
    }
    // All six operators follow from the two bounds. For the 10th, start is the 10th and end the
    // 11th: "greater" is >= end and "less or equal" is < end, so a row from noon on the 10th is
    // equal, but neither greater nor less.
    switch (op) {
    case Op::EqD:
        *out = fragment(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {start, end});
        return true;
    // The null test reads the plain field and only the range uses `column`, which may be the
    // shortened text.
    case Op::NeD:
        *out = fragment(QStringLiteral("(%1 IS NULL OR %2 < ? OR %2 >= ?)").arg(field.sql, column), {start, end});
        return true;
    case Op::GtD:
        *out = fragment(column + QStringLiteral(" >= ?"), {end});
        return true;
    case Op::LtD:
        *out = fragment(column + QStringLiteral(" < ?"), {start});
        return true;
    case Op::GteD:
        *out = fragment(column + QStringLiteral(" >= ?"), {start});
        return true;
    case Op::LteD:
        *out = fragment(column + QStringLiteral(" < ?"), {end});
        return true;
    default:
        return false;
    }
}

bool FilterParser::like(const FilterField &field, Op op, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    if (value.isArray() || value.isObject()) {
        *error = QStringLiteral("A text search expects a single value");
        return false;
    }
    // A listed code is searched by its key text: with "3" standing for "Delivered", $starts with 3
    // looks for texts that begin with "Delivered".
    const QVariant scalar = coded(field, jsonScalar(value));
    // Null is searched as an empty text; for $cont the pattern is then %%, which matches every row
    // that has a value.
    const QString text = scalar.isNull() ? QString() : scalar.toString();
    const QString &e = field.sql;
    switch (op) {
    case Op::Starts:
        *out = fragment(e + QStringLiteral(" LIKE ? ESCAPE '\\'"), {likePattern(text, false, true)});
        return true;
    case Op::Ends:
        *out = fragment(e + QStringLiteral(" LIKE ? ESCAPE '\\'"), {likePattern(text, true, false)});
        return true;
    case Op::Cont:
        *out = fragment(e + QStringLiteral(" LIKE ? ESCAPE '\\'"), {likePattern(text, true, true)});
        return true;
    // NOT LIKE is not true for NULL either, so rows without a value are kept explicitly: they do
    // not contain the text.
    case Op::Excl:
        *out = fragment(QStringLiteral("(%1 IS NULL OR %1 NOT LIKE ? ESCAPE '\\')").arg(e),
                        {likePattern(text, true, true)});
        return true;
    default:
        return false;
    }
}

bool FilterParser::inList(const FilterField &field, Op op, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    QVariantList values;
    if (!SqlLiteralList::read(value, &values, error))
        return false;
    bool hasNull = false;
    QVariantList bound;
    for (const QVariant &item : std::as_const(values)) {
        const QVariant b = bindable(field, item);
        // A NULL must not go into the list itself: IN would never match it, and NOT IN would then
        // be true for no row. It is remembered here and written as a separate null test.
        if (b.isNull())
            hasNull = true;
        else
            bound.append(b);
        // A listed code adds a second value, so the list can be longer than what the client sent.
        if (const QVariant alias = codeAlias(field, item); alias.isValid())
            bound.append(alias);
    }
    const QString &e = field.sql;
    const bool in = op == Op::In;
    // Without bound values an empty pair of brackets is avoided. A list of nulls alone becomes a
    // null test; with no values at all, $in matches no row and $notin every row.
    if (bound.isEmpty()) {
        if (hasNull)
            *out = fragment(e + (in ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL")));
        else
            *out = fragment(in ? QStringLiteral("0") : QStringLiteral("1"));
        return true;
    }
    // One mark for each bound value, aliases included, so three values give ?,?,?. The list has at
    // least one entry here because of the return above.
    QString marks = QStringLiteral("?");
    marks += QStringLiteral(",?").repeated(bound.size() - 1);
    if (in) {
        if (hasNull)
            *out = fragment(QStringLiteral("(%1 IN (%2) OR %1 IS NULL)").arg(e, marks), bound);
        else
            *out = fragment(QStringLiteral("%1 IN (%2)").arg(e, marks), bound);
    } else {
        // With null among the excluded values, rows without a value must drop out; otherwise they
        // stay in, as with $ne.
        if (hasNull)
            *out = fragment(QStringLiteral("(%1 IS NOT NULL AND %1 NOT IN (%2))").arg(e, marks), bound);
        else
            *out = fragment(QStringLiteral("(%1 IS NULL OR %1 NOT IN (%2))").arg(e, marks), bound);
    }
    return true;
}

// Matches a field that contains at least one of the given texts, as a chain of LIKE tests joined
// by OR.
bool FilterParser::containsFrom(const FilterField &field, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    QVariantList values;
    if (!SqlLiteralList::read(value, &values, error))
        return false;
    SqlFragment result;
    for (const QVariant &item : std::as_const(values)) {
        // A null would turn into an empty text and the pattern %%, which would make the whole
        // chain true for every row that has a value.
        if (item.isNull())
            continue;
        if (!result.sql.isEmpty())
            result.sql += QStringLiteral(" OR ");
        // The mark and its parameter are added in the same pass, which keeps the two in the same
        // order.
        result.sql += field.sql + QStringLiteral(" LIKE ? ESCAPE '\\'");
        result.params.append(likePattern(coded(field, item).toString(), true, true));
    }
    // With no usable value left there is nothing to contain, so no row matches.
    if (result.sql.isEmpty())
        *out = fragment(QStringLiteral("0"));
    else
        *out = fragment(QLatin1Char('(') + result.sql + QLatin1Char(')'), result.params);
    return true;
}

bool FilterParser::nullTest(const FilterField &field, Op op, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    if (value.isArray() || value.isObject()) {
        *error = QStringLiteral("'$isnull' and '$notnull' expect true or false");
        return false;
    }
    // The client sends true; false turns the test around.
    bool wanted = true;
    // A number counts as true unless it is 0, and a text unless it reads "false" in whatever case.
    // A JSON null leaves the default, true.
    if (value.isBool())
        wanted = value.toBool();
    else if (value.isDouble())
        wanted = value.toDouble() != 0;
    else if (value.isString())
        wanted = value.toString().trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    // Equal sides mean IS NULL. $isnull with false compares true with false and gives IS NOT NULL;
    // $notnull with false compares false with false and gives IS NULL.
    const bool isNull = (op == Op::IsNull) == wanted;
    *out = fragment(field.sql + (isNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL")));
    return true;
}

bool FilterParser::inSql(const FilterField &field, Op op, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    QString name;
    // The name may come as a text or as a list of exactly one text, each with or without single
    // quotes around it. Other shapes leave it empty and are refused below.
    if (value.isString()) {
        name = value.toString().trimmed();
    } else if (value.isArray() && value.toArray().size() == 1 && value.toArray().first().isString()) {
        name = value.toArray().first().toString().trimmed();
    }
    if (name.size() >= 2 && name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty()) {
        *error = QStringLiteral("'$insql' and '$notinsql' expect the name of a server filter");
        return false;
    }
    // The name only picks a filter registered for this collection; it never becomes part of the
    // SQL.
    const FilterRegistry::SetFilter *set = m_registry.setFilter(m_context.collection, name);
    if (!set) {
        *error = QStringLiteral("Unknown server filter '%1'").arg(shown(name));
        return false;
    }
    // The select may carry parameters of its own. They are passed on unchanged, as its marks are
    // the only ones in the finished condition.
    const SqlFragment select = (*set)(m_context);
    const QString &e = field.sql;
    if (op == Op::InSql)
        *out = fragment(QStringLiteral("%1 IN (%2)").arg(e, select.sql), select.params);
    else
        *out = fragment(QStringLiteral("(%1 IS NULL OR %1 NOT IN (%2))").arg(e, select.sql), select.params);
    return true;
}

bool FilterParser::sqlReplace(const QString &name, const QJsonValue &value, SqlFragment *out, QString *error) const
{
    const FilterRegistry::ReplaceFilter *replace = m_registry.replaceFilter(m_context.collection, name);
    if (!replace) {
        *error = QStringLiteral("Unknown server filter '%1'").arg(shown(name));
        return false;
    }
    QVariantList values;
    if (!SqlLiteralList::read(value, &values, error))
        return false;
    QString filterError;
    // The registered filter builds the whole condition and gets the values as read from the list:
    // neither the code lookup nor the conversion of bindable() is applied to them.
    const SqlFragment condition = (*replace)(m_context, values, &filterError);
    // An empty condition counts as a refusal even without a message, since wrapping it would give
    // an empty pair of parentheses, which is not valid SQL.
    if (!filterError.isEmpty() || condition.sql.isEmpty()) {
        *error = filterError.isEmpty() ? QStringLiteral("The server filter '%1' cannot use these values").arg(shown(name))
                                       : filterError;
        return false;
    }
    *out = fragment(QLatin1Char('(') + condition.sql + QLatin1Char(')'), condition.params);
    return true;
}

const FilterParser::Operator *FilterParser::findOperator(const QString &key)
{
    using O = Operator;
    // Enumerated once; operator keys compare without regard to case.
    static const O table[] = {
        {"$eq", Op::Eq, false},
        {"$ne", Op::Ne, false},
        {"$gt", Op::Gt, false},
        {"$lt", Op::Lt, false},
        {"$gte", Op::Gte, false},
        {"$lte", Op::Lte, false},
        {"$starts", Op::Starts, false},
        {"$ends", Op::Ends, false},
        {"$cont", Op::Cont, false},
        {"$excl", Op::Excl, false},
        {"$in", Op::In, false},
        {"$notin", Op::NotIn, false},
        {"$isnull", Op::IsNull, false},
        {"$notnull", Op::NotNull, false},
        {"$eqD", Op::EqD, false},
        {"$neD", Op::NeD, false},
        {"$gtD", Op::GtD, false},
        {"$ltD", Op::LtD, false},
        {"$gteD", Op::GteD, false},
        {"$lteD", Op::LteD, false},
        {"$insql", Op::InSql, false},
        {"$notinsql", Op::NotInSql, false},
        {"$sqlreplace", Op::SqlReplace, false},
        {"$eqSD", Op::EqD, true},
        {"$neSD", Op::NeD, true},
        {"$gtSD", Op::GtD, true},
        {"$ltSD", Op::LtD, true},
        {"$gteSD", Op::GteD, true},
        {"$lteSD", Op::LteD, true},
        {"$containsfrom", Op::ContainsFrom, false},
    };
    // As case is ignored, two keys must differ by more than case or the later one is never
    // reached. The pointer returned refers to the static table, so it stays valid and is not the
    // caller's to free.
    for (const O &op : table) {
        if (key.compare(QLatin1String(op.key), Qt::CaseInsensitive) == 0)
            return &op;
    }
    // An unknown key is no error here; readColumn() turns the null pointer into the message.
    return nullptr;
}

} // namespace standin
