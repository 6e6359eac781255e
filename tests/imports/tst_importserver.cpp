// The stand-in's import service: its CSV and workbook readers, and over real
// HTTP on 127.0.0.1 the parse, bulk and template routes of the declared kinds,
// what they refuse and that a refused request stores nothing.
#include "core/rights/rightschecker.h"
#include "server/imports/csvreader.h"
#include "server/imports/importroutes.h"
#include "server/imports/xlsxreader.h"
#include "standinserver.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <xlsxwriter.h>

#include <functional>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

const QByteArray kTollHeader = "Post Date,Transaction Date,Transponder,Plaza,Amount,Agency\r\n";

QByteArray multipart(const QByteArray &file, const QString &provider, const QByteArray &fileName = "statement.csv")
{
    QByteArray body;
    body += "--BOUNDARY\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName
            + "\"\r\nContent-Type: text/csv\r\n\r\n" + file + "\r\n";
    if (!provider.isNull())
        body += "--BOUNDARY\r\nContent-Disposition: form-data; name=\"provider\"\r\n\r\n" + provider.toUtf8() + "\r\n";
    body += "--BOUNDARY--\r\n";
    return body;
}

QJsonObject toll(const QString &transponder, const QString &transactionDate, double amount)
{
    return {{"postDate", "2026-02-02T10:00:00Z"}, {"transactionDate", transactionDate}, {"transponder", transponder},
            {"plaza", "Plaza 1"}, {"amount", amount}, {"providerType", "EZPass"}};
}

// A workbook of one sheet: texts as strings, numbers as numbers, a QDate as an
// Excel date (its serial day number); `more` writes what a test adds (formulas,
// merged cells).
QByteArray workbook(const QList<QVariantList> &rows, const std::function<void(lxw_worksheet *)> &more = {})
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("sheet.xlsx")));
    lxw_workbook *book = workbook_new(path.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "mm/dd/yyyy");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            const QVariant &cell = rows.at(r).at(c);
            const auto row = lxw_row_t(r);
            const auto column = lxw_col_t(c);
            if (cell.typeId() == QMetaType::QDate) {
                const QDate date = cell.toDate();
                lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, column, &moment, dateFormat);
            } else if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int) {
                worksheet_write_number(sheet, row, column, cell.toDouble(), nullptr);
            } else if (!cell.toString().isEmpty()) {
                worksheet_write_string(sheet, row, column, cell.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    if (more)
        more(sheet);
    workbook_close(book);
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestImportServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void csvDecode_data();
    void csvDecode();
    void csvParse_data();
    void csvParse();
    void workbookGuards();
    void dateTexts_data();
    void dateTexts();
    void parseKinds_data();
    void parseKinds();
    void parseEncodings_data();
    void parseEncodings();
    void badFiles_data();
    void badFiles();
    void bulkCounters();
    void invalidRowStoresNothing();
    void fuelCardBulkNeedsProvider();
    void rights_data();
    void rights();
    void parseTemplate();
    void recordKinds_data();
    void recordKinds();
    void awkwardWorkbooks_data();
    void awkwardWorkbooks();
    void customersParseBothForms();
    void carriersFoundByMcNumberOrName();
    void trailerLinksAndVendorType();
    void documentTypesNeedEditRight_data();
    void documentTypesNeedEditRight();

private:
    Reply parseWorkbook(const QByteArray &file, const QString &path, const Headers &session = {}) const
    {
        return parse(file, QString(), path, session);
    }
    int stored(const QString &path, const QString &key, const QString &prefix) const
    {
        int count = 0;
        const Reply reply = m_server.call("GET", path + QStringLiteral("/list?limit=100000"), {}, m_admin);
        for (const QJsonValue &item : reply.object()["items"].toArray())
            count += item.toObject()[key].toString().startsWith(prefix);
        return count;
    }
    Reply parse(const QByteArray &file, const QString &provider, const QString &path = QStringLiteral("tolls"),
                const Headers &session = {}) const
    {
        Headers headers = session.isEmpty() ? m_admin : session;
        headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=BOUNDARY"));
        return m_server.call("POST", path + QStringLiteral("/parse"), multipart(file, provider), headers);
    }
    Reply bulk(const QJsonArray &rows, const QString &path = QStringLiteral("tolls"), const Headers &session = {}) const
    {
        Headers headers = session.isEmpty() ? m_admin : session;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", path + QStringLiteral("/bulk"), QJsonDocument(rows).toJson(QJsonDocument::Compact),
                             headers);
    }
    // The stored tolls whose transponder starts with the prefix.
    int storedTolls(const QString &prefix) const
    {
        int count = 0;
        for (const QJsonValue &item : m_server.call("GET", "tolls/list?limit=100000", {}, m_admin).object()["items"].toArray())
            count += item.toObject()["transponder"].toString().startsWith(prefix);
        return count;
    }
    Headers userWith(const QString &email, const QList<int> &rights) const
    {
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        return StandInServer::sessionHeaders(
            m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    }

    StandInServer m_server;
    Headers m_admin;
};

void TestImportServer::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
}

