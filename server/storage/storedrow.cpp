#include "server/storage/storedrow.h"

#include <sqlite3.h>

namespace standin {

int StoredRow::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

StoredRow::Kind StoredRow::kind(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_BLOB:
        return Kind::Blob;
    case SQLITE_NULL:
        return Kind::Null;
    default:
        return Kind::Text;
    }
}

qint64 StoredRow::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double StoredRow::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString StoredRow::text(int column) const
{
    const QByteArrayView stored = bytes(column);
    if (stored.isValidUtf8())
        return QString::fromUtf8(stored);
    // As SQLite itself reads such bytes into UTF-16 (and a QSqlQuery has them).
    const auto *units = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
    return QString(units, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
}

QByteArray StoredRow::utf8(int column) const
{
    const QByteArrayView stored = bytes(column);
    if (kind(column) == Kind::Blob || stored.isValidUtf8())
        return stored.toByteArray();
    return text(column).toUtf8();
}

QByteArrayView StoredRow::bytes(int column) const
{
    const char *data = kind(column) == Kind::Blob
                           ? static_cast<const char *>(sqlite3_column_blob(m_statement, column))
                           : reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

QVariant StoredRow::value(int column) const
{
    switch (kind(column)) {
    case Kind::Integer:
        return QVariant(integer(column));
    case Kind::Real:
        return QVariant(real(column));
    case Kind::Blob:
        return QVariant(utf8(column));
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Text:
        break;
    }
    return QVariant(text(column));
}

} // namespace standin
