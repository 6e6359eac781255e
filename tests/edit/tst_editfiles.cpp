#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/app/appinfo.h"
#include "core/datetime/datehelper.h"
#include "gui/models/changeslog/changeslogmodel.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/comments/commentmodel.h"
#include "gui/models/changeslog/changeslogtablesmodel.h"
#include "gui/models/changeslog/changeslogusersmodel.h"
#include "gui/models/documents/documentslistmodel.h"
#include "gui/models/files/basefilemodel.h"
#include "gui/models/files/documentfilemodel.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/filesviewercontroller.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/files/vehicleinspectionphotosmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/tools/documents/printengine.h"
#include "gui/models/orders/orderfilemodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/suggestionslistmodel.h"
#include "gui/models/safety/claimfilemodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QProperty>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

namespace {

// One part of a multipart/form-data body, split into the two headers the tests look at and its
// content. Other headers of the part are dropped by formParts().
struct FormPart
{
    // The header's value with its parameters, for example form-data; name="file";
    // filename="a.pdf". Both the field name and the file name are read out of this text.
    QByteArray disposition;
    // Stays empty when the part has no Content-Type header.
    QByteArray contentType;
    // The content alone: the line break in front of the next delimiter belongs to the multipart
    // format and is not kept here.
    QByteArray body;
};

// The parts of the multipart body a journal entry holds, in order.
QList<FormPart> formParts(const QJsonObject &entry)
{
    // The boundary that separates the parts is not fixed; the sender announces it in the
    // Content-Type header of the request. The pattern takes it with or without quotes and stops at
    // a quote or a semicolon, so a parameter after it is not swallowed.
    const QString type = entry.value("headers").toObject().value("content-type").toString();
    const QRegularExpressionMatch boundary = QRegularExpression(QStringLiteral("boundary=\"?([^\";]+)")).match(type);
    // The journal keeps the body as Base64, so uploaded bytes that are not text come back
    // unchanged.
    const QByteArray raw = QByteArray::fromBase64(entry.value("bodyBase64").toString().toLatin1());
    // In the body each delimiter is the announced boundary with two more hyphens in front.
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    QList<FormPart> parts;
    qsizetype from = raw.indexOf(delimiter);
    // Each turn handles the part between one delimiter and the next. The closing delimiter starts
    // with the same bytes, so it ends the last part; the turn that starts at it finds no further
    // delimiter and leaves the loop.
    while (from >= 0) {
        const qsizetype next = raw.indexOf(delimiter, from + delimiter.size());
        if (next < 0)
            break;
        // The 2 skips the line break after the delimiter, and the 4 takes off that one and the
        // line break before the next delimiter. With a 10-byte delimiter at 0 and the next at 50,
        // the part starts at 12 and is 36 bytes long, so it ends before byte 48, where the closing
        // line break stands.
        const QByteArray part = raw.mid(from + delimiter.size() + 2, next - from - delimiter.size() - 4);
        // The first blank line ends the headers. Later blank lines belong to the content, which is
        // why the first hit is the one to use.
        const qsizetype split = part.indexOf("\r\n\r\n");
        FormPart parsed;
        // Header lines end in CR LF: splitting at the line feed leaves a CR that trimmed()
        // removes. Names are compared in lower case because header names are not case-sensitive,
        // while the values 20 and 13 are the lengths of the two names with their colons.
        for (const QByteArray &line : part.left(split).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.toLower().startsWith("content-disposition:"))
                parsed.disposition = header.mid(20).trimmed();
            else if (header.toLower().startsWith("content-type:"))
                parsed.contentType = header.mid(13).trimmed();
        }
        // The 4 steps over the blank line itself, CR LF CR LF.
        parsed.body = part.mid(split + 4);
        parts.append(parsed);
        from = next;
    }
    return parts;
}

// "name=value" of every field part, and the file part's disposition first.
QStringList formSummary(const QJsonObject &entry)
{
    // Entries come out in the order of the parts, so a comparison with a fixed list also checks
    // the order in which the form was sent.
    QStringList summary;
    for (const FormPart &part : formParts(entry)) {
        // A part with a file name keeps its whole disposition, type and content, joined by " | ".
        // A plain field is shortened: from form-data; name="comments" the text between the first
        // two quotes is taken, which gives comments=first for the body "first".
        if (part.disposition.contains("filename="))
            summary << QString::fromUtf8(part.disposition + " | " + part.contentType + " | " + part.body);
        else
            summary << QString::fromUtf8(part.disposition).section(QLatin1Char('"'), 1, 1) + QLatin1Char('=')
                           + QString::fromUtf8(part.body);
    }
    return summary;
}

// A print engine that only hands out task ids; the test sends its signals.
class FakePrintEngine : public PrintEngine
{
public:
    // Nothing is printed and no signal follows by itself. The caller only gets the next task id,
    // so the test decides when a task starts or ends and with which result.
    uint print(const QByteArray &) override { return nextTaskId(); }
    bool printerAvailable() const override { return true; }
};

// Builds the three columns the files tables are set up with. The model is created on the heap and
// returned as a bare pointer; truckFiles() hands it straight to initColumns() and keeps no pointer
// to it.
ColumnsModel *fileColumns()
{
    // Shared flags of the three columns; the ID column gets Required on top. The "name" column has
    // to be among the shown ones, since an export without it has nothing to do.
    constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
    auto *columns = new ColumnsModel;
    columns->append(new SqlTableColumn(0, "ID", "id", 50, shown | SqlTableColumn::Required, 0, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(1, "Name", "name", 90, shown, 0, SqlTableColumn::None, 0));
    columns->append(new SqlTableColumn(2, "Date", "date", 90, shown, 0, SqlTableColumn::None, 0));
    return columns;
}

// Loads the table and tells whether its rows arrived within ten seconds. wait() looks for a signal
// that comes after it was called, so this relies on the reply arriving through the event loop; a
// signal sent from inside select() would be recorded by the spy but not satisfy the wait.
bool selected(HttpTableModel &table)
{
    QSignalSpy loaded(&table, &HttpTableModel::rowsLoaded);
    table.select();
    return loaded.wait(10000);
}

// The downloads of file contents the stand-in received, oldest first.
QStringList downloads(const StandInServer &server)
{
    // The journal is asked for "/file", which also fits paths such as trucks/1/files/list. The
    // test on the ending keeps trucks/1/files/200/file and leaves the list requests out.
    QStringList paths;
    for (const QJsonValue &entry : server.journal(QStringLiteral("/file"), "GET")) {
        const QString path = entry.toObject().value("path").toString();
        if (path.endsWith(QLatin1String("/file")))
            paths << path;
    }
    return paths;
}

// Makes a small one-coloured picture and encodes it in the given format, so tests get bytes that
// really are a JPEG or PNG without keeping picture files beside the code.
QByteArray imageBytes(const char *format)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // The buffer writes directly into the byte array, so the encoded picture is in bytes as soon
    // as save() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The thumbnail requests the stand-in received, oldest first.
QStringList thumbnailRequests(const StandInServer &server)
{
    // Paths are cut after "/api/app/", so /api/app/claims/1/photos/7/photoThumb is listed as
    // claims/1/photos/7/photoThumb and can be compared with the relative paths the models use.
    QStringList paths;
    for (const QJsonValue &entry : server.journal(QStringLiteral("/photoThumb"), "GET"))
        paths << entry.toObject().value("path").toString().section(QStringLiteral("/api/app/"), 1);
    return paths;
}

// Lists files but no subfolders, sorted by name so that the result can be compared with a fixed
// list. Hidden files are included, so a stray one written by an export would show up in the
// comparison.
QStringList folderNames(const QString &path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The file record editors and the change-log entry against the stand-in.
class EditFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: initTestCase() runs once before the tests, init() and
    // cleanup() run around each test function, and again for each row of a test that has data.
    void initTestCase();
    void init();
    void cleanup();

    // A function whose name ends in _data fills the table of rows for the test of the same name,
    // which then runs once per row. The two names have to stay in step, otherwise the test runs
    // without its data.
    void uploadThenUpdate_data();
    void uploadThenUpdate();
    void uploadRefusedLocally_data();
    void uploadRefusedLocally();
    void sizeCheck();
    void fileNameDropsHeldBytes();
    void foreignKeyRule_data();
    void foreignKeyRule();
    void badIdsSendNothing();
    void loadFailures();
    void typeKeys_data();
    void typeKeys();
    void orderFileTypeCodes();
    void orderFileApproval();
    void documentTypes();
    void serverFileRules();
    void documentTypeNullInForms();

    void filesTableForeignKey();
    void filesTableUploads();
    void filesTableFailures();
    void filesTableSaveDeleteSend();
    void filesTablePrinting();
    void exportCopies();
    void exportOneAtATimeAndCancel();
    void exportNothingToDo();
    void exportCheckedIntoFolderUrl_data();
    void exportCheckedIntoFolderUrl();

    // Tests of the viewer that shows one file of a list at a time and can send an edited file
    // back.
    void viewerButtons_data();
    void viewerButtons();
    void viewerStepping();
    void viewerUpdate();
    void viewerUpdateAfterStep();
    void viewerUpdateHandedBytes_data();
    void viewerUpdateHandedBytes();

    // Tests of the photo tables: the formats they accept, their thumbnails and the server events
    // that refresh them.
    void photoFormats_data();
    void photoFormats();
    void photoThumbnailsAndEvents();
    void photoRowsWithoutNumbers();
    void vehicleInspectionComments();

    void documentsUnbound();
    void documentActions();
    void documentFiles();

    void commentsTable();
    void recordAlerts();
    void orderAlerts();

    void stateScriptBodies_data();
    void stateScriptBodies();
    void changesLogLoad();
    void changesLogNotFound();
    void changesLogOptions();
    void changesLogStaffOnly();
    void changesLogOperatorRows();

    void truckFilesEndToEnd();

private:
    // Session headers for calls the test makes itself, past the client under test. Each call signs
    // in again, so the headers do not depend on the client's own session or on what a test did to
    // it.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(
            m_server->signIn(StandInServer::kAdministrator, m_server->demoPassword(), StandInServer::kFreightTenant));
    }
    // The id of the first record the server lists, as text. An empty list or a failed call reads
    // as "0", because missing JSON values turn into zero; an editor given that id as foreign key
    // ends up with none.
    QString firstId(const QString &collection) const
    {
        const StandInServer::Reply reply = m_server->call("GET", collection + QStringLiteral("/list?limit=1"), {}, admin());
        return QString::number(reply.object().value("items").toArray().at(0).toObject().value("id").toInteger());
    }
    // Writes a file into the test folder and returns its full path, or an empty string if it
    // cannot be opened. A file of the same name from an earlier test or row is overwritten. The
    // content is on disk before the caller uses the path, because the QFile closes when the
    // function returns.
    QString writeFile(const QString &name, const QByteArray &data) const
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(data);
        return file.fileName();
    }

    // Members are destroyed from the last to the first: the session goes before the server it
    // talks to, and the folder with the test files goes last.
    QTemporaryDir m_dir;
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
};

// Sets up what all tests share. If one of the checks fails, Qt Test skips the tests instead of
// running them without a server or a folder.
void EditFilesTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_home = std::make_unique<TemporaryHome>();
    // Qt derives default settings and data locations from these two names, so they are set before
    // the first session is created.
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // The path is known only once the server runs, and the first client session is built later, in
    // init(). Moving this after a session is created would leave that session without the
    // variable.
    qputenv("VELQUOR_SHARED_SECRETS", m_server->secretsPath().toUtf8());
}

// Runs before each test and each data row. The server's records are not reset here, so what one
// test uploads is still there for the next; that is why tests compare row counts with a number
// taken at their start instead of a fixed one.
void EditFilesTest::init()
{
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    // Cleared after the sign-in, so the requests of the sign-in are not in the journal a test
    // counts. The scripts belong to the server and would otherwise answer requests of the next
    // test too.
    m_server->clearJournal();
    m_server->clearScripts();
}

// Ends the session now rather than in the next init(): the assignment there builds the new session
// first and would have two alive at the same time.
void EditFilesTest::cleanup()
{
    m_session.reset();
}

// The upload form and the JSON update per kind of file editor: an expiration date
// only for the collections that keep one, nulls left out of the form, null in the PUT.
void EditFilesTest::uploadThenUpdate_data()
{
    // "kind" picks the editor class and "collection" the parent records. "form" is the exact list
    // formSummary() has to give for the upload, and "update" the exact JSON body of the later PUT.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QStringList>("form");
    QTest::addColumn<QJsonObject>("update");

    // The shared first entry of each form, in the notation of formSummary(). The space in the file
    // name checks that the name travels unchanged inside its quotes.
    const QString file = QStringLiteral("form-data; name=\"file\"; filename=\"rate conf.pdf\" | application/pdf | %PDF-1.4 x");
    // The date appears in the upload and, once the test has cleared it, as an explicit null in the
    // update. A default QJsonValue is null, not missing, so the comparison fails if the field is
    // left out.
    QTest::newRow("truck") << "base" << "trucks" << QStringList{file, "comments=first", "expiration=2027-03-01"}
                           << QJsonObject{{"comments", "second"}, {"expiration", QJsonValue()}};
    // The test sets an expiration date here as well. This collection keeps none, so the date must
    // show up neither in the form nor in the update.
    QTest::newRow("maintenance") << "base" << "maintenances" << QStringList{file, "comments=first"}
                                 << QJsonObject{{"comments", "second"}};
    // Types travel as key names such as ClaimReport, not as numbers and not as the text shown to
    // the user.
    QTest::newRow("claim") << "claim" << "claims" << QStringList{file, "comments=first", "type=ClaimReport"}
                           << QJsonObject{{"comments", "second"}, {"type", "ReleaseLetter"}};
    // The test does not set "approved" before the upload: a new order file starts as approved,
    // which is where approved=true comes from. The second save sends false after the test has
    // switched it off.
    QTest::newRow("order") << "order" << "orders"
                           << QStringList{file, "approved=true", "comments=first", "type=ScaleTicket"}
                           << QJsonObject{{"approved", false}, {"comments", "second"}, {"type", "POD"}};
    // No document type is chosen, so the form has no such field while the update carries it as
    // null. The issue date is not touched between the saves and is sent again as it was.
    QTest::newRow("driver document")
        << "document" << "drivers"
        << QStringList{file, "comments=first", "expiration=2027-03-01", "issued=2026-01-02"}
        << QJsonObject{{"comments", "second"}, {"documentTypeId", QJsonValue()}, {"expiration", QJsonValue()},
                       {"issued", "2026-01-02"}};
}

