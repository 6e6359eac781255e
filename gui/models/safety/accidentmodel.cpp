#include "gui/models/safety/accidentmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/safety/replyid.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QMetaEnum>


namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

const ColumnSpec kClaimColumns[] = {
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Type of Loss"), "claimType", 150, 9, kLeft, Column::ClaimType},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Description"), "descriptionShort", 500, 9, kLeft, Column::None},
};

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

const ColumnSpec kCommentColumns[] = {
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Created By"), "createdByName", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "User Type"), "userType", 100, 9, kLeft, Column::UserType},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Modified By"), "modifiedByName", 110, 9, kCentre, Column::None},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Modified Date"), "modifiedDate", 110, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("AccidentModel", "Comments"), "comments", 500, 13, kLeft, Column::None},
};

// The page's customisable fields, each one the user may hide and require.
const struct
{
    const char *id;
    const char *title;
} kFields[] = {
    {"FileNumber", QT_TRANSLATE_NOOP("AccidentModel", "File #")},
    {"3rdPartyFileNumber", QT_TRANSLATE_NOOP("AccidentModel", "3rd Party File #")},
    {"Status", QT_TRANSLATE_NOOP("AccidentModel", "Status")},
    {"DateOfLoss", QT_TRANSLATE_NOOP("AccidentModel", "Date of Loss")},
    {"Location", QT_TRANSLATE_NOOP("AccidentModel", "Location")},
    {"LocationDescription", QT_TRANSLATE_NOOP("AccidentModel", "Location Description")},
    {"ClaimantName", QT_TRANSLATE_NOOP("AccidentModel", "Claimant Name")},
    {"TowingLocation", QT_TRANSLATE_NOOP("AccidentModel", "Towing Location")},
    {"PadaFacility", QT_TRANSLATE_NOOP("AccidentModel", "PADA Facility")},
    {"InsuranceReported", QT_TRANSLATE_NOOP("AccidentModel", "Insurance Reported")},
    {"Injury", QT_TRANSLATE_NOOP("AccidentModel", "Injury")},
    {"DamagesCost", QT_TRANSLATE_NOOP("AccidentModel", "Damages Cost")},
    {"Company", QT_TRANSLATE_NOOP("AccidentModel", "Company")},
    {"OrderId", QT_TRANSLATE_NOOP("AccidentModel", "Order ID")},
    {"Driver", QT_TRANSLATE_NOOP("AccidentModel", "Driver")},
    {"Truck", QT_TRANSLATE_NOOP("AccidentModel", "Truck")},
    {"Trailer", QT_TRANSLATE_NOOP("AccidentModel", "Trailer")},
    {"Description", QT_TRANSLATE_NOOP("AccidentModel", "Description")},
};

const QString kAccidents = QStringLiteral("accidents");

void registerEnumerations()
{
    static const bool registered = [] {
        qRegisterMetaType<AccidentModel::Status>("AccidentModel::Status");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

AccidentModel::AccidentModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/AccidentPage.qml"), parent)
{
    registerEnumerations();

    m_statusModel = new ComboBoxListModel(this);
    // The picker lists Open, Close, Pending; the values keep the enumeration's order.
    for (const Status status : {Status::Open, Status::Close, Status::Pending})
        m_statusModel->addItem(statusText(int(status)), int(status));

    m_injuryModel = new MultiComboBoxModel(this);
    m_injuryModel->addItem(tr("Human Fatality"), int(HumanFatality), false);
    m_injuryModel->addItem(tr("Bodily Injury"), int(BodilyInjury), false);
    m_injuryModel->addItem(tr("Tow-Away Accident"), int(TowAwayAccident), false);
    connect(m_injuryModel, &MultiComboBoxModel::displayTextChanged, this, &AccidentModel::applyPadaRule);

    m_claimsModel = new HttpTableListModel(QStringLiteral("accident_claims"), this);
    m_claimsModel->setColumns(ColumnSpec::build(kClaimColumns, "AccidentModel"), QStringLiteral("accident_claims"), true);
    m_claimsModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    m_claimsModel->setTableName(QStringLiteral("claims"));
    m_claimsModel->setLimitCount(25);

    m_filesModel = new FilesListHttpModel(QStringLiteral("accident_files"), this);
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "AccidentModel"));

    m_commentsModel = new CommentsListHttpModel(QStringLiteral("accident_comments"), this);
    m_commentsModel->initColumns(ColumnSpec::build(kCommentColumns, "AccidentModel"));

    m_photosModel = new PhotosHttpModel(QStringLiteral("accident_photos"), this);

    const uint company = ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toUInt();
    if (company != 0)
        m_companyId = QString::number(company);
}

