#include "gui/models/tenders/tendermodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/httpeditenderresultparser.h"
#include "gui/models/tenders/rejectreasonsmodel.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tenderstopsmodel.h"

#include <QGeoAddress>
#include <QJsonObject>
#include <QMetaEnum>

#include <memory>

namespace {

// The customisable fields of the tender page, in the order the page settings list them.
struct FieldSpec
{
    const char *id;
    const char *title;
};
constexpr FieldSpec kFields[] = {
    {"ShipperPhone", QT_TRANSLATE_NOOP("TenderModel", "Shipper phone")},
    {"ConsigneePhone", QT_TRANSLATE_NOOP("TenderModel", "Consignee phone")},
    {"BolNumber", QT_TRANSLATE_NOOP("TenderModel", "BOL Number")},
    {"SealNumber", QT_TRANSLATE_NOOP("TenderModel", "Seal Number")},
    {"EquipmentType", QT_TRANSLATE_NOOP("TenderModel", "Equipment Type")},
    {"Weight", QT_TRANSLATE_NOOP("TenderModel", "Weight")},
    {"Pieces", QT_TRANSLATE_NOOP("TenderModel", "Pieces")},
    {"Pallets", QT_TRANSLATE_NOOP("TenderModel", "Pallets")},
};

bool isNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
        || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::UInt
        || value.typeId() == QMetaType::ULongLong;
}

// Plain values only: a list or an object of the row reads as empty text.
QString textOf(const QVariant &value)
{
    if (value.isNull() || value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap)
        return QString();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

double numberOf(const QVariant &value)
{
    return isNumber(value) ? value.toDouble() : 0.0;
}

int wholeOf(const QVariant &value)
{
    return isNumber(value) ? value.toInt() : 0;
}

bool flagOf(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool ? value.toBool() : isNumber(value) && value.toDouble() != 0;
}

// A date-time text of the reply (with the offset it carries); anything else is no date.
QDateTime dateTimeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() != QMetaType::QString)
        return QDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// One line of the address of a related location ("shipper", "consignee").
QString addressOf(const QVariantMap &row, const QString &prefix)
{
    const auto part = [&](const char *key) { return textOf(row.value(prefix + QLatin1String(key))); };
    QGeoAddress address;
    address.setStreet(part(".address"));
    address.setCity(part(".city"));
    address.setState(part(".state"));
    address.setPostalCode(part(".zip"));
    address.setCountry(part(".country"));
    return formatAddress(address);
}

} // namespace

TenderModel::TenderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TenderPage"), parent)
    , m_tenderStopModel(new TenderStopsModel(this))
    , m_rejectTenderModel(new RejectTenderListModel(this))
{
    setReadOnly(true);
}

TenderModel::~TenderModel() = default;

QString TenderModel::statusText(int status)
{
    switch (status) {
    case Available:
        return tr("Available");
    case Canceled:
        return tr("Canceled");
    case Updated:
        return tr("Updated");
    default:
        return QString();
    }
}

int TenderModel::statusFromKey(const QString &key)
{
    const QMetaEnum statuses = QMetaEnum::fromType<Status>();
    for (int i = 0; i < statuses.keyCount(); ++i) {
        if (QLatin1String(statuses.key(i)) == key)
            return statuses.value(i);
    }
    return -1;
}

uint TenderModel::tenderNumber(const QString &id)
{
    if (id.isEmpty())
        return 0;
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const uint number = id.toUInt(&ok);
    return ok ? number : 0;
}

QAbstractListModel *TenderModel::tenderStopModel() const
{
    return m_tenderStopModel;
}

QObject *TenderModel::rejectTenderModel() const
{
    return m_rejectTenderModel;
}

void TenderModel::setCanAcceptReject(bool value)
{
    if (value == m_canAcceptReject)
        return;
    m_canAcceptReject = value;
    emit canAcceptRejectChanged();
}

void TenderModel::setupFields()
{
    for (const FieldSpec &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(1), true, false);
    emit fieldsModelChanged();
}

void TenderModel::updateChildModels()
{
    m_tenderStopModel->setTenderId(itemId());
}

void TenderModel::afterLoad()
{
    m_tenderStopModel->loadStops();
}

void TenderModel::loadExisting()
{
    const uint tender = tenderNumber(itemId());
    if (tender == 0) {
        // An id that is no tender number never reaches a path.
        RecordLoad invalid;
        invalid.reportInvalid = true;
        requestRecord(invalid);
        return;
    }
    const quint64 serial = loadSerial();
    auto *request = new HttpEdiTenderRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        // A later load has replaced this one.
        if (serial != loadSerial())
            return;
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            emit loaded(false);
            return;
        }
        QVariantMap row = result.firstRow();
        // The warnings of the partner are no tender of their own.
        row.remove(QStringLiteral("warnings"));
        if (row.isEmpty()) {
            // The partner had nothing newer: the tender as it is stored.
            loadWithRelations();
            return;
        }
        const bool answerable = readTender(row);
        emit dataChanged();
        setCanAcceptReject(answerable);
        emit loaded(false);
    });
    request->post(QStringLiteral("edi-tenders/%1/retrieve").arg(tender), HttpParams(QVariantMap()));
}

