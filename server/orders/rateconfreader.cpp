/*
 * Turns the text of a rate confirmation into a JSON reply, and produces demo PDFs in the same
 * layout. On the reading side pdfText extracts the text of the pages and read parses it line by
 * line, using the label tables to choose the reply key. On the writing side demoLines supplies the
 * lines and writePdf draws them. Both sides depend on the same label spellings, so a label changed
 * in a table must change in demoLines too. Nothing is kept between calls.
 */
#include "server/orders/rateconfreader.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QJsonArray>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

struct Label
{
    const char *text;
    const char *key;
};

// The order's own labels and the reply keys they fill.
constexpr Label kOrderLabels[] = {
    {"Load #", "loadNumber"},        {"PU #", "puNumber"},
    {"Commodity", "commodity"},      {"Equipment", "equipmentType"},
    {"Pieces", "pieces"},            {"Pallets", "pallets"},
    {"Weight", "weight"},            {"Rate", "rate"},
    {"Gross Pay", "grossPay"},       {"Cargo Value", "cargoValue"},
    {"Loaded Miles", "loadedMiles"}, {"Temperature Min", "temperatureMin"},
    {"Temperature Max", "temperatureMax"},
};
constexpr Label kCustomerLabels[] = {
    {"Bill To", "name"},         {"Bill To MC", "mcNumber"}, {"Bill To DOT", "dotNumber"},
    {"Bill To Email", "email"},  {"Bill To Phone", "phone"}, {"Bill To Address", "address"},
    {"Bill To City", "city"},    {"Bill To State", "state"}, {"Bill To Zip", "zip"},
    {"Bill To Country", "country"},
};
// The lines under a stop's heading.
constexpr Label kStopLabels[] = {
    {"Address", "address1"}, {"City", "city"},         {"State", "state"},
    {"Zip", "zip"},          {"Country", "country"},   {"Phone", "phone"},
    {"Date From", "dateFrom"}, {"Date To", "dateTo"}, {"Ref #", "stopNumber"},
};
// Values under these keys go through amount() and become JSON numbers. The other order values,
// such as pieces and the temperatures, stay strings exactly as printed.
const QStringList kNumberKeys{u"pallets"_s, u"weight"_s, u"rate"_s, u"grossPay"_s, u"cargoValue"_s, u"loadedMiles"_s};

// The match is exact and case-sensitive, so "load #" finds nothing. A null result means that the
// label is not in this table, which lets read() try another one.
const char *keyOf(const Label *begin, const Label *end, const QString &label)
{
    for (const Label *l = begin; l != end; ++l) {
        if (label == QLatin1String(l->text))
            return l->key;
    }
    return nullptr;
}

// "$2,450.00" reads as 2450; anything else that is no number is left out.
std::optional<double> amount(QString text)
{
    text.remove(u'$').remove(u',');
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<QString> RateConfReader::pdfText(const QByteArray &pdf)
{
    // The document is loaded by file name, so the bytes must be flushed to disk first. The file is
    // declared before the document, so the document is destroyed first and the temporary file is
    // removed after it.
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return std::nullopt;
    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None || document.pageCount() < 1)
        return std::nullopt;
    QString text;
    // The newline after each page keeps the last line of one page from merging with the first line
    // of the next.
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text() + u'\n';
    return text;
}