QString AccidentModel::statusText(int value)
{
    switch (Status(value)) {
    case Status::Open:
        return tr("Open");
    case Status::Pending:
        return tr("Pending");
    case Status::Close:
        return tr("Close");
    default:
        return QString();
    }
}

QAbstractListModel *AccidentModel::statusModel() const
{
    return m_statusModel;
}

TableModel *AccidentModel::claimsModel() const
{
    return m_claimsModel;
}

TableModel *AccidentModel::filesModel() const
{
    return m_filesModel;
}

TableModel *AccidentModel::commentsModel() const
{
    return m_commentsModel;
}

TableModel *AccidentModel::photosModel() const
{
    return m_photosModel;
}

void AccidentModel::setCaseNumber(const QString &value) { assignField(m_caseNumber, value); }
void AccidentModel::setFileNumber(const QString &value) { assignField(m_fileNumber, value); }
void AccidentModel::setDescription(const QString &value) { assignField(m_description, value); }
void AccidentModel::setLocationDescription(const QString &value) { assignField(m_locationDescription, value); }
void AccidentModel::setLocationId(const QString &value) { assignIdField(m_locationId, value); }
void AccidentModel::setTruckId(const QString &value) { assignIdField(m_truckId, value); }
void AccidentModel::setTrailerId(const QString &value) { assignIdField(m_trailerId, value); }
void AccidentModel::setDriverId(const QString &value) { assignIdField(m_driverId, value); }
void AccidentModel::setClaimantId(const QString &value) { assignIdField(m_claimantId, value); }
void AccidentModel::setPadaCompanyId(const QString &value) { assignIdField(m_padaCompanyId, value); }
void AccidentModel::setTowingLocationId(const QString &value) { assignIdField(m_towingLocationId, value); }
void AccidentModel::setCompanyId(const QString &value) { assignIdField(m_companyId, value); }
void AccidentModel::setDateOfLost(const QDateTime &value) { assignField(m_dateOfLost, value); }
void AccidentModel::setInsuranceReportedDate(const QDateTime &value) { assignField(m_insuranceReportedDate, value); }
void AccidentModel::setStatus(Status value) { assignField(m_status, value); }
void AccidentModel::setDamagesCost(double value) { assignField(m_damagesCost, value); }
void AccidentModel::setLoses(bool value) { assignField(m_loses, value); }
void AccidentModel::setCargoDamage(bool value) { assignField(m_cargoDamage, value); }
void AccidentModel::setPoliceCalled(bool value) { assignField(m_policeCalled, value); }
void AccidentModel::setCitation(bool value) { assignField(m_citation, value); }
void AccidentModel::setWitnesses(bool value) { assignField(m_witnesses, value); }
void AccidentModel::setOtherPassengers(bool value) { assignField(m_otherPassengers, value); }
void AccidentModel::setDotRecordable(bool value) { assignField(m_dotRecordable, value); }

void AccidentModel::setOrderId(const QString &value)
{
    if (m_orderId.text() == value)
        return;
    m_orderId = value;
    emit orderIdChanged();
}

void AccidentModel::setFlagWithPlace(bool &flag, bool value, DB::ForeignKey &place, void (AccidentModel::*changed)())
{
    if (flag == value)
        return;
    flag = value;
    // Without its flag the place means nothing.
    if (!value) {
        place = QString();
        emit dataChanged();
    }
    emit (this->*changed)();
}

