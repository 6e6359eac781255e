#include "gui/models/safety/vehicleinspectionmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/files/vehicleinspectionphotosmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/safety/enumkey.h"
#include "gui/models/tables/columnspec.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

const std::array<const char *, VehicleInspectionModel::kItemCount> VehicleInspectionModel::kItems = {
    "oilLevel",
    "powerSteeringFluid",
    "waterCoolantLevel",
    "coolant",
    "headlamps",
    "turnSignals",
    "clearanceLights",
    "brakeLights",
    "backupLights",
    "glassMirror",
    "beltsHoses",
    "dashCam",
    "mattresses",
    "transponder",
    "defroster",
    "wipers",
    "fireExtinguisher",
    "emergencyReflectors",
    "towingHooks",
    "gauges",
    "seatbelts",
    "radio",
    "registrationInsurance",
    "hornCityAir",
    "cleanInterior",
    "chains",
    "straps",
    "extraCoolant",
    "extraOil",
    "powerInverter",
    "tires"
};

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("VehicleInspectionModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("VehicleInspectionModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("VehicleInspectionModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("VehicleInspectionModel", "Comments"), "comments", 250, 9, kLeft, Column::None},
};

const QString kCollection = QStringLiteral("vehicle-inspections");
constexpr int kCommentColumn = 2;

// "userId" is read as an unsigned number: 0, a missing value and anything that is
// no whole positive number give the empty id.
DB::ForeignKey numberId(const QVariant &value)
{
    bool ok = false;
    const uint number = value.toString().toUInt(&ok);
    return DB::ForeignKey(ok ? QString::number(number) : QString());
}

} // namespace

VehicleInspectionModel::VehicleInspectionModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/VehicleInspectionPage.qml"), parent)
{
    // Known by name, so that values convert to and from their key names.
    qRegisterMetaType<Type>();
    qRegisterMetaType<Gauge>();
    const QString files = QStringLiteral("vehicle_inspections_files");
    m_filesOutboundModel = new FilesListHttpModel(files, this);
    m_filesInboundModel = new FilesListHttpModel(files, this);
    m_typeModel = new ComboBoxListModel(this);
    m_keysModel = new ComboBoxListModel(this);
    m_fuelGaugeModel = new ComboBoxListModel(this);
    m_defGaugeModel = new ComboBoxListModel(this);
    m_stickersModel = new MultiComboBoxModel(this);
    m_stickersModel2 = new MultiComboBoxModel(this);
    m_photosOutboundModel = new VehicleInspectionPhotosModel(this);
    m_photosInboundModel = new VehicleInspectionPhotosModel(this);

    m_typeModel->addItem(typeText(int(Type::Outbound)), int(Type::Outbound));
    m_typeModel->addItem(typeText(int(Type::Inbound)), int(Type::Inbound));
    m_keysModel->addItem(QStringLiteral(" "), 0);
    for (int keys = 1; keys <= 3; ++keys)
        m_keysModel->addItem(QString::number(keys), keys);
    for (int gauge = int(Gauge::None); gauge <= int(Gauge::Full); ++gauge) {
        m_fuelGaugeModel->addItem(gaugeText(gauge), gauge);
        m_defGaugeModel->addItem(gaugeText(gauge), gauge);
    }

    // One column set for both file tables; the inbound table owns it. It outlives
    // the outbound table, which is made (and so destroyed) first.
    ColumnsModel *columns = ColumnSpec::build(kFileColumns, "VehicleInspectionModel");
    m_filesInboundModel->initColumns(columns);
    m_filesOutboundModel->initColumns(columns);

    for (MultiComboBoxModel *stickers : {m_stickersModel, m_stickersModel2}) {
        stickers->addItem(tr("Annual inspection"), uint(StickerType::AI), false);
        stickers->addItem(QStringLiteral("ELD"), uint(StickerType::ELD), false);
        stickers->addItem(QStringLiteral("HUT"), uint(StickerType::HUT), false);
        stickers->addItem(QStringLiteral("IFTA"), uint(StickerType::IFTA), false);
    }
}

VehicleInspectionModel::~VehicleInspectionModel() = default;

