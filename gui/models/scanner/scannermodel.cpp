/*
 * Drives a scanner through a worker object on its own thread and keeps the scanned pages as the
 * rows of a list model. Initialising, scanning and releasing are posted to the worker, and its
 * results come back as queued signals: initFinished fills the device list, readyToScan the sources
 * of the chosen device, and loaded appends a page. Choosing a device holds the ready flag down
 * until the worker answers. Scan settings are kept per device name, read from the local settings
 * when devices are listed and written back on destruction.
 */
#include "gui/models/scanner/scannermodel.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/tools/documents/imagehelper.h"
#include "gui/tools/scanner/scanbackend.h"
#include "gui/tools/scanner/wiascan.h"

#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// How long closing the page waits for the worker's thread to end.
constexpr int kWorkerShutdownMs = 5000;

// Gives "Scanner_A_color" for device "A" and field "color". Both values go in with one arg() call,
// so a device name that contains "%2" is not taken for a placeholder. Saved choices are found
// again only under this exact form.
QString key(const QString &name, const char *field)
{
    return QStringLiteral("Scanner_%1_%2").arg(name, QLatin1String(field));
}

// A stored choice, taken only when it is a whole number the list offers.
void readChoice(const QVariant &value, int last, int *field)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // Otherwise the field keeps what it had, which is how defaults survive. With last = 1, a
    // stored "1" is taken, while "2", "-1", "abc" and a missing value are ignored.
    if (ok && number >= 0 && number <= last)
        *field = number;
}

} // namespace

ScannerModel::ScannerModel(QObject *parent)
    : ScannerModel(ScanBackend::createDefault(), parent)
{
}

// Takes ownership of the backend and hands it to the worker. The worker and the thread get no
// parent: an object with a parent cannot be moved to another thread, and both must be able to
// outlive this model when the shutdown wait runs out.
ScannerModel::ScannerModel(std::unique_ptr<ScanBackend> backend, QObject *parent)
    : QAbstractListModel(parent)
    , m_worker(new WiaScan(std::move(backend)))
    , m_thread(new QThread)
    , m_scannersModel(new ComboBoxListModel(this))
    , m_sourcesModel(new ComboBoxListModel(this))
    , m_scannerColorsModel(new ComboBoxListModel(this))
    , m_scannerResolutionsModel(new ComboBoxListModel(this))
    , m_scannerOutputFormatModel(new ComboBoxListModel(this))
    , m_scanToModel(new ComboBoxListModel(this))
    , m_typeOrderFileModel(new ComboBoxListModel(this))
    , m_pdfSteps(defaultPdfSteps())
    , m_feedTimer(new QTimer(this))
{
    // Single shot with no delay: each start of the timer runs convertNextPage once, from the event
    // loop and not from inside the code that started it.
    m_feedTimer->setSingleShot(true);
    m_feedTimer->setInterval(0);
    connect(m_feedTimer, &QTimer::timeout, this, &ScannerModel::convertNextPage);
    m_scannerResolutionsModel->addItem(QStringLiteral("300dpi"), ScannerConfig::Dpi300);
    m_scannerResolutionsModel->addItem(QStringLiteral("150dpi"), ScannerConfig::Dpi150);
    m_scannerColorsModel->addItem(tr("Grayscale"), ScannerConfig::Grayscale);
    m_scannerColorsModel->addItem(tr("Black & White"), ScannerConfig::BlackAndWhite);
    m_scannerColorsModel->addItem(tr("Color"), ScannerConfig::FullColor);
    m_scannerOutputFormatModel->addItem(tr("Letter"), ScannerConfig::Letter);
    m_scannerOutputFormatModel->addItem(tr("A4"), ScannerConfig::A4);
    m_scanToModel->addItem(tr("Orders"), QStringLiteral("orders"));
    m_scanToModel->addItem(tr("Drivers"), QStringLiteral("drivers"));
    m_scanToModel->addItem(tr("Trucks"), QStringLiteral("trucks"));
    m_scanToModel->addItem(tr("Trailers"), QStringLiteral("trailers"));
    m_scanToModel->addItem(tr("Claims"), QStringLiteral("claims"));
    m_scanToModel->addItem(tr("Tickets"), QStringLiteral("tickets"));
    m_scanToModel->addItem(tr("Accidents"), QStringLiteral("accidents"));
    m_scanToModel->addItem(tr("Maintenance"), QStringLiteral("maintenances"));
    // Walks the enum by number, so a type added after LumperTicket is not offered until this bound
    // moves.
    for (int type = int(OrderFileModel::Type::None); type <= int(OrderFileModel::Type::LumperTicket); ++type)
        m_typeOrderFileModel->addItem(orderFileTypeName(OrderFileModel::Type(type)), type);

    // Direct: quit() is safe from the worker's thread, and closing waits for it.
    connect(m_worker, &WiaScan::release, m_thread, &QThread::quit, Qt::DirectConnection);
    // Queued, like the connections below, so that the slots run on the model's own thread; rows
    // and properties that views watch must not change from the worker's thread.
    connect(m_worker, &WiaScan::initFinished, this, &ScannerModel::loadScanners, Qt::QueuedConnection);
    connect(m_worker, &WiaScan::readyToScan, this, &ScannerModel::onReadyToScan, Qt::QueuedConnection);
    connect(
        m_worker, &WiaScan::started, this,
        [this] {
            setScanButtonEnabled(false);
            // The worker reports percent, hence the scale of 100. The handler of finished puts
            // both values back to -1.
            setProgressMaximum(100);
            setProgress(0);
        },
        Qt::QueuedConnection);
    connect(
        m_worker, &WiaScan::progress, this, [this](uint percent) { setProgress(int(percent)); }, Qt::QueuedConnection);
    connect(m_worker, &WiaScan::loaded, this, &ScannerModel::onLoaded, Qt::QueuedConnection);
    connect(
        m_worker, &WiaScan::finished, this,
        [this] {
            setProgress(-1);
            setProgressMaximum(-1);
            setScanButtonEnabled(true);
        },
        Qt::QueuedConnection);
    connect(m_worker, &WiaScan::error, this, &ScannerModel::error, Qt::QueuedConnection);

    // Comes after the connections and before the first posted call, so no signal of the worker can
    // be sent before its slot is connected.
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    // The worker as context makes the lambda run in the worker's thread once its event loop is up.
    // A plain call would run initWiaManager on this thread.
    QTimer::singleShot(0, m_worker, [worker = m_worker] { worker->initWiaManager(); });
}