void AccidentModel::setTowing(bool value)
{
    setFlagWithPlace(m_towing, value, m_towingLocationId, &AccidentModel::towingChanged);
}

void AccidentModel::setPada(bool value)
{
    setFlagWithPlace(m_pada, value, m_padaCompanyId, &AccidentModel::padaChanged);
}

void AccidentModel::setInjury(bool value)
{
    if (m_injury == value)
        return;
    m_injury = value;
    if (!value)
        m_injuryModel->setCheckedValues({});
    emit injuryChanged();
}

void AccidentModel::setPadaEnabled(bool value)
{
    if (m_padaEnabled == value)
        return;
    m_padaEnabled = value;
    emit padaEnabledChanged();
}

void AccidentModel::applyPadaRule()
{
    // A fatality or a bodily injury makes the driver's testing compulsory.
    const QVariantList checked = m_injuryModel->checkedValues();
    const bool compulsory = checked.contains(QVariant(int(HumanFatality))) || checked.contains(QVariant(int(BodilyInjury)));
    setPadaEnabled(!compulsory);
    if (compulsory && !m_pada) {
        m_pada = true;
        emit padaChanged();
    }
}

void AccidentModel::setOrderInfo(const QString &driverId, const QString &truckId, const QString &trailerId,
                                 const QString &invoicingCompanyId)
{
    if (!m_orderId.isValid())
        return;
    if (m_driverId.isValid() && m_truckId.isValid() && m_trailerId.isValid() && m_companyId.isValid())
        return;
    const auto fill = [](DB::ForeignKey &member, const QString &value) {
        if (!member.isValid())
            member = value;
    };
    fill(m_driverId, driverId);
    fill(m_truckId, truckId);
    fill(m_trailerId, trailerId);
    fill(m_companyId, invoicingCompanyId);
    emit dataChanged();
}

void AccidentModel::addClaim(const QString &id)
{
    changeClaimLink(true, id);
}

void AccidentModel::deleteClaim(const QString &id)
{
    changeClaimLink(false, id);
}

void AccidentModel::changeClaimLink(bool link, const QString &claimId)
{
    const QString accident = DB::ForeignKey::pathSegment(itemId());
    const QString claim = DB::ForeignKey::pathSegment(claimId);
    if (accident.isEmpty() || claim.isEmpty() || isNew())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        m_claimsModel->select();
    });
    const QString path = QStringLiteral("accidents/%1/claims/%2").arg(accident, claim);
    if (link)
        request->post(path);
    else
        request->deleteResource(path);
}

void AccidentModel::loadExisting()
{
    requestRecord({.path = recordPath(kAccidents), .invalidText = tr("Not found!"), .read = [this] { readRecord(); }});
}

void AccidentModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    const auto flag = [&row](const char *key) { return row.value(QLatin1String(key)).toBool(); };
    const auto id = [&row](const char *key) { return ReplyId::read(row.value(QLatin1String(key))); };

    setOrderId(id("orderId"));
    m_caseNumber = text("caseNumber");
    m_fileNumber = text("fileNumber");
    m_description = text("description");
    m_locationDescription = text("locationDescription");
    m_locationId = id("locationId");
    m_truckId = id("truckId");
    m_trailerId = id("trailerId");
    m_driverId = id("driverId");
    m_claimantId = id("claimantId");
    m_companyId = id("companyId");
    m_dateOfLost = row.value(QStringLiteral("dateOfLost")).toDateTime();
    m_insuranceReportedDate = row.value(QStringLiteral("insuranceReportedDate")).toDateTime();
    m_damagesCost = row.value(QStringLiteral("damagesCost")).toDouble();
    bool known = false;
    const QByteArray statusKey = text("status").toLatin1();
    const int status = QMetaEnum::fromType<Status>().keyToValue(statusKey.constData(), &known);
    m_status = known && !statusKey.isEmpty() ? Status(status) : Status(-1);
    m_loses = flag("loses");
    m_cargoDamage = flag("cargoDamage");
    m_policeCalled = flag("policeCalled");
    m_citation = flag("citation");
    m_witnesses = flag("witnesses");
    m_otherPassengers = flag("otherPassengers");
    m_dotRecordable = flag("dotRecordable");

    const bool injury = flag("injury");
    if (injury != m_injury) {
        m_injury = injury;
        if (!injury)
            m_injuryModel->setCheckedValues({});
        emit injuryChanged();
    }
    setPada(flag("pada"));
    if (m_pada)
        m_padaCompanyId = id("padaCompanyId");
    setTowing(flag("towing"));
    if (m_towing)
        m_towingLocationId = id("towingLocationId");

    QList<QVariant> kinds;
    if (flag("humanFatality"))
        kinds.append(int(HumanFatality));
    if (flag("bodilyInjury"))
        kinds.append(int(BodilyInjury));
    if (flag("towAwayAccident"))
        kinds.append(int(TowAwayAccident));
    m_injuryModel->setCheckedValues(kinds);
}

