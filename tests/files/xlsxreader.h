#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads back what the tests need of an .xlsx package: sheet names, cell values
// (numbers as double, texts as QString), number formats, bold and horizontal
// alignment of cells, and column widths. Unzipped with minizip.
class XlsxReader
{
public:
    struct Cell
    {
        QVariant value;
        QString numberFormat;
        bool bold = false;
        QString alignment;
    };

    explicit XlsxReader(const QByteArray &package);

    bool isValid() const { return m_valid; }
    QStringList sheetNames() const { return m_sheetNames; }
    // sheet from 0, reference like "B3"; an empty cell when none is written there.
    Cell cell(int sheet, const QString &reference) const;
    // column from 1; -1 when the column has no width of its own.
    double columnWidth(int sheet, int column) const;
    // The cell references a sheet holds.
    QStringList references(int sheet) const;

private:
    struct Style
    {
        QString numberFormat;
        bool bold = false;
        QString alignment;
    };
    struct Sheet
    {
        QHash<QString, Cell> cells;
        QHash<int, double> widths;
    };

    QByteArray member(const QString &name) const;
    void readStyles();
    void readSharedStrings();
    void readSheet(const QByteArray &xml);

    QByteArray m_package;
    bool m_valid = false;
    QStringList m_sheetNames;
    QStringList m_sharedStrings;
    QList<Style> m_styles;
    QList<Sheet> m_sheets;
};