void TestImportServer::csvDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9") << QStringLiteral(u"Café");
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9") << QStringLiteral(u"Café");
    QTest::newRow("windows-1252") << QByteArray("Caf\xE9 \x80 \x93x\x94") << QStringLiteral(u"Café € “x”");
}

void TestImportServer::csvDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(CsvReader::decode(bytes), text);
}

void TestImportServer::csvParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QString>("error");
    QTest::newRow("plain, lf") << "a,b\n1,2\n" << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QString();
    QTest::newRow("crlf, no last break, blank line")
        << "a,b\r\n\r\n1,\r\n,2" << QList<QStringList>{{"a", "b"}, {"1", ""}, {"", "2"}} << QString();
    QTest::newRow("quoted comma, break and quote")
        << "\"x,y\",\"line\nbreak\",\"say \"\"hi\"\"\"\n"
        << QList<QStringList>{{"x,y", "line\nbreak", "say \"hi\""}} << QString();
    QTest::newRow("unclosed quote") << "a,b\n1,\"2\n3,4\n" << QList<QStringList>{}
                                    << "Row 2: a quoted field is not closed (it starts on line 2).";
    QTest::newRow("quote inside a field") << "a,b\n1,x\"y\n" << QList<QStringList>{}
                                          << "Row 2: a quote stands inside a field.";
    QTest::newRow("text after a closing quote") << "\"a\"b\n" << QList<QStringList>{}
                                                << "Row 1: text follows a closing quote.";
}

void TestImportServer::csvParse()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(QString, error);
    QList<QStringList> read;
    QString failure;
    QCOMPARE(CsvReader::parse(text, &read, &failure), error.isEmpty());
    QCOMPARE(failure, error);
    if (error.isEmpty())
        QCOMPARE(read, records);
}

// A package that is no zip, and one that unpacks to more than the limit.
void TestImportServer::workbookGuards()
{
    QVERIFY(!XlsxReader(QByteArray("PK\x03\x04 not really a zip")).isValid());
    QVERIFY(!XlsxReader(QByteArray()).isValid());
    const Reply sample = m_server.call("GET", "tolls/parse-template", {}, m_admin);
    QCOMPARE(sample.status, 200);
    QVERIFY(XlsxReader(sample.body).isValid());
    const XlsxReader bomb(sample.body, 200);
    QVERIFY(bomb.tooLarge());
    QVERIFY(!bomb.isValid());
}

// The date forms of statements, written as ISO 8601 on the company's clock.
void TestImportServer::dateTexts_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    const QString chicago = QStringLiteral("America/Chicago");
    QTest::newRow("day only") << chicago << "01/31/2026" << "2026-01-31T00:00:00-06:00";
    QTest::newRow("short year, afternoon") << chicago << "1/31/26 2:05 PM" << "2026-01-31T14:05:00-06:00";
    QTest::newRow("midnight hour in the morning") << chicago << "1/31/26 12:10 AM" << "2026-01-31T00:10:00-06:00";
    QTest::newRow("summer time") << chicago << "2026-07-01 14:05:09" << "2026-07-01T14:05:09-05:00";
    QTest::newRow("fraction") << chicago << "2026-01-31T14:05:00.5" << "2026-01-31T14:05:00.500-06:00";
    QTest::newRow("UTC zone") << "UTC" << "2026-01-31 14:05:00" << "2026-01-31T14:05:00Z";
    QTest::newRow("half-hour zone") << "Asia/Kolkata" << "2026-01-31 14:05" << "2026-01-31T14:05:00+05:30";
    QTest::newRow("another zone's moment") << chicago << "2026-01-31T14:05:00Z" << "2026-01-31T08:05:00-06:00";
    QTest::newRow("no such day") << chicago << "02/30/2026" << "";
    QTest::newRow("text") << chicago << "soon" << "";
}

