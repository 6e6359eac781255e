#include "gui/tools/files/xlsxtablewriter.h"

#include "core/money/moneyconverter.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTemporaryFile>

#include <xlsxwriter.h>

Q_LOGGING_CATEGORY(lcXlsx, "tms.files.xlsx")

namespace {

// Longest text an Excel cell holds.
constexpr qsizetype kMaxCellText = 32767;

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Longest sheet name Excel takes.
constexpr qsizetype kMaxSheetName = 31;

// The name with the characters Excel refuses in sheet names replaced, cut to its 31 characters.
QString excelSheetName(const QString &name)
{
    static const QRegularExpression refused(QStringLiteral(R"([\[\]:*?/\\])"));
    return QString(name).replace(refused, QStringLiteral("_")).left(kMaxSheetName);
}

// The sheet name, " (2)", " (3)"… appended within the 31 characters while the
// name is taken (Excel compares sheet names regardless of case).
QString uniqueSheetName(const QString &name, const QSet<QString> &taken)
{
    const QString base = excelSheetName(name);
    QString candidate = base;
    for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = base.left(kMaxSheetName - suffix.size()) + suffix;
    }
    return candidate;
}

uint8_t horizontalAlignment(const QVariant &alignment)
{
    const Qt::Alignment flags = Qt::Alignment(alignment.toInt());
    if (flags & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (flags & Qt::AlignLeft)
        return LXW_ALIGN_LEFT;
    if (flags & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return LXW_ALIGN_NONE;
}

} // namespace

// libxlsxwriter writes only to a file: the workbook goes to a temporary one.
struct XlsxTableWriter::Workbook
{
    QTemporaryFile file;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    QSet<QString> sheetNames;
    bool finished = false;
    QByteArray bytes;

    Workbook()
    {
        if (!file.open()) {
            qCWarning(lcXlsx) << "No temporary file for a workbook:" << file.errorString();
            return;
        }
        file.close();
        workbook = workbook_new(QFile::encodeName(file.fileName()).constData());
    }

    ~Workbook()
    {
        // Closing is the only way to free an unfinished workbook; its file goes with `file`.
        if (workbook && !finished)
            workbook_close(workbook);
    }

    bool writable() const { return workbook && !finished; }

    // The current sheet, the first one being made on first use.
    lxw_worksheet *currentSheet()
    {
        if (!sheet && writable())
            sheet = workbook_add_worksheet(workbook, nullptr);
        return sheet;
    }

    void writeValue(int row, int column, const QVariant &value, lxw_format *format)
    {
        lxw_worksheet *target = currentSheet();
        if (!target || !value.isValid() || value.isNull())
            return;
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        if (value.typeId() == QMetaType::Bool) {
            worksheet_write_boolean(target, r, c, value.toBool(), format);
        } else if (isNumber(value)) {
            worksheet_write_number(target, r, c, value.toDouble(), format);
        } else {
            // Always text: a leading "=" does not make a formula.
            const QByteArray text = value.toString().left(kMaxCellText).toUtf8();
            worksheet_write_string(target, r, c, text.constData(), format);
        }
    }
};

XlsxTableWriter::XlsxTableWriter()
    : m_workbook(std::make_unique<Workbook>())
{
}

XlsxTableWriter::~XlsxTableWriter() = default;
XlsxTableWriter::XlsxTableWriter(XlsxTableWriter &&) noexcept = default;
XlsxTableWriter &XlsxTableWriter::operator=(XlsxTableWriter &&) noexcept = default;

void XlsxTableWriter::writeTable(const QString &sheetName, TableModel *model)
{
    if (!model || !m_workbook->writable())
        return;
    Workbook &book = *m_workbook;

    const ActiveColumnsModel *columns = model->activeColumns();
    m_row = 1;
    m_column = 1;
    if (!sheetName.isEmpty()) {
        // Excel refuses some characters and long names: the table still gets a sheet of its own.
        const QString name = uniqueSheetName(sheetName, book.sheetNames);
        lxw_worksheet *sheet = workbook_add_worksheet(book.workbook, name.toUtf8().constData());
        if (sheet)
            book.sheetNames.insert(name.toCaseFolded());
        else
            sheet = workbook_add_worksheet(book.workbook, nullptr);
        if (sheet)
            book.sheet = sheet;
        else
            qCWarning(lcXlsx) << "No sheet for" << sheetName << "- writing to the current sheet";
    }
    lxw_worksheet *sheet = book.currentSheet();
    if (!sheet)
        return;

    const int columnCount = model->columnCount();
    auto exportable = [columns](int column) {
        return columns && columns->index(column, 0).data(ColumnsModel::ExportableRole).toBool();
    };

    lxw_format *headerFormat = workbook_add_format(book.workbook);
    format_set_bold(headerFormat);
    format_set_align(headerFormat, LXW_ALIGN_CENTER);
    for (int column = 0; column < columnCount; ++column) {
        if (!exportable(column))
            continue;
        const int width = model->headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
        if (width != -1) {
            worksheet_set_column(sheet, lxw_col_t(m_column - 1), lxw_col_t(m_column - 1),
                                 width / kPixelsPerCharacter, nullptr);
        }
        book.writeValue(m_row, m_column, model->headerData(column, Qt::Horizontal, Qt::DisplayRole), headerFormat);
        ++m_column;
    }

    m_row = 2;
    m_column = 1;
    const int rowCount = model->rowCount();
    const QLocale locale;
    bool anyColumn = false;
    for (int column = 0; column < columnCount; ++column) {
        if (!exportable(column))
            continue;
        anyColumn = true;
        lxw_format *format = workbook_add_format(book.workbook);
        const uint8_t alignment = horizontalAlignment(model->index(0, column).data(Qt::TextAlignmentRole));
        if (alignment != LXW_ALIGN_NONE)
            format_set_align(format, alignment);
        const QModelIndex definition = columns->index(column, 0);
        const int type = definition.data(ColumnsModel::TypeRole).toInt();
        const int decimals = definition.data(ColumnsModel::PrecisionRole).toInt();
        if (type == SqlTableColumn::Money) {
            const QByteArray numberFormat =
                QStringLiteral("[$$]#,##0.%1").arg(QString(decimals, QLatin1Char('0'))).toUtf8();
            format_set_num_format(format, numberFormat.constData());
        }

        for (int row = 0; row < rowCount; ++row) {
            QVariant value = model->index(row, column).data(Qt::DisplayRole);
            if (type == SqlTableColumn::Double)
                value = locale.toDouble(value.toString());
            else if (type == SqlTableColumn::Money)
                value = MoneyConverter::string2Money(value.toString());
            book.writeValue(m_row, m_column, value, format);
            ++m_row;
        }
        m_row = 2;
        ++m_column;
    }
    // Whatever comes next goes below the data, from the first column.
    if (anyColumn) {
        m_row = 2 + rowCount;
        m_column = 1;
    }
}

void XlsxTableWriter::writeText(const QString &text)
{
    if (text.isEmpty() || !m_workbook->writable())
        return;
    m_workbook->writeValue(m_row, m_column, text, nullptr);
    ++m_row;
    m_column = 1;
}

QByteArray XlsxTableWriter::toByteArray()
{
    Workbook &book = *m_workbook;
    if (!book.workbook || book.finished)
        return book.bytes;
    book.currentSheet(); // a workbook needs at least one sheet
    book.finished = true;
    const lxw_error result = workbook_close(book.workbook);
    if (result != LXW_NO_ERROR) {
        qCWarning(lcXlsx) << "The workbook could not be written:" << lxw_strerror(result);
        return {};
    }
    QFile written(book.file.fileName());
    if (written.open(QIODevice::ReadOnly))
        book.bytes = written.readAll();
    return book.bytes;
}
