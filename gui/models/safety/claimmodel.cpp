/*
 * Backs the claim edit page: it holds one claim's fields, loads and saves them under "claims", and
 * feeds the lists of accidents, files, photos, comments, contacts and charges shown beside them.
 * The constructor builds the choice lists and child tables, and updateChildModels later binds
 * those tables to the claim's id. On load, readRecord copies the nested reply into the members; on
 * save, body turns the members back into a flat map with the same key names. The type of loss and
 * the towing flag govern other fields: clearing either one wipes what depends on it, so readRecord
 * sets them before those fields. Links to accidents and deletions of contacts and charges are sent
 * at once, without waiting for a save.
 */
#include "gui/models/safety/claimmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/safety/enumkey.h"
#include "gui/models/safety/replyid.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"

#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <limits>

namespace {

// Left and right carry only a horizontal flag, while centre sets both axes. They are plain ints so
// that they fit the integer alignment entry of the column tables below.
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

// QT_TRANSLATE_NOOP only marks a title for extraction and leaves the English text in the table.
// The context "ClaimModel" is therefore repeated when the constructor hands the table to
// ColumnSpec::build, and the two must stay equal for a translation to be found.
const ColumnSpec kAccidentColumns[] = {
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Status"), "accidentStatus", 130, 9, kLeft, Column::AccidentStatus},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "File #"), "caseNumber", 200, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Date Of Loss"), "dateOfLost", 130, 9, kCentre, Column::DateTime},
};

const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Type"), "type", 100, 9, kCentre, Column::ClaimFileType},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Comments"), "comments", 300, 9, kLeft, Column::None},
};

const ColumnSpec kCommentColumns[] = {
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Created By"), "createdByName", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "User Type"), "userType", 100, 9, kLeft, Column::UserType},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Modified By"), "modifiedByName", 110, 9, kCentre, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Modified Date"), "modifiedDate", 110, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Comments"), "comments", 500, 13, kLeft, Column::None},
};

const ColumnSpec kContactColumns[] = {
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Name"), "name", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Title"), "title", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Phone"), "phone", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Fax"), "fax", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Email"), "email", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

// The title and the key need not agree: "Distribute" goes with the key "rate", shown as money.
// Renaming a title is harmless to the data, renaming a key is not.
const ColumnSpec kChargeColumns[] = {
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "ID"), "id", 100, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Date"), "date", 110, 9, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Type"), "type", 100, 9, kCentre, Column::DriverRecurringChargeType},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Distribute"), "rate", 110, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("ClaimModel", "Description"), "description", 200, 9, kLeft, Column::None},
};