void TestImportServer::dateTexts()
{
    QFETCH(QString, zone);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(standin::ImportRoutes::dateTimeText(text, QTimeZone(zone.toLatin1())), written);
}

// A sample statement of each declared kind: rows in the file's order, dates as
// ISO 8601 in the company's zone, numbers as numbers, the provider recorded.
void TestImportServer::parseKinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("dateKey");
    QTest::addColumn<QString>("localDate");
    QTest::addColumn<QJsonObject>("values");

    const QByteArray tolls = kTollHeader + "01/15/2026 08:30,01/14/2026 17:05:09,T-100,\"Exit 12, North\",\"$1,204.50\",NJTA\r\n"
                                           "2026-01-16 09:00:00,2026-01-16T07:45:00,T-101,Exit 3,(3.25),\r\n";
    for (const char *provider : {"EZPass", "IPass", "Ktag", "PrePass"}) {
        QTest::addRow("tolls %s", provider)
            << "tolls" << provider << tolls << "transactionDate" << "2026-01-14T17:05:09"
            << QJsonObject{{"transponder", "T-100"}, {"plaza", "Exit 12, North"}, {"amount", 1204.5},
                           {"facilityAgency", "NJTA"}, {"providerType", provider}};
    }
    // E-ZPass statements without the agency column are read as well.
    QTest::newRow("tolls without agency")
        << "tolls" << "EZPass" << QByteArray("Post Date,Transaction Date,Transponder,Plaza,Amount\n1/5/26 1:05 PM,1/5/26 12:55 PM,T-7,P,2\n")
        << "transactionDate" << "2026-01-05T12:55:00" << QJsonObject{{"transponder", "T-7"}, {"amount", 2.0}};

    QByteArray tcs = "Transaction Date,Card Number,Unit Number,Driver Name,Trailer Number,Truck Stop,City,State,"
                     "Fuel Amount,Fuel Quantity,Fuel Ppg,Fuel Discount,Bio Amount,Bio Quantity,Bio Ppg,Bio Discount,"
                     "Reefer Amount,Reefer Quantity,Reefer Ppg,Reefer Discount,Oil Amount,Oil Quantity,Def Amount,"
                     "Def Quantity,Def Ppg,Gas Amount,Gas Quantity,Gas Ppg,Cash,Check Amount,"
                     "Check Driver Information,Discount,Company Discount,Driver Discount,Fee,Amount\n";
    tcs += "02/03/2026 06:15,000123,T-55,JOHN DOE,TR-9,LOVES 301,AMARILLO,TX,412.35,101.234,4.073,12.00,,,,,,,,,,,"
           "15.00,6.5,2.308,,,,0,0,,12,10,2,1.5,415.85\n";
    QTest::newRow("tcs") << "fuel-card-transactions" << "TcsIMAP" << tcs << "transactionDate" << "2026-02-03T06:15:00"
                         << QJsonObject{{"cardNumber", "000123"}, {"fuelQuantity", 101.234}, {"fuelPpg", 4.073},
                                        {"bioAmount", QJsonValue::Null}, {"defPpg", 2.308}, {"amount", 415.85},
                                        {"provider", "TcsIMAP"}};
}

