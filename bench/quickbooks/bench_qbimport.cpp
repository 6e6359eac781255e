// Importing 20,000 vendors read from QuickBooks Online in 200 pages of 100. The
// client's work (the pages read into records, each record matched to its linked
// one through the reverse index, the phone numbers checked, the bulk body written)
// should cost at most 1.5 times what it must call anyway: the phone library's own
// check of the same numbers plus QJsonDocument::fromJson and toJson of the same
// page bytes; the stand-in's store of the 20,000-entry bulk at most twice bare
// prepared inserts of the same rows into the three tables an import writes (the
// records, the change log, the links). Prints both ratios after the run and fails
// when one is missed (a short pass only prints them).
#include "benchapplication.h"
#include "ratioreporter.h"

#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbonlineresponse.h"
#include "gui/models/quickbooks/qbvendor.h"
#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"
#include "server/catalogue/tablecatalogue.h"
#include "server/filters/filterregistry.h"
#include "server/quickbooks/quickbooksimport.h"
#include "server/quickbooks/quickbookskinds.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/storage/database.h"
#include "server/storage/schema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

bool smoke()
{
    return qEnvironmentVariableIntValue("TMS_BENCH_SMOKE") == 1;
}

int vendorCount()
{
    return smoke() ? 500 : 20000;
}

constexpr int kPage = 100;

// One vendor as QuickBooks Online answers it in a query page.
QJsonObject onlineVendor(int i)
{
    const QString n = QString::number(i);
    return QJsonObject{
        {"Id", QString::number(1000 + i)},
        {"SyncToken", "3"},
        {"domain", "QBO"},
        {"sparse", false},
        {"DisplayName", "Vendor " + n + " Freight Supply"},
        {"CompanyName", "Vendor " + n + " Freight Supply LLC"},
        {"PrintOnCheckName", "Vendor " + n + " Freight Supply LLC"},
        {"GivenName", "Dana"},
        {"FamilyName", "Whitfield " + n},
        {"Active", true},
        {"Vendor1099", i % 3 == 0},
        {"Balance", 0},
        {"AcctNum", "ACC-" + n},
        {"TaxIdentifier", "XXXXXX" + QString::number(1000 + i % 9000)},
        {"CurrencyRef", QJsonObject{{"value", "USD"}, {"name", "United States Dollar"}}},
        {"BillAddr", QJsonObject{{"Id", QString::number(5000 + i)}, {"Line1", n + " Industrial Blvd"}, {"City", "Roanoke"},
                                 {"CountrySubDivisionCode", "VA"}, {"PostalCode", "24012"}, {"Country", "US"}}},
        {"PrimaryPhone", QJsonObject{{"FreeFormNumber", QStringLiteral("(540) %1-%2").arg(200 + i % 700).arg(1000 + i % 9000)}}},
        {"PrimaryEmailAddr", QJsonObject{{"Address", "ar" + n + "@vendor.example"}}},
        {"MetaData", QJsonObject{{"CreateTime", "2025-03-04T10:11:12-08:00"}, {"LastUpdatedTime", "2026-11-30T08:09:10-08:00"}}},
    };
}

// The 200 pages as the sender receives them.
const QList<QByteArray> &pages()
{
    static const QList<QByteArray> all = [] {
        QList<QByteArray> list;
        for (int start = 0; start < vendorCount(); start += kPage) {
            QJsonArray vendors;
            for (int i = start; i < start + kPage && i < vendorCount(); ++i)
                vendors.append(onlineVendor(i));
            const QJsonObject page{{"QueryResponse", QJsonObject{{"Vendor", vendors}, {"startPosition", start + 1},
                                                                  {"maxResults", int(vendors.size())}}},
                                   {"time", "2026-12-19T09:00:00.000-08:00"}};
            list.append(QJsonDocument(page).toJson(QJsonDocument::Compact));
        }
        return list;
    }();
    return all;
}

// Half of the vendors are linked to records of the service.
const QMap<QString, QString> &links()
{
    static const QMap<QString, QString> map = [] {
        QMap<QString, QString> m;
        for (int i = 0; i < vendorCount(); i += 2)
            m.insert(QString::number(700000 + i), QString::number(1000 + i));
        return m;
    }();
    return map;
}

