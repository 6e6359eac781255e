#include "core/network/httpresultparser.h"

#include "core/datetime/datehelper.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QSet>

namespace {

constexpr int kMaximumDepth = 100;

// A text that reads as an ISO 8601 date-time becomes the company zone's wall
// clock, written with its offset; one that matches but is no valid date-time
// becomes null. Other scalars stay as they are.
QVariant scalarValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toVariant();
    case QJsonValue::Null:
        return QVariant::fromValue(nullptr);
    case QJsonValue::Undefined:
        return QVariant();
    case QJsonValue::String:
        return HttpResultParser::textValue(value.toString());
    default:
        return value.toVariant();
    }
}

// The plain variant of a value whose texts are not converted.
QVariant plainValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        QVariantList list;
        list.reserve(array.size());
        for (const QJsonValue &element : array)
            list.append(plainValue(element));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        QVariantMap map;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            map.insert(it.key(), plainValue(it.value()));
        return map;
    }
    case QJsonValue::Null:
        return QVariant::fromValue(nullptr);
    case QJsonValue::Undefined:
        return QVariant();
    default:
        return value.toVariant();
    }
}

// An object at the given depth: its scalar members converted, its objects
// converted one level deeper, its arrays unchanged. Past the depth limit the
// object is kept as it is.
QVariant objectValue(const QJsonObject &object, int depth)
{
    if (depth > kMaximumDepth) {
        qWarning("Maximum recursion depth exceeded!");
        return plainValue(object);
    }
    QVariantMap map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue member = it.value();
        if (member.isObject())
            map.insert(it.key(), objectValue(member.toObject(), depth + 1));
        else if (member.isArray())
            map.insert(it.key(), plainValue(member));
        else
            map.insert(it.key(), scalarValue(member));
    }
    return map;
}

// A value of a row: objects converted from depth 1, arrays with their object
// elements converted (other elements unchanged), scalars converted.
QVariant convertedValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return objectValue(value.toObject(), 1);
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        QVariantList list;
        list.reserve(array.size());
        for (const QJsonValue &element : array) {
            if (element.isObject())
                list.append(objectValue(element.toObject(), 1));
            else
                list.append(plainValue(element));
        }
        return list;
    }
    default:
        return scalarValue(value);
    }
}

} // namespace

HttpResultParser::HttpResultParser(QObject *parent)
    : QObject(parent)
{
}

HttpResultParser::HttpResultParser(const QStringList &fields, QObject *parent)
    : QObject(parent)
{
    setFields(fields);
}

void HttpResultParser::setFields(const QStringList &fields)
{
    if (fields.isEmpty())
        return;
    m_fields = fields;
    m_firstRowReady = false;
    m_firstRow = QVariantMap();
}

QVariant HttpResultParser::textValue(const QString &text)
{
    if (!DateHelper::isIsoDateTime(text))
        return text;
    // The shape holds ASCII only, at most 29 characters.
    char bytes[32];
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text.at(i).unicode());
    QString iso;
    if (DateHelper::toServerIsoString(QByteArrayView(bytes, text.size()), iso))
        return iso;
    const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!read.isValid())
        return QVariant::fromValue(nullptr);
    return DateHelper::toIsoString(DateHelper::toServerDateTime(read));
}

void HttpResultParser::parseReply(const QByteArray &body, QJsonDocument &json)
{
    m_firstRowReady = false;
    json = QJsonDocument::fromJson(body);
    parse(json);
}

void HttpResultParser::parse(const QJsonDocument &document)
{
    m_firstRowReady = false;
    if (m_fields.isEmpty())
        setFields(discoverFields(document));
    buildRows(document);
}

QStringList HttpResultParser::discoverFields(const QJsonDocument &document)
{
    QStringList names;
    QSet<QString> seen;
    // Keys come in ascending order (the JSON object keeps them sorted).
    const auto collect = [&](const QJsonObject &object) {
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QJsonValue value = it.value();
            if (value.isObject()) {
                const QString key = it.key();
                const QJsonObject inner = value.toObject();
                for (auto innerIt = inner.constBegin(); innerIt != inner.constEnd(); ++innerIt) {
                    QString name = key + QLatin1Char('.') + innerIt.key();
                    if (!seen.contains(name)) {
                        seen.insert(name);
                        names.append(std::move(name));
                    }
                }
            } else {
                QString key = it.key();
                if (!seen.contains(key)) {
                    seen.insert(key);
                    names.append(std::move(key));
                }
            }
        }
    };
    if (document.isArray()) {
        const QJsonArray array = document.array();
        for (const QJsonValue &element : array)
            collect(element.toObject());
    } else if (document.isObject()) {
        collect(document.object());
    }
    return names;
}

void HttpResultParser::buildRows(const QJsonDocument &document)
{
    // Each field's path is split once for the whole document.
    QList<QStringList> paths;
    QList<bool> literal;
    paths.reserve(m_fields.size());
    literal.reserve(m_fields.size());
    for (const QString &field : std::as_const(m_fields)) {
        paths.append(field.split(QLatin1Char('.')));
        literal.append(m_literalFields.contains(field));
    }

    const auto rowOf = [&paths, &literal](const QJsonObject &object) {
        QVariantList row;
        row.reserve(paths.size());
        for (qsizetype f = 0; f < paths.size(); ++f) {
            const QStringList &parts = paths.at(f);
            QJsonValue value = object.value(parts.first());
            for (qsizetype i = 1; i < parts.size(); ++i)
                value = value.toObject().value(parts.at(i));
            row.append(literal.at(f) && value.isString() ? QVariant(value.toString()) : rowValue(value));
        }
        return row;
    };
    if (document.isArray()) {
        const QJsonArray array = document.array();
        m_rows.reserve(m_rows.size() + array.size());
        for (const QJsonValue &element : array)
            m_rows.append(rowOf(element.toObject()));
    } else if (document.isObject()) {
        m_rows.append(rowOf(document.object()));
    }
}

QVariant HttpResultParser::rowValue(const QJsonValue &value)
{
    return convertedValue(value);
}

QVariantMap HttpResultParser::first()
{
    m_cursor = 0;
    return rowMap(m_cursor);
}

QVariantMap HttpResultParser::next()
{
    if (m_cursor < m_rows.size())
        ++m_cursor;
    return rowMap(m_cursor);
}

void HttpResultParser::prepareFirstRow()
{
    m_firstRowReady = false;
    m_firstRow = QVariantMap();
    m_firstRowSource = QVariantList();
    m_firstRowFields = QStringList();
    if (m_rows.size() != 1)
        return;
    m_firstRow = rowMap(0);
    m_firstRowSource = m_rows.at(0);
    m_firstRowFields = m_fields;
    m_firstRowReady = true;
}

QVariantMap HttpResultParser::rowMap(int index) const
{
    if (index == 0 && m_firstRowReady && m_rows.size() == 1
        && m_rows.at(0).constData() == m_firstRowSource.constData()
        && m_fields.constData() == m_firstRowFields.constData())
        return m_firstRow;
    QVariantMap map;
    if (index < 0 || index >= m_rows.size())
        return map;
    const QVariantList &row = m_rows.at(index);
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QString key = i < m_fields.size() ? m_fields.at(i) : QStringLiteral("data%1").arg(i);
        // Replies list their fields in key order, so the end is nearly always
        // the right place; a wrong hint only costs the usual search.
        map.insert(map.cend(), key, row.at(i));
    }
    return map;
}

#include "moc_httpresultparser.cpp"
