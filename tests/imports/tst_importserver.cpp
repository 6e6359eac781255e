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
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include <xlsxwriter.h>

#include <functional>
#include <memory>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

namespace {

// Ends in CRLF, while the other header constants end in a bare LF. Tests append rows with either
// ending, so the toll files also cover mixed line breaks. parseKinds() counts rows by their LF
// characters, which works for both endings.
const QByteArray kTollHeader = "Post Date,Transaction Date,Transponder,Plaza,Amount,Agency\r\n";

// Builds the form body by hand, so the boundary word BOUNDARY must be the one that parse() and
// importAssignsByCard() name in their Content-Type header. Workbooks go up through here too, under
// the default name statement.csv and the type text/csv, and are still expected to be read. A test
// therefore cannot rely on the name or part type to tell the server what the bytes are.
QByteArray multipart(const QByteArray &file, const QString &provider, const QByteArray &fileName = "statement.csv")
{
    QByteArray body;
    body += "--BOUNDARY\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName
            + "\"\r\nContent-Type: text/csv\r\n\r\n" + file + "\r\n";
    // A null provider leaves the field out of the form altogether, which is how the kinds without
    // providers are sent and how badFiles() reaches the message about a missing provider. An empty
    // but non-null string would still send the field with no value.
    if (!provider.isNull())
        body += "--BOUNDARY\r\nContent-Disposition: form-data; name=\"provider\"\r\n\r\n" + provider.toUtf8() + "\r\n";
    body += "--BOUNDARY--\r\n";
    return body;
}

// One toll as the bulk route takes it, with the post date, plaza and provider fixed so that two
// calls differ only in transponder, transaction date and amount. bulkCounters() relies on this:
// the same transponder and moment with another amount counts as a change to the stored toll, not
// as a new one.
QJsonObject toll(const QString &transponder, const QString &transactionDate, double amount)
{
    return {{"postDate", "2026-02-02T10:00:00Z"}, {"transactionDate", transactionDate}, {"transponder", transponder},
            {"plaza", "Plaza 1"}, {"amount", amount}, {"providerType", "EZPass"}};
}

// Has 23 columns, so a row written by hand needs 22 commas. Fields are placed by counting them: in
// the short rows of badFiles_data() the card number is followed by nine commas, which puts the
// next value in column 11, Total Amount Due.
const QByteArray kLovesHeader = "Transaction Date,Card Number,Unit,Cardholder Name,Driver Code,Product1 Description,"
                                "Truck Stop,City,State,Discount,Total Amount Due,Diesel Gallons,Diesel Gross Cost,"
                                "Reefer Gallons,Reefer Cost,DEF Gallons,DEF Cost,Quarts of Oil,Oil Cost,Fee,"
                                "Cash Advance Amount,Cash Advance Charges,Product1 Amount\n";

// The header of a Motive statement; `without` leaves one caption out.
QByteArray motiveHeader(const QByteArray &without = {})
{
    // Eleven captions of the whole transaction come first, then eight groups of three numbered
    // captions, such as "Cost 1", "Cost 2" and "Cost 3", which makes 35 columns in all. The groups
    // lie side by side, so the three values of "Category" come before the first "Cost"; kMotiveRow
    // is laid out the same way.
    QList<QByteArray> captions{"Transaction Date", "Card Number", "Driver Name", "Vehicle ID", "Merchant Name",
                               "Merchant City", "Merchant State", "Amount Paid", "Rebates", "Net Amount", "Invoice Number"};
    for (const char *group : {"Category", "Cost", "Rebate", "Net Amount", "Description", "Quantity", "Price per Unit",
                              "Your Price"}) {
        for (int item = 1; item <= 3; ++item)
            captions.append(QByteArray(group) + ' ' + QByteArray::number(item));
    }
    // Compares whole captions: "Net Amount" would take out the column of the transaction but leave
    // "Net Amount 1" to "Net Amount 3". With the default empty argument nothing matches, since no
    // caption is empty, and the header stays complete.
    captions.removeAll(without);
    return captions.join(',') + '\n';
}

// One bought item: each group has its first value filled and the next two empty, hence the runs of
// three commas. The amounts agree with each other: 310.50 paid less 12.25 rebate gives the net
// 298.25, and for the item 301.50 less 12.25 gives 289.25. providerBulkKeepsProvider_data() swaps
// the card number 7083-1 in a copy, so that text must stay findable.
const QByteArray kMotiveRow = "2026-02-04 07:30,7083-1,ANA RUIZ,0042,PILOT 611,JOLIET,IL,310.50,12.25,298.25,INV-77,"
                              "Diesel,,,301.50,,,12.25,,,289.25,,,ULSD #2,,,75.375,,,4.000,,,3.838,,\n";

// Has 19 columns. Transaction Number and Sequence Number look alike in a file but are read
// differently: 000481 stays a text with its zeros, while 000077 becomes the whole number 77 and
// 7.5 is refused.
const QByteArray kQuikqHeader = "Transaction Date,Card Number,Unit Number,Driver Name,Trailer Number,Transaction Number,"
                                "Sequence Number,POS Ticket Number,Truck Stop,City,State,Product Description,Amount,"
                                "Quantity,Price per Gallon,Discount,Tax,Fuel Adjusted Price per Gallon with Discount,Fee\n";

// Has 16 columns. The caption "Card #" is also the one that error messages use, so a row without
// its card number is reported as "Card # is missing" and not by the JSON key cardNumber.
const QByteArray kEfsHeader = "Card #,Transaction Date,Invoice,Unit,Driver Name,Location Name,City,State,Fees,Item,"
                              "Unit Price,Quantity,Amount,Retail Unit Price,Discount,Retail Amount\n";

// The layout of a kind without providers, which is why tests send it with a null provider. Code
// and Ref Number are texts that may start with zeros, and Void is read as yes or no, with an empty
// cell allowed.
const QByteArray kExpressHeader = "Ref Number,Issued To,Issued Date,Fee,Original Amount,Amount Used,Comments,Code,Void\n";

// A workbook of one sheet: texts as strings (an empty text leaves the cell empty),
// numbers as numbers, a QDateTime as an Excel date and time and a QDate as an Excel
// date (a day number with a date format); `more` writes what a test adds
// (formulas, merged cells).
QByteArray workbook(const QList<QVariantList> &rows, const std::function<void(lxw_worksheet *)> &more = {},
                    bool inlineTexts = false)
{
    // The folder is deleted with everything in it when the function returns, so the bytes have to
    // be read into memory before that. Each call gets a folder of its own, which lets the fixed
    // name sheet.xlsx be used again and again.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("sheet.xlsx")));
    // Streaming writers put texts into the cells themselves instead of the shared table.
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter writes each row out as soon as the next one begins,
    // which suits the loop below because it goes through the rows in order. A callback in `more`
    // that goes back to an earlier row would come too late in this mode, so the one caller with
    // inline texts passes no callback.
    options.constant_memory = inlineTexts ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Excel has no date type: a date is a number of days shown through a date format. Without
    // these formats the written moments would be plain numbers in the sheet. Both formats belong
    // to the workbook and are released when it is closed.
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "mm/dd/yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(book);
    format_set_num_format(dateTimeFormat, "mm/dd/yyyy hh:mm");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            const QVariant &cell = rows.at(r).at(c);
            const auto row = lxw_row_t(r);
            const auto column = lxw_col_t(c);
            // The type held by the variant decides the kind of cell, so the same moment can be
            // tested in two forms: a QDateTime becomes a real Excel date, while the text
            // "03/03/2026 06:10" stays a text that the import has to read itself.
            if (cell.typeId() == QMetaType::QDateTime) {
                const QDateTime moment = cell.toDateTime();
                // Takes the clock fields as they stand, with no conversion between time zones:
                // 14:05 in the QDateTime is 14:05 in the sheet. pilotWorkbook() relies on this
                // when it expects the reply's date to begin with 2026-03-02T14:05:00.
                lxw_datetime when{moment.date().year(), moment.date().month(), moment.date().day(),
                                  moment.time().hour(), moment.time().minute(), double(moment.time().second())};
                worksheet_write_datetime(sheet, row, column, &when, dateTimeFormat);
            } else if (cell.typeId() == QMetaType::QDate) {
                const QDate date = cell.toDate();
                lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, column, &moment, dateFormat);
            } else if (cell.typeId() == QMetaType::QString || cell.typeId() == QMetaType::QByteArray
                       || !cell.isValid()) {
                // Empty texts and invalid variants write nothing, so the cell does not exist in
                // the sheet at all. layoutFile() depends on this for the captions a test gives no
                // value for, as the lookup then yields an invalid variant.
                if (!cell.toString().isEmpty())
                    worksheet_write_string(sheet, row, column, cell.toString().toUtf8().constData(), nullptr);
            } else {
                // Whatever is neither a date, a text nor invalid ends up here as a floating-point
                // number, integers included. A store number given as 611 is therefore stored as a
                // number, and it is up to the import to give it back as a whole number or, for a
                // zip such as 77001, as a text.
                worksheet_write_number(sheet, row, column, cell.toDouble(), nullptr);
            }
        }
    }
    // Runs after the rows are written and before the workbook is closed, so a callback can replace
    // cells from `rows`, as the merged-cells case does with the empty cells it left for that
    // purpose.
    if (more)
        more(sheet);
    // libxlsxwriter assembles the package only on closing, so the file cannot be read before this
    // call. The call also frees the workbook with its sheet and formats, which must not be touched
    // afterwards.
    workbook_close(book);
    QFile file(QFile::decodeName(path));
    // If the file could not be written or opened, the result is an empty array instead of a failed
    // check here. pilotWorkbook() tests for that before it uses the workbook.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The 17 captions as variants, so that the list can stand as the first row handed to workbook(). A
// data row has to give its cells in the same order, with "" in the place of an empty one, because
// cells are matched to captions by position alone.
QVariantList pilotHeader()
{
    return {"Card Number", "Card Description", "Transaction Date", "Transaction Number", "Store Number", "Store City",
            "Store State", "Product", "Driver", "Odometer", "Trailer", "Vehicle", "Quantity", "Fuel", "Merchandise",
            "Detail Total", "Invoice Amount"};
}


// A file of one row in a provider's layout: its header as the kind declares it,
// the given cells under their captions and the others empty.
QByteArray layoutFile(const QString &path, const QString &provider, const QHash<QString, QVariant> &cells)
{
    // The kinds must be declared in this process before find() can return one. The call is
    // repeated for each file, so layoutFile() does not depend on which test ran before it.
    standin::ImportKinds::declareAll();
    const standin::ImportKind *kind = standin::ImportKinds::instance().find(path, provider);
    // A path and provider without a declared kind give an empty file. The caller then sees the
    // import refuse it with a 400 and its message, and not a crash on a null kind.
    if (!kind)
        return {};
    QStringList captions = kind->captions();
    // The declared kind chooses the format, so a data row need not say whether its provider sends
    // a workbook or a CSV file. The loop goes through the captions and not through the given
    // cells: a caption misspelt in `cells` is silently left out, and its column is simply empty.
    if (kind->takes(QStringLiteral("xlsx"))) {
        QVariantList header;
        QVariantList row;
        for (const QString &caption : std::as_const(captions)) {
            header.append(caption);
            row.append(cells.value(caption));
        }
        return workbook({header, row});
    }
    QStringList row;
    for (const QString &caption : std::as_const(captions))
        row.append(cells.value(caption).toString());
    // The cells are joined as they are, without quotes, so a value must hold no comma, quote or
    // line break. "LOVE'S 412" works, but "Exit 12, North" would move the cells after it one
    // column to the right.
    return (captions.join(u',') + u'\n' + row.join(u',') + u'\n').toUtf8();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and each one once per row of its "_data"
// slot. All of them share the server in m_server, and what one test stores stays there for the
// next. Tests therefore keep to key prefixes of their own, such as T-BULK-, FIL- or TWIN-, and
// compare counts before and after where the data may already hold records.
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
    void rowsWithoutTheirKeys_data();
    void rowsWithoutTheirKeys();
    void fuelCardBulkNeedsProvider();
    void pilotWorkbook();
    void providerBulkKeepsProvider_data();
    void providerBulkKeepsProvider();
    void expressCodesBulk();
    void rights_data();
    void rights();
    void parseTemplate();
    void recordKinds_data();
    void recordKinds();
    void fileImports_data();
    void fileImports();
    void chunksOfOneUpload();
    void twoDigitYears_data();
    void twoDigitYears();
    void awkwardWorkbooks_data();
    void awkwardWorkbooks();
    void customersParseBothForms();
    void carriersFoundByMcNumberOrName();
    void carriersOfOneName_data();
    void carriersOfOneName();
    void recordsFoundByWhatTheyAre_data();
    void recordsFoundByWhatTheyAre();
    void demoCustomerOfOneName();
    void trailerLinksAndVendorType();
    void trailerTypesAndLinks_data();
    void trailerTypesAndLinks();
    void documentTypesIgnoreCase();
    void documentTypesNeedEditRight_data();
    void documentTypesNeedEditRight();
    void eldParse_data();
    void eldParse();
    void eldBulkLinks();
    void driverPayRightsPerRow_data();
    void driverPayRightsPerRow();
    void driverCodesAsText_data();
    void driverCodesAsText();
    void importAssignsByCard_data();
    void importAssignsByCard();
    void namesFollowTheRecord();

private:
    // For the kinds that take workbooks and have no providers: the null provider keeps that field
    // out of the form. An empty session means the administrator, as in parse().
    Reply parseWorkbook(const QByteArray &file, const QString &path, const Headers &session = {}) const
    {
        return parse(file, QString(), path, session);
    }
    // Counts the stored records whose field begins with the prefix, read back through the list
    // route and so as a client would see them. The high limit keeps the list from being cut to a
    // page. The field has to be a text: a number reads as an empty string and would match only an
    // empty prefix.
    int stored(const QString &path, const QString &key, const QString &prefix) const
    {
        int count = 0;
        const Reply reply = m_server.call("GET", path + QStringLiteral("/list?limit=100000"), {}, m_admin);
        for (const QJsonValue &item : reply.object()["items"].toArray())
            count += item.toObject()[key].toString().startsWith(prefix);
        return count;
    }
    // Sends the file as the form of the import page to the parse route of `path`. The path must
    // come without a query, because "/parse" is simply added at its end; fileImports() splits its
    // path for that reason.
    Reply parse(const QByteArray &file, const QString &provider, const QString &path = QStringLiteral("tolls"),
                const Headers &session = {}) const
    {
        // An empty session falls back to the administrator. A test of rights therefore has to make
        // sure that its user's session is not empty, or a failed sign-in would run the request
        // with all of the administrator's rights. The headers are a copy, so m_admin keeps no
        // Content-Type from one request to the next.
        Headers headers = session.isEmpty() ? m_admin : session;
        headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=BOUNDARY"));
        return m_server.call("POST", path + QStringLiteral("/parse"), multipart(file, provider), headers);
    }
    // The bulk route of a path, which may carry a query ("fuel-card-transactions?provider=EfsIMAP").
    Reply bulk(const QJsonArray &rows, const QString &path = QStringLiteral("tolls"), const Headers &session = {}) const
    {
        Headers headers = session.isEmpty() ? m_admin : session;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        // The route's last part has to go before the query:
        // "fuel-card-transactions?provider=EfsIMAP" is split at position 22 and becomes
        // "fuel-card-transactions/bulk?provider=EfsIMAP". A path without a question mark just gets
        // "/bulk" added.
        const qsizetype query = path.indexOf(u'?');
        const QString target = query < 0 ? path + QStringLiteral("/bulk") : path.left(query) + QStringLiteral("/bulk") + path.mid(query);
        return m_server.call("POST", target, QJsonDocument(rows).toJson(QJsonDocument::Compact), headers);
    }
    // Uses the same parse route as a file, but with a JSON body that names an ELD account. The id
    // is a QJsonValue so that eldParse() can also send the text "seven" and expect a 400.
    Reply parseAccount(const QJsonValue &providerId, const QString &path, const Headers &session = {}) const
    {
        Headers headers = session.isEmpty() ? m_admin : session;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", path + QStringLiteral("/parse"),
                             QJsonDocument(QJsonObject{{"providerId", providerId}}).toJson(QJsonDocument::Compact), headers);
    }
    // The ids of the active ELD accounts the session's company lists for a table.
    QList<qint64> eldAccounts(const QString &path, const Headers &session) const
    {
        // Keeps the order of the server's list. The tests take the first entry as their account,
        // so they must check that the list is not empty where that is in doubt.
        QList<qint64> ids;
        for (const QJsonValue &item : m_server.call("GET", path + "/eld-providers", {}, session).json().array())
            ids.append(item.toObject().value("id").toInteger());
        return ids;
    }
    // Returns the first listed record whose field equals the text, or an empty object when there
    // is none, so isEmpty() on the result means "not stored". The value should not be empty: a
    // record that lacks the field, or holds a number in it, also reads as an empty text and would
    // match.
    QJsonObject storedRecord(const QString &path, const QString &key, const QString &value) const
    {
        for (const QJsonValue &item : m_server.call("GET", path + "/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
            if (item.toObject().value(key).toString() == value)
                return item.toObject();
        }
        return {};
    }
    // The stored tolls whose transponder starts with the prefix.
    int storedTolls(const QString &prefix) const
    {
        // Does for tolls and their transponders what stored() does for any path and key. Tests
        // that expect a request to store nothing compare this count before and after it.
        int count = 0;
        for (const QJsonValue &item : m_server.call("GET", "tolls/list?limit=100000", {}, m_admin).object()["items"].toArray())
            count += item.toObject()["transponder"].toString().startsWith(prefix);
        return count;
    }
    // Saves a user who has exactly the given rights in the freight company and returns the headers
    // of a fresh session of that user. Callers choose an email for each set of rights, so that two
    // cases do not share one account.
    Headers userWith(const QString &email, const QList<int> &rights) const
    {
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        return StandInServer::sessionHeaders(
            m_server.signIn(email, m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    }

    // Started when the test object is made and used by nearly every test. Records pile up in it
    // during the run, so the later tests do not see the data it began with.
    StandInServer m_server;
    // The administrator's session in the freight company, filled by initTestCase(). It carries no
    // Content-Type, so a test that builds a request with a body itself adds one to a copy.
    Headers m_admin;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> m_demo;
};

// Qt Test calls this before the other slots and runs none of them if it fails. A server that did
// not start or a refused sign-in is thus reported once, and not as a failure of each test.
void TestImportServer::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
}

// The three byte forms have to give proper text without being told the encoding. In the last row
// \xE9 is followed by a space, which is not valid UTF-8, so the bytes must be read as
// Windows-1252. The bytes 80, 93 and 94 tell that code page from Latin-1, where they are control
// characters and not the euro sign and curly quotes.
void TestImportServer::csvDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9") << QStringLiteral(u"Café");
    // The literal is split on purpose of the language: a hex escape takes as many hex digits as
    // follow it, so in "\xBFCaf" the letters C, a and f would become part of the escape. Two
    // adjacent literals end it after BF.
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
    // The blank line gives no record at all, and the last line counts although no break ends it.
    // Empty cells are kept on either side of the comma: "1," gives "1" and "", and ",2" gives ""
    // and "2". A record's length therefore shows how many fields its line had.
    QTest::newRow("crlf, no last break, blank line")
        << "a,b\r\n\r\n1,\r\n,2" << QList<QStringList>{{"a", "b"}, {"1", ""}, {"", "2"}} << QString();
    // Inside quotes a comma and a line break are plain text, and two quotes stand for one: the
    // written "say ""hi""" is read as say "hi". One record can therefore span several lines of the
    // file.
    QTest::newRow("quoted comma, break and quote")
        << "\"x,y\",\"line\nbreak\",\"say \"\"hi\"\"\"\n"
        << QList<QStringList>{{"x,y", "line\nbreak", "say \"hi\""}} << QString();
    // The quote opened before the 2 swallows the rest of the file, the next line included. The
    // message names the place where the quote opened and not the end of the file, where the fault
    // is noticed, so a user can find it.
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
    // A case with an expected message must make parse() return false, and one without must return
    // true. The records are compared only after success; what the list holds after a failure is
    // not part of what is checked here.
    QCOMPARE(CsvReader::parse(text, &read, &failure), error.isEmpty());
    QCOMPARE(failure, error);
    if (error.isEmpty())
        QCOMPARE(read, records);
}

