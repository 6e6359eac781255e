// libFuzzer target for the stand-in server's filter strings: whatever a client
// sends, the interpreter either refuses it with a message or gives a condition
// that SQLite accepts with exactly as many bound values as it has placeholders.
#include "server/filters/filterparser.h"
#include "server/filters/filterregistry.h"
#include "server/filters/sqlliterallist.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>

using namespace standin;

namespace {

struct Setup
{
    FilterRegistry registry;
    FilterContext context;
    sqlite3 *db = nullptr;

    Setup()
    {
        context.collection = QStringLiteral("orders");
        context.tenant = QStringLiteral("fuzz");
        // Fixed zone and clock, so that an input gives the same condition on every run. 15:00 UTC
        // on this day is 09:00 in Chicago, the same date in both.
        context.zone = QTimeZone("America/Chicago");
        context.now = QDateTime(QDate(2024, 3, 5), QTime(15, 0), QTimeZone::utc());
        // Names match in any case, but the SQL takes the spelling of the list: NAME gives
        // t."name". An unknown name gives no field.
        context.resolve = [](const QString &name) -> std::optional<FilterField> {
            static const QList<QPair<QString, FieldType>> fields = {
                {QStringLiteral("id"), FieldType::Integer},      {QStringLiteral("name"), FieldType::Text},
                {QStringLiteral("total"), FieldType::Real},      {QStringLiteral("hold"), FieldType::Bool},
                {QStringLiteral("sent"), FieldType::DateTime},   {QStringLiteral("pickup"), FieldType::Date},
                {QStringLiteral("extra"), FieldType::Json},
            };
            for (const auto &f : fields) {
                if (f.first.compare(name, Qt::CaseInsensitive) == 0)
                    return FilterField{QStringLiteral("t.\"%1\"").arg(f.first), f.second};
            }
            return std::nullopt;
        };
        registry.addSetFilter(QStringLiteral("held"), [](const FilterContext &) {
            return SqlFragment{QStringLiteral("SELECT id FROM t WHERE hold = ?"), {1}};
        });
        registry.addReplaceFilter(QStringLiteral("nameSearch"),
                                  [](const FilterContext &, const QVariantList &params, QString *error) {
                                      // Must come before params.first(), which needs a non-empty
                                      // list.
                                      if (params.isEmpty()) {
                                          *error = QStringLiteral("needs a value");
                                          return SqlFragment{};
                                      }
                                      return SqlFragment{QStringLiteral("t.\"name\" = ?"), {params.first()}};
                                  });
        // The columns must carry the names the resolver hands out, or SQLite would refuse a
        // correct condition and the run would abort. The rows hold a quote inside a text and NULLs
        // as well as plain values.
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, total REAL, hold INTEGER, sent TEXT,"
                     " pickup TEXT, extra TEXT);"
                     "INSERT INTO t VALUES (1, 'O''Brien', 5, 1, '2024-03-01T18:30:00.000Z', '2024-03-01', NULL);"
                     "INSERT INTO t VALUES (2, NULL, NULL, 0, NULL, NULL, '{}');",
                     nullptr, nullptr, nullptr);
    }
};

// Picks the SQLite type from the variant's type; whatever is neither null, integer nor double goes
// in as its text. The index counts from 1, as SQLite's placeholders do.
void bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
    } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        sqlite3_bind_int64(stmt, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(stmt, index, value.toDouble());
    } else {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is gone before the statement is
        // stepped.
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built at the first input and kept for all later ones, so the table is created once.
    static Setup setup;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    QVariantList values;
    QString listError;
    // The results are not looked at: this call only has to survive the text.
    SqlLiteralList::readText(text, &values, &listError);

    const FilterResult result = FilterParser(setup.context, setup.registry).parse(text);
    if (!result.ok()) {
        if (result.error.isEmpty())
            std::abort();
        return 0;
    }
    // Accepted text may give no condition, and a WHERE with nothing after it would fail to prepare
    // and abort below.
    if (result.where.isEmpty())
        return 0;
    const QByteArray sql = "SELECT id FROM t WHERE " + result.where.sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(setup.db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        std::abort(); // the interpreter wrote SQL that does not parse
    if (sqlite3_bind_parameter_count(stmt) != result.where.params.size())
        std::abort(); // a value without its placeholder, or the other way round
    // The list counts from 0 and the placeholders from 1: params.at(0) goes to placeholder 1.
    for (qsizetype i = 0; i < result.where.params.size(); ++i)
        bind(stmt, int(i) + 1, result.where.params.at(i));
    // Stepping evaluates the condition on the rows. An error while running ends the loop just as
    // the last row does and is not counted as a failure.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    return 0;
}