// The page's customisable fields; flags 3 = visibility and the required mark, 1 = visibility only.
const struct
{
    const char *id;
    // Kept in English here; setupFields runs it through tr(), whose context is the class name and
    // so matches the one marked in the table.
    const char *title;
    int flags;
} kFields[] = {
    {"TypeOfLoss", QT_TRANSLATE_NOOP("ClaimModel", "Type of Loss"), 3},
    {"DateOfLoss", QT_TRANSLATE_NOOP("ClaimModel", "Date of Loss"), 3},
    {"3PartyClaimNumber", QT_TRANSLATE_NOOP("ClaimModel", "3Party Claim #"), 3},
    {"ClaimantName", QT_TRANSLATE_NOOP("ClaimModel", "Claimant Name"), 3},
    {"Broker", QT_TRANSLATE_NOOP("ClaimModel", "Broker"), 1},
    {"LocationsOfLoss", QT_TRANSLATE_NOOP("ClaimModel", "Locations of Loss"), 3},
    {"Towing", QT_TRANSLATE_NOOP("ClaimModel", "Towing"), 3},
    {"Company", QT_TRANSLATE_NOOP("ClaimModel", "Company"), 3},
    {"OrderId", QT_TRANSLATE_NOOP("ClaimModel", "Order ID"), 3},
    {"InvoiceNumber", QT_TRANSLATE_NOOP("ClaimModel", "Invoice Number"), 1},
    {"Truck", QT_TRANSLATE_NOOP("ClaimModel", "Truck"), 3},
    {"Trailer", QT_TRANSLATE_NOOP("ClaimModel", "Trailer"), 3},
    {"Driver", QT_TRANSLATE_NOOP("ClaimModel", "Driver"), 3},
    {"Coordinator", QT_TRANSLATE_NOOP("ClaimModel", "Coordinator"), 3},
    {"CheckNumber", QT_TRANSLATE_NOOP("ClaimModel", "Check Number"), 3},
    {"AmountPaid", QT_TRANSLATE_NOOP("ClaimModel", "Amount paid"), 3},
    {"AmountClaimed", QT_TRANSLATE_NOOP("ClaimModel", "Amount Claimed"), 3},
    {"AmountPaidByOO", QT_TRANSLATE_NOOP("ClaimModel", "Amount paid by O/O"), 3},
    {"AmountPaidByIC", QT_TRANSLATE_NOOP("ClaimModel", "Amount paid by IC"), 3},
    {"AmountPaidByAP", QT_TRANSLATE_NOOP("ClaimModel", "Amount paid by AP"), 3},
    {"AmountDeclined", QT_TRANSLATE_NOOP("ClaimModel", "Amount Declined"), 3},
    {"AmountSalvaged", QT_TRANSLATE_NOOP("ClaimModel", "Amount Salvaged"), 3},
    {"AmountSubrogated", QT_TRANSLATE_NOOP("ClaimModel", "Amount Subrogated"), 3},
    {"Description", QT_TRANSLATE_NOOP("ClaimModel", "Description"), 3},
};

// Base path for loading, saving, counters and the child lists. changeAccidentLink and
// deleteContact spell "claims/" out in their own patterns, so a change of path has to be made
// there too.
const QString kClaims = QStringLiteral("claims");

void registerEnumerations()
{
    // The initialiser of a function-local static runs once, so the registration happens with the
    // first ClaimModel and later constructions skip it.
    static const bool registered = [] {
        qRegisterMetaType<ClaimModel::Status>("ClaimModel::Status");
        qRegisterMetaType<ClaimModel::Type>("ClaimModel::Type");
        return true;
    }();
    Q_UNUSED(registered);
}

// Builds a table that starts with the highest id first and a limit of 25 rows. The name identifies
// both the model and its column layout, while tableName is separate: the charges list is
// "claim_charges" but its table is "driver_charges". The parent owns the model, so callers keep a
// plain pointer.
HttpTableListModel *childTable(const char *name, const QString &tableName, ColumnsModel *columns, QObject *parent)
{
    auto *model = new HttpTableListModel(QLatin1String(name), parent);
    model->setColumns(columns, QLatin1String(name), true);
    model->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    model->setTableName(tableName);
    model->setLimitCount(25);
    return model;
}

// A count of a reply: a whole number at or above 0; anything else (missing, a
// text, negative, a fraction) counts as none.
uint replyCount(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        break;
    default:
        return 0;
    }
    const double number = value.toDouble();
    // Writing the first test as !(number > 0) also catches NaN, for which every comparison is
    // false. The upper bound must be checked before the cast, since converting a double beyond the
    // range of uint is undefined. For example 2.5 fails the floor test and gives 0, while 3.0
    // gives 3.
    if (!(number > 0) || number > double(std::numeric_limits<uint>::max()) || std::floor(number) != number)
        return 0;
    return uint(number);
}

// "a.b" is member b of the object a (a related record or the extra data); a
// reply that already holds "a.b" as one key (merged relations) is read as well.
QVariant dottedValue(const QVariantMap &row, const QString &key)
{
    // The whole key is tried first, so a merged "order.invoiceNumber" wins over a nested order
    // object.
    if (row.contains(key))
        return row.value(key);
    // Tries the longest head first. For "driver.extraData.hasOwner" the head "driver.extraData" is
    // itself resolved by recursion, through "driver" and then "extraData", and "hasOwner" is
    // looked up in the result. Stopping at dot > 0 rules out an empty head and keeps dot - 1 from
    // becoming -1, which lastIndexOf takes as the last character and would search from the end
    // again.
    for (qsizetype dot = key.lastIndexOf(QLatin1Char('.')); dot > 0; dot = key.lastIndexOf(QLatin1Char('.'), dot - 1)) {
        const QVariant head = dottedValue(row, key.left(dot));
        // The first head that exists decides: if the member is absent from it, the result is
        // invalid and no shorter head is tried. A head that is not an object converts to an empty
        // map, which gives the same invalid result.
        if (head.isValid())
            return dottedValue(head.toMap(), key.mid(dot + 1));
    }
    return QVariant();
}

} // namespace

