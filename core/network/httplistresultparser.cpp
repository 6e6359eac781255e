/*
 * Reads one page of a list: rows from "items", then the total and the annotations from the rest of
 * the page. parseReply tries the byte reader first and falls back to the document; both routes
 * share readPage and leave the caller a page without "items". A derived parser can adjust the byte
 * reader, or decline it, through prepareReader.
 */
#include "core/network/httplistresultparser.h"

#include "core/network/listreplyreader.h"

#include <cmath>
#include <limits>

namespace {

// The whole number of a JSON value that fits 32 bits, or fallback.
int wholeNumber(const QJsonValue &value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // Tested before the cast, which is undefined for a double outside int. 12.5 and 3000000000
    // both give the fallback, 12.0 gives 12.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

} // namespace

HttpListResultParser::HttpListResultParser(QObject *parent)
    : HttpResultParser(parent)
{
}

HttpListResultParser::HttpListResultParser(const QStringList &fields, QObject *parent)
    : HttpResultParser(fields, parent)
{
}

void HttpListResultParser::parse(const QJsonDocument &document)
{
    const QJsonObject page = document.object();
    // The base class gets the bare array; a page without "items", or a reply that is no object,
    // arrives as an empty one.
    HttpResultParser::parse(QJsonDocument(page.value(QLatin1String("items")).toArray()));
    readPage(page);
}

void HttpListResultParser::readPage(const QJsonObject &page)
{
    // -1 tells a missing total from a true total of 0.
    total = wholeNumber(page.value(QLatin1String("total")), -1);
    readAnnotations(page.value(QLatin1String("toolTips")).toArray(), QStringLiteral("toolTip"), toolTips);
    readAnnotations(page.value(QLatin1String("colors")).toArray(), QStringLiteral("color"), colors);
}

void HttpListResultParser::parseReply(const QByteArray &body, QJsonDocument &json)
{
    ListReplyReader reader(body);
    reader.setLiteralFields(m_literalFields);
    const qsizetype rowsBefore = m_rows.size();
    const QStringList fieldsBefore = m_fields;
    // Reading changes m_fields and m_rows directly, hence the copies taken above. The rows count
    // only when the rest of the page is an object too; otherwise the code below undoes them.
    if (prepareReader(reader) && reader.read(m_fields, m_rows)) {
        const QJsonDocument page = reader.page();
        if (page.isObject()) {
            readPage(page.object());
            json = page;
            return;
        }
    }
    // The document's reading starts from the fields and rows as they were.
    m_rows.resize(rowsBefore);
    m_fields = fieldsBefore;
    parseDocumentReply(body, json);
}

bool HttpListResultParser::prepareReader(ListReplyReader &)
{
    return true;
}

void HttpListResultParser::parseDocumentReply(const QByteArray &body, QJsonDocument &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    parse(document);
    if (document.isObject()) {
        QJsonObject page = document.object();
        // The items were already read into rows by parse, so the caller's copy need not carry them
        // again.
        page.remove(QLatin1String("items"));
        json = QJsonDocument(page);
    } else {
        // A reply that is no object, such as a bare array, is passed on unchanged.
        json = document;
    }
}

void HttpListResultParser::readAnnotations(const QJsonArray &array, const QString &textKey,
                                           QMap<int, RowAnnotation> &target)
{
    for (const QJsonValue &element : array) {
        const QJsonObject entry = element.toObject();
        RowAnnotation annotation;
        annotation.text = entry.value(textKey).toString();
        const QJsonObject columns = entry.value(QLatin1String("columns")).toObject();
        for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
            annotation.columns.insert(it.key(), it.value().toString());
        // An entry without a usable index goes to row 0, and a later entry for the same row
        // replaces the earlier one.
        target.insert(wholeNumber(entry.value(QLatin1String("index")), 0), annotation);
    }
}

#include "moc_httplistresultparser.cpp"