void TenderModel::loadWithRelations()
{
    const uint tender = tenderNumber(itemId());
    RecordLoad load;
    load.path = tender == 0 ? QString() : QStringLiteral("edi-tenders/%1").arg(tender);
    load.reportInvalid = true;
    load.reportFailure = true;
    HttpRequest::setRelations(load.query,
                              QJsonObject{{QStringLiteral("shipper"), true},
                                          {QStringLiteral("consignee"), true},
                                          {QStringLiteral("order"), true}},
                              true);
    auto answerable = std::make_shared<bool>(false);
    load.read = [this, answerable] { *answerable = readTender(recordData); };
    load.readAfter = [this, answerable] { setCanAcceptReject(*answerable); };
    requestRecord(load);
}

bool TenderModel::readTender(const QVariantMap &row)
{
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    const auto text = [&value](const char *key) { return textOf(value(key)); };
    m_pickupAddress = addressOf(row, QStringLiteral("shipper"));
    m_deliveryAddress = addressOf(row, QStringLiteral("consignee"));
    m_offerDate = dateTimeOf(value("offerDate"));
    m_offerExpiration = dateTimeOf(value("offerExpiration"));
    m_pickupFrom = dateTimeOf(value("pickupDateFrom"));
    m_pickupTo = dateTimeOf(value("pickupDateTo"));
    m_deliveryFrom = dateTimeOf(value("deliveryDateFrom"));
    m_deliveryTo = dateTimeOf(value("deliveryDateTo"));
    m_pickupId = text("pickupId");
    m_pickupPhone = text("shipper.phoneNumber");
    m_deliveryId = text("deliveryId");
    m_deliveryPhone = text("consignee.phoneNumber");
    m_invoicingCompanyId = text("invoicingCompanyId");
    m_billToCustomerId = text("billCustomerId");
    m_orderId = text("order.id");
    m_loadNumber = text("loadNumber");
    m_bolNumber = text("bolNumber");
    m_pickupNumber = text("pickupNumber");
    m_deliveryNumber = text("deliveryNumber");
    // The page shows the seal; a reply without one keeps what is held.
    if (row.contains(QStringLiteral("seal")))
        m_sealNumber = text("seal");
    m_equipmentType = text("equipmentType");
    m_comments = text("comments");
    m_trailerNumber = text("trailerNumber");
    m_loadedMiles = numberOf(value("loadedMiles"));
    m_rate = numberOf(value("rate"));
    m_ratePerMile = m_loadedMiles > 0 ? m_rate / m_loadedMiles : 0.0;
    m_weight = wholeOf(value("weight"));
    m_pieces = wholeOf(value("pieces"));
    m_pallets = wholeOf(value("pallets"));
    m_trailerLength = wholeOf(value("trailerLength"));
    m_trailerHeight = wholeOf(value("trailerHeight"));
    m_trailerWidth = wholeOf(value("trailerWidth"));
    m_powerOnly = flagOf(value("powerOnly"));

    const bool expired = m_offerExpiration.isValid() && m_offerExpiration < DateHelper::currentServerDateTime();
    const bool accepted = flagOf(value("accepted"));
    const bool rejected = flagOf(value("rejected"));
    const QString status = text("status");
    if (accepted)
        m_status = tr("Accepted");
    else if (rejected)
        m_status = tr("Rejected");
    else if (expired)
        m_status = tr("Expired");
    else
        m_status = status;
    return !accepted && !rejected && !expired && statusFromKey(status) != Canceled;
}

void TenderModel::accept(uint tenderId)
{
    if (tenderId == 0)
        return;
    setLoading(true);
    auto *request = new HttpEdiTenderRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &TenderModel::finishAction);
    request->post(QStringLiteral("edi-tenders/%1/accept").arg(tenderId), HttpParams(QVariantMap()));
}

void TenderModel::accept(const QString &tenderId)
{
    accept(tenderNumber(tenderId));
}

void TenderModel::reject(const QString &)
{
    reject();
}

void TenderModel::reject()
{
    if (m_rejectTenderModel->rowCount() == 0) {
        const uint tender = tenderNumber(itemId());
        if (tender == 0)
            return;
        // First the page asks for the reason.
        m_rejectTenderModel->append(tender, m_loadNumber);
        emit startReject();
        return;
    }
    const auto [tender, reason] = m_rejectTenderModel->takeFirst();
    if (tender == 0) {
        m_rejectTenderModel->clear();
        return;
    }
    setLoading(true);
    auto *request = new HttpEdiTenderRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        finishAction(result);
        m_rejectTenderModel->clear();
    });
    rejectTender(request, tender, reason);
}

void TenderModel::finishAction(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
    } else {
        const auto *parser = qobject_cast<const HttpEdiTenderResultParser *>(result.parser);
        const QStringList warnings = parser ? parser->warnings() : QStringList();
        if (!warnings.isEmpty())
            emit warning(warnings.join(QLatin1Char('\n')), TextNormal);
        loadWithRelations();
    }
    // The busy state ends now; the tender is read again in the background.
    emit loaded(false);
}

void rejectTender(HttpRequest *request, uint tenderId, const QString &reasonCode)
{
    request->post(QStringLiteral("edi-tenders/%1/reject").arg(tenderId),
                  HttpParams({{QStringLiteral("id"), tenderId},
                              {QStringLiteral("reason"), HttpParams::literal(reasonCode)},
                              {QStringLiteral("description"),
                               HttpParams::literal(RejectReasonsModel::reasonText(reasonCode))}}),
                  0);
}

#include "moc_tendermodel.cpp"