ClaimModel::ClaimModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ClaimPage.qml"), parent)
{
    registerEnumerations();

    m_statusModel = new ComboBoxListModel(this);
    // Each entry carries the integer of its enumerator next to the text, so the choice does not
    // depend on its position in the list.
    for (const Status status : {Status::Open, Status::Close, Status::Pending})
        m_statusModel->addItem(statusText(int(status)), int(status));

    // Physical Damage comes before Property Damage / Liability although its value is higher.
    m_typeModel = new ComboBoxListModel(this);
    for (const Type type : {Type::None, Type::Cargo, Type::PhysicalDamage, Type::Liability, Type::Occupational})
        m_typeModel->addItem(typeText(int(type)), int(type));

    // The child models are created once and live as long as the claim model, which the CONSTANT
    // properties rely on: a model replaced later would go unnoticed by the page. None of them is
    // given a claim here; updateChildModels does that.
    m_accidentsModel = childTable("claim_accidents", QStringLiteral("accidents"),
                                  ColumnSpec::build(kAccidentColumns, "ClaimModel"), this);

    m_filesModel = new FilesListHttpModel(QStringLiteral("claim_files"), this);
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "ClaimModel"));

    m_photosModel = new PhotosHttpModel(QStringLiteral("claim_photos"), this);

    m_commentsModel = new CommentsListHttpModel(QStringLiteral("claim_comments"), this);
    m_commentsModel->initColumns(ColumnSpec::build(kCommentColumns, "ClaimModel"));

    m_contactsModel = childTable("claim_contacts", QStringLiteral("claim_contacts"),
                                 ColumnSpec::build(kContactColumns, "ClaimModel"), this);
    m_chargesModel = childTable("claim_charges", QStringLiteral("driver_charges"),
                                ColumnSpec::build(kChargeColumns, "ClaimModel"), this);

    // A new claim starts with the configured company. An id of 0 means none is set and leaves the
    // field empty; for an existing claim readRecord overwrites this default.
    const uint company = ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toUInt();
    if (company != 0)
        m_companyId = QString::number(company);
}

QString ClaimModel::statusText(int value)
{
    // Any int may be cast here, because an enum class has int as its fixed underlying type; values
    // without an enumerator end in the default branch.
    switch (Status(value)) {
    case Status::Open:
        return tr("Open");
    case Status::Close:
        return tr("Close");
    case Status::Pending:
        return tr("Pending");
    default:
        return QString();
    }
}

QString ClaimModel::typeText(int value)
{
    switch (Type(value)) {
    case Type::None:
        // A single space instead of an empty text, so that None still differs from the empty
        // result for an unknown value.
        return QStringLiteral(" ");
    case Type::Cargo:
        return tr("Cargo Claim");
    case Type::Liability:
        return tr("Property Damage / Liability");
    case Type::PhysicalDamage:
        return tr("Physical Damage");
    case Type::Occupational:
        return tr("Occupational");
    default:
        return QString();
    }
}

// The accessors are defined here and not in the header because returning a base pointer needs the
// full model types, which the header only declares forward.
QAbstractListModel *ClaimModel::statusModel() const { return m_statusModel; }
QAbstractListModel *ClaimModel::typeModel() const { return m_typeModel; }
TableModel *ClaimModel::accidentsModel() const { return m_accidentsModel; }
TableModel *ClaimModel::filesModel() const { return m_filesModel; }
TableModel *ClaimModel::photosModel() const { return m_photosModel; }
TableModel *ClaimModel::commentsModel() const { return m_commentsModel; }
TableModel *ClaimModel::contactsModel() const { return m_contactsModel; }
TableModel *ClaimModel::chargesModel() const { return m_chargesModel; }

