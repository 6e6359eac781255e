#include "gui/tools/files/tableexport.h"

#include "gui/models/reports/htmlreportbuilder.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

namespace {

QList<int> exportableColumns(const TableModel &model)
{
    QList<int> columns;
    const ActiveColumnsModel *active = model.activeColumns();
    if (!active)
        return columns;
    for (int column = 0; column < model.columnCount(); ++column) {
        if (active->index(column, 0).data(ColumnsModel::ExportableRole).toBool())
            columns.append(column);
    }
    return columns;
}

// Appends a CSV field: double quotes doubled, the field quoted when it holds a
// blank, a comma, a quote or a line break.
void appendCsvCell(QString &csv, const QString &text, bool quoteAlways)
{
    bool quote = quoteAlways;
    bool hasQuote = false;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'"':
            hasQuote = true;
            quote = true;
            break;
        case u' ':
        case u',':
        case u'\n':
        case u'\r':
            quote = true;
            break;
        default:
            break;
        }
    }
    if (!quote) {
        csv += text;
        return;
    }
    csv += QLatin1Char('"');
    if (hasQuote)
        csv += QString(text).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        csv += text;
    csv += QLatin1Char('"');
}

} // namespace

QByteArray exportTableToXlsx(TableModel *model)
{
    if (!model)
        return {};
    XlsxTableWriter writer;
    writer.writeTable(QString(), model);
    return writer.toByteArray();
}

QByteArray tableToCsv(TableModel *model)
{
    if (!model)
        return {};
    const QList<int> columns = exportableColumns(*model);

    QString csv;
    for (int column : columns) {
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        appendCsvCell(csv, title, title == QLatin1String("ID"));
        csv += QLatin1Char(',');
    }
    csv += QLatin1Char('\n');

    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column : columns) {
            if (column > 0)
                csv += QLatin1Char(',');
            appendCsvCell(csv, model->index(row, column).data(Qt::DisplayRole).toString(), false);
        }
        csv += QLatin1Char('\n');
    }
    return csv.toUtf8();
}

QByteArray tableToHtml(TableModel *model)
{
    HtmlReportBuilder builder;
    builder.addTable(model);
    return builder.toHtml(-1).toUtf8();
}

QList<QStringList> parseCsv(const QString &input)
{
    QList<QStringList> rows;
    if (input.isEmpty())
        return rows;
    QString text = input;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');

    enum class State { Plain, Quoted, Amount };
    State state = State::Plain;
    QString field;
    QStringList row;
    auto endField = [&] {
        row.append(field);
        field.clear();
    };
    auto endRow = [&] {
        endField();
        rows.append(row);
        row.clear();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        switch (state) {
        case State::Plain:
            if (ch == QLatin1Char('\n')) {
                endRow();
            } else if (ch == QLatin1Char(',')) {
                endField();
            } else if (ch == QLatin1Char('"') && field.isEmpty()) {
                state = State::Quoted;
            } else {
                if (ch == QLatin1Char('$') && field.isEmpty())
                    state = State::Amount;
                field += ch;
            }
            break;
        case State::Quoted:
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    state = State::Plain;
                }
            } else {
                field += ch;
            }
            break;
        case State::Amount:
            if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('.')) {
                field += ch;
            } else if (ch == QLatin1Char(',')) {
                if (field.contains(QLatin1Char('.'))) {
                    endField();
                    state = State::Plain;
                } else {
                    field += ch;
                }
            } else if (ch == QLatin1Char('\n')) {
                endRow();
                state = State::Plain;
            } else {
                field += ch;
                state = State::Plain;
            }
            break;
        }
    }
    return rows;
}
