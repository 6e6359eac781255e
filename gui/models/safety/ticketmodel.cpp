/*
 * Loads, holds and saves a ticket with its court details, and feeds the page's pickers, file list
 * and comment list. The constructor registers the enums, fills the picker models and sets the
 * columns of the two child lists. loadExisting() requests the record and readRecord() unpacks it;
 * the setters edit the fields, and saveItem() sends body() under the same keys. The file and
 * comment lists are not part of that body: they are child models bound to the ticket id, with
 * totals from a separate counters request.
 */
#include "gui/models/safety/ticketmodel.h"

#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/safety/enumkey.h"
#include "gui/models/safety/violationlistmodel.h"
#include "gui/models/tables/columnspec.h"

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

// QT_TRANSLATE_NOOP only marks the titles for the translation tools and leaves them in the source
// language, which suits a static table set up before a translator can be installed. The context
// must equal the one given to ColumnSpec::build(), or the marked texts are filed under another
// name than the one looked up.
const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("TicketModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

const ColumnSpec kCommentColumns[] = {
    {-1, QT_TRANSLATE_NOOP("TicketModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Created By"), "createdByName", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "User Type"), "userType", 100, 9, kLeft, Column::UserType},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Modified By"), "modifiedByName", 110, 9, kCentre, Column::None},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Modified Date"), "modifiedDate", 110, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("TicketModel", "Comments"), "comments", 500, 13, kLeft, Column::None},
};

// 3 is 1 | 2, so a kBoth field carries kVisibility's bit plus one more.
constexpr EditFieldsModel::FieldFlags kBoth(3);
constexpr EditFieldsModel::FieldFlags kVisibility(1);

// The page's customisable fields.
const struct
{
    const char *id;
    // Source text, passed through tr() in setupFields(), which looks it up in the same TicketModel
    // context.
    const char *title;
    EditFieldsModel::FieldFlags flags;
} kFields[] = {
    {"TicketNumber", QT_TRANSLATE_NOOP("TicketModel", "Ticket #"), kBoth},
    {"IssuedDate", QT_TRANSLATE_NOOP("TicketModel", "Issued Date"), kBoth},
    {"ViolationNumber", QT_TRANSLATE_NOOP("TicketModel", "Violation #"), kBoth},
    {"Status", QT_TRANSLATE_NOOP("TicketModel", "Status"), kBoth},
    {"State", QT_TRANSLATE_NOOP("TicketModel", "State"), kBoth},
    {"Order", QT_TRANSLATE_NOOP("TicketModel", "Order"), kBoth},
    {"Driver", QT_TRANSLATE_NOOP("TicketModel", "Driver"), kBoth},
    {"Truck", QT_TRANSLATE_NOOP("TicketModel", "Truck"), kBoth},
    {"Trailer", QT_TRANSLATE_NOOP("TicketModel", "Trailer"), kBoth},
    {"CourtDate", QT_TRANSLATE_NOOP("TicketModel", "Court Date"), kBoth},
    {"Defender", QT_TRANSLATE_NOOP("TicketModel", "Defender"), kBoth},
    {"Company", QT_TRANSLATE_NOOP("TicketModel", "Company"), kBoth},
    {"Member", QT_TRANSLATE_NOOP("TicketModel", "Member"), kVisibility},
    {"CourtResults", QT_TRANSLATE_NOOP("TicketModel", "Court Results"), kBoth},
    {"Amount", QT_TRANSLATE_NOOP("TicketModel", "Amount"), kVisibility},
    {"Description", QT_TRANSLATE_NOOP("TicketModel", "Description"), kBoth},
};

// Shared by load, save, child lists and counters, so that all four address the same collection.
const QString kTickets = QStringLiteral("tickets");