// A package that is no zip, and one that unpacks to more than the limit.
void TestImportServer::workbookGuards()
{
    // The first four bytes are a zip signature, so the check must go further than the start of the
    // file. The empty array below covers a reader given nothing at all.
    QVERIFY(!XlsxReader(QByteArray("PK\x03\x04 not really a zip")).isValid());
    QVERIFY(!XlsxReader(QByteArray()).isValid());
    const Reply sample = m_server.call("GET", "tolls/parse-template", {}, m_admin);
    QCOMPARE(sample.status, 200);
    // The same bytes are opened twice, first with the reader's usual limit and then with a limit
    // of 200. Only the limit differs, so the second refusal is down to the unpacked size and not
    // to a fault in the package.
    QVERIFY(XlsxReader(sample.body).isValid());
    const XlsxReader bomb(sample.body, 200);
    // The reader has to say why it refused: tooLarge() is set as well as isValid() being false, so
    // that a file over the limit can be told from one that is broken.
    QVERIFY(bomb.tooLarge());
    QVERIFY(!bomb.isValid());
}

// The date forms of statements, written as ISO 8601 on the company's clock.
void TestImportServer::dateTexts_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // Chicago is six hours behind UTC in January and five in July. The winter rows therefore end
    // in -06:00 and the summer one in -05:00, which shows that the offset is taken for the date in
    // the text and not for the day the test runs.
    const QString chicago = QStringLiteral("America/Chicago");
    QTest::newRow("day only") << chicago << "01/31/2026" << "2026-01-31T00:00:00-06:00";
    QTest::newRow("short year, afternoon") << chicago << "1/31/26 2:05 PM" << "2026-01-31T14:05:00-06:00";
    // 12 AM is the hour 0, so 12:10 AM must come out as 00:10 and not as 12:10.
    QTest::newRow("midnight hour in the morning") << chicago << "1/31/26 12:10 AM" << "2026-01-31T00:10:00-06:00";
    QTest::newRow("summer time") << chicago << "2026-07-01 14:05:09" << "2026-07-01T14:05:09-05:00";
    // A fraction of a second is written with three digits, so .5 becomes .500. The other rows have
    // no fraction and get none added.
    QTest::newRow("fraction") << chicago << "2026-01-31T14:05:00.5" << "2026-01-31T14:05:00.500-06:00";
    // In the UTC zone the offset is written as Z and not as +00:00.
    QTest::newRow("UTC zone") << "UTC" << "2026-01-31 14:05:00" << "2026-01-31T14:05:00Z";
    QTest::newRow("half-hour zone") << "Asia/Kolkata" << "2026-01-31 14:05" << "2026-01-31T14:05:00+05:30";
    // A text with its own offset names a moment and is converted: 14:05 UTC is 08:05 in Chicago.
    // The texts without one are taken as the company's own clock time, so their hour stays as
    // written.
    QTest::newRow("another zone's moment") << chicago << "2026-01-31T14:05:00Z" << "2026-01-31T08:05:00-06:00";
    // A day the calendar does not have gives an empty string, just like a text that is no date. It
    // is not rolled over to March 2. The parse route turns such cells into the messages that
    // badFiles_data() expects.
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
    // Builds the row a file line should give. The parameters are QJsonValue so that an expected
    // null can be told from an empty text: an empty Amount or Day gives null, an empty Alpha gives
    // "". The row number is 2 because the header counts as row 1.
    const auto row = [](const QJsonValue &zeta, const QJsonValue &amount, const QJsonValue &day, const QJsonValue &alpha) {
        return QJsonObject{{"zeta", zeta}, {"amount", amount}, {"day", day}, {"alpha", alpha}, {"providerType", "EZPass"},
                           {"rowNumber", 2}};
    };
    QTest::newRow("plain") << QStringList{"Plaza 5", "12.50", "01/31/2026", "A"}
                           << QJsonArray{row("Plaza 5", 12.5, "2026-01-31", "A")};
    // Quotes, a backslash, a tab, a line break and the control character 01 all need escaping in
    // JSON. The test compares the bytes, so the writer must also choose the same form of escape as
    // QJsonDocument.
    QTest::newRow("escaped text") << QStringList{"say \"hi\" \\ now", "1", "", "tab\there\nnext\x01"}
                                  << QJsonArray{row("say \"hi\" \\ now", 1, QJsonValue::Null, "tab\there\nnext\x01")};
    QTest::newRow("not ASCII") << QStringList{"Zürich – 東京 😀", "", "", ""}
                               << QJsonArray{row("Zürich – 東京 😀", QJsonValue::Null, QJsonValue::Null, "")};
    // Parentheses mean a negative number and the thousands comma is dropped, so "(1,234.50)"
    // becomes -1234.5. The "$0.10" stands in the text column Alpha and stays as it is: what a cell
    // becomes depends on its column and not on how it looks.
    QTest::newRow("number forms") << QStringList{"x", "(1,234.50)", "", "$0.10"}
                                  << QJsonArray{row("x", -1234.5, QJsonValue::Null, "$0.10")};
    // Large numbers and fractions have several correct spellings in JSON. This row and the next
    // make sure that the writer picks the one QJsonDocument picks.
    QTest::newRow("large and small") << QStringList{"x", "1e21", "", ""} << QJsonArray{row("x", 1e21, QJsonValue::Null, "")};
    QTest::newRow("fraction") << QStringList{"x", "0.1", "", ""} << QJsonArray{row("x", 0.1, QJsonValue::Null, "")};
    // A line whose cells are all blank, here a single space and three empty cells, yields no row.
    // The line after it still has the row number 3, so the numbers keep matching the spreadsheet.
    QTest::newRow("blank row") << QStringList{" ", "", "", ""} << QJsonArray{};
}

// The parse reply is written straight as text: it must read as the same rows and
// be the very text QJsonDocument writes for them.
void TestImportServer::replyText()
{
    QFETCH(QStringList, cells);
    QFETCH(QJsonArray, rows);
    // A kind made for this test alone, with columns that are not in alphabetical order.
    // QJsonObject keeps its keys sorted, so the compared bytes run alpha, amount, day,
    // providerType, rowNumber, zeta. A writer that followed the order of the columns would give
    // the same data but not the same text.
    standin::ImportKind kind(QStringLiteral("test-kind"));
    kind.providers(QStringLiteral("EZPass")).providerKey(QStringLiteral("providerType"))
        .columns(QStringLiteral("Zeta=zeta; Amount=amount:real; Day=day:date; Alpha=alpha"));
    // The record "last" follows the tested cells in each case, which checks the comma between
    // rows, and after a blank row that nothing is written for it.
    const QList<QStringList> records{{"Zeta", "Amount", "Day", "Alpha"}, cells, {"last", "2", "", "b"}};
    const QByteArray written = standin::ImportRoutes::rowsJson(kind, records, QStringLiteral("EZPass"),
                                                               QTimeZone(QByteArrayLiteral("America/Chicago")));
    // The expected rows get the fixed last one appended. Its number stays 3 whether or not the row
    // before it was blank.
    rows.append(QJsonObject{{"zeta", "last"}, {"amount", 2}, {"day", QJsonValue::Null}, {"alpha", "b"},
                            {"providerType", "EZPass"}, {"rowNumber", 3}});
    // Comparing bytes covers both promises at once: if the text equals QJsonDocument's own, it
    // also reads back as the same rows.
    QCOMPARE(written, QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// dateKey names the column whose date is checked and localDate its expected start without the
// offset. A localDate of ten characters stands for a column with a date only. `values` lists just
// some keys of the first row; keys it leaves out are not checked.
void TestImportServer::parseKinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("dateKey");
    QTest::addColumn<QString>("localDate");
    QTest::addColumn<QJsonObject>("values");

    // The two rows mix the forms a statement may use: dates with the month first and ISO dates,
    // with and without seconds, a comma inside a quoted plaza, "$1,204.50" for 1204.5 and
    // parentheses for a negative amount. Only the first row's values are compared, but the second
    // must be readable for the file to be accepted.
    const QByteArray tolls = kTollHeader + "01/15/2026 08:30,01/14/2026 17:05:09,T-100,\"Exit 12, North\",\"$1,204.50\",NJTA\r\n"
                                           "2026-01-16 09:00:00,2026-01-16T07:45:00,T-101,Exit 3,(3.25),\r\n";
    // The four toll providers share one layout, so one file serves them all and only the recorded
    // providerType differs.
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

    // Has 36 columns. The eleven commas after 12.00 leave the ten Bio, Reefer and Oil columns
    // empty, so 15.00 falls in Def Amount and 2.308 in Def Ppg. The values below check both sides
    // of that gap: bioAmount has to be null and defPpg 2.308.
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

    // The first row's truck stop holds a comma in quotes. Were it split there, each later cell
    // would move by one column and dieselGallons would not be 120.125. The empty Reefer Cost has
    // to come back as null and not as 0.
    const QByteArray loves = kLovesHeader
                             + "01/20/2026 11:42,7071-0042,T-12,ANA RUIZ,D7,DIESEL,\"LOVE'S #301, Amarillo\",AMARILLO,TX,"
                               "12.50,498.75,120.125,511.25,,,5.5,22.00,2,9.98,1.00,,,511.25\n"
                               "01/21/2026 06:05,7071-0043,T-13,BO LEE,D8,DEF,LOVE'S #12,OKC,OK,,12,,,,,3.25,12,,,,,,12\n";
    QTest::newRow("loves") << "fuel-card-transactions" << "LOVEs" << loves << "transactionDate" << "2026-01-20T11:42:00"
                           << QJsonObject{{"cardNumber", "7071-0042"}, {"truckStop", "LOVE'S #301, Amarillo"},
                                          {"dieselGallons", 120.125}, {"reeferCost", QJsonValue::Null},
                                          {"product1Amount", 511.25}, {"provider", "LOVEs"}};
    // One item only: the second and third groups are empty.
    QTest::newRow("motive") << "fuel-card-transactions" << "Motive" << motiveHeader() + kMotiveRow << "transactionDate"
                            << "2026-02-04T07:30:00"
                            << QJsonObject{{"vehicleId", "0042"}, {"invoiceNumber", "INV-77"}, {"category1", "Diesel"},
                                           {"category2", ""}, {"cost1", 301.5}, {"cost3", QJsonValue::Null},
                                           {"quantity1", 75.375}, {"pricePerUnit1", 4.0}, {"yourPrice1", 3.838},
                                           {"provider", "Motive"}};
    const QByteArray quikq = kQuikqHeader + "03/01/2026 22:10,5510-9,T-4,SAM ORR,TR-2,000481,000077,P-9,TA 212,GARY,IN,"
                                            "ULSD,402.10,100.5,4.001,10.05,0.50,3.901,1.25\n";
    // The JSON keys are not always built from the captions: "Price per Gallon" is read as ppg and
    // the long adjusted price as adjustedPpg. Of two numbers with leading zeros, one stays the
    // text 000481 and the other becomes the number 77.
    QTest::newRow("quikq") << "fuel-card-transactions" << "QuikqIMAP" << quikq << "transactionDate" << "2026-03-01T22:10:00"
                           << QJsonObject{{"transactionNumber", "000481"}, {"sequenceNumber", 77}, {"ppg", 4.001},
                                          {"adjustedPpg", 3.901}, {"provider", "QuikqIMAP"}};
    const QByteArray efs = kEfsHeader + "7083000011112222,1/15/26 9:05 PM,INV-5,T-9,KIM DOE,PETRO 88,TOLEDO,OH,1.50,ULSD,"
                                        "3.899,110.25,429.87,4.199,33.07,462.94\n";
    // A sixteen-digit card number has to stay a text, and 9:05 PM with a two-digit year must come
    // out as 21:05 in 2026.
    QTest::newRow("efs") << "fuel-card-transactions" << "EfsIMAP" << efs << "transactionDate" << "2026-01-15T21:05:00"
                         << QJsonObject{{"cardNumber", "7083000011112222"}, {"fees", 1.5}, {"unitPrice", 3.899},
                                        {"retailAmount", 462.94}, {"provider", "EfsIMAP"}};
    const QByteArray express = kExpressHeader + "000412,ANA RUIZ,02/10/2026,12.5,150,120.25,\"Lumper, dock 4\",00913,Yes\n"
                                                "000413,BO LEE,2026-02-11,0,75,0,,914,\n";
    // Has a null provider, because express codes know none. The issued date is a date without a
    // time, so the expected value is ten characters long and parseKinds() compares it whole. "Yes"
    // becomes true, and the code keeps its leading zeros.
    QTest::newRow("express codes") << "express-codes" << QString() << express << "issuedDate" << "2026-02-10"
                                   << QJsonObject{{"refNumber", "000412"}, {"code", "00913"}, {"fee", 12.5},
                                                  {"comments", "Lumper, dock 4"}, {"void", true}};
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
    // Counted before the request, because other tests also store tolls that begin with T-. Only
    // the difference tells whether the parse stored something.
    const int before = storedTolls(QStringLiteral("T-"));
    const Reply reply = parse(file, provider, path);
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    // Takes each LF as the end of one line and leaves out the header. A file in parseKinds_data()
    // must therefore end in a line break and have no blank line and no break inside quotes.
    QCOMPARE(rows.size(), file.count('\n') - 1);
    const QJsonObject first = rows.first().toObject();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        QCOMPARE(first.value(it.key()), it.value());
    // The local time of the file with the company's offset after it (a date alone for dates).
    const QString date = first.value(dateKey).toString();
    // A column with a date only has no offset to look for, so the whole value is compared. The
    // check that nothing was stored is repeated here, since the return skips the one at the end.
    if (localDate.size() == 10) {
        QCOMPARE(date, localDate);
        QCOMPARE(storedTolls(QStringLiteral("T-")), before);
        return;
    }
    // Only the start is compared, since the offset depends on the company's zone. The next two
    // checks then make sure that the rest is a valid ISO date and that something follows the local
    // time: 2026-01-14T17:05:09 alone has 19 characters, so a longer text carries its offset.
    QVERIFY2(date.startsWith(localDate), qPrintable(date));
    QVERIFY2(QDateTime::fromString(date, Qt::ISODate).isValid(), qPrintable(date));
    QVERIFY2(date.size() > localDate.size(), qPrintable(date));
    // Parsing stores nothing.
    QCOMPARE(storedTolls(QStringLiteral("T-")), before);
}

// The same plaza in the three byte forms that csvDecode_data() checks on the reader itself; here
// they go through the whole route. A lone E9 before the comma is not valid UTF-8, so the last file
// has to be read as Windows-1252.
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
    QTest::addColumn<QString>("path");

    // A header without rows is a valid file with nothing in it and gives a 200 with an empty list.
    // An empty file has no header to check and is refused.
    QTest::newRow("header only") << kTollHeader << "EZPass" << 200 << QString() << "tolls";
    QTest::newRow("empty file") << QByteArray() << "EZPass" << 400 << "The file is empty." << "tolls";
    QTest::newRow("unbalanced quotes") << kTollHeader + "2026-01-01,2026-01-01,\"T-1,P,1,\n" << "EZPass" << 400
                                       << "Row 2: a quoted field is not closed (it starts on line 2)." << "tolls";
    QTest::newRow("missing column") << QByteArray("Post Date,Transaction Date,Transponder,Amount\n2026-01-01,2026-01-01,T,1\n")
                                    << "EZPass" << 400 << "The file has no column \"Plaza\" (row 1)." << "tolls";
    QTest::newRow("text in a date column") << kTollHeader + "2026-01-01,2026-01-01,T,P,1,\n2026-01-02,soon,T,P,1,\n"
                                           << "EZPass" << 400 << "Row 3, column \"Transaction Date\": \"soon\" is not a date." << "tolls";
    // The row number counts the blank line: header 1, good row 2, blank 3, so the bad date is in
    // row 4, where a spreadsheet shows it. Counting only the rows that were read would give 3.
    QTest::newRow("a bad date after a blank line")
        << kTollHeader + "2026-01-01,2026-01-01,T,P,1,\n\n2026-01-02,soon,T,P,1,\n" << "EZPass" << 400
        << "Row 4, column \"Transaction Date\": \"soon\" is not a date." << "tolls";
    // The same rule for a workbook: the empty row is row 4 of the sheet and "soon" stands in row
    // 5. The empty Hire Date in row 3 is no error, since only a cell with a text that cannot be
    // read is one.
    QTest::newRow("a bad hire date after a blank row")
        << workbook({{"First Name", "License Number", "Hire Date"}, {"A", "L1", "1/5/20"}, {"B", "L2", ""}, {}, {"C", "L3", "soon"}})
        << QString() << 400 << "Row 5, column \"Hire Date\": \"soon\" is not a date." << "drivers";
    QTest::newRow("text in a number column") << kTollHeader + "2026-01-01,2026-01-01,T,P,one,\n" << "EZPass" << 400
                                             << "Row 2, column \"Amount\": \"one\" is not a number." << "tolls";
    // The bytes begin like a zip, which is enough for the toll import to answer that it takes CSV
    // files. The user gets that message and not an odd complaint about columns.
    QTest::newRow("a workbook that is no zip") << QByteArray("PK\x03\x04garbage") << "EZPass" << 400
                                               << "This import takes CSV files." << "tolls";
    QTest::newRow("unknown provider") << kTollHeader << "Bestpass" << 400 << "tolls imports take no provider \"Bestpass\"." << "tolls";
    QTest::newRow("no provider") << kTollHeader << QString() << 400 << "The import of tolls needs a provider." << "tolls";
    // The header lacks one caption while the row still has all its values. The answer names the
    // missing column, so the header is judged as a whole and an item column counts as required
    // even when its values would be empty.
    QTest::newRow("motive without an item column")
        << motiveHeader("Cost 2") + kMotiveRow << "Motive" << 400 << "The file has no column \"Cost 2\" (row 1)." << "fuel-card-transactions";
    QTest::newRow("csv given to the workbook import") << kQuikqHeader << "PilotFlyJ" << 400 << "This import takes XLSX files." << "fuel-card-transactions";
    QTest::newRow("pilot empty file") << QByteArray() << "PilotFlyJ" << 400 << "The file is empty." << "fuel-card-transactions";
    QTest::newRow("loves date that is none")
        << kLovesHeader + "01/20/2026 11:42,1,,,,,,,,,1,,,,,,,,,,,,\n01/41/2026 11:42,2,,,,,,,,,1,,,,,,,,,,,,\n" << "LOVEs"
        << 400 << "Row 3, column \"Transaction Date\": \"01/41/2026 11:42\" is not a date." << "fuel-card-transactions";
    // The seventh field is the Sequence Number. It has to be a whole number, so 7.5 gets a message
    // of its own and not the general one about numbers.
    QTest::newRow("quikq fraction as sequence number")
        << kQuikqHeader + "03/01/2026,1,,,,1,7.5,,,,,,1,1,1,1,1,1,1\n" << "QuikqIMAP" << 400
        << "Row 2, column \"Sequence Number\": \"7.5\" is not a whole number." << "fuel-card-transactions";
    QTest::newRow("efs header only") << kEfsHeader << "EfsIMAP" << 200 << QString() << "fuel-card-transactions";
    QTest::newRow("express code void neither yes nor no")
        << kExpressHeader + "1,A,2026-02-10,0,1,0,,1,maybe\n" << QString() << 400
        << "Row 2, column \"Void\": \"maybe\" is not yes or no." << "express-codes";
    // The loop runs from 0 to 100000 inclusive and so writes 100001 rows, one more than the limit
    // in the message. The answer is a 413, since the file is too long and not malformed. Memory is
    // reserved first because the array grows in so many small steps.
    QByteArray many = kTollHeader;
    many.reserve(many.size() + 100001 * 28);
    for (int i = 0; i <= 100000; ++i)
        many += "2026-01-01,2026-01-01,T,P,1,\n";
    QTest::newRow("300,000 rows' worth over the limit") << many << "EZPass" << 413 << "The file has more than 100000 rows." << "tolls";
}

