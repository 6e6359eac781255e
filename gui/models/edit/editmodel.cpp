#include "gui/models/edit/editmodel.h"

#include "gui/tools/quickbooks/iqbprocessor.h"
#include "core/db/foreignkey.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/quickitems/search/searchtextfieldhelper.h"

#include <QDebug>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScopeGuard>
#include <QSysInfo>

#include <optional>

namespace {

const QString kZeroId = QStringLiteral("0");

bool probeCameraDevices()
{
    return !QMediaDevices::videoInputs().isEmpty() && QSysInfo::currentCpuArchitecture() != QLatin1String("i386");
}

struct CameraProbe
{
    std::function<bool()> probe;
    std::optional<bool> result;
};

CameraProbe &cameraProbe()
{
    static CameraProbe instance;
    return instance;
}

bool cameraAvailable()
{
    CameraProbe &camera = cameraProbe();
    if (!camera.result)
        camera.result = camera.probe ? camera.probe() : probeCameraDevices();
    return *camera.result;
}

} // namespace

bool EditModel::hasCamera()
{
    return cameraAvailable();
}

EditModel::EditModel(QObject *parent)
    : QObject(parent)
{
    init();
}

EditModel::EditModel(const QString &viewSource, QObject *parent)
    : QObject(parent)
{
    init();
    m_viewSource = viewSource;
}

EditModel::~EditModel()
{
    if (m_qbProcessor)
        m_qbProcessor->deleteLater();
}

void EditModel::init()
{
    m_fieldsModel = new EditFieldsModel(this);
    m_tabsModel = new EditTabsModel(this);
    const ConfigurationManager &config = ConfigurationManager::instance();
    m_emailFeature = config.getValue(ConfigurationManager::EmailEnabled).toBool();
    m_smsFeature = config.getValue(ConfigurationManager::SmsEnabled).toBool();
    m_cameraFeature = cameraAvailable();

    // Made first, so they run before any connection of a page or subclass.
    connect(m_fieldsModel, &QAbstractItemModel::dataChanged, this, &EditModel::fieldsModelChanged);
    connect(m_tabsModel, &QAbstractItemModel::dataChanged, this, &EditModel::tabsModelChanged);
    connect(this, &EditModel::validated, this, &EditModel::handleValidated);
    connect(this, &EditModel::idChanged, this, &EditModel::updateChildModels);
    connect(this, &EditModel::loaded, this, &EditModel::completeLoad, Qt::QueuedConnection);
    connect(this, &EditModel::saved, this, &EditModel::completeSave);
}

void EditModel::setCameraProbe(std::function<bool()> probe)
{
    CameraProbe &camera = cameraProbe();
    camera.probe = std::move(probe);
    camera.result.reset();
}

QString EditModel::itemId() const
{
    return m_itemId == kZeroId ? QString() : m_itemId;
}

void EditModel::setItemId(const QString &id)
{
    if (id == m_itemId)
        return;
    m_itemId = id == kZeroId ? QString() : id;
    emit idChanged();
    emit isNewChanged();
}

int EditModel::qbEnabled() const
{
    return m_qbProcessor ? m_qbEnabled : 0;
}

bool EditModel::isNew() const
{
    return m_newRecord || m_itemId.isEmpty() || m_itemId == kZeroId;
}

void EditModel::setFieldsModel(EditFieldsModel *model)
{
    if (m_fieldsModel == model)
        return;
    m_fieldsModel = model;
    emit fieldsModelChanged();
}

void EditModel::setTabsModel(EditTabsModel *model)
{
    if (m_tabsModel == model)
        return;
    m_tabsModel = model;
    emit tabsModelChanged();
}

void EditModel::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}

void EditModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void EditModel::setViewEnabled(bool enabled)
{
    if (m_viewEnabled == enabled)
        return;
    m_viewEnabled = enabled;
    emit viewEnabledChanged();
}

void EditModel::setQbEnabled(int bits)
{
    if (m_qbEnabled == bits)
        return;
    m_qbEnabled = bits;
    emit qbEnabledChanged();
}