// Plain values go through assignField and record ids through assignIdField. The setters written
// out further down differ because they have a notify signal of their own or change other fields as
// well.
void ClaimModel::setCaseNumber(const QString &value) { assignField(m_caseNumber, value); }
void ClaimModel::setFileNumber(const QString &value) { assignField(m_fileNumber, value); }
void ClaimModel::setDescription(const QString &value) { assignField(m_description, value); }
void ClaimModel::setCheckNumber(const QString &value) { assignField(m_checkNumber, value); }
void ClaimModel::setInvoiceNumber(const QString &value) { assignField(m_invoiceNumber, value); }
void ClaimModel::setLocationId(const QString &value) { assignIdField(m_locationId, value); }
void ClaimModel::setTruckId(const QString &value) { assignIdField(m_truckId, value); }
void ClaimModel::setTrailerId(const QString &value) { assignIdField(m_trailerId, value); }
void ClaimModel::setDriverId(const QString &value) { assignIdField(m_driverId, value); }
void ClaimModel::setCoordinatorId(const QString &value) { assignIdField(m_coordinatorId, value); }
void ClaimModel::setClaimantId(const QString &value) { assignIdField(m_claimantId, value); }
void ClaimModel::setCompanyId(const QString &value) { assignIdField(m_companyId, value); }
void ClaimModel::setTowingCompanyId(const QString &value) { assignIdField(m_towingCompanyId, value); }
void ClaimModel::setTowingLocationId(const QString &value) { assignIdField(m_towingLocationId, value); }
void ClaimModel::setBroker(const QString &value) { assignIdField(m_broker, value); }
void ClaimModel::setDateOfLost(const QDateTime &value) { assignField(m_dateOfLost, value); }
void ClaimModel::setStatus(Status value) { assignField(m_status, value); }
void ClaimModel::setPayToOwner(bool value) { assignField(m_payToOwner, value); }
void ClaimModel::setPreventable(bool value) { assignField(m_preventable, value); }
void ClaimModel::setAmountPaid(double value) { assignField(m_amountPaid, value); }
void ClaimModel::setAmountClaimed(double value) { assignField(m_amountClaimed, value); }
void ClaimModel::setAmountPaidByOO(double value) { assignField(m_amountPaidByOO, value); }
void ClaimModel::setAmountPaidByIC(double value) { assignField(m_amountPaidByIC, value); }
void ClaimModel::setAmountPaidByAP(double value) { assignField(m_amountPaidByAP, value); }
void ClaimModel::setAmountDeclined(double value) { assignField(m_amountDeclined, value); }
void ClaimModel::setAmountSalvaged(double value) { assignField(m_amountSalvaged, value); }
void ClaimModel::setAmountSubrogated(double value) { assignField(m_amountSubrogated, value); }

void ClaimModel::setOrderId(const QString &value)
{
    // Compares texts, so setting the same order again stays silent. readRecord uses this setter
    // too, which is how the page learns of the order through orderIdChanged after a load.
    if (m_orderId.text() == value)
        return;
    m_orderId = value;
    emit orderIdChanged();
}

void ClaimModel::setCountCharges(uint value)
{
    if (m_countCharges == value)
        return;
    m_countCharges = value;
    emit countChargesChanged();
}

void ClaimModel::setTypeOfLoss(Type value)
{
    // An unchanged type returns before anything is cleared, so the amounts are wiped only on a
    // real change to None. Going from Cargo to None and back to Cargo leaves all eight at 0.
    if (m_typeOfLoss == value)
        return;
    m_typeOfLoss = value;
    // Without a kind of loss there is no money to speak of.
    if (value == Type::None) {
        for (double *amount : {&m_amountPaid, &m_amountClaimed, &m_amountPaidByOO, &m_amountPaidByIC,
                               &m_amountPaidByAP, &m_amountDeclined, &m_amountSalvaged, &m_amountSubrogated})
            *amount = 0;
        // One dataChanged covers all the amounts, since their properties share that signal. The
        // type is already stored by now, so a handler reading typeOfLoss sees None.
        emit dataChanged();
    }
    emit typeOfLossChanged();
}