void TestImportServer::badFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, provider);
    QFETCH(int, status);
    QFETCH(QString, message);

    QFETCH(QString, path);
    const Reply reply = parse(file, provider, path);
    QCOMPARE(reply.status, status);
    // A reply with 200 has to be an empty list here, so a case that should return rows does not
    // belong in badFiles_data(). For the other statuses the message is compared word for word.
    if (status == 200)
        QCOMPARE(reply.json().array(), QJsonArray());
    else
        QCOMPARE(reply.object().value("message").toString(), message);
}

// New rows are inserted, rows equal to a stored one by the natural key skipped,
// changed ones updated.
void TestImportServer::bulkCounters()
{
    // Both tolls are new, so both are inserted. The reply is then compared as a whole object: a
    // new field in it makes this test fail, even if the counts are right.
    const QJsonArray rows{toll("T-BULK-1", "2026-03-01T08:00:00Z", 5), toll("T-BULK-2", "2026-03-01T09:00:00Z", 6)};
    Reply reply = bulk(rows);
    QCOMPARE(reply.status, 200);
    // Their transponders are none of the company's: no driver takes them.
    QCOMPARE(reply.object(), (QJsonObject{{"insertedCount", 2}, {"updatedCount", 0}, {"skippedCount", 0}, {"errorCount", 0},
                                          {"skippedMessages", QJsonArray()}, {"errorMessages", QJsonArray()},
                                          {"unassignedCount", 2}}));
    QCOMPARE(storedTolls(QStringLiteral("T-BULK-")), 2);

    // The same moment written in another offset is the same row.
    QJsonObject same = toll("T-BULK-1", "2026-03-01T03:00:00-05:00", 5);
    // Three rows with three outcomes. The first is 03:00 at -05:00, which is the stored 08:00 UTC
    // with the same amount, and is skipped. The second has the stored transponder and time but 7.5
    // in place of 6, and updates. The third is new. Two stored tolls and one new one make the
    // three counted at the end.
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
    // Values that cannot be read are handled differently from missing ones: here the good first
    // row must not be stored either. Compare rowsWithoutTheirKeys(), where the good rows of a
    // request are kept.
    QJsonObject bad = toll("T-BAD-2", "next week", 1);
    QJsonObject badAmount = toll("T-BAD-3", "2026-03-02T08:00:00Z", 1);
    badAmount["amount"] = "lots";
    const Reply reply = bulk({toll("T-BAD-1", "2026-03-02T08:00:00Z", 1), bad, badAmount});
    // The request itself succeeds and the faults are in its counters and messages. Both bad rows
    // are listed, so checking goes on after the first one. The rows carry no rowNumber and are
    // therefore named by their place in the request.
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 0);
    QCOMPARE(reply.object().value("errorCount").toInt(), 2);
    QCOMPARE(reply.object().value("errorMessages").toArray(),
             (QJsonArray{"Row 2: Transaction Date is not a date", "Row 3: Amount is not a number"}));
    QCOMPARE(storedTolls(QStringLiteral("T-BAD-")), 0);
}

// A row without a column its file must have, or without a part of its natural
// key (absent, null or blank), is refused and named by its row ("rowNumber" where
// it carries one); nothing of it is stored, the request's other rows are, and a
// stored record with an empty key of its own is never overwritten by it.
void TestImportServer::rowsWithoutTheirKeys_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QJsonArray>("errors");
    QTest::addColumn<int>("inserted");

    // Post Date is not what a toll is found by, but it is a column that the file must have, so its
    // absence refuses the row as well. The rows after it lack the transponder or the transaction
    // date, once as an absent key, once as null and once as blanks.
    QJsonObject noPostDate = toll("T-KEYS-1", "2026-03-04T08:00:00Z", 2);
    noPostDate.remove("postDate");
    QJsonObject noTransponder = toll("T-KEYS-2", "2026-03-04T09:00:00Z", 2);
    noTransponder.remove("transponder");
    QJsonObject noDate = toll("T-KEYS-3", "2026-03-04T09:00:00Z", 2);
    noDate.insert("transactionDate", QJsonValue::Null);
    // The same good toll appears in two of the cases below, on one server. The first case to run
    // stores it, which decides the counts of the other.
    const QJsonObject good = toll("T-KEYS-4", "2026-03-04T10:00:00Z", 2);
    QJsonObject blankTransponder = toll("T-KEYS-5", "2026-03-04T11:00:00Z", 2);
    blankTransponder.insert("transponder", "  ");
    // The row is alone in its request, but carries the number 7 from its file. The message must
    // say "Row 7", so the carried number wins over the position.
    blankTransponder.insert("rowNumber", 7);
    QTest::newRow("a toll without its post date") << "tolls" << QJsonArray{good, noPostDate}
                                                  << QJsonArray{"Row 2: Post Date is missing"} << 1;
    QTest::newRow("a toll without its transponder") << "tolls" << QJsonArray{noTransponder}
                                                    << QJsonArray{"Row 1: Transponder is missing"} << 0;
    // The good toll is sent along here as well, but 0 insertions are expected: the case with the
    // missing post date has already stored it, so this time it is found again. This row thus
    // relies on running after that one.
    QTest::newRow("a toll without a transaction date") << "tolls" << QJsonArray{noDate, good}
                                                       << QJsonArray{"Row 1: Transaction Date is missing"} << 0;
    QTest::newRow("a toll with a blank transponder, named by its file row")
        << "tolls" << QJsonArray{blankTransponder} << QJsonArray{"Row 7: Transponder is missing"} << 0;
    QTest::newRow("a driver without a licence number")
        << "drivers" << QJsonArray{QJsonObject{{"firstName", "KEYLESS"}, {"lastName", "DRIVER"}}}
        << QJsonArray{"Row 1: License Number is missing"} << 0;
    // Two rows without a licence number must both be refused as missing it. Were blank treated as
    // a key, the second would count as a repeat of the first.
    QTest::newRow("drivers with blank licence numbers")
        << "drivers"
        << QJsonArray{QJsonObject{{"firstName", "KEYLESS"}, {"licenseNumber", ""}},
                      QJsonObject{{"firstName", "KEYLESS"}, {"licenseNumber", "  "}}}
        << QJsonArray{"Row 1: License Number is missing", "Row 2: License Number is missing"} << 0;
    QTest::newRow("a truck without its unit number")
        << "trucks" << QJsonArray{QJsonObject{{"make", "KEYLESS"}}} << QJsonArray{"Row 1: Unit Number is missing"} << 0;
    QTest::newRow("a truck with a blank unit number")
        << "trucks" << QJsonArray{QJsonObject{{"make", "KEYLESS"}, {"unitNumber", ""}}}
        << QJsonArray{"Row 1: Unit Number is missing"} << 0;
    // A carrier is found by its MC number or its name, and its name is a column its file must fill.
    QTest::newRow("a carrier with an MC number and no name")
        << "carriers" << QJsonArray{QJsonObject{{"name", ""}, {"mcNumber", "MC-KEYLESS"}}}
        << QJsonArray{"Row 1: Name is missing"} << 0;
    // Every other column is present, if only with an empty text or 0, so that the card number is
    // the one thing missing. The name in the message is the file's caption "Card #", and the row
    // number 1003 stands for a row far down in a large file.
    QTest::newRow("an EFS transaction without its card number")
        << "fuel-card-transactions?provider=EfsIMAP"
        << QJsonArray{QJsonObject{{"cardNumber", ""}, {"transactionDate", "2026-03-04T08:00:00Z"}, {"invoice", "KEYLESS"},
                                  {"unit", ""}, {"driverName", ""}, {"locationName", ""}, {"city", ""}, {"state", ""},
                                  {"fees", 0}, {"item", "ULSD"}, {"unitPrice", 0}, {"quantity", 0}, {"amount", 10},
                                  {"retailUnitPrice", 0}, {"discount", 0}, {"retailAmount", 0}, {"rowNumber", 1003}}}
        << QJsonArray{"Row 1003: Card # is missing"} << 0;
}

void TestImportServer::rowsWithoutTheirKeys()
{
    QFETCH(QString, path);
    QFETCH(QJsonArray, rows);
    QFETCH(QJsonArray, errors);
    QFETCH(int, inserted);

    // Records stored with an empty key of their own, which no refused row may overwrite.
    const Headers json = m_admin + Headers{{"Content-Type", "application/json"}};
    // The normal create route accepts an empty licence or unit number. An import that looked for a
    // record with the same empty key would find these two and overwrite them, which is what the
    // checks at the end rule out. They are created again for each data row.
    QCOMPARE(m_server.callJson("POST", "drivers", QJsonObject{{"firstName", "BLANK KEPT"}, {"licenseNumber", ""}}, json).status, 200);
    QCOMPARE(m_server.callJson("POST", "trucks", QJsonObject{{"make", "BLANK KEPT"}, {"unitNumber", ""}}, json).status, 200);
    const int tolls = storedTolls(QStringLiteral("T-KEYS-"));
    const Reply reply = bulk(rows, path);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("errorMessages").toArray(), errors);
    QCOMPARE(reply.object().value("errorCount").toInt(), errors.size());
    QCOMPARE(reply.object().value("insertedCount").toInt(), inserted);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 0);
    // A count before and after is needed because the good toll stays stored between cases. The
    // number may grow only for tolls, and then by exactly the insertions that the reply reports.
    QCOMPARE(storedTolls(QStringLiteral("T-KEYS-")), tolls + (path == u"tolls" ? inserted : 0));
    // Each collection is asked for both fields, so that one loop covers drivers and trucks. A
    // record without the field reads as an empty text there and does not match.
    for (const char *collection : {"drivers", "trucks"}) {
        QVERIFY(storedRecord(collection, QStringLiteral("firstName"), QStringLiteral("KEYLESS")).isEmpty());
        QVERIFY(storedRecord(collection, QStringLiteral("make"), QStringLiteral("KEYLESS")).isEmpty());
    }
    // The driver with the empty licence still has its own first name, so no refused row was
    // written over it.
    QVERIFY(!storedRecord(QStringLiteral("drivers"), QStringLiteral("firstName"), QStringLiteral("BLANK KEPT")).isEmpty());
    QVERIFY(storedRecord(QStringLiteral("carriers"), QStringLiteral("mcNumber"), QStringLiteral("MC-KEYLESS")).isEmpty());
    QVERIFY(storedRecord(QStringLiteral("fuel-card-transactions"), QStringLiteral("invoice"), QStringLiteral("KEYLESS")).isEmpty());
}

void TestImportServer::fuelCardBulkNeedsProvider()
{
    // A row as the parse of a TCS statement gives it: every column of the file.
    standin::ImportKinds::declareAll();
    QJsonObject row;
    // The bulk route refuses rows that lack a column of their file, so the row first gets a null
    // for each declared column. Only then are the card number, date and amount filled in. Taking
    // the list from the declared kind keeps the row complete when a column is added.
    for (const standin::ImportKind::Column &column :
         standin::ImportKinds::instance().find(QStringLiteral("fuel-card-transactions"), QStringLiteral("TcsIMAP"))->columnList())
        row.insert(column.key, QJsonValue::Null);
    row.insert("cardNumber", "0001");
    row.insert("transactionDate", "2026-03-01T08:00:00Z");
    row.insert("amount", 10);
    const QJsonArray rows{row};
    // Without the provider in the query the server cannot tell which layout the rows have, and the
    // whole request is refused with a 400. The same rows with the provider are stored right after
    // it.
    Reply reply = bulk(rows, QStringLiteral("fuel-card-transactions"));
    QCOMPARE(reply.status, 400);
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    reply = m_server.call("POST", "fuel-card-transactions/bulk?provider=TcsIMAP",
                          QJsonDocument(rows).toJson(QJsonDocument::Compact), headers);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 1);
    const QJsonArray stored = m_server.call("GET", "fuel-card-transactions/list?limit=100000", {}, m_admin).object()["items"].toArray();
    // The row itself names no provider, so finding TcsIMAP on the stored record shows that it was
    // taken from the query.
    bool found = false;
    for (const QJsonValue &item : stored)
        found = found || (item.toObject()["cardNumber"] == "0001" && item.toObject()["provider"] == "TcsIMAP");
    QVERIFY(found);
}

