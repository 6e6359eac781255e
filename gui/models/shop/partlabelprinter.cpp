/*
 * Configures one QPrinter for a fixed label size and draws labels on it from top to bottom.
 * print() first asks canPrint() and isCodeSetB(), then hands its printer to paint(), which derives
 * pixels per millimetre from the device and moves a running y down past the texts and the barcode.
 * Reasons for failure come back as translated text, and an empty string means there is none to
 * report. The printer look-up is shared by the whole process.
 */
#include "gui/models/shop/partlabelprinter.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <limits>

namespace {

// Layout measures in millimetres, which paint() multiplies by its scale. A 57 mm label uses only
// its left 54 mm as the column, a 40 mm label its full 40 mm.
constexpr int kColumnMm = 54;
constexpr int kTopMm = 4;
constexpr int kBandMm = 20;
constexpr double kMinimumModuleMm = 0.1;

// The static is created on first use, so the order in which other statics are initialised does not
// matter. An empty function means the system's printer list is asked.
PartLabelPrinter::PrinterLookup &printerLookup()
{
    static PartLabelPrinter::PrinterLookup lookup;
    return lookup;
}

// Inches to whole millimetres, half away from zero; 0 for what is no size.
int millimetres(double inches)
{
    // 2.25 inches give 57.15, so 57 mm; 0.01 inches give 0. The range is checked before the cast
    // because converting a double that does not fit an int is undefined. Negative sizes pass
    // through and are turned down by canPrint().
    const double mm = std::round(inches * 25.4);
    if (!std::isfinite(mm) || mm > double(std::numeric_limits<int>::max())
        || mm < double(std::numeric_limits<int>::min()))
        return 0;
    return int(mm);
}

// The class is no QObject and has no tr() of its own, so the translation context is named here by
// hand.
QString tr(const char *text)
{
    return QCoreApplication::translate("PartLabelPrinter", text);
}

} // namespace

PartLabelPrinter::PartLabelPrinter(const QString &printerName, double widthInches, double heightInches)
    : m_printerName(printerName)
    , m_widthMm(millimetres(widthInches))
    , m_heightMm(millimetres(heightInches))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPrinterName(printerName);
    m_printer->setColorMode(QPrinter::GrayScale);
    // Without margins the page rectangle starts at the label's edge, which paint() takes as x = 0.
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (m_widthMm > 0 && m_heightMm > 0)
        m_printer->setPageSize(QPageSize(QSizeF(m_widthMm, m_heightMm), QPageSize::Millimeter, QString(),
                                         QPageSize::FuzzyMatch));
}

// Defaulted here because destroying the unique_ptr needs the full QPrinter, which the header only
// forward declares. A moved-from object has no printer left and may only be assigned to or
// destroyed.
PartLabelPrinter::PartLabelPrinter(PartLabelPrinter &&) noexcept = default;
PartLabelPrinter &PartLabelPrinter::operator=(PartLabelPrinter &&) noexcept = default;
PartLabelPrinter::~PartLabelPrinter() = default;

void PartLabelPrinter::setPrinterLookup(PrinterLookup lookup)
{
    // canPrint() reads the look-up on every call, so printers that exist already follow the new
    // one too.
    printerLookup() = std::move(lookup);
}

bool PartLabelPrinter::canPrint() const
{
    const PrinterLookup &lookup = printerLookup();
    const bool known = lookup ? lookup(m_printerName)
                              : !m_printerName.isEmpty() && !QPrinterInfo::printerInfo(m_printerName).isNull();
    return known && m_printer->isValid() && m_widthMm > 0 && m_heightMm > 0;
}

QString PartLabelPrinter::print(const QString &barcode, const QString &name, const QString &partNumber,
                                const QString &description) const
{
    if (!canPrint())
        return QString(); // the page offers no printing then
    if (!isCodeSetB(barcode))
        return tr("The barcode can hold only letters, digits, blanks and the signs of the keyboard; "
                  "the label was not printed.");
    const QString drawn = paint(m_printer.get(), barcode, name, partNumber, description);
    if (!drawn.isEmpty())
        return drawn;
    return QString();
}

