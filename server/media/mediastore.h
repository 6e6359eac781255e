#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace standin {

class Database;

// The files and pictures of records: one item per record path and kind
// ("file", "photo", "photoThumb"), per tenant. Thread-safe.
class MediaStore
{
public:
    struct Item
    {
        QString fileName;
        QString contentType;
        QByteArray data;
        qint64 updated = 0;   // seconds since the epoch
    };

    explicit MediaStore(const Database &database);

    std::optional<Item> get(const QString &tenant, const QString &record, const QString &kind) const;
    void put(const QString &tenant, const QString &record, const QString &kind, const Item &item) const;
    bool remove(const QString &tenant, const QString &record, const QString &kind) const;

private:
    const Database &m_db;
};

} // namespace standin