QString VehicleInspectionModel::typeText(int value)
{
    switch (Type(value)) {
    case Type::Outbound:
        return tr("Outbound");
    case Type::Inbound:
        return tr("Inbound");
    default:
        return QString();
    }
}

QString VehicleInspectionModel::gaugeText(int value)
{
    static const char *const texts[] = {" ", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "Full"};
    if (value < 0 || value >= int(std::size(texts)))
        return QString();
    return QString::fromLatin1(texts[value]);
}

int VehicleInspectionModel::gaugeFromText(const QString &text)
{
    return int(EnumKey::read<Gauge>(text));
}

QAbstractListModel *VehicleInspectionModel::typeModel() const { return m_typeModel; }
QAbstractListModel *VehicleInspectionModel::keysModel() const { return m_keysModel; }
QAbstractListModel *VehicleInspectionModel::fuelGaugeModel() const { return m_fuelGaugeModel; }
QAbstractListModel *VehicleInspectionModel::defGaugeModel() const { return m_defGaugeModel; }
TableModel *VehicleInspectionModel::filesOutboundModel() const { return m_filesOutboundModel; }
TableModel *VehicleInspectionModel::filesInboundModel() const { return m_filesInboundModel; }
TableModel *VehicleInspectionModel::photosOutboundModel() const { return m_photosOutboundModel; }
TableModel *VehicleInspectionModel::photosInboundModel() const { return m_photosInboundModel; }

bool VehicleInspectionModel::storeId(DB::ForeignKey &member, const QString &value)
{
    const DB::ForeignKey stored(value);
    if (member == stored)
        return false;
    member = stored;
    return true;
}

void VehicleInspectionModel::setDriverId(const QString &value)
{
    if (storeId(m_driverId, value))
        emit driverChanged();
}

void VehicleInspectionModel::setTruckId(const QString &value)
{
    if (storeId(m_truckId, value))
        emit truckChanged();
}

void VehicleInspectionModel::setType(Type value)
{
    if (m_type == value)
        return;
    m_type = value;
    setOutboundInspectionId(QString());
    emit typeChanged();
}

void VehicleInspectionModel::setOutboundInspectionId(const QString &value)
{
    if (storeId(m_outboundInspectionId, value)) {
        if (m_outboundInspectionId.isValid()) {
            const QString linked = m_outboundInspectionId.text();
            auto *request = new HttpRequest;
            request->setAutoDelete(true);
            connect(request, &HttpRequest::finished, this, [this, linked](const HttpResult &result) {
                // A reply for a link that has changed meanwhile is no longer wanted.
                if (linked != m_outboundInspectionId.text())
                    return;
                m_linkPending = false;
                if (!result.isSuccess()) {
                    emit error(result.errorString(), TextNormal);
                } else {
                    const QVariantMap row = result.firstRow();
                    setTruckId(row.value(QStringLiteral("truckId")).toString());
                    setDriverId(row.value(QStringLiteral("driverId")).toString());
                    readLinkedInspection(row);
                }
                if (std::exchange(m_refreshWhenLinked, false))
                    refreshChildTables();
            });
            m_linkPending = true;
            request->get(kCollection + QLatin1Char('/') + DB::ForeignKey::pathSegment(linked));
        } else {
            m_linkPending = false;
            m_refreshWhenLinked = false;
            setTruckId(QString());
            setDriverId(QString());
            readLinkedInspection({});
        }
        emit outboundInspectionIdChanged();
    }
    // A load binds the tables once, after its record (and the linked one) is read.
    if (!loading())
        refreshChildTables();
}

void VehicleInspectionModel::updateDriverInfo(const QString &email, const QString &driverFullName)
{
    m_driverEmail = email;
    m_driverName = driverFullName;
    emit driverInfoChanged();
}

void VehicleInspectionModel::updateDriverId(const QString &id)
{
    if (m_truckId.isValid() && !m_driverId.isValid() && !m_outboundInspectionId.isValid())
        setDriverId(id);
}

void VehicleInspectionModel::updateTruckId(const QString &id)
{
    if (m_driverId.isValid() && !m_truckId.isValid() && !m_outboundInspectionId.isValid())
        setTruckId(id);
}

