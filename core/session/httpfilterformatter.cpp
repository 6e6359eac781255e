/*
 * Builds the JSON text of column filters, such as {"qty":{"$gte":3}}, and joins several such texts
 * under $and or $or. Operations given as text first pass through operationFromText(), which also
 * unwraps DATE(...) columns; columnFilter() then builds the object from an operator key and a JSON
 * operand. Values may come as plain variants or as QJSValue from script, and the helpers treat
 * both. Separately, the object remembers recent "no result" messages so that they can be
 * recognised later.
 */
#include "core/session/httpfilterformatter.h"

#include <QDateTime>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Operator keys by operation; empty for the operations written another way.
QLatin1String operatorKey(HttpFilterFormatter::Operation operation)
{
    // The $...D keys compare dates only, the $...SD keys compare with the server's date. Between,
    // NotBetween, NoData and NotEmpty have no key because columnFilter() composes them from
    // simpler operations; None also falls to the default.
    switch (operation) {
    case HttpFilterFormatter::Equal: return QLatin1String("$eq");
    case HttpFilterFormatter::NotEqual: return QLatin1String("$ne");
    case HttpFilterFormatter::GreaterThan: return QLatin1String("$gt");
    case HttpFilterFormatter::LowerThan: return QLatin1String("$lt");
    case HttpFilterFormatter::GreaterThanOrEqual: return QLatin1String("$gte");
    case HttpFilterFormatter::LowerThanOrEqual: return QLatin1String("$lte");
    case HttpFilterFormatter::StartsWith: return QLatin1String("$starts");
    case HttpFilterFormatter::EndsWith: return QLatin1String("$ends");
    case HttpFilterFormatter::Contains: return QLatin1String("$cont");
    case HttpFilterFormatter::NotContains: return QLatin1String("$excl");
    case HttpFilterFormatter::In: return QLatin1String("$in");
    case HttpFilterFormatter::NotIn: return QLatin1String("$notin");
    case HttpFilterFormatter::IsNull: return QLatin1String("$isnull");
    case HttpFilterFormatter::IsNotNull: return QLatin1String("$notnull");
    case HttpFilterFormatter::EqualDateOnly: return QLatin1String("$eqD");
    case HttpFilterFormatter::NotEqualDateOnly: return QLatin1String("$neD");
    case HttpFilterFormatter::GreaterThanDateOnly: return QLatin1String("$gtD");
    case HttpFilterFormatter::LowerThanDateOnly: return QLatin1String("$ltD");
    case HttpFilterFormatter::GreaterThanOrEqualDateOnly: return QLatin1String("$gteD");
    case HttpFilterFormatter::LowerThanOrEqualDateOnly: return QLatin1String("$lteD");
    case HttpFilterFormatter::InSql: return QLatin1String("$insql");
    case HttpFilterFormatter::NotInSql: return QLatin1String("$notinsql");
    case HttpFilterFormatter::SqlReplace: return QLatin1String("$sqlreplace");
    case HttpFilterFormatter::EqualDateOnServer: return QLatin1String("$eqSD");
    case HttpFilterFormatter::NotEqualDateOnServer: return QLatin1String("$neSD");
    case HttpFilterFormatter::GreaterThanDateOnServer: return QLatin1String("$gtSD");
    case HttpFilterFormatter::LowerThanDateOnServer: return QLatin1String("$ltSD");
    case HttpFilterFormatter::GreaterThanOrEqualDateOnServer: return QLatin1String("$gteSD");
    case HttpFilterFormatter::LowerThanOrEqualDateOnServer: return QLatin1String("$lteSD");
    case HttpFilterFormatter::ContainsFrom: return QLatin1String("$containsfrom");
    default: return QLatin1String();
    }
}

bool isListOperation(HttpFilterFormatter::Operation operation)
{
    // These operations take an array operand, built by listOperand(), instead of a single value.
    return operation == HttpFilterFormatter::In || operation == HttpFilterFormatter::NotIn
        || operation == HttpFilterFormatter::SqlReplace || operation == HttpFilterFormatter::ContainsFrom;
}

bool isScriptValue(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QJSValue>();
}

QJsonValue toJson(const QVariant &value)
{
    // An invalid variant and a nullptr both become JSON null, so a missing first value still
    // yields a complete filter such as {"qty":{"$eq":null}}.
    if (!value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>())
        return QJsonValue(QJsonValue::Null);
    if (isScriptValue(value)) {
        const QJSValue script = value.value<QJSValue>();
        // Script null and undefined are caught before the conversion, so that both end as JSON
        // null.
        if (script.isNull() || script.isUndefined())
            return QJsonValue(QJsonValue::Null);
        return toJson(script.toVariant());
    }
    // The text keeps milliseconds: a time of 14:07:09.25 is written as 14:07:09.250 after the T.
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toString(Qt::ISODateWithMs);
    return QJsonValue::fromVariant(value);
}

QString valueText(const QVariant &value)
{
    if (isScriptValue(value))
        return value.value<QJSValue>().toString();
    return value.toString();
}