void TestImportServer::parseKinds()
{
    QFETCH(QString, path);
    QFETCH(QString, provider);
    QFETCH(QByteArray, file);
    QFETCH(QString, dateKey);
    QFETCH(QString, localDate);
    QFETCH(QJsonObject, values);

    m_server.clearJournal();
    const int before = storedTolls(QStringLiteral("T-"));
    const Reply reply = parse(file, provider, path);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    QCOMPARE(rows.size(), file.count('\n') - 1);
    const QJsonObject first = rows.first().toObject();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        QCOMPARE(first.value(it.key()), it.value());
    // The local time of the file with the company's offset after it.
    const QString date = first.value(dateKey).toString();
    QVERIFY2(date.startsWith(localDate), qPrintable(date));
    QVERIFY2(QDateTime::fromString(date, Qt::ISODate).isValid(), qPrintable(date));
    QVERIFY2(date.size() > localDate.size(), qPrintable(date));
    // Parsing stores nothing.
    QCOMPARE(storedTolls(QStringLiteral("T-")), before);
}

void TestImportServer::parseEncodings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + kTollHeader + "2026-01-01,2026-01-01,T-1,Caf\xC3\xA9,1,\n";
    QTest::newRow("utf-8") << kTollHeader + "2026-01-01,2026-01-01,T-1,Caf\xC3\xA9,1,\n";
    QTest::newRow("windows-1252") << kTollHeader + "2026-01-01,2026-01-01,T-1,Caf\xE9,1,\n";
}

void TestImportServer::parseEncodings()
{
    QFETCH(QByteArray, file);
    const Reply reply = parse(file, QStringLiteral("EZPass"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.json().array().first().toObject().value("plaza").toString(), QStringLiteral(u"Café"));
}

// Files that cannot be read are refused with the row and column, or the limit, at
// fault; a file without data rows gives an empty list.
void TestImportServer::badFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("header only") << kTollHeader << "EZPass" << 200 << QString();
    QTest::newRow("empty file") << QByteArray() << "EZPass" << 400 << "The file is empty.";
    QTest::newRow("unbalanced quotes") << kTollHeader + "2026-01-01,2026-01-01,\"T-1,P,1,\n" << "EZPass" << 400
                                       << "Row 2: a quoted field is not closed (it starts on line 2).";
    QTest::newRow("missing column") << QByteArray("Post Date,Transaction Date,Transponder,Amount\n2026-01-01,2026-01-01,T,1\n")
                                    << "EZPass" << 400 << "The file has no column \"Plaza\" (row 1).";
    QTest::newRow("text in a date column") << kTollHeader + "2026-01-01,2026-01-01,T,P,1,\n2026-01-02,soon,T,P,1,\n"
                                           << "EZPass" << 400 << "Row 3, column \"Transaction Date\": \"soon\" is not a date.";
    QTest::newRow("text in a number column") << kTollHeader + "2026-01-01,2026-01-01,T,P,one,\n" << "EZPass" << 400
                                             << "Row 2, column \"Amount\": \"one\" is not a number.";
    QTest::newRow("a workbook that is no zip") << QByteArray("PK\x03\x04garbage") << "EZPass" << 400
                                               << "This import takes CSV files.";
    QTest::newRow("unknown provider") << kTollHeader << "Bestpass" << 400 << "tolls imports take no provider \"Bestpass\".";
    QTest::newRow("no provider") << kTollHeader << QString() << 400 << "The import of tolls needs a provider.";
    QByteArray many = kTollHeader;
    many.reserve(many.size() + 100001 * 28);
    for (int i = 0; i <= 100000; ++i)
        many += "2026-01-01,2026-01-01,T,P,1,\n";
    QTest::newRow("300,000 rows' worth over the limit") << many << "EZPass" << 413 << "The file has more than 100000 rows.";
}

void TestImportServer::badFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, provider);
    QFETCH(int, status);
    QFETCH(QString, message);

    const Reply reply = parse(file, provider);
    QCOMPARE(reply.status, status);
    if (status == 200)
        QCOMPARE(reply.json().array(), QJsonArray());
    else
        QCOMPARE(reply.object().value("message").toString(), message);
}