ScannerModel::~ScannerModel()
{
    // The choices are written before the wait for the thread, which can take up to
    // kWorkerShutdownMs.
    saveScannerConfigs();
    shutDownWorker();
}

void ScannerModel::shutDownWorker()
{
    // Keeps late results from reaching a model that is being destroyed. Only connections to this
    // object are cut: the one from release to the thread's quit() must stay, or the wait below
    // would run out.
    disconnect(m_worker, nullptr, this, nullptr);
    // Called directly because a posted call would sit in the worker's queue until a running scan
    // had returned.
    m_worker->cancelScanning();
    // Posted, so that the release runs on the worker's thread, behind the calls already queued
    // there.
    QTimer::singleShot(0, m_worker, [worker = m_worker] { worker->releaseWia(); });
    // Once wait() returns true nothing runs on that thread any more, so the worker can be deleted
    // from here.
    if (m_thread->wait(kWorkerShutdownMs)) {
        delete m_worker;
        delete m_thread;
        return;
    }
    // A device that does not let go keeps its thread; both go once it ends.
    qWarning("The scanner did not stop within %d ms", kWorkerShutdownMs);
    // The ending thread still carries out deferred deletes after finished, so the worker is
    // destroyed there; the thread object is deleted by the event loop of the thread that created
    // it.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

void ScannerModel::loadScanners()
{
    m_scannerNames = m_worker->getDevicesName();
    for (int i = 0; i < m_scannerNames.size(); ++i) {
        m_scannersModel->addItem(m_scannerNames.at(i), i);
        loadScannerConfig(m_scannerNames.at(i));
    }
    if (!m_scannerNames.isEmpty()) {
        if (m_scannerIdx != 0) {
            setReadyToScan(false);
            m_scannerIdx = 0;
            // The name is captured by value because the lambda runs later on another thread and
            // must not read m_scannerNames there.
            QTimer::singleShot(0, m_worker, [worker = m_worker, name = m_scannerNames.first()] {
                worker->initScanner(name);
            });
        }
    } else {
        emit error(tr("Could not load scanners!"));
    }
    emit scannersChanged();
}

void ScannerModel::loadScannerConfig(const QString &name)
{
    // operator[] creates the entry with its defaults, which stand wherever readChoice refuses a
    // stored value. The bound passed to readChoice is the highest enum value accepted, so a new
    // colour, resolution or format needs its bound raised here. An unset scanBothSides reads as
    // false.
    ScannerConfig &config = m_scannerConfigs[name];
    const ConfigurationManager &settings = ConfigurationManager::instance();
    readChoice(settings.getLocalValue(key(name, "color")), ScannerConfig::FullColor, &config.color);
    readChoice(settings.getLocalValue(key(name, "resolution")), ScannerConfig::Dpi150, &config.resolution);
    readChoice(settings.getLocalValue(key(name, "outputFormat")), ScannerConfig::A4, &config.outputFormat);
    config.scanBothSides = settings.getLocalValue(key(name, "scanBothSides")).toBool();
}

void ScannerModel::saveScannerConfigs() const
{
    ConfigurationManager &settings = ConfigurationManager::instance();
    // Covers each device listed in this session, not just the active one, since the user may have
    // changed several.
    for (auto it = m_scannerConfigs.cbegin(); it != m_scannerConfigs.cend(); ++it) {
        settings.setLocalValue(key(it.key(), "color"), it->color);
        settings.setLocalValue(key(it.key(), "resolution"), it->resolution);
        settings.setLocalValue(key(it.key(), "outputFormat"), it->outputFormat);
        settings.setLocalValue(key(it.key(), "scanBothSides"), it->scanBothSides);
    }
}

// Replaces the source list with that of the device at index and selects its first source. An index
// out of range changes nothing but still emits sourcesChanged.
void ScannerModel::fillSources(int index)
{
    if (index >= 0 && index < m_scannerNames.size()) {
        m_sourcesModel->clear();
        const QStringList sources = m_worker->getDeviceSourceNames(m_scannerNames.at(index));
        for (const QString &source : sources)
            m_sourcesModel->addItem(source, source);
        if (!sources.isEmpty())
            m_source = sources.first();
    }
    emit sourcesChanged();
}

void ScannerModel::onReadyToScan()
{
    // Sources go in before the ready flag is raised, so whoever reacts to readyToScanChanged
    // already finds the list of the new device.
    fillSources(m_scannerIdx);
    setReadyToScan(true);
    emit activeScannerConfigChanged();
    emit scannerChanged();
}

void ScannerModel::onLoaded(const QByteArray &img)
{
    m_mainImg = img;
    const int row = int(m_pages.size());
    beginInsertRows(QModelIndex(), row, row);
    // The page takes the paper size that scanPage noted when the scan was requested, so changing
    // the format during a scan does not alter the page that arrives.
    m_pages.append({img, ImageHelper::makeThumb(img, 200), 0, m_scanPageSize});
    endInsertRows();
    emit imgChanged();
}

// As in the four setters below, the model replaced is not deleted here; those built in the
// constructor are children of this object and go with it.
void ScannerModel::setScannersModel(ComboBoxListModel *model)
{
    if (m_scannersModel == model)
        return;
    m_scannersModel = model;
    emit scannersChanged();
}

void ScannerModel::setSourcesModel(ComboBoxListModel *model)
{
    if (m_sourcesModel == model)
        return;
    m_sourcesModel = model;
    emit sourcesChanged();
}

void ScannerModel::setScannerColorsModel(ComboBoxListModel *model)
{
    if (m_scannerColorsModel == model)
        return;
    m_scannerColorsModel = model;
    emit scannersChanged();
}

void ScannerModel::setScannerResolutionsModel(ComboBoxListModel *model)
{
    if (m_scannerResolutionsModel == model)
        return;
    m_scannerResolutionsModel = model;
    emit scannersChanged();
}

void ScannerModel::setScannerOutputFormatModel(ComboBoxListModel *model)
{
    if (m_scannerOutputFormatModel == model)
        return;
    m_scannerOutputFormatModel = model;
    emit scannersChanged();
}

void ScannerModel::setMainImg(const QByteArray &img)
{
    if (m_mainImg == img)
        return;
    m_mainImg = img;
    emit imgChanged();
}

void ScannerModel::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourcesChanged();
}