void VehicleInspectionModel::loadNew()
{
    emit loaded(false);
    const uint user = RightsChecker::instance().userId();
    m_own.userId = DB::ForeignKey(user ? QString::number(user) : QString());
    m_own.date = DateHelper::currentServerDateTime();
    emit dataChanged();
}

void VehicleInspectionModel::loadExisting()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    requestRecord({.path = recordPath(kCollection),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void VehicleInspectionModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };

    const Type type = EnumKey::read<Type>(value("type"));
    if (type != m_type) {
        m_type = type;
        setOutboundInspectionId(QString());
        emit typeChanged();
    }
    m_inboundId = value("extraData.inboundId").toString();
    setOutboundInspectionId(value("outboundInspectionId").toString());
    m_own.userId = numberId(value("userId"));
    setDriverId(value("driverId").toString());
    setTruckId(value("truckId").toString());
    readHalf(row, m_own);
    m_stickersModel->setCheckedValues(value("stickerTypes").toList());
}

void VehicleInspectionModel::readHalf(const QVariantMap &row, Half &half)
{
    const auto value = [&row](const QString &key) { return row.value(key); };
    half.date = value(QStringLiteral("date")).toDateTime();
    half.miles = value(QStringLiteral("miles")).toInt();
    half.nextOilChange = value(QStringLiteral("nextOilChange")).toInt();
    for (int i = 0; i < kItemCount; ++i) {
        const QString item = QLatin1String(kItems[i]);
        half.checks[i] = value(item).toBool();
        half.comments[i] = value(item + QStringLiteral("Comment")).toString();
    }
    half.key = value(QStringLiteral("carKeys")).toUInt();
    half.fuelGauge = EnumKey::read<Gauge>(value(QStringLiteral("fuelGauge")));
    half.defGauge = EnumKey::read<Gauge>(value(QStringLiteral("defGauge")));
}

void VehicleInspectionModel::readLinkedInspection(const QVariantMap &row)
{
    m_linked.userId = numberId(row.value(QStringLiteral("userId")));
    readHalf(row, m_linked);
    m_stickersModel2->setCheckedValues(row.value(QStringLiteral("stickerTypes")).toList());
    emit dataChanged();
}

void VehicleInspectionModel::afterLoad()
{
    if (m_linkPending)
        m_refreshWhenLinked = true;
    else
        refreshChildTables();
}

void VehicleInspectionModel::refreshChildTables()
{
    const auto bind = [](PhotosHttpModel *photos, FilesListHttpModel *files, const QString &id) {
        photos->setForeignKey(kCollection, id);
        files->setForeignKey(kCollection, id);
    };
    const auto empty = [](PhotosHttpModel *photos, FilesListHttpModel *files) {
        photos->clear();
        photos->clearPath();
        files->clear();
        files->clearPath();
    };
    switch (m_type) {
    case Type::Inbound:
        if (m_outboundInspectionId.isValid()) {
            bind(m_photosOutboundModel, m_filesOutboundModel, m_outboundInspectionId.text());
            loadHalfCounters(Type::Outbound, m_outboundInspectionId.text());
        } else {
            empty(m_photosOutboundModel, m_filesOutboundModel);
        }
        bind(m_photosInboundModel, m_filesInboundModel, itemId());
        loadHalfCounters(Type::Inbound, itemId());
        break;
    case Type::Outbound:
        bind(m_photosOutboundModel, m_filesOutboundModel, itemId());
        loadHalfCounters(Type::Outbound, itemId());
        empty(m_photosInboundModel, m_filesInboundModel);
        break;
    default:
        break;
    }
}

void VehicleInspectionModel::loadHalfCounters(Type half, const QString &id)
{
    // A record without an id has no counters to ask for.
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    TableModel *files = half == Type::Outbound ? m_filesOutboundModel : m_filesInboundModel;
    TableModel *photos = half == Type::Outbound ? m_photosOutboundModel : m_photosInboundModel;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [files, photos](const HttpResult &result) {
        if (!result.isSuccess())
            return;
        const QVariantMap counts = result.firstRow();
        files->setTotalCount(int(counts.value(QStringLiteral("files")).toUInt()));
        photos->setTotalCount(int(counts.value(QStringLiteral("photos")).toUInt()));
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("%1/%2/counters").arg(kCollection, segment));
}

