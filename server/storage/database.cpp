#include "server/storage/database.h"

#include "server/http/apierror.h"
#include "server/storage/storedrow.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <memory>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcDatabase, "velquor.server.database")

namespace standin {

// Owns one thread's connection and removes it when the thread ends.
struct Database::Connection
{
    // A statement select() keeps prepared on the connection's own SQLite handle.
    struct Kept
    {
        sqlite3_stmt *statement = nullptr;
        quint64 lastUse = 0;
        bool busy = false;   // being read now
    };

    QString name;
    sqlite3 *handle = nullptr;
    // Node-based, so that an entry being read stays where it is while others come and go.
    std::unordered_map<QString, Kept> kept;
    quint64 uses = 0;
    int transactionDepth = 0;
    // What the attached "seed_snapshot" database keeps (keepSnapshot()).
    struct Snapshot
    {
        QStringList tables;    // in dataTables()' order
        QStringList watched;   // those a trigger watches
        QStringList filled;    // those that hold rows
        bool sequence = false; // the sequence table kept as "sequence"
    };
    std::optional<Snapshot> snapshot;

    ~Connection()
    {
        for (auto &[sql, entry] : kept)
            sqlite3_finalize(entry.statement);
        kept.clear();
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

// SQLite's own limits on one statement. A request that runs into one is too
// large, not a fault of the server.
bool isLimitError(const QString &text)
{
    static const char *const kLimits[] = {
        "too many columns", "too many SQL variables", "Expression tree is too large", "parser stack overflow",
        "too many terms", "string or blob too big", "pattern too complex", "too many arguments",
    };
    for (const char *limit : kLimits) {
        if (text.contains(QLatin1String(limit), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

[[noreturn]] void throwSqlError(const QString &what, const QString &databaseText, const QString &fullText)
{
    qCWarning(lcDatabase).noquote() << what.left(2000) << fullText;
    if (isLimitError(databaseText))
        throw ApiError(400, QStringLiteral("The request is too large to answer: %1.").arg(databaseText));
    throw ApiError(500, QStringLiteral("The server could not complete the request (storage error)."));
}

[[noreturn]] void throwSqlError(const QString &what, const QSqlError &error)
{
    throwSqlError(what, error.databaseText(), error.text());
}

[[noreturn]] void throwSqliteError(const QString &what, sqlite3 *handle)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    throwSqlError(what, text, text);
}

// Statements kept per connection for select(), and the most values one may bind
// to be kept (a longer IN list is prepared for its one call).
constexpr std::size_t kMaxKeptStatements = 256;
constexpr qsizetype kMaxKeptValues = 1024;

// Binds as exec() binds: the SQLite driver's conversions and QSqlResult's null
// rules, after bindable().
int bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QString: {
        // A null QString is an empty text here (as bindable() makes it for exec()).
        const QString *text = static_cast<const QString *>(value.constData());
        if (text->isEmpty())
            return sqlite3_bind_text(statement, index, "", 0, SQLITE_STATIC);
        // The value outlives the statement's run (select() holds the list).
        return sqlite3_bind_text16(statement, index, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray *bytes = static_cast<const QByteArray *>(value.constData());
        if (bytes->isNull())
            return sqlite3_bind_null(statement, index);
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return sqlite3_bind_null(statement, index);
        const QString text = dateTime.toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return sqlite3_bind_null(statement, index);
        const QString text = time.toString(u"hh:mm:ss.zzz");
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            return sqlite3_bind_null(statement, index);
        break;
    default:
        break;
    }
    const QString text = value.toString();
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// Prepares exactly one statement on `handle`.
sqlite3_stmt *prepareOne(sqlite3 *handle, const QString &sql, unsigned flags)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(handle, text.constData(), int(text.size()), flags, &statement, &tail) != SQLITE_OK
        || !statement)
        throwSqliteError(QStringLiteral("Cannot prepare \"%1\":").arg(sql), handle);
    // One statement at a time, as Qt's driver has it.
    if (!QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throwSqlError(QStringLiteral("Cannot prepare \"%1\":").arg(sql),
                      QStringLiteral("Unable to execute multiple statements at a time"),
                      QStringLiteral("Unable to execute multiple statements at a time"));
    }
    return statement;
}

QVariant bindable(const QVariant &value)
{
    // A null QString is an empty text here; SQL NULL is a null QVariant.
    if (value.typeId() == QMetaType::QString && !value.isNull() && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

} // namespace

Database::Database(const QString &filePath)
    : m_filePath(filePath),
      m_connectionPrefix(QStringLiteral("standin-%1-").arg(++g_instanceCounter))
{
}

Database::~Database()
{
    // This thread's connection goes with the store, not at some later thread end.
    if (m_connections.hasLocalData())
        m_connections.setLocalData(nullptr);
}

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
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            connection->handle = *static_cast<sqlite3 *const *>(handle.constData());
        return db;
    }
    return QSqlDatabase::database(m_connections.localData()->name, false);
}

Database::Connection &Database::local() const
{
    if (!m_connections.hasLocalData())
        connection();
    return *m_connections.localData();
}

void Database::select(const QString &sql, const QVariantList &values,
                      const std::function<void(const StoredRow &)> &row) const
{
    runKept(sql, values, row);
}

int Database::runKept(const QString &sql, const QVariantList &values,
                      const std::function<void(const StoredRow &)> &row) const
{
    Connection &c = local();
    if (!c.handle)
        throwSqlError(QStringLiteral("Cannot run \"%1\":").arg(sql), QStringLiteral("no open SQLite connection"),
                      QStringLiteral("no open SQLite connection"));
    auto prepare = [&](unsigned flags) { return prepareOne(c.handle, sql, flags); };

    Connection::Kept *kept = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (values.size() <= kMaxKeptValues) {
        auto it = c.kept.find(sql);
        if (it == c.kept.end()) {
            if (c.kept.size() >= kMaxKeptStatements) {
                // The less used half gives way (never one being read).
                std::vector<std::pair<quint64, const QString *>> byUse;
                for (const auto &[text, entry] : c.kept) {
                    if (!entry.busy)
                        byUse.emplace_back(entry.lastUse, &text);
                }
                std::sort(byUse.begin(), byUse.end());
                byUse.resize(byUse.size() / 2);
                for (const auto &[use, text] : byUse) {
                    auto gone = c.kept.find(*text);
                    sqlite3_finalize(gone->second.statement);
                    c.kept.erase(gone);
                }
            }
            sqlite3_stmt *made = prepare(SQLITE_PREPARE_PERSISTENT);
            it = c.kept.emplace(sql, Connection::Kept{made, 0, false}).first;
        }
        if (!it->second.busy) {
            kept = &it->second;
            statement = kept->statement;
            kept->busy = true;
            kept->lastUse = ++c.uses;
        }
    }
    if (!statement)
        statement = prepare(0);

    // Resets the statement whatever happens, so it holds no read lock between uses.
    struct Release
    {
        sqlite3_stmt *statement;
        Connection::Kept *kept;
        ~Release()
        {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (kept)
                kept->busy = false;
            else
                sqlite3_finalize(statement);
        }
    } release{statement, kept};

    if (sqlite3_bind_parameter_count(statement) != values.size())
        throwSqlError(QStringLiteral("Cannot run \"%1\":").arg(sql), QStringLiteral("Parameter count mismatch"),
                      QStringLiteral("Parameter count mismatch"));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (bindValue(statement, int(i) + 1, values[i]) != SQLITE_OK)
            throwSqliteError(QStringLiteral("Cannot run \"%1\":").arg(sql), c.handle);
    }
    const StoredRow current(statement);
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            return sqlite3_column_count(statement) > 0 ? 0 : sqlite3_changes(c.handle);
        if (step != SQLITE_ROW)
            throwSqliteError(QStringLiteral("Cannot run \"%1\":").arg(sql), c.handle);
        row(current);
    }
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwSqlError(QStringLiteral("Cannot prepare \"%1\":").arg(sql), query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(bindable(value));
    if (!query.exec())
        throwSqlError(QStringLiteral("Cannot run \"%1\":").arg(sql), query.lastError());
    return query;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values) const
{
    const std::optional<QVariantList> first = row(sql, values);
    return first && !first->isEmpty() ? first->first() : QVariant();
}

QList<QVariantList> Database::rows(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> out;
    runCached(sql, values, &out);
    return out;
}

int Database::runCached(const QString &sql, const QVariantList &values, QList<QVariantList> *out) const
{
    return runKept(sql, values, [out](const StoredRow &stored) {
        const int columns = stored.columnCount();
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(stored.value(c));
        out->append(std::move(row));
    });
}

std::optional<QVariantList> Database::row(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> all = rows(sql, values);
    if (all.isEmpty())
        return std::nullopt;
    return std::move(all.first());
}

QList<qint64> Database::insertEach(const QString &sql, const QList<QVariantList> &rows) const
{
    QList<qint64> ids;
    if (rows.isEmpty())
        return ids;
    Connection &c = local();
    if (!c.handle)
        throwSqlError(QStringLiteral("Cannot run \"%1\":").arg(sql), QStringLiteral("no open SQLite connection"),
                      QStringLiteral("no open SQLite connection"));
    sqlite3_stmt *const statement = prepareOne(c.handle, sql, 0);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owner(statement, sqlite3_finalize);
    const int count = sqlite3_bind_parameter_count(statement);
    ids.reserve(rows.size());
    for (const QVariantList &values : rows) {
        if (count != values.size())
            throwSqlError(QStringLiteral("Cannot run \"%1\":").arg(sql), QStringLiteral("Parameter count mismatch"),
                          QStringLiteral("Parameter count mismatch"));
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (bindValue(statement, int(i) + 1, values[i]) != SQLITE_OK)
                throwSqliteError(QStringLiteral("Cannot run \"%1\":").arg(sql), c.handle);
        }
        // A RETURNING clause answers the id; otherwise it is the last row id.
        int step = sqlite3_step(statement);
        const qint64 id = step == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        while (step == SQLITE_ROW)
            step = sqlite3_step(statement);
        if (step != SQLITE_DONE)
            throwSqliteError(QStringLiteral("Cannot run \"%1\":").arg(sql), c.handle);
        ids.append(sqlite3_column_count(statement) > 0 ? id : sqlite3_last_insert_rowid(c.handle));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    return ids;
}

int Database::run(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> ignored;
    return runCached(sql, values, &ignored);
}

void Database::transaction(const std::function<void()> &work) const
{
    connection();
    Connection &c = *m_connections.localData();
    if (c.transactionDepth > 0) {
        // Inside a transaction already: the outermost one commits.
        ++c.transactionDepth;
        try {
            work();
        } catch (...) {
            --c.transactionDepth;
            throw;
        }
        --c.transactionDepth;
        return;
    }
    // IMMEDIATE takes the write lock up front, so two threads never deadlock
    // upgrading their read locks.
    run(QStringLiteral("BEGIN IMMEDIATE"));
    c.transactionDepth = 1;
    try {
        work();
        c.transactionDepth = 0;
        run(QStringLiteral("COMMIT"));
    } catch (...) {
        c.transactionDepth = 0;
        try {
            run(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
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

QStringList Database::dataTables() const
{
    QStringList tables;
    // A table a trigger watches comes first: its rows put back fire the trigger, and
    // the tables the trigger writes are put back after it, as they were kept.
    QSqlQuery query = exec(QStringLiteral(
        "SELECT t.name FROM sqlite_master t WHERE t.type = 'table' AND t.name NOT LIKE 'sqlite_%' "
        "AND t.name <> 'schema_migrations' ORDER BY EXISTS (SELECT 1 FROM sqlite_master g "
        "WHERE g.type = 'trigger' AND g.tbl_name = t.name) DESC, t.name"));
    while (query.next())
        tables.append(query.value(0).toString());
    query.finish();
    return tables;
}

void Database::keepSnapshot() const
{
    dropSnapshot();
    Connection::Snapshot kept;
    kept.tables = dataTables();
    kept.watched = watchedTables();
    // Table names come from SQLite's own catalogue, never from a request.
    exec(QStringLiteral("ATTACH DATABASE ':memory:' AS seed_snapshot"));
    local().snapshot.emplace();
    try {
        transaction([&] {
            for (const QString &table : std::as_const(kept.tables)) {
                exec(QStringLiteral("CREATE TABLE seed_snapshot.\"%1\" AS SELECT * FROM main.\"%1\"").arg(table));
                if (scalar(QStringLiteral("SELECT 1 FROM seed_snapshot.\"%1\" LIMIT 1").arg(table)).isValid())
                    kept.filled.append(table);
            }
            kept.sequence =
                scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_sequence'")).isValid();
            if (kept.sequence)
                exec(QStringLiteral("CREATE TABLE seed_snapshot.sequence AS SELECT * FROM main.sqlite_sequence"));
        });
        local().snapshot = std::move(kept);
    } catch (...) {
        dropSnapshot();
        throw;
    }
}

QStringList Database::watchedTables() const
{
    QStringList watched;
    QSqlQuery triggers = exec(QStringLiteral("SELECT DISTINCT tbl_name FROM main.sqlite_master WHERE type = 'trigger'"));
    while (triggers.next())
        watched.append(triggers.value(0).toString());
    triggers.finish();
    return watched;
}

void Database::putBack(const QString &schema, const QStringList &tables, const QStringList &watched,
                       const QStringList &filled, const QString &sequence) const
{
    // Table names come from SQLite's own catalogue, never from a request.
    transaction([&] {
        exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        // Every table emptied before any is filled: a delete that cascades never
        // reaches rows already put back.
        for (const QString &table : tables)
            exec(QStringLiteral("DELETE FROM main.\"%1\"").arg(table));
        for (const QString &table : tables) {
            // What a watched table's trigger wrote into this one goes before its kept rows come back.
            if (!watched.contains(table))
                exec(QStringLiteral("DELETE FROM main.\"%1\"").arg(table));
            // An insert of no rows would still give an AUTOINCREMENT table its sequence entry.
            // The WHERE keeps SQLite from copying the pages of a table declared as this
            // one is, as they are: that copy skips the foreign keys' count of the rows
            // put back before their parents, and the commit would fail on it.
            if (filled.contains(table))
                exec(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM %2.\"%1\" WHERE true").arg(table, schema));
        }
        if (!sequence.isEmpty()) {
            // Event ids keep counting, as after clearAll().
            exec(QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name <> 'events'"));
            exec(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM %1 WHERE name <> 'events'").arg(sequence));
        }
    });
}

bool Database::restoreSnapshot() const
{
    if (!local().snapshot)
        return false;
    const Connection::Snapshot &kept = *local().snapshot;
    putBack(QStringLiteral("seed_snapshot"), kept.tables, kept.watched, kept.filled,
            kept.sequence ? QStringLiteral("seed_snapshot.sequence") : QString());
    return true;
}

void Database::writeCopy(const QString &path) const
{
    exec(QStringLiteral("VACUUM INTO ?"), {path});
}

bool Database::restoreCopy(const QString &path) const
{
    const QStringList tables = dataTables();
    const QStringList watched = watchedTables();
    try {
        exec(QStringLiteral("ATTACH DATABASE ? AS seed_copy"), {path});
    } catch (const ApiError &) {
        return false;
    }
    bool restored = false;
    try {
        // Read before anything changes: a copy that lacks a table fails here.
        QStringList filled;
        for (const QString &table : tables) {
            if (scalar(QStringLiteral("SELECT 1 FROM seed_copy.\"%1\" LIMIT 1").arg(table)).isValid())
                filled.append(table);
        }
        const bool sequence =
            scalar(QStringLiteral("SELECT 1 FROM seed_copy.sqlite_master WHERE name = 'sqlite_sequence'")).isValid();
        putBack(QStringLiteral("seed_copy"), tables, watched, filled,
                sequence ? QStringLiteral("seed_copy.sqlite_sequence") : QString());
        restored = true;
    } catch (const ApiError &) {
    }
    exec(QStringLiteral("DETACH DATABASE seed_copy"));
    return restored;
}

void Database::dropSnapshot() const
{
    Connection &c = local();
    if (!c.snapshot)
        return;
    c.snapshot.reset();
    exec(QStringLiteral("DETACH DATABASE seed_snapshot"));
}

void Database::clearAll() const
{
    const QStringList tables = dataTables();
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
