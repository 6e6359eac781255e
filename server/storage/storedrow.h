#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace standin {

// The current row of a statement that Database::select is reading: its columns
// by position, read straight from SQLite without the conversions of a QSqlQuery.
// value() gives what a QSqlQuery of the SQLite driver would (an SQL NULL as a
// null QString variant); the typed readers are for the values' own kinds.
class StoredRow
{
public:
    enum class Kind { Integer, Real, Text, Blob, Null };

    explicit StoredRow(sqlite3_stmt *statement) : m_statement(statement) {}

    int columnCount() const;
    Kind kind(int column) const;
    bool isNull(int column) const { return kind(column) == Kind::Null; }
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // A text as UTF-8 (text(), encoded), or the bytes of a blob.
    QByteArray utf8(int column) const;
    // The stored bytes of a text or a blob, without a copy: valid until the row
    // moves on or the column is read otherwise. A text's bytes may be no valid
    // UTF-8 (what text() makes of them is what SQLite reads into UTF-16).
    QByteArrayView bytes(int column) const;
    QVariant value(int column) const;

private:
    sqlite3_stmt *m_statement;
};

} // namespace standin