void EditFilesTest::uploadThenUpdate()
{
    QFETCH(QString, kind);
    QFETCH(QString, collection);
    QFETCH(QStringList, form);
    QFETCH(QJsonObject, update);

    std::unique_ptr<BaseFileModel> editor;
    if (kind == QLatin1String("claim"))
        editor.reset(new ClaimFileModel);
    else if (kind == QLatin1String("order"))
        editor.reset(new OrderFileModel);
    else if (kind == QLatin1String("document"))
        editor.reset(new DocumentFileModel(collection, QStringLiteral("driver-document-types")));
    else
        editor.reset(new BaseFileModel(collection));
    // The expected form also tells whether the editor should offer an expiration date: it does for
    // trucks and drivers, and not for maintenances, claims and orders.
    QCOMPARE(editor->showExpirationDate(), form.contains("expiration=2027-03-01"));
    const QString parent = firstId(collection);
    // An empty id starts a new record. It comes before the setters because starting a new record
    // puts fields back to their defaults, as orderFileApproval() shows.
    QVERIFY(loadAndSettle(*editor, QString()));
    editor->setForeignKey(parent);
    editor->setFileName(writeFile(QStringLiteral("rate conf.pdf"), "%PDF-1.4 x"));
    editor->setComment(QStringLiteral("first"));
    // Set for each kind, also for those that must not send it. The comparison of the whole form
    // then shows whether the editor leaves the date out.
    editor->setExpirationDate(QDate(2027, 3, 1));
    // The casts pick the setters of the kind under test. For a plain BaseFileModel all three give
    // null and nothing more is set.
    if (auto *claim = qobject_cast<ClaimFileModel *>(editor.get()))
        claim->setType(ClaimFileModel::Type::ClaimReport);
    if (auto *order = qobject_cast<OrderFileModel *>(editor.get()))
        order->setType(OrderFileModel::Type::ScaleTicket);
    if (auto *document = qobject_cast<DocumentFileModel *>(editor.get()))
        document->setIssuedDate(QDate(2026, 1, 2));

    bool ok = false;
    // The return value says that the save came to an end, and ok says how it ended. Both are
    // needed, since a refused save also ends.
    QVERIFY(saveAndWait(*editor, &ok));
    QVERIFY2(ok, qPrintable(editor->errorText()));
    const QJsonArray posts = m_server->journal(QStringLiteral("/files"), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.at(0).toObject().value("path").toString(),
             QStringLiteral("/api/app/%1/%2/files/").arg(collection, parent));
    QCOMPARE(formSummary(posts.at(0).toObject()), form);
    // The upload gives the editor the id the server assigned. With the id set and loadNewFile()
    // off, the next save goes to the stored record and sends no file again.
    const QString id = editor->itemId();
    QVERIFY(!id.isEmpty());
    QVERIFY(!editor->loadNewFile());

    // A further save updates the record by PUT.
    editor->setComment(QStringLiteral("second"));
    // An empty date is how an expiration is removed; it becomes null in the body of the PUT.
    editor->setExpirationDate(QDate());
    if (auto *claim = qobject_cast<ClaimFileModel *>(editor.get()))
        claim->setType(ClaimFileModel::Type::ReleaseLetter);
    if (auto *order = qobject_cast<OrderFileModel *>(editor.get())) {
        order->setType(OrderFileModel::Type::POD);
        order->setApproved(false);
    }
    QVERIFY(saveAndWait(*editor, &ok));
    QVERIFY2(ok, qPrintable(editor->errorText()));
    const QJsonArray puts = m_server->journal(QStringLiteral("/files/") + id, "PUT");
    QCOMPARE(puts.size(), 1);
    // Compares the complete object, so a field too many fails as well, for example a file name in
    // an update that is meant to change the record's data alone.
    QCOMPARE(StandInServer::bodyOf(puts.at(0)), update);

    // Read back: the server's name, the comment, the fields of the kind.
    std::unique_ptr<BaseFileModel> reader;
    // A claim is read with its own class so that its type can be checked. For the other kinds the
    // base editor is enough, as just the name and the comment are compared.
    if (kind == QLatin1String("claim"))
        reader.reset(new ClaimFileModel);
    else
        reader.reset(new BaseFileModel(collection));
    // For an existing record the parent must be known before loading, because its id is part of
    // the path the record is read from.
    reader->setForeignKey(parent);
    QVERIFY(loadAndSettle(*reader, id));
    QCOMPARE(reader->fileName(), QStringLiteral("rate conf.pdf"));
    QCOMPARE(reader->comment(), QStringLiteral("second"));
    if (auto *claim = qobject_cast<ClaimFileModel *>(reader.get()))
        QCOMPARE(claim->type(), ClaimFileModel::Type::ReleaseLetter);
}

void EditFilesTest::uploadRefusedLocally_data()
{
    // Each row names something in the test folder that cannot be uploaded, with the message the
    // user gets for it. A folder is reported like a missing file, while a file without content has
    // a message of its own.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << "missing.pdf" << "Can not open file!";
    QTest::newRow("directory") << "folder" << "Can not open file!";
    QTest::newRow("empty") << "empty.pdf" << "Unable to upload empty file";
}

void EditFilesTest::uploadRefusedLocally()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    // Made again for each row. If the folder is already there, mkdir() returns false and changes
    // nothing, so the result does not matter.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    writeFile(QStringLiteral("empty.pdf"), QByteArray());

    BaseFileModel editor(QStringLiteral("trucks"));
    QVERIFY(loadAndSettle(editor, QString()));
    editor.setForeignKey(firstId(QStringLiteral("trucks")));
    editor.setFileName(m_dir.filePath(name));
    // Starts as true, so the later check proves that the save really reported a failure instead of
    // leaving the variable as it was.
    bool ok = true;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY(!ok);
    QCOMPARE(editor.errorText(), error);
    // The refusal happens before anything is sent: not even an attempt to upload may be in the
    // journal.
    QVERIFY(m_server->journal(QStringLiteral("/files")).isEmpty());
}

// The size check reads the held bytes; without them the local file (none: 0 bytes).
void EditFilesTest::sizeCheck()
{
    BaseFileModel editor(QStringLiteral("trucks"));
    QVERIFY(loadAndSettle(editor, QString()));
    editor.setForeignKey(firstId(QStringLiteral("trucks")));
    // No file of this name is written anywhere. What counts are the held bytes set below, as for a
    // file dropped onto the page.
    editor.setFileName(QStringLiteral("dropped.pdf"));
    // 25 Mb are 25 * 1024 * 1024 = 26214400 bytes, so this is the smallest size that is refused.
    // An edit of the limit has to change this number with it.
    editor.setFileData(QByteArray(26214401, 'x'));
    QSignalSpy validated(&editor, &EditModel::validated);
    bool ok = true;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY(!ok);
    // The size is checked during validation: the first validated signal already carries false, and
    // the save ends without a request.
    QCOMPARE(validated.constFirst().constFirst().toBool(), false);
    QVERIFY(editor.errorText().contains(QStringLiteral("File size must be less than 25 Mb!")));
    QVERIFY(m_server->journal(QStringLiteral("/files")).isEmpty());

    // Held bytes are sent under the bare name; no local file is read.
    editor.setFileData("dropped bytes");
    // The same editor can save again after a refusal, once the content has been replaced by
    // something small enough.
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY2(ok, qPrintable(editor.errorText()));
    const QJsonArray posts = m_server->journal(QStringLiteral("/files"), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(formParts(posts.at(0).toObject()).at(0).body, QByteArray("dropped bytes"));
}

void EditFilesTest::fileNameDropsHeldBytes()
{
    BaseFileModel editor(QStringLiteral("trucks"));
    // The name has to be set before the bytes. On a new record a changed name throws away the
    // bytes held so far, so the other order would lose them.
    editor.setFileName(QStringLiteral("a.pdf"));
    editor.setFileData("bytes");
    // Both spies start after the first name and bytes are set, so those changes are not counted.
    QSignalSpy changed(&editor, &EditModel::dataChanged);
    QSignalSpy nameChanged(&editor, &BaseFileModel::fileNameChanged);
    // Setting the name it already has is no change and sends no signal. The counts of one below
    // therefore belong to the step to b.pdf alone.
    editor.setFileName(QStringLiteral("a.pdf"));
    QCOMPARE(nameChanged.size(), 0);
    editor.setFileName(QStringLiteral("b.pdf"));
    QVERIFY(editor.fileData().isEmpty());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(nameChanged.size(), 1);

    // An existing record keeps its bytes unless it uploads again.
    editor.setItemId(QStringLiteral("7"));
    editor.setFileData("bytes");
    editor.setFileName(QStringLiteral("c.pdf"));
    QCOMPARE(editor.fileData(), QByteArray("bytes"));
    // Asking for a new upload brings back the rule of a new record: another name means another
    // file, so the old bytes go.
    editor.setLoadNewFile(true);
    editor.setFileName(QStringLiteral("d.pdf"));
    QVERIFY(editor.fileData().isEmpty());
}

void EditFilesTest::foreignKeyRule_data()
{
    // "text" is what a page passes in and "stored" what the editor keeps. Zero in any length means
    // no parent, just like an empty text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("zeros") << "000" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("id") << "12" << "12";
}

void EditFilesTest::foreignKeyRule()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    BaseFileModel editor(QStringLiteral("trucks"));
    // A valid key goes in first. Without it an editor that ignores "0" would look the same as one
    // that clears its key.
    editor.setForeignKey(QStringLiteral("5"));
    editor.setForeignKey(text);
    QCOMPARE(editor.foreignKey(), stored);
}

// An id the path check refuses sends nothing and reports an error.
void EditFilesTest::badIdsSendNothing()
{
    // ".." as an id would change the path of the request instead of naming a record. The test
    // tries it once as the parent of an upload and once as the id to load.
    BaseFileModel editor(QStringLiteral("trucks"));
    QVERIFY(loadAndSettle(editor, QString()));
    QSignalSpy errors(&editor, &EditModel::error);
    editor.setForeignKey(QStringLiteral(".."));
    editor.setFileName(QStringLiteral("a.pdf"));
    editor.setFileData("x");
    bool ok = true;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY(!ok);
    QCOMPARE(errors.size(), 1);

    // The parent is valid from here on, so the second error can only come from the record's own
    // id. The load still settles, with one more error and no request.
    editor.setForeignKey(firstId(QStringLiteral("trucks")));
    QVERIFY(loadAndSettle(editor, QStringLiteral("..")));
    QCOMPARE(errors.size(), 2);
    QVERIFY(m_server->journal(QStringLiteral("/files")).isEmpty());
}

void EditFilesTest::loadFailures()
{
    BaseFileModel editor(QStringLiteral("trucks"));
    editor.setForeignKey(firstId(QStringLiteral("trucks")));
    m_server->script("GET", QStringLiteral("trucks/*"), {QJsonObject{{"body", QJsonArray()}}});
    QVERIFY(loadAndSettle(editor, QStringLiteral("999")));
    // A successful reply with an empty array instead of an object means that there is no such
    // record, and the editor has its own text for it.
    QCOMPARE(editor.errorText(), QStringLiteral("Not found!"));
    // Here the server itself refuses an unknown id. The error must come from that reply, so it has
    // to differ from the text for an empty array.
    QVERIFY(loadAndSettle(editor, QStringLiteral("999999")));
    QVERIFY(!editor.errorText().isEmpty());
    QVERIFY(editor.errorText() != QStringLiteral("Not found!"));
}

void EditFilesTest::typeKeys_data()
{
    // "value" is the number of the enum entry and "text" what the user sees for it. The unknown
    // rows try a shown text in place of a key, a key in the wrong case and no key at all.
    QTest::addColumn<bool>("claim");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("claim report") << true << "ClaimReport" << 3 << "Claim Report";
    QTest::newRow("claim none") << true << "None" << 0 << "NONE";
    QTest::newRow("claim unknown") << true << "Claim Report" << -1 << "";
    QTest::newRow("order scale") << false << "ScaleTicket" << 6 << "Scale Ticket";
    QTest::newRow("order lower case") << false << "pod" << -1 << "";
    QTest::newRow("order empty") << false << "" << -1 << "";
}

// Types are read by key name; a text that is no key reads as -1 with no text.
void EditFilesTest::typeKeys()
{
    QFETCH(bool, claim);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, text);
    const QString collection = claim ? QStringLiteral("claims") : QStringLiteral("orders");
    const QString parent = firstId(collection);
    std::unique_ptr<BaseFileModel> editor;
    if (claim)
        editor.reset(new ClaimFileModel);
    else
        editor.reset(new OrderFileModel);
    // The reply is scripted so that the type can be any text, including ones the server would
    // refuse to store.
    m_server->script("GET", collection + QStringLiteral("/") + parent + QStringLiteral("/files/5"),
                     {QJsonObject{{"body", QJsonObject{{"id", 5}, {"name", "a.pdf"}, {"type", key}}}}});
    editor->setForeignKey(parent);
    QVERIFY(loadAndSettle(*editor, QStringLiteral("5")));
    if (claim) {
        // The cast needs no check at run time, because the same flag chose the class a few lines
        // above.
        const auto type = static_cast<ClaimFileModel *>(editor.get())->type();
        QCOMPARE(int(type), value);
        QCOMPARE(claimFileTypeText(type), text);
    } else {
        const auto type = static_cast<OrderFileModel *>(editor.get())->type();
        QCOMPARE(int(type), value);
        QCOMPARE(orderFileTypeName(type), text);
        // The code for a type outside the enum is 100. The codes of the known types are listed one
        // by one in orderFileTypeCodes().
        QCOMPARE(orderFileTypeCode(type), value < 0 ? 100 : orderFileTypeCode(OrderFileModel::Type(value)));
    }
}

