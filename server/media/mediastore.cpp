/*
 * Keeps binary items in the media table, addressed by tenant, record path and kind. Each method is
 * one parameterised statement on the shared Database; put() upserts on that three-part key, so
 * get() has at most one row to read and remove() deletes at most one.
 */
#include "server/media/mediastore.h"

#include "server/storage/database.h"

#include <QSqlQuery>

namespace standin {

// Keeps a reference, so the database must outlive the store.
MediaStore::MediaStore(const Database &database)
    : m_db(database)
{
}

std::optional<MediaStore::Item> MediaStore::get(const QString &tenant, const QString &record,
                                                const QString &kind) const
{
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT file_name, content_type, data, updated FROM media "
                                               "WHERE tenant_id = ? AND record = ? AND kind = ?"),
                                {tenant, record, kind});
    if (!query.next())
        return std::nullopt;
    // Columns are read by position and Item is filled in field order, so the SELECT list and the
    // struct must change together.
    return Item{query.value(0).toString(), query.value(1).toString(), query.value(2).toByteArray(),
                query.value(3).toLongLong()};
}

void MediaStore::put(const QString &tenant, const QString &record, const QString &kind, const Item &item) const
{
    // ON CONFLICT needs a unique index over these three columns.
    m_db.exec(QStringLiteral("INSERT INTO media (tenant_id, record, kind, file_name, content_type, data, updated) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (tenant_id, record, kind) DO UPDATE SET "
                             "file_name = excluded.file_name, content_type = excluded.content_type, "
                             "data = excluded.data, updated = excluded.updated"),
              {tenant, record, kind, item.fileName, item.contentType, item.data, item.updated});
}

bool MediaStore::remove(const QString &tenant, const QString &record, const QString &kind) const
{
    return m_db.exec(QStringLiteral("DELETE FROM media WHERE tenant_id = ? AND record = ? AND kind = ?"),
                     {tenant, record, kind})
               .numRowsAffected()
           > 0;
}

} // namespace standin
