#pragma once

#include "server/storage/migration.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QThreadStorage>
#include <QVariant>

#include <functional>
#include <optional>

namespace standin {

class StoredRow;

// The SQLite store in the data folder. Each thread that touches it gets its own
// connection (requests on the main thread, jobs on pool threads). Values are
// always bound as parameters: SQL text never carries client input.
class Database
{
public:
    explicit Database(const QString &filePath);
    ~Database();

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file (creating it) and applies the migrations not yet applied.
    bool open(const QList<Migration> &migrations, QString *error);
    const QString &filePath() const { return m_filePath; }

    // This thread's connection, opened on first use.
    QSqlDatabase connection() const;

    // Prepares, binds `values` in order and runs one statement. A failure is
    // logged and thrown as ApiError(500). A null QString binds as an empty
    // text; bind SQL NULL as a null QVariant (QVariant(QMetaType::fromType<T>())).
    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const;
    // The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;

    // The same through a prepared statement kept per thread and per SQL text:
    // for statements that run often. Their results are read completely before
    // they return, so nothing can run the statement again halfway through.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {}) const;
    std::optional<QVariantList> row(const QString &sql, const QVariantList &values = {}) const;
    // Runs one INSERT per list of values through one statement prepared for them
    // all and answers the new rows' ids in order: for storing many rows of the
    // same columns. Values bind as exec() binds them.
    QList<qint64> insertEach(const QString &sql, const QList<QVariantList> &rows) const;
    // Runs a statement and answers the number of rows it changed.
    int run(const QString &sql, const QVariantList &values = {}) const;
    // Runs a SELECT through a statement kept prepared per thread and per SQL text
    // (the least used ones give way when many are kept; one with very many values
    // is prepared for the one call) and hands each row to `row` while it is the
    // current one. Values bind as exec() binds them. A `row` that runs the same
    // statement again gets a statement of its own.
    void select(const QString &sql, const QVariantList &values, const std::function<void(const StoredRow &)> &row) const;

    // Runs `work` in one transaction on this thread's connection; a throw rolls
    // it back and passes on.
    void transaction(const std::function<void()> &work) const;

    // Deletes every row of every table (the test control's reset).
    void clearAll() const;
    // Keeps a copy of every table's rows in memory, beside the store on this thread's
    // connection: the test control's reset puts the seeded store back from it
    // instead of seeding again.
    void keepSnapshot() const;
    // Makes every table hold the kept rows again, as clearAll() and the seed that
    // was kept would (event ids keep counting); false when this thread keeps none.
    bool restoreSnapshot() const;
    // Forgets the kept copy.
    void dropSnapshot() const;
    // Writes the whole store to the new file `path`, for restoreCopy() in another
    // store of the same schema; throws as exec() does.
    void writeCopy(const QString &path) const;
    // Makes every table hold the rows of the file `path` that writeCopy() wrote, as
    // restoreSnapshot() does from memory; false, the store unchanged, when the
    // file cannot be read as such a copy.
    bool restoreCopy(const QString &path) const;

private:
    struct Connection;

    Connection &local() const;
    int runCached(const QString &sql, const QVariantList &values, QList<QVariantList> *rows) const;
    // Runs a statement kept prepared, handing each row to `row`; the number of
    // rows a statement that answers none changed.
    int runKept(const QString &sql, const QVariantList &values, const std::function<void(const StoredRow &)> &row) const;
    // The tables clearAll() empties, those a trigger watches first.
    QStringList dataTables() const;
    // The tables of the store that a trigger watches.
    QStringList watchedTables() const;
    // Fills `tables` from those of the same names in the attached database `schema`
    // (only the `filled` ones hold rows there) and the sequence table from
    // `sequence` when one is named, in one transaction.
    void putBack(const QString &schema, const QStringList &tables, const QStringList &watched,
                 const QStringList &filled, const QString &sequence) const;

    QString m_filePath;
    QString m_connectionPrefix;
    mutable QThreadStorage<Connection *> m_connections;
};

} // namespace standin