void EditFilesTest::orderFileTypeCodes()
{
    // The position in the list is the enum value and the entry its code: ScaleTicket has the value
    // 6, so its code is the entry at 6, which is 7. The two numberings differ, and reordering the
    // enum would move the codes to other types.
    const QList<int> codes{8, 4, 2, 3, 1, 5, 7, 6};
    for (int value = 0; value < codes.size(); ++value)
        QCOMPARE(orderFileTypeCode(OrderFileModel::Type(value)), codes.at(value));
    // One step past the last type and one before the first: both fall back to 100.
    QCOMPARE(orderFileTypeCode(OrderFileModel::Type(8)), 100);
    QCOMPARE(orderFileTypeCode(OrderFileModel::Type(-1)), 100);

    OrderFileModel order;
    // As many rows as there are codes above, so a new type needs a new row and a new code
    // together.
    QCOMPARE(order.typeModel()->rowCount(), 8);
    ClaimFileModel claim;
    QCOMPARE(claim.typeModel()->rowCount(), 7);
    // The row equals the enum value: ClaimReport is 3 in typeKeys_data(), and row 3 shows its
    // text.
    QCOMPARE(claim.typeModel()->data(claim.typeModel()->index(3, 0), ComboBoxListModel::TextRole).toString(),
             QStringLiteral("Claim Report"));
}

// A row without "approved" reads as not approved; a cleared order file is approved.
void EditFilesTest::orderFileApproval()
{
    const QString parent = firstId(QStringLiteral("orders"));
    // The body has no "approved" field on purpose. Its absence must read as false even though a
    // new order file starts as approved.
    m_server->script("GET", QStringLiteral("orders/") + parent + QStringLiteral("/files/5"),
                     {QJsonObject{{"body", QJsonObject{{"id", 5}, {"name", "a.pdf"}, {"type", "POD"}}}}});
    OrderFileModel order;
    order.setForeignKey(parent);
    QVERIFY(loadAndSettle(order, QStringLiteral("5")));
    QVERIFY(!order.approved());
    QCOMPARE(order.type(), OrderFileModel::Type::POD);
    // Loading an empty id turns the same editor back into a new record. What the loaded file left
    // behind is replaced by the defaults, approved and without a type.
    QVERIFY(loadAndSettle(order, QString()));
    QVERIFY(order.approved());
    QCOMPARE(order.type(), OrderFileModel::Type::None);
}

// The stand-in takes only key names as types, and "approved" only from a holder
// of "orders_file_approve".
void EditFilesTest::serverFileRules()
{
    // Uploads one order file and one claim file through the editors, then sends updates to them
    // directly, with values the editors themselves would not send.
    const QString order = firstId(QStringLiteral("orders"));
    OrderFileModel file;
    QVERIFY(loadAndSettle(file, QString()));
    file.setForeignKey(order);
    file.setFileName(QStringLiteral("pod.pdf"));
    file.setFileData("%PDF-1.4");
    bool ok = false;
    QVERIFY(saveAndWait(file, &ok));
    QVERIFY2(ok, qPrintable(file.errorText()));
    const QString path = QStringLiteral("orders/%1/files/%2").arg(order, file.itemId());
    // The shown text with its space is refused, and so is the key of a claim file on an order
    // file: each collection has its own set of keys. The third call proves that the path and the
    // headers are right, so the two refusals are about the type.
    QCOMPARE(m_server->callJson("PUT", path, {{"type", "Scale Ticket"}}, admin()).status, 400);
    QCOMPARE(m_server->callJson("PUT", path, {{"type", "ClaimReport"}}, admin()).status, 400);
    QCOMPARE(m_server->callJson("PUT", path, {{"type", "LumperTicket"}}, admin()).status, 200);

    ClaimFileModel claim;
    QVERIFY(loadAndSettle(claim, QString()));
    claim.setForeignKey(firstId(QStringLiteral("claims")));
    claim.setFileName(QStringLiteral("report.pdf"));
    claim.setFileData("%PDF-1.4");
    QVERIFY(saveAndWait(claim, &ok));
    QVERIFY2(ok, qPrintable(claim.errorText()));
    const QString claimPath = QStringLiteral("claims/%1/files/%2").arg(claim.foreignKey(), claim.itemId());
    QCOMPARE(m_server->callJson("PUT", claimPath, {{"type", "ScaleTicket"}}, admin()).status, 400);

    // Rights 29 and 31 (orders: view, edit); with 120 also approving files.
    const auto signInClerk = [this](const QString &rights) {
        // Saves the same clerk with other rights and signs in again, since the headers belong to
        // one sign-in. The user type and the tenant stay the same, so the rights are the one
        // difference between the two calls below.
        m_server->saveUser({{"email", "files.clerk@northwind.example"}, {"password", m_server->demoPassword()},
                            {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                               {"rights", rights}}}}});
        return StandInServer::sessionHeaders(m_server->signIn(QStringLiteral("files.clerk@northwind.example"),
                                                              m_server->demoPassword(), StandInServer::kFreightTenant));
    };
    // Reads the flag back as administrator, independent of the clerk whose rights are being
    // tested.
    const auto approved = [this, &path] {
        return m_server->call("GET", path, {}, admin()).object().value("approved").toBool();
    };
    QVERIFY(approved());
    // The rights are hexadecimal digits of four rights each, counted from the left. The eighth
    // digit covers 28 to 31, and 5 is binary 0101, which sets 29 and 31.
    const QList<StandInServer::Header> clerk = signInClerk(QStringLiteral("00000005"));
    // Without the right the update is not refused: the status is 200, and the flag simply keeps
    // its value. The status alone would not tell that the change was passed over.
    QCOMPARE(m_server->callJson("PUT", path, {{"approved", false}, {"comments", "seen"}}, clerk).status, 200);
    QVERIFY(approved());
    // 8 digits and 22 zeros make 30, so the next digit starts at right 30 * 4 = 120. Its value 8
    // is binary 1000, which sets the first of its four rights, 120.
    const QList<StandInServer::Header> approver = signInClerk(QStringLiteral("00000005") + QString(22, QLatin1Char('0'))
                                                              + QStringLiteral("80"));
    QCOMPARE(m_server->callJson("PUT", path, {{"approved", false}}, approver).status, 200);
    QVERIFY(!approved());
}

// The list starts with an empty entry and keeps a chosen type it does not hold.
void EditFilesTest::documentTypes()
{
    DocumentFileModel document(QStringLiteral("drivers"), QStringLiteral("driver-document-types"));
    // Chosen before the list has arrived and not contained in it. Filling the list must not reset
    // the choice, which the last check of this block looks at.
    document.setDocumentType(QStringLiteral("999"));
    SuggestionsListModel *types = document.documentTypeModel();
    // One row is the empty entry, so a second row means that the server's types are there.
    QTRY_VERIFY(types->rowCount() > 1);
    const QJsonArray gets = m_server->journal(QStringLiteral("driver-document-types"), "GET");
    QCOMPARE(gets.size(), 1);
    QCOMPARE(gets.at(0).toObject().value("query").toString(), QStringLiteral("limit=1000"));
    QCOMPARE(types->data(types->index(0, 0), SuggestionsListModel::ItemIdRole).toString(), QString());
    QCOMPARE(types->data(types->index(0, 0), SuggestionsListModel::TextRole).toString(), QString());
    QCOMPARE(document.documentType(), QStringLiteral("999"));

    // Fetched only after the journal has been read above, so this direct request cannot disturb
    // the count of the model's own requests.
    const StandInServer::Reply reply =
        m_server->call("GET", QStringLiteral("driver-document-types/list?limit=1000"), {}, admin());
    const QJsonArray items = reply.object().value("items").toArray();
    // The server's types follow the empty entry in their own order, so item 0 of the reply is row
    // 1 of the model.
    QCOMPARE(types->rowCount(), items.size() + 1);
    QCOMPARE(types->data(types->index(1, 0), SuggestionsListModel::TextRole).toString(),
             items.at(0).toObject().value("name").toString());
}

// An empty type is no part of the upload form and null in an update.
void EditFilesTest::documentTypeNullInForms()
{
    DocumentFileModel document(QStringLiteral("drivers"), QStringLiteral("driver-document-types"));
    QVERIFY(loadAndSettle(document, QString()));
    const QString parent = firstId(QStringLiteral("drivers"));
    const QString typeId = firstId(QStringLiteral("driver-document-types"));
    document.setForeignKey(parent);
    document.setFileName(QStringLiteral("licence.png"));
    document.setFileData("png bytes");
    document.setDocumentType(typeId);
    bool ok = false;
    QVERIFY(saveAndWait(document, &ok));
    QVERIFY2(ok, qPrintable(document.errorText()));
    const QJsonArray posts = m_server->journal(QStringLiteral("/files"), "POST");
    QCOMPARE(posts.size(), 1);
    QVERIFY(formSummary(posts.at(0).toObject()).contains(QStringLiteral("documentTypeId=") + typeId));

    // A second editor reads the record back. This shows that the type was stored, and that loading
    // it reports the change to a page bound to it.
    DocumentFileModel reader(QStringLiteral("drivers"), QStringLiteral("driver-document-types"));
    reader.setForeignKey(parent);
    QSignalSpy typeChanged(&reader, &DocumentFileModel::documentTypeChanged);
    QVERIFY(loadAndSettle(reader, document.itemId()));
    QCOMPARE(reader.documentType(), typeId);
    QVERIFY(!typeChanged.isEmpty());
    // An empty type is how a chosen type is removed from a stored document.
    reader.setDocumentType(QString());
    QVERIFY(saveAndWait(reader, &ok));
    QVERIFY2(ok, qPrintable(reader.errorText()));
    const QJsonArray puts = m_server->journal(QStringLiteral("/files/") + document.itemId(), "PUT");
    QCOMPARE(puts.size(), 1);
    // A missing key reads as undefined and not as null. The two checks together tell a field sent
    // as null from one that was left out.
    QVERIFY(StandInServer::bodyOf(puts.at(0)).contains("documentTypeId"));
    QVERIFY(StandInServer::bodyOf(puts.at(0)).value("documentTypeId").isNull());
}

// A table bound to a fresh truck's files.
static std::unique_ptr<FilesListHttpModel> truckFiles(const QString &truck)
{
    // Sets the columns before the parent, so the table is complete when it is returned. It still
    // has no rows; tests that need them call selected().
    auto table = std::make_unique<FilesListHttpModel>(QStringLiteral("truck_files"));
    table->initColumns(fileColumns());
    table->setForeignKey(QStringLiteral("trucks"), truck);
    return table;
}

void EditFilesTest::filesTableForeignKey()
{
    FilesListHttpModel table(QStringLiteral("truck_files"));
    table.setForeignKey(QStringLiteral("trucks"), QStringLiteral("12"));
    QCOMPARE(table.path(), QStringLiteral("trucks/12/files"));
    QCOMPARE(table.foreignKeyId(), 12u);
    // A refused id leaves the old binding whole. The collection is not taken over either: the path
    // stays with trucks although drivers was passed. An editor behaves differently and clears its
    // key on "0".
    for (const QString &id : {QStringLiteral("0"), QString(), QStringLiteral("..")}) {
        table.setForeignKey(QStringLiteral("drivers"), id);
        QCOMPARE(table.path(), QStringLiteral("trucks/12/files"));
        QCOMPARE(table.foreignKeyId(), 12u);
    }
}

// Local files and held bytes go up as forms; each success adds and reloads.
void EditFilesTest::filesTableUploads()
{
    const QString truck = firstId(QStringLiteral("trucks"));
    auto table = truckFiles(truck);
    // Checks the model's row and change signals for consistency while the test runs. It is
    // declared after the table and so goes away before it.
    QAbstractItemModelTester tester(table.get());
    QVERIFY(selected(*table));
    // Earlier tests may have left files on this truck, so the new rows are counted from here.
    const int before = table->rowCount();
    QSignalSpy added(table.get(), &FilesListHttpModel::fileAdded);
    QSignalSpy loaded(table.get(), &HttpTableModel::rowsLoaded);
    table->addLocalFile(writeFile(QStringLiteral("licence.pdf"), "%PDF-1.4 licence"));
    // The extra parameters become form fields after the file part, here type=POD.
    table->addFile(QStringLiteral("photo.png"), "held bytes", HttpParams{{QStringLiteral("type"), QStringLiteral("POD")}});
    // The second upload does not wait for the first, so the count is awaited and not the order.
    // The table reloads after the uploads, which can take a little longer than the signals.
    QTRY_COMPARE(added.size(), 2);
    QTRY_COMPARE(table->rowCount(), before + 2);
    const QJsonArray posts = m_server->journal(QStringLiteral("/files"), "POST");
    QCOMPARE(posts.size(), 2);
    // Either request may reach the server first. Each form is joined into one line and the two
    // lines are sorted, so the comparison does not depend on that order.
    QStringList forms{formSummary(posts.at(0).toObject()).join('|'), formSummary(posts.at(1).toObject()).join('|')};
    forms.sort();
    QCOMPARE(forms, (QStringList{
                        "form-data; name=\"file\"; filename=\"licence.pdf\" | application/pdf | %PDF-1.4 licence",
                        "form-data; name=\"file\"; filename=\"photo.png\" | image/png | held bytes|type=POD"}));
}

void EditFilesTest::filesTableFailures()
{
    const QString truck = firstId(QStringLiteral("trucks"));
    auto table = truckFiles(truck);
    QSignalSpy errors(table.get(), &TableModel::error);
    QSignalSpy uploadErrors(table.get(), &FilesListHttpModel::fileUploadError);
    // A file that cannot be opened is reported at once, with its bare name and without the folder.
    // No wait is needed, because nothing is sent.
    table->addLocalFile(m_dir.filePath(QStringLiteral("gone/missing.pdf")));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Can not open file 'missing.pdf'"));

    // The server's refusal comes through fileUploadError, with the file name in front so that the
    // user can tell which of several uploads failed.
    m_server->script("POST", QStringLiteral("trucks/") + truck + QStringLiteral("/files*"),
                     {QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "Bad file"}}}}});
    table->addFile(QStringLiteral("bad.pdf"), "x");
    QVERIFY(uploadErrors.wait(10000));
    QVERIFY2(uploadErrors.at(0).at(0).toString().startsWith(QStringLiteral("bad.pdf: ")),
             qPrintable(uploadErrors.at(0).at(0).toString()));

    // Ids the path check refuses send nothing.
    for (const QString &id : {QStringLiteral("0"), QStringLiteral(".."), QString()}) {
        table->deleteFile(id);
        table->saveFile(id, m_dir.filePath(QStringLiteral("never.pdf")));
        table->sendFile(id);
    }
    // One error from the missing file and three for each of the three ids: 1 + 3 * 3 = 10. The
    // refused upload is not among them, as it has its own signal.
    QCOMPARE(errors.size(), 10);
    // A refused sendFile() must not leave the table waiting, since no reply will come to end the
    // wait.
    QVERIFY(!table->waitForFile());
    QCOMPARE(m_server->journal(QStringLiteral("/files"), "DELETE").size(), 0);
    QCOMPARE(m_server->journal(QStringLiteral("/files"), "HEAD").size(), 0);
    // No download took place either: saveFile() with a refused id does not create the target.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
}