QString PartLabelPrinter::paint(QPaintDevice *device, const QString &barcode, const QString &name,
                                const QString &partNumber, const QString &description) const
{
    // Building the fonts for the device makes the metrics use its resolution; with screen metrics
    // the line breaks would not match the printed widths.
    QFont textFont(QFont(QStringLiteral("PT Sans"), 8), device);
    const QFontMetricsF textMetrics(textFont, device);
    QFont barcodeFont(QStringLiteral("Code 128"), 46, 400, false);
    barcodeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    barcodeFont = QFont(barcodeFont, device);

    // Pixels per millimetre of the page (a printer's page, else the whole device).
    double pageWidthPx = device->width();
    double pageWidthMm = m_widthMm;
    if (device->devType() == QInternal::Printer) {
        const auto *printer = static_cast<QPrinter *>(device);
        pageWidthPx = printer->pageRect(QPrinter::DevicePixel).width();
        pageWidthMm = printer->pageRect(QPrinter::Millimeter).width();
    }
    if (pageWidthMm <= 0 || pageWidthPx <= 0)
        return tr("The label has no size.");
    // This horizontal scale also converts the heights, so the device needs equal resolution both
    // ways. An image 540 pixels wide for a 54 mm label gives 10 pixels per millimetre.
    const double scale = pageWidthPx / pageWidthMm;
    const double column = qMin(m_widthMm, kColumnMm) * scale;
    const double wrapWidth = m_widthMm * scale;
    const double lineHeight = textMetrics.height();

    QPainter painter;
    if (!painter.begin(device))
        return tr("The printer \"%1\" did not take the label.").arg(m_printerName);
    double y = kTopMm * scale;
    const auto drawLines = [&](const QStringList &lines) {
        for (const QString &line : lines) {
            painter.drawText(QRectF(0, y, column, lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
            y += lineHeight;
        }
    };

    painter.setFont(textFont);
    QStringList lines;
    wrapText(lines, tr("Name: ") + name, textMetrics, wrapWidth);
    wrapText(lines, tr("Number: ") + partNumber, textMetrics, wrapWidth);
    drawLines(lines);

    QRectF band(0, y, column, kBandMm * scale);
    const QString symbol = code128Text(barcode);
    painter.setFont(barcodeFont);
    const int advance = painter.fontMetrics().horizontalAdvance(symbol);
    // The symbol is only ever shrunk, in whole points rounded down so that it fits: a column of
    // 540 and an advance of 720 turn 46 points into 34.
    if (advance > 0 && column / advance < 1) {
        const int points = int(barcodeFont.pointSize() * column / advance);
        if (points < 1) {
            painter.end();
            return tr("The barcode is too long for the label.");
        }
        QFont smaller = barcodeFont;
        smaller.setPointSize(points);
        painter.setFont(smaller);
    }
    // Bars thinner than a dot of a label printer (0.1 mm) cannot be read back.
    const int modules = 11 * int(symbol.size() - 1) + 13;
    // Each character takes 11 modules and the stop 13, so a barcode of 4 characters has 7 in its
    // symbol and 79 modules. At 10 pixels per millimetre it needs at least 79 pixels, measured
    // after any shrinking.
    if (painter.fontMetrics().horizontalAdvance(symbol) / double(modules) < kMinimumModuleMm * scale) {
        painter.end();
        return tr("The barcode is too long for the label.");
    }
    const double stretch = kBandMm * scale / painter.fontMetrics().height();
    if (stretch < 1.0 || stretch > 1.1) {
        // Only the height is stretched, so the bar widths stay as checked. The origin moves to the
        // band's top first, since scaling would otherwise multiply that offset too: a top of 60
        // stretched by 1.5 would land at 90.
        painter.save();
        const double top = band.top();
        band.setTop(0);
        painter.translate(0, top);
        painter.scale(1, stretch);
        painter.drawText(band, Qt::AlignHCenter, symbol);
        band.setTop(top);
        painter.restore();
    } else {
        painter.drawText(band, Qt::AlignHCenter, symbol);
    }

    painter.setFont(textFont);
    y += kBandMm * scale;
    // wrapText() appends, so the lines already drawn must go first.
    lines.clear();
    wrapText(lines, barcode, textMetrics, wrapWidth);
    drawLines(lines);

    y += lineHeight / 2;
    lines.clear();
    wrapText(lines, description, textMetrics, wrapWidth);
    drawLines(lines);
    if (!painter.end())
        return tr("The printer \"%1\" did not take the label.").arg(m_printerName);
    return QString();
}

QString PartLabelPrinter::code128Text(const QString &text)
{
    // The sum starts with the value of Start B and adds each character's value times its position.
    // For "A" it is 104 + 33 = 137, remainder 34, drawn as character 66, "B". Remainders from 95
    // on move to 200 and above, where the font has those symbols.
    int sum = 104;
    int position = 1;
    for (const char byte : text.toUtf8())
        sum += position++ * (int(uchar(byte)) - 32);
    const int check = ((sum % 103) + 103) % 103;
    return QChar(0x00D1) + text + QChar(check < 95 ? check + 32 : check + 105) + QChar(0x00D3);
}

// In this range a character is one UTF-8 byte, so the byte positions in code128Text() are
// character positions. An empty text passes.
bool PartLabelPrinter::isCodeSetB(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

void PartLabelPrinter::wrapText(QStringList &lines, const QString &text, const QFontMetricsF &metrics,
                                double maxWidth)
{
    QString line;
    qsizetype i = 0;
    while (i < text.size()) {
        if (metrics.horizontalAdvance(line) >= maxWidth) {
            if (i <= 2)
                break; // the first characters fill the width already: the rest is left out
            if (line.size() <= 1) {
                // One character wider than the label: a line of its own, or the split never ends.
                lines.append(line);
                line.clear();
                continue;
            }
            // The character that reached the limit is taken off and read again for the next line.
            // With 10 pixels per character and a limit of 35, "ABCDE" becomes "ABC" and "DE";
            // breaks ignore word boundaries.
            line.chop(1);
            lines.append(line);
            line.clear();
            --i;
        } else {
            line += text.at(i);
            ++i;
        }
    }
    // The remainder is added even when empty, so an empty description still yields one line.
    lines.append(line);
}
