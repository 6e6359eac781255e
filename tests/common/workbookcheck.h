#pragma once

#include "server/imports/xlsxreader.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Whether a report's PDF shows all its workbook holds: every text cell of every
// sheet, the column headers among them, stands in the PDF's text. Numbers are left
// out, as the PDF shows them formatted.
namespace WorkbookCheck {

// The first text of the workbook the PDF's text lacks, as "<sheet>: <text>"; empty
// when none is missing.
inline QString missingFromPdf(QString pdfText, const QByteArray &workbook)
{
    // A word broken at its hyphen reads back with a stand-in for the hyphen.
    pdfText = pdfText.replace(QChar(0xFFFE), u'-').simplified();
    const XlsxReader reader(workbook);
    for (int sheet = 0; sheet < reader.sheetNames().size(); ++sheet) {
        for (const QStringList &row : reader.rows(sheet)) {
            for (const QString &cell : row) {
                bool number = false;
                cell.toDouble(&number);
                const QString text = cell.simplified();
                if (!number && !text.isEmpty() && !pdfText.contains(text, Qt::CaseInsensitive))
                    return reader.sheetNames().at(sheet) + QStringLiteral(": ") + text;
            }
        }
    }
    return {};
}

} // namespace WorkbookCheck