void EditFilesTest::filesTableSaveDeleteSend()
{
    const QString truck = firstId(QStringLiteral("trucks"));
    auto table = truckFiles(truck);
    QSignalSpy added(table.get(), &FilesListHttpModel::fileAdded);
    // The quotes in the name are there for the link further down, where they have to be escaped.
    table->addFile(QStringLiteral("bol \"7\".pdf"), "%PDF-1.4 bol");
    QVERIFY(added.wait(10000));
    const QString id = QString::number(added.at(0).at(0).toUInt());
    QSignalSpy errors(table.get(), &TableModel::error);

    // Saved to disk; an unwritable target or an empty download is reported.
    const QString target = m_dir.filePath(QStringLiteral("saved.pdf"));
    table->saveFile(id, target);
    // "%PDF-1.4 bol" is 12 bytes long. The download ends some time later, so the size is polled;
    // each try builds a new QFileInfo, because one object keeps the size it read first.
    QTRY_COMPARE(QFileInfo(target).size(), qint64(12));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("%PDF-1.4 bol"));
    // The folder does not exist, so the downloaded bytes cannot be stored. The message carries the
    // bare file name.
    table->saveFile(id, m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Can not write file 'x.pdf'"));
    const QString filePath = QStringLiteral("trucks/%1/files/%2/file").arg(truck, id);
    // A scripted download without content, for an id the truck does not have. An empty reply
    // counts as a failed write, so the user is not left with an empty file that looks like a good
    // copy.
    m_server->script("GET", QStringLiteral("trucks/%1/files/9999/file").arg(truck), {QJsonObject{{"bodyBase64", ""}, {"contentType", "application/pdf"}}});
    table->saveFile(QStringLiteral("9999"), m_dir.filePath(QStringLiteral("empty.pdf")));
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.at(1).at(0).toString(), QStringLiteral("Can not write file 'empty.pdf'"));

    // As an e-mail link: the name, the relative path and the size; waitForFile meanwhile.
    QSignalSpy urls(table.get(), &FilesListHttpModel::addUrl);
    QSignalSpy waiting(table.get(), &FilesListHttpModel::waitForFileChanged);
    table->sendFile(id);
    // The flag is already on when sendFile() returns, so a page can show that it is busy before
    // the reply arrives.
    QVERIFY(table->waitForFile());
    QVERIFY(urls.wait(10000));
    // Quotes are replaced by %22, so the name becomes bol %227%22.pdf. The space stays as it is.
    QCOMPARE(urls.at(0).at(0).toString(), QStringLiteral("bol \"7\".pdf").replace('"', QStringLiteral("%22")));
    QCOMPARE(urls.at(0).at(1).toString(), filePath);
    QCOMPARE(urls.at(0).at(2).toUInt(), 12u);
    QTRY_VERIFY(!table->waitForFile());
    // Two changes, on and off again. More would make a page flicker, fewer would leave it waiting.
    QCOMPARE(waiting.size(), 2);

    // A binding on waitForFile follows its source until a write replaces it.
    QProperty<bool> source(true);
    // The binding reads the local property by reference, so it must not be evaluated after that
    // property is gone. The write further down removes the binding long before the function ends.
    table->bindableWaitForFile().setBinding([&source] { return source.value(); });
    QVERIFY(table->waitForFile());
    source = false;
    QVERIFY(!table->waitForFile());
    // A direct write takes the binding off. From here on the source no longer has any say, and the
    // value stays at true.
    table->setWaitForFile(true);
    source = false;
    QVERIFY(table->waitForFile());
    table->setWaitForFile(false);

    QSignalSpy loaded(table.get(), &HttpTableModel::rowsLoaded);
    table->deleteFile(id);
    QVERIFY(loaded.wait(10000));
    // Checked on the server itself: the record is gone, not just the row in the table.
    QCOMPARE(m_server->call("GET", QStringLiteral("trucks/%1/files/%2").arg(truck, id), {}, admin()).status, 404);
    // Deleting a file that no longer exists is reported as an error and not passed over.
    table->deleteFile(id);
    QVERIFY(errors.wait(10000));
}

// Only the signals of the table's latest print task count.
void EditFilesTest::filesTablePrinting()
{
    FakePrintEngine engine;
    // The engine is set for the whole program but lives on this function's stack, so the instance
    // is set back to null at the end. A table used later would otherwise reach a destroyed engine.
    PrintEngine::setInstance(&engine);
    FilesListHttpModel table(QStringLiteral("truck_files"));
    QVERIFY(table.printerAvailable());
    QSignalSpy errors(&table, &TableModel::error);
    // The tasks get the ids 1, 2 and 3 in the order of the calls. While a task has not started,
    // printing is switched off.
    table.printFile("first");
    QVERIFY(!table.printEnabled());
    table.printFile("second");
    // Task 1 has been replaced by task 2, so its failure neither switches printing on again nor
    // reports an error.
    emit engine.finished(1, false);
    QVERIFY(!table.printEnabled());
    QCOMPARE(errors.size(), 0);
    // The start of the latest task is enough to allow the next print; the table does not wait for
    // its end.
    emit engine.started(2);
    QVERIFY(table.printEnabled());
    table.printFile("third");
    // A task may fail without ever having started. That also switches printing on again, and this
    // time the failure is reported.
    emit engine.finished(3, false);
    QVERIFY(table.printEnabled());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Printing failed!"));
    PrintEngine::setInstance(nullptr);
}

// Same names become copies; folder parts are dropped; names that leave no file
// and empty downloads are that entry's errors; nothing lands outside the folder.
void EditFilesTest::exportCopies()
{
    const QString truck = QStringLiteral("1");
    const QString files = QStringLiteral("trucks/%1/files").arg(truck);
    QJsonArray items;
    // Three equal names with an ending, two without one, folder parts in both notations, two names
    // that leave nothing to write, and a file whose download is empty. The position gives the id:
    // 100 for the first up to 109 for empty.pdf.
    const QStringList names{"x.pdf", "x.pdf", "x.pdf", "notes", "notes", "../../escape.pdf", "a\\b\\win.pdf", "..", "", "empty.pdf"};
    for (int i = 0; i < names.size(); ++i) {
        items.append(QJsonObject{{"id", 100 + i}, {"name", names.at(i)}, {"date", "2026-01-01T00:00:00Z"}});
        // Each entry gets its own scripted download, so the files need not exist on the server.
        // Just empty.pdf answers without content.
        m_server->script("GET", QStringLiteral("%1/%2/file").arg(files).arg(100 + i),
                         {QJsonObject{{"bodyBase64", QString::fromLatin1(names.at(i) == "empty.pdf" ? QByteArray() : QByteArray("data").toBase64())},
                                      {"contentType", "application/octet-stream"}}});
    }
    m_server->script("GET", files + QStringLiteral("/list"), {QJsonObject{{"body", QJsonObject{{"items", items}, {"total", items.size()}}}}});
    auto table = truckFiles(truck);
    QVERIFY(selected(*table));
    QCOMPARE(table->rowCount(), names.size());

    // The export folder lies inside another temporary folder of its own. A file written one level
    // too high lands there, where the check on the parent finds it.
    QTemporaryDir parent;
    const QString dir = parent.filePath(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(dir));
    QSignalSpy finished(table.get(), &FilesListHttpModel::finished);
    QSignalSpy exportErrors(table.get(), &FilesListHttpModel::exportFilesError);
    QSignalSpy progress(table.get(), &FilesListHttpModel::progressValueChanged);
    table->exportFiles(dir);
    // Known as soon as the export starts, before the first download is back, so a progress bar has
    // its full range from the beginning.
    QCOMPARE(table->progressMaximum(), names.size());
    QVERIFY(finished.wait(10000));
    // Entries that fail count as handled too: the value reaches 10 although only 7 files are
    // written.
    QCOMPARE(table->progressValue(), names.size());
    // The copy mark goes between the name and its ending, and the number starts with the second
    // copy: x.pdf, x - Copy.pdf, x - Copy (2).pdf. A name without an ending keeps the dot, which
    // gives "notes - Copy.".
    QCOMPARE(folderNames(dir), (QStringList{"escape.pdf", "notes", "notes - Copy.", "win.pdf", "x - Copy (2).pdf",
                                            "x - Copy.pdf", "x.pdf"}));
    QCOMPARE(folderNames(parent.path()), QStringList());
    // The failures are collected and reported in one signal, one line each. The id in a line is
    // what tells the entries apart when the name is empty or only dots.
    QCOMPARE(exportErrors.size(), 1);
    QCOMPARE(exportErrors.at(0).at(0).toString().split('\n'),
             (QStringList{"..: error opening file for writing with ID 107.", ": error opening file for writing with ID 108.",
                          "empty.pdf: error opening file for writing with ID 109."}));
    // Lets waiting events run once, so that a second finished signal queued by mistake would be
    // seen.
    QTest::qWait(0);
    QCOMPARE(finished.size(), 1);
}

// Downloads go one after the other; cancel during one ends the export once,
// when that download has been handled (its file is still written).
void EditFilesTest::exportOneAtATimeAndCancel()
{
    const QString files = QStringLiteral("trucks/1/files");
    QJsonArray items;
    // Each download takes at least 150 ms, which leaves time to cancel in the middle of one.
    for (int i = 0; i < 4; ++i) {
        items.append(QJsonObject{{"id", 200 + i}, {"name", QStringLiteral("f%1.txt").arg(i)}, {"date", "2026-01-01T00:00:00Z"}});
        m_server->script("GET", QStringLiteral("%1/%2/file").arg(files).arg(200 + i),
                         {QJsonObject{{"bodyBase64", QString::fromLatin1(QByteArray("data").toBase64())}, {"delayMs", 150},
                                      {"contentType", "text/plain"}}});
    }
    m_server->script("GET", files + QStringLiteral("/list"), {QJsonObject{{"body", QJsonObject{{"items", items}, {"total", 4}}}}});
    auto table = truckFiles(QStringLiteral("1"));
    QVERIFY(selected(*table));
    QTemporaryDir dir;
    QSignalSpy finished(table.get(), &FilesListHttpModel::finished);
    QSignalSpy progress(table.get(), &FilesListHttpModel::progressValueChanged);
    table->exportFiles(dir.path());
    // After the second download's reply, cancel while the third is under way.
    QTRY_COMPARE(table->progressValue(), 2);
    // A value of 2 means that two files are done, and the third request in the journal means that
    // the next one is under way. Both conditions together place the cancel inside the third
    // download.
    QTRY_COMPARE(downloads(*m_server).size(), 3);
    table->cancel();
    // cancel() does not end the export itself. It stops when the running download has come back,
    // so finished arrives later and f2.txt is complete.
    QCOMPARE(finished.size(), 0);
    QVERIFY(finished.wait(10000));
    QCOMPARE(table->progressValue(), 3);
    QCOMPARE(folderNames(dir.path()), (QStringList{"f0.txt", "f1.txt", "f2.txt"}));
    const QStringList gets = downloads(*m_server);
    QCOMPARE(gets.size(), 3);
    // The requests have the ids 200, 201 and 202 in this order, which is the order of the rows.
    for (int i = 0; i < gets.size(); ++i)
        QVERIFY(gets.at(i).endsWith(QStringLiteral("/%1/file").arg(200 + i)));
    // Twice the delay of one download: time enough for a fourth request or a second finished
    // signal to show up.
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(downloads(*m_server).size(), 3);
}

// Without a shown "name" column or rows an export only finishes.
void EditFilesTest::exportNothingToDo()
{
    const QString files = QStringLiteral("trucks/1/files");
    m_server->script("GET", files + QStringLiteral("/list"), {QJsonObject{{"body", QJsonObject{{"items", QJsonArray()}, {"total", 0}}}}});
    auto table = truckFiles(QStringLiteral("1"));
    QVERIFY(selected(*table));
    QSignalSpy finished(table.get(), &FilesListHttpModel::finished);
    QSignalSpy exportErrors(table.get(), &FilesListHttpModel::exportFilesError);
    table->exportFiles(m_dir.path());
    // With nothing to fetch the export ends inside the call, so no wait is needed. A page that
    // waits for finished gets it in this case too.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(exportErrors.size(), 0);
    // With no export under way, cancel() does nothing and sends no second finished signal.
    table->cancel();
    QCOMPARE(finished.size(), 1);
}

// The folder may come as a path or as the "file:" URL of a folder dialog; the
// checked files are exported, or every file when none is checked, and the export says so.
void EditFilesTest::exportCheckedIntoFolderUrl_data()
{
    // "asUrl" picks the form in which the folder is passed, "checked" holds the rows to tick, and
    // "written" the files that must be in the folder afterwards.
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("url, none checked") << true << QList<int>{} << QStringList{"a.pdf", "b.pdf", "c.pdf"};
    QTest::newRow("url, two checked") << true << QList<int>{0, 2} << QStringList{"a.pdf", "c.pdf"};
    QTest::newRow("path, one checked") << false << QList<int>{1} << QStringList{"b.pdf"};
}

