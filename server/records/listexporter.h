#pragma once

#include "server/filters/filterfield.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace standin {

// Writes the rows of a list as a file: CSV, an Excel workbook (libxlsxwriter,
// through a temporary file) or a PDF table (QPdfWriter). Date-times are shown
// as wall-clock times of the company's zone. Runs on a job thread.
class ListExporter
{
public:
    struct Column
    {
        QString field;   // dotted path into a row
        QString title;
        FieldType type = FieldType::Text;
    };

    // Progress in percent of rows written; returns false to stop.
    using Progress = std::function<bool(int percent)>;

    static QByteArray csv(const QList<Column> &columns, const QJsonArray &rows, const QTimeZone &zone,
                          const Progress &progress = {});
    // Empty bytes and *error on failure.
    static QByteArray xlsx(const QList<Column> &columns, const QJsonArray &rows, const QTimeZone &zone,
                           const Progress &progress, QString *error);
    static QByteArray pdf(const QList<Column> &columns, const QJsonArray &rows, const QTimeZone &zone,
                          const QString &title, const Progress &progress, QString *error);

    // "pickupCity" -> "Pickup City", "customer.name" -> "Customer Name".
    static QString titleFor(const QString &field);
    static QString cellText(const Column &column, const QJsonValue &value, const QTimeZone &zone);
    static QJsonValue valueAt(const QJsonObject &row, const QString &path);
};

} // namespace standin