void BM_ClientImport(benchmark::State &state)
{
    for (auto _ : state) {
        QList<IQBFieldRequest *> received;
        received.reserve(vendorCount());
        for (const QByteArray &page : pages()) {
            const QBResponseShared response(new QBOnlineResponse(QString::fromUtf8(page)));
            const QList<QBVendor *> vendors = readVendors(response);
            received.append(QList<IQBFieldRequest *>(vendors.cbegin(), vendors.cend()));
        }
        const QJsonArray entries = QBImportVendorsProcessor::bulkEntries(received, links(), IQBProcessor::All, 1);
        benchmark::DoNotOptimize(QJsonDocument(entries).toJson(QJsonDocument::Compact).size());
        state.PauseTiming();
        qDeleteAll(received);
        state.ResumeTiming();
    }
}

// The numbers the import gives the phone library, read as the import reads them.
const QStringList &phones()
{
    static const QStringList all = [] {
        QStringList list;
        for (const QByteArray &page : pages()) {
            const QBResponseShared response(new QBOnlineResponse(QString::fromUtf8(page)));
            const QList<QBVendor *> vendors = readVendors(response);
            for (const QBVendor *vendor : vendors)
                list.append(vendor->phone);
            qDeleteAll(vendors);
        }
        return list;
    }();
    return all;
}

void BM_PhoneLibraryChecks(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LibphonenumberWebkitWrapper::instance()->formatE164(phones(), false).size());
}

void BM_PagesFromAndToJson(benchmark::State &state)
{
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (const QByteArray &page : pages())
            bytes += QJsonDocument::fromJson(page).toJson().size();
        benchmark::DoNotOptimize(bytes);
    }
}

// --- the stand-in's store ---

struct Store
{
    QTemporaryDir folder;
    std::unique_ptr<standin::Database> database;
    std::unique_ptr<standin::RecordStore> records;
    standin::RecordScope scope;
    standin::ChangeAuthor author;
    int batch = 0;
};

