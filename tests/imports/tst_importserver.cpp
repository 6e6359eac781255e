// The stand-in's import service: its CSV and workbook readers, and over real
// HTTP on 127.0.0.1 the parse, bulk and template routes of the declared kinds,
// what they refuse and that a refused request stores nothing.
#include "core/rights/rightschecker.h"
#include "server/imports/csvreader.h"
#include "server/imports/importkind.h"
#include "server/imports/importroutes.h"
#include "server/imports/xlsxreader.h"
#include "standinserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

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
    void replyText_data();
    void replyText();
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

private:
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
void TestImportServer::replyText_data()
{
    QTest::addColumn<QStringList>("cells");   // Zeta (text), Amount (number), Day (date), Alpha (text)
    QTest::addColumn<QJsonArray>("rows");     // the rows as QJsonDocument would write them
    const auto row = [](const QJsonValue &zeta, const QJsonValue &amount, const QJsonValue &day, const QJsonValue &alpha) {
        return QJsonObject{{"zeta", zeta}, {"amount", amount}, {"day", day}, {"alpha", alpha}, {"providerType", "EZPass"}};
    };
    QTest::newRow("plain") << QStringList{"Plaza 5", "12.50", "01/31/2026", "A"}
                           << QJsonArray{row("Plaza 5", 12.5, "2026-01-31", "A")};
    QTest::newRow("escaped text") << QStringList{"say \"hi\" \\ now", "1", "", "tab\there\nnext\x01"}
                                  << QJsonArray{row("say \"hi\" \\ now", 1, QJsonValue::Null, "tab\there\nnext\x01")};
    QTest::newRow("not ASCII") << QStringList{"Zürich – 東京 😀", "", "", ""}
                               << QJsonArray{row("Zürich – 東京 😀", QJsonValue::Null, QJsonValue::Null, "")};
    QTest::newRow("number forms") << QStringList{"x", "(1,234.50)", "", "$0.10"}
                                  << QJsonArray{row("x", -1234.5, QJsonValue::Null, "$0.10")};
    QTest::newRow("large and small") << QStringList{"x", "1e21", "", ""} << QJsonArray{row("x", 1e21, QJsonValue::Null, "")};
    QTest::newRow("fraction") << QStringList{"x", "0.1", "", ""} << QJsonArray{row("x", 0.1, QJsonValue::Null, "")};
    QTest::newRow("blank row") << QStringList{" ", "", "", ""} << QJsonArray{};
}

// The parse reply is written straight as text: it must read as the same rows and
// be the very text QJsonDocument writes for them.
void TestImportServer::replyText()
{
    QFETCH(QStringList, cells);
    QFETCH(QJsonArray, rows);
    standin::ImportKind kind(QStringLiteral("test-kind"));
    kind.providers(QStringLiteral("EZPass")).providerKey(QStringLiteral("providerType"))
        .columns(QStringLiteral("Zeta=zeta; Amount=amount:real; Day=day:date; Alpha=alpha"));
    const QList<QStringList> records{{"Zeta", "Amount", "Day", "Alpha"}, cells, {"last", "2", "", "b"}};
    const QByteArray written = standin::ImportRoutes::rowsJson(kind, records, QStringLiteral("EZPass"),
                                                               QTimeZone(QByteArrayLiteral("America/Chicago")));
    rows.append(QJsonObject{{"zeta", "last"}, {"amount", 2}, {"day", QJsonValue::Null}, {"alpha", "b"},
                            {"providerType", "EZPass"}});
    QCOMPARE(written, QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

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

QTEST_GUILESS_MAIN(TestImportServer)
#include "tst_importserver.moc"