// A Pilot Flying J workbook: its dates as Excel dates or as texts, its numbers
// of transactions, stores, drivers and odometers as whole numbers.
void TestImportServer::pilotWorkbook()
{
    // The first row has its date as an Excel date, the second as a text, and both must come out in
    // the same form. The second leaves Driver, Odometer, Trailer and Vehicle empty, to check that
    // an empty number becomes null.
    const QByteArray book = workbook({pilotHeader(),
                                      {"7083-55", "TRUCK 12", QDateTime(QDate(2026, 3, 2), QTime(14, 5)), 4412, 611,
                                       "JOLIET", "IL", "DIESEL", 1207, 512334, "TR-4", "T-12", 101.25, 402.5, 0, 402.5,
                                       402.5},
                                      {"7083-56", "TRUCK 13", "03/03/2026 06:10", 4413, 611, "JOLIET", "IL", "DEF",
                                       "", "", "", "", 5, 19.95, 0, 19.95, 19.95}});
    QVERIFY(!book.isEmpty());
    Reply reply = parse(book, QStringLiteral("PilotFlyJ"), QStringLiteral("fuel-card-transactions"));
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().array();
    QCOMPARE(rows.size(), 2);
    const QJsonObject first = rows.at(0).toObject();
    // Compares only up to the seconds; what follows is the offset of the company's zone. The hour
    // has to be the one in the sheet, not shifted as if it were UTC.
    QVERIFY2(first["transactionDate"].toString().startsWith("2026-03-02T14:05:00"), qPrintable(first["transactionDate"].toString()));
    QVERIFY(rows.at(1)["transactionDate"].toString().startsWith("2026-03-03T06:10:00"));
    // Excel keeps these numbers as floating-point values. They have to come back as numbers, in
    // contrast to the zip codes and years of the record kinds, which come back as texts.
    QCOMPARE(first["transactionNumber"], QJsonValue(4412));
    QCOMPARE(first["storeNumber"], QJsonValue(611));
    QCOMPARE(first["driver"], QJsonValue(1207));
    QCOMPARE(first["odometer"], QJsonValue(512334));
    QCOMPARE(first["quantity"], QJsonValue(101.25));
    QCOMPARE(first["provider"], QJsonValue("PilotFlyJ"));
    QCOMPARE(rows.at(1)["odometer"], QJsonValue(QJsonValue::Null));
    // Looks at the written JSON, where a whole number must stand as 4412 with no decimals. The
    // comma in the searched text rules out a longer number that only begins with those digits.
    QCOMPARE(reply.json().toJson(QJsonDocument::Compact).count("\"transactionNumber\":4412,"), 1);
    // The same statement from a writer that keeps its texts in the cells reads alike.
    const QList<QVariantList> streamed{pilotHeader(),
                                       {"7083-55", "TRUCK 12", "03/02/2026 14:05", 4412, 611, "JOLIET", "IL", "DIESEL",
                                        1207, 512334, "TR-4", "T-12", 101.25, 402.5, 0, 402.5, 402.5}};
    // Writes the texts into the cells and not into the table that the cells share. A reader that
    // knows only the shared table would find the numbers but no card number or city.
    const Reply inlineReply = parse(workbook(streamed, {}, true), QStringLiteral("PilotFlyJ"),
                                    QStringLiteral("fuel-card-transactions"));
    QCOMPARE(inlineReply.status, 200);
    QCOMPARE(inlineReply.json().array().first()["cardNumber"], QJsonValue("7083-55"));
    QCOMPARE(inlineReply.json().array().first()["storeCity"], QJsonValue("JOLIET"));

    // A statement of another provider is no workbook of this one.
    QCOMPARE(parse(book, QStringLiteral("QuikqIMAP"), QStringLiteral("fuel-card-transactions")).status, 400);
    // A date that is none names its row and column.
    QVariantList bad{"7083-57", "", "someday", 1, 1, "", "", "", 1, 1, "", "", 1, 1, 1, 1, 1};
    // The 17 cells follow pilotHeader(), with the text "someday" in the third place, the
    // Transaction Date. The message must give row 2 and that caption, as it does for a CSV file.
    reply = parse(workbook({pilotHeader(), bad}), QStringLiteral("PilotFlyJ"), QStringLiteral("fuel-card-transactions"));
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.object()["message"].toString(), QStringLiteral("Row 2, column \"Transaction Date\": \"someday\" is not a date."));
}

// Each provider's rows are stored with the provider of the bulk query; the same
// file again is skipped, also where the key has fields the collection does not declare.
void TestImportServer::providerBulkKeepsProvider_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("card");
    // The list's own fields as the first row of the file fills them.
    QTest::addColumn<QJsonObject>("listed");
    // Keys of the provider's own record (a transaction's "originalTransaction") as the file gives them.
    QTest::addColumn<QJsonObject>("original");
    // Both rows have the same card and the same minute and differ in product and amount, like one
    // stop where diesel and DEF were bought. Both must be inserted, so card and time alone are not
    // enough to make a row a repeat of another.
    QTest::newRow("loves") << "LOVEs"
                           << kLovesHeader + "01/20/2026 11:42,L-BULK,T-12,,,DIESEL,,,,0,100,,,,,,,,,,,,100\n"
                                             "01/20/2026 11:42,L-BULK,T-12,,,DEF,,,,0,12,,,,,,,,,,,,12\n"
                           << "L-BULK" << QJsonObject{{"item", "DIESEL"}, {"amount", 100}, {"total", 100}} << QJsonObject();
    QTest::newRow("motive") << "Motive" << motiveHeader() + QByteArray(kMotiveRow).replace("7083-1", "M-BULK") << "M-BULK"
                            << QJsonObject{{"invoice", "INV-77"}, {"unit", "0042"}, {"locationName", "PILOT 611"},
                                           {"city", "JOLIET"}, {"state", "IL"}, {"item", "ULSD #2"}, {"quantity", 75.375},
                                           {"amount", 310.5}, {"discount", 12.25}, {"total", 298.25}}
                            << QJsonObject();
    // Here the two rows differ only in their transaction and sequence numbers; card, time, product
    // and amounts are equal. They must still be stored as two. In the list the transaction number
    // appears as the invoice.
    QTest::newRow("quikq") << "QuikqIMAP"
                           << kQuikqHeader + "03/01/2026 22:10,Q-BULK,,,,000481,77,,,,,ULSD,1,1,1,0,0,1,0\n"
                                             "03/01/2026 22:10,Q-BULK,,,,000482,78,,,,,ULSD,1,1,1,0,0,1,0\n"
                           << "Q-BULK" << QJsonObject{{"invoice", "000481"}, {"item", "ULSD"}, {"total", 1}} << QJsonObject();
    // The total is worked out by the server: the amount 39 less the discount 1 plus the fee 0
    // gives 38. The file's Unit Price appears in the list as yourUnitPrice.
    QTest::newRow("efs") << "EfsIMAP" << kEfsHeader + "E-BULK,1/15/26 9:05 PM,INV-5,,,,,,0,ULSD,3.9,10,39,4,1,40\n"
                         << "E-BULK" << QJsonObject{{"yourUnitPrice", 3.9}, {"total", 38}} << QJsonObject();
    // Pilot Flying J's driver number is kept beside the transaction's link to its driver.
    QTest::newRow("pilot") << "PilotFlyJ"
                           << workbook({pilotHeader(),
                                        {"P-BULK", "TRUCK 12", QDateTime(QDate(2026, 3, 2), QTime(14, 5)), 4412, 611, "JOLIET",
                                         "IL", "DIESEL", 1207, 512334, "TR-4", "T-12", 101.25, 402.5, 0, 402.5, 402.5}})
                           << "P-BULK" << QJsonObject{{"item", "DIESEL"}, {"amount", 402.5}}
                           << QJsonObject{{"driver", 1207}, {"odometer", 512334}};
}

void TestImportServer::providerBulkKeepsProvider()
{
    QFETCH(QString, provider);
    QFETCH(QByteArray, file);
    QFETCH(QString, card);
    QFETCH(QJsonObject, listed);
    QFETCH(QJsonObject, original);
    const Reply parsed = parse(file, provider, QStringLiteral("fuel-card-transactions"));
    QCOMPARE(parsed.status, 200);
    const QJsonArray rows = parsed.json().array();
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    // The rows are turned into bytes once and posted twice, so the second request is identical and
    // each of its rows must be skipped.
    const QByteArray body = QJsonDocument(rows).toJson(QJsonDocument::Compact);
    Reply reply = m_server.call("POST", "fuel-card-transactions/bulk?provider=" + provider, body, headers);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object()["insertedCount"].toInt(), rows.size());
    reply = m_server.call("POST", "fuel-card-transactions/bulk?provider=" + provider, body, headers);
    QCOMPARE(reply.object()["insertedCount"].toInt(), 0);
    QCOMPARE(reply.object()["skippedCount"].toInt(), rows.size());
    int stored = 0;
    bool listedFound = false;
    for (const QJsonValue &item :
         m_server.call("GET", "fuel-card-transactions/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
        // The card number is unique to each case and picks the records of this file out of the
        // transactions that other tests stored.
        if (item["cardNumber"] == card) {
            ++stored;
            QCOMPARE(item["provider"].toString(), provider);
            bool matches = true;
            // `listed` describes the first row of the file only, while the list may hold several
            // rows of the card in any order. It is therefore enough that one of them matches in
            // all the given fields.
            for (auto it = listed.constBegin(); it != listed.constEnd(); ++it)
                matches = matches && item[it.key()] == it.value();
            listedFound = listedFound || matches;
            // The record as the provider sent it is not in the list and has to be fetched for each
            // transaction with extraData. The `original` values are compared with every record of
            // the card, so a case with several rows may give only values that they share.
            const QJsonObject kept = m_server.call("GET", QStringLiteral("fuel-card-transactions/%1?extraData=true").arg(item["id"].toInteger()),
                                                   {}, m_admin)
                                         .object()["extraData"].toObject()["originalTransaction"].toObject();
            for (auto it = original.constBegin(); it != original.constEnd(); ++it)
                QCOMPARE(kept[it.key()], it.value());
        }
    }
    QCOMPARE(stored, rows.size());
    // The transactions list shows the provider's own columns under its common captions.
    QVERIFY(listedFound);
}

// Money codes: nulls of keys a row lacks are taken, texts keep their zeros, the
// import right of express codes governs the routes, the template holds the captions.
void TestImportServer::expressCodesBulk()
{
    // The two rows have their nulls in different places: the first in comments and void, the
    // second in the issued date. All three may be empty, and both rows are stored. Sent again,
    // both are recognised and skipped.
    const QJsonArray rows{QJsonObject{{"refNumber", "000900"}, {"issuedTo", "ANA RUIZ"}, {"issuedDate", "2026-02-10"},
                                      {"fee", 12.5}, {"originalAmount", 150}, {"amountUsed", 0}, {"comments", QJsonValue::Null},
                                      {"code", "009001"}, {"void", QJsonValue::Null}},
                          QJsonObject{{"refNumber", "000901"}, {"issuedTo", "BO LEE"}, {"issuedDate", QJsonValue::Null},
                                      {"fee", 0}, {"originalAmount", 75}, {"amountUsed", 10}, {"comments", "dock"},
                                      {"code", "009002"}, {"void", true}}};
    Reply reply = bulk(rows, QStringLiteral("express-codes"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object()["insertedCount"].toInt(), 2);
    QCOMPARE(bulk(rows, QStringLiteral("express-codes")).object()["skippedCount"].toInt(), 2);
    QJsonObject found;
    for (const QJsonValue &item : m_server.call("GET", "express-codes/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
        // The code is looked up as the text 009001; a number would have lost its zeros. The list
        // has no fixed order that the test could use.
        if (item["code"] == "009001")
            found = item.toObject();
    }
    QCOMPARE(found["refNumber"], QJsonValue("000900"));
    QCOMPARE(found["issuedTo"], QJsonValue("ANA RUIZ"));
    QCOMPARE(found["fee"].toDouble(), 12.5);

    // The two users differ in the right 89 alone, so the 403 the second one gets is down to that
    // right. Both may use the right they share, 85.
    const Headers importer = userWith("codes.import@northwind.example", {89, 85});
    const Headers viewer = userWith("codes.view@northwind.example", {85});
    const QByteArray file = kExpressHeader + "1,A,2026-02-10,0,1,0,,1,No\n";
    QCOMPARE(parse(file, QString(), QStringLiteral("express-codes"), importer).status, 200);
    QCOMPARE(parse(file, QString(), QStringLiteral("express-codes"), viewer).status, 403);
    QCOMPARE(m_server.call("GET", "express-codes/parse-template", {}, viewer).status, 403);
    const Reply sample = m_server.call("GET", "express-codes/parse-template", {}, importer);
    QCOMPARE(sample.status, 200);
    // Takes the first row of the first sheet. It must hold exactly the captions of the import, in
    // the order of kExpressHeader, so that a filled-in template can be uploaded as it is.
    QCOMPARE(XlsxReader(sample.body).rows(0).value(0),
             (QStringList{"Ref Number", "Issued To", "Issued Date", "Fee", "Original Amount", "Amount Used", "Comments",
                          "Code", "Void"}));
}

// The import right of the kind's collection governs parse, bulk and template.
void TestImportServer::rights_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("status");
    // The first two users have 132 in common and differ in 244, which makes the difference between
    // 200 and 403. The third has rights to another collection, which must not open the toll
    // import.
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
    // Without this check an empty session would make parse() and bulk() fall back to the
    // administrator, and the cases that expect 200 would pass for the wrong reason.
    QVERIFY(!user.isEmpty());
    QCOMPARE(parse(kTollHeader, QStringLiteral("EZPass"), QStringLiteral("tolls"), user).status, status);
    // For the user with the right this stores a toll under T-RIGHTS. The prefix is not counted by
    // the other toll tests that look for T-BULK-, T-BAD- or T-KEYS-.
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
    // value(0) gives an empty list when the sheet has no rows. The size is compared first, and a
    // failed comparison leaves the test, so first() and last() are not called on an empty list.
    const QStringList header = workbook.rows(0).value(0);
    // No provider is named in this request although the path has several layouts. The 36 columns
    // from Transaction Date to Amount have the same count and ends as the TCS header in
    // parseKinds_data().
    QCOMPARE(header.size(), 36);
    QCOMPARE(header.first(), QStringLiteral("Transaction Date"));
    QCOMPARE(header.last(), QStringLiteral("Amount"));
}

// Each record kind's workbook read into rows of its keys; the rows stored once,
// and the same rows again found by their natural key: skipped, never doubled.
void TestImportServer::recordKinds_data()
{
    // `sheet` is the workbook with its header, `key` the field by which the kind's records are
    // counted, and `values` some fields of the first row. `absent` names keys that must not be in
    // the row at all, which is different from being there with an empty value.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<QVariantList>>("sheet");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonObject>("values");
    QTest::addColumn<QStringList>("absent");

    // The zip is a number in the sheet and has to become the text 77001. The columns Email, Wex
    // and MC are missing from the file, and for customers their keys still appear with an empty
    // text; several of the kinds below leave such keys out instead.
    QTest::newRow("customers")
        << "customers"
        << QList<QVariantList>{{"Name", "Company Name", "Zip", "Active", "Phone Number"},
                               {"IMP-CUST A", "Acme", 77001, "Yes", "201-555-0123"},
                               {"IMP-CUST B", "Beta", "", "no", ""}}
        << "name"
        << QJsonObject{{"name", "IMP-CUST A"}, {"companyName", "Acme"}, {"zip", "77001"}, {"active", true},
                       {"phoneNumber", "201-555-0123"}, {"email", ""}, {"wexCapitalRefNo", ""}, {"mcNumber", ""}}
        << QStringList();
    // A zip typed as text keeps its leading zero: 07001. The columns stand in another order than
    // name first, so cells must be found by their caption.
    QTest::newRow("locations")
        << "locations"
        << QList<QVariantList>{{"Country", "Name", "City", "Zip"}, {"US", "IMP-LOC A", "Dallas", "07001"},
                               {"US", "IMP-LOC B", "Austin", 78701}}
        << "name" << QJsonObject{{"name", "IMP-LOC A"}, {"zip", "07001"}, {"city", "Dallas"}, {"address", ""}}
        << QStringList();
    // The file has no Type column, and the row must then have no "type" key, so that the import
    // can tell "not given" from "given as empty".
    QTest::newRow("vendors without a type column")
        << "vendors"
        << QList<QVariantList>{{"Name", "Email", "Active"}, {"IMP-VEN A", "a@example.com", "TRUE"}, {"IMP-VEN B", "", ""}}
        << "name" << QJsonObject{{"name", "IMP-VEN A"}, {"email", "a@example.com"}, {"active", true}}
        << QStringList{"type", "usdot"};
    // The numbers 1 and 0 are read as yes and no, as the words "Yes", "no" and "TRUE" are in the
    // kinds above.
    QTest::newRow("carriers")
        << "carriers"
        << QList<QVariantList>{{"Name", "MC Number", "SCAC", "Active"}, {"IMP-CAR A", "MC-1234567", "ABCD", 1},
                               {"IMP-CAR B", "", "", 0}}
        << "name" << QJsonObject{{"name", "IMP-CAR A"}, {"mcNumber", "MC-1234567"}, {"scac", "ABCD"}, {"active", true}}
        << QStringList{"email"};
    // Year and Weight are texts: 2015 becomes "2015", and "45,000" keeps its comma, while "2016
    // model" is accepted as it is. The dates come once as an Excel date and once as an ISO text,
    // and both give the same form.
    QTest::newRow("trailers")
        << "trailers"
        << QList<QVariantList>{{"Unit Number", "Year", "Weight", "Purchase Date", "Expiration Date", "Type"},
                               {"IMP-TRL 1", 2015, "45,000", QDate(2026, 1, 15), "2026-03-31", "Reefer"},
                               {"IMP-TRL 2", "2016 model", 45000, "", "", ""}}
        << "unitNumber"
        << QJsonObject{{"unitNumber", "IMP-TRL 1"}, {"year", "2015"}, {"weight", "45,000"}, {"purchaseDate", "2026-01-15"},
                       {"expirationDate", "2026-03-31"}, {"type", "Reefer"}}
        << QStringList{"ownerId"};
    // The social security number is trimmed at both ends, but its inner blanks stay. "Total Miles"
    // fills the key payValue, a case where the caption does not suggest the key.
    QTest::newRow("drivers")
        << "drivers"
        << QList<QVariantList>{{"First Name", "Last Name", "License Number", "Birth Date", "SSN", "Pay Method", "Total Miles"},
                               {"Ana", "Ruiz", "IMP-DRV 1", QDate(1990, 5, 17), " 123 45 6789 ", 2, 0.55},
                               {"Bo", "Lind", "IMP-DRV 2", "", "", "", ""}}
        << "licenseNumber"
        << QJsonObject{{"firstName", "Ana"}, {"licenseNumber", "IMP-DRV 1"}, {"birthDate", "1990-05-17"},
                       {"ssn", "123 45 6789"}, {"payMethod", 2}, {"payValue", 0.55}}
        << QStringList{"email"};
    QTest::newRow("trucks")
        << "trucks"
        << QList<QVariantList>{{"Unit Number", "Make", "Year", "Vin Number", "MpG"},
                               {"IMP-TRK 1", "Volvo", 2021, "4V4NC9EH5MN000001", 6.5},
                               {"IMP-TRK 2", "Mack", "2019", "", ""}}
        << "unitNumber"
        << QJsonObject{{"unitNumber", "IMP-TRK 1"}, {"make", "Volvo"}, {"year", "2021"}, {"mpG", 6.5}}
        << QStringList{"tag"};
    // Both kinds of document type get the same two names. They are separate collections, so the
    // names stored by the first case do not count as already imported in the second.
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
    // Asks for the key itself and not for its value: a null or an empty text under one of these
    // names would fail too.
    for (const QString &missing : absent)
        QVERIFY2(!first.contains(missing), qPrintable(missing));

    // The first eight characters are shared by both rows of a case: "IMP-CUST A" and "IMP-CUST B"
    // give "IMP-CUST". Nothing may be stored under them at the start, or the rows would not all be
    // insertions.
    const QString prefix = values.value(key).toString().left(8);
    QCOMPARE(stored(path, key, prefix), 0);
    Reply saved = bulk(rows, path);
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.object().value("insertedCount").toInt(), rows.size());
    QCOMPARE(saved.object().value("errorCount").toInt(), 0);
    // The identical rows once more: none may be inserted and each must be reported as skipped. The
    // count after it shows that the records themselves were not doubled either.
    saved = bulk(rows, path);
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.object().value("insertedCount").toInt(), 0);
    QCOMPARE(saved.object().value("skippedCount").toInt(), rows.size());
    QCOMPARE(stored(path, key, prefix), rows.size());

    // The template's header row reads back as the kind's columns.
    const Reply sample = m_server.call("GET", path + "/parse-template", {}, m_admin);
    QCOMPARE(sample.status, 200);
    // Checks only that the first caption of the case's sheet is in the template. The order is not
    // compared, because the sheets are free to use another one.
    const QStringList header = XlsxReader(sample.body).rows(0).value(0);
    QVERIFY2(header.contains(sheet.first().first().toString()), qPrintable(header.join(',')));
}