void EditFilesTest::exportCheckedIntoFolderUrl()
{
    QFETCH(bool, asUrl);
    QFETCH(QList<int>, checked);
    QFETCH(QStringList, written);
    const QString files = QStringLiteral("trucks/1/files");
    QJsonArray items;
    const QStringList names{"a.pdf", "b.pdf", "c.pdf"};
    for (int i = 0; i < names.size(); ++i) {
        items.append(QJsonObject{{"id", 300 + i}, {"name", names.at(i)}, {"date", "2026-01-01T00:00:00Z"}});
        // The content of each file is its own name, so a file that was stored under the wrong name
        // is found when it is read back.
        m_server->script("GET", QStringLiteral("%1/%2/file").arg(files).arg(300 + i),
                         {QJsonObject{{"bodyBase64", QString::fromLatin1(names.at(i).toUtf8().toBase64())},
                                      {"contentType", "application/pdf"}}});
    }
    m_server->script("GET", files + QStringLiteral("/list"), {QJsonObject{{"body", QJsonObject{{"items", items}, {"total", 3}}}}});
    auto table = truckFiles(QStringLiteral("1"));
    QVERIFY(selected(*table));
    // Rows can be ticked only after the table has loaded them.
    for (int row : checked)
        table->setChecked(row, true);
    QTemporaryDir dir;
    QSignalSpy finished(table.get(), &FilesListHttpModel::finished);
    QSignalSpy exportErrors(table.get(), &FilesListHttpModel::exportFilesError);
    QSignalSpy exported(table.get(), &FilesListHttpModel::filesExported);
    table->exportFiles(asUrl ? QUrl::fromLocalFile(dir.path()).toString() : dir.path());
    QVERIFY(finished.wait(10000));
    QVERIFY2(exportErrors.isEmpty(), qPrintable(exportErrors.value(0).value(0).toString()));
    QCOMPARE(folderNames(dir.path()), written);
    for (const QString &name : written) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), name.toUtf8());
    }
    QCOMPARE(exported.size(), 1);
    // Counts the files written, and names the folder in the notation of the platform, even when it
    // was passed as a URL.
    QCOMPARE(exported.at(0).at(0).toInt(), written.size());
    QCOMPARE(exported.at(0).at(1).toString(), QDir::toNativeSeparators(dir.path()));
    m_server->clearScripts();
}

void EditFilesTest::viewerButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("prev");
    // With an empty list nextVisible is true while showButtons is false, so a page has to look at
    // showButtons first.
    QTest::newRow("empty") << 0 << 0 << false << true << false;
    QTest::newRow("one") << 1 << 0 << false << false << false;
    QTest::newRow("first of three") << 3 << 0 << true << true << false;
    QTest::newRow("middle") << 3 << 1 << true << true << true;
    QTest::newRow("last") << 3 << 2 << true << false << true;
}

void EditFilesTest::viewerButtons()
{
    QFETCH(int, count);
    QFETCH(int, index);
    FilesViewerController viewer;
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(i + 1);
    // The values are set and read by property name, the way a QML page does it, and showButtons in
    // addition through its getter.
    viewer.setProperty("idList", ids);
    viewer.setProperty("currentIndex", index);
    QCOMPARE(viewer.property("showButtons").toBool(), count > 1);
    QTEST(viewer.showButtons(), "buttons");
    QTEST(viewer.property("nextVisible").toBool(), "next");
    QTEST(viewer.property("prevVisible").toBool(), "prev");
}

// Files are fetched by id in list order; a reply for an id no longer current is dropped.
void EditFilesTest::viewerStepping()
{
    const QString truck = firstId(QStringLiteral("trucks"));
    auto table = truckFiles(truck);
    QSignalSpy added(table.get(), &FilesListHttpModel::fileAdded);
    // The uploads wait for each other, so the first fileAdded belongs to one.pdf and the second to
    // two.txt. The id list below depends on that.
    table->addFile(QStringLiteral("one.pdf"), "%PDF one");
    QVERIFY(added.wait(10000));
    table->addFile(QStringLiteral("two.txt"), "two");
    QVERIFY(added.wait(10000));

    FilesViewerController viewer;
    viewer.setPath(table->path());
    viewer.setIdList({QString::number(added.at(0).at(0).toUInt()), QString::number(added.at(1).at(0).toUInt())});
    QSignalSpy shown(&viewer, &FilesViewerController::showFile);
    QSignalSpy buttons(&viewer, &FilesViewerController::updateButtons);
    viewer.viewFile();
    // The buttons are updated when the request is sent, not when the file arrives, so the user can
    // step on without waiting for a slow file.
    QCOMPARE(buttons.size(), 1); // right after sending
    QCOMPARE(shown.size(), 0);
    QVERIFY(shown.wait(10000));
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("one.pdf"));
    QCOMPARE(shown.at(0).at(1).toByteArray(), QByteArray("%PDF one"));

    // Stepping on before the reply: only the second file is shown.
    viewer.setCurrentIndex(0);
    // Two requests are under way at once here. moveNext() fetches the second file by itself, and
    // the reply for the first no longer matches the current id.
    viewer.viewFile();
    viewer.moveNext();
    QCOMPARE(viewer.currentIndex(), 1);
    QVERIFY(shown.wait(10000));
    // Gives the reply that must be dropped time to arrive. The total of 2 is one file from the
    // first view and one from this step.
    QTest::qWait(100);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).at(0).toString(), QStringLiteral("two.txt"));
    // Stepping stops at both ends of the list; it does not wrap around.
    viewer.moveNext();
    QCOMPARE(viewer.currentIndex(), 1);
    viewer.movePrev();
    viewer.movePrev();
    QCOMPARE(viewer.currentIndex(), 0);

    // Photos carry no name; bytes the caller has are shown as they are.
    viewer.viewFile(QByteArray("held"), QStringLiteral("held.png"));
    QCOMPARE(shown.last().at(0).toString(), QStringLiteral("held.png"));
    const int before = shown.size();
    viewer.viewFile(QByteArray(), QStringLiteral("none.png"));
    QCOMPARE(shown.size(), before);
    QSignalSpy errors(&viewer, &FilesViewerController::error);
    viewer.setIdList({QStringLiteral("999999")});
    viewer.setCurrentIndex(0);
    viewer.viewFile();
    QVERIFY(errors.wait(10000));
}

// The edited file replaces the stored one of the id shown, named "g_.<name>";
// an index outside the list sends nothing.
void EditFilesTest::viewerUpdate()
{
    const QString truck = firstId(QStringLiteral("trucks"));
    auto table = truckFiles(truck);
    QSignalSpy added(table.get(), &FilesListHttpModel::fileAdded);
    table->addFile(QStringLiteral("invoice.pdf"), "%PDF old");
    QVERIFY(added.wait(10000));
    const QString id = QString::number(added.at(0).at(0).toUInt());

    FilesViewerController viewer;
    viewer.setPath(table->path());
    // The file to replace is the second entry, so the index in the updated signal and the id in
    // the path differ from what a viewer stuck at the first entry would use.
    viewer.setIdList({QStringLiteral("1"), id});
    viewer.setCurrentIndex(1);
    QSignalSpy updated(&viewer, &FilesViewerController::updated);
    QSignalSpy errors(&viewer, &FilesViewerController::error);
    // Nothing has been viewed yet. In this case currentIndex decides which file is replaced.
    viewer.updateFile("%PDF new", QStringLiteral("invoice.pdf"));
    QVERIFY(updated.wait(10000));
    QCOMPARE(updated.at(0).at(0).toInt(), 1);
    const QJsonArray puts = m_server->journal(QStringLiteral("/files/") + id, "PUT");
    QCOMPARE(puts.size(), 1);
    QCOMPARE(formSummary(puts.at(0).toObject()),
             QStringList{"form-data; name=\"file\"; filename=\"g_.invoice.pdf\" | application/pdf | %PDF new"});
    const StandInServer::Reply content =
        m_server->call("GET", QStringLiteral("%1/%2/file").arg(table->path(), id), {}, admin());
    QCOMPARE(content.body, QByteArray("%PDF new"));

    // The nearest values outside a list of two entries, one on each side. Both end in an error,
    // and the count of PUT requests stays at one.
    for (int index : {2, -1}) {
        viewer.setCurrentIndex(index);
        viewer.updateFile("x", QStringLiteral("x.pdf"));
    }
    QCOMPARE(errors.size(), 2);
    QCOMPARE(m_server->journal(QStringLiteral("/files"), "PUT").size(), 1);
}

// A step moves currentIndex before the next file arrives: the edit still goes to
// the file on screen, and empty bytes are never sent.
void EditFilesTest::viewerUpdateAfterStep()
{
    const QString truck = firstId(QStringLiteral("trucks"));
    auto table = truckFiles(truck);
    QSignalSpy added(table.get(), &FilesListHttpModel::fileAdded);
    table->addFile(QStringLiteral("a.png"), imageBytes("PNG"));
    QVERIFY(added.wait(10000));
    table->addFile(QStringLiteral("b.png"), imageBytes("PNG"));
    QVERIFY(added.wait(10000));
    const QString first = QString::number(added.at(0).at(0).toUInt());
    const QString second = QString::number(added.at(1).at(0).toUInt());

    FilesViewerController viewer;
    viewer.setPath(table->path());
    viewer.setIdList({first, second});
    QSignalSpy shown(&viewer, &FilesViewerController::showFile);
    QSignalSpy updated(&viewer, &FilesViewerController::updated);
    QSignalSpy errors(&viewer, &FilesViewerController::error);
    viewer.viewFile();
    QVERIFY(shown.wait(10000));
    // Holds back the second file for 400 ms. Until then currentIndex is already 1 while the first
    // file is still on screen, which is the state the next lines need. The delay has to outlast
    // the update below, because the later wait for showFile looks for a signal still to come.
    m_server->script("GET", QStringLiteral("%1/%2/file").arg(table->path(), second),
                     {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    viewer.moveNext();
    QCOMPARE(viewer.currentIndex(), 1);
    // Refused on the spot, with one error and no request; the stored file keeps its content.
    viewer.updateFile(QByteArray(), QStringLiteral("a.png"));
    QCOMPARE(errors.size(), 1);
    viewer.updateFile("edited", QStringLiteral("a.png"));
    QVERIFY(updated.wait(10000));
    // The signal carries the position of the file that was replaced, not the current one, so a
    // page refreshes the right entry.
    QCOMPARE(updated.at(0).at(0).toInt(), 0);
    QCOMPARE(m_server->journal(QStringLiteral("/files/") + first, "PUT").size(), 1);
    QCOMPARE(m_server->journal(QStringLiteral("/files/") + second, "PUT").size(), 0);

    // Once the second file is there, it is the one replaced.
    QVERIFY(shown.wait(10000));
    viewer.updateFile("edited too", QStringLiteral("b.png"));
    QVERIFY(updated.wait(10000));
    QCOMPARE(updated.at(1).at(0).toInt(), 1);
    QCOMPARE(m_server->journal(QStringLiteral("/files/") + second, "PUT").size(), 1);
    QCOMPARE(errors.size(), 1);
}

// Bytes the page hands in without an id (a company's image) go back to the
// viewer's path itself; with no path, or nothing shown, nothing is sent.
void EditFilesTest::viewerUpdateHandedBytes_data()
{
    // "withPath" and "shown" are the two conditions for sending, and "sent" is true only where
    // both hold.
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("sent");
    QTest::newRow("to its own address") << true << true << true;
    QTest::newRow("no path") << false << true << false;
    QTest::newRow("nothing shown") << true << false << false;
}

void EditFilesTest::viewerUpdateHandedBytes()
{
    QFETCH(bool, withPath);
    QFETCH(bool, shown);
    QFETCH(bool, sent);
    const QString path = QStringLiteral("companies/%1/config-files/company-logo").arg(firstId(QStringLiteral("companies")));
    const QByteArray edited = imageBytes("PNG");
    FilesViewerController viewer;
    if (withPath)
        viewer.setPath(path);
    QSignalSpy updated(&viewer, &FilesViewerController::updated);
    QSignalSpy errors(&viewer, &FilesViewerController::error);
    if (shown)
        viewer.viewFile(QByteArrayLiteral("the logo on screen"), QStringLiteral("logo.png"));
    // Taken before the edit, so the checks below count the requests this edit causes.
    const qsizetype puts = m_server->journal(path, "PUT").size();
    viewer.updateFile(edited, QStringLiteral("logo.png"));
    // The refusal comes within the call: one error and no new request.
    if (!sent) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("There is no file to replace."));
        QCOMPARE(m_server->journal(path, "PUT").size(), puts);
        return;
    }
    QVERIFY(updated.wait(10000));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(m_server->journal(path, "PUT").size(), puts + 1);
    // Read back from the same path the viewer was given: without an id, the path itself is the
    // address of the file.
    QCOMPARE(m_server->call("GET", path, {}, admin()).body, edited);
}

void EditFilesTest::photoFormats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("jpeg") << imageBytes("JPEG") << "a.jpg" << true;
    QTest::newRow("png") << imageBytes("PNG") << "a.png" << true;
    QTest::newRow("jpeg named png") << imageBytes("JPEG") << "photo.png" << true;
    // The length is given because the data contains zero bytes. Without it the array would end at
    // the first one, after 7 of the 14 bytes.
    QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14) << "a.gif" << false;
    QTest::newRow("pdf") << QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n") << "a.jpg" << false;
    QTest::newRow("empty") << QByteArray() << "a.jpg" << false;
}

// Photos are told by their bytes, not their names.
void EditFilesTest::photoFormats()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // The check is tested alone first and then through the table, which has to come to the same
    // decision.
    QCOMPARE(PhotosHttpModel::isSupportedPhoto(bytes), accepted);
    PhotosHttpModel photos(QStringLiteral("claim_photos"));
    photos.setForeignKey(QStringLiteral("claims"), firstId(QStringLiteral("claims")));
    QSignalSpy added(&photos, &PhotosHttpModel::fileAdded);
    QSignalSpy errors(&photos, &TableModel::error);
    photos.addLocalPhoto(writeFile(name, bytes));
    if (accepted) {
        QVERIFY(added.wait(10000));
        const QJsonArray posts = m_server->journal(QStringLiteral("/photos"), "POST");
        QCOMPARE(posts.size(), 1);
        // The file goes up under its own name, also when the ending does not fit the content, as
        // with a JPEG called photo.png.
        QVERIFY(formParts(posts.at(0).toObject()).at(0).disposition.contains("filename=\"" + name.toUtf8() + "\""));
    } else {
        // The refusal needs no server and is there when the call returns.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Not supported photo format"));
        QVERIFY(m_server->journal(QStringLiteral("/photos")).isEmpty());
    }
}

