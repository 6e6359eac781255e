/*
 * Tests the models behind an edit page: EditModel through FakeEditor, then the fields, filter,
 * tabs and tab panel models on their own. The load and save tests share one pattern: bring the
 * editor to a known state, let it settle, clear its log, act, settle again and compare the log.
 * Because the log is mostly compared as a full list, an added, missing or moved step fails the
 * test. Some state outlives a single test: the camera probe set on EditModel and the static
 * members of FakeProcessor, so tests that touch them have to reset them.
 */
#include "core/app/appinfo.h"
#include "core/edit/editfieldshelper.h"
#include "editfakes.h"
#include "gui/models/edit/editfieldsfiltermodel.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/edit/tabpanelelement.h"
#include "gui/models/edit/tabpanelmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A page control as the editor page connects it: dynamic properties stand for
// the control's own.
class Control : public QObject
{
    Q_OBJECT

signals:
    // The wrong-name test expects the warning to list textChanged() before toggled(bool), so the
    // order of these two declarations matters.
    void textChanged();
    // Has an argument so that a signature can be spelled with and without blanks, which
    // connectOnEditOnce relies on.
    void toggled(bool checked);
};

// Runs the event loop until the editor's load or save has settled.
void settle(EditModel &editor)
{
    // On a timeout the macro returns from this helper only: the test is marked as failed, but its
    // caller still runs its next lines.
    QTRY_VERIFY(!editor.loading() && !editor.saving());
    // One more round of the event loop delivers events still pending when the flags dropped, so
    // their effects are in the log before a test compares it.
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row, so the two must be
// renamed together.
class EditModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void idRule_data();
    void idRule();
    void loadOrder_data();
    void loadOrder();
    void loadedHandlerSeesLoading();
    void saveOrder_data();
    void saveOrder();
    void saveWhileSaving();
    void validatedOutsideSave();
    void newRecordFlag();
    void checkFileSize_data();
    void checkFileSize();
    void onEdit_data();
    void onEdit();
    void connectOnEditOnce();
    void connectOnEditWrongNames_data();
    void connectOnEditWrongNames();
    void accounting_data();
    void accounting();
    void setTableNameAndFieldSignals();
    void cameraProbedOnce();

    void fieldsModelRows();
    void fieldsFilter_data();
    void fieldsFilter();
    void tabsModelRows();

    void tabPanelClicks_data();
    void tabPanelClicks();
    void tabPanelRoles_data();
    void tabPanelRoles();
    void tabPanelEnabledCascade();
    void tabPanelListOperations();

private:
    // Owned by the test object rather than by initTestCase, so it stays alive until after the last
    // test.
    std::unique_ptr<TemporaryHome> m_home;
};

void EditModelTest::initTestCase()
{
    m_home = std::make_unique<TemporaryHome>();
    // QSettings and QStandardPaths build their default locations from the application and
    // organization names, so both are set before the first editor is created.
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    // A fixed answer keeps the tests independent of whether the machine has a camera.
    EditModel::setCameraProbe([] { return false; });
}

// The ids of a row go to one editor in turn. Only the exact text 0 and the empty text mean a new
// record, and itemId() reads as empty for both.
void EditModelTest::idRule_data()
{
    QTest::addColumn<QStringList>("ids");      // given to setItemId in turn
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<int>("idChanges");
    QTest::newRow("fresh") << QStringList() << "" << true << 0;
    // A fresh editor takes 0 as no change at all, while the empty id in the next row counts as one
    // change although itemId() reads the same afterwards.
    QTest::newRow("0 on fresh") << QStringList{"0"} << "" << true << 0;
    QTest::newRow("empty on fresh") << QStringList{""} << "" << true << 1;
    // Two changes: fresh to empty, then empty to 0. The visible id is empty and the record new
    // throughout.
    QTest::newRow("0 on empty") << QStringList{"", "0"} << "" << true << 2;
    // Ids are compared as text, not as numbers, so 00 is an ordinary existing id.
    QTest::newRow("00 stays") << QStringList{"00"} << "00" << false << 1;
    QTest::newRow("text id") << QStringList{"A12"} << "A12" << false << 1;
    QTest::newRow("same twice") << QStringList{"7", "7"} << "7" << false << 1;
    QTest::newRow("back to 0") << QStringList{"7", "0"} << "" << true << 2;
}

void EditModelTest::idRule()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, itemId);
    QFETCH(bool, isNew);
    QFETCH(int, idChanges);
    FakeEditor editor;
    QSignalSpy changed(&editor, &EditModel::idChanged);
    QSignalSpy newChanged(&editor, &EditModel::isNewChanged);
    for (const QString &id : ids)
        editor.setItemId(id);
    QCOMPARE(editor.itemId(), itemId);
    QCOMPARE(editor.property("itemId").toString(), itemId);
    QCOMPARE(editor.isNew(), isNew);
    QCOMPARE(changed.size(), idChanges);
    // isNewChanged comes with each id change, even when the flag keeps its value: the ids "" and
    // "0" give two signals while isNew() stays true. A handler must read the flag and not toggle
    // on the signal.
    QCOMPARE(newChanged.size(), idChanges);
}