QString quotedLiteral(const QString &text)
{
    QString escaped = text;
    // Quotes are doubled before the outer pair is added, or the outer pair would be doubled too:
    // it's becomes 'it''s'.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// A list handed over by a page: each element as an SQL literal, except NULL markers,
// join clauses and nested lists, which the server takes as they are.
QJsonArray scriptArrayOperand(const QJSValue &array)
{
    // The script array [5, null, [1, 2]] gives the strings '5', null and 1,2: the number is quoted
    // as a literal, the null marker is kept bare and the nested list is joined with commas.
    QJsonArray texts;
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i) {
        const QJSValue element = array.property(quint32(i));
        if (element.isArray()) {
            QStringList parts;
            const int count = element.property(QStringLiteral("length")).toInt();
            for (int j = 0; j < count; ++j)
                parts.append(element.property(quint32(j)).toString());
            texts.append(parts.join(QLatin1Char(',')));
            continue;
        }
        const QString text = element.toString();
        // Upper case serves the comparison only; a marker is appended in the case it came in.
        const QString upper = text.toUpper();
        if (upper == QLatin1String("NULL") || upper == QLatin1String("IS NULL") || upper.contains(QLatin1String("JOIN")))
            texts.append(text);
        else
            texts.append(quotedLiteral(text));
    }
    return texts;
}

QJsonArray listOperand(const QVariant &value)
{
    // Only a script array has its elements turned into SQL literals. Any other value goes through
    // toJson() and is wrapped, so a plain 5 becomes [5].
    if (isScriptValue(value)) {
        const QJSValue script = value.value<QJSValue>();
        if (script.isArray())
            return QJsonArray{scriptArrayOperand(script)};
    }
    return QJsonArray{toJson(value)};
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

HttpFilterFormatter::HttpFilterFormatter(QObject *parent)
    : QObject(parent)
{
}

HttpFilterFormatter &HttpFilterFormatter::instance()
{
    // Created at the first call and never deleted, so the reference stays valid until the process
    // ends.
    static HttpFilterFormatter *formatter = new HttpFilterFormatter;
    return *formatter;
}

QJsonObject HttpFilterFormatter::combine(Condition condition, const QJsonObject &first, const QJsonObject &second)
{
    const QString key = condition == And ? QStringLiteral("$and") : QStringLiteral("$or");
    return QJsonObject{{key, QJsonArray{first, second}}};
}

QJsonObject HttpFilterFormatter::columnFilter(const QString &columnName, Operation operation,
                                              const QVariant &firstValue, const QVariant &secondValue)
{
    // The four composite operations call this method again with simple ones, so the recursion is
    // one level deep. Between 3 and 7 on qty gives
    // {"$and":[{"qty":{"$gte":3}},{"qty":{"$lte":7}}]}, both ends included.
    switch (operation) {
    case Between:
        return combine(And, columnFilter(columnName, GreaterThanOrEqual, firstValue, {}),
                       columnFilter(columnName, LowerThanOrEqual, secondValue, {}));
    case NotBetween:
        // The exact opposite of Between: with 3 and 7, the values 3 and 7 themselves do not match.
        return combine(Or, columnFilter(columnName, LowerThan, firstValue, {}),
                       columnFilter(columnName, GreaterThan, secondValue, {}));
    case NoData:
        // No data means null or an empty string. QString() makes a valid variant, so the second
        // part compares with a string and not with JSON null.
        return combine(Or, columnFilter(columnName, IsNull, {}, {}),
                       columnFilter(columnName, Equal, QString(), {}));
    case NotEmpty:
        return combine(And, columnFilter(columnName, IsNotNull, {}, {}),
                       columnFilter(columnName, NotEqual, QString(), {}));
    default:
        break;
    }

    const QLatin1String key = operatorKey(operation);
    // None and other operations without a key give an empty object, which formatColumnFilter()
    // turns into an empty string.
    if (key.isEmpty())
        return {};

    QJsonValue operand;
    // The null tests need no value from the caller; the operand is the constant true and
    // firstValue is ignored.
    if (operation == IsNull || operation == IsNotNull)
        operand = true;
    else if (isListOperation(operation))
        operand = listOperand(firstValue);
    else
        operand = toJson(firstValue);
    return QJsonObject{{columnName, QJsonObject{{key, operand}}}};
}

QString HttpFilterFormatter::formatColumnFilter(const QString &columnName, Operation operation,
                                                const QVariant &firstValue, const QVariant &secondValue) const
{
    const QJsonObject filter = columnFilter(columnName, operation, firstValue, secondValue);
    return filter.isEmpty() ? QString() : compact(filter);
}

HttpFilterFormatter::Operation HttpFilterFormatter::operationFromText(const QString &columnName,
                                                                      const QString &operation,
                                                                      const QVariant &firstValue, QString *column)
{
    // The capture is greedy and runs to the last closing parenthesis, so DATE(f(x)) yields f(x).
    static const QRegularExpression datePattern(QStringLiteral("DATE\\((.*)\\)"),
                                                QRegularExpression::CaseInsensitiveOption);

    QString name = columnName;
    bool dateFilter = false;
    const QRegularExpressionMatch match = datePattern.match(columnName);
    if (match.hasMatch()) {
        name = match.captured(1);
        dateFilter = true;
    }
    // Written before the operation is looked at, so the caller gets the bare column name even when
    // the result is None.
    if (column)
        *column = name;

    // The text now(), in whatever case, selects the comparison with the server's date, but only
    // for a DATE(...) column. DATE(created) with >= and now() becomes
    // GreaterThanOrEqualDateOnServer; with another value it becomes GreaterThanOrEqualDateOnly.
    const bool onServerDate = valueText(firstValue).toLower() == QLatin1String("now()");
    auto dated = [&](Operation plain, Operation onServer, Operation dateOnly) {
        if (!dateFilter)
            return plain;
        return onServerDate ? onServer : dateOnly;
    };

    // Trims, collapses inner white space and ignores case, so " not   in " is read as NOT IN.
    const QString op = operation.simplified().toUpper();
    if (op == QLatin1String("="))
        return dated(Equal, EqualDateOnServer, EqualDateOnly);
    if (op == QLatin1String("<>") || op == QLatin1String("!="))
        return dated(NotEqual, NotEqualDateOnServer, NotEqualDateOnly);
    if (op == QLatin1String(">"))
        return dated(GreaterThan, GreaterThanDateOnServer, GreaterThanDateOnly);
    if (op == QLatin1String("<"))
        return dated(LowerThan, LowerThanDateOnServer, LowerThanDateOnly);
    if (op == QLatin1String(">="))
        return dated(GreaterThanOrEqual, GreaterThanOrEqualDateOnServer, GreaterThanOrEqualDateOnly);
    if (op == QLatin1String("<="))
        return dated(LowerThanOrEqual, LowerThanOrEqualDateOnServer, LowerThanOrEqualDateOnly);
    // From here on the DATE(...) wrapper no longer affects the operation; it has only been
    // stripped from the column name.
    if (op == QLatin1String("IN"))
        return In;
    if (op == QLatin1String("NOT IN"))
        return NotIn;
    if (op == QLatin1String("INSQL"))
        return InSql;
    if (op == QLatin1String("NOT INSQL"))
        return NotInSql;
    if (op == QLatin1String("IS NULL"))
        return IsNull;
    if (op == QLatin1String("SQLREPLACE"))
        return SqlReplace;
    return None;
}

QString HttpFilterFormatter::formatColumnFilter(const QString &columnName, const QString &operation,
                                                const QVariant &firstValue, const QVariant &secondValue) const
{
    QString column;
    // column must be filled by this call before the next line uses it; an operation that is not
    // recognised comes back as None and ends in an empty string.
    const Operation op = operationFromText(columnName, operation, firstValue, &column);
    return formatColumnFilter(column, op, firstValue, secondValue);
}

QString HttpFilterFormatter::formatCondition(Condition condition, const QStringList &values) const
{
    QJsonArray parts;
    for (const QString &value : values) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8(), &error);
        // Parts that do not parse are left out without failing the whole, among them the empty
        // string that formatColumnFilter() returns when there is no filter.
        if (error.error != QJsonParseError::NoError || document.isNull())
            continue;
        parts.append(document.object()); // an array document gives an empty object
    }

    if (parts.isEmpty())
        return {};
    // A single part needs no wrapper, so the condition is not looked at. The part is written anew
    // in compact form and may differ from the input in spacing and key order.
    if (parts.size() == 1)
        return compact(parts.first().toObject());

    QString key;
    if (condition == And)
        key = QStringLiteral("$and");
    else if (condition == Or)
        key = QStringLiteral("$or");
    else
        return {};
    // Two parts a and b under And give {"$and":[a,b]}, in the order of the input.
    return compact(QJsonObject{{key, parts}});
}