void ClaimModel::setTowing(bool value)
{
    if (m_towing == value)
        return;
    m_towing = value;
    // Switching towing off drops both ids at once, and switching it on again starts with them
    // empty. They are written directly so that a single dataChanged announces both.
    if (!value) {
        m_towingCompanyId = QString();
        m_towingLocationId = QString();
        emit dataChanged();
    }
    emit towingChanged();
}

// Does not touch the order id itself, which has its own setter. Members are written directly, so
// the page gets one dataChanged for the whole set instead of one for each field.
void ClaimModel::setOrderInfo(const QString &driverId, const QString &coDriverId, const QString &truckId,
                              const QString &trailerId, const QString &coordinatorId, const QString &invoiceNumber,
                              const QString &billCustomerId)
{
    // Keeps what is already chosen: with truck "12" in place, an order that brings truck "30"
    // leaves "12", while an empty trailer takes the order's.
    const auto fill = [](DB::ForeignKey &member, const QString &value) {
        if (!member.isValid())
            member = value;
    };
    fill(m_truckId, truckId);
    fill(m_trailerId, trailerId);
    fill(m_coordinatorId, coordinatorId);
    fill(m_driverId, driverId.isEmpty() ? coDriverId : driverId);
    m_invoiceNumber = invoiceNumber;
    m_broker = billCustomerId;
    emit dataChanged();
}

void ClaimModel::addAccident(const QString &accidentId)
{
    changeAccidentLink(true, accidentId);
}

void ClaimModel::deleteAccident(const QString &accidentId)
{
    changeAccidentLink(false, accidentId);
}

// Linking and unlinking share one path and differ only in the verb: claim 7 and accident 12 give a
// POST or a DELETE on "claims/7/accidents/12".
void ClaimModel::changeAccidentLink(bool link, const QString &accidentId)
{
    const QString claim = DB::ForeignKey::pathSegment(itemId());
    const QString accident = DB::ForeignKey::pathSegment(accidentId);
    // A new claim has no record on the server to link to, and an empty segment would yield a path
    // that addresses something else, such as the whole list.
    if (isNew() || claim.isEmpty() || accident.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Using this as the context object drops the connection when the model is destroyed, so a late
    // reply cannot reach a dead model. The handler is connected before the request is sent so that
    // no result can be missed.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        m_accidentsModel->select();
    });
    const QString path = QStringLiteral("claims/%1/accidents/%2").arg(claim, accident);
    // The path already names both records, so the POST carries no parameters.
    if (link)
        request->post(path, HttpParams());
    else
        request->deleteResource(path);
}

void ClaimModel::deleteChild(const QString &path, const std::function<void()> &done)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The callback is captured by value because the reply arrives after this method has returned,
    // when the caller's temporary function is gone. The queued connection runs the handler from
    // the event loop and not inside the emission of finished, so done may reload a list without
    // nesting in the request's own call.
    connect(request, &HttpRequest::finished, this,
            [this, done](const HttpResult &result) {
                if (!result.isSuccess()) {
                    emit error(result.errorString(), TextNormal);
                    return;
                }
                done();
            },
            Qt::QueuedConnection);
    request->deleteResource(path);
}

// For claim 7 and contact 3 this sends a DELETE to "claims/7/contacts/3". If either id gives no
// path segment nothing is sent and no error is raised.
void ClaimModel::deleteContact(const QString &id)
{
    const QString claim = DB::ForeignKey::pathSegment(itemId());
    const QString contact = DB::ForeignKey::pathSegment(id);
    if (claim.isEmpty() || contact.isEmpty())
        return;
    deleteChild(QStringLiteral("claims/%1/contacts/%2").arg(claim, contact), [this] { m_contactsModel->select(); });
}

