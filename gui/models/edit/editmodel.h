#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <QVariantMap>

#include <functional>

class HttpParams;

class HttpResult;
class IQBProcessor;

// The base of every record editor: the load, validate and save life cycle with
// its flags and signal order, the record id and the rule for new records, edit
// tracking of page controls, the accounting update and unlink actions, and the
// company's field and tab settings of the page. Subclasses supply the record's
// members, server calls and checks through the virtual operations.
class EditModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY idChanged)
    Q_PROPERTY(QString viewSource READ viewSource CONSTANT)
    Q_PROPERTY(int qbEnabled READ qbEnabled NOTIFY qbEnabledChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY isNewChanged)
    Q_PROPERTY(bool qbInvoicingCompanyRequired READ qbInvoicingCompanyRequired CONSTANT)
    Q_PROPERTY(bool emailFeature READ emailFeature CONSTANT)
    Q_PROPERTY(bool smsFeature READ smsFeature CONSTANT)
    Q_PROPERTY(bool cameraFeature READ cameraFeature CONSTANT)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool viewEnabled READ viewEnabled WRITE setViewEnabled NOTIFY viewEnabledChanged)
    Q_PROPERTY(EditFieldsModel *fieldsModel READ fieldsModel WRITE setFieldsModel NOTIFY fieldsModelChanged)
    Q_PROPERTY(EditTabsModel *tabsModel READ tabsModel WRITE setTabsModel NOTIFY tabsModelChanged)