void ScannerModel::setTable(const QString &table)
{
    if (m_table == table)
        return;
    m_table = table;
    // An id belongs to a record of one table, and so does the order file type: going from "orders"
    // with id "12" to "trucks" leaves the id empty and the type None.
    if (!m_id.isEmpty()) {
        m_id.clear();
        emit scanToChanged();
    }
    m_typeOrderFile = OrderFileModel::Type::None;
    emit scanToChanged();
}

void ScannerModel::setId(const QString &id)
{
    if (m_id == id)
        return;
    bool number = false;
    const qulonglong value = id.toULongLong(&number, 10);
    // Zero in any spelling means no record: "0" and "000" become empty, while "12" and a text such
    // as "A7" are kept as given.
    m_id = number && value == 0 ? QString() : id;
    emit scanToChanged();
}

void ScannerModel::setTypeOrderFile(OrderFileModel::Type type)
{
    if (m_typeOrderFile == type)
        return;
    m_typeOrderFile = type;
    emit scanToChanged();
}

// Emits no scannerChanged itself; that follows from onReadyToScan when the worker has the device
// ready. Until then the ready flag stays false.
void ScannerModel::setScannerIdx(int index)
{
    if (index == m_scannerIdx || index < 0 || index >= m_scannerNames.size())
        return;
    setReadyToScan(false);
    m_scannerIdx = index;
    QTimer::singleShot(0, m_worker, [worker = m_worker, name = m_scannerNames.at(index)] { worker->initScanner(name); });
}