// A file as the client sends it: parsed, its rows uploaded with their "rowNumber",
// then the same file again. Every message names the row as the spreadsheet shows
// it (header row 1, blank rows counted); a row with an empty key is refused and
// stored nowhere, a second row with an earlier row's key is skipped, the good rows
// are stored once, and the second import stores nothing new.
void TestImportServer::fileImports_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("skippedAgain");
    QTest::addColumn<QJsonArray>("stored");

    // The rows of the sheet are numbered with the blank one: Anna 2, Ben 3, Carl 4, blank 5, Dora
    // 6, Eva 7. Carl has no licence and is refused as row 4. Dora has Anna's licence and is
    // skipped as row 6, so Anna's data must be what is stored.
    const QList<QVariantList> drivers{
        {"First Name", "Last Name", "License Number", "Birth Date", "Hire Date"},
        {"ANNA", "FILE", "FIL-DRV1", "11/02/64", "1/5/20"},
        {"BEN", "FILE", "FIL-DRV2", "2/9/99", ""},
        {"CARL", "FILE", "", "03/15/85", ""},
        {},
        {"DORA", "FILE", "FIL-DRV1", "03/15/85", ""},
        {"EVA", "FILE", "FIL-DRV3", "03/15/85", "03/15/85"}};
    // On the second import Dora's row is still reported as a repeat of row 2 and not as already
    // imported: the comparison within the file comes first. The two-digit years cover both
    // centuries, 64 and 99 in the 1900s and 20 in the 2000s.
    QTest::newRow("drivers: empty licence, blank row, same licence twice, two-digit years")
        << "drivers" << workbook(drivers) << "licenseNumber" << QStringList{"Row 4: License Number is missing"}
        << QStringList{"Row 6: same License Number as row 2"}
        << QStringList{"Row 2: already imported", "Row 3: already imported", "Row 6: same License Number as row 2",
                       "Row 7: already imported"}
        << QJsonArray{QJsonObject{{"licenseNumber", "FIL-DRV1"}, {"firstName", "ANNA"}, {"birthDate", "1964-11-02"},
                                  {"hireDate", "2020-01-05"}},
                      QJsonObject{{"licenseNumber", "FIL-DRV2"}, {"birthDate", "1999-02-09"}},
                      QJsonObject{{"licenseNumber", "FIL-DRV3"}, {"birthDate", "1985-03-15"}, {"hireDate", "1985-03-15"}}};
    // The kinds whose key is a name or a unit number, each with one row that leaves it empty.
    const struct
    {
        // The caption is what the sheet and the messages show, the key what the stored record has.
        // The other pair is a second column, so that the row with the empty key is not a blank
        // row, which would be passed over without a message.
        const char *path;
        const char *caption;
        const char *key;
        const char *otherCaption;
        const char *other;
    } named[] = {{"customers", "Name", "name", "City", "city"},
                 {"vendors", "Name", "name", "City", "city"},
                 {"carriers", "Name", "name", "City", "city"},
                 {"locations", "Name", "name", "City", "city"},
                 {"trucks", "Unit Number", "unitNumber", "Make", "make"},
                 {"trailers", "Unit Number", "unitNumber", "Make", "make"}};
    for (const auto &kind : named) {
        // Takes four letters of the path, so each kind gets a key of its own, such as FIL-CUST or
        // FIL-TRUC.
        const QString good = QStringLiteral("FIL-%1").arg(QString::fromLatin1(kind.path).left(4).toUpper());
        // Row 2 is good, and row 3 has a second value but an empty key. The first import has to
        // store one record and name row 3 as an error.
        const QList<QVariantList> sheet{{kind.caption, kind.otherCaption}, {good, "DALLAS"}, {"", "AUSTIN"}};
        QTest::newRow(qPrintable(QStringLiteral("%1: empty %2").arg(kind.path, kind.caption)))
            << kind.path << workbook(sheet) << kind.key << QStringList{QStringLiteral("Row 3: %1 is missing").arg(kind.caption)}
            << QStringList() << QStringList{"Row 2: already imported"}
            << QJsonArray{QJsonObject{{kind.key, good}, {kind.other, "DALLAS"}}};
    }
    // A blank line is a row of the spreadsheet too.
    const QByteArray efs = kEfsHeader
                           + "FIL-EFS1,1/15/26 9:05 PM,INV-1,T-9,KIM DOE,PETRO 88,TOLEDO,OH,1.50,ULSD,3.899,10,38.99,4.199,3.0,41.99\n"
                             "\n"
                             ",1/15/26 9:10 PM,INV-2,T-9,KIM DOE,PETRO 88,TOLEDO,OH,1.50,ULSD,3.899,10,38.99,4.199,3.0,41.99\n"
                             "FIL-EFS2,1/16/26 7:00 AM,INV-3,T-9,KIM DOE,PETRO 88,TOLEDO,OH,1.50,ULSD,3.899,10,38.99,4.199,3.0,41.99\n";
    // The header is row 1 and the first transaction row 2; the blank line is row 3, so the
    // transaction without a card number is row 4 and the last one row 5. The messages of both
    // imports must use these numbers.
    QTest::newRow("efs: no card number") << "fuel-card-transactions?provider=EfsIMAP" << efs << "cardNumber"
                                         << QStringList{"Row 4: Card # is missing"} << QStringList()
                                         << QStringList{"Row 2: already imported", "Row 5: already imported"}
                                         << QJsonArray{QJsonObject{{"cardNumber", "FIL-EFS1"}, {"invoice", "INV-1"}},
                                                       QJsonObject{{"cardNumber", "FIL-EFS2"}, {"invoice", "INV-3"}}};
}

void TestImportServer::fileImports()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, skipped);
    QFETCH(QStringList, skippedAgain);
    QFETCH(QJsonArray, stored);

    // The parse and list routes need the bare collection, while the bulk route needs the provider
    // in its query. The path is therefore taken apart here, and a path without a query simply
    // names no provider.
    const QString collection = path.section(u'?', 0, 0);
    const QString provider = QUrlQuery(path.section(u'?', 1)).queryItemValue(QStringLiteral("provider"));
    // Read anew at each call, so the same lambda gives the state before the import, after it and
    // after the second one.
    const auto records = [&] {
        return m_server.call("GET", collection + QStringLiteral("/list?limit=100000"), {}, m_admin).object()["items"].toArray();
    };
    const qsizetype before = records().size();
    // Does what a client does: it parses the file and uploads the rows exactly as the parse
    // returned them, each with its rowNumber. If the parse is refused, its reply is returned, so
    // the check of the status shows that failure and not one from an empty upload.
    const auto importFile = [&] {
        const Reply parsed = parse(file, provider, collection);
        return parsed.status == 200 ? bulk(parsed.json().array(), path) : parsed;
    };

    Reply reply = importFile();
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("errorMessages").toArray(), QJsonArray::fromStringList(errors));
    QCOMPARE(reply.object().value("skippedMessages").toArray(), QJsonArray::fromStringList(skipped));
    QCOMPARE(reply.object().value("insertedCount").toInt(), stored.size());
    QCOMPARE(reply.object().value("updatedCount").toInt(), 0);
    const QJsonArray items = records();
    // The whole collection is counted and not only the expected keys, so a row stored under an
    // empty or wrong key would be noticed as well.
    QCOMPARE(items.size(), before + stored.size());
    for (const QJsonValue &expected : stored) {
        const QJsonObject values = expected.toObject();
        const QJsonObject record = storedRecord(collection, key, values.value(key).toString());
        // Compares the first ten characters, so that a stored date with a time still matches its
        // day. The expected values in fileImports_data() must for that reason be no longer than
        // ten characters.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            QCOMPARE(record.value(it.key()).toString().left(10), it.value().toString());
    }

    // The same file again, with the messages of `skippedAgain`. The refused rows are refused once
    // more with the same text, and the collection must not grow.
    reply = importFile();
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("errorMessages").toArray(), QJsonArray::fromStringList(errors));
    QCOMPARE(reply.object().value("skippedMessages").toArray(), QJsonArray::fromStringList(skippedAgain));
    QCOMPARE(reply.object().value("insertedCount").toInt(), 0);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 0);
    QCOMPARE(records().size(), before + stored.size());
}

// The chunks of one file go up under one "uploadId": a row repeating a row that an
// earlier chunk carried is skipped like one repeating a row of its own chunk, and
// leaves the record that row stored alone; another upload's row updates it.
void TestImportServer::chunksOfOneUpload()
{
    // The file row is passed in separately from the position in the request, because the second
    // chunk starts again at position 1 but stands far down in the file.
    const auto row = [](const char *first, const char *licence, int fileRow) {
        return QJsonObject{{"firstName", first}, {"licenseNumber", licence}, {"rowNumber", fileRow}};
    };
    Reply reply = bulk({row("ANA", "UPL-DRV1", 2), row("BEN", "UPL-DRV2", 3)}, "drivers?uploadId=file-1");
    QCOMPARE(reply.object().value("insertedCount").toInt(), 2);
    // ZED repeats the licence that row 2 carried in the first chunk. The message names row 2,
    // although that row is not in this request, so the server must remember what earlier chunks of
    // file-1 held. ANA stays stored.
    reply = bulk({row("ZED", "UPL-DRV1", 1500), row("CY", "UPL-DRV3", 1501)}, "drivers?uploadId=file-1");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 1);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 0);
    QCOMPARE(reply.object().value("skippedMessages").toArray(), QJsonArray{"Row 1500: same License Number as row 2"});
    QCOMPARE(storedRecord("drivers", "licenseNumber", "UPL-DRV1").value("firstName"), QJsonValue("ANA"));

    // Under another upload id the same licence is not a repeat within a file, but a new version of
    // a stored driver, so it updates the name to ZED.
    reply = bulk({row("ZED", "UPL-DRV1", 2)}, "drivers?uploadId=file-2");
    QCOMPARE(reply.object().value("updatedCount").toInt(), 1);
    QCOMPARE(storedRecord("drivers", "licenseNumber", "UPL-DRV1").value("firstName"), QJsonValue("ZED"));
    // An upload id of 101 characters is refused with a 400, and the driver in that request is not
    // expected to be looked at.
    QCOMPARE(bulk({row("EVA", "UPL-DRV4", 2)}, "drivers?uploadId=" + QString(101, u'x')).status, 400);
}

// A two-digit year takes the century that puts the date within the 80 years
// before and the 20 after today's; a birth date never lies ahead of today.
void TestImportServer::twoDigitYears_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("past");
    QTest::addColumn<QString>("date");
    // The cases are worked out for the day 2026-12-30, which twoDigitYears() passes in. 2064 would
    // lie more than 20 years after it, so 64 means 1964.
    QTest::newRow("64") << "11/02/64" << false << "1964-11-02";
    QTest::newRow("99") << "2/9/99" << false << "1999-02-09";
    QTest::newRow("85, birth date") << "03/15/85" << true << "1985-03-15";
    QTest::newRow("24") << "1/5/24" << false << "2024-01-05";
    // The two sides of the limit: January 5 of 2046 is less than 20 years after the given day and
    // is kept, while the same day in 2047 is beyond it and becomes 1947, still within the 80 years
    // before.
    QTest::newRow("46, the last year ahead") << "1/5/46" << false << "2046-01-05";
    QTest::newRow("47, eighty years back") << "1/5/47" << false << "1947-01-05";
    QTest::newRow("30 ahead") << "1/5/30" << false << "2030-01-05";
    // With `past` set the 20 years ahead do not apply. 1/5/30 means 2030 in the case before, but
    // as a birth date it becomes 1930.
    QTest::newRow("30, birth date") << "1/5/30" << true << "1930-01-05";
    // The given day itself still counts as past, so someone may be born today. One day later the
    // same rule moves the year back by a century, to 1926.
    QTest::newRow("today, birth date") << "12/30/26" << true << "2026-12-30";
    QTest::newRow("tomorrow, birth date") << "12/31/26" << true << "1926-12-31";
    // A year with four digits is taken as written, even when `past` is set and the date lies
    // ahead. The rule fills in a missing century and does not judge the date.
    QTest::newRow("four digits stay") << "1/5/2099" << true << "2099-01-05";
}

void TestImportServer::twoDigitYears()
{
    QFETCH(QString, text);
    QFETCH(bool, past);
    QFETCH(QString, date);
    const QTimeZone zone("America/Chicago");
    // The day counted as today is passed in, so the results do not change with the clock. Only the
    // date part is compared, as the function adds the time and the offset.
    QCOMPARE(standin::ImportRoutes::dateTimeText(text, zone, QDate(2026, 12, 30), past).left(10), date);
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

    // Long enough to show that neither the reader nor the reply cuts off a cell.
    const QString longText(2000, QLatin1Char('x'));
    // The second column has no caption and must be passed over, not refused. The rows between are
    // empty, and only the two filled ones count.
    QTest::newRow("empty rows between, header in another order")
        << "locations"
        << workbook({{"Zip", "", "Name"}, {}, {"75001", "", "AWK-LOC 1"}, {}, {}, {"75002", "", "AWK-LOC 2"}}) << 200 << 2
        << QJsonObject{{"name", "AWK-LOC 1"}, {"zip", "75001"}};
    // Birth dates as Excel day numbers are dates; a month 13 is refused, naming the cell.
    QTest::newRow("driver birth date as a day number")
        << "drivers" << workbook({{"First Name", "License Number", "Birth Date"}, {"AWK", "AWK-DRV 1", QDate(1990, 5, 17)}})
        << 200 << 1 << QJsonObject{{"birthDate", "1990-05-17"}};
    // The month comes first in these dates, so 13/31/1990 has no reading. It is not taken as a
    // day-first date.
    QTest::newRow("driver birth date month first")
        << "drivers" << workbook({{"First Name", "License Number", "Birth Date"}, {"AWK", "AWK-DRV 2", "13/31/1990"}})
        << 400 << 0 << QJsonObject();
    QTest::newRow("long and non-Latin cells")
        << "vendors" << workbook({{"Name", "Address"}, {QString::fromUtf8("Транспорт 東京"), longText}}) << 200 << 1
        << QJsonObject{{"name", QString::fromUtf8("Транспорт 東京")}, {"address", longText}};
    QTest::newRow("merged cells and formulas")
        << "customers"
        << workbook({{"Name", "City", "Zip"}, {"AWK-CUST 1", "", ""}, {"AWK-CUST 2", "", ""}},
                    [](lxw_worksheet *sheet) {
                        // Rows and columns count from 0 here, so this merges column B of the first
                        // two data rows. The text is kept in the upper cell of the merged area,
                        // and the first row is the one whose city is checked.
                        worksheet_merge_range(sheet, 1, 1, 2, 1, "Houston", nullptr);
                        // libxlsxwriter does not calculate; the last argument is the result stored
                        // beside the formula. The import has to take that stored 77001, as a text,
                        // and not the formula.
                        worksheet_write_formula_num(sheet, 1, 2, "=77000+1", nullptr, 77001);
                    })
        << 200 << 2 << QJsonObject{{"name", "AWK-CUST 1"}, {"city", "Houston"}, {"zip", "77001"}};
    // The number 46112 has no date format and is read as a day because its column is a date
    // column. Excel counts 2026-01-01 as 46023, and 89 days later is March 31.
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
    // For a refused file only the status and the presence of a message are checked; the exact
    // texts are compared in badFiles(). The expected row count of such a case is not used.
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
    // The JSON body leads to the company look-up, which refuses two empty numbers with a message
    // about mcNumber. That message shows which of the two uses answered, since a refused file
    // would give another one.
    const Reply lookUp = m_server.call("POST", "customers/parse", R"({"mcNumber":"","dotNumber":""})", headers);
    QCOMPARE(lookUp.status, 400);
    QVERIFY(lookUp.object().value("message").toString().contains("mcNumber"));
    // The same route with a form body has to read the workbook. The two requests differ only in
    // their content type and body.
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
    // The carrier with an MC number gets a new name, and the one without a number keeps its name
    // and gets a city. Both must update their stored record: the first is found by its number, the
    // second by its name.
    QJsonObject renamed = byMc;
    renamed["name"] = "KEY-CAR ONE RENAMED";
    QJsonObject moved = byName;
    moved["city"] = "TULSA";
    const QJsonObject counts = bulk({renamed, moved}, QStringLiteral("carriers")).object();
    QCOMPARE(counts.value("insertedCount").toInt(), 0);
    QCOMPARE(counts.value("updatedCount").toInt(), 2);
    // The prefix also covers the new name, so a carrier stored a second time under it would make
    // the count 3.
    QCOMPARE(stored(QStringLiteral("carriers"), QStringLiteral("name"), QStringLiteral("KEY-CAR")), 2);
}