// Each row holds the complete log of one load. The signal loaded(0) appears in the failed rows as
// well as in the successful ones, so it marks the end of the attempt and not its success.
void EditModelTest::loadOrder_data()
{
    QTest::addColumn<QString>("before");    // id loaded first (settled), empty: none
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("loadError");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("loaded");
    // Shared beginning of all rows: the loading flag goes up before the old data is cleared, so
    // whoever reacts to the clearing already finds the editor loading.
    const QStringList start{"loadingChanged", "clearData"};
    // An empty id goes through two id changes before loadNew, the same number that idRule counts
    // for an empty id followed by 0. A new record ends with isLoaded() false.
    QTest::newRow("new, empty id") << QString() << "" << QString()
                                   << start + QStringList{"updateChildModels", "idChanged", "isNewChanged",
                                                          "updateChildModels", "idChanged", "isNewChanged", "loadNew",
                                                          "loaded(0)", "loadingChanged"}
                                   << false;
    // A fresh model does not see 0 as a change, so the id signals are absent and loadNew follows
    // at once.
    QTest::newRow("new, 0 on a fresh model") << QString() << "0" << QString()
                                             << start + QStringList{"loadNew", "loaded(0)", "loadingChanged"} << false;
    // The id is announced before the data is fetched. dataChanged precedes loaded, while afterLoad
    // and loadCounters follow it, still inside the loading phase.
    QTest::newRow("existing") << QString() << "7" << QString()
                              << start + QStringList{"updateChildModels", "idChanged", "isNewChanged", "loadExisting",
                                                     "dataChanged", "loaded(0)", "afterLoad", "loadCounters",
                                                     "loadingChanged"}
                              << true;
    // Same steps as for an existing record, but without the id signals, because the id stays 7.
    QTest::newRow("reload, same id") << "7" << "7" << QString()
                                     << start + QStringList{"loadExisting", "dataChanged", "loaded(0)", "afterLoad",
                                                            "loadCounters", "loadingChanged"}
                                     << true;
    // The id is taken over even though the load fails. What is missing is dataChanged, afterLoad
    // and loadCounters, and loadingChanged still closes the attempt.
    QTest::newRow("failed load") << QString() << "7" << "Record gone"
                                 << start + QStringList{"updateChildModels", "idChanged", "isNewChanged", "loadExisting",
                                                        "loaded(0)", "loadingChanged"}
                                 << false;
    // Leaving record 7 also takes two id changes, so child models are updated twice before
    // loadNew.
    QTest::newRow("existing to new") << "7" << "" << QString()
                                     << start + QStringList{"updateChildModels", "idChanged", "isNewChanged",
                                                            "updateChildModels", "idChanged", "isNewChanged", "loadNew",
                                                            "loaded(0)", "loadingChanged"}
                                     << false;
}

void EditModelTest::loadOrder()
{
    QFETCH(QString, before);
    QFETCH(QString, id);
    QFETCH(QString, loadError);
    QFETCH(QStringList, expected);
    QFETCH(bool, loaded);
    FakeEditor editor;
    if (!before.isEmpty()) {
        editor.load(before);
        settle(editor);
    }
    // The log is emptied and the error set only after the first load, so that load succeeds and
    // leaves no trace in the comparison.
    editor.log.clear();
    editor.loadError = loadError;
    // The reload row uses load() without an id. The second condition is needed because a null
    // QString equals an empty one: without it the row "new, empty id" would take this branch too.
    if (id == before && !before.isEmpty())
        editor.load();
    else
        editor.load(id);
    settle(editor);
    QCOMPARE(editor.log, expected);
    QCOMPARE(editor.isLoaded(), loaded);
    QCOMPARE(editor.errorText(), loadError);
}

void EditModelTest::loadedHandlerSeesLoading()
{
    FakeEditor editor;
    editor.load(QStringLiteral("7"));
    // The flag must already be up when load() returns, before the event loop has run.
    QVERIFY(editor.loading());
    settle(editor);
    // A handler of loaded runs before the editor counts as loaded: it sees loading still set and
    // isLoaded() false. Code that needs isLoaded() has to wait until loading ends. The one entry
    // also shows that the signal came once.
    QCOMPARE(editor.seenInLoaded, QStringList{"loading=1 isLoaded=0"});
    QVERIFY(editor.isLoaded());
}

