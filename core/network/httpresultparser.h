#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <QVariant>

// Turns a JSON reply into a table: field names (dotted paths into each object)
// and one row of values per object. Date-time texts are rewritten as the wall
// clock of the company's zone. parse runs on a worker thread; the readers are
// used on the GUI thread afterwards.
class HttpResultParser : public QObject
{
    Q_OBJECT
public:
    explicit HttpResultParser(QObject *parent = nullptr);
    HttpResultParser(const QStringList &fields, QObject *parent = nullptr);

    // Replaces the field list; an empty list changes nothing.
    void setFields(const QStringList &fields);
    QStringList fields() const { return m_fields; }
    // Fields (dotted names as in fields()) whose texts stay as the server wrote
    // them: a message body that reads as a date-time is no date.
    void setLiteralFields(const QStringList &fields) { m_literalFields = fields; }
    QStringList literalFields() const { return m_literalFields; }
    const QList<QVariantList> &rows() const { return m_rows; }

    // Fills the fields (when none were set) and the rows from a reply document.
    virtual void parse(const QJsonDocument &document);
    // Reads a JSON reply's body: fills json with its document and parses it.
    // Parsers that read their rows from the bytes themselves override it.
    virtual void parseReply(const QByteArray &body, QJsonDocument &json);

    // Row 0 as a map; moves the cursor there.
    QVariantMap first();
    // The row after the cursor as a map (row 0 on a fresh parser); an empty map past the end.
    QVariantMap next();
    // The row as a map from field name to value; an empty map outside the rows.
    QVariantMap rowMap(int index) const;
    // Builds the map of a one-row reply ahead (on the thread that parsed it), so
    // that first() on the GUI thread only shares it. Any later parse or field
    // change drops it.
    void prepareFirstRow();

    // A text of a reply as a row value: an ISO 8601 date-time becomes the
    // company zone's wall clock with its offset ("yyyy-MM-ddTHH:mm:ss.zzz+hh:mm"),
    // or null when it is no valid date-time; any other text stays.
    static QVariant textValue(const QString &text);

protected:
    // Collects the field names of the objects in document order (one level of
    // nested objects as "outer.inner"), each name once.
    static QStringList discoverFields(const QJsonDocument &document);
    // Appends one row per object of the document for the current fields.
    void buildRows(const QJsonDocument &document);
    // A JSON value with its date-time texts converted, as a row value.
    static QVariant rowValue(const QJsonValue &value);

    QList<QVariantList> m_rows;
    QStringList m_fields;
    QStringList m_literalFields;
    int m_cursor = -1;

private:
    // The prepared map with the row and fields it was made from: both shared, so
    // that any change to either (which detaches them) shows as other data.
    QVariantMap m_firstRow;
    QVariantList m_firstRowSource;
    QStringList m_firstRowFields;
    bool m_firstRowReady = false;
};
