/*
 * Drives the save and open dialog items through a scripted backend that records what it was asked
 * to show and answers on command, then repeats the central cases against the real on-screen
 * dialog. A factory shared by the whole program decides which backend a dialog gets, so
 * initTestCase() must install the scripted one before a test constructs a dialog, and tests that
 * switch the factory put it back. A typical test sets folder, name and filters on an item, calls
 * open(), reads the options the backend received, then has it choose or cancel and checks the
 * item's properties and signals. Fallback cases run with HOME pointed at a temporary folder.
 */
#include "gui/quickitems/dialogs/filedialogbackend.h"
#include "gui/quickitems/dialogs/fileopendialog.h"
#include "gui/quickitems/dialogs/filesavedialog.h"
#include "gui/tools/registration/registertypes.h"
#include "temporaryhome.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScopeGuard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The program's own file dialog on screen, as the user sees it.
QFileDialog *shownFileDialog()
{
    // topLevelWidgets() also lists hidden windows, and a closed dialog may linger there until
    // deferred deletion runs. The visibility check keeps a leftover from an earlier row from being
    // taken for the current one.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    // Null means no file dialog is visible; callers check for it before they use the result.
    return nullptr;
}

// Finds the box by the object name QFileDialog gives it in its widget form. A platform dialog has
// no such child, so the result would be null, and callers use it unchecked.
QLineEdit *fileNameBox(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Points HOME at a folder of its own while it lives.
class HomeAt
{
public:
    // The old value is read in the initializer list, before the body overwrites the variable.
    // encodeName() turns the path into the byte form the file system uses.
    explicit HomeAt(const QString &path)
        : m_previous(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(path));
    }
    // Objects that look up the home folder must live inside this object's lifetime. Declare it
    // after the QTemporaryDir it points at, so that HOME is put back before that folder is
    // removed.
    ~HomeAt() { qputenv("HOME", m_previous); }

private:
    // The value HOME had at construction, written back on destruction.
    QByteArray m_previous;
};

// Answers like a user would, without a window: tests call choose() or cancel().
class ScriptedDialog : public FileDialogBackend
{
public:
    // Backends in order of creation, shared by the tests of the run. Entries are never removed; a
    // QPointer turns null once its dialog is deleted, so a stale entry reads as null instead of
    // dangling.
    static inline QList<QPointer<ScriptedDialog>> made;

    // Registers itself because the factory hands the object straight to the dialog item, leaving
    // the test no other way to reach it.
    ScriptedDialog() { made.append(this); }

    // Records the request and claims success without putting up a window, so open() returns at
    // once and the test decides later how the dialog ends.
    bool show(const FileDialogOptions &options, Qt::WindowFlags flags, Qt::WindowModality modality,
              QWindow *parent) override
    {
        // Counts calls, not visible state: a second open() on a shown dialog must leave it at 1,
        // which the flag below could not reveal.
        ++shows;
        shown = true;
        lastOptions = options;
        lastFlags = flags;
        lastModality = modality;
        lastParent = parent;
        return true;
    }
    // Sends no signal, so a rejected signal seen after close() could only come from the item
    // itself.
    void hide() override { shown = false; }
    QList<QUrl> selectedFiles() const override { return selection; }

    // Takes local paths and hands them on as file URLs. An empty list is allowed and stands for
    // accepting with nothing selected.
    void choose(const QStringList &paths)
    {
        selection.clear();
        for (const QString &path : paths)
            selection.append(QUrl::fromLocalFile(path));
        // Sent last, because a receiver may call selectedFiles() while handling the signal and
        // must find the new selection there.
        emit accept();
    }
    // Leaves both the selection and the shown flag alone; hiding after a cancel is left to the
    // item, which saveOpensNextToTheName() checks.
    void cancel() { emit reject(); }

    int shows = 0;
    bool shown = false;
    FileDialogOptions lastOptions;
    Qt::WindowFlags lastFlags;
    Qt::WindowModality lastModality = Qt::NonModal;
    // Not owned, and null when the dialog has no page in a window.
    QWindow *lastParent = nullptr;
    QList<QUrl> selection;
};

} // namespace