// Each row loads a record first, then holds the complete log of one save. In the rows that get
// past the checks, saveItem is logged before validated(1).
void EditModelTest::saveOrder_data()
{
    QTest::addColumn<QString>("id");         // loaded first
    QTest::addColumn<QString>("loadError");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("saveError");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<QString>("errorText");
    // The record gets its id, 41, between validated(1) and the closing savingChanged, so a handler
    // of saved(1) can already use the new id.
    QTest::newRow("new") << "" << QString() << true << QString()
                         << QStringList{"savingChanged", "saveItem", "validated(1)", "updateChildModels", "idChanged",
                                        "isNewChanged", "savingChanged", "saved(1)"}
                         << "41" << QString();
    // The id stays 7, so no id signals appear between the two savingChanged entries.
    QTest::newRow("existing") << "7" << QString() << true << QString()
                              << QStringList{"savingChanged", "saveItem", "validated(1)", "savingChanged", "saved(1)"}
                              << "7" << QString();
    // Validation passed, hence validated(1), but the save was rejected: the id stays empty, so the
    // record is still new, and the error text is the one given by the save.
    QTest::newRow("refused by the server") << "" << QString() << true << "Name missing"
                                           << QStringList{"savingChanged", "saveItem", "validated(1)", "savingChanged",
                                                          "saved(0)"}
                                           << "" << "Name missing";
    // saveItem is not reached. The saving flag still goes up and down, and validated(0) comes
    // last, after saved(0). The error text stays empty.
    QTest::newRow("invalid") << "7" << QString() << false << QString()
                             << QStringList{"savingChanged", "savingChanged", "saved(0)", "validated(0)"} << "7"
                             << QString();
    // After a failed load the save is refused before the saving flag changes, so saved(0) is the
    // only entry. The refusal text replaces "Record gone", and the id 7 is kept.
    QTest::newRow("not loaded") << "7" << "Record gone" << true << QString() << QStringList{"saved(0)"} << "7"
                                << "The item was not loaded. Reload it before saving.";
}

void EditModelTest::saveOrder()
{
    QFETCH(QString, id);
    QFETCH(QString, loadError);
    QFETCH(bool, valid);
    QFETCH(QString, saveError);
    QFETCH(QStringList, expected);
    QFETCH(QString, itemId);
    QFETCH(QString, errorText);
    FakeEditor editor;
    // Set before load(), because the "not loaded" row needs the load itself to fail.
    editor.loadError = loadError;
    editor.load(id);
    settle(editor);
    editor.log.clear();
    editor.valid = valid;
    editor.saveError = saveError;
    editor.save();
    settle(editor);
    QCOMPARE(editor.log, expected);
    QCOMPARE(editor.itemId(), itemId);
    QCOMPARE(editor.errorText(), errorText);
    QVERIFY(!editor.saving());
    // A successful save makes a new record count as loaded, and failed validation leaves a loaded
    // record loaded. The one row with a saveError starts from a new record, which was not loaded
    // before the save either.
    QCOMPARE(editor.isLoaded(), saveError.isEmpty() && loadError.isEmpty());
}

void EditModelTest::saveWhileSaving()
{
    FakeEditor editor;
    editor.load(QString());
    settle(editor);
    editor.log.clear();
    editor.save();
    // Made while the first save is still under way. It is dropped and not queued, so the log holds
    // one saveItem and one saved(1).
    editor.save();
    QVERIFY(editor.saving());
    settle(editor);
    QCOMPARE(editor.log.count("saveItem"), 1);
    QCOMPARE(editor.log.count("saved(1)"), 1);
}

void EditModelTest::validatedOutsideSave()
{
    FakeEditor editor;
    editor.load(QStringLiteral("7"));
    settle(editor);
    editor.log.clear();
    editor.valid = false;
    editor.validate();
    // Called on its own, validate() reports its result and nothing else: no savingChanged, no
    // saved.
    QCOMPARE(editor.log, QStringList{"validated(0)"});
}

// A saved record still flagged new turns existing in the save completion, which
// does not count it as existing yet (no cache refresh in that completion).
void EditModelTest::newRecordFlag()
{
    FakeEditor editor;
    editor.load(QStringLiteral("7"));
    settle(editor);
    // Marks record 7 as new while it keeps its id, so isNew() does not follow from the id alone.
    editor.setNewRecord(true);
    QVERIFY(editor.isNew());
    editor.log.clear();
    // With an empty reply the id stays 7. The log therefore shows isNewChanged without idChanged,
    // and after the closing savingChanged, whereas a newly assigned id is announced before it.
    editor.saveReply.clear();
    editor.save();
    settle(editor);
    QCOMPARE(editor.log, QStringList({"savingChanged", "saveItem", "validated(1)", "savingChanged", "isNewChanged",
                                      "saved(1)"}));
    QVERIFY(!editor.isNew());
    QCOMPARE(editor.itemId(), QStringLiteral("7"));
}

void EditModelTest::checkFileSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("passes");
    QTest::newRow("empty") << qint64(0) << true;
    // 25 * 1024 * 1024 = 26214400 bytes. The limit itself still passes; 26214401 is the first size
    // refused.
    QTest::newRow("25 MiB") << qint64(26214400) << true;
    QTest::newRow("one byte more") << qint64(26214401) << false;
}

void EditModelTest::checkFileSize()
{
    QFETCH(qint64, size);
    QFETCH(bool, passes);
    FakeEditor editor;
    editor.log.clear();
    QCOMPARE(editor.checkFileSize(size), passes);
    QCOMPARE(editor.errorText(), passes ? QString() : QStringLiteral("File size must be less than 25 Mb!"));
    // The error text changes without an entry in the log, so the check starts no load, save or
    // validation.
    QCOMPARE(editor.log, QStringList());
}

