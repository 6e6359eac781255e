/*
 * Unpacks an .xlsx package through minizip and holds its sheets in memory as cells keyed by
 * reference, with value, number format, bold and alignment. The constructor does all the reading,
 * in a fixed order: sheet names, styles, shared strings, then each sheet, whose cells are resolved
 * against the two tables before it. Every member of the package passes through one reader that
 * draws on a single budget of unpacked bytes. The accessors afterwards look up the finished sheets
 * by zero-based index and answer an unknown sheet with empty results.
 */
#include "server/imports/xlsxreader.h"

#include <QRegularExpression>

#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

namespace {

// Excel's built-in number formats the writer may refer to.
QString builtInFormat(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 2:
        return QStringLiteral("0.00");
    case 4:
        return QStringLiteral("#,##0.00");
    // An id without a case comes back as its digits: 14 gives "14".
    default:
        return QString::number(id);
    }
}

} // namespace

XlsxReader::XlsxReader(const QByteArray &package, qint64 maxUnpackedBytes)
    : m_unpackLeft(maxUnpackedBytes)
    , m_file(std::make_unique<QTemporaryFile>())
{
    // minizip reads from a file.
    if (!package.startsWith("PK") || !m_file->open() || m_file->write(package) != package.size())
        return;
    // minizip opens the file by name on its own handle, so bytes still in Qt's write buffer would
    // be missing from what it reads.
    m_file->flush();
    m_zip = unzOpen64(QFile::encodeName(m_file->fileName()).constData());
    if (!m_zip)
        return;
    const QByteArray workbook = member(QStringLiteral("xl/workbook.xml"));
    if (workbook.isEmpty())
        return;
    // Sheet names are kept in workbook order; name i is paired with the member sheet(i + 1).xml
    // below.
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            m_sheetNames.append(xml.attributes().value(QLatin1String("name")).toString());
    }
    // Styles and shared strings come before the sheets because readSheet copies both into the
    // cells at once and never looks again.
    readStyles();
    readSharedStrings();
    for (int i = 0; i < m_sheetNames.size(); ++i)
        readSheet(member(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
    // Set only here, so every early return above leaves it at its initial value. Running over the
    // budget in any member makes the whole workbook invalid.
    m_valid = !m_tooLarge && !m_sheetNames.isEmpty() && m_sheets.size() == m_sheetNames.size();
}

XlsxReader::~XlsxReader()
{
    // The body runs before the members are destroyed, so the archive is closed before the
    // temporary file under it is removed.
    if (m_zip)
        unzClose(m_zip);
}

QByteArray XlsxReader::member(const QString &name)
{
    // Once the budget is spent, later members read as empty without being unpacked.
    if (!m_zip || m_tooLarge)
        return {};
    QByteArray content;
    if (unzLocateFile(m_zip, name.toUtf8().constData(), 0) == UNZ_OK && unzOpenCurrentFile(m_zip) == UNZ_OK) {
        char buffer[16384];
        int read = 0;
        while ((read = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
            // Counts bytes really unpacked, not the size the archive declares, and carries over
            // from member to member. With 20000 left, a read of 16384 leaves 3616; another of that
            // size goes below zero and drops the content. Using up the budget exactly is allowed.
            m_unpackLeft -= read;
            if (m_unpackLeft < 0) {
                m_tooLarge = true;
                content.clear();
                break;
            }
            content.append(buffer, read);
        }
        unzCloseCurrentFile(m_zip);
    }
    return content;
}

void XlsxReader::readStyles()
{
    QXmlStreamReader xml(member(QStringLiteral("xl/styles.xml")));
    QHash<int, QString> formats;
    QList<bool> boldFonts;
    // Other lists in the styles hold xf elements too, but a cell's style index counts those of
    // cellXfs, so only these may be appended to m_styles.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("numFmt")) {
            formats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                           attributes.value(QLatin1String("formatCode")).toString());
        } else if (name == QLatin1String("font")) {
            // Each font starts as not bold to keep its position, which is what fontId refers to; a
            // b element inside it then marks the last entry.
            boldFonts.append(false);
        } else if (name == QLatin1String("b") && !boldFonts.isEmpty()) {
            boldFonts.last() = true;
        } else if (name == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && name == QLatin1String("xf")) {
            Style style;
            const int formatId = attributes.value(QLatin1String("numFmtId")).toInt();
            // A format declared in the workbook wins over the built-in one of the same id.
            style.numberFormat = formats.value(formatId, builtInFormat(formatId));
            style.bold = boldFonts.value(attributes.value(QLatin1String("fontId")).toInt());
            m_styles.append(style);
        } else if (inCellXfs && name == QLatin1String("alignment") && !m_styles.isEmpty()) {
            // The alignment element is nested in its xf, so it belongs to the style appended last.
            m_styles.last().alignment = attributes.value(QLatin1String("horizontal")).toString();
        }
    }
}

