#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFontMetricsF;
class QPaintDevice;
class QPrinter;

// Prints the shelf label of a shop part on the label printer named in the
// settings: the name and part number, the part's barcode as a Code 128 symbol
// (code set B, drawn with the "Code 128" font) with its text in clear, and the
// description. One page of the configured label size per label.
class PartLabelPrinter
{
public:
    // Whether the system knows a printer of that name.
    using PrinterLookup = std::function<bool(const QString &name)>;

    // Sizes in inches; a size that is no finite number or gives no whole number
    // of millimetres counts as 0 (printing impossible).
    PartLabelPrinter(const QString &printerName, double widthInches, double heightInches);
    PartLabelPrinter(PartLabelPrinter &&) noexcept;
    PartLabelPrinter &operator=(PartLabelPrinter &&) noexcept;
    ~PartLabelPrinter();

    int widthMm() const { return m_widthMm; }
    int heightMm() const { return m_heightMm; }
    QPrinter *printer() const { return m_printer.get(); }

    // A printer of that name exists and is usable, and the label has a size.
    bool canPrint() const;
    // Prints one label; an empty answer when it went to the printer (or, while
    // canPrint() is false, when nothing was to be printed), otherwise why not. A
    // barcode outside code set B is not printed.
    QString print(const QString &barcode, const QString &name, const QString &partNumber,
                  const QString &description) const;
    // Draws the label on a device of the label's size (a printer page, an image);
    // an empty answer, or why it cannot be drawn.
    QString paint(QPaintDevice *device, const QString &barcode, const QString &name, const QString &partNumber,
                  const QString &description) const;

    // Start B, the text, its check character, Stop: what the font draws as the symbol.
    static QString code128Text(const QString &text);
    // Whether every character is one of code set B (U+0020 to U+007E).
    static bool isCodeSetB(const QString &text);
    // Splits text into lines no wider than maxWidth, appending them to lines.
    static void wrapText(QStringList &lines, const QString &text, const QFontMetricsF &metrics, double maxWidth);

    // The printer look-up of all printers made afterwards (tests replace it); null restores the system's.
    static void setPrinterLookup(PrinterLookup lookup);

private:
    QString m_printerName;
    int m_widthMm = 0;
    int m_heightMm = 0;
    std::unique_ptr<QPrinter> m_printer;
};