// Every row's thumbnail is asked for at once and matched by photo id; event 1141
// for a photo of this table refreshes it, other tables' events change nothing.
void EditFilesTest::photoThumbnailsAndEvents()
{
    const QString claim = firstId(QStringLiteral("claims"));
    PhotosHttpModel photos(QStringLiteral("claim_photos"));
    QAbstractItemModelTester tester(&photos);
    photos.setForeignKey(QStringLiteral("claims"), claim);
    QCOMPARE(photos.path(), QStringLiteral("claims/%1/photos").arg(claim));
    QSignalSpy added(&photos, &PhotosHttpModel::fileAdded);
    photos.addPhoto(QStringLiteral("one.png"), imageBytes("PNG"));
    QVERIFY(added.wait(10000));
    photos.addPhoto(QStringLiteral("two.jpg"), imageBytes("JPEG"));
    QVERIFY(added.wait(10000));
    QTRY_VERIFY(photos.rowCount() >= 2);
    m_server->clearJournal();

    QVERIFY(selected(photos));
    const int rows = photos.rowCount();
    // Thumbnails already fetched come from the media cache.
    for (int row = 0; row < rows; ++row)
        QTRY_VERIFY(photos.data(photos.index(row, 0), PhotosHttpModel::PhotoRole).isValid());
    const QString id = photos.data(photos.index(0, 0), PhotosHttpModel::IdRole).toString();
    // Thumbnail requests of the loads after each upload may still be under way.
    QTest::qWait(300);
    // The number of requests so far is the starting point. The event below must add exactly one.
    const int requested = int(thumbnailRequests(*m_server).size());
    QVERIFY(!QImage::fromData(photos.data(photos.index(0, 0), PhotosHttpModel::PhotoRole).toByteArray()).isNull());
    QCOMPARE(photos.data(photos.index(0, 0), PhotosHttpModel::TypeRole).toInt(), int(PhotosHttpModel::OnlyPhoto));
    QCOMPARE(photos.roleNames().value(PhotosHttpModel::IdRole), QByteArray("photoId"));

    QSignalSpy changed(&photos, &QAbstractItemModel::dataChanged);
    // Four events, of which only the last may have an effect: the first has the path of another
    // table with the same photo id, the second has no path, the third no id. If one of these were
    // accepted as well, the count would rise by more than one.
    m_server->pushEvent(1141, {{"url", "trucks/1/photos/" + id}, {"id", id}});
    m_server->pushEvent(1141, {{"id", id}});
    m_server->pushEvent(1141, {{"url", QStringLiteral("claims/%1/photos/%2").arg(claim, id)}});
    m_server->pushEvent(1141, {{"url", QStringLiteral("claims/%1/photos/%2").arg(claim, id)}, {"id", id}});
    QTRY_COMPARE(thumbnailRequests(*m_server).size(), requested + 1);
    QCOMPARE(thumbnailRequests(*m_server).last(), QStringLiteral("claims/%1/photos/%2/photoThumb").arg(claim, id));
    QTRY_VERIFY(!changed.isEmpty());
    // Just the picture is reported as changed, so a view does not need to read the other roles of
    // the row again.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{PhotosHttpModel::PhotoRole});
    // A moment for requests that should not come; the count must still be the same afterwards.
    QTest::qWait(200);
    QCOMPARE(thumbnailRequests(*m_server).size(), requested + 1);

    // Saved to disk as the photo's bytes.
    const QString target = m_dir.filePath(QStringLiteral("saved.jpg"));
    photos.savePhoto(id, target);
    QTRY_VERIFY(QFileInfo(target).size() > 0);
    QSignalSpy errors(&photos, &TableModel::error);
    photos.savePhoto(id, m_dir.filePath(QStringLiteral("missing/dir/x.jpg")));
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Can not write file 'x.jpg'"));
}

// Rows whose id is no decimal number get no thumbnail request; they stay without one.
void EditFilesTest::photoRowsWithoutNumbers()
{
    const QString list = QStringLiteral("claims/1/photos/list");
    // The ids are a word, a zero and a real number. The format field is filled in all three rows,
    // so the id is what decides about the request.
    m_server->script("GET", list, {QJsonObject{{"body", QJsonObject{{"items", QJsonArray{
                                                                          QJsonObject{{"id", "abc"}, {"format", "jpg"}},
                                                                          QJsonObject{{"id", "0"}, {"format", "jpg"}},
                                                                          QJsonObject{{"id", 7}, {"format", "png"}}}},
                                                                      {"total", 3}}}}});
    m_server->script("GET", QStringLiteral("claims/1/photos/7/photoThumb"),
                     {QJsonObject{{"bodyBase64", QString::fromLatin1(imageBytes("JPEG").toBase64())}, {"contentType", "image/jpeg"}}});
    PhotosHttpModel photos(QStringLiteral("claim_photos"));
    QAbstractItemModelTester tester(&photos);
    photos.setForeignKey(QStringLiteral("claims"), QStringLiteral("1"));
    QVERIFY(selected(photos));
    QCOMPARE(photos.rowCount(), 3);
    // Waiting for the third picture also gives requests for the other two rows time to reach the
    // journal, where they would be seen.
    QTRY_VERIFY(photos.data(photos.index(2, 0), PhotosHttpModel::PhotoRole).isValid());
    QCOMPARE(thumbnailRequests(*m_server), QStringList{"claims/1/photos/7/photoThumb"});
    QVERIFY(!photos.data(photos.index(0, 0), PhotosHttpModel::PhotoRole).isValid());
    // A row past the end gives an invalid value instead of reading beyond the list.
    QVERIFY(!photos.data(photos.index(5, 0), PhotosHttpModel::IdRole).isValid());
}

void EditFilesTest::vehicleInspectionComments()
{
    const QString list = QStringLiteral("vehicle-inspections/1/photos/list");
    m_server->script("GET", list, {QJsonObject{{"body", QJsonObject{{"items", QJsonArray{QJsonObject{
                                                                          {"id", 9}, {"format", "jpg"}, {"comments", "dent"}}}},
                                                                      {"total", 1}}}}});
    VehicleInspectionPhotosModel photos;
    // The comment takes a column of its own here, number 2, and the picture comes after it. The
    // cell below is the comment's.
    QCOMPARE(photos.photoColumn(), 3);
    photos.setForeignKey(QStringLiteral("vehicle-inspections"), QStringLiteral("1"));
    QVERIFY(selected(photos));
    const QModelIndex cell = photos.index(0, 2);
    QCOMPARE(photos.data(cell, VehicleInspectionPhotosModel::CommentRole).toString(), QStringLiteral("dent"));
    QCOMPARE(photos.data(cell, VehicleInspectionPhotosModel::TypeRole).toInt(), int(PhotosHttpModel::PhotoWithComment));
    QCOMPARE(photos.roleNames().value(VehicleInspectionPhotosModel::CommentRole), QByteArray("comment"));
    QSignalSpy changed(&photos, &QAbstractItemModel::dataChanged);
    QVERIFY(photos.setData(cell, QStringLiteral("scratch"), VehicleInspectionPhotosModel::CommentRole));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{VehicleInspectionPhotosModel::CommentRole});
    QCOMPARE(photos.data(cell, VehicleInspectionPhotosModel::CommentRole).toString(), QStringLiteral("scratch"));
    // Writing the value that is already there returns false and sends no signal, so a view is not
    // repainted for nothing.
    QVERIFY(!photos.setData(cell, QStringLiteral("scratch"), VehicleInspectionPhotosModel::CommentRole));
    QCOMPARE(changed.size(), 1);
}

void EditFilesTest::documentsUnbound()
{
    DocumentsListModel documents(QStringLiteral("driver-document-types"));
    // Zero and an empty id leave the model without a driver, so it has no path for files.
    documents.setForeignKey(QStringLiteral("drivers"), QStringLiteral("0"));
    documents.setForeignKey(QStringLiteral("drivers"), QString());
    QCOMPARE(documents.filesPath(), QString());
    QSignalSpy finished(&documents, &DocumentsListModel::finished);
    documents.select();
    // The answer comes inside select(): finished with false and no request. A page that waits for
    // the signal is not left hanging.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(m_server->journal(QStringLiteral("documents")).isEmpty());
    documents.setForeignKey(QStringLiteral("drivers"), QStringLiteral("12"));
    QCOMPARE(documents.filesPath(), QStringLiteral("drivers/12/files"));
    // The id is kept as text here, while the files table gives its foreign key as a number.
    QCOMPARE(documents.foreignKeyId(), QStringLiteral("12"));
}

// Loads the list and tells whether it succeeded. The result in the signal is read only if the
// signal came at all, because a timeout leaves the spy empty.
static bool documentsSelected(DocumentsListModel &documents)
{
    QSignalSpy finished(&documents, &DocumentsListModel::finished);
    documents.select();
    return finished.wait(10000) && finished.at(0).at(0).toBool();
}

// Every action on a driver's document types, in place, against the stand-in.
void EditFilesTest::documentActions()
{
    const QString driver = firstId(QStringLiteral("drivers"));
    DocumentsListModel documents(QStringLiteral("driver-document-types"));
    QAbstractItemModelTester tester(&documents);
    documents.setForeignKey(QStringLiteral("drivers"), driver);
    QVERIFY(documentsSelected(documents));
    QCOMPARE(m_server->journal(QStringLiteral("driver-document-types/%1/documents/list").arg(driver), "GET").size(), 1);
    // The rows at the start are the visible types alone, and hidden ones are counted apart. The
    // numbers below are built from these two.
    const int start = documents.rowCount();
    const uint hiddenAtStart = documents.countHidden();
    QSignalSpy errors(&documents, &DocumentsListModel::error);

    // An empty name is ignored: the single POST counted below belongs to the second call.
    documents.createDocumentType(QString());
    documents.createDocumentType(QStringLiteral("Hazmat card"));
    QTRY_COMPARE(documents.rowCount(), start + 1);
    QCOMPARE(m_server->journal(QStringLiteral("driver-document-types"), "POST").size(), 1);
    const QModelIndex last = documents.index(start);
    QCOMPARE(last.data(DocumentsListModel::NameRole).toString(), QStringLiteral("Hazmat card"));
    const uint type = last.data(DocumentsListModel::DocumentTypeIdRole).toUInt();
    QVERIFY(type > 0);
    // File id 0 stands for a type that has no file yet.
    QCOMPARE(last.data(DocumentsListModel::FileIdRole).toUInt(), 0u);

    documents.editDocumentType(type, QStringLiteral("Hazmat endorsement"));
    QTRY_COMPARE(documents.index(start).data(DocumentsListModel::NameRole).toString(), QStringLiteral("Hazmat endorsement"));
    // The name is already the one stored, so there is nothing to change and setData() returns
    // false.
    QVERIFY(!documents.setData(documents.index(start), QStringLiteral("Hazmat endorsement"), DocumentsListModel::NameRole));

    // Hidden while hidden ones are not shown: the row goes, the count rises.
    documents.hideDocumentType(type);
    QTRY_COMPARE(documents.countHidden(), hiddenAtStart + 1);
    QCOMPARE(documents.rowCount(), start);
    QSignalSpy showChanged(&documents, &DocumentsListModel::showHiddenChanged);
    QSignalSpy finished(&documents, &DocumentsListModel::finished);
    documents.showOrHideHiddenDocumentType();
    QCOMPARE(showChanged.size(), 1);
    QVERIFY(finished.wait(10000));
    // With hidden ones shown, the list holds the rows from the start, those hidden from the
    // beginning and the new one: with 5 visible and 2 hidden at the start that is 8.
    QCOMPARE(documents.rowCount(), start + int(hiddenAtStart) + 1);
    QCOMPARE(documents.countHidden(), hiddenAtStart + 1);
    // Shown again: the row stays, the count falls.
    documents.showDocumentType(type);
    QTRY_COMPARE(documents.countHidden(), hiddenAtStart);
    const QModelIndex row = documents.index(documents.rowCount() - 1);
    QCOMPARE(row.data(DocumentsListModel::HiddenRole).toBool(), false);
    // Hiding and showing post an empty JSON object.
    for (const QString &action : {QStringLiteral("hide"), QStringLiteral("show")}) {
        const QJsonArray posts = m_server->journal(QStringLiteral("driver-document-types/%1/%2").arg(type).arg(action), "POST");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first()["body"].toString(), QStringLiteral("{}"));
        QCOMPARE(posts.first()["headers"]["content-type"].toString(), QStringLiteral("application/json"));
    }
    // Removing a hidden listed row keeps the count of the last list until the next select.
    documents.hideDocumentType(type);
    QTRY_COMPARE(documents.countHidden(), hiddenAtStart + 1);
    const int listed = documents.rowCount();
    QSignalSpy countChanged(&documents, &DocumentsListModel::countHiddenChanged);
    // The row disappears at once, but the number of hidden types is the one the server gave with
    // the last list. It falls with the next load, not with the removal.
    documents.removeDocumentType(type);
    QTRY_COMPARE(documents.rowCount(), listed - 1);
    QCOMPARE(documents.countHidden(), hiddenAtStart + 1);
    QCOMPARE(countChanged.size(), 0);
    QVERIFY(documentsSelected(documents));
    QCOMPARE(documents.countHidden(), hiddenAtStart);
    // Gone on the server: a second remove is an error and changes nothing.
    documents.removeDocumentType(type);
    QVERIFY(errors.wait(10000));
    QCOMPARE(documents.rowCount(), listed - 1);
}