// New rows are inserted, rows equal to a stored one by the natural key skipped,
// changed ones updated.
void TestImportServer::bulkCounters()
{
    const QJsonArray rows{toll("T-BULK-1", "2026-03-01T08:00:00Z", 5), toll("T-BULK-2", "2026-03-01T09:00:00Z", 6)};
    Reply reply = bulk(rows);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object(), (QJsonObject{{"insertedCount", 2}, {"updatedCount", 0}, {"skippedCount", 0}, {"errorCount", 0},
                                          {"skippedMessages", QJsonArray()}, {"errorMessages", QJsonArray()}}));
    QCOMPARE(storedTolls(QStringLiteral("T-BULK-")), 2);

    // The same moment written in another offset is the same row.
    QJsonObject same = toll("T-BULK-1", "2026-03-01T03:00:00-05:00", 5);
    reply = bulk({same, toll("T-BULK-2", "2026-03-01T09:00:00Z", 7.5), toll("T-BULK-3", "2026-03-01T10:00:00Z", 1)});
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 1);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 1);
    QCOMPARE(reply.object().value("skippedCount").toInt(), 1);
    QCOMPARE(reply.object().value("skippedMessages").toArray(), QJsonArray{"Row 1: already imported"});
    QCOMPARE(storedTolls(QStringLiteral("T-BULK-")), 3);
}

// One bad row: the request stores nothing and the row is listed.
void TestImportServer::invalidRowStoresNothing()
{
    QJsonObject bad = toll("T-BAD-2", "next week", 1);
    QJsonObject badAmount = toll("T-BAD-3", "2026-03-02T08:00:00Z", 1);
    badAmount["amount"] = "lots";
    const Reply reply = bulk({toll("T-BAD-1", "2026-03-02T08:00:00Z", 1), bad, badAmount});
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 0);
    QCOMPARE(reply.object().value("errorCount").toInt(), 2);
    QCOMPARE(reply.object().value("errorMessages").toArray(),
             (QJsonArray{"Row 2: transactionDate is not a date", "Row 3: amount is not a number"}));
    QCOMPARE(storedTolls(QStringLiteral("T-BAD-")), 0);
}

void TestImportServer::fuelCardBulkNeedsProvider()
{
    const QJsonArray rows{QJsonObject{{"cardNumber", "0001"}, {"transactionDate", "2026-03-01T08:00:00Z"}, {"amount", 10}}};
    Reply reply = bulk(rows, QStringLiteral("fuel-card-transactions"));
    QCOMPARE(reply.status, 400);
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    reply = m_server.call("POST", "fuel-card-transactions/bulk?provider=TcsIMAP",
                          QJsonDocument(rows).toJson(QJsonDocument::Compact), headers);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 1);
    const QJsonArray stored = m_server.call("GET", "fuel-card-transactions/list?limit=100000", {}, m_admin).object()["items"].toArray();
    bool found = false;
    for (const QJsonValue &item : stored)
        found = found || (item.toObject()["cardNumber"] == "0001" && item.toObject()["provider"] == "TcsIMAP");
    QVERIFY(found);
}

// The import right of the kind's collection governs parse, bulk and template.
void TestImportServer::rights_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("status");
    QTest::newRow("tolls import") << "tolls.import@northwind.example" << QList<int>{244, 132} << 200;
    QTest::newRow("tolls view only") << "tolls.view@northwind.example" << QList<int>{132} << 403;
    QTest::newRow("fuel-card import") << "fuel.import@northwind.example" << QList<int>{84, 80} << 403;
}

void TestImportServer::rights()
{
    QFETCH(QString, email);
    QFETCH(QList<int>, rights);
    QFETCH(int, status);
    const Headers user = userWith(email, rights);
    QVERIFY(!user.isEmpty());
    QCOMPARE(parse(kTollHeader, QStringLiteral("EZPass"), QStringLiteral("tolls"), user).status, status);
    QCOMPARE(bulk({toll("T-RIGHTS", "2026-03-03T08:00:00Z", 1)}, QStringLiteral("tolls"), user).status, status);
    QCOMPARE(m_server.call("GET", "tolls/parse-template", {}, user).status, status);
}

