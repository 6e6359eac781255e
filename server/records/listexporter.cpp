#include "server/records/listexporter.h"

#include "server/filters/storedtime.h"

#include <QFile>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>

namespace standin {

namespace {

// Reports the share of rows written about every tenth of the rows (up to 95 %,
// the rest is the file's end); false when the job was stopped.
bool reportRow(const ListExporter::Progress &progress, qsizetype row, qsizetype total)
{
    const qsizetype step = qMax<qsizetype>(1, total / 10);
    if (!progress || (row + 1) % step != 0)
        return true;
    return progress(int((row + 1) * 95 / qMax<qsizetype>(1, total)));
}

// A text a spreadsheet would read as a formula is written with a leading
// apostrophe, so that exported data never runs as a formula.
QString spreadsheetSafe(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    bool risky = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('@')
                 || first == QLatin1Char('\t') || first == QLatin1Char('\r');
    if (first == QLatin1Char('-')) {
        bool number = false;
        text.toDouble(&number);
        risky = !number;
    }
    return risky ? QLatin1Char('\'') + text : text;
}

QString csvField(const QString &text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        QString quoted = text;
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

} // namespace

QString ListExporter::titleFor(const QString &field)
{
    QString title;
    bool upperNext = true;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char('_')) {
            title += QLatin1Char(' ');
            upperNext = true;
            continue;
        }
        if (c.isUpper() && i > 0 && !field.at(i - 1).isUpper() && field.at(i - 1) != QLatin1Char('.'))
            title += QLatin1Char(' ');
        title += upperNext ? c.toUpper() : c;
        upperNext = false;
    }
    return title;
}

QJsonValue ListExporter::valueAt(const QJsonObject &row, const QString &path)
{
    if (!path.contains(QLatin1Char('.')))
        return row.value(path);
    QJsonValue value = row;
    for (const QString &part : path.split(QLatin1Char('.'))) {
        if (!value.isObject())
            return QJsonValue::Null;
        value = value.toObject().value(part);
    }
    return value;
}

QString ListExporter::cellText(const Column &column, const QJsonValue &value, const QTimeZone &zone)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (column.type == FieldType::Bool)
            return number != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        if (number == std::trunc(number) && std::fabs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QString::number(number, 'f', 2);
    }
    case QJsonValue::String:
        if (column.type == FieldType::DateTime) {
            if (const auto dateTime = StoredTime::parseDateTime(value.toString(), zone))
                return dateTime->toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        }
        return value.toString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return {};
    }
    return {};
}

QByteArray ListExporter::csv(const QList<Column> &columns, const QJsonArray &rows, const QTimeZone &zone,
                             const Progress &progress)
{
    QString text;
    QStringList header;
    for (const Column &column : columns)
        header.append(csvField(column.title));
    text += header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QJsonObject object = rows.at(r).toObject();
        QStringList cells;
        for (const Column &column : columns) {
            const QJsonValue value = valueAt(object, column.field);
            QString cell = cellText(column, value, zone);
            if (value.isString())
                cell = spreadsheetSafe(cell);
            cells.append(csvField(cell));
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        if (!reportRow(progress, r, rows.size()))
            return {};
    }
    return text.toUtf8();
}

QByteArray ListExporter::xlsx(const QList<Column> &columns, const QJsonArray &rows, const QTimeZone &zone,
                              const Progress &progress, QString *error)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = QStringLiteral("Cannot create a temporary folder for the export.");
        return {};
    }
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("export.xlsx")));
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray tmpdir = QFile::encodeName(folder.path());
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook) {
        *error = QStringLiteral("Cannot create the workbook.");
        return {};
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).title.toUtf8().constData(), bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 18, nullptr);
    }
    bool stopped = false;
    for (qsizetype r = 0; r < rows.size() && !stopped; ++r) {
        const QJsonObject object = rows.at(r).toObject();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const Column &column = columns.at(c);
            const QJsonValue value = valueAt(object, column.field);
            const lxw_row_t row = lxw_row_t(r + 1);
            if (value.isDouble() && column.type != FieldType::Bool) {
                worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), nullptr);
            } else {
                const QString text = cellText(column, value, zone);
                if (!text.isEmpty())
                    worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(), nullptr);
            }
        }
        stopped = !reportRow(progress, r, rows.size());
    }
    const lxw_error result = workbook_close(workbook);
    if (stopped)
        return {};
    if (result != LXW_NO_ERROR) {
        *error = QStringLiteral("Cannot write the workbook: %1").arg(QString::fromLatin1(lxw_strerror(result)));
        return {};
    }
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the written workbook.");
        return {};
    }
    return file.readAll();
}

QByteArray ListExporter::pdf(const QList<Column> &columns, const QJsonArray &rows, const QTimeZone &zone,
                             const QString &title, const Progress &progress, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("velquor-server"));
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(24, 24, 24, 24)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("Cannot write the PDF.");
        return {};
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    QFont headerFont = font;
    headerFont.setBold(true);
    painter.setFont(font);
    const QRectF page = QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(72).size());
    const qreal lineHeight = QFontMetricsF(font).height() + 3;
    const qreal columnWidth = columns.isEmpty() ? page.width() : page.width() / columns.size();

    auto drawHeader = [&](qreal y) {
        painter.setFont(headerFont);
        painter.drawText(QRectF(0, y, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
        y += lineHeight * 1.5;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            painter.drawText(QRectF(c * columnWidth, y, columnWidth - 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(headerFont).elidedText(columns.at(c).title, Qt::ElideRight, columnWidth - 2));
        }
        y += lineHeight;
        painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
        painter.setFont(font);
        return y + 2;
    };

    qreal y = drawHeader(0);
    const QFontMetricsF metrics(font);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (y + lineHeight > page.height()) {
            writer.newPage();
            y = drawHeader(0);
        }
        const QJsonObject object = rows.at(r).toObject();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString text = cellText(columns.at(c), valueAt(object, columns.at(c).field), zone);
            painter.drawText(QRectF(c * columnWidth, y, columnWidth - 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, columnWidth - 2));
        }
        y += lineHeight;
        if (!reportRow(progress, r, rows.size())) {
            painter.end();
            return {};
        }
    }
    painter.end();
    return bytes;
}

} // namespace standin