// A type's first file: listed, downloaded, re-read after an edit.
void EditFilesTest::documentFiles()
{
    const QString driver = firstId(QStringLiteral("drivers"));
    DocumentsListModel documents(QStringLiteral("driver-document-types"));
    documents.setForeignKey(QStringLiteral("drivers"), driver);
    QVERIFY(documentsSelected(documents));
    QVERIFY(documents.rowCount() > 0);
    const uint type = documents.index(0).data(DocumentsListModel::DocumentTypeIdRole).toUInt();

    DocumentFileModel file(QStringLiteral("drivers"), QStringLiteral("driver-document-types"));
    QVERIFY(loadAndSettle(file, QString()));
    file.setForeignKey(driver);
    file.setFileName(QStringLiteral("medical.pdf"));
    file.setFileData("%PDF medical");
    file.setDocumentType(QString::number(type));
    file.setIssuedDate(QDate(2026, 2, 3));
    bool ok = false;
    QVERIFY(saveAndWait(file, &ok));
    QVERIFY2(ok, qPrintable(file.errorText()));

    QVERIFY(documentsSelected(documents));
    // Finds the row again by its type, since the list has been reloaded after the upload. -1 means
    // that the type is missing.
    const int row = [&] {
        for (int i = 0; i < documents.rowCount(); ++i)
            if (documents.index(i).data(DocumentsListModel::DocumentTypeIdRole).toUInt() == type)
                return i;
        return -1;
    }();
    QVERIFY(row >= 0);
    const uint fileId = documents.index(row).data(DocumentsListModel::FileIdRole).toUInt();
    QVERIFY(fileId > 0);
    QVERIFY(documents.filesIdList().contains(QString::number(fileId)));

    const QString target = m_dir.filePath(QStringLiteral("medical copy.pdf"));
    documents.saveFile(target, fileId);
    // "%PDF medical" is 12 bytes long.
    QTRY_COMPARE(QFileInfo(target).size(), qint64(12));
    QSignalSpy errors(&documents, &DocumentsListModel::error);
    documents.saveFile(m_dir.filePath(QStringLiteral("no/dir/m.pdf")), fileId);
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Can not write file 'm.pdf'"));
    // The journal is emptied so that the three calls below can be shown to send nothing: file id 0
    // means no file, and the rows lie one past the end and one before the start.
    m_server->clearJournal();
    documents.saveFile(target, 0);
    documents.refreshFile(fileId, documents.rowCount());
    documents.refreshFile(fileId, -1);
    QTest::qWait(100);
    QVERIFY(m_server->journal(QStringLiteral("/files")).isEmpty());

    // The file edited elsewhere: refreshFile reads it into the type's row.
    file.setComment(QStringLiteral("renewed"));
    file.setIssuedDate(QDate(2026, 4, 5));
    // The editor got an id with the first save, so this one updates the stored document. The list
    // does not know of it until refreshFile() is called.
    QVERIFY(saveAndWait(file, &ok));
    QVERIFY2(ok, qPrintable(file.errorText()));
    QSignalSpy changed(&documents, &QAbstractItemModel::dataChanged);
    documents.refreshFile(fileId, row);
    QTRY_COMPARE(documents.index(row).data(DocumentsListModel::IssuedDateRole).toDate(), QDate(2026, 4, 5));
    QCOMPARE(documents.index(row).data(DocumentsListModel::FileNameRole).toString(), QStringLiteral("medical.pdf"));
}

// Bound to a record's comments; each row knows its author; deletes reload.
void EditFilesTest::commentsTable()
{
    CommentsListHttpModel comments(QStringLiteral("truck_comments"));
    QAbstractItemModelTester tester(&comments);
    auto *columns = new ColumnsModel;
    constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
    columns->append(new SqlTableColumn(0, "ID", "id", 50, shown | SqlTableColumn::Required, 0, SqlTableColumn::Integer, 0));
    columns->append(new SqlTableColumn(1, "Comments", "comments", 200, shown, 0, SqlTableColumn::None, 0));
    comments.initColumns(columns);
    // Before the first valid id the table has no path at all, and ids that mean "none" do not
    // change that.
    for (const QString &id : {QStringLiteral("0"), QString()})
        comments.setForeignKey(QStringLiteral("trucks"), id);
    QCOMPARE(comments.path(), QString());
    const QString truck = firstId(QStringLiteral("trucks"));
    comments.setForeignKey(QStringLiteral("trucks"), truck);
    QCOMPARE(comments.path(), QStringLiteral("trucks/%1/comments").arg(truck));
    QCOMPARE(comments.foreignKeyId(), truck.toUInt());

    CommentModel editor(QStringLiteral("trucks"));
    QVERIFY(loadAndSettle(editor, QString()));
    editor.setForeignKey(truck);
    editor.setComment(QStringLiteral("check tyres"));
    bool ok = false;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY2(ok, qPrintable(editor.errorText()));
    QVERIFY(selected(comments));
    QVERIFY(comments.rowCount() > 0);
    const QJsonArray lists = m_server->journal(QStringLiteral("/comments/list"), "GET");
    // The author's id is asked for although it is not one of the two columns above. The rows need
    // it to know who wrote them.
    QVERIFY2(lists.last().toObject().value("query").toString().contains("createdById"), qPrintable(lists.last().toObject().value("query").toString()));
    QVERIFY(comments.createdById(0) > 0);
    // Rows outside the table give 0, which is no author the test expects for a real row.
    QCOMPARE(comments.createdById(-1), 0);
    QCOMPARE(comments.createdById(comments.rowCount()), 0);
    QVERIFY(!comments.popupAlert(0));

    QSignalSpy errors(&comments, &TableModel::error);
    // Refused before anything is sent, so the error is there without a wait.
    comments.deleteComment(QStringLiteral(".."));
    QCOMPARE(errors.size(), 1);
    const int before = comments.rowCount();
    QSignalSpy loaded(&comments, &HttpTableModel::rowsLoaded);
    comments.deleteComment(editor.itemId());
    QVERIFY(loaded.wait(10000));
    QCOMPARE(comments.rowCount(), before - 1);
    // The comment is gone by now, and the server's refusal becomes the second error.
    comments.deleteComment(editor.itemId());
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.size(), 2);
}

// A record's alert comments as plain lines, asked once per helper.
void EditFilesTest::recordAlerts()
{
    const QString path = QStringLiteral("trucks/5/comments-allert-popup");
    // The key is "Comments" with a capital letter. The first text contains markup, which must come
    // through unchanged: these are plain lines, unlike the alerts of an order.
    m_server->script("GET", path, {QJsonObject{{"body", QJsonArray{QJsonObject{{"Comments", "<b>brakes</b>"}},
                                                                   QJsonObject{{"Comments", "tyres"}}}}}});
    CommentsAllertPopupHelper helper;
    QSignalSpy alerts(&helper, &CommentsAllertPopupHelper::allert);
    helper.checkAlerts(QStringLiteral("trucks"), QStringLiteral("5"));
    QVERIFY(alerts.wait(10000));
    QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("<b>brakes</b>\ntyres"));
    // The same helper is asked for the same record again. It has already asked once and sends no
    // second request, which the journal confirms.
    helper.checkAlerts(QStringLiteral("trucks"), QStringLiteral("5"));
    QTest::qWait(100);
    QCOMPARE(m_server->journal(path).size(), 1);

    // Entries without the expected key count as empty lines: two of them joined by a line break
    // give just the line break.
    m_server->script("GET", QStringLiteral("trucks/6/comments-allert-popup"),
                     {QJsonObject{{"body", QJsonArray{QJsonObject{{"other", 1}}, QJsonObject{{"other", 2}}}}}});
    CommentsAllertPopupHelper noText;
    QSignalSpy newlines(&noText, &CommentsAllertPopupHelper::allert);
    noText.checkAlerts(QStringLiteral("trucks"), QStringLiteral("6"));
    QVERIFY(newlines.wait(10000));
    QCOMPARE(newlines.at(0).at(0).toString(), QStringLiteral("\n"));

    // Against the stand-in's own rule: the alert comments of a real truck.
    const QString truck = firstId(QStringLiteral("trucks"));
    CommentModel editor(QStringLiteral("trucks"));
    QVERIFY(loadAndSettle(editor, QString()));
    editor.setForeignKey(truck);
    editor.setPopupAlertVisible(true);
    editor.setPopupAlert(true);
    editor.setComment(QStringLiteral("Reefer unit fails"));
    bool ok = false;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY2(ok, qPrintable(editor.errorText()));
    CommentsAllertPopupHelper real;
    QSignalSpy realAlerts(&real, &CommentsAllertPopupHelper::allert);
    real.checkAlerts(QStringLiteral("trucks"), truck);
    QVERIFY(realAlerts.wait(10000));
    // The truck may have other alert comments too, so the new one is looked for among the lines
    // instead of comparing the whole text.
    QVERIFY(realAlerts.at(0).at(0).toString().split('\n').contains(QStringLiteral("Reefer unit fails")));
}

// An order's alerts by asset, each comment line escaped; the query in its fixed order.
void EditFilesTest::orderAlerts()
{
    m_server->script("GET", QStringLiteral("orders/comments-allert-popup"),
                     {QJsonObject{{"body", QJsonObject{
                                               {"driver", QJsonArray{QJsonObject{{"Comments", "late twice"}}}},
                                               {"coDriver", QJsonArray{QJsonObject{{"Comments", "<img src=x onerror=alert(1)>\nsecond & last"}}}},
                                               {"truck", QJsonArray()},
                                               {"trailer", QJsonArray{QJsonObject{{"Comments", ""}}}}}}}});
    CommentsAllertPopupHelper helper;
    QSignalSpy alerts(&helper, &CommentsAllertPopupHelper::allert);
    // The third argument is the trailer and the fourth the truck, while the query names the truck
    // first: 9 becomes trailerId and 7 truckId. Swapping the two would ask for the alerts of the
    // wrong records.
    helper.check(5, 0, 9, 7);
    QVERIFY(alerts.wait(10000));
    // Markup is escaped first and a line break in the comment then becomes a br tag. An asset with
    // an empty list gets no heading; one with an empty comment still does, with nothing between
    // the two spaces.
    QCOMPARE(alerts.at(0).at(0).toString(),
             QStringLiteral("<b>Driver:</b><br> late twice <br>"
                            "<b>Co-driver:</b><br> &lt;img src=x onerror=alert(1)&gt;<br>second &amp; last <br>"
                            "<b>Trailer:</b><br>  <br>"));
    const QJsonArray calls = m_server->journal(QStringLiteral("orders/comments-allert-popup"), "GET");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).toObject().value("query").toString(), QStringLiteral("driverId=5&coDriverId=0&truckId=7&trailerId=9"));
    helper.check(5, 0, 9, 7);
    QTest::qWait(100);
    QCOMPARE(m_server->journal(QStringLiteral("orders/comments-allert-popup"), "GET").size(), 1);

    m_server->script("GET", QStringLiteral("orders/comments-allert-popup"), {QJsonObject{{"body", QJsonObject{{"other", 1}}}}});
    CommentsAllertPopupHelper none;
    QSignalSpy noAlerts(&none, &CommentsAllertPopupHelper::allert);
    none.check(1, 2, 3, 4);
    // Two requests: the first helper's and this one's. The reply has none of the four assets, so
    // no alert may follow.
    QTRY_COMPARE(m_server->journal(QStringLiteral("orders/comments-allert-popup"), "GET").size(), 2);
    QTest::qWait(200);
    QCOMPARE(noAlerts.size(), 0);
}

void EditFilesTest::stateScriptBodies_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("body");
    // Doubled backslashes are those of C++: the result holds a backslash followed by n, not a line
    // break.
    QTest::newRow("fields") << "a=1;b=2;c=3" << "a=1\\nb=2\\nc=3";
    QTest::newRow("line feed") << "a=1\nb=2" << "a=1\\nb=2";
    QTest::newRow("quote") << "name=\"x\"" << "name=\\\"x\\\"";
    QTest::newRow("backslash") << "path=C:\\new" << "path=C:\\\\new";
    QTest::newRow("carriage return") << QString("a\rb") << "a\\rb";
    // JSON allows this character in a string as it is, but older JavaScript treats it as the end
    // of the line. It is therefore written as an escape.
    QTest::newRow("line separator") << QString(QChar(0x2028)) << "\\u2028";
    QTest::newRow("control") << QString(QChar(0x01)) << "\\u0001";
    QTest::newRow("script end") << "</script><img onerror=alert(1)>" << "</script><img onerror=alert(1)>";
    QTest::newRow("empty") << "" << "";
}

// The body, inside double quotes, reads back as the state with ";" as line breaks.
void EditFilesTest::stateScriptBodies()
{
    QFETCH(QString, state);
    QFETCH(QString, body);
    const QString prepared = ChangesLogModel::scriptStringBody(state);
    QCOMPARE(prepared, body);
    QJsonParseError error;
    // The text is put in quotes inside a JSON array and parsed. This checks the escaping as a
    // whole: a quote or backslash left unescaped would break the text or change the value.
    const QJsonDocument back = QJsonDocument::fromJson("[\"" + prepared.toUtf8() + "\"]", &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QString expected = state;
    // Semicolons are turned into line breaks before the comparison, because the method separates
    // the fields that way: a=1;b=2 reads back as two lines.
    expected.replace(QLatin1Char(';'), QLatin1Char('\n'));
    QCOMPARE(back.array().at(0).toString(), expected);
}

// The entry is read with its user merged in and mapped to the properties.
void EditFilesTest::changesLogLoad()
{
    // The reply has no state from before the change, so before() must be empty. The login sits
    // inside the nested user object, and the action comes in lower case.
    m_server->script("GET", QStringLiteral("changes-logs/77"),
                     {QJsonObject{{"body", QJsonObject{{"id", 77},
                                                       {"timeStamp", "2026-05-01T10:00:00Z"},
                                                       {"tableName", "trucks"},
                                                       {"user", QJsonObject{{"login", "dispatch"}}},
                                                       {"actionId", "update"},
                                                       {"email", "d@example.com"},
                                                       {"stateAfter", "a=1;b=\"2\""},
                                                       {"itemId", 15}}}}});
    ChangesLogModel entry;
    QVERIFY(loadAndSettle(entry, QStringLiteral("77")));
    const QJsonArray gets = m_server->journal(QStringLiteral("changes-logs/77"), "GET");
    QCOMPARE(gets.size(), 1);
    const QUrlQuery query(gets.at(0).toObject().value("query").toString());
    // Decoded fully before it is compared, because the braces and quotes of the JSON travel in
    // percent notation.
    QCOMPARE(query.queryItemValue("relations", QUrl::FullyDecoded), QStringLiteral("{\"user\":true}"));
    QCOMPARE(query.queryItemValue("mergeRelations"), QStringLiteral("true"));
    QCOMPARE(entry.table(), QStringLiteral("trucks"));
    QCOMPARE(entry.user(), QStringLiteral("dispatch"));
    QCOMPARE(entry.action(), QStringLiteral("UPDATE"));
    QCOMPARE(entry.userEmail(), QStringLiteral("d@example.com"));
    QCOMPARE(entry.before(), QString());
    // The state is already prepared for use in a script: the semicolon has become an escaped line
    // break and the quotes are escaped.
    QCOMPARE(entry.after(), QStringLiteral("a=1\\nb=\\\"2\\\""));
    QCOMPARE(entry.itemID(), 15u);
    // Shown as the company zone's wall clock, like every server date-time.
    QCOMPARE(entry.date(), DateHelper::toServerDateTime(QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC)));

    // A real entry of the stand-in: the user's login is merged in.
    const StandInServer::Reply list = m_server->call("GET", QStringLiteral("changes-logs/list?limit=1"), {}, admin());
    const QString id = QString::number(list.object().value("items").toArray().at(0).toObject().value("id").toInteger());
    ChangesLogModel real;
    QVERIFY(loadAndSettle(real, id));
    QVERIFY2(!real.table().isEmpty(), qPrintable(real.errorText()));
}