// The page items that ask for files to open and places to save.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private:
    // Must stay declared before m_folder, whose initializer calls path() on it; members are
    // initialized in order of declaration.
    TemporaryHome m_home;
    // Gives page items a window to belong to. Tests put their page under its contentItem(), and
    // the dialog is expected to report this window as its parent.
    QQuickWindow m_window;
    QString m_folder = m_home.path() + QStringLiteral("/exports");

    // Ignores its argument and returns the newest backend. That is the right one only while the
    // dialog in question was the last to be given a backend, so fetch it before constructing
    // another dialog.
    ScriptedDialog *dialogOf(QObject *) const { return ScriptedDialog::made.last(); }

    // A save or open dialog of a page, in folder (when valid) with fileName proposed.
    static std::unique_ptr<FileDialogItem> dialogFor(bool save, QQuickItem *page, const QUrl &folder,
                                                     const QString &fileName)
    {
        // The dialog has two owners, the page as QObject parent and this pointer. Callers declare
        // the page first, so the pointer deletes the dialog first and the page no longer lists it
        // as a child.
        std::unique_ptr<FileDialogItem> dialog;
        if (save)
            dialog = std::make_unique<FileSaveDialog>(page);
        else
            dialog = std::make_unique<FileOpenDialog>(page);
        // An invalid URL means the page sets no folder, which leaves the item to pick its own
        // start folder.
        if (folder.isValid())
            dialog->setFolder(folder);
        dialog->setFileName(fileName);
        return dialog;
    }