void TestImportServer::parseTemplate()
{
    const Reply reply = m_server.call("GET", "fuel-card-transactions/parse-template", {}, m_admin);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.header("Content-Disposition").contains("fuel-card-transactions import template.xlsx"));
    const XlsxReader workbook(reply.body);
    QVERIFY(workbook.isValid());
    const QStringList header = workbook.rows(0).value(0);
    QCOMPARE(header.size(), 36);
    QCOMPARE(header.first(), QStringLiteral("Transaction Date"));
    QCOMPARE(header.last(), QStringLiteral("Amount"));
}

// Each record kind's workbook read into rows of its keys; the rows stored once,
// and the same rows again found by their natural key: skipped, never doubled.
void TestImportServer::recordKinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<QVariantList>>("sheet");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("values");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("customers")
        << "customers"
        << QList<QVariantList>{{"Name", "Company Name", "Zip", "Active", "Phone Number"},
                               {"IMP-CUST A", "Acme", 77001, "Yes", "201-555-0123"},
                               {"IMP-CUST B", "Beta", "", "no", ""}}
        << "name"
        << QJsonObject{{"name", "IMP-CUST A"}, {"companyName", "Acme"}, {"zip", "77001"}, {"active", true},
                       {"phoneNumber", "201-555-0123"}, {"email", ""}, {"wexCapitalRefNo", ""}, {"mcNumber", ""}}
        << QStringList();
    QTest::newRow("locations")
        << "locations"
        << QList<QVariantList>{{"Country", "Name", "City", "Zip"}, {"US", "IMP-LOC A", "Dallas", "07001"},
                               {"US", "IMP-LOC B", "Austin", 78701}}
        << "name" << QJsonObject{{"name", "IMP-LOC A"}, {"zip", "07001"}, {"city", "Dallas"}, {"address", ""}}
        << QStringList();
    QTest::newRow("vendors without a type column")
        << "vendors"
        << QList<QVariantList>{{"Name", "Email", "Active"}, {"IMP-VEN A", "a@example.com", "TRUE"}, {"IMP-VEN B", "", ""}}
        << "name" << QJsonObject{{"name", "IMP-VEN A"}, {"email", "a@example.com"}, {"active", true}}
        << QStringList{"type", "usdot"};
    QTest::newRow("carriers")
        << "carriers"
        << QList<QVariantList>{{"Name", "MC Number", "SCAC", "Active"}, {"IMP-CAR A", "MC-1234567", "ABCD", 1},
                               {"IMP-CAR B", "", "", 0}}
        << "name" << QJsonObject{{"name", "IMP-CAR A"}, {"mcNumber", "MC-1234567"}, {"scac", "ABCD"}, {"active", true}}
        << QStringList{"email"};
    QTest::newRow("trailers")
        << "trailers"
        << QList<QVariantList>{{"Unit Number", "Year", "Weight", "Purchase Date", "Expiration Date", "Type"},
                               {"IMP-TRL 1", 2015, "45,000", QDate(2026, 1, 15), "2026-03-31", "Reefer"},
                               {"IMP-TRL 2", "2016 model", 45000, "", "", ""}}
        << "unitNumber"
        << QJsonObject{{"unitNumber", "IMP-TRL 1"}, {"year", "2015"}, {"weight", "45,000"}, {"purchaseDate", "2026-01-15"},
                       {"expirationDate", "2026-03-31"}, {"type", "Reefer"}}
        << QStringList{"ownerId"};
    for (const char *path : {"company-document-types", "driver-document-types"}) {
        QTest::newRow(path) << path << QList<QVariantList>{{"Name"}, {"IMP-DOC Permit"}, {"IMP-DOC Medical card"}} << "name"
                            << QJsonObject{{"name", "IMP-DOC Permit"}} << QStringList();
    }
}