// Carriers of one name with their own MC numbers are two carriers, in one request
// and across the chunks of one file: a row repeats an earlier one only by the key
// that identifies it, its MC number here.
void TestImportServer::carriersOfOneName_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("firstChunk"); // the rows of the first request; the rest go in a second one
    QTest::newRow("one request") << "TWIN-ONE" << 3;
    QTest::newRow("two chunks") << "TWIN-TWO" << 1;
}

void TestImportServer::carriersOfOneName()
{
    QFETCH(QString, tag);
    QFETCH(int, firstChunk);
    const QString name = tag + QStringLiteral(" CARRIER");
    const auto row = [&](const QString &mc, int fileRow) {
        return QJsonObject{{"name", name}, {"mcNumber", mc}, {"active", true}, {"rowNumber", fileRow}};
    };
    // Rows 2 and 3 have the same name but different numbers, and row 4 repeats the number of row
    // 2. Only row 4 is a repeat, so two carriers are expected.
    const QList<QJsonObject> rows{row(tag + "-1", 2), row(tag + "-2", 3), row(tag + "-1", 4)};
    // Both chunks go under one upload id, which is the tag of the case, so the second one is
    // compared with the first. Without it row 4 would be an ordinary repeat of a stored carrier in
    // the two-chunk case and the message would differ.
    const QString path = QStringLiteral("carriers?uploadId=") + tag;
    int inserted = 0;
    int updated = 0;
    QStringList skipped;
    // mid() splits the three rows after the first `firstChunk` of them: 3 and 0 in one case, 1 and
    // 2 in the other. The empty part is not sent. The counters are added up over the requests, so
    // both cases can expect the same totals.
    for (const QList<QJsonObject> &chunk : {rows.mid(0, firstChunk), rows.mid(firstChunk)}) {
        if (chunk.isEmpty())
            continue;
        QJsonArray request;
        for (const QJsonObject &one : chunk)
            request.append(one);
        const Reply reply = bulk(request, path);
        QCOMPARE(reply.status, 200);
        inserted += reply.object().value("insertedCount").toInt();
        updated += reply.object().value("updatedCount").toInt();
        for (const QJsonValue &message : reply.object().value("skippedMessages").toArray())
            skipped.append(message.toString());
    }
    QCOMPARE(inserted, 2);
    QCOMPARE(updated, 0);
    QCOMPARE(skipped, QStringList{"Row 4: same MC Number as row 2"});
    QSet<QString> numbers;
    for (const QJsonValue &item : m_server.call("GET", "carriers/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
        if (item["name"].toString() == name)
            numbers.insert(item["mcNumber"].toString());
    }
    // Compares the numbers themselves and not just how many there are, so two records with one
    // number would be noticed.
    QCOMPARE(numbers, (QSet<QString>{tag + "-1", tag + "-2"}));
}

// A customer, vendor or location of a file is a stored one only when it is that
// company or place (a customer by its MC number, a vendor by its Tax ID or MC
// number, a location by its name and address): another of the same name is a
// new record, and two such rows of one file are two records.
void TestImportServer::recordsFoundByWhatTheyAre_data()
{
    // Each case gives four records of one name. `itself` agrees with `stored` in what identifies
    // it and differs elsewhere; `another` and `twin` differ from it and from each other in exactly
    // that identity.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QJsonObject>("another"); // of the stored name, another company or place
    QTest::addColumn<QJsonObject>("itself"); // the stored one with a change
    QTest::addColumn<QJsonObject>("twin"); // of the stored name, a third company or place
    QTest::newRow("customers")
        << "customers"
        << QJsonObject{{"name", "MATCH-CUS ACME"}, {"address", "1 Main St"}, {"city", "Houston"}, {"mcNumber", "MC-540100"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-CUS ACME"}, {"address", "77 Elm"}, {"city", "Columbus"}, {"mcNumber", "MC-990077"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-CUS ACME"}, {"address", "2 Main St"}, {"city", "Houston"}, {"mcNumber", "MC-540100"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-CUS ACME"}, {"address", "5 Oak"}, {"city", "Dayton"}, {"mcNumber", "MC-990078"}, {"active", true}};
    // The Tax ID decides here: `itself` has 11-111 again but another city, and must still update
    // the stored vendor.
    QTest::newRow("vendors by tax id")
        << "vendors"
        << QJsonObject{{"name", "MATCH-VEN TIRE"}, {"type", "Company"}, {"city", "Joliet"}, {"taxId", "11-111"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-VEN TIRE"}, {"type", "Company"}, {"city", "Peoria"}, {"taxId", "22-222"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-VEN TIRE"}, {"type", "Company"}, {"city", "Aurora"}, {"taxId", "11-111"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-VEN TIRE"}, {"type", "Company"}, {"city", "Elgin"}, {"taxId", "33-333"}, {"active", true}};
    // These vendors have no Tax ID, so the MC number has to identify them.
    QTest::newRow("vendors by mc number")
        << "vendors"
        << QJsonObject{{"name", "MATCH-VEN TWIN"}, {"type", "Company"}, {"city", "Gary"}, {"mcNumber", "MC-880001"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-VEN TWIN"}, {"type", "Company"}, {"city", "Hammond"}, {"mcNumber", "MC-880002"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-VEN TWIN"}, {"type", "Company"}, {"city", "Portage"}, {"mcNumber", "MC-880001"}, {"active", true}}
        << QJsonObject{{"name", "MATCH-VEN TWIN"}, {"type", "Company"}, {"city", "Valpo"}, {"mcNumber", "MC-880003"}, {"active", true}};
    // A location has no number of its own, and its name and address identify it. `itself` changes
    // the zip from 60607 to 60608 and keeps the rest, so the zip is not part of what it is found
    // by.
    QTest::newRow("locations")
        << "locations"
        << QJsonObject{{"name", "MATCH-LOC COLD"}, {"address", "1200 W Fulton"}, {"city", "Chicago"}, {"state", "IL"}, {"zip", "60607"}}
        << QJsonObject{{"name", "MATCH-LOC COLD"}, {"address", "9 Other Rd"}, {"city", "Gary"}, {"state", "IN"}, {"zip", "46402"}}
        << QJsonObject{{"name", "MATCH-LOC COLD"}, {"address", "1200 W Fulton"}, {"city", "Chicago"}, {"state", "IL"}, {"zip", "60608"}}
        << QJsonObject{{"name", "MATCH-LOC COLD"}, {"address", "3 Lake Dr"}, {"city", "Dallas"}, {"state", "TX"}, {"zip", "75201"}};
}

void TestImportServer::recordsFoundByWhatTheyAre()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, stored);
    QFETCH(QJsonObject, another);
    QFETCH(QJsonObject, itself);
    QFETCH(QJsonObject, twin);
    const QString name = stored.value("name").toString();
    // The records of the name, each as the fields the rows fill.
    const auto named = [&] {
        // Reduces each stored record to the fields that the case sent and writes it as a text. Ids
        // and other fields of the server thus play no part, and the sorted texts can be compared
        // whatever the order of the list.
        QStringList found;
        for (const QJsonValue &item : m_server.call("GET", path + "/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
            if (item["name"].toString() != name)
                continue;
            QJsonObject fields;
            for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
                if (it.key() != "type" && it.key() != "active")
                    fields.insert(it.key(), item[it.key()]);
            }
            found.append(QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
        }
        found.sort();
        return found;
    };
    // Brings the sent rows into the same form as named(): without type and active, as compact JSON
    // and sorted. If one of the two lambdas changes which fields it leaves out, the other has to
    // follow. The list is taken by value, so the rows of the case stay whole.
    const auto as = [](QList<QJsonObject> rows) {
        QStringList texts;
        for (QJsonObject &row : rows) {
            row.remove("type");
            row.remove("active");
            texts.append(QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact)));
        }
        texts.sort();
        return texts;
    };
    // Insertions first, then updates, so (1, 0) reads as one new record and (0, 1) as one changed
    // record.
    const auto counts = [](const Reply &reply) {
        return std::pair{reply.object().value("insertedCount").toInt(), reply.object().value("updatedCount").toInt()};
    };
    QCOMPARE(counts(bulk({stored}, path)), std::pair(1, 0));
    // Another of the name leaves the stored one as it was.
    QCOMPARE(counts(bulk({another}, path)), std::pair(1, 0));
    // Counters alone would not show which record was touched. The comparison proves that the
    // stored one is still as it was sent, next to the new one.
    QCOMPARE(named(), as({stored, another}));
    // The stored one itself is updated.
    QCOMPARE(counts(bulk({itself}, path)), std::pair(0, 1));
    QCOMPARE(named(), as({itself, another}));
    // Two rows of the name in one file that are two companies or places.
    QJsonObject first = twin;
    first.insert("rowNumber", 4);
    // The second row starts with what must differ for a location, its address and city, and is
    // otherwise filled from `twin`. For the other kinds it starts empty and is a full copy at
    // first.
    QJsonObject second = path == "locations" ? QJsonObject{{"address", "8 Pine"}, {"city", "Austin"}} : QJsonObject{};
    for (auto it = twin.constBegin(); it != twin.constEnd(); ++it) {
        if (!second.contains(it.key()))
            second.insert(it.key(), it.value());
    }
    // Changes the identifying number of the copy: MC-990078 becomes MC-9900789, and a Tax ID
    // becomes 44-444. Without this both rows would be the same company and the second one would be
    // skipped as a repeat.
    if (second.contains("mcNumber"))
        second["mcNumber"] = second["mcNumber"].toString() + "9";
    if (second.contains("taxId"))
        second["taxId"] = "44-444";
    second.insert("rowNumber", 5);
    const Reply pair = bulk({first, second}, path);
    // Both rows are insertions and none is skipped. With the updated record and the other one from
    // before, four records of the name are stored.
    QCOMPARE(counts(pair), std::pair(2, 0));
    QCOMPARE(pair.object().value("skippedMessages").toArray().size(), 0);
    QCOMPARE(named().size(), 4);
}

// On the demo as ./run starts it: another "Acme Foods Inc" of a file leaves the
// demo's customer (and what its orders bill to) as it was.
void TestImportServer::demoCustomerOfOneName()
{
    // The demo server is made by whichever test needs it first and then shared with
    // importAssignsByCard(), so changes made to it stay for later tests. Runs that use neither
    // test do not start it.
    if (!m_demo)
        m_demo = std::make_unique<StandInServer>(StandInServer::Options::asRun());
    QVERIFY2(m_demo->isRunning(), qPrintable(m_demo->errorString()));
    Headers admin = StandInServer::sessionHeaders(m_demo->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                 m_demo->demoPassword(),
                                                                 QString::fromLatin1(StandInServer::kFreightTenant)));
    const auto acmes = [&] {
        QList<QJsonObject> found;
        for (const QJsonValue &item : m_demo->call("GET", "customers/list?limit=100000", {}, admin).object()["items"].toArray()) {
            if (item["name"].toString() == "Acme Foods Inc")
                found.append(item.toObject());
        }
        return found;
    };
    const QList<QJsonObject> before = acmes();
    // The test rests on the demo having exactly one customer of this name. If the demo data
    // change, this check fails first and says so.
    QCOMPARE(before.size(), 1);
    admin.append(StandInServer::Header("Content-Type", "application/json"));
    const QJsonArray rows{QJsonObject{{"name", "Acme Foods Inc"}, {"address", "77 Elm"}, {"city", "Columbus"},
                                      {"state", "OH"}, {"mcNumber", "990077"}, {"active", true}}};
    const Reply reply = m_demo->call("POST", "customers/bulk", QJsonDocument(rows).toJson(QJsonDocument::Compact), admin);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 1);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 0);
    const QList<QJsonObject> after = acmes();
    QCOMPARE(after.size(), 2);
    // Compares the whole listed record, not just its address, so a change to any listed field of
    // the demo's customer would be found.
    QVERIFY(after.contains(before.first()));
}

// A trailer's owner or customer 0 is no link; a vendor's type "Company" is taken.
void TestImportServer::trailerLinksAndVendorType()
{
    // The links arrive as texts, since a file holds no ids: "0" and an empty text both have to
    // mean that there is no owner or customer. The dates are empty as null and as text, and the
    // row must still be accepted.
    QJsonObject trailer{{"unitNumber", "LINK-TRL 1"}, {"ownerId", "0"}, {"customerId", ""}, {"weight", 0},
                        {"active", true}, {"expirationDate", QJsonValue::Null}, {"purchaseDate", ""}};
    QCOMPARE(bulk({trailer}, QStringLiteral("trailers")).object().value("insertedCount").toInt(), 1);
    QJsonObject found;
    for (const QJsonValue &item : m_server.call("GET", "trailers/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
        if (item.toObject().value("unitNumber") == "LINK-TRL 1")
            found = item.toObject();
    }
    QVERIFY(!found.isEmpty());
    // The stored link has to be null and not 0, because 0 would look like the id of a record.
    QVERIFY(found.value("ownerId").isNull());
    QVERIFY(found.value("customerId").isNull());

    const QJsonObject vendor{{"name", "TYPE-VEN 1"}, {"type", "Company"}, {"active", false}};
    const QJsonObject counts = bulk({vendor}, QStringLiteral("vendors")).object();
    QCOMPARE(counts.value("insertedCount").toInt(), 1);
    QCOMPARE(counts.value("errorCount").toInt(), 0);
}

// A trailer's type is read as its code or its name and stored as the code the
// trailer page holds; an owner or customer naming no record refuses its row alone.
void TestImportServer::trailerTypesAndLinks_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("type"); // stored; empty: the row is refused
    QTest::addColumn<QString>("message");
    const QJsonObject plain{{"active", true}};
    // Takes the row by value and returns the changed copy, so `plain` can be the base of each case
    // and calls can be nested.
    const auto with = [](QJsonObject row, const QString &key, const QJsonValue &value) {
        row.insert(key, value);
        return row;
    };
    QTest::newRow("name") << with(plain, "type", "Dry Van") << "DV" << "";
    QTest::newRow("name in another case") << with(plain, "type", "reefer") << "R" << "";
    QTest::newRow("code") << with(plain, "type", "FD") << "FD" << "";
    QTest::newRow("unknown type") << with(plain, "type", "Spaceship") << "" << "Row 2: Type \"Spaceship\" is not one of its choices";
    // The owner id is a text and the customer id of the next case a number; both forms have to be
    // looked up. The message names the caption and the id that was not found.
    QTest::newRow("owner of no record") << with(with(plain, "type", "DV"), "ownerId", "9999") << ""
                                        << "Row 2: OwnerID 9999 names no record";
    QTest::newRow("customer of no record") << with(with(plain, "type", "DV"), "customerId", 8888) << ""
                                           << "Row 2: CustomerID 8888 names no record";
}

void TestImportServer::trailerTypesAndLinks()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, type);
    QFETCH(QString, message);
    // The name of the case is part of the unit number, which keeps the trailers of the cases apart
    // on the shared server.
    const QString unit = QStringLiteral("TYPE-TRL %1").arg(QTest::currentDataTag());
    row.insert("unitNumber", unit);
    row.insert("rowNumber", 2);
    // A good row beside it is stored whatever becomes of the other.
    const Reply reply = bulk({row, QJsonObject{{"unitNumber", unit + " GOOD"}, {"type", "Van Vented"}, {"rowNumber", 3}}},
                             QStringLiteral("trailers"));
    // The status stays 200 even when the row is refused. Its neighbour is stored under VV, the
    // code for the name "Van Vented", so the refusal concerns one row and not the request.
    QCOMPARE(reply.status, 200);
    const QJsonArray errors = reply.object().value("errorMessages").toArray();
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().toString(), message);
    QCOMPARE(storedRecord("trailers", "unitNumber", unit + " GOOD").value("type").toString(), QStringLiteral("VV"));
    const QJsonObject trailer = storedRecord("trailers", "unitNumber", unit);
    QCOMPARE(trailer.value("type").toString(), type);
    // A refused row must have left no trailer at all. The comparison of the type before it would
    // also pass for a trailer stored without a type, so this check is needed as well.
    QCOMPARE(trailer.isEmpty(), type.isEmpty());
}

// The document types' names compare as the users read them: "cdl" is the stored "CDL".
void TestImportServer::documentTypesIgnoreCase()
{
    const QString path = QStringLiteral("driver-document-types");
    QCOMPARE(bulk({QJsonObject{{"name", "CASE-DOC CDL"}}}, path).object().value("insertedCount").toInt(), 1);
    // Both names differ from the stored one only in their capitals. Row 2 is found among the
    // stored types, while row 3 is first compared with its own request and reported as a repeat of
    // row 2.
    const Reply reply = bulk({QJsonObject{{"name", "case-doc cdl"}, {"rowNumber", 2}},
                              QJsonObject{{"name", "Case-Doc Cdl"}, {"rowNumber", 3}}}, path);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 0);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 0);
    QCOMPARE(reply.object().value("skippedMessages").toArray(),
             (QJsonArray{"Row 2: already imported", "Row 3: same Name as row 2"}));
    QStringList names;
    for (const QJsonValue &item : m_server.call("GET", path + "/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
        if (item["name"].toString().startsWith("case-doc", Qt::CaseInsensitive))
            names.append(item["name"].toString());
    }
    // The spelling that was stored first stays; an import with other capitals does not rename it.
    QCOMPARE(names, QStringList{"CASE-DOC CDL"});
}