void EditModel::enableQbOperations(bool enable)
{
    setQbEnabled(enable ? QBAll : 0);
}

void EditModel::setQbProcessor(IQBProcessor *processor)
{
    if (m_qbProcessor == processor)
        return;
    if (m_qbProcessor)
        m_qbProcessor->deleteLater();
    m_qbProcessor = processor;
    emit qbEnabledChanged();
}

bool EditModel::checkFileSize(qint64 size)
{
    if (size <= 26214400)
        return true;
    m_errorText = tr("File size must be less than 25 Mb!");
    return false;
}

void EditModel::setTableName(const QString &name)
{
    m_tableName = name;
    m_fieldsModel->setTableName(name);
    m_tabsModel->setTableName(name);
    setupFields();
    setupTabs();
}

void EditModel::load()
{
    load(itemId());
}

void EditModel::load(const QString &id)
{
    // Whatever an earlier load still has on its way no longer counts.
    ++m_loadSerial;
    setLoading(true);
    m_itemLoaded = false;
    m_errorText.clear();
    clearData();
    setItemId(id);
    if (!itemId().isEmpty()) {
        loadExisting();
        return;
    }
    setItemId(kZeroId);
    loadNew();
}

void EditModel::completeLoad()
{
    m_itemLoaded = !isNew() && m_errorText.isEmpty();
    if (m_itemLoaded)
        afterLoad();
    setLoading(false);
}

void EditModel::save()
{
    if (m_saving)
        return;
    if (isNew() || isLoaded()) {
        m_errorText.clear();
        m_saving = true;
        emit savingChanged();
        if (HttpManager *manager = HttpManager::instance())
            connect(manager, &HttpManager::recordChangedElsewhere, this, &EditModel::onChangedElsewhere,
                    Qt::UniqueConnection);
        validate();
        return;
    }
    m_errorText = tr("The item was not loaded. Reload it before saving.");
    emit saved(false);
}

void EditModel::onChangedElsewhere(const QString &path)
{
    // A save of this record refused meanwhile: "<collection>/<id>", perhaps with more after it.
    const QStringList segments = path.section(QLatin1Char('?'), 0, 0).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (m_saving && !isNew() && segments.size() >= 2 && segments.at(1) == itemId())
        emit changedElsewhere();
}

void EditModel::handleValidated(bool valid)
{
    if (!m_saving)
        return;
    if (valid)
        saveItem();
    else
        emit saved(false);
}

void EditModel::completeSave(bool success)
{
    if (m_saving) {
        m_saving = false;
        emit savingChanged();
    }
    if (!success)
        return;
    if (!itemId().isEmpty())
        m_itemLoaded = true;
    if (!isNew())
        SearchTextFieldHelper::updateCaches(itemId(), m_tableName);
    if (m_newRecord) {
        m_newRecord = false;
        emit isNewChanged();
    }
}