void EditModelTest::onEdit_data()
{
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<bool>("modified");
    // Properties that the control lacks count in favour of the edit: without enabled, visible or
    // readOnly it is taken as editable.
    QTest::newRow("plain object") << QVariantMap() << true;
    QTest::newRow("enabled, visible") << QVariantMap{{"enabled", true}, {"visible", true}} << true;
    QTest::newRow("disabled") << QVariantMap{{"enabled", false}} << false;
    QTest::newRow("hidden") << QVariantMap{{"visible", false}} << false;
    QTest::newRow("read-only") << QVariantMap{{"readOnly", true}} << false;
    // modifiedOnReadOnly lifts the read-only rule alone. The next row shows that a disabled
    // control is still ignored.
    QTest::newRow("read-only, modified on read-only") << QVariantMap{{"readOnly", true}, {"modifiedOnReadOnly", true}}
                                                      << true;
    QTest::newRow("read-only, disabled, modified on read-only")
        << QVariantMap{{"readOnly", true}, {"modifiedOnReadOnly", true}, {"enabled", false}} << false;
}

void EditModelTest::onEdit()
{
    QFETCH(QVariantMap, properties);
    QFETCH(bool, modified);
    FakeEditor editor;
    Control control;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        control.setProperty(it.key().toLatin1().constData(), it.value());
    // Connected after the properties are set, though they are what onEdit() has to look at when
    // the signal arrives.
    editor.connectOnEdit(&control, QStringLiteral("textChanged()"));
    QSignalSpy spy(&editor, &EditModel::modified);
    // A change the user could not have made is no edit, and nothing to report.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Editor and control live in the same thread, so the slot has run when emit returns and the
    // count can be read without waiting.
    emit control.textChanged();
    QCOMPARE(spy.size(), modified ? 1 : 0);
    editor.onEdit(); // no sender: nothing
    // Still the count from the signal above: the direct call added nothing.
    QCOMPARE(spy.size(), modified ? 1 : 0);
}

void EditModelTest::connectOnEditOnce()
{
    FakeEditor editor;
    Control control;
    QSignalSpy spy(&editor, &EditModel::modified);
    // This spelling and the one on the next line name the same signal. The second call must not
    // add a second connection, or one toggle would report two edits.
    editor.connectOnEdit(&control, QStringLiteral("toggled( bool )"));
    editor.connectOnEdit(&control, QStringLiteral("toggled(bool)"));
    // A null control is ignored: no crash, and no effect on the connection already made.
    editor.connectOnEdit(nullptr, QStringLiteral("toggled(bool)"));
    emit control.toggled(true);
    QCOMPARE(spy.size(), 1);
}

void EditModelTest::connectOnEditWrongNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << "clicked()";
    // The name alone is not enough although the signal exists; the full signature with parentheses
    // is required.
    QTest::newRow("no parentheses") << "textChanged";
    QTest::newRow("unbalanced") << "textChanged(";
    QTest::newRow("empty") << "";
    QTest::newRow("garbage") << ")(*&^ %$";
}

void EditModelTest::connectOnEditWrongNames()
{
    QFETCH(QString, name);
    FakeEditor editor;
    Control control;
    // Has to stand before the call that warns. It swallows the matching message and also fails the
    // test if that message never comes, so each wrong name must produce the warning.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Warning: wrong signal name: .*Available signals: .*textChanged\\(\\).*toggled\\(bool\\)"));
    editor.connectOnEdit(&control, name);
    QSignalSpy spy(&editor, &EditModel::modified);
    // Both signals are fired to show that a wrong name connects to neither of them.
    emit control.textChanged();
    emit control.toggled(false);
    QCOMPARE(spy.size(), 0);
}

// In errorText, "Earlier" is a marker for the text left by a previous failure, which the test
// replaces with the real one. In call, an empty text means that no processor was run; otherwise it
// holds the operation, the company and the item id, as in "process 3 7".
void EditModelTest::accounting_data()
{
    QTest::addColumn<bool>("processor");
    QTest::addColumn<uint>("company");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("unlink");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("call");
    QTest::newRow("no processor") << false << 3u << QStringList() << false << false << "Earlier" << "";
    // Company 0 is refused at once even with a processor, and leaves the earlier error text alone.
    QTest::newRow("company 0") << true << 0u << QStringList() << false << false << "Earlier" << "";
    QTest::newRow("update") << true << 3u << QStringList() << false << true << "" << "process 3 7";
    // Of several errors only the first reaches the error text: E1, not E2.
    QTest::newRow("update fails") << true << 3u << QStringList{"E1", "E2"} << false << false << "E1" << "process 3 7";
    QTest::newRow("unlink") << true << 5u << QStringList() << true << true << "" << "remove 5 7";
    QTest::newRow("unlink fails") << true << 5u << QStringList{"E1"} << true << false << "E1" << "remove 5 7";
    QTest::newRow("unlink, no processor") << false << 5u << QStringList() << true << false << "Earlier" << "";
}