QString HttpFilterFormatter::formatCondition(Condition condition, const QVariant &values) const
{
    // A script array must first become a plain variant for toStringList() to work on it. A lone
    // string turns into a list of one and so comes back without a wrapper.
    QVariant list = values;
    if (isScriptValue(values))
        list = values.value<QJSValue>().toVariant();
    return formatCondition(condition, list.toStringList());
}

bool HttpFilterFormatter::isValidJSONString(const QString &json) const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // A whole document must parse; arrays pass as well as objects.
    return error.error == QJsonParseError::NoError && !document.isNull();
}

QString HttpFilterFormatter::noResultMessage(const QString &lead, const QString &descriptions)
{
    constexpr qsizetype kKept = 16;
    const QString message = lead.toHtmlEscaped() + descriptions;
    // Removing an earlier copy first keeps each message once and moves a repeated one to the
    // newest place. A seventeenth distinct message pushes out the one used longest ago.
    m_noResultMessages.removeAll(message);
    m_noResultMessages.append(message);
    if (m_noResultMessages.size() > kKept)
        m_noResultMessages.removeFirst();
    return message;
}

bool HttpFilterFormatter::isNoResultMessage(const QString &text) const
{
    // Matches the complete text as noResultMessage() returned it; a message already pushed out of
    // the list is no longer recognised.
    return m_noResultMessages.contains(text);
}

#include "moc_httpfilterformatter.cpp"