void EditModel::requestRecord(const RecordLoad &load)
{
    const quint64 serial = m_loadSerial;
    if (load.path.isEmpty()) {
        if (!load.invalidText.isEmpty())
            setErrorText(load.invalidText);
        // Never an error-free end: the record would count as loaded.
        if (m_errorText.isEmpty())
            setErrorText(tr("Not found!"));
        if (load.reportInvalid)
            emit error(m_errorText, TextNormal);
        endLoad(load, LoadOutcome::NoPath);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    if (!load.literalFields.isEmpty())
        request->setLiteralResultFields(load.literalFields);
    connect(request, &HttpRequest::finished, this, [this, serial, load](const HttpResult &result) {
        // A later load has replaced this one; it ends with its own loaded().
        if (serial != m_loadSerial)
            return;
        if (!load.deferRead) {
            finishLoad(result, load);
            return;
        }
        // The step handed on keeps the load without its deferral, so that nothing it
        // holds refers back to whoever keeps the step.
        RecordLoad deferred = load;
        deferred.deferRead = nullptr;
        load.deferRead([this, serial, deferred, result] {
            if (serial == m_loadSerial)
                finishLoad(result, deferred);
        });
    }, Qt::QueuedConnection);
    if (load.query.isEmpty())
        request->get(load.path);
    else
        request->getWithQuery(QUrl(load.path), load.query);
}

void EditModel::finishLoad(const HttpResult &result, const RecordLoad &load)
{
    recordData = result.firstRow();
    if (result.isSuccess() && !recordData.isEmpty()) {
        if (load.read)
            load.read();
        emit dataChanged();
        if (load.readAfter)
            load.readAfter();
        endLoad(load, LoadOutcome::Found);
        return;
    }
    QString text = result.errorString();
    if (text.isEmpty())
        text = tr("Not found!");
    setErrorText(text);
    if (load.reportFailure && !result.isSuccess())
        emit error(text, TextNormal);
    endLoad(load, LoadOutcome::NoRecord);
}

void EditModel::endLoad(const RecordLoad &load, LoadOutcome outcome)
{
    if (!load.reRead)
        emit loaded(false);
    if (load.settled)
        load.settled(outcome);
}

QString EditModel::recordPath(const QString &collection) const
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    return segment.isEmpty() ? QString() : collection + QLatin1Char('/') + segment;
}

void EditModel::sendRecord(const QString &collectionPath, const QString &recordPath, const QVariantMap &body)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &EditModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(collectionPath, body);
    else
        request->put(recordPath, body);
}

void EditModel::sendSave(const QString &path, const HttpParams &body, std::function<void(const HttpResult &result)> reply,
                         const QUrlQuery &query)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    if (!query.isEmpty())
        request->setQueryItems(query.queryItems(QUrl::FullyDecoded));
    connect(request, &HttpRequest::finished, this, std::move(reply), Qt::QueuedConnection);
    if (isNew())
        request->post(path, body);
    else
        request->put(path, body);
}

void EditModel::sendChildRecord(const QString &owner, const QString &ownerId, const QString &segment,
                                const QVariantMap &body, const QString &ownerError, const QString &idError)
{
    const QString collection = childPath(owner, ownerId, segment, QString(), ownerError, idError);
    const QString record =
        isNew() || collection.isEmpty() ? QString() : childPath(owner, ownerId, segment, itemId(), ownerError, idError);
    if (collection.isEmpty() || (!isNew() && record.isEmpty())) {
        emit saved(false);
        return;
    }
    sendRecord(collection, record, body);
}

QString EditModel::savePath(const QString &collectionPath)
{
    if (isNew())
        return collectionPath;
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (id.isEmpty()) {
        setErrorText(tr("The item was not loaded. Reload it before saving."));
        emit saved(false);
        return {};
    }
    return collectionPath + QLatin1Char('/') + id;
}

QString EditModel::childPath(const QString &owner, const QString &ownerId, const QString &segment, const QString &id,
                             const QString &ownerError, const QString &idError)
{
    const QString ownerSegment = DB::ForeignKey::pathSegment(ownerId);
    if (ownerSegment.isEmpty()) {
        setErrorText(ownerError);
        return {};
    }
    const QString collection = owner + QLatin1Char('/') + ownerSegment + QLatin1Char('/') + segment;
    if (id.isNull())
        return collection;
    const QString idSegment = DB::ForeignKey::pathSegment(id);
    if (idSegment.isEmpty()) {
        setErrorText(idError);
        return {};
    }
    return collection + QLatin1Char('/') + idSegment;
}

void EditModel::saveFinished(const HttpResult &result)
{
    if (result.isSuccess() && isNew()) {
        const QString id = result.firstRow().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            setItemId(id);
    }
    m_errorText = result.errorString();
    emit saved(result.isSuccess() && m_errorText.isEmpty());
}