// Returns null when no device is selected; the getters below then report 0 and the setters do
// nothing.
ScannerConfig *ScannerModel::activeConfig()
{
    if (m_scannerNames.isEmpty() || m_scannerIdx < 0 || m_scannerIdx >= m_scannerConfigs.size()
        || m_scannerIdx >= m_scannerNames.size())
        return nullptr;
    return &m_scannerConfigs[m_scannerNames.at(m_scannerIdx)];
}

const ScannerConfig *ScannerModel::activeConfig() const
{
    if (m_scannerNames.isEmpty() || m_scannerIdx < 0 || m_scannerIdx >= m_scannerConfigs.size()
        || m_scannerIdx >= m_scannerNames.size())
        return nullptr;
    const auto found = m_scannerConfigs.constFind(m_scannerNames.at(m_scannerIdx));
    // A const read must not add an entry, so a name without one gets shared defaults, static
    // because the pointer is used after this call returns.
    static const ScannerConfig defaults;
    return found == m_scannerConfigs.cend() ? &defaults : &*found;
}

int ScannerModel::activeScannerColor() const
{
    const ScannerConfig *config = activeConfig();
    return config ? config->color : 0;
}

int ScannerModel::activeScannerResolution() const
{
    const ScannerConfig *config = activeConfig();
    return config ? config->resolution : 0;
}

int ScannerModel::activeScannerOutputFormat() const
{
    const ScannerConfig *config = activeConfig();
    return config ? config->outputFormat : 0;
}

int ScannerModel::activeScannerScanBothSides() const
{
    const ScannerConfig *config = activeConfig();
    return config && config->scanBothSides ? 1 : 0;
}

void ScannerModel::setActiveScannerColor(int color)
{
    ScannerConfig *config = activeConfig();
    if (!config || config->color == color)
        return;
    config->color = color;
    emit activeScannerConfigChanged();
}

void ScannerModel::setActiveScannerResolution(int resolution)
{
    ScannerConfig *config = activeConfig();
    if (!config || config->resolution == resolution)
        return;
    config->resolution = resolution;
    emit activeScannerConfigChanged();
}

void ScannerModel::setActiveScannerOutputFormat(int format)
{
    ScannerConfig *config = activeConfig();
    if (!config || config->outputFormat == format)
        return;
    config->outputFormat = format;
    emit activeScannerConfigChanged();
}

void ScannerModel::setActiveScannerScanBothSides(int bothSides)
{
    ScannerConfig *config = activeConfig();
    // Compares truth values, not numbers: passing 2 while the setting is already on counts as no
    // change.
    if (!config || config->scanBothSides == (bothSides != 0))
        return;
    config->scanBothSides = bothSides != 0;
    emit activeScannerConfigChanged();
}