void EditFilesTest::changesLogNotFound()
{
    m_server->script("GET", QStringLiteral("changes-logs/78"), {QJsonObject{{"body", QJsonArray()}}});
    ChangesLogModel entry;
    // A failed load must not wipe what the editor shows, so the value set here is still there
    // afterwards, next to the error.
    entry.setTable(QStringLiteral("kept"));
    QVERIFY(loadAndSettle(entry, QStringLiteral("78")));
    QCOMPARE(entry.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(entry.table(), QStringLiteral("kept"));
}

// The search options keep the server's order; a user without e-mail shows by id.
void EditFilesTest::changesLogOptions()
{
    const StandInServer::Reply tables = m_server->call("GET", QStringLiteral("changes-logs/tables"), {}, admin());
    ChangesLogTablesModel tableOptions;
    // The list loads itself once the model exists; no call starts it. The expected number comes
    // from the same address, read directly.
    QTRY_COMPARE(tableOptions.rowCount(), int(tables.json().array().size()));
    QVERIFY(tableOptions.rowCount() > 0);
    QCOMPARE(tableOptions.index(0).data(MultiComboBoxModel::NameRole).toString(),
             tables.json().array().at(0).toObject().value("TableName").toString());
    QCOMPARE(tableOptions.index(0).data(MultiComboBoxModel::CheckedRole).toBool(), false);

    m_server->script("GET", QStringLiteral("changes-logs/users"),
                     {QJsonObject{{"body", QJsonArray{QJsonObject{{"UserID", 42}, {"Email", ""}},
                                                      QJsonObject{{"UserID", 7}, {"Email", "ops@example.com"}}}}}});
    ChangesLogUsersModel users;
    QTRY_COMPARE(users.rowCount(), 2);
    // An empty e-mail leaves nothing to show, so the user's id stands in for the name. The value
    // used for the search is the id in any case.
    QCOMPARE(users.index(0).data(MultiComboBoxModel::NameRole).toString(), QStringLiteral("42"));
    QCOMPARE(users.index(0).data(MultiComboBoxModel::ValueRole).toUInt(), 42u);
    QCOMPARE(users.index(1).data(MultiComboBoxModel::NameRole).toString(), QStringLiteral("ops@example.com"));

    // A failed request leaves the list empty.
    m_server->script("GET", QStringLiteral("changes-logs/users"), {QJsonObject{{"status", 500}}});
    ChangesLogUsersModel failed;
    QTest::qWait(200);
    QCOMPARE(failed.rowCount(), 0);
}

// Without the staff claim the log shows no e-mail, neither in lists nor in entries.
void EditFilesTest::changesLogStaffOnly()
{
    m_server->saveUser({{"email", "operator@velquor.example"}, {"password", m_server->demoPassword()}, {"staff", true},
                        {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4}}}}});
    const QList<StandInServer::Header> staff = StandInServer::sessionHeaders(
        m_server->signIn(QStringLiteral("operator@velquor.example"), m_server->demoPassword(), StandInServer::kFreightTenant));
    QVERIFY(!staff.isEmpty());
    const QString truck = firstId(QStringLiteral("trucks"));
    // One entry by staff and one by the administrator, so the log surely holds both kinds when the
    // two views are compared.
    QCOMPARE(m_server->callJson("POST", QStringLiteral("trucks/%1/comments").arg(truck), {{"comments", "by staff"}}, staff).status,
             200);
    QCOMPARE(m_server->callJson("POST", QStringLiteral("trucks/%1/comments").arg(truck), {{"comments", "by admin"}}, admin()).status,
             200);

    const auto entries = [this](const QList<StandInServer::Header> &who) {
        return m_server->call("GET", QStringLiteral("changes-logs/list?limit=500"), {}, who).object().value("items").toArray();
    };
    const auto hasUserZero = [](const QJsonArray &items) {
        // Compared as text, so the id may come as a number or a string. A missing id gives an
        // empty text and is not mistaken for 0.
        for (const QJsonValue &item : items)
            if (item.toObject().value("userId").toVariant().toString() == QLatin1String("0"))
                return true;
        return false;
    };
    const QJsonArray staffSees = entries(staff);
    QVERIFY(staffSees.at(0).toObject().contains("userEmail"));
    QVERIFY(staffSees.at(0).toObject().contains("email"));
    const QJsonArray adminSees = entries(admin());
    QVERIFY(!adminSees.isEmpty());
    QVERIFY(!hasUserZero(adminSees));
    for (const QJsonValue &item : adminSees) {
        // The two fields must be absent in the list, not merely empty.
        QVERIFY(!item.toObject().contains("email"));
        QVERIFY(!item.toObject().contains("userEmail"));
    }
    const QString first = QString::number(adminSees.at(0).toObject().value("id").toInteger());
    QVERIFY(!m_server->call("GET", QStringLiteral("changes-logs/") + first, {}, admin()).object().contains("email"));
    QVERIFY(m_server->call("GET", QStringLiteral("changes-logs/") + first, {}, staff).object().contains("email"));
    // Asked for by name (the client's table does), the column comes back empty.
    const QJsonArray named = m_server->call("GET", QStringLiteral("changes-logs/list?limit=5&fields=id,userEmail"), {}, admin())
                                 .object().value("items").toArray();
    QVERIFY(!named.isEmpty());
    for (const QJsonValue &item : named)
        QVERIFY(item.toObject().value("userEmail").toString().isEmpty());
    // The users list carries no e-mail either.
    for (const QJsonValue &user : m_server->call("GET", QStringLiteral("changes-logs/users"), {}, admin()).json().array()) {
        QCOMPARE(user.toObject().value("Email").toString(), QString());
        QVERIFY(user.toObject().value("UserID").toInteger() != 0);
    }
}

// The operator's staff sign in as user id 0 and their changes are logged under
// it; only staff see those entries: not in an administrator's list, nor by id,
// nor among the users to filter by. The entry editor finds it only for staff.
void EditFilesTest::changesLogOperatorRows()
{
    m_server->saveUser({{"email", "operator@velquor.example"}, {"password", m_server->demoPassword()}, {"staff", true},
                        {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4}}}}});
    // The whole answer of the sign-in is kept: the headers for direct calls are made from it, and
    // later the client's own session takes its token.
    const QJsonObject granted =
        m_server->signIn(QStringLiteral("operator@velquor.example"), m_server->demoPassword(), StandInServer::kFreightTenant);
    const QList<StandInServer::Header> staff = StandInServer::sessionHeaders(granted);
    QVERIFY(!staff.isEmpty());
    const QString truck = firstId(QStringLiteral("trucks"));
    QCOMPARE(m_server->callJson("POST", QStringLiteral("trucks/%1/comments").arg(truck), {{"comments", "by staff"}}, staff).status,
             200);

    // The sort key is written in percent notation and reads id||DESC. With a limit of 1 this gives
    // the newest entry, which is the comment just added.
    const QString newest = QStringLiteral("changes-logs/list?limit=1&sort=id%7C%7CDESC");
    const QJsonObject entry = m_server->call("GET", newest, {}, staff).object().value("items").toArray().at(0).toObject();
    // The default of -1 keeps a missing id apart from the real user id 0.
    QCOMPARE(entry.value("userId").toInteger(-1), 0);
    QCOMPARE(entry.value("userEmail").toString(), QStringLiteral("operator@velquor.example"));
    const qint64 id = entry.value("id").toInteger();
    QVERIFY(id > 0);
    const QJsonObject adminNewest = m_server->call("GET", newest, {}, admin()).object().value("items").toArray().at(0).toObject();
    // The administrator's newest entry is an older one: the staff entry is left out of the list,
    // not shown with its fields blanked.
    QVERIFY(adminNewest.value("id").toInteger() < id);
    // 404 and not a refusal, so the answer is the same as for an entry that does not exist.
    QCOMPARE(m_server->call("GET", QStringLiteral("changes-logs/%1").arg(id), {}, admin()).status, 404);
    const auto hasUserZero = [this](const QList<StandInServer::Header> &who) {
        for (const QJsonValue &user : m_server->call("GET", QStringLiteral("changes-logs/users"), {}, who).json().array())
            if (user.toObject().value("UserID").toInteger(-1) == 0)
                return true;
        return false;
    };
    QVERIFY(hasUserZero(staff));
    QVERIFY(!hasUserZero(admin()));

    ChangesLogModel asAdmin;
    QVERIFY(loadAndSettle(asAdmin, QString::number(id)));
    QVERIFY(!asAdmin.errorText().isEmpty());
    QCOMPARE(asAdmin.table(), QString());
    // Swaps the tokens of the running session, so the next editor asks as staff through the same
    // client. The change ends with the session, which cleanup() destroys.
    m_session->manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
    ChangesLogModel asStaff;
    QVERIFY(loadAndSettle(asStaff, QString::number(id)));
    QVERIFY2(asStaff.errorText().isEmpty(), qPrintable(asStaff.errorText()));
    QCOMPARE(asStaff.userEmail(), QStringLiteral("operator@velquor.example"));
    QCOMPARE(asStaff.itemID(), entry.value("itemId").toVariant().toUInt());
}

// A truck's files from start to end against the stand-in's own storage: two
// local files uploaded through the files table, one edited in its file editor
// and read back, downloaded to disk, and both exported into a folder, every
// byte as uploaded.
void EditFilesTest::truckFilesEndToEnd()
{
    // The check by name at the end needs a truck without older files called rate conf.pdf or
    // pod.pdf, since a second one would be exported under a copy name. The newest truck is taken
    // instead of the one firstId() gives.
    const StandInServer::Reply trucks =
        m_server->call("GET", QStringLiteral("trucks/list?limit=1&sort=id%7C%7CDESC"), {}, admin());
    const QString truck = QString::number(trucks.object().value("items").toArray().at(0).toObject().value("id").toInteger());
    QVERIFY(truck != QLatin1String("0"));
    // The two files differ in both content and length, so mixing them up or cutting one short
    // would be noticed.
    const QByteArray rateConfirmation = "%PDF-1.4 rate confirmation " + QByteArray(3000, 'r');
    const QByteArray proofOfDelivery = "%PDF-1.4 proof of delivery " + QByteArray(5000, 'p');

    auto table = truckFiles(truck);
    table->setLimitCount(0);
    QAbstractItemModelTester tester(table.get());
    QVERIFY(selected(*table));
    const int before = table->rowCount();
    QSignalSpy added(table.get(), &FilesListHttpModel::fileAdded);
    QSignalSpy uploadErrors(table.get(), &FilesListHttpModel::fileUploadError);
    table->addLocalFile(writeFile(QStringLiteral("rate conf.pdf"), rateConfirmation));
    // Waits for the first upload before the second starts, so the first recorded id is that of the
    // rate confirmation.
    QVERIFY(added.wait(10000));
    table->addLocalFile(writeFile(QStringLiteral("pod.pdf"), proofOfDelivery));
    QTRY_COMPARE(added.size(), 2);
    QVERIFY(uploadErrors.isEmpty());
    QTRY_COMPARE(table->rowCount(), before + 2);
    const QString rateId = QString::number(added.at(0).at(0).toUInt());

    // Edited in its editor: the comment and the expiration date are kept, the name and bytes too.
    BaseFileModel editor(QStringLiteral("trucks"));
    editor.setForeignKey(truck);
    QVERIFY(loadAndSettle(editor, rateId));
    QCOMPARE(editor.fileName(), QStringLiteral("rate conf.pdf"));
    editor.setComment(QStringLiteral("signed by the broker"));
    editor.setExpirationDate(QDate(2027, 6, 30));
    bool ok = false;
    QVERIFY(saveAndWait(editor, &ok));
    QVERIFY2(ok, qPrintable(editor.errorText()));
    // A second editor reads the record from the server, so the values cannot come from the memory
    // of the first one.
    BaseFileModel reread(QStringLiteral("trucks"));
    reread.setForeignKey(truck);
    QVERIFY(loadAndSettle(reread, rateId));
    QCOMPARE(reread.comment(), QStringLiteral("signed by the broker"));
    QCOMPARE(reread.expirationDate(), QDate(2027, 6, 30));
    QCOMPARE(reread.fileName(), QStringLiteral("rate conf.pdf"));

    // Downloaded.
    QTemporaryDir downloads;
    const QString saved = downloads.filePath(QStringLiteral("copy.pdf"));
    table->saveFile(rateId, saved);
    QTRY_COMPARE(QFileInfo(saved).size(), qint64(rateConfirmation.size()));
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    QCOMPARE(savedFile.readAll(), rateConfirmation);

    // Exported with every other file of the truck.
    QVERIFY(selected(*table));
    QTemporaryDir exported;
    QSignalSpy finished(table.get(), &FilesListHttpModel::finished);
    QSignalSpy exportErrors(table.get(), &FilesListHttpModel::exportFilesError);
    table->exportFiles(exported.path());
    // Allows more time than the other waits, because all files of the truck are fetched one after
    // the other.
    QVERIFY(finished.wait(20000));
    QVERIFY2(exportErrors.isEmpty(), qPrintable(exportErrors.value(0).value(0).toString()));
    QCOMPARE(table->progressValue(), table->rowCount());
    // One file per row: equal names would have become copies, so none may replace another.
    QCOMPARE(folderNames(exported.path()).size(), table->rowCount());
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("rate conf.pdf"), rateConfirmation},
                                      std::pair{QStringLiteral("pod.pdf"), proofOfDelivery}}) {
        QFile file(exported.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(file.readAll(), bytes);
    }
}

// Creates the main function with the application object the models and the event loop need. The
// moc file is included after it because the test class is declared in a source file, and its slots
// are found through the code generated there.
QTEST_MAIN(EditFilesTest)
#include "tst_editfiles.moc"