void EditModel::requestCounters(const QString &collection,
                                const std::function<void(const QVariantMap &counts)> &take)
{
    const QString id = itemId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, id, take](const HttpResult &result) {
        // A failure changes nothing and says nothing; so does a reply for another record.
        if (result.isSuccess() && id == itemId())
            take(result.firstRow());
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("%1/%2/counters").arg(collection, segment));
}

void EditModel::connectOnEdit(QObject *obj, const QString &signalName)
{
    if (!obj)
        return;
    const QMetaObject *meta = obj->metaObject();
    const QByteArray signature = QMetaObject::normalizedSignature(signalName.toLatin1().constData());
    const int signalIndex = meta->indexOfSignal(signature.constData());
    if (signalIndex < 0) {
        QStringList available;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                available.append(QString::fromLatin1(method.methodSignature()));
        }
        qWarning() << "Warning: wrong signal name: " << obj << signalName << "Available signals:" << available;
        return;
    }
    const int slotIndex = metaObject()->indexOfSlot("onEdit()");
    if (slotIndex < 0) {
        qWarning() << "Warning: wrong slot name: " << this << "onEdit()";
        return;
    }
    connect(obj, meta->method(signalIndex), this, metaObject()->method(slotIndex), Qt::UniqueConnection);
    // A QML alias (a date field's text) announces its changes only once it has been
    // read: read the property the signal belongs to.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.notifySignalIndex() == signalIndex) {
            property.read(obj);
            break;
        }
    }
}

void EditModel::forceClose()
{
    emit forcedClose();
}

void EditModel::changeWithoutEdits(const std::function<void()> &change)
{
    ++m_ownChanges;
    const auto done = qScopeGuard([this] { --m_ownChanges; });
    change();
}

void EditModel::onEdit()
{
    QObject *control = sender();
    if (!control || m_ownChanges > 0)
        return;
    const auto flag = [control](const char *name, bool absent) {
        const QVariant value = control->property(name);
        return value.isValid() ? value.toBool() : absent;
    };
    const bool readOnly = flag("readOnly", false);
    const bool modifiedOnReadOnly = flag("modifiedOnReadOnly", false);
    // A control the user cannot reach (disabled, hidden, read-only) changes only by
    // the page's or the model's own rules: that is no edit.
    if (flag("enabled", true) && flag("visible", true) && (!readOnly || modifiedOnReadOnly))
        emit modified();
}

void EditModel::validate()
{
    emit validated(true);
}

void EditModel::clone(const QString &)
{
}

void EditModel::updateQB(uint qbCompanyId)
{
    runQB(qbCompanyId, QBUpdate);
}

void EditModel::unlinkQB(uint qbCompanyId)
{
    runQB(qbCompanyId, QBUnlink);
}

void EditModel::runQB(uint qbCompanyId, QBEnabled operation)
{
    IQBProcessor *processor = m_qbProcessor && qbCompanyId != 0 ? m_qbProcessor->newInstance() : nullptr;
    if (!processor) {
        emit qbUpdated(false, operation);
        return;
    }
    connect(processor, &IQBProcessor::finished, processor, &QObject::deleteLater, Qt::QueuedConnection);
    connect(processor, &IQBProcessor::finished, this, [this, processor, operation] {
        m_errorText = processor->errors().value(0);
        emit qbUpdated(m_errorText.isEmpty(), operation);
    });
    if (operation == QBUpdate)
        processor->processItem(qbCompanyId, itemId());
    else
        processor->removeItem(qbCompanyId, itemId());
}

void EditModel::clearData()
{
}

void EditModel::loadNew()
{
    emit loaded(false);
}

void EditModel::loadExisting()
{
    emit loaded(false);
}

void EditModel::afterLoad()
{
    loadCounters();
}

void EditModel::saveItem()
{
    emit saved(true);
}

bool EditModel::isLoaded() const
{
    return m_itemLoaded;
}

void EditModel::updateChildModels()
{
}

void EditModel::setupFields()
{
}

void EditModel::setupTabs()
{
}

void EditModel::loadCounters()
{
}

#include "moc_editmodel.cpp"