public:
    enum QBEnabled {
        QBUnlink = 1,
        QBUpdate = 2,
        QBAll = 3,
    };
    Q_ENUM(QBEnabled)

    enum MessageSize {
        TextNormal = 1,
        TextLarge = 2,
    };
    Q_ENUM(MessageSize)

    explicit EditModel(QObject *parent = nullptr);
    EditModel(const QString &viewSource, QObject *parent);
    ~EditModel() override;

    // Empty while the stored id is "0".
    QString itemId() const;
    // Stores id ("0" as empty) and emits idChanged and isNewChanged, unless id
    // equals the stored text exactly.
    void setItemId(const QString &id);
    QString viewSource() const { return m_viewSource; }
    // 0 while no processor prototype is installed.
    int qbEnabled() const;
    bool isNew() const;
    bool qbInvoicingCompanyRequired() const { return m_qbInvoicingCompanyRequired; }
    bool emailFeature() const { return m_emailFeature; }
    bool smsFeature() const { return m_smsFeature; }
    bool cameraFeature() const { return m_cameraFeature; }
    bool readOnly() const { return m_readOnly; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool viewEnabled() const { return m_viewEnabled; }
    EditFieldsModel *fieldsModel() const { return m_fieldsModel; }
    void setFieldsModel(EditFieldsModel *model);
    EditTabsModel *tabsModel() const { return m_tabsModel; }
    void setTabsModel(EditTabsModel *model);
    QString tableName() const { return m_tableName; }
    IQBProcessor *qbProcessor() const { return m_qbProcessor; }

    void setReadOnly(bool readOnly);
    void setLoading(bool loading);
    void setViewEnabled(bool enabled);
    void setQbEnabled(int bits);
    void enableQbOperations(bool enable);
    // True up to 25 MiB (26214400 bytes) included; otherwise sets the error text.
    bool checkFileSize(qint64 size);
    // The editor factory's key; also the fields' and tabs' table. Registers the
    // page's fields and tabs; emits nothing.
    void setTableName(const QString &name);

    // Whether a camera can be used: probed once per process (device probing is
    // slow). A test may install its own probe (null restores the device probe).
    static void setCameraProbe(std::function<bool()> probe);
    // The probe's answer: a video input exists and the processor is not i386.
    static bool hasCamera();

    Q_INVOKABLE void load();
    Q_INVOKABLE void load(const QString &id);
    Q_INVOKABLE void save();
    Q_INVOKABLE QString errorText() const { return m_errorText; }
    // Connects the control's signal to onEdit() once; a name the control does not
    // have is logged and connects nothing.
    Q_INVOKABLE void connectOnEdit(QObject *obj, const QString &signalName);
    Q_INVOKABLE void forceClose();

signals:
    void idChanged();
    void isNewChanged();
    void qbEnabledChanged();
    void dataChanged();
    void loaded(bool reconnectSignals = false);
    void modified();
    void readOnlyChanged();
    void loadingChanged();
    void savingChanged();
    void viewEnabledChanged();
    void fieldsModelChanged();
    void tabsModelChanged();
    void validated(bool valid);
    void saved(bool success);
    void qbUpdated(bool success, EditModel::QBEnabled operation);
    void saveEnabled(bool enabled);
    void actionBeforeSaveRequired(bool required);
    void error(QString errString, EditModel::MessageSize size = TextNormal);
    // The save was refused: another user changed the record since it was read.
    void changedElsewhere();
    void message(QString message, EditModel::MessageSize size = TextNormal);
    void warning(QString warning, EditModel::MessageSize size = TextNormal);
    void showFile(QByteArray fileData, QString fileName);
    void fileLoadingStarted(QString fileName = QString());
    void listDataChanged();
    void forcedClose();

public slots:
    virtual void validate();
    virtual void clone(const QString &id);
    virtual void updateQB(uint qbCompanyId);
    virtual void unlinkQB(uint qbCompanyId);
    void onEdit();

protected slots:
    virtual void clearData();
    virtual void loadNew();
    virtual void loadExisting();
    virtual void afterLoad();
    virtual void saveItem();
    virtual bool isLoaded() const;
    virtual void updateChildModels();
    virtual void setupFields();
    virtual void setupTabs();
    virtual void loadCounters();

protected:
    // Runs change, whose updates of the page's controls are the model's own (values
    // the server sends after the record has loaded): they are no edits, so they make
    // the record no more modified and are no changes of a disabled control either.
    void changeWithoutEdits(const std::function<void()> &change);
    // Stores a member's new value with dataChanged() when it differs.
    template<typename T>
    void assignField(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        emit dataChanged();
    }
    // Stores an id as a foreign key with dataChanged() when it differs.
    void assignIdField(DB::ForeignKey &member, const QString &value)
    {
        const DB::ForeignKey stored(value);
        if (member == stored)
            return;
        member = stored;
        emit dataChanged();
    }
    // The save reply of a subclass: a new record takes the reply's "id", the
    // reply's error text becomes the error text, saved(true) exactly when it is empty.
    void saveFinished(const HttpResult &result);
    void setErrorText(const QString &text) { m_errorText = text; }
    // How a load of the record ended: its path named no record (nothing was sent),
    // the reply brought no record (an error or "Not found!"), or the record was read.
    enum class LoadOutcome { NoPath, NoRecord, Found };
    // One load of the record, as an editor declares it for requestRecord.
    struct RecordLoad
    {
        // The record's path (recordPath, childPath); empty when an id names none.
        QString path;
        // The error text of an empty path; when empty, the text already set stays.
        QString invalidText;
        QUrlQuery query;
        // Reads recordData, the reply's first row, into the members; dataChanged() follows.
        std::function<void()> read;
        // Reads, after that dataChanged(), the members whose setters announce them.
        std::function<void()> readAfter;
        // Runs once the load has ended, after loaded().
        std::function<void(LoadOutcome outcome)> settled;
        // Set when the reply must wait for lists asked for beside the record: it is
        // handed the step that reads the reply and runs it once they are in.
        std::function<void(std::function<void()> readReply)> deferRead;
        // The error text also goes out through error(): of an empty path, of a failed reply.
        bool reportInvalid = false;
        bool reportFailure = false;
        // A read of the record again after one of its items changed: it ends without loaded().
        bool reRead = false;
        // Fields of the reply whose texts stay as written (a message body is no date).
        QStringList literalFields;
    };
    // How an editor loads its record: every loadExisting ends in this one step. An empty path
    // ends the load at once; a reply to a load that a later one has replaced is dropped.
    void requestRecord(const RecordLoad &load);
    // "<collection>/<id>"; empty when the record's id names no path.
    QString recordPath(const QString &collection) const;
    // The number of the newest load, counted by load(): a step of an earlier load
    // (a list asked for before the record, its reply) that finds another has been superseded.
    quint64 loadSerial() const { return m_loadSerial; }
    // POST body to collectionPath for a new record, else PUT it to recordPath;
    // the reply goes to saveFinished.
    void sendRecord(const QString &collectionPath, const QString &recordPath, const QVariantMap &body);
    // POST body to path for a new record, else PUT it there (with query's items); the
    // reply goes, a turn later, to reply: the editor's own steps before it reports saved.
    void sendSave(const QString &path, const HttpParams &body, std::function<void(const HttpResult &result)> reply,
                  const QUrlQuery &query = {});
    // Saves body as a record under "<owner>/<ownerId>/<segment>": a POST there for a
    // new record, else a PUT to its "/<id>". An id that names no path ends the save
    // with ownerError or idError and saved(false).
    void sendChildRecord(const QString &owner, const QString &ownerId, const QString &segment, const QVariantMap &body,
                         const QString &ownerError, const QString &idError);
    // Where a save goes: collectionPath for a new record, else the record's own
    // path under it. Empty when the record's id names no path: the save has then
    // ended with "The item was not loaded. Reload it before saving."
    QString savePath(const QString &collectionPath);
    // "<owner>/<ownerId>/<segment>", followed by "/<id>" unless id is null; empty,
    // with ownerError or idError as the error text, when an id cannot name a path.
    QString childPath(const QString &owner, const QString &ownerId, const QString &segment, const QString &id,
                      const QString &ownerError, const QString &idError);
    // Asks "<collection>/<id>/counters" for the record shown; take gets the reply's
    // first row on a later pass, unless the call failed or the record changed meanwhile.
    void requestCounters(const QString &collection, const std::function<void(const QVariantMap &counts)> &take);
    // Takes ownership of the prototype (the previous one is deleted).
    void setQbProcessor(IQBProcessor *processor);
    void setQbInvoicingCompanyRequired(bool required) { m_qbInvoicingCompanyRequired = required; }
    void setNewRecord(bool newRecord) { m_newRecord = newRecord; }
    bool newRecord() const { return m_newRecord; }

    QVariantMap recordData;

    // Reads the reply of a load into recordData and the members, then ends the load.
    void finishLoad(const HttpResult &result, const RecordLoad &load);

private:
    void init();
    void handleValidated(bool valid);
    void onChangedElsewhere(const QString &path);
    void completeLoad();
    void completeSave(bool success);
    void runQB(uint qbCompanyId, QBEnabled operation);
    void endLoad(const RecordLoad &load, LoadOutcome outcome);

    QString m_itemId = QStringLiteral("0");
    // How many changeWithoutEdits() calls are running.
    int m_ownChanges = 0;
    QString m_errorText;
    QString m_viewSource;
    bool m_saving = false;
    bool m_newRecord = false;
    bool m_qbInvoicingCompanyRequired = true;
    bool m_readOnly = false;
    bool m_viewEnabled = true;
    bool m_loading = false;
    bool m_itemLoaded = false;
    quint64 m_loadSerial = 0;
    IQBProcessor *m_qbProcessor = nullptr;
    EditFieldsModel *m_fieldsModel = nullptr;
    EditTabsModel *m_tabsModel = nullptr;
    bool m_emailFeature = false;
    bool m_smsFeature = false;
    bool m_cameraFeature = false;
    int m_qbEnabled = 0;
    QString m_tableName;
};
