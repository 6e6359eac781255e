#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QTemporaryFile;

// Reads an .xlsx package: sheet names, cell values (numbers as double, texts as
// QString), number formats, bold and horizontal alignment of cells, and column
// widths. Unzipped with minizip; a package whose members unpack to more than
// maxUnpackedBytes in all is refused (tooLarge()), so a zip bomb stops early.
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

    static constexpr qint64 kDefaultMaxUnpackedBytes = 256 * 1024 * 1024;

    explicit XlsxReader(const QByteArray &package, qint64 maxUnpackedBytes = kDefaultMaxUnpackedBytes);
    ~XlsxReader();

    bool isValid() const { return m_valid; }
    // The members unpack to more than the limit; nothing is read then.
    bool tooLarge() const { return m_tooLarge; }
    QStringList sheetNames() const { return m_sheetNames; }
    // sheet from 0, reference like "B3"; an empty cell when none is written there.
    Cell cell(int sheet, const QString &reference) const;
    // column from 1; -1 when the column has no width of its own.
    double columnWidth(int sheet, int column) const;
    // The cell references a sheet holds.
    QStringList references(int sheet) const;
    // The sheet's cells as rows of texts, from row 1 to the last written row and
    // from column A to each row's last written cell (numbers in their shortest form).
    QList<QStringList> rows(int sheet) const;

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

    QByteArray member(const QString &name);
    void readStyles();
    void readSharedStrings();
    void readSheet(const QByteArray &xml);

    void *m_zip = nullptr;
    QString m_packagePath;
    qint64 m_unpackLeft = 0;
    bool m_valid = false;
    bool m_tooLarge = false;
    QStringList m_sheetNames;
    QStringList m_sharedStrings;
    QList<Style> m_styles;
    QList<Sheet> m_sheets;
    std::unique_ptr<QTemporaryFile> m_file;
};