std::optional<QJsonObject> RateConfReader::read(const QString &text)
{
    // The anchors demand the whole label: "Stop 2" opens a stop, while "Stop" or "Stop 2b" does
    // not.
    static const QRegularExpression heading(uR"(^(Shipper|Consignee|Pickup \d+|Delivery \d+|Stop \d+)$)"_s);
    QJsonObject reply;
    QJsonObject customer;
    QJsonArray stops;
    QJsonObject stop;
    bool inStop = false;
    // Stores the stop being collected, if there is one, and resets the state. It may be called
    // when no stop is open, as happens at the first heading.
    const auto closeStop = [&] {
        if (inStop)
            stops.append(stop);
        stop = QJsonObject();
        inStop = false;
    };
    for (QString line : text.split(QRegularExpression(u"[\r\n\u2028\u2029]+"_s), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        // Only the first colon separates label from value, so "Date From: 2026-12-21 08:00" keeps
        // the colon of its time. Lines without a colon, such as the title, and lines with an empty
        // label are skipped.
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            continue;
        const QString label = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (heading.match(label).hasMatch()) {
            closeStop();
            inStop = true;
            // The first word gives the type: "Pickup 1" becomes "Pickup" and "Stop 2" becomes
            // "Stop". Shipper and Consignee are mapped to Pickup and Delivery.
            const QString kind = label.section(u' ', 0, 0);
            stop.insert(u"type"_s, kind == QLatin1String("Shipper")     ? u"Pickup"_s
                                       : kind == QLatin1String("Consignee") ? u"Delivery"_s
                                                                            : kind);
            stop.insert(u"name"_s, value);
            continue;
        }
        if (inStop) {
            // A known stop label fills the open stop. Any other label closes it and is then tried
            // as a customer or order label, so a "Rate" line after the consignee still reaches the
            // reply. An "Address" line after that belongs to no stop and is ignored.
            if (const char *key = keyOf(std::begin(kStopLabels), std::end(kStopLabels), label)) {
                const QString name = QLatin1String(key);
                if (name.startsWith(u"date"_s)) {
                    const QDateTime moment = QDateTime::fromString(value, u"yyyy-MM-dd HH:mm"_s);
                    // A date in another format is left out instead of failing the whole parse.
                    // "2026-12-21 08:00" is stored as "2026-12-21T08:00:00", without a zone
                    // offset.
                    if (moment.isValid())
                        stop.insert(name, moment.toString(Qt::ISODate));
                } else {
                    stop.insert(name, value);
                }
                continue;
            }
            closeStop();
        }
        if (const char *key = keyOf(std::begin(kCustomerLabels), std::end(kCustomerLabels), label)) {
            customer.insert(QLatin1String(key), value);
        } else if (const char *key = keyOf(std::begin(kOrderLabels), std::end(kOrderLabels), label)) {
            const QString name = QLatin1String(key);
            // A numeric key whose value cannot be read is omitted, so a missing key never looks
            // like a zero. A repeated label overwrites the earlier value.
            if (!kNumberKeys.contains(name))
                reply.insert(name, value);
            else if (const std::optional<double> number = amount(value))
                reply.insert(name, *number);
        }
    }
    // No later line closes the last stop, so it is added here, before the check for an empty list.
    closeStop();
    if (reply.value(u"loadNumber"_s).toString().isEmpty() || stops.isEmpty())
        return std::nullopt;
    reply.insert(u"stops"_s, stops);
    if (!customer.isEmpty())
        reply.insert(u"billToCustomer"_s, customer);
    return reply;
}

// Variant 0 gives the first confirmation and any other value the second. The order's lines come
// before the first stop heading, and each stop's lines directly follow its heading, as read()
// needs to assign them.
QStringList RateConfReader::demoLines(int variant)
{
    // The first one ships between two demo locations with a new stop between
    // them near the shipper; the second one's places are all new.
    const bool known = variant == 0;
    return {u"RATE CONFIRMATION"_s,
            u"Load #: %1"_s.arg(known ? u"RC-40017"_s : u"RC-40018"_s),
            u"PU #: PU-7781"_s,
            u"Bill To: %1"_s.arg(known ? u"Acme Foods Inc"_s : u"Blue Ridge Paper Co"_s),
            u"Bill To MC: %1"_s.arg(known ? u"540100"_s : u"540101"_s),
            u"Bill To Phone: (312) 555-0100"_s,
            u"Commodity: Frozen food"_s,
            u"Equipment: Reefer"_s,
            u"Pieces: 24"_s,
            u"Pallets: 22"_s,
            u"Weight: 38,500"_s,
            u"Rate: $2,450.00"_s,
            u"Loaded Miles: 1088"_s,
            u"Temperature Min: -10"_s,
            u"Temperature Max: 0"_s,
            u"Shipper: %1"_s.arg(known ? u"Lakeside Cold Storage"_s : u"Snake River Cold Storage"_s),
            u"Address: %1"_s.arg(known ? u"1200 S Canal St"_s : u"300 Pier St"_s),
            u"City: %1"_s.arg(known ? u"Chicago"_s : u"Boise"_s),
            u"State: %1"_s.arg(known ? u"IL"_s : u"ID"_s),
            u"Zip: %1"_s.arg(known ? u"60607"_s : u"83702"_s),
            u"Country: USA"_s,
            u"Date From: 2026-12-21 08:00"_s,
            u"Date To: 2026-12-21 12:00"_s,
            u"Ref #: SO-5521"_s,
            u"Stop 2: %1"_s.arg(known ? u"Windy City Crossdock"_s : u"Treasure Valley Crossdock"_s),
            u"Address: %1"_s.arg(known ? u"900 W Lake St"_s : u"12 Depot Rd"_s),
            u"City: %1"_s.arg(known ? u"Chicago"_s : u"Nampa"_s),
            u"State: %1"_s.arg(known ? u"IL"_s : u"ID"_s),
            u"Zip: %1"_s.arg(known ? u"60607"_s : u"83651"_s),
            u"Country: USA"_s,
            u"Consignee: %1"_s.arg(known ? u"Lone Star Produce"_s : u"Sawtooth Grocers"_s),
            u"Address: %1"_s.arg(known ? u"7800 Harwin Dr"_s : u"45 Main St"_s),
            u"City: %1"_s.arg(known ? u"Houston"_s : u"Twin Falls"_s),
            u"State: %1"_s.arg(known ? u"TX"_s : u"ID"_s),
            u"Zip: %1"_s.arg(known ? u"77036"_s : u"83301"_s),
            u"Country: USA"_s,
            u"Date From: 2026-12-22 07:00"_s,
            u"Date To: 2026-12-22 15:00"_s,
            u"Ref #: DEL-9001"_s};
}

QByteArray RateConfReader::writePdf(const QStringList &lines, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one unit is one point, so the margin of 40 and the step of 14 are
    // points, and the 10-point font fits between the rows.
    writer.setResolution(72);
    writer.setTitle(title);
    QPainter painter(&writer);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(10);
    painter.setFont(font);
    const int step = 14;
    int y = 40;
    for (const QString &line : lines) {
        // y is the baseline of the next row. Once it passes the bottom margin, the row moves to
        // the top of a new page.
        if (y > writer.height() - 40) {
            writer.newPage();
            y = 40;
        }
        painter.drawText(40, y, line);
        y += step;
    }
    // Ending the painter completes the PDF in the buffer. Taking the data earlier would return an
    // unfinished document.
    painter.end();
    return buffer.data();
}

} // namespace standin