void XlsxReader::readSharedStrings()
{
    QXmlStreamReader xml(member(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        // Each si takes an entry even when it has no text, since cells refer to strings by
        // position. Text in several runs is joined: "Un" and "it" become "Unit".
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            m_sharedStrings.append(QString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && !m_sharedStrings.isEmpty())
            m_sharedStrings.last() += xml.readElementText();
    }
}

void XlsxReader::readSheet(const QByteArray &content)
{
    Sheet sheet;
    QXmlStreamReader xml(content);
    // Reference, type and style are those of the latest c element; the v or t elements that follow
    // inside it rely on them.
    QString reference;
    QString type;
    int style = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("col")) {
            const int first = attributes.value(QLatin1String("min")).toInt();
            const int last = attributes.value(QLatin1String("max")).toInt();
            // One col element may cover a range, counted from 1: min 2 and max 4 set the width of
            // columns 2, 3 and 4.
            for (int column = first; column <= last; ++column)
                sheet.widths.insert(column, attributes.value(QLatin1String("width")).toDouble());
        } else if (xml.name() == QLatin1String("c")) {
            reference = attributes.value(QLatin1String("r")).toString();
            type = attributes.value(QLatin1String("t")).toString();
            style = attributes.value(QLatin1String("s")).toInt();
            Cell cell;
            const Style cellStyle = m_styles.value(style);
            cell.numberFormat = cellStyle.numberFormat;
            cell.bold = cellStyle.bold;
            cell.alignment = cellStyle.alignment;
            // Stored before any value is seen, so a cell with formatting alone is kept, with an
            // invalid value.
            sheet.cells.insert(reference, cell);
        } else if (xml.name() == QLatin1String("v")) {
            const QString text = xml.readElementText();
            QVariant value;
            // For type "s" the text is an index into the shared strings, not the value itself.
            if (type == QLatin1String("s"))
                value = m_sharedStrings.value(text.toInt());
            else if (type == QLatin1String("b"))
                value = text == QLatin1String("1");
            else if (type == QLatin1String("str"))
                value = text;
            else
                value = text.toDouble();
            sheet.cells[reference].value = value;
        } else if (xml.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            // A text written into the cell itself (<is><t>…</t></is>), in runs or whole.
            QVariant &value = sheet.cells[reference].value;
            value = value.toString() + xml.readElementText();
        }
    }
    // Appended even when the content was empty, which keeps sheet indexes in step with
    // m_sheetNames.
    m_sheets.append(sheet);
}

XlsxReader::Cell XlsxReader::cell(int sheet, const QString &reference) const
{
    return m_sheets.value(sheet).cells.value(reference);
}

double XlsxReader::columnWidth(int sheet, int column) const
{
    // Gives -1 for a column without a declared width.
    return m_sheets.value(sheet).widths.value(column, -1);
}

QStringList XlsxReader::references(int sheet) const
{
    // The keys of a hash, so in no particular order.
    return m_sheets.value(sheet).cells.keys();
}

// Builds a dense grid from the sparse cells: result[r] is sheet row r + 1. A sheet with only C2
// filled gives an empty first row and a second of three texts, the first two empty. Rows may
// differ in length, so check the size before indexing.
QList<QStringList> XlsxReader::rows(int sheet) const
{
    static const QRegularExpression referencePattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    QList<QStringList> result;
    const QHash<QString, Cell> cells = m_sheets.value(sheet).cells;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const QRegularExpressionMatch match = referencePattern.match(it.key());
        if (!match.hasMatch())
            continue;
        int column = 0;
        // Letters are base-26 digits from A = 1 to Z = 26: "AB" is 1 * 26 + 2 = 28.
        for (const QChar letter : match.capturedView(1))
            column = column * 26 + (letter.unicode() - u'A' + 1);
        const int row = match.capturedView(2).toInt();
        // The worksheet limits of Excel, the last column being XFD = 16384. A row number too big
        // for int reads as 0 and is skipped too.
        if (row < 1 || row > 1048576 || column > 16384)
            continue;
        // Cells arrive in hash order, so the lists only ever grow; a smaller row or column must
        // not cut off what is already placed.
        if (result.size() < row)
            result.resize(row);
        QStringList &cellsOfRow = result[row - 1];
        if (cellsOfRow.size() < column)
            cellsOfRow.resize(column);
        const QVariant &value = it.value().value;
        // Fifteen significant digits hide binary rounding (0.30000000000000004 becomes "0.3") and
        // keep long numbers whole, where the default six would turn 12345678 into "1.23457e+07".
        // Booleans become "true" or "false".
        cellsOfRow[column - 1] = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15)
                                                                      : value.toString();
    }
    return result;
}