QVariantMap VehicleInspectionModel::body() const
{
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    QVariantMap body{
        {QStringLiteral("userId"), key(m_own.userId)},
        {QStringLiteral("outboundInspectionId"), key(m_outboundInspectionId)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("type"), EnumKey::write(m_type)},
        {QStringLiteral("date"), m_own.date},
        {QStringLiteral("miles"), m_own.miles},
        {QStringLiteral("nextOilChange"), m_own.nextOilChange},
        {QStringLiteral("carKeys"), m_own.key},
        {QStringLiteral("fuelGauge"), EnumKey::write(m_own.fuelGauge)},
        {QStringLiteral("defGauge"), EnumKey::write(m_own.defGauge)},
        {QStringLiteral("stickerTypes"), m_stickersModel->checkedValues()},
    };
    for (int i = 0; i < kItemCount; ++i) {
        const QString item = QLatin1String(kItems[i]);
        body.insert(item, m_own.checks[i]);
        body.insert(item + QStringLiteral("Comment"), m_own.comments[i]);
    }
    return body;
}

void VehicleInspectionModel::saveItem()
{
    const QString path = savePath(kCollection);
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess() && isNew()) {
            const QString id = result.firstRow().value(QStringLiteral("id")).toString();
            if (!id.isEmpty()) {
                setItemId(id);
                refreshChildTables();
            }
        }
        setErrorText(result.errorString());
        emit saved(result.isSuccess() && result.errorString().isEmpty());
    });
    if (isNew())
        request->post(path, body());
    else
        request->put(path, body());
}

VehicleInspectionPhotosModel *VehicleInspectionModel::ownPhotos() const
{
    switch (m_type) {
    case Type::Outbound:
        return m_photosOutboundModel;
    case Type::Inbound:
        return m_photosInboundModel;
    default:
        return nullptr;
    }
}

QString VehicleInspectionModel::ownPath(const QString &segment) const
{
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (id.isEmpty())
        return {};
    return QStringLiteral("%1/%2/%3").arg(kCollection, id, segment);
}

void VehicleInspectionModel::addLocalPhoto(const QString &url)
{
    const QString name = QFileInfo(url).fileName();
    QFile file(url);
    if (!file.open(QIODevice::ReadOnly)) {
        emit error(tr("Can not open file '%1'").arg(name), TextNormal);
        return;
    }
    addPhoto(name, file.readAll());
    file.close();
}

void VehicleInspectionModel::addPhotos(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls)
        addLocalPhoto(url.toLocalFile());
}

void VehicleInspectionModel::addPhoto(const QString &fileName, const QByteArray &data)
{
    if (!PhotosHttpModel::isSupportedPhoto(data)) {
        emit error(tr("Not supported photo format"), TextNormal);
        return;
    }
    const QString path = ownPath(QStringLiteral("photos"));
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        if (VehicleInspectionPhotosModel *photos = ownPhotos())
            photos->select();
    });
    request->multipart(path, {{fileName, data}});
}

void VehicleInspectionModel::editComment(int row, const QString &id, const QString &comment)
{
    const QString photos = ownPath(QStringLiteral("photos"));
    const QString photo = DB::ForeignKey::pathSegment(id);
    if (photos.isEmpty() || photo.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, row, comment](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        if (VehicleInspectionPhotosModel *table = ownPhotos())
            table->setData(table->index(row, kCommentColumn), comment, VehicleInspectionPhotosModel::CommentRole);
    });
    request->put(photos + QLatin1Char('/') + photo, QVariantMap{{QStringLiteral("comments"), comment}});
}

void VehicleInspectionModel::signInspection(const QByteArray &signature)
{
    const QString path = ownPath(QStringLiteral("generate"));
    if (path.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        m_filesInboundModel->select();
        m_filesOutboundModel->select();
    });
    request->multipart(path, {{QStringLiteral("signature.png"), signature}});
}

#include "moc_vehicleinspectionmodel.cpp"