void TestImportServer::recordKinds()
{
    QFETCH(QString, path);
    QFETCH(QList<QVariantList>, sheet);
    QFETCH(QString, key);
    QFETCH(QJsonObject, values);
    QFETCH(QStringList, absent);

    const Reply reply = parseWorkbook(workbook(sheet), path);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    QCOMPARE(rows.size(), sheet.size() - 1);
    const QJsonObject first = rows.first().toObject();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        QCOMPARE(first.value(it.key()), it.value());
    for (const QString &missing : absent)
        QVERIFY2(!first.contains(missing), qPrintable(missing));

    const QString prefix = values.value(key).toString().left(8);
    QCOMPARE(stored(path, key, prefix), 0);
    Reply saved = bulk(rows, path);
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.object().value("insertedCount").toInt(), rows.size());
    QCOMPARE(saved.object().value("errorCount").toInt(), 0);
    saved = bulk(rows, path);
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.object().value("insertedCount").toInt(), 0);
    QCOMPARE(saved.object().value("skippedCount").toInt(), rows.size());
    QCOMPARE(stored(path, key, prefix), rows.size());

    // The template's header row reads back as the kind's columns.
    const Reply sample = m_server.call("GET", path + "/parse-template", {}, m_admin);
    QCOMPARE(sample.status, 200);
    const QStringList header = XlsxReader(sample.body).rows(0).value(0);
    QVERIFY2(header.contains(sheet.first().first().toString()), qPrintable(header.join(',')));
}

// Workbooks as people make them: read as far as the columns allow, refused with
// a 400 naming the cell otherwise.
void TestImportServer::awkwardWorkbooks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QJsonObject>("values");

    const QString longText(2000, QLatin1Char('x'));
    QTest::newRow("empty rows between, header in another order")
        << "locations"
        << workbook({{"Zip", "", "Name"}, {}, {"75001", "", "AWK-LOC 1"}, {}, {}, {"75002", "", "AWK-LOC 2"}}) << 200 << 2
        << QJsonObject{{"name", "AWK-LOC 1"}, {"zip", "75001"}};
    QTest::newRow("long and non-Latin cells")
        << "vendors" << workbook({{"Name", "Address"}, {QString::fromUtf8("Транспорт 東京"), longText}}) << 200 << 1
        << QJsonObject{{"name", QString::fromUtf8("Транспорт 東京")}, {"address", longText}};
    QTest::newRow("merged cells and formulas")
        << "customers"
        << workbook({{"Name", "City", "Zip"}, {"AWK-CUST 1", "", ""}, {"AWK-CUST 2", "", ""}},
                    [](lxw_worksheet *sheet) {
                        worksheet_merge_range(sheet, 1, 1, 2, 1, "Houston", nullptr);
                        worksheet_write_formula_num(sheet, 1, 2, "=77000+1", nullptr, 77001);
                    })
        << 200 << 2 << QJsonObject{{"name", "AWK-CUST 1"}, {"city", "Houston"}, {"zip", "77001"}};
    QTest::newRow("dates as serial numbers")
        << "trailers" << workbook({{"Unit Number", "Expiration Date"}, {"AWK-TRL 1", 46112}}) << 200 << 1
        << QJsonObject{{"expirationDate", "2026-03-31"}};
    QTest::newRow("a yes-or-no cell of another word")
        << "customers" << workbook({{"Name", "Active"}, {"AWK-CUST 3", "maybe"}}) << 400 << 0 << QJsonObject();
    QTest::newRow("no name column") << "carriers" << workbook({{"MC Number"}, {"MC-1"}}) << 400 << 0 << QJsonObject();
    QTest::newRow("a date cell that is none")
        << "trailers" << workbook({{"Unit Number", "Purchase Date"}, {"AWK-TRL 2", "soon"}}) << 400 << 0 << QJsonObject();
    QTest::newRow("a CSV file") << "vendors" << QByteArray("Name\nA\n") << 400 << 0 << QJsonObject();
}

void TestImportServer::awkwardWorkbooks()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(int, rows);
    QFETCH(QJsonObject, values);

    const Reply reply = parseWorkbook(file, path);
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        return;
    }
    const QJsonArray parsed = reply.json().array();
    QCOMPARE(parsed.size(), rows);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        QCOMPARE(parsed.first().toObject().value(it.key()), it.value());
}