void ClaimModel::deleteCharge(const QString &id)
{
    // Charges are addressed under the driver, as in "drivers/5/charges/9", so the claim's own id
    // plays no part and without a driver nothing is sent.
    const QString driver = DB::ForeignKey::pathSegment(m_driverId.text());
    const QString charge = DB::ForeignKey::pathSegment(id);
    if (driver.isEmpty() || charge.isEmpty())
        return;
    deleteChild(QStringLiteral("drivers/%1/charges/%2").arg(driver, charge), [this] {
        // The count follows the server's on the next load; it never wraps below 0.
        if (m_countCharges > 0)
            setCountCharges(m_countCharges - 1);
        m_chargesModel->select();
    });
}

void ClaimModel::loadExisting()
{
    QUrlQuery query;
    // readRecord depends on both relations: the driver supplies "driver.extraData.hasOwner", the
    // order supplies "order.invoiceNumber" and "order.billCustomerId". Dropping one here would not
    // fail, it would just leave those fields empty or false.
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("driver"), true}, {QStringLiteral("order"), true}},
                              true);
    // Needed for "extraData.countCharges"; without that key the count reads as 0.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    requestRecord({.path = recordPath(kClaims),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void ClaimModel::readRecord()
{
    const QVariantMap &row = recordData;
    // The helpers below all go through dottedValue, so a missing key gives an invalid variant and
    // ends as an empty text, false or 0 instead of an error.
    const auto value = [&row](const QString &key) { return dottedValue(row, key); };
    const auto text = [&value](const char *key) { return value(QLatin1String(key)).toString(); };
    const auto flag = [&value](const char *key) { return value(QLatin1String(key)).toBool(); };
    const auto id = [&value](const char *key) { return ReplyId::read(value(QLatin1String(key))); };
    const auto number = [&value](const char *key) { return value(QLatin1String(key)).toDouble(); };

    // The order, towing and type go through their setters, for the signals and the clearing they
    // do. Other members are assigned directly, which raises no signal for each field.
    setOrderId(id("orderId"));
    m_caseNumber = text("caseNumber");
    m_fileNumber = text("fileNumber");
    m_description = text("description");
    m_checkNumber = text("checkNumber");
    m_locationId = id("locationId");
    m_truckId = id("truckId");
    m_trailerId = id("trailerId");
    m_driverId = id("driverId");
    m_payToOwner = flag("driver.extraData.hasOwner");
    m_coordinatorId = id("coordinatorId");
    m_claimantId = id("claimantId");
    m_dateOfLost = value(QStringLiteral("dateOfLost")).toDateTime();
    m_status = EnumKey::read<Status>(value(QStringLiteral("status")));
    m_preventable = flag("preventable");
    m_companyId = id("companyId");
    m_countCharges = replyCount(value(QStringLiteral("extraData.countCharges")));
    m_invoiceNumber = text("order.invoiceNumber");
    m_broker = id("order.billCustomerId");
    // Must come before the towing ids are read: turning towing off empties them, and only a claim
    // with towing takes them from the reply.
    setTowing(flag("towing"));
    if (m_towing) {
        m_towingCompanyId = id("towingCompanyId");
        m_towingLocationId = id("towingLocationId");
    }
    // Same order for the money: a change to None zeroes the amounts, so they are read afterwards
    // and only for a real type of loss.
    setTypeOfLoss(EnumKey::read<Type>(value(QStringLiteral("type"))));
    if (m_typeOfLoss != Type::None) {
        // The paid amount is called just "amount" in the record, and the suffixes are written Oo,
        // Ic and Ap there. body uses the same spellings.
        m_amountPaid = number("amount");
        m_amountClaimed = number("amountClaimed");
        m_amountPaidByOO = number("amountPaidByOo");
        m_amountPaidByIC = number("amountPaidByIc");
        m_amountPaidByAP = number("amountPaidByAp");
        m_amountDeclined = number("amountDeclined");
        m_amountSalvaged = number("amountSalvaged");
        m_amountSubrogated = number("amountSubrogated");
    }
    // The count was assigned directly above, without setCountCharges, so its signal is sent here,
    // even when the number is the same.
    emit countChargesChanged();
}