void registerEnumerations()
{
    // A function-local static runs its initialiser once, however many TicketModel objects are
    // created and from whichever thread, so the types are registered a single time.
    static const bool registered = [] {
        qRegisterMetaType<TicketModel::Status>("TicketModel::Status");
        qRegisterMetaType<TicketModel::CourtResult>("TicketModel::CourtResult");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

TicketModel::TicketModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TicketPage.qml"), parent)
{
    registerEnumerations();

    // The five helper models take this as their QObject parent and are deleted with it.
    m_courtResultsModel = new ComboBoxListModel(this);
    m_statusModel = new ComboBoxListModel(this);
    m_violationModel = new ViolationListModel(this);
    m_filesModel = new FilesListHttpModel(QStringLiteral("ticket_files"), this);
    m_commentsModel = new CommentsListHttpModel(QStringLiteral("ticket_comments"), this);

    // The blank row stands for no result; a mandatory picker on it counts as unfilled.
    m_courtResultsModel->addItem(QStringLiteral(" "), int(CourtResult::Empty));
    // courtResultText() labels these rows, but for Empty it gives an empty text, which is why the
    // blank row above is added by hand with a space.
    for (const CourtResult result : {CourtResult::NotGuiltyOrDismissed, CourtResult::ConvincedOfDifferentCharge,
                                     CourtResult::ConvincedOfOriginalCharge})
        m_courtResultsModel->addItem(courtResultText(int(result)), int(result));
    // Listed Open, Close, Pending; the values keep the enumeration's order.
    for (const Status status : {Status::Open, Status::Close, Status::Pending})
        m_statusModel->addItem(statusText(int(status)), int(status));

    // The columns are set once here; the rows depend on the ticket and are bound later in
    // updateChildModels().
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "TicketModel"));
    m_commentsModel->initColumns(ColumnSpec::build(kCommentColumns, "TicketModel"));
}

QString TicketModel::statusText(int value)
{
    // The cast accepts an arbitrary int, so a value outside the enumeration lands in default and
    // gives an empty label.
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

QString TicketModel::courtResultText(int value)
{
    switch (CourtResult(value)) {
    case CourtResult::Empty:
        // Same result as for an unknown value, so a caller cannot tell "no result" from a bad
        // number by the text.
        return QString();
    case CourtResult::NotGuiltyOrDismissed:
        return tr("Not Guilty / Dismissed");
    case CourtResult::ConvincedOfDifferentCharge:
        return tr("Convicted of a Different Charge");
    case CourtResult::ConvincedOfOriginalCharge:
        return tr("Convicted of a Original Charge");
    default:
        return QString();
    }
}

QAbstractListModel *TicketModel::courtResultsModel() const { return m_courtResultsModel; }
QAbstractListModel *TicketModel::statusModel() const { return m_statusModel; }
QAbstractListModel *TicketModel::violationModel() const { return m_violationModel; }
TableModel *TicketModel::filesModel() const { return m_filesModel; }
TableModel *TicketModel::commentsModel() const { return m_commentsModel; }

void TicketModel::setTicketNumber(const QString &value) { assignField(m_ticketNumber, value); }
void TicketModel::setViolationCode(const QString &value) { assignField(m_violationCode, value); }
void TicketModel::setComments(const QString &value) { assignField(m_comments, value); }
void TicketModel::setMemberComments(const QString &value) { assignField(m_memberComments, value); }
void TicketModel::setState(const QString &value) { assignField(m_state, value); }
// The six id setters go through assignIdField(), which takes the text for a DB::ForeignKey member;
// the other setters hand their value to assignField() as it is.
void TicketModel::setOrderId(const QString &value) { assignIdField(m_orderId, value); }
void TicketModel::setTrailerId(const QString &value) { assignIdField(m_trailerId, value); }
void TicketModel::setTruckId(const QString &value) { assignIdField(m_truckId, value); }
void TicketModel::setDriverId(const QString &value) { assignIdField(m_driverId, value); }
void TicketModel::setDefenderId(const QString &value) { assignIdField(m_defenderId, value); }
void TicketModel::setCompanyId(const QString &value) { assignIdField(m_companyId, value); }
void TicketModel::setCourtDate(const QDate &value) { assignField(m_courtDate, value); }
void TicketModel::setIssuedDate(const QDate &value) { assignField(m_issuedDate, value); }
void TicketModel::setDeductible(bool value) { assignField(m_deductible, value); }
void TicketModel::setDot(bool value) { assignField(m_dot, value); }
void TicketModel::setMember(bool value) { assignField(m_member, value); }
void TicketModel::setPaid(bool value) { assignField(m_paid, value); }
void TicketModel::setStatus(Status value) { assignField(m_status, value); }
void TicketModel::setCourtResult(CourtResult value) { assignField(m_courtResult, value); }
void TicketModel::setAmount(double value) { assignField(m_amount, value); }

void TicketModel::loadExisting()
{
    requestRecord({.path = recordPath(kTickets), .invalidText = tr("Not found!"), .read = [this] { readRecord(); }});
}

void TicketModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    // Ids pass through text, so 12 and "12" in the reply end as the same key, and a missing one is
    // built from an empty text.
    const auto id = [&value](const char *key) { return DB::ForeignKey(value(key).toString()); };

    m_ticketNumber = value("ticketNumber").toString();
    m_violationCode = value("violationCode").toString();
    m_comments = value("comments").toString();
    m_memberComments = value("memberComments").toString();
    m_state = value("state").toString();
    m_orderId = id("orderId");
    m_trailerId = id("trailerId");
    m_truckId = id("truckId");
    m_driverId = id("driverId");
    m_defenderId = id("defenderId");
    m_companyId = id("companyId");
    // toDate() gives an invalid date for a missing or malformed value, and body() puts that on
    // unchanged.
    m_courtDate = value("courtDate").toDate();
    m_issuedDate = value("issuedDate").toDate();
    m_deductible = value("deductible").toBool();
    m_dot = value("dot").toBool();
    m_member = value("member").toBool();
    m_paid = value("paid").toBool();
    // EnumKey::read() here and EnumKey::write() in body() are a pair: both enums must go through
    // them in both directions, since the JSON form is left to them.
    m_status = EnumKey::read<Status>(value("status"));
    m_courtResult = EnumKey::read<CourtResult>(value("courtResult"));
    m_amount = value("amount").toDouble();
}