private slots:
    void initTestCase()
    {
        // Test mode moves the standard data, settings and cache locations to separate folders, so
        // a run leaves the user's own alone.
        QStandardPaths::setTestModeEnabled(true);
        // The folders the dialogs start in are there.
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/reports")));
        // saveSelectsFolder() expects dialogs to start in Downloads; were the folder absent, they
        // would fall back to the home folder.
        QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)));
        // Each call makes a fresh backend, so dialogs do not share recorded state.
        FileDialogBackend::setFactory([] { return new ScriptedDialog; });
        // Makes the tms.* modules known to QML; the imports in fromAPage() would fail without it.
        registerTypes();
    }

    void cleanupTestCase()
    {
        // An empty factory brings back the program's own dialog, the same switch the realDialog
        // tests use.
        FileDialogBackend::setFactory({});
    }

    // A save name with an extension sets the filter to that extension, and each signal is sent
    // only on a real change.
    void saveNameSetsFilters()
    {
        FileSaveDialog dialog;
        QSignalSpy filtersSpy(&dialog, &FileSaveDialog::nameFiltersChanged);
        QSignalSpy nameSpy(&dialog, &FileSaveDialog::fileNameChanged);

        dialog.setFileName(QStringLiteral("orders.xlsx"));
        QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("File (*.xlsx)")});
        // The same name again: the counts below stay at 1.
        dialog.setFileName(QStringLiteral("orders.xlsx"));
        QCOMPARE(nameSpy.count(), 1);
        QCOMPARE(filtersSpy.count(), 1);

        // A name without an extension leaves the last filter in place. The name signal still
        // fires, here for the second time and for trucks.xlsx for the third, while the filter
        // signal stays at 1.
        dialog.setFileName(QStringLiteral("README"));
        QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("File (*.xlsx)")});
        dialog.setFileName(QStringLiteral("trucks.xlsx"));
        QCOMPARE(filtersSpy.count(), 1);
        QCOMPARE(nameSpy.count(), 3);
    }

    void saveOpensNextToTheName()
    {
        // The page sits in m_window's item tree, which is how the dialog can find a parent window
        // and be modal to it.
        QQuickItem page(m_window.contentItem());
        FileSaveDialog dialog(&page);
        dialog.setFolder(QUrl::fromLocalFile(m_folder));
        dialog.setTitle(QStringLiteral("Export"));
        // A relative name is resolved against the folder: exports plus reports/orders.csv starts
        // the dialog in exports/reports with orders.csv selected, and the csv extension becomes
        // default suffix and filter.
        dialog.setFileName(QStringLiteral("reports/orders.csv"));
        dialog.open();

        ScriptedDialog *native = dialogOf(&dialog);
        QCOMPARE(native->shows, 1);
        // A reference, not a copy: it would show the values of a later open() as well, so these
        // checks come before the dialog is opened again.
        const FileDialogOptions &options = native->lastOptions;
        QCOMPARE(options.fileMode, FileDialogOptions::AnyFile);
        QCOMPARE(options.acceptMode, FileDialogOptions::AcceptSave);
        QCOMPARE(options.initialDirectory, QUrl::fromLocalFile(m_folder + "/reports"));
        QCOMPARE(options.initiallySelectedFiles, QList<QUrl>{QUrl::fromLocalFile(m_folder + "/reports/orders.csv")});
        QCOMPARE(options.defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(options.nameFilters, QStringList{QStringLiteral("File (*.csv)")});
        QCOMPARE(options.windowTitle, QStringLiteral("Export"));
        QVERIFY(native->lastFlags.testFlag(Qt::WindowTitleHint));
        QCOMPARE(native->lastModality, Qt::WindowModal);
        QCOMPARE(native->lastParent, &m_window);

        // A shown dialog is not opened again; close() hides it without a signal.
        dialog.open();
        QCOMPARE(native->shows, 1);
        QSignalSpy rejected(&dialog, &FileSaveDialog::rejected);
        dialog.close();
        QVERIFY(!native->shown);
        QCOMPARE(rejected.count(), 0);
        // Opening after close() reuses the same backend, so its count goes on from 1 to 2 instead
        // of starting over in a new object.
        dialog.open();
        QCOMPARE(native->shows, 2);
        native->cancel();
        QCOMPARE(rejected.count(), 1);
        // ScriptedDialog::cancel() does not clear this flag, so false here shows that the item
        // itself hid the backend when it was rejected.
        QVERIFY(!native->shown);
    }

    // A dialog without page or title still works: it gets no parent window and no title hint, in
    // contrast to saveOpensNextToTheName().
    void saveAccepts()
    {
        FileSaveDialog dialog;
        QSignalSpy accepted(&dialog, &FileSaveDialog::accepted);
        QSignalSpy urlSpy(&dialog, &FileSaveDialog::fileUrlChanged);
        // Without a filter the chosen name is kept as it is.
        dialog.setFileName(QStringLiteral("orders"));
        dialog.open();
        ScriptedDialog *native = dialogOf(&dialog);
        QVERIFY(!native->lastFlags.testFlag(Qt::WindowTitleHint));
        QCOMPARE(native->lastParent, nullptr);

        // Accepting with nothing selected still sends accepted, but name and URL keep their values
        // and fileUrlChanged stays silent, so urlSpy counts only the later choice.
        native->choose({});
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.fileName(), QStringLiteral("orders"));
        QCOMPARE(dialog.fileUrl(), QUrl());

        dialog.open();
        native->choose({"/tmp/out/orders-june.pdf"});
        QCOMPARE(accepted.count(), 2);
        QCOMPARE(urlSpy.count(), 1);
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile("/tmp/out/orders-june.pdf"));
        QCOMPARE(dialog.fileName(), QStringLiteral("/tmp/out/orders-june.pdf"));
        // The chosen path goes through the same rule as a name set by the page: its .pdf extension
        // becomes the new filter.
        QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("File (*.pdf)")});
    }

    // An export's file takes the type chosen in its filter: the proposed name and a
    // typed one without one of the filter's extensions get it, a name that has one
    // keeps it once.
    void saveTakesFilterExtension_data()
    {
        // QFETCH looks columns up by name, but a row's values must be streamed in the order the
        // columns are added here. Plain string literals are stored as QString by QTestData.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("saved");
        QTest::newRow("proposed name") << "Excel (*.xlsx)" << "Vendors List 2026-12-30"
                                       << "/data/Vendors List 2026-12-30" << "xlsx" << "/data/Vendors List 2026-12-30.xlsx";
        QTest::newRow("typed name") << "Excel (*.xlsx)" << "Vendors List 2026-12-30" << "/data/vend1" << "xlsx"
                                    << "/data/vend1.xlsx";
        QTest::newRow("typed with the extension") << "Excel (*.xlsx)" << "Vendors List 2026-12-30"
                                                  << "/data/vend1.xlsx" << "xlsx" << "/data/vend1.xlsx";
        QTest::newRow("csv") << "CSV (*.csv)" << "Drivers List" << "/data/Drivers List" << "csv"
                             << "/data/Drivers List.csv";
        // A dot inside the name is no extension of the chosen type.
        QTest::newRow("dot inside") << "Excel (*.xlsx)" << "Vendors List 2026-12-30" << "/data/vend dec.30" << "xlsx"
                                    << "/data/vend dec.30.xlsx";
        QTest::newRow("dotted date") << "Excel (*.xlsx)" << "Vendors List 2026-12-30" << "/data/vendors 12.30"
                                     << "xlsx" << "/data/vendors 12.30.xlsx";
        QTest::newRow("dotted full date") << "Excel (*.xlsx)" << "Vendors List 2026-12-30"
                                          << "/data/vendors 12.30.2026" << "xlsx" << "/data/vendors 12.30.2026.xlsx";
        QTest::newRow("extension in capitals") << "Excel (*.xlsx)" << "Vendors List 2026-12-30" << "/data/vendors.XLSX"
                                               << "xlsx" << "/data/vendors.XLSX";
        QTest::newRow("another extension") << "Excel (*.xlsx)" << "Vendors List 2026-12-30" << "/data/vendors.csv"
                                           << "xlsx" << "/data/vendors.csv.xlsx";
        // The default suffix is the filter's first pattern, png, yet a name ending in any of its
        // patterns counts as complete, so photo.jpg is left alone.
        QTest::newRow("second pattern of the filter") << "Images (*.png *.jpg)" << "photo" << "/data/photo.jpg"
                                                      << "png" << "/data/photo.jpg";
        // gif matches neither png nor jpg, so it is treated as part of the name and the first
        // pattern is appended: photo.gif becomes photo.gif.png.
        QTest::newRow("none of the patterns") << "Images (*.png *.jpg)" << "photo" << "/data/photo.gif" << "png"
                                              << "/data/photo.gif.png";
    }

    void saveTakesFilterExtension()
    {
        QFETCH(QString, filter);
        QFETCH(QString, proposed);
        QFETCH(QString, chosen);
        QFETCH(QString, suffix);
        QFETCH(QString, saved);
        FileSaveDialog dialog;
        dialog.setFileName(proposed);
        // Set after the name, since a name with an extension sets filters of its own; the check
        // below confirms that the row's filter is the one in force at open().
        dialog.setNameFilters({filter});
        dialog.open();
        ScriptedDialog *native = dialogOf(&dialog);
        QCOMPARE(native->lastOptions.defaultSuffix, suffix);
        QCOMPARE(native->lastOptions.nameFilters, QStringList{filter});
        native->choose({chosen});
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile(saved));
        // The completed name must show up in both properties, or a page reading fileName would
        // write to another file than one reading fileUrl.
        QCOMPARE(dialog.fileName(), saved);
    }

    void saveSelectsFolder()
    {
        FileSaveDialog dialog;
        dialog.open();
        ScriptedDialog *native = dialogOf(&dialog);
        const QUrl downloads =
            QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        // folder() was never set: after open() it reports the start folder the dialog picked.
        QCOMPARE(dialog.folder(), downloads);
        QCOMPARE(native->lastOptions.initialDirectory, downloads);
        native->cancel();

        // The folder mode keeps the accept mode an earlier open() set.
        dialog.setSelectFolder(true);
        dialog.open();
        QCOMPARE(native->lastOptions.fileMode, FileDialogOptions::Directory);
        QCOMPARE(native->lastOptions.acceptMode, FileDialogOptions::AcceptSave);
        QCOMPARE(native->lastOptions.initialDirectory, downloads);
        native->cancel();

        // A named folder that is not there gives way to the start folder.
        dialog.setFileName(QStringLiteral("/data/photos"));
        dialog.open();
        QCOMPARE(native->lastOptions.initialDirectory, downloads);
        native->cancel();
        // In folder mode the name is itself a folder. m_folder exists since initTestCase(), so the
        // dialog starts inside it rather than in its parent.
        dialog.setFileName(m_folder);
        dialog.open();
        QCOMPARE(native->lastOptions.initialDirectory, QUrl::fromLocalFile(m_folder));
        native->choose({"/data/photos/2025"});
        QCOMPARE(dialog.fileName(), QStringLiteral("/data/photos/2025"));
    }

    // A dialog starts in a folder that is there: on a fresh account without Downloads
    // or Documents that is the home folder. Folders are relative to the home folder.
    void startsInAFolderThatExists_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("folder"); // as the page sets it; empty: none
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("proposed");

        // With Downloads present and no folder set, the save starts in Downloads and proposes the
        // file there. An empty start or folder in the rows below stands for the home folder or for
        // no folder set.
        QTest::newRow("save into downloads") << true << QStringList{"Downloads"} << "" << "Northwind Freight LLC.txt"
                                             << "Downloads" << "Downloads/Northwind Freight LLC.txt";
        QTest::newRow("save without downloads") << true << QStringList{} << "" << "Northwind Freight LLC.txt" << ""
                                                << "Northwind Freight LLC.txt";
        QTest::newRow("nothing proposed without downloads") << true << QStringList{} << "" << "" << "" << "";
        QTest::newRow("set folder there") << true << QStringList{"Exports"} << "Exports" << "orders.csv" << "Exports"
                                          << "Exports/orders.csv";
        // A folder the page sets but that is missing falls back to the home folder directly.
        // Downloads exists in this row and is still not used.
        QTest::newRow("set folder missing") << true << QStringList{"Downloads"} << "Exports" << "orders.csv" << ""
                                            << "orders.csv";
        // Only the missing part is dropped: Exports/old does not exist, so the dialog starts in
        // Exports and keeps just the file name, giving Exports/orders.csv.
        QTest::newRow("name in a missing folder") << true << QStringList{"Exports"} << "Exports" << "old/orders.csv"
                                                  << "Exports" << "Exports/orders.csv";
        // The company file chooser starts in Documents.
        QTest::newRow("open without documents") << false << QStringList{"Downloads"} << "Documents" << "" << "" << "";
        // Neither Documents nor Documents/Old exists, so the start is the home folder and
        // company.qbw is proposed directly in it.
        QTest::newRow("open next to a gone file") << false << QStringList{} << "Documents" << "Old/company.qbw" << ""
                                                  << "company.qbw";
        QTest::newRow("open in documents") << false << QStringList{"Documents"} << "Documents" << "" << "Documents"
                                           << "";
    }

    void startsInAFolderThatExists()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, existing);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(QString, start);
        QFETCH(QString, proposed);

        QTemporaryDir home;
        // Has to be in place before the dialog is created and opened, so that its look-up of
        // standard folders lands in the temporary home.
        const HomeAt homeAt(home.path());
        for (const QString &name : existing)
            QVERIFY(QDir(home.path()).mkpath(name));
        // Builds the expected URL in cleaned form. An empty relative path gives the home path plus
        // a slash, and cleanPath() strips that slash so that it compares equal to the folder
        // itself.
        const auto inHome = [&home](const QString &relative) {
            return QUrl::fromLocalFile(QDir::cleanPath(home.path() + QLatin1Char('/') + relative));
        };

        QQuickItem page(m_window.contentItem());
        const std::unique_ptr<FileDialogItem> dialog =
            dialogFor(save, &page, folder.isEmpty() ? QUrl() : inHome(folder), fileName);
        dialog->open();
        // The reference points into the backend, which stays alive as long as the dialog item
        // does.
        const FileDialogOptions &options = dialogOf(dialog.get())->lastOptions;
        QCOMPARE(options.initialDirectory, inHome(start));
        // Nothing proposed: the dialog opens inside its folder, proposing no file.
        QCOMPARE(options.initiallySelectedFiles, fileName.isEmpty() ? QList<QUrl>() : QList<QUrl>{inHome(proposed)});
        // Checked only when no name is proposed: the folder property then has to follow the start
        // folder that was really used.
        if (fileName.isEmpty())
            QCOMPARE(dialog->folder(), inHome(start));
        // Tests the promise itself, apart from the row's expected value: whatever start was picked
        // must be a folder on disk.
        QVERIFY(QFileInfo(options.initialDirectory.toLocalFile()).isDir());
    }

    void openChoosesSeveral()
    {
        QQuickItem page(m_window.contentItem());
        FileOpenDialog dialog(&page);
        // The property is a plain uint, so the enum value needs the cast to compare.
        QCOMPARE(dialog.fileMode(), uint(FileDialogOptions::ExistingFile));
        QSignalSpy namesSpy(&dialog, &FileOpenDialog::fileNamesChanged);
        QSignalSpy accepted(&dialog, &FileOpenDialog::accepted);
        dialog.setFileMode(FileDialogOptions::ExistingFiles);
        dialog.setNameFilters({QStringLiteral("Images (*.png *.jpg)")});
        dialog.setFolder(QUrl::fromLocalFile(m_folder));
        dialog.open();

        ScriptedDialog *native = dialogOf(&dialog);
        QCOMPARE(native->lastOptions.fileMode, FileDialogOptions::ExistingFiles);
        QCOMPARE(native->lastOptions.acceptMode, FileDialogOptions::AcceptOpen);
        QCOMPARE(native->lastOptions.initialDirectory, QUrl::fromLocalFile(m_folder));
        QCOMPARE(native->lastOptions.initiallySelectedFiles, QList<QUrl>());
        QCOMPARE(native->lastOptions.nameFilters, QStringList{QStringLiteral("Images (*.png *.jpg)")});

        native->choose({"/data/a.png", "/data/b.jpg"});
        QCOMPARE(accepted.count(), 1);
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into further macro arguments.
        QCOMPARE(dialog.fileNames(), (QStringList{"/data/a.png", "/data/b.jpg"}));
        // With several files chosen, fileName and fileUrl stand for the first of them.
        QCOMPARE(dialog.fileName(), QStringLiteral("/data/a.png"));
        QCOMPARE(dialog.fileUrl(), QUrl::fromLocalFile("/data/a.png"));

        dialog.open();
        native->choose({"/data/a.png", "/data/b.jpg"});
        // Choosing the same files again is another accept but no change, so fileNamesChanged stays
        // at 1 while accepted reaches 2.
        QCOMPARE(namesSpy.count(), 1);
        QCOMPARE(accepted.count(), 2);
    }

    void withoutADialogNothingHappens()
    {
        // The null factory is in force only while the dialog is constructed. The scripted one is
        // back before open(), so the tests that follow are not affected.
        FileDialogBackend::setFactory([] { return nullptr; });
        FileOpenDialog dialog;
        FileDialogBackend::setFactory([] { return new ScriptedDialog; });
        QSignalSpy accepted(&dialog, &FileOpenDialog::accepted);
        QSignalSpy rejected(&dialog, &FileOpenDialog::rejected);
        dialog.open();
        dialog.close();
        // Called directly, since there is no backend to trigger them; neither may pass a signal
        // on.
        dialog.accept();
        dialog.reject();
        QCOMPARE(accepted.count() + rejected.count(), 0);
    }

    void destroyedWhileShown()
    {
        // Declared outside the inner scope so that it outlives the dialog and can tell whether the
        // backend still exists.
        QPointer<ScriptedDialog> native;
        {
            FileOpenDialog dialog;
            dialog.open();
            native = ScriptedDialog::made.last();
            QVERIFY(native->shown);
        }
        // Right after the item is gone its backend is hidden but still alive, so a call in
        // progress inside it could finish.
        QVERIFY(native);
        QVERIFY(!native->shown);
        // Handed to deferred deletion: gone once the event loop gets to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!native);
    }

    void fromAPage()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The page is compiled from a string; the qrc URL only serves as its base address and in
        // error messages.
        component.setData("import QtQuick\nimport tms.dialogs 1.0\nimport tms.enums 1.0\nItem {\n"
                          "  property alias open: openDialog\n"
                          "  property alias save: saveDialog\n"
                          "  FileOpenDialog { id: openDialog; fileMode: FileMode.ExistingFiles }\n"
                          "  FileSaveDialog { id: saveDialog; fileName: 'orders.csv'; selectFolder: false }\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/test/dialogs.qml")));
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        // FileMode.ExistingFiles set in QML arrives in the C++ property as the number 3.
        QCOMPARE(page->property("open").value<QObject *>()->property("fileMode").toUInt(), 3u);
        // A name set from QML goes through the same setter rule: orders.csv brings its filter
        // along.
        QCOMPARE(page->property("save").value<QObject *>()->property("nameFilters").toStringList(),
                 QStringList{QStringLiteral("File (*.csv)")});

        QQmlComponent enumHolder(&engine);
        enumHolder.setData("import QtQml\nimport tms.enums 1.0\nFileMode {}\n", QUrl(QStringLiteral("qrc:/test/mode.qml")));
        // The type exists only to carry enum values. Trying to instantiate it already fails while
        // compiling, so no create() call is needed to see the error.
        QVERIFY(enumHolder.isError());
        QVERIFY(enumHolder.errorString().contains(QStringLiteral("Error: only enums")));
    }

    // What the program's own dialog shows: a chooser opens inside its start folder
    // (Documents when there, else home) with its name box empty; a save names the
    // proposed file.
    void realDialogShowsItsStartFolder_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        // Expected state of the window: shown is the folder relative to the home folder, typed the
        // text in the name box.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");

        QTest::newRow("company file without documents") << false << QStringList{} << "Documents" << "" << "" << "";
        QTest::newRow("company file in documents") << false << QStringList{"Documents"} << "Documents" << ""
                                                   << "Documents" << "";
        QTest::newRow("save into downloads") << true << QStringList{"Downloads"} << "" << "Vendors List.xlsx"
                                             << "Downloads" << "Vendors List.xlsx";
    }

    void realDialogShowsItsStartFolder()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, existing);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        QFETCH(QString, typed);

        QTemporaryDir home;
        const HomeAt homeAt(home.path());
        for (const QString &name : existing)
            QVERIFY(QDir(home.path()).mkpath(name));
        // Must come before dialogFor(), so that the item gets the program's own dialog instead of
        // the scripted one.
        FileDialogBackend::setFactory({});
        // A failed QVERIFY or QCOMPARE returns early; the guard restores the scripted factory on
        // that path too. Being declared before the dialog, it runs after the dialog is destroyed.
        const auto restore = qScopeGuard([] { FileDialogBackend::setFactory([] { return new ScriptedDialog; }); });

        QQuickItem page(m_window.contentItem());
        const std::unique_ptr<FileDialogItem> dialog = dialogFor(
            save, &page, folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(home.path() + QLatin1Char('/') + folder), fileName);
        dialog->open();
        QFileDialog *native = shownFileDialog();
        QVERIFY(native);
        QCOMPARE(native->directory().absolutePath(), QDir::cleanPath(home.path() + QLatin1Char('/') + shown));
        QCOMPARE(fileNameBox(native)->text(), typed);
        // Leaves no visible file dialog behind for shownFileDialog() to find in the next row.
        dialog->close();
    }

    // A typed name that the chosen type's extension turns into an existing file is
    // asked about under that name, before anything is chosen; "No" keeps the dialog
    // open with the name that would have been written.
    void realDialogAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("replace");

        // Traced: "notes 1.2" does not end in .xlsx, so the file to write is "notes 1.2.xlsx".
        // That one exists, and the question must name it.
        QTest::newRow("dotted name, no") << "notes 1.2" << "notes 1.2.xlsx" << false;
        QTest::newRow("dotted name, yes") << "notes 1.2" << "notes 1.2.xlsx" << true;
        QTest::newRow("dotted date, no") << "vendors 12.30" << "vendors 12.30.xlsx" << false;
        QTest::newRow("plain name, no") << "vendorsplain" << "vendorsplain.xlsx" << false;
        QTest::newRow("plain name, yes") << "vendorsplain" << "vendorsplain.xlsx" << true;
    }

    void realDialogAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(bool, replace);

        QTemporaryDir folder;
        QFile file(folder.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Exactly seven bytes, compared at the end of the test.
        file.write("7 bytes");
        file.close();
        FileDialogBackend::setFactory({});
        const auto restore = qScopeGuard([] { FileDialogBackend::setFactory([] { return new ScriptedDialog; }); });

        QQuickItem page(m_window.contentItem());
        FileSaveDialog dialog(&page);
        QSignalSpy accepted(&dialog, &FileSaveDialog::accepted);
        dialog.setFolder(QUrl::fromLocalFile(folder.path()));
        dialog.setFileName(QStringLiteral("Vendors List 2026-12-30"));
        dialog.setNameFilters({QStringLiteral("Excel (*.xlsx)")});
        dialog.open();
        QFileDialog *native = shownFileDialog();
        QVERIFY(native);
        // Replaces the proposed name the way a user typing over it would.
        fileNameBox(native)->setText(typed);

        // The question is a modal box of its own: answered once it shows.
        QString asked;
        QTimer answer;
        // Fires on each pass of the event loop, including the loop the question box runs while it
        // waits.
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                // Read before the click, since the click closes the box.
                asked = box->text();
                // Stopped first, so that events handled during the click cannot run this answer
                // again.
                answer.stop();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
        });
        answer.start();
        // Does not return until the box has been answered by the timer, so the results can be
        // checked right after it.
        native->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        // Covers the case that no box came up: the timer would keep firing, and asked stays empty,
        // which fails the comparison below.
        answer.stop();

        QCOMPARE(asked, existing + QStringLiteral(" already exists.\nDo you want to replace it?"));
        if (replace) {
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(dialog.fileName(), folder.filePath(existing));
        } else {
            QCOMPARE(accepted.count(), 0);
            QVERIFY(native->isVisible());
            QCOMPARE(fileNameBox(native)->text(), existing);
            dialog.close();
        }
        // Holds for both answers: even after "Yes" the dialog only reports the name, and writing
        // is left to its user.
        QCOMPARE(QFileInfo(folder.filePath(existing)).size(), 7);
    }

    void safeFilePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");

        const QString folder = QStringLiteral("/home/ann/NACHA");
        QTest::newRow("forbidden characters") << folder << "a:b?.pdf" << folder + "/ab.pdf";
        // The ten characters between x and y are dropped, not replaced, leaving xy.txt.
        QTest::newRow("all ten") << folder << "x\\/:;*?\"<>|y.txt" << folder + "/xy.txt";
        QTest::newRow("plain") << folder << "batch 12.ach" << folder + "/batch 12.ach";
        const QString longName = QString(300, QLatin1Char('n')) + ".ach";
        // The limit of 259 covers the whole path. The folder has 15 characters, the slash 1 and
        // .ach 4, so 239 of the 300 n's remain; the name is cut and the extension kept.
        QTest::newRow("long name shortened") << folder << longName
                                             << folder + "/" + QString(259 - folder.size() - 1 - 4, 'n') + ".ach";
        // 15 + 1 + 243 characters make exactly 259, the longest path that passes unchanged.
        QTest::newRow("exactly 259") << folder << QString(259 - folder.size() - 1, 'k')
                                     << folder + "/" + QString(259 - folder.size() - 1, 'k');
        // The folder is 257 characters long and the slash makes 258, so one character is left.
        // That cannot hold .ach, and the result is an empty path.
        const QString deepFolder = "/" + QString(256, QLatin1Char('d'));
        QTest::newRow("folder leaves no room") << deepFolder << "a.ach" << QString();
    }

    void safeFilePath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        const QString result = FileSaveDialog::safeFilePath(folder, name);
        QCOMPARE(result, path);
        QVERIFY(result.size() <= 259);
    }
};

// Creates the application object before the test object, which its QQuickWindow member depends on.
QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
