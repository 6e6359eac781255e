#include "server/storage/database.h"

#include "server/http/apierror.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QThread>

#include <atomic>

Q_LOGGING_CATEGORY(lcDatabase, "velquor.server.database")

namespace standin {

// Owns one thread's connection and removes it when the thread ends.
struct Database::Connection
{
    QString name;

    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

namespace {

std::atomic<int> g_instanceCounter{0};

void throwSqlError(const QString &what, const QSqlError &error)
{
    qCWarning(lcDatabase).noquote() << what << error.text();
    throw ApiError(500, QStringLiteral("The server could not complete the request (storage error)."));
}

} // namespace

Database::Database(const QString &filePath)
    : m_filePath(filePath),
      m_connectionPrefix(QStringLiteral("standin-%1-").arg(++g_instanceCounter))
{
}

Database::~Database() = default;

QSqlDatabase Database::connection() const
{
    if (!m_connections.hasLocalData()) {
        auto *connection = new Connection;
        connection->name = m_connectionPrefix + QString::number(quintptr(QThread::currentThreadId()), 16);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->name);
        db.setDatabaseName(m_filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        m_connections.setLocalData(connection);
        if (!db.open())
            throwSqlError(QStringLiteral("Cannot open %1:").arg(m_filePath), db.lastError());
        QSqlQuery pragma(db);
        for (const char *statement : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                      "PRAGMA foreign_keys=ON"}) {
            if (!pragma.exec(QString::fromLatin1(statement)))
                throwSqlError(QString::fromLatin1(statement), pragma.lastError());
        }
        return db;
    }
    return QSqlDatabase::database(m_connections.localData()->name, false);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwSqlError(QStringLiteral("Cannot prepare \"%1\":").arg(sql), query.lastError());
    for (const QVariant &value : values) {
        // A null QString is an empty text here; SQL NULL is a null QVariant.
        if (value.typeId() == QMetaType::QString && !value.isNull() && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    if (!query.exec())
        throwSqlError(QStringLiteral("Cannot run \"%1\":").arg(sql), query.lastError());
    return query;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void Database::transaction(const std::function<void()> &work) const
{
    QSqlDatabase db = connection();
    if (!db.transaction())
        throwSqlError(QStringLiteral("Cannot begin a transaction:"), db.lastError());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        throwSqlError(QStringLiteral("Cannot commit:"), error);
    }
}

bool Database::open(const QList<Migration> &migrations, QString *error)
{
    try {
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                            "name TEXT PRIMARY KEY, applied_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)"));
        for (const Migration &migration : migrations) {
            if (scalar(QStringLiteral("SELECT 1 FROM schema_migrations WHERE name = ?"), {migration.name}).isValid())
                continue;
            transaction([&] {
                for (const QString &statement : migration.statements)
                    exec(statement);
                exec(QStringLiteral("INSERT INTO schema_migrations (name) VALUES (?)"), {migration.name});
            });
        }
    } catch (const ApiError &) {
        *error = QStringLiteral("Cannot open or migrate the database %1 (see the log above).").arg(m_filePath);
        return false;
    }
    return true;
}

void Database::clearAll() const
{
    QStringList tables;
    QSqlQuery query = exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "AND name <> 'schema_migrations'"));
    while (query.next())
        tables.append(query.value(0).toString());
    query.finish();
    transaction([&] {
        exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        for (const QString &table : tables) {
            // Table names come from SQLite's own catalogue, never from a request.
            exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        }
        if (scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'")).isValid())
            // Event ids keep counting, so a client that reconnects after a reset
            // with an older Last-Event-ID still receives the new events.
            exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name <> 'events'"));
    });
}

} // namespace standin