void EditModelTest::accounting()
{
    QFETCH(bool, processor);
    QFETCH(uint, company);
    QFETCH(QStringList, errors);
    QFETCH(bool, unlink);
    QFETCH(bool, success);
    QFETCH(QString, errorText);
    QFETCH(QString, call);
    // Static and shared by all rows. Without clearing it, a refused row would find the call of the
    // row before.
    FakeProcessor::last.clear();
    {
        // Lives in an inner block so that the editor is destroyed before the last check counts the
        // processors left.
        FakeEditor editor;
        editor.load(QStringLiteral("7"));
        settle(editor);
        // Enabled before there is a processor, which gives 0 at first. Setting the processor
        // afterwards is enough to make all operations available, without enabling them again.
        editor.enableQbOperations(true);
        QCOMPARE(editor.qbEnabled(), 0); // no prototype, no operations
        if (processor) {
            // The editor takes ownership: nothing here deletes the prototype, and the last check
            // expects it gone with the editor.
            editor.setQbProcessor(new FakeProcessor(errors));
            QCOMPARE(editor.qbEnabled(), int(EditModel::QBAll));
        }
        // An earlier error text stays when the action is refused at once.
        QVERIFY(!editor.checkFileSize(26214401));
        // Must be read before the action starts, since a successful one clears the text and a
        // failed run overwrites it.
        const QString expectedError = errorText == QLatin1String("Earlier") ? editor.errorText() : errorText;
        // Created before the action, because a refused one may emit the signal before its call
        // returns.
        QSignalSpy updated(&editor, &EditModel::qbUpdated);
        if (unlink)
            editor.unlinkQB(company);
        else
            editor.updateQB(company);
        // The first half covers a signal that has already arrived. Waiting alone would then time
        // out, since wait() looks for a new one.
        QVERIFY(updated.size() == 1 || updated.wait(5000));
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.constFirst().at(0).toBool(), success);
        // The second argument names the requested operation in refused and failed cases too.
        QCOMPARE(updated.constFirst().at(1).value<EditModel::QBEnabled>(), unlink ? EditModel::QBUnlink : EditModel::QBUpdate);
        QCOMPARE(editor.errorText(), expectedError);
        QCOMPARE(FakeProcessor::last, call);
        QTRY_COMPARE(FakeProcessor::alive, processor ? 1 : 0); // the run's processor went, the prototype stays
    }
    // Polls because a deletion may need the event loop. A count above 0 would mean that a
    // prototype or a copy was leaked.
    QTRY_COMPARE(FakeProcessor::alive, 0);
}

void EditModelTest::setTableNameAndFieldSignals()
{
    FakeEditor editor;
    editor.log.clear();
    // The name is handed on to both child models, and the editor sets up its fields before its
    // tabs.
    editor.setTableName(QStringLiteral("trucks"));
    QCOMPARE(editor.log, QStringList({"setupFields", "setupTabs"}));
    QCOMPARE(editor.tableName(), QStringLiteral("trucks"));
    QCOMPARE(editor.fieldsModel()->tableName(), QStringLiteral("trucks"));
    QCOMPARE(editor.tabsModel()->tableName(), QStringLiteral("trucks"));

    // A changed setting makes the page read its bindings again.
    editor.fieldsModel()->addField(QStringLiteral("Probe"), QStringLiteral("Probe"), EditFieldsModel::EditableVisible);
    editor.log.clear();
    // Emitted by hand in place of a real settings change. The editor answers each child model's
    // dataChanged with its own signal, and invalid indexes, as on the next line, will do.
    emit editor.fieldsModel()->dataChanged(editor.fieldsModel()->index(0), editor.fieldsModel()->index(0));
    emit editor.tabsModel()->dataChanged(QModelIndex(), QModelIndex());
    QCOMPARE(editor.log, QStringList({"fieldsModelChanged", "tabsModelChanged"}));

    EditFieldsModel other;
    // The model already in use, so nothing is signalled.
    editor.setFieldsModel(editor.fieldsModel());
    editor.setFieldsModel(&other);
    editor.setFieldsModel(&other);
    // The log was not cleared since the dataChanged above, so that is one entry and the switch to
    // other is the second. Setting the same model again adds none.
    QCOMPARE(editor.log.count("fieldsModelChanged"), 2);
    // other is declared after editor and is destroyed first. Detaching it here keeps the editor
    // from holding a pointer to a dead model.
    editor.setFieldsModel(nullptr);
}

void EditModelTest::cameraProbedOnce()
{
    int probes = 0;
    // The probe captures a local variable by reference, so it must be replaced before this
    // function returns.
    EditModel::setCameraProbe([&probes] {
        ++probes;
        return true;
    });
    {
        EditModel first;
        EditModel second;
        QVERIFY(first.cameraFeature());
        QVERIFY(second.property("cameraFeature").toBool());
    }
    // Two editors asked, but the probe ran once: its answer is kept and shared between editors.
    QCOMPARE(probes, 1);
    // Setting a probe also drops the remembered answer, otherwise the next line would still get
    // true. It restores the setting of initTestCase for the tests that follow.
    EditModel::setCameraProbe([] { return false; });
    QVERIFY(!EditModel().cameraFeature());
}