void ScannerModel::setProgress(int progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void ScannerModel::setProgressMaximum(int maximum)
{
    if (m_progressMaximum == maximum)
        return;
    m_progressMaximum = maximum;
    emit progressMaximumChanged();
}

void ScannerModel::setSubmitButtonEnabled(bool enabled)
{
    if (m_submitButtonEnabled == enabled)
        return;
    m_submitButtonEnabled = enabled;
    emit submitButtonEnabledChanged();
}

void ScannerModel::setScanButtonEnabled(bool enabled)
{
    if (m_scanButtonEnabled == enabled)
        return;
    m_scanButtonEnabled = enabled;
    emit scanButtonEnabledChanged();
}

void ScannerModel::setReadyToScan(bool ready)
{
    if (m_readyToScan == ready)
        return;
    m_readyToScan = ready;
    emit readyToScanChanged();
}

void ScannerModel::scanPage()
{
    if (m_scannerIdx < 0 || m_scannerIdx >= m_scannerNames.size())
        return;
    const QString name = m_scannerNames.at(m_scannerIdx);
    const ScannerConfig config = m_scannerConfigs[name];
    // Any format other than Letter counts as A4. The size is kept for onLoaded, which runs after
    // the scan.
    m_scanPageSize = config.outputFormat == ScannerConfig::Letter ? QPageSize::Letter : QPageSize::A4;
    // Source and config are copied into the lambda, so edits made while the call waits in the
    // queue affect only the next scan.
    QTimer::singleShot(0, m_worker, [worker = m_worker, name, source = m_source, config] {
        worker->startScanning(name, source, config);
    });
}

int ScannerModel::rowCount(const QModelIndex &) const
{
    return int(m_pages.size());
}

QVariant ScannerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_pages.size())
        return {};
    const ScannedPage &page = m_pages.at(index.row());
    switch (role) {
    case OriginImageRole:
        return page.originImage;
    case ThumbRole:
        return page.thumb;
    case RotationRole:
        return page.rotation;
    default:
        return {};
    }
}

bool ScannerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index has row -1 and fails the range check. Setting the rotation a page already
    // has returns false and sends no signal.
    if (index.row() < 0 || index.row() >= m_pages.size() || value == data(index, role))
        return false;
    if (role == RotationRole)
        m_pages[index.row()].rotation = value.toInt();
    emit dataChanged(index, index, {role});
    return true;
}

bool ScannerModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (count <= 0 || m_pages.isEmpty() || row < 0 || row >= m_pages.size())
        return false;
    // Cuts the range at the end of the list: with 5 pages, row 3 and count 10, last is min(13, 5)
    // - 1 = 4, and two pages go.
    const int last = std::min<int>(row + count, int(m_pages.size())) - 1;
    beginRemoveRows(parent, row, last);
    m_pages.remove(row, last - row + 1);
    endRemoveRows();
    return true;
}

void ScannerModel::remove(int row)
{
    removeRows(row, 1, QModelIndex());
}

void ScannerModel::clear()
{
    // A reset also works on an empty list, where a row removal would have no valid range to
    // announce.
    beginResetModel();
    m_pages.clear();
    endResetModel();
}

// Moves count pages so that the first of them ends up at row to. With pages A B C D E, move(0, 2,
// 2) gives C D A B E, and move(3, 1, 2) gives A D E B C. Ranges that do not fit in the list before
// and after the move are ignored.
void ScannerModel::move(int from, int to, int count)
{
    const qsizetype pages = m_pages.size();
    if (count <= 0 || from == to || from < 0 || to < 0 || from + count > pages || to + count > pages)
        return;
    // Qt wants the row before which the block lands, counted while it is still in its old place.
    // In the first example that is row 4, in front of E; when moving up it is simply to.
    const int destination = from < to ? to + count : to;
    if (!beginMoveRows(QModelIndex(), from, from + count - 1, QModelIndex(), destination))
        return;
    auto begin = m_pages.begin();
    if (from < to)
        std::rotate(begin + from, begin + from + count, begin + to + count);
    else
        std::rotate(begin + to, begin + from, begin + from + count);
    endMoveRows();
}

QHash<int, QByteArray> ScannerModel::roleNames() const
{
    // Delegates look roles up by these names, so renaming one breaks its bindings; each role here
    // has its case in data().
    return {
        {OriginImageRole, "originImage"},
        {ThumbRole, "thumb"},
        {RotationRole, "rotation"},
    };
}

#include "moc_scannermodel.cpp"