// The keys must match those readRecord reads, including "type" for the type of loss and "amount"
// for the paid amount. Fields that come from the order, the driver or the extra data are left out
// because they belong to other records.
QVariantMap ClaimModel::body() const
{
    // Wraps the key object itself and not its text, so the difference between an id and no record
    // is still there when the map is sent.
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    return {
        {QStringLiteral("description"), m_description},
        {QStringLiteral("caseNumber"), m_caseNumber},
        {QStringLiteral("fileNumber"), m_fileNumber},
        {QStringLiteral("checkNumber"), m_checkNumber},
        {QStringLiteral("orderId"), key(m_orderId)},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("coordinatorId"), key(m_coordinatorId)},
        {QStringLiteral("locationId"), key(m_locationId)},
        {QStringLiteral("claimantId"), key(m_claimantId)},
        {QStringLiteral("companyId"), key(m_companyId)},
        {QStringLiteral("towingCompanyId"), key(m_towingCompanyId)},
        {QStringLiteral("towingLocationId"), key(m_towingLocationId)},
        {QStringLiteral("status"), EnumKey::write(m_status)},
        {QStringLiteral("type"), EnumKey::write(m_typeOfLoss)},
        {QStringLiteral("dateOfLost"), m_dateOfLost},
        {QStringLiteral("preventable"), m_preventable},
        {QStringLiteral("towing"), m_towing},
        {QStringLiteral("amount"), m_amountPaid},
        {QStringLiteral("amountClaimed"), m_amountClaimed},
        {QStringLiteral("amountDeclined"), m_amountDeclined},
        {QStringLiteral("amountSalvaged"), m_amountSalvaged},
        {QStringLiteral("amountSubrogated"), m_amountSubrogated},
        {QStringLiteral("amountPaidByOo"), m_amountPaidByOO},
        {QStringLiteral("amountPaidByIc"), m_amountPaidByIC},
        {QStringLiteral("amountPaidByAp"), m_amountPaidByAP},
    };
}

void ClaimModel::saveItem()
{
    // An empty path means there is nothing to send to, and the save ends here before the body is
    // built.
    const QString record = savePath(kClaims);
    if (!record.isEmpty())
        sendRecord(kClaims, record, body());
}

void ClaimModel::updateChildModels()
{
    // A new claim's lists stay unbound: no path is built from an id that names no record.
    const ChildLists::List lists[] = {
        {m_accidentsModel, "accidents"}, {m_filesModel}, {m_photosModel}, {m_commentsModel},
        {m_contactsModel, "contacts"},   {m_chargesModel, "driver-charges"},
    };
    // Runs against the current itemId, so it has to be repeated whenever the model turns to
    // another claim. The charges are listed under the claim as "driver-charges", although
    // deleteCharge removes them through the driver.
    ChildLists::bind(kClaims, itemId(), lists, ChildLists::Unnamed::Clear);
}

void ClaimModel::setupFields()
{
    for (const auto &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(field.flags));
    // Sent once after the loop, so listeners see the complete set of fields and not a partly
    // filled one.
    emit fieldsModelChanged();
}

void ClaimModel::loadCounters()
{
    requestCounters(kClaims, [this](const QVariantMap &counts) {
        // A counter absent from the reply converts to 0.
        const auto count = [&counts](const char *key) { return counts.value(QLatin1String(key)).toInt(); };
        m_filesModel->setTotalCount(count("files"));
        m_commentsModel->setTotalCount(count("comments"));
        m_accidentsModel->setTotalCount(count("accidents"));
        m_photosModel->setTotalCount(count("photos"));
        m_contactsModel->setTotalCount(count("contacts"));
        // This total belongs to the list only. The countCharges property is a separate figure,
        // filled by readRecord and lowered by deleteCharge, and is not touched here.
        m_chargesModel->setTotalCount(count("charges"));
    });
}

#include "moc_claimmodel.cpp"