Store &store()
{
    static Store s;
    if (!s.database) {
        s.database = std::make_unique<standin::Database>(s.folder.filePath(QStringLiteral("bench.sqlite")));
        QString error;
        if (!s.database->open(standin::Schema::migrations(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        standin::TableCatalogue::declare(standin::CollectionCatalogue::instance());
        s.records = std::make_unique<standin::RecordStore>(*s.database, standin::CollectionCatalogue::instance(),
                                                           standin::FilterRegistry::instance());
        s.records->ensureTables();
        s.scope.tenant = QStringLiteral("bench");
        s.author.userId = 1;
        s.author.name = QStringLiteral("Bench");

    }
    return s;
}

const QStringList kTextKeys{"name", "vendorName", "firstName", "lastName", "address", "city", "state", "zip",
                            "country", "taxId", "phoneNumber", "email", "comments"};

// The bulk of new vendors as the client posts it; new entities every batch.
QJsonArray newEntries(int batch)
{
    QJsonArray entries;
    for (int i = 0; i < vendorCount(); ++i) {
        const QString n = QStringLiteral("%1-%2").arg(batch).arg(i);
        entries.append(QJsonObject{{"name", "VENDOR " + n}, {"vendorName", "VENDOR " + n + " LLC"}, {"firstName", "DANA"},
                                   {"lastName", "WHITFIELD"}, {"address", n + " INDUSTRIAL BLVD"}, {"city", "ROANOKE"},
                                   {"state", "VA"}, {"zip", "24012"}, {"country", "US"}, {"taxId", "00-0004821"},
                                   {"phoneNumber", "+15402001000"}, {"email", "ar@vendor.example"}, {"comments", ""},
                                   {"active", true}, {"f1099", false}, {"accountNumber", "ACC-" + n},
                                   {"qbListId", "B" + n}});
    }
    return entries;
}

void BM_StandInStoresBulk(benchmark::State &state)
{
    Store &s = store();
    const standin::QuickBooksKind &vendors = *standin::QuickBooksKinds::instance().find(QStringLiteral("vendors"));
    for (auto _ : state) {
        state.PauseTiming();
        const QJsonArray entries = newEntries(++s.batch);
        state.ResumeTiming();
        const standin::QuickBooksImport::Outcome outcome = standin::QuickBooksImport::run(
            *s.records, s.scope, s.author, vendors, 1, standin::QuickBooksImport::Type::New, entries);
        if (outcome.created != vendorCount())
            state.SkipWithError("the bulk was not stored whole");
    }
}

// The same rows into the three tables an import writes, with their indexes: the
// record, its change-log entry (the record's state as JSON) and its link.
void BM_BarePreparedInserts(benchmark::State &state)
{
    Store &s = store();
    const auto table = [](const char *collection) {
        return standin::CollectionCatalogue::instance().find(QString::fromLatin1(collection))->storageTable();
    };
    const QString vendors = table("vendors");
    const QString changes = table("changes-logs");
    const QString links = table("quickbooks");
    for (auto _ : state) {
        state.PauseTiming();
        const QJsonArray entries = newEntries(++s.batch);
        state.ResumeTiming();
        bool failed = false;
        s.database->transaction([&] {
            QSqlQuery change(s.database->connection());
            change.prepare(QStringLiteral("INSERT INTO \"%1\" (tenant_id, \"userId\", \"userName\", \"tableName\", "
                                          "\"actionId\", \"itemId\", \"stateAfter\", \"timeStamp\") "
                                          "VALUES (?, ?, ?, 'vendors', 'I', ?, ?, ?)").arg(changes));
            QSqlQuery link(s.database->connection());
            link.prepare(QStringLiteral("INSERT INTO \"%1\" (tenant_id, \"itemType\", \"itemId\", \"companyId\", "
                                        "\"qbListId\") VALUES (?, 4, ?, 1, ?)").arg(links));
            const QString date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
            QSqlQuery insert(s.database->connection());
            insert.prepare(QStringLiteral("INSERT INTO \"%1\" (tenant_id, name, \"vendorName\", \"firstName\", \"lastName\", "
                                          "address, city, state, zip, country, \"taxId\", \"phoneNumber\", email, comments, "
                                          "active, f1099, \"accountNumber\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?)").arg(vendors));
            for (const QJsonValue &value : entries) {
                const QJsonObject entry = value.toObject();
                int column = 0;
                insert.bindValue(column++, s.scope.tenant);
                for (const QString &key : kTextKeys)
                    insert.bindValue(column++, entry.value(key).toString());
                insert.bindValue(column++, entry.value(QLatin1String("active")).toBool() ? 1 : 0);
                insert.bindValue(column++, entry.value(QLatin1String("f1099")).toBool() ? 1 : 0);
                insert.bindValue(column++, entry.value(QLatin1String("accountNumber")).toString());
                bool stored = insert.exec();
                const qint64 id = insert.lastInsertId().toLongLong();
                change.bindValue(0, s.scope.tenant);
                change.bindValue(1, s.author.userId);
                change.bindValue(2, s.author.name);
                change.bindValue(3, id);
                change.bindValue(4, QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
                change.bindValue(5, date);
                stored = change.exec() && stored;
                link.bindValue(0, s.scope.tenant);
                link.bindValue(1, id);
                link.bindValue(2, entry.value(QLatin1String("qbListId")).toString());
                stored = link.exec() && stored;
                if (!stored)
                    failed = true;
            }
        });
        if (failed) {
            state.SkipWithError("the bare inserts failed");
            break;
        }
    }
}

// Prints the ratio of the numerator's mean to the denominators' summed means; false
// when it is above the limit.
bool ratio(const RatioReporter &reporter, const char *what, const char *numerator,
           std::initializer_list<const char *> denominators, double limit)
{
    double below = 0;
    for (const char *denominator : denominators)
        below += reporter.mean(denominator);
    if (below <= 0)
        return false;
    const double figure = reporter.mean(numerator) / below;
    std::printf("%-84s %6.2f (at most %.1f)%s\n", what, figure, limit, figure <= limit ? "" : "  MISSED");
    return figure <= limit;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int rounds = smoke() ? 1 : 5;
    // The pages and the links are made before any timing.
    pages();
    links();
    phones();
    store();
    benchmark::RegisterBenchmark("BM_ClientImport", BM_ClientImport)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PhoneLibraryChecks", BM_PhoneLibraryChecks)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PagesFromAndToJson", BM_PagesFromAndToJson)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StandInStoresBulk", BM_StandInStoresBulk)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BarePreparedInserts", BM_BarePreparedInserts)->Iterations(rounds)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool held = ratio(reporter, "client's import of 20,000 vendors / phone library's checks + fromJson + toJson of the pages",
                      "BM_ClientImport", {"BM_PhoneLibraryChecks", "BM_PagesFromAndToJson"}, 1.5);
    held = ratio(reporter, "stand-in's store of the 20,000-entry bulk / bare prepared inserts into its three tables",
                 "BM_StandInStoresBulk", {"BM_BarePreparedInserts"}, 2.0)
        && held;
    return held || smoke() ? 0 : 1;
}