// The document types have no import right: the documents tab's edit right imports them.
void TestImportServer::documentTypesNeedEditRight_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("status");
    // For each path one case with the required right and one without it. The last case has a right
    // that belongs to the drivers' import, which is not enough for their document types.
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
    // value(0) gives 0 for the empty list, so each case has an email of its own, made of its path
    // and first right.
    const Headers user = userWith(QStringLiteral("%1.%2@northwind.example").arg(path).arg(rights.value(0)), rights);
    QVERIFY(!user.isEmpty());
    QCOMPARE(parseWorkbook(workbook({{"Name"}, {"RIGHT-DOC"}}), path, user).status, status);
    // The path is part of the name, so the two kinds do not send the same text. For a user with
    // the right the type is really stored.
    QCOMPARE(bulk({QJsonObject{{"name", "RIGHT-DOC " + path}}}, path, user).status, status);
    QCOMPARE(m_server.call("GET", path + "/parse-template", {}, user).status, status);
}

// The drivers and vehicles of an ELD account: only an active account of the
// caller's own company answers; any other id is a 404 with a message.
void TestImportServer::eldParse_data()
{
    // `count` is the number of rows that each account returns for the path, the same for all
    // accounts of the company.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("count");
    QTest::newRow("drivers") << "drivers" << "licenseNumber" << 4;
    QTest::newRow("trucks") << "trucks" << "unitNumber" << 3;
}

void TestImportServer::eldParse()
{
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(int, count);

    const QList<qint64> accounts = eldAccounts(path, m_admin);
    // At least two accounts are needed, or the check that their rosters differ would have nothing
    // to compare.
    QVERIFY(accounts.size() >= 2);
    QSet<QString> seen;
    for (const qint64 account : accounts) {
        const Reply reply = parseAccount(account, path);
        QCOMPARE(reply.status, 200);
        const QJsonArray rows = reply.json().array();
        QCOMPARE(rows.size(), count);
        for (const QJsonValue &row : rows) {
            const QJsonObject eld = row.toObject().value("eld").toObject();
            // Each row names the account it came from, which is how a later bulk request can link
            // the stored record to it.
            QCOMPARE(eld.value("providerId").toInteger(), account);
            QVERIFY(!eld.value("eldId").isNull());
            // Each account has a roster of its own.
            QVERIFY(!seen.contains(row.toObject().value(key).toString()));
            // The set grows over all accounts, so a licence or unit number that appears twice
            // fails, within one account as well as between two.
            seen.insert(row.toObject().value(key).toString());
        }
    }

    // The same administrator signed in to the other company. The session decides which accounts
    // are listed, so this gives ids that exist but belong to someone else.
    const Headers logistics = StandInServer::sessionHeaders(
        m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator), m_server.demoPassword(),
                        QString::fromLatin1(StandInServer::kLogisticsTenant)));
    QVERIFY(!logistics.isEmpty());
    const QList<qint64> foreign = eldAccounts(path, logistics);
    QVERIFY(!foreign.isEmpty());
    for (const qint64 account : foreign)
        QVERIFY(!accounts.contains(account));
    // Someone else's account gives the same status as an id that does not exist, so the answer
    // does not reveal that it is there. The body is also searched for a field of the drivers, to
    // rule out rows sent along with the error.
    const Reply crossTenant = parseAccount(foreign.first(), path);
    QCOMPARE(crossTenant.status, 404);
    QVERIFY(!crossTenant.body.contains("licenseNumber"));
    const Reply none = parseAccount(987654, path);
    QCOMPARE(none.status, 404);
    QVERIFY(none.object().value("message").toString().contains("987654"));
    // An id that is no number is a malformed request and gets a 400, unlike a number without an
    // account, which gets a 404.
    QCOMPARE(parseAccount("seven", path).status, 400);
    // A bulk naming another company's account stores nothing.
    const QJsonArray rows = parseAccount(accounts.first(), path).json().array();
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    QCOMPARE(m_server.call("POST", path + "/bulk?providerId=" + QString::number(foreign.first()),
                           QJsonDocument(rows).toJson(QJsonDocument::Compact), headers).status, 404);
    QCOMPARE(stored(path, key, rows.first().toObject().value(key).toString()), 0);
}

// A bulk from an account stores each row's ELD link; 0 or null means none; a
// second import of the same rows updates instead of doubling them.
void TestImportServer::eldBulkLinks()
{
    const qint64 account = eldAccounts("drivers", m_admin).first();
    // The four rows show a real link, zeros, nulls and a link in keys of the wrong place and
    // spelling. Only the first may end up linked to the account, although all four are sent with
    // its id in the query.
    const QJsonArray rows{
        QJsonObject{{"firstName", "LINK"}, {"lastName", "ONE"}, {"licenseNumber", "ELD-LINK 1"}, {"active", true},
                    {"eld", QJsonObject{{"eldId", 5501}, {"providerId", account}}}},
        QJsonObject{{"firstName", "LINK"}, {"lastName", "TWO"}, {"licenseNumber", "ELD-LINK 2"}, {"active", true},
                    {"eld", QJsonObject{{"eldId", 0}, {"providerId", 0}}}},
        QJsonObject{{"firstName", "LINK"}, {"lastName", "THREE"}, {"licenseNumber", "ELD-LINK 3"}, {"active", true},
                    {"eld", QJsonObject{{"eldId", QJsonValue::Null}, {"providerId", QJsonValue::Null}}}},
        // A link the row makes up in other capitals is no link either.
        QJsonObject{{"firstName", "LINK"}, {"lastName", "FOUR"}, {"licenseNumber", "ELD-LINK 4"}, {"active", true},
                    {"ELDID", 42}, {"eldproviderid", 777}}};
    Headers headers = m_admin;
    headers.append(StandInServer::Header("Content-Type", "application/json"));
    const QString bulkPath = "drivers/bulk?providerId=" + QString::number(account);
    Reply reply = m_server.call("POST", bulkPath, QJsonDocument(rows).toJson(QJsonDocument::Compact), headers);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 4);
    const QJsonObject linked = storedRecord("drivers", "licenseNumber", "ELD-LINK 1");
    // The nested "eld" object of the row is stored as the two flat fields eldId and eldProviderId.
    // The listed name of the provider is found from the id, since the row does not give it.
    QCOMPARE(linked.value("eldId").toInteger(), 5501);
    QCOMPARE(linked.value("eldProviderId").toInteger(), account);
    QVERIFY(!linked.value("eldProviderName").toString().isEmpty());
    // These drivers are stored, but without any link. For zeros this means that 0 was turned into
    // null, and for the last one that the made-up keys did not reach the record.
    for (const char *license : {"ELD-LINK 2", "ELD-LINK 3", "ELD-LINK 4"}) {
        const QJsonObject unlinked = storedRecord("drivers", "licenseNumber", license);
        QVERIFY(!unlinked.isEmpty());
        QVERIFY(unlinked.value("eldId").isNull());
        QVERIFY(unlinked.value("eldProviderId").isNull());
    }

    // A copy of the rows with one last name changed. Only that driver may count as updated, and
    // there must still be four drivers with the prefix.
    QJsonArray again = rows;
    QJsonObject renamed = again.at(0).toObject();
    renamed.insert("lastName", "UNO");
    again.replace(0, renamed);
    reply = m_server.call("POST", bulkPath, QJsonDocument(again).toJson(QJsonDocument::Compact), headers);
    QCOMPARE(reply.object().value("insertedCount").toInt(), 0);
    QCOMPARE(reply.object().value("updatedCount").toInt(), 1);
    QCOMPARE(stored("drivers", "licenseNumber", "ELD-LINK"), 4);
    QCOMPARE(storedRecord("drivers", "licenseNumber", "ELD-LINK 1").value("lastName"), QJsonValue("UNO"));
}

// Pay data and the SSN need their write right on import too: a row that sets
// them without it is an error row and the request stores nothing; the empty
// values and the pay method every upload carries set nothing.
void TestImportServer::driverPayRightsPerRow_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("error"); // the row's message, named by the file's column
    // What an upload carries when the user set nothing: an empty number, zeros and the pay method
    // "1". These must pass without the extra right, or nobody lacking it could import any driver.
    const QJsonObject unset{{"ssn", ""}, {"payValueOwner", 0}, {"payMethod", "1"}, {"payValue", 0}};
    QTest::newRow("import only, nothing set") << QList<int>{241, 1} << unset << QString();
    QTest::newRow("import only, an ssn") << QList<int>{241, 1} << QJsonObject{{"ssn", "123-45-6789"}}
                                         << "Row 2: changing \"SSN\" needs the right drivers_edit_ssn";
    QTest::newRow("import only, a pay value")
        << QList<int>{241, 1} << QJsonObject{{"payValueOwner", 12.5}}
        << "Row 2: changing \"Pay To Owner Percent\" needs the right drivers_edit_ssn";
    // The key is written with a capital P here. The check of the right has to find the field all
    // the same, so spelling it differently does not get the value in.
    QTest::newRow("import only, another pay method")
        << QList<int>{241, 1} << QJsonObject{{"PayMethod", "2"}}
        << "Row 2: changing \"Pay Method\" needs the right drivers_edit_ssn";
    // The same value as in the second case, with the right 192 added. It is accepted, so the
    // refusal there is down to that right alone.
    QTest::newRow("with the ssn right") << QList<int>{241, 1, 192} << QJsonObject{{"ssn", "123-45-6789"}} << QString();
}

void TestImportServer::driverPayRightsPerRow()
{
    QFETCH(QList<int>, rights);
    QFETCH(QJsonObject, extra);
    QFETCH(QString, error);
    const int errors = error.isEmpty() ? 0 : 1;
    // Turns the name of the case into something that fits in an email and a licence number:
    // "import only, an ssn" becomes "import-only-an-ssn".
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-').remove(',');
    const Headers user = userWith(QStringLiteral("pay.%1@northwind.example").arg(tag), rights);
    QVERIFY(!user.isEmpty());
    // The second driver of the request gets the guarded values and the first is plain. The message
    // therefore says row 2, and the first shows whether a refused neighbour keeps it from being
    // stored.
    QJsonObject guarded{{"firstName", "PAY"}, {"licenseNumber", "PAY-" + tag + " 2"}};
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        guarded.insert(it.key(), it.value());
    const QJsonArray rows{QJsonObject{{"firstName", "PAY"}, {"licenseNumber", "PAY-" + tag + " 1"}}, guarded};
    const Reply reply = bulk(rows, QStringLiteral("drivers"), user);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("errorCount").toInt(), errors);
    // Either both drivers are stored or neither. This is the rule of invalidRowStoresNothing() and
    // not the one for missing keys, where the good rows are kept.
    QCOMPARE(stored("drivers", "licenseNumber", "PAY-" + tag), errors ? 0 : 2);
    QCOMPARE(reply.object().value("errorMessages").toArray(), errors ? QJsonArray{error} : QJsonArray());
}

// The client uploads a driver's coded values (pay method, fuel-card and toll
// deductions) as the text of their number; the key text is taken too, and an
// empty text writes nothing. A number no code has refuses the request.
void TestImportServer::driverCodesAsText_data()
{
    QTest::addColumn<QJsonObject>("values");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("deductTolls");
    // The numbers come as texts and are read back as the name of the code: "2" is stored as Owner,
    // and "0" in the next case as None. An empty or blank text leaves the field without a value,
    // which is not the same as None.
    QTest::newRow("numbers as text") << QJsonObject{{"payMethod", "1"}, {"fuelCardDeducted", "1"}, {"deductTolls", "2"}}
                                     << 200 << "Owner";
    QTest::newRow("nothing chosen") << QJsonObject{{"payMethod", "1"}, {"fuelCardDeducted", "0"}, {"deductTolls", "0"}}
                                    << 200 << "None";
    QTest::newRow("key texts") << QJsonObject{{"fuelCardDeducted", "Owner"}, {"deductTolls", "Driver"}} << 200 << "Driver";
    QTest::newRow("empty texts") << QJsonObject{{"fuelCardDeducted", ""}, {"deductTolls", " "}} << 200 << "";
    // A code that does not exist refuses the whole request with a 400, and is not listed as an
    // error of its row.
    QTest::newRow("no such code") << QJsonObject{{"deductTolls", "7"}} << 400 << "";
}

void TestImportServer::driverCodesAsText()
{
    QFETCH(QJsonObject, values);
    QFETCH(int, status);
    QFETCH(QString, deductTolls);
    const QString license = "CODES-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QJsonObject row{{"firstName", "CODES"}, {"licenseNumber", license}};
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        row.insert(it.key(), it.value());
    const Reply reply = bulk({row}, QStringLiteral("drivers"));
    // Prints the body of the reply on failure, since it holds the reason that the status alone
    // does not give.
    QVERIFY2(reply.status == status, reply.body.constData());
    const QJsonObject record = storedRecord("drivers", "licenseNumber", license);
    if (status != 200) {
        QVERIFY(record.isEmpty());
        return;
    }
    QCOMPARE(reply.object().value("errorCount").toInt(), 0);
    QVERIFY(!record.isEmpty());
    // Reads the driver by its id and not from the list, to check the field on the full record.
    const QJsonObject driver =
        m_server.call("GET", QStringLiteral("drivers/%1").arg(record.value("id").toInteger()), {}, m_admin).object();
    QCOMPARE(driver.value("deductTolls").toString(), deductTolls);

    // The same row again changes nothing, so nothing is updated.
    const Reply again = bulk({row}, QStringLiteral("drivers"));
    QCOMPARE(again.status, 200);
    QCOMPARE(again.object().value("insertedCount").toInt(), 0);
    // The stored value is Owner while the row says "2". The two have to be compared after the same
    // reading, or each new import would count as an update.
    QCOMPARE(again.object().value("updatedCount").toInt(), 0);
}

void TestImportServer::importAssignsByCard_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("provider");
    // The row's cells by caption; "@card" and "@date" stand for the card (or transponder) and the time.
    QTest::addColumn<QVariantHash>("cells");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("driver");   // empty: none, counted unassigned
    QTest::addColumn<QString>("truck");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("gallons");

    const QString fuel = QStringLiteral("fuel-card-transactions");
    // Used with several cards. The statement names James Walker in all of them, but the expected
    // driver follows from the card, so the name in the file must not decide. The total is the
    // amount less the discount plus the fee: 412.37 - 12.05 + 1.50 = 401.82.
    const QVariantHash efs{{"Card #", "@card"}, {"Transaction Date", "@date"}, {"Invoice", "INV-566"},
                           {"Driver Name", "James Walker"}, {"Location Name", "PILOT 611"}, {"City", "GARY"},
                           {"State", "IN"}, {"Fees", 1.5}, {"Item", "ULSD"}, {"Unit Price", 3.699},
                           {"Quantity", 108.2}, {"Amount", 412.37}, {"Retail Unit Price", 3.811},
                           {"Discount", 12.05}, {"Retail Amount", 412.37}};
    // This card belongs to a driver, and the truck T103 comes along with him.
    QTest::newRow("EFS, the driver's card") << fuel << "EfsIMAP" << efs << "70831103" << "Robert Johnson" << "T103"
                                            << 401.82 << 108.2;
    // This card names only a truck, T104, so the driver is the one who has that truck.
    // importAssignsByCard() creates the card.
    QTest::newRow("EFS, a truck's card") << fuel << "EfsIMAP" << efs << "70839904" << "Linda Martinez" << "T104"
                                         << 401.82 << 108.2;
    // Its truck's driver was put on it after the purchase: somebody else bought the fuel.
    QTest::newRow("EFS, a truck's card, a later driver") << fuel << "EfsIMAP" << efs << "70839905" << "" << "T105"
                                                         << 401.82 << 108.2;
    QTest::newRow("EFS, an unknown card") << fuel << "EfsIMAP" << efs << "99990001" << "" << "" << 401.82 << 108.2;
    // The same rule for the total in another layout: 300 less the discount of 10 plus the fee of 2
    // gives 292. The gallons are taken from Fuel Quantity.
    QTest::newRow("TCS") << fuel << "TcsIMAP"
                         << QVariantHash{{"Transaction Date", "@date"}, {"Card Number", "@card"}, {"Driver Name", "R JOHNSON"},
                                         {"Truck Stop", "TA GARY"}, {"State", "IN"}, {"Fuel Amount", 300},
                                         {"Fuel Quantity", 80}, {"Fuel Ppg", 3.75}, {"Discount", 10}, {"Fee", 2},
                                         {"Amount", 300}}
                         << "70831103" << "Robert Johnson" << "T103" << 292.0 << 80.0;
    // Love's charges the Total Amount Due: the diesel's gross cost, less the discount, with the fee.
    QTest::newRow("Love's") << fuel << "LOVEs"
                            << QVariantHash{{"Transaction Date", "@date"}, {"Card Number", "@card"},
                                            {"Cardholder Name", "R JOHNSON"}, {"Truck Stop", "LOVE'S 412"}, {"State", "IN"},
                                            {"Discount", 12.05}, {"Total Amount Due", 401.82}, {"Diesel Gallons", 108.2},
                                            {"Diesel Gross Cost", 412.37}, {"Fee", 1.5}}
                            << "70831103" << "Robert Johnson" << "T103" << 401.82 << 108.2;
    // Motive states its net amount itself: 310.50 less 12.25 is 298.25, and no fee is added. The
    // gallons come from the first item's quantity.
    QTest::newRow("Motive") << fuel << "Motive"
                            << QVariantHash{{"Transaction Date", "@date"}, {"Card Number", "@card"}, {"Driver Name", "R JOHNSON"},
                                            {"Merchant Name", "PILOT 611"}, {"Merchant State", "IN"}, {"Amount Paid", 310.5},
                                            {"Rebates", 12.25}, {"Net Amount", 298.25}, {"Invoice Number", "M-557"},
                                            {"Category 1", "Diesel"}, {"Quantity 1", 75.375}}
                            << "70831103" << "Robert Johnson" << "T103" << 298.25 << 75.375;
    // 235.74 less 4.20 plus 1.50 gives 233.04.
    QTest::newRow("QuikQ") << fuel << "QuikqIMAP"
                           << QVariantHash{{"Transaction Date", "@date"}, {"Card Number", "@card"}, {"Driver Name", "R JOHNSON"},
                                           {"Transaction Number", "000566"}, {"State", "IN"}, {"Product Description", "ULSD"},
                                           {"Amount", 235.74}, {"Quantity", 60}, {"Price per Gallon", 3.929},
                                           {"Discount", 4.2}, {"Fee", 1.5}}
                           << "70831103" << "Robert Johnson" << "T103" << 233.04 << 60.0;
    QTest::newRow("Pilot Flying J") << fuel << "PilotFlyJ"
                                    << QVariantHash{{"Card Number", "@card"}, {"Transaction Date", "@date"},
                                                    {"Transaction Number", 4566}, {"Store State", "IN"}, {"Product", "DIESEL"},
                                                    {"Driver", 1207}, {"Quantity", 101.25}, {"Fuel", 402.5},
                                                    {"Detail Total", 402.5}, {"Invoice Amount", 402.5}}
                                    << "70831103" << "Robert Johnson" << "T103" << 402.5 << 101.25;
    // A toll has no gallons, so its cases give 0.0 and importAssignsByCard() does not look at that
    // value. The expected total is compared with the toll's amount.
    const QVariantHash toll{{"Post Date", "@date"}, {"Transaction Date", "@date"}, {"Transponder", "@card"},
                            {"Plaza", "Wichita East"}, {"Amount", 12.5}, {"Agency", "KTA"}};
    QTest::newRow("PrePass, the driver's tag") << "tolls" << "PrePass" << toll << "PP-50001" << "Robert Johnson"
                                               << "T103" << 12.5 << 0.0;
    QTest::newRow("PrePass, a truck's tag") << "tolls" << "PrePass" << toll << "PP-59904" << "Linda Martinez" << "T104"
                                            << 12.5 << 0.0;
    QTest::newRow("PrePass, an unknown tag") << "tolls" << "PrePass" << toll << "PP-00000" << "" << "" << 12.5 << 0.0;
}