QVariantMap TicketModel::body() const
{
    // The variant keeps the DB::ForeignKey type, so an empty id is not flattened to plain text
    // here.
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    return {
        {QStringLiteral("ticketNumber"), m_ticketNumber},
        {QStringLiteral("violationCode"), m_violationCode},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("memberComments"), m_memberComments},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("orderId"), key(m_orderId)},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("defenderId"), key(m_defenderId)},
        {QStringLiteral("courtDate"), m_courtDate},
        {QStringLiteral("issuedDate"), m_issuedDate},
        {QStringLiteral("deductible"), m_deductible},
        {QStringLiteral("dot"), m_dot},
        {QStringLiteral("member"), m_member},
        {QStringLiteral("paid"), m_paid},
        {QStringLiteral("status"), EnumKey::write(m_status)},
        {QStringLiteral("courtResult"), EnumKey::write(m_courtResult)},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("companyId"), key(m_companyId)},
    };
}

void TicketModel::saveItem()
{
    const QString record = savePath(kTickets);
    // An empty path ends the save before body() is built or anything is sent.
    if (!record.isEmpty())
        sendRecord(kTickets, record, body());
}

void TicketModel::updateChildModels()
{
    // These lists are bound with Unnamed::Clear, whereas the photo list of
    // MultipointVehicleInspectionModel uses Unnamed::Keep; mind the difference when copying this
    // code.
    const ChildLists::List lists[] = {{m_filesModel}, {m_commentsModel}};
    ChildLists::bind(kTickets, itemId(), lists, ChildLists::Unnamed::Clear);
}

void TicketModel::setupFields()
{
    // Fields are added in table order. Member and Amount are the two that carry kVisibility alone.
    for (const auto &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), field.flags);
    // Sent once, after the loop, so listeners find the full set.
    emit fieldsModelChanged();
}

void TicketModel::loadCounters()
{
    requestCounters(kTickets, [this](const QVariantMap &counts) {
        m_filesModel->setTotalCount(counts.value(QStringLiteral("files")).toInt());
        // Here "comments" is a count; in the record the same key holds the ticket's own comment
        // text. A missing count becomes 0.
        m_commentsModel->setTotalCount(counts.value(QStringLiteral("comments")).toInt());
    });
}

#include "moc_ticketmodel.cpp"