void EditModelTest::fieldsModelRows()
{
    EditFieldsModel fields;
    // Attached while the model is empty, so that it checks the announcements of each later
    // insertion and removal and fails the test on a broken one.
    QAbstractItemModelTester tester(&fields);
    fields.setTableName(QStringLiteral("tickets"));
    fields.addField(QStringLiteral("TicketNumber"), QStringLiteral("Ticket Number"), EditFieldsModel::EditableVisible);
    fields.addField(QStringLiteral("IssuedDate"), QStringLiteral("Issued Date"),
                    EditFieldsModel::EditableVisible | EditFieldsModel::EditableRequired, true, true);
    fields.addField(QStringLiteral("Notes"), QStringLiteral("Notes"), EditFieldsModel::EditableRequired, false, false);
    QCOMPARE(fields.rowCount(), 3);
    // Lookups ignore letter case. An unknown or empty id gives false and no error.
    QVERIFY(fields.isVisible(QStringLiteral("ticketnumber")));
    QVERIFY(!fields.isRequired(QStringLiteral("TICKETNUMBER")));
    QVERIFY(fields.isRequired(QStringLiteral("IssuedDate")));
    QVERIFY(!fields.isVisible(QStringLiteral("Notes")));
    QVERIFY(!fields.isVisible(QStringLiteral("Unregistered")));
    QVERIFY(!fields.isRequired(QString()));
    // A plain index is valid only until rows change, so it is used up to the removals below and
    // not after them.
    const QModelIndex issued = fields.index(1);
    QCOMPARE(issued.data(EditFieldsModel::TextRole).toString(), QStringLiteral("Issued Date"));
    QCOMPARE(issued.data(EditFieldsModel::EditableVisibleRole).toBool(), true);
    QCOMPARE(issued.data(EditFieldsModel::EditableRequiredRole).toBool(), true);
    QCOMPARE(fields.index(2).data(EditFieldsModel::EditableVisibleRole).toBool(), false);
    // The model has 3 rows, so index(5) is invalid and its data is an empty QVariant.
    QVERIFY(!fields.index(5).data(EditFieldsModel::TextRole).isValid());
    QCOMPARE(fields.roleNames().value(EditFieldsModel::EditableRequiredRole), QByteArray("editableRequired"));

    // Unchanged values and other roles change nothing.
    QSignalSpy changed(&fields, &QAbstractItemModel::dataChanged);
    QVERIFY(!fields.setData(issued, true, EditFieldsModel::VisibleRole));
    QVERIFY(!fields.setData(issued, QStringLiteral("New title"), EditFieldsModel::TextRole));
    QVERIFY(!fields.setData(fields.index(9), false, EditFieldsModel::VisibleRole));
    QCOMPARE(changed.size(), 0);

    // removeField is exact; the other letter case stays.
    fields.removeField(QStringLiteral("ticketnumber"));
    fields.removeField(QString());
    QCOMPARE(fields.rowCount(), 3);
    fields.removeField(QStringLiteral("TicketNumber"));
    QCOMPARE(fields.rowCount(), 2);
    QVERIFY(!fields.isVisible(QStringLiteral("TicketNumber")));
    // The removal moved IssuedDate from row 1 to row 0, so this would fail if lookups still used
    // the old positions.
    QVERIFY(fields.isRequired(QStringLiteral("issueddate")));

    // Ids differing in case only: the first row answers for both spellings.
    fields.addField(QStringLiteral("notes"), QStringLiteral("Notes 2"), EditFieldsModel::EditableVisible);
    // The older row Notes is not visible and the new row notes is, so false shows which of the two
    // answered.
    QVERIFY(!fields.isVisible(QStringLiteral("notes")));
    QVERIFY(!fields.isVisible(QStringLiteral("NOTES")));
}

void EditModelTest::fieldsFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("empty") << "" << QStringList{"Ticket Number", "Issued Date", "Driver's License", "Expiration"};
    // Matches "Date", the second word: a search text may start at any word of the title, but not
    // inside one, as "ssued" shows.
    QTest::newRow("word start") << "dat" << QStringList{"Issued Date"};
    QTest::newRow("first word, any case") << "TiCk" << QStringList{"Ticket Number"};
    QTest::newRow("inside a word") << "ssued" << QStringList();
    QTest::newRow("apostrophe") << "driver's" << QStringList{"Driver's License"};
    // The blank is not trimmed. A trimmed "n" would have found "Number" in the first title.
    QTest::newRow("typed blank") << " n" << QStringList();
    QTest::newRow("no match") << "zz" << QStringList();
}

void EditModelTest::fieldsFilter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    EditFieldsModel fields;
    for (const QString &title : {"Ticket Number", "Issued Date", "Driver's License", "Expiration"})
        fields.addField(QString(title).remove(QLatin1Char(' ')), title, EditFieldsModel::EditableVisible);
    EditFieldsFilterModel filter;
    QVERIFY(!filter.sourceModel());
    // Set by property name, as QML does. A misspelled name would silently create a dynamic
    // property, which shows up only in the comparison of titles below.
    filter.setProperty("model", QVariant::fromValue<QAbstractItemModel *>(&fields));
    QAbstractItemModelTester tester(&filter);
    filter.setProperty("searchText", text);
    QStringList shown;
    for (int row = 0; row < filter.rowCount(); ++row)
        shown << filter.index(row, 0).data(EditFieldsModel::TextRole).toString();
    QCOMPARE(shown, titles);
    QCOMPARE(filter.roleNames().value(EditFieldsModel::VisibleRole), QByteArray("visible"));
}