// An imported fuel-card transaction or toll takes the driver and truck of the
// company's card or transponder it names (of a card with only a truck, that truck's
// driver), so it lands on the driver's tab, in his settlement at the provider's
// charge and in the truck's IFTA purchases; an unknown card stays unassigned and
// the import's reply counts it.
void TestImportServer::importAssignsByCard()
{
    QFETCH(QString, path);
    QFETCH(QString, provider);
    QFETCH(QVariantHash, cells);
    QFETCH(QString, card);
    QFETCH(QString, driver);
    QFETCH(QString, truck);
    QFETCH(double, total);
    QFETCH(double, gallons);
    if (!m_demo)
        m_demo = std::make_unique<StandInServer>(StandInServer::Options::asRun());
    QVERIFY2(m_demo->isRunning(), qPrintable(m_demo->errorString()));
    const Headers admin = StandInServer::sessionHeaders(m_demo->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                                       m_demo->demoPassword(),
                                                                       QString::fromLatin1(StandInServer::kFreightTenant)));
    // Decides which field holds the money, "total" or "amount", and which of the checks further
    // down apply.
    const bool fuel = path == u"fuel-card-transactions";
    // Returns 0 when no record matches. Real ids are checked to be greater than 0, so 0 can stand
    // for "none" in the comparisons below.
    const auto idOf = [&](const QString &collection, const QString &field, const QString &value) -> qint64 {
        for (const QJsonValue &item : m_demo->call("GET", collection + "/list?limit=100000", {}, admin).object()["items"].toArray()) {
            if (item[field].toString() == value)
                return item["id"].toInteger();
        }
        return 0;
    };
    // Cards and a tag that name only a truck; T105's driver took it over today.
    const qint64 t104 = idOf("trucks", "unitNumber", "T104");
    const qint64 t105 = idOf("trucks", "unitNumber", "T105");
    QVERIFY(t104 > 0 && t105 > 0);
    // The body runs once for each data row on one demo server, so a card is created only if it is
    // not there yet. The transponder below is treated the same way.
    for (const auto &[number, truck] : {std::pair{QStringLiteral("70839904"), t104}, std::pair{QStringLiteral("70839905"), t105}}) {
        if (idOf("fuel-cards", "cardNumber", number) == 0)
            QCOMPARE(m_demo->callJson("POST", "fuel-cards", {{"cardNumber", number}, {"provider", "EFS"}, {"active", true},
                                                             {"truckId", truck}}, admin).status, 200);
    }
    // Moves the assignment of T105's driver to today. The purchases below are dated two days
    // earlier, so he did not have the truck then and must not be given the fuel.
    QCOMPARE(m_demo->callJson("PUT", QStringLiteral("trucks/%1").arg(t105),
                              {{"assignedDate", QDate::currentDate().toString(Qt::ISODate)}}, admin).status, 200);
    if (idOf("transponders", "transponderNumber", "PP-59904") == 0)
        QCOMPARE(m_demo->callJson("POST", "transponders", {{"transponderNumber", "PP-59904"}, {"provider", "PrePass"},
                                                           {"active", true}, {"truckId", t104}}, admin).status, 200);
    const qint64 driverId = driver.isEmpty() ? 0 : idOf("drivers", "driverFullName", driver);
    const qint64 truckId = truck.isEmpty() ? 0 : idOf("trucks", "unitNumber", truck);
    // A name that the demo does not know would give the id 0 and look like an unassigned case, so
    // it is ruled out here.
    QVERIFY((driver.isEmpty() || driverId > 0) && (truck.isEmpty() || truckId > 0));

    const QDate today = QDate::currentDate();
    const QString period = QStringLiteral("dateFrom=%1&dateTo=%2").arg(today.addDays(-7).toString(Qt::ISODate),
                                                                      today.toString(Qt::ISODate));
    // Reads how many gallons the report has for the truck in Indiana during the period. The report
    // may be answered with a 202 and a job, whose result is then fetched. A truck without a row
    // for the state has bought nothing there, hence 0.
    const auto boughtInIndiana = [&]() {
        Reply report = m_demo->call("GET", QStringLiteral("reports/ifta?ids=%1&").arg(truckId) + period, {}, admin);
        if (report.status == 202)
            report = m_demo->jobResult(report.object(), admin);
        for (const QJsonValue &row : report.object()["fullReport"].toArray().first()["truckReport"].toArray()) {
            if (row["state"].toString() == u"IN")
                return row["boughtGallons"].toDouble();
        }
        return 0.0;
    };
    // The truck may have other purchases in the period, from the demo or from earlier cases, so
    // the amount before the import is needed to tell what this one added.
    const double boughtBefore = fuel && truckId > 0 ? boughtInIndiana() : 0.0;

    // The row's own time, a minute apart from every other row's.
    static int minute = 0;
    // The counter is static because each data row calls the function anew. It gives 8:01, 8:02 and
    // so on, so cases with the same card and amounts are not repeats of each other. The minute has
    // to stay below 60, which limits the number of cases.
    const QDateTime when(today.addDays(-2), QTime(8, ++minute));
    // Puts the real card and time in place of the two marks. For Pilot Flying J, whose file is a
    // workbook, the time is a QDateTime and becomes an Excel date; the CSV files get it as a text
    // with the month first.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it.value().toString() == u"@card")
            it.value() = card;
        else if (it.value().toString() == u"@date")
            it.value() = provider == u"PilotFlyJ" ? QVariant(when) : QVariant(when.toString("MM/dd/yyyy hh:mm"));
    }
    // The ids before the import. The reply gives only counts, so the new record is found
    // afterwards as the one whose id is not in this set.
    QSet<qint64> before;
    for (const QJsonValue &item : m_demo->call("GET", path + "/list?limit=100000&fields=id", {}, admin).object()["items"].toArray())
        before.insert(item["id"].toInteger());
    Headers multipartHeaders = admin;
    multipartHeaders.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=BOUNDARY"));
    const Reply parsed = m_demo->call("POST", path + "/parse", multipart(layoutFile(path, provider, cells), provider),
                                      multipartHeaders);
    QVERIFY2(parsed.status == 200, parsed.body.constData());
    Headers jsonHeaders = admin;
    jsonHeaders.append(StandInServer::Header("Content-Type", "application/json"));
    // The body of the parse reply is posted as it came, so the rows are exactly what the server
    // itself produced.
    const Reply imported = m_demo->call("POST", path + "/bulk?provider=" + provider, parsed.body, jsonHeaders);
    QVERIFY2(imported.status == 200, imported.body.constData());
    QCOMPARE(imported.object()["insertedCount"].toInt(), 1);
    // The counter depends on the driver alone: the case of T105 has a truck but no driver and
    // still counts as unassigned.
    QCOMPARE(imported.object()["unassignedCount"].toInt(), driver.isEmpty() ? 1 : 0);

    QJsonObject stored;
    for (const QJsonValue &item : m_demo->call("GET", path + "/list?limit=100000", {}, admin).object()["items"].toArray()) {
        if (!before.contains(item["id"].toInteger()))
            stored = item.toObject();
    }
    QVERIFY(!stored.isEmpty());
    const qint64 id = stored["id"].toInteger();
    // A missing link reads as 0, which is also the id used for an empty name in the case, so
    // assigned and unassigned records are compared the same way.
    QCOMPARE(stored["driverId"].toInteger(), driverId);
    QCOMPARE(stored["truckId"].toInteger(), truckId);
    QCOMPARE(stored["driverName"].toString(), driver);
    QCOMPARE(stored["truckUnitNumber"].toString(), truck);
    QCOMPARE(stored[fuel ? "total" : "amount"].toDouble(), total);
    // It stands for the provider's record, which its editor shows, and keeps the provider's dates.
    if (fuel) {
        // The listed transaction points at itself as the provider's record, and that record is
        // fetched through extraData with the same id and the card from the file.
        QCOMPARE(stored["fuelCardTransactionId"].toInteger(), id);
        QCOMPARE(stored["type"].toString(), QStringLiteral("Fuel"));
        const QJsonObject original = m_demo->call("GET", QStringLiteral("fuel-card-transactions/%1?extraData=true").arg(id), {}, admin)
                                         .object()["extraData"].toObject()["originalTransaction"].toObject();
        QCOMPARE(original["id"].toInteger(), id);
        QCOMPARE(original["cardNumber"].toString(), card);
        // The date of an imported transaction comes from the provider, so an edit that moves it by
        // a day is refused with a 400.
        QCOMPARE(m_demo->callJson("PUT", QStringLiteral("fuel-card-transactions/%1").arg(id),
                                  {{"transactionDate", when.addDays(-1).toString(Qt::ISODate)}}, admin).status, 400);
    } else {
        // The toll has to be linked to the company's account with the provider, found by the
        // provider's name, and its date is protected like that of a fuel purchase.
        const qint64 account = idOf("toll-providers", "provider", provider);
        QVERIFY(account > 0);
        QCOMPARE(stored["providerId"].toInteger(), account);
        QVERIFY(stored["providerName"].toString().startsWith(u"PrePass fleet"));
        QCOMPARE(m_demo->callJson("PUT", QStringLiteral("tolls/%1").arg(id),
                                  {{"transactionDate", when.addDays(-1).toString(Qt::ISODate)}}, admin).status, 400);
    }
    // Without a driver there is no tab and no settlement to look at, so the unassigned cases end
    // here.
    if (driver.isEmpty())
        return;

    // The driver's tab, his settlement and the truck's IFTA purchases.
    bool onTab = false;
    for (const QJsonValue &item : m_demo->call("GET", QStringLiteral("drivers/%1/%2/list?limit=1000").arg(driverId).arg(path),
                                               {}, admin).object()["items"].toArray())
        onTab = onTab || item["id"].toInteger() == id;
    QVERIFY(onTab);
    // Asks what a settlement of this driver would offer, with a cutoff 30 days ahead so that the
    // purchase of two days ago is included.
    const Reply offered = m_demo->callJson("POST", QStringLiteral("settlements/%1/driver-prepare-%2").arg(driverId)
                                                       .arg(fuel ? "fuel-cards" : "tolls"),
                                           {{"cutoffDate", today.addDays(30).toString(Qt::ISODate)}}, admin);
    QVERIFY2(offered.status == 200, offered.body.constData());
    // Stays at -1 if the settlement does not offer the record, which no expected total equals, so
    // a missing record fails the comparison too.
    double settled = -1;
    for (const QJsonValue &item : offered.object()["items"].toArray()) {
        if (item["id"].toInteger() == id)
            settled = item[fuel ? "total" : "amount"].toDouble();
    }
    QCOMPARE(settled, total);
    if (fuel)
        QCOMPARE(std::round((boughtInIndiana() - boughtBefore) * 1000) / 1000, gallons);
}

// The transactions list names the driver and truck a transaction is booked to as
// they are now, also after a clerk reassigned an imported one or made one by hand;
// the driver's name on the provider's statement stays on its original record.
void TestImportServer::namesFollowTheRecord()
{
    // Does on the main server what the lambda of the same name in importAssignsByCard() does on
    // the demo, with 0 for "not found".
    const auto idOf = [&](const QString &collection, const QString &field, const QString &value) -> qint64 {
        for (const QJsonValue &item : m_server.call("GET", collection + "/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
            if (item[field].toString() == value)
                return item["id"].toInteger();
        }
        return 0;
    };
    // Reads a record from the list and not by its id, because the names shown in the list are what
    // this test is about.
    const auto listed = [&](const QString &path, qint64 id) {
        for (const QJsonValue &item : m_server.call("GET", path + "/list?limit=100000", {}, m_admin).object()["items"].toArray()) {
            if (item["id"].toInteger() == id)
                return item.toObject();
        }
        return QJsonObject();
    };
    const qint64 maria = idOf("drivers", "driverFullName", "Maria Garcia");
    const qint64 t102 = idOf("trucks", "unitNumber", "T102");
    QVERIFY(maria > 0 && t102 > 0);

    Headers json = m_admin;
    json.append(StandInServer::Header("Content-Type", "application/json"));
    // The card is none of the company's, so the import leaves the transaction without a driver and
    // truck. The statement names James Walker, which gives a name that must not show up in the
    // list.
    const QByteArray file = kEfsHeader + "70839977,12/20/2026 10:05,INV-566,,James Walker,PILOT 611,GARY,IN,1.50,ULSD,"
                                         "3.699,108.2,412.37,3.811,12.05,412.37\n";
    const Reply parsed = parse(file, QStringLiteral("EfsIMAP"), QStringLiteral("fuel-card-transactions"));
    QCOMPARE(parsed.status, 200);
    QCOMPARE(m_server.call("POST", "fuel-card-transactions/bulk?provider=EfsIMAP", parsed.body, json).object()["insertedCount"].toInt(), 1);
    const qint64 imported = storedRecord("fuel-card-transactions", "cardNumber", "70839977")["id"].toInteger();
    QVERIFY(imported > 0);
    // The name on the statement must not fill the gap: a transaction booked to nobody shows no
    // driver.
    QCOMPARE(listed("fuel-card-transactions", imported)["driverName"].toString(), QString());
    QCOMPARE(m_server.callJson("PUT", QStringLiteral("fuel-card-transactions/%1").arg(imported),
                               {{"driverId", maria}, {"truckId", t102}}, m_admin).status, 200);
    // After the change the list shows the names of the chosen driver and truck. The total is still
    // 412.37 - 12.05 + 1.50 = 401.82, so assigning it did not touch the money.
    const QJsonObject reassigned = listed("fuel-card-transactions", imported);
    QCOMPARE(reassigned["driverName"].toString(), QStringLiteral("Maria Garcia"));
    QCOMPARE(reassigned["truckUnitNumber"].toString(), QStringLiteral("T102"));
    QCOMPARE(reassigned["total"].toDouble(), 401.82);
    // The provider's record keeps the name that was on the statement, while the list shows whom
    // the purchase is booked to.
    const QJsonObject original = m_server.call("GET", QStringLiteral("fuel-card-transactions/%1?extraData=true").arg(imported), {}, m_admin)
                                     .object()["extraData"].toObject()["originalTransaction"].toObject();
    QCOMPARE(original["driverName"].toString(), QStringLiteral("James Walker"));

    // Made by hand, a transaction and a toll name what their editors chose.
    for (const QString &path : {QStringLiteral("fuel-card-transactions"), QStringLiteral("tolls")}) {
        // The two paths differ in the field for the card or transponder and are otherwise sent the
        // same data. Only ids are given, so the names in the list must have been looked up by the
        // server.
        const Reply made = m_server.callJson("POST", path, {{path == u"tolls" ? "transponder" : "cardNumber", "70839978"},
                                                            {"transactionDate", "2026-12-21T10:00:00Z"}, {"amount", 20.0},
                                                            {"driverId", maria}, {"truckId", t102}}, m_admin);
        QVERIFY2(made.status == 200, made.body.constData());
        const QJsonObject row = listed(path, made.object()["id"].toInteger());
        QCOMPARE(row["driverName"].toString(), QStringLiteral("Maria Garcia"));
        QCOMPARE(row["truckUnitNumber"].toString(), QStringLiteral("T102"));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The included moc file is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImportServer)
#include "tst_importserver.moc"