// "customers/parse" keeps its JSON look-up of a company and reads a workbook sent as a form.
void TestImportServer::customersParseBothForms()
{
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    const Reply lookUp = m_server.call("POST", "customers/parse", R"({"mcNumber":"","dotNumber":""})", headers);
    QCOMPARE(lookUp.status, 400);
    QVERIFY(lookUp.object().value("message").toString().contains("mcNumber"));
    const Reply file = parseWorkbook(workbook({{"Name"}, {"FORM CUSTOMER"}}), QStringLiteral("customers"));
    QCOMPARE(file.status, 200);
    QCOMPARE(file.json().array().first().toObject().value("name"), QJsonValue("FORM CUSTOMER"));
}

// A carrier is found again by its MC number, or by its name when it has none.
void TestImportServer::carriersFoundByMcNumberOrName()
{
    const QJsonObject byMc{{"name", "KEY-CAR ONE"}, {"mcNumber", "MC-777"}, {"active", true}};
    const QJsonObject byName{{"name", "KEY-CAR TWO"}, {"mcNumber", ""}, {"active", true}};
    QCOMPARE(bulk({byMc, byName}, QStringLiteral("carriers")).object().value("insertedCount").toInt(), 2);
    QJsonObject renamed = byMc;
    renamed["name"] = "KEY-CAR ONE RENAMED";
    QJsonObject moved = byName;
    moved["city"] = "TULSA";
    const QJsonObject counts = bulk({renamed, moved}, QStringLiteral("carriers")).object();
    QCOMPARE(counts.value("insertedCount").toInt(), 0);
    QCOMPARE(counts.value("updatedCount").toInt(), 2);
    QCOMPARE(stored(QStringLiteral("carriers"), QStringLiteral("name"), QStringLiteral("KEY-CAR")), 2);
}

// A trailer's owner or customer 0 is no link; a vendor's type "Company" is taken.
void TestImportServer::trailerLinksAndVendorType()
{
    QJsonObject trailer{{"unitNumber", "LINK-TRL 1"}, {"ownerId", "0"}, {"customerId", ""}, {"weight", 0},
                        {"active", true}, {"expirationDate", QJsonValue::Null}, {"purchaseDate", ""}};
    QCOMPARE(bulk({trailer}, QStringLiteral("trailers")).object().value("insertedCount").toInt(), 1);
    QJsonObject found;
    for (const QJsonValue &item : m_server.call("GET", "trailers/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
        if (item.toObject().value("unitNumber") == "LINK-TRL 1")
            found = item.toObject();
    }
    QVERIFY(!found.isEmpty());
    QVERIFY(found.value("ownerId").isNull());
    QVERIFY(found.value("customerId").isNull());

    const QJsonObject vendor{{"name", "TYPE-VEN 1"}, {"type", "Company"}, {"active", false}};
    const QJsonObject counts = bulk({vendor}, QStringLiteral("vendors")).object();
    QCOMPARE(counts.value("insertedCount").toInt(), 1);
    QCOMPARE(counts.value("errorCount").toInt(), 0);
}

// The document types have no import right: the documents tab's edit right imports them.
void TestImportServer::documentTypesNeedEditRight_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("status");
    QTest::newRow("company files edit") << "company-document-types" << QList<int>{218} << 200;
    QTest::newRow("company view only") << "company-document-types" << QList<int>{} << 403;
    QTest::newRow("drivers edit") << "driver-document-types" << QList<int>{3} << 200;
    QTest::newRow("drivers import without edit") << "driver-document-types" << QList<int>{241} << 403;
}

void TestImportServer::documentTypesNeedEditRight()
{
    QFETCH(QString, path);
    QFETCH(QList<int>, rights);
    QFETCH(int, status);
    const Headers user = userWith(QStringLiteral("%1.%2@northwind.example").arg(path).arg(rights.value(0)), rights);
    QVERIFY(!user.isEmpty());
    QCOMPARE(parseWorkbook(workbook({{"Name"}, {"RIGHT-DOC"}}), path, user).status, status);
    QCOMPARE(bulk({QJsonObject{{"name", "RIGHT-DOC " + path}}}, path, user).status, status);
    QCOMPARE(m_server.call("GET", path + "/parse-template", {}, user).status, status);
}

QTEST_GUILESS_MAIN(TestImportServer)
#include "tst_importserver.moc"