void EditModelTest::tabsModelRows()
{
    EditTabsModel tabs;
    QAbstractItemModelTester tester(&tabs);
    tabs.setTableName(QStringLiteral("trucks"));
    tabs.addTab(QStringLiteral("Inspections"), QStringLiteral("Inspections"));
    tabs.addTab(QStringLiteral("Files"), QStringLiteral("Files"));
    QVERIFY(tabs.isVisible(QStringLiteral("FILES")));
    QVERIFY(!tabs.isVisible(QStringLiteral("Photos")));
    QCOMPARE(tabs.index(0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("Inspections"));
    QCOMPARE(tabs.index(0).data(ListMenuItemsModel::IdRole).toString(), QStringLiteral("Inspections"));
    QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);
    // A new tab starts out checked, so true is no change and setData returns false. The next two
    // calls are refused for a role that cannot be set and for a row outside the list.
    QVERIFY(!tabs.setData(tabs.index(0), true, ListMenuItemsModel::CheckedRole));
    QVERIFY(!tabs.setData(tabs.index(0), QStringLiteral("x"), ListMenuItemsModel::ExtraTextRole));
    QVERIFY(!tabs.setData(tabs.index(7), false, ListMenuItemsModel::CheckedRole));
    QCOMPARE(changed.size(), 0);
}

// An empty expected text means no signal at all, for rows outside 0 to 2.
void EditModelTest::tabPanelClicks_data()
{
    QTest::addColumn<bool>("showSaveDialog");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << false << 0 << "clicked 0";
    QTest::newRow("last") << false << 2 << "clicked 2";
    // The first tab opens even while the save dialog is requested. Other tabs ask for the dialog
    // instead, passing on their row so that it can be opened later.
    QTest::newRow("first while new") << true << 0 << "clicked 0";
    QTest::newRow("third while new") << true << 2 << "save dialog 2";
    QTest::newRow("before the list") << false << -1 << "";
    QTest::newRow("after the list") << true << 3 << "";
    // The extreme values would expose a range check that overflows when it calculates with the
    // row.
    QTest::newRow("INT_MAX") << false << INT_MAX << "";
    QTest::newRow("INT_MIN") << true << INT_MIN << "";
}

void EditModelTest::tabPanelClicks()
{
    QFETCH(bool, showSaveDialog);
    QFETCH(int, row);
    QFETCH(QString, expected);
    TabPanelModel model;
    QQmlListProperty<TabPanelElement> list = model.data();
    QStringList events;
    for (int i = 0; i < 3; ++i) {
        auto *element = new TabPanelElement(&model);
        model.data().append(&list, element);
        // Captures i by value, since the loop variable changes, and events by reference, since all
        // handlers write to one list.
        connect(element, &TabPanelElement::clicked, this, [&events, i] { events << QStringLiteral("clicked %1").arg(i); });
        connect(element, &TabPanelElement::entered, this, [&events, i] { events << QStringLiteral("entered %1").arg(i); });
        connect(element, &TabPanelElement::exited, this, [&events, i] { events << QStringLiteral("exited %1").arg(i); });
    }
    connect(&model, &TabPanelModel::openSaveDialog, this,
            [&events](int selected) { events << QStringLiteral("save dialog %1").arg(selected); });
    model.setShowSaveDialog(showSaveDialog);
    model.click(row);
    QCOMPARE(events.join(','), expected);
    events.clear();
    model.hover(row, true);
    model.hover(row, false);
    // Hovering depends on the row alone; the save dialog flag has no influence on it.
    const bool inside = row >= 0 && row < 3;
    const QStringList hovers = inside ? QStringList({QStringLiteral("entered %1").arg(row), QStringLiteral("exited %1").arg(row)})
                                      : QStringList();
    QCOMPARE(events, hovers);
}

void EditModelTest::tabPanelRoles_data()
{
    QTest::addColumn<QString>("property");
    // Each value has to differ from the default of a new element, or the first assignment would
    // emit nothing and the count of 1 would fail.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role"); // 0: no model refresh
    QTest::newRow("text") << "text" << QVariant("Files") << int(TabPanelModel::TextRole);
    QTest::newRow("iconName") << "iconName" << QVariant("pmi") << int(TabPanelModel::IconNameRole);
    QTest::newRow("enabled") << "enabled" << QVariant(false) << int(TabPanelModel::EnabledRole);
    QTest::newRow("visible") << "visible" << QVariant(false) << int(TabPanelModel::VisibleRole);
    QTest::newRow("counter") << "counter" << QVariant(4) << int(TabPanelModel::CounterRole);
    QTest::newRow("toolTipVisible") << "toolTipVisible" << QVariant(true) << int(TabPanelModel::ToolTipVisibleRole);
    QTest::newRow("toolTip") << "toolTip" << QVariant("Files of the truck") << 0;
    QTest::newRow("analyticsName") << "analyticsName" << QVariant("TruckFiles") << 0;
    QTest::newRow("forceSendAnalitycs") << "forceSendAnalitycs" << QVariant(true) << 0;
}