QVariantMap AccidentModel::body() const
{
    const QVariantList kinds = m_injuryModel->checkedValues();
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    const char *status = QMetaEnum::fromType<Status>().valueToKey(int(m_status));
    return {
        {QStringLiteral("description"), m_description},
        {QStringLiteral("locationDescription"), m_locationDescription},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("locationId"), key(m_locationId)},
        {QStringLiteral("status"), status ? QString::fromLatin1(status) : QString()},
        {QStringLiteral("caseNumber"), m_caseNumber},
        {QStringLiteral("fileNumber"), m_fileNumber},
        {QStringLiteral("claimantId"), key(m_claimantId)},
        {QStringLiteral("dateOfLost"), m_dateOfLost},
        {QStringLiteral("insuranceReportedDate"), m_insuranceReportedDate},
        {QStringLiteral("damagesCost"), m_damagesCost},
        {QStringLiteral("orderId"), key(m_orderId)},
        {QStringLiteral("towing"), m_towing},
        {QStringLiteral("companyId"), key(m_companyId)},
        {QStringLiteral("pada"), m_pada},
        {QStringLiteral("padaCompanyId"), key(m_padaCompanyId)},
        {QStringLiteral("towingLocationId"), key(m_towingLocationId)},
        {QStringLiteral("injury"), m_injury},
        {QStringLiteral("loses"), m_loses},
        {QStringLiteral("cargoDamage"), m_cargoDamage},
        {QStringLiteral("policeCalled"), m_policeCalled},
        {QStringLiteral("dotRecordable"), m_dotRecordable},
        {QStringLiteral("citation"), m_citation},
        {QStringLiteral("witnesses"), m_witnesses},
        {QStringLiteral("otherPassengers"), m_otherPassengers},
        {QStringLiteral("humanFatality"), kinds.contains(QVariant(int(HumanFatality)))},
        {QStringLiteral("bodilyInjury"), kinds.contains(QVariant(int(BodilyInjury)))},
        {QStringLiteral("towAwayAccident"), kinds.contains(QVariant(int(TowAwayAccident)))},
    };
}

void AccidentModel::saveItem()
{
    const QString record = savePath(kAccidents);
    if (!record.isEmpty())
        sendRecord(kAccidents, record, body());
}

void AccidentModel::updateChildModels()
{
    const ChildLists::List lists[] = {{m_claimsModel, "claims"}, {m_filesModel}, {m_photosModel}, {m_commentsModel}};
    ChildLists::bind(kAccidents, itemId(), lists, ChildLists::Unnamed::Clear);
}

void AccidentModel::setupFields()
{
    for (const auto &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(3));
    emit fieldsModelChanged();
}

void AccidentModel::loadCounters()
{
    requestCounters(kAccidents, [this](const QVariantMap &counts) {
        const auto count = [&counts](const char *key) { return counts.value(QLatin1String(key)).toInt(); };
        m_filesModel->setTotalCount(count("files"));
        m_commentsModel->setTotalCount(count("comments"));
        m_claimsModel->setTotalCount(count("claims"));
        m_photosModel->setTotalCount(count("photos"));
    });
}

#include "moc_accidentmodel.cpp"
