#pragma once

#include <QJsonValue>
#include <QLocale>
#include <QString>

// Builds the one kind of statement a map model sends to its page: a function
// call whose arguments are JSON literals, so no value can end its literal early.
//
//   PageStatement("addMarker").text(name).text(info).number(lat, 6).number(lng, 6).toString()
//     -> addMarker("Dock \"A\"","Line 1<br/>Line 2",41.9786,-87.9047)
//
// Texts escape quotes, backslashes, control characters, U+2028, U+2029 and
// unpaired surrogates; numbers that are not finite are written as null.
class PageStatement
{
public:
    explicit PageStatement(const QString &function);

    PageStatement &text(const QString &value);
    // General format with the given significant digits (the shortest exact form by default).
    PageStatement &number(double value, int significantDigits = QLocale::FloatingPointShortest);
    PageStatement &integer(qint64 value);
    PageStatement &unsignedInteger(quint64 value);
    PageStatement &boolean(bool value);
    // An array, object or any other JSON value, written compactly.
    PageStatement &json(const QJsonValue &value);

    // "function(arguments)", without a closing semicolon.
    QString toString() const;

    // A text as a JSON string literal, with its quotes.
    static void appendText(QString &out, QStringView value);
    // The same text escaped for a literal, without the quotes; with a lineBreak
    // (a text that needs no escaping, such as "<br/>") each CR LF is written as it.
    static void appendEscaped(QString &out, QStringView value, QLatin1String lineBreak = {});
    // A number as number() writes it.
    static void appendNumber(QString &out, double value, int significantDigits = QLocale::FloatingPointShortest);

private:
    void separate();

    QString m_statement;
    bool m_first = true;
};