void EditModelTest::tabPanelRoles()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(int, role);
    TabPanelModel model;
    QAbstractItemModelTester tester(&model);
    QQmlListProperty<TabPanelElement> list = model.data();
    QList<TabPanelElement *> elements;
    for (int i = 0; i < 3; ++i) {
        elements << new TabPanelElement;
        list.append(&list, elements.last());
    }
    // The elements were created without a parent, so appending is what gives them to the model,
    // which then deletes them.
    QCOMPARE(elements.first()->parent(), &model);
    const QByteArray name = property.toLatin1();
    const QMetaProperty meta = elements.at(1)->metaObject()->property(elements.at(1)->metaObject()->indexOfProperty(name));
    // The notify signal is looked up from the property's name, so one test body serves all rows.
    QSignalSpy own(elements.at(1), meta.notifySignal());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(elements.at(1)->setProperty(name.constData(), value));
    QVERIFY(elements.at(1)->setProperty(name.constData(), value)); // the same value again: nothing
    QCOMPARE(own.size(), 1);
    if (role == 0) {
        // These properties still emit their own signal, but no view is refreshed, because they
        // have no role.
        QCOMPARE(changed.size(), 0);
        return;
    }
    QCOMPARE(changed.size(), 1);
    // One changed element is announced for the whole list, rows 0 to 2, and not just for its own
    // row 1. The role list keeps that refresh narrow.
    QCOMPARE(changed.constFirst().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.constFirst().at(1).toModelIndex().row(), 2);
    QCOMPARE(changed.constFirst().at(2).value<QList<int>>(), QList<int>({role}));
    QCOMPARE(model.index(1).data(role), value);
    // Role and property share one name, so renaming either side alone breaks this row.
    QCOMPARE(model.roleNames().value(role), name);
}

void EditModelTest::tabPanelEnabledCascade()
{
    TabPanelModel model;
    QQmlListProperty<TabPanelElement> list = model.data();
    QList<TabPanelElement *> elements;
    for (int i = 0; i < 3; ++i) {
        elements << new TabPanelElement;
        list.append(&list, elements.last());
    }
    // Done before the handlers are connected, so it leaves no event.
    elements.at(2)->setEnabled(false);
    QStringList events;
    for (int i = 0; i < 3; ++i)
        connect(elements.at(i), &TabPanelElement::enabledChanged, this, [&events, i] { events << QString::number(i); });
    connect(&model, &TabPanelModel::enabledChanged, this, [&events] { events << "model"; });
    model.setEnabled(false);
    // Element 2 was disabled already and stays silent. The model's own signal comes after those of
    // its elements.
    QCOMPARE(events, QStringList({"0", "1", "model"}));
    events.clear();
    model.setEnabled(false);
    QCOMPARE(events, QStringList());
    model.setEnabled(true);
    // Enabling the model enables element 2 as well: a state set on a single element is not
    // remembered across the cascade.
    QCOMPARE(events, QStringList({"0", "1", "2", "model"}));

    QSignalSpy dialog(&model, &TabPanelModel::showSaveDialogChanged);
    model.setShowSaveDialog(true);
    model.setShowSaveDialog(true);
    QCOMPARE(dialog.size(), 1);
    // The flag belongs to the model but is read through a row's role, here from row 2.
    QCOMPARE(model.index(2).data(TabPanelModel::ShowSaveDialogRole), QVariant(1));
}

// Replace and remove-last, which pages never use: announced, and only the element
// taken out is deleted.
void EditModelTest::tabPanelListOperations()
{
    TabPanelModel model;
    QAbstractItemModelTester tester(&model);
    QQmlListProperty<TabPanelElement> list = model.data();
    // A QPointer turns null when its object is deleted, which lets the checks below tell deleted
    // elements from those still alive.
    QList<QPointer<TabPanelElement>> elements;
    for (int i = 0; i < 3; ++i) {
        elements << new TabPanelElement;
        list.append(&list, elements.last());
    }
    QCOMPARE(list.count(&list), 3);
    QCOMPARE(list.at(&list, 1), elements.at(1).data());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    auto *replacement = new TabPanelElement;
    list.replace(&list, 1, replacement);
    QCOMPARE(changed.size(), 1);
    // Checked without running the event loop, so the replaced element must be deleted at once and
    // not later.
    QVERIFY(!elements.at(1));
    QCOMPARE(model.elements().at(1), replacement);
    // The new element has the model as parent because a refused one is not taken into the list;
    // this way it is still deleted with the model.
    list.replace(&list, 7, new TabPanelElement(&model)); // outside: refused, nothing replaced
    QCOMPARE(list.count(&list), 3);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    list.removeLast(&list);
    QCOMPARE(removed.size(), 1);
    QVERIFY(!elements.at(2));
    QVERIFY(elements.at(0));
    QCOMPARE(model.rowCount(), 2);

    list.clear(&list);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!elements.at(0));
    // Nothing is compared afterwards. The call passes if it does not crash and the model tester
    // sees no false announcement of a removal.
    list.removeLast(&list); // empty: nothing
}

// The include below must stay: both classes with Q_OBJECT are declared in this source file, so
// their generated meta-object code has to be compiled here.
QTEST_MAIN(EditModelTest)
#include "tst_editmodel.moc"
