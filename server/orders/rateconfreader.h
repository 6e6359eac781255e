#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace standin {

// Reads the stand-in's own rate confirmation layout: one "Label: value" per line
// ("Load #:", "Rate:", "Bill To:", "Shipper:", "Stop 2:", "Consignee:", ...).
// A real service reads any carrier's layout; this one reads only its own.
class RateConfReader
{
public:
    // The text of a PDF's pages; nullopt when the data is no readable PDF
    // (broken, truncated or protected by a password).
    static std::optional<QString> pdfText(const QByteArray &pdf);
    // The parse reply of a confirmation's text; nullopt when the text does not
    // follow the layout (no load number or no stop).
    static std::optional<QJsonObject> read(const QString &text);
    // The lines of a demo confirmation in the layout, as our writer prints them.
    static QStringList demoLines(int variant);
    // A PDF of the lines, one per row (QPdfWriter), under the document title.
    static QByteArray writePdf(const QStringList &lines, const QString &title = QStringLiteral("Rate Confirmation"));
};

} // namespace standin
