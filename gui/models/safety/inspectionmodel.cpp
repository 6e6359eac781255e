/*
 * Fetches one inspection record over HTTP, holds it in typed fields for editing and sends it back.
 * The constructor fills the pickers and sets up the child tables. loadExisting() then requests the
 * record, readRecord() copies recordData into the fields, and body() turns the same fields into
 * the map that saveItem() sends. The key strings in readRecord() and body() therefore have to stay
 * in step. Tickets and violations are not part of that body: changeChild() sends a request of its
 * own at once and reloads the affected list when it succeeds.
 */
#include "gui/models/safety/inspectionmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/safety/enumkey.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"

namespace {

// The alignments are kept as plain int, the form the column tables below store. Only kCentre also
// fixes the vertical position.
constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kRight = Qt::AlignRight;
using Column = SqlTableColumn;

// QT_TRANSLATE_NOOP only marks a heading for extraction and leaves it untranslated, so the context
// "InspectionModel" here has to match the one passed to ColumnSpec::build() in the constructor.
// The lower-case string after each heading is a key of the row data, not shown text, and must not
// be translated.
const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

// Both people are shown by name, through "createdByName" and "modifiedByName".
const ColumnSpec kCommentColumns[] = {
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Created By"), "createdByName", 100, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "User Type"), "userType", 110, 9, kCentre, Column::UserType},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Modified By"), "modifiedByName", 110, 9, kCentre, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Modified Date"), "modifiedDate", 110, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Comments"), "comments", 500, 13, kLeft, Column::None},
};

// OOS and IEP are headed by abbreviations, so these two entries go on to a longer text that spells
// the heading out. That text is marked for translation like the headings.
const ColumnSpec kViolationColumns[] = {
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Unit"), "unit", 110, 9, kLeft, Column::InspectionViolationUnit},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Violation Code"), "violationCode", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "OOS"), "oos", 100, 9, kCentre, Column::YesNo, 0,
     QT_TRANSLATE_NOOP("InspectionModel", "Out of service")},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Violation Category"), "violationCategory", 160, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Violation Discovered"), "violationDiscovered", 160, 9, kLeft,
     Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "State Citation Number"), "stateCitationNumber", 160, 9, kLeft,
     Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "State Citation Result"), "stateCitationResult", 150, 9, kLeft,
     Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Certify"), "certify", 100, 9, kCentre, Column::YesNo},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Post Crash"), "postCrash", 100, 9, kCentre, Column::YesNo},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "IEP"), "iep", 100, 9, kLeft, Column::None, 0,
     QT_TRANSLATE_NOOP("InspectionModel", "Intermodal Equipment Provider")},
};

// Headings and keys differ here: "Violation #" shows "violationCode" and "DOT Recordable" shows
// "dot". Rename a heading freely, but a key only together with the row data.
const ColumnSpec kTicketColumns[] = {
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Ticket #"), "ticketNumber", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Status"), "status", 150, 9, kLeft, Column::TicketStatus},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "DOT Recordable"), "dot", 60, 9, kCentre, Column::YesNo},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "State"), "state", 70, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Amount"), "amount", 200, 9, kRight, Column::Money},
    {-1, QT_TRANSLATE_NOOP("InspectionModel", "Violation #"), "violationCode", 120, 9, kLeft, Column::None},
};

// The root of the record's paths, shared by loading, saving, counters and the binding of child
// lists, so that they all address the same resource.
const QString kInspections = QStringLiteral("inspections");

// An id read as an unsigned number: 0, a missing value and anything else that is
// no whole positive number give the empty id.
DB::ForeignKey numberId(const QVariant &value)
{
    // The flag is needed because toUInt() returns 0 on failure as well. "17" gives "17" and "017"
    // is normalised to "17", while "-3", "2.5", an empty text or a number above 4294967295 fail
    // and give the empty id.
    bool ok = false;
    const uint number = value.toString().toUInt(&ok);
    return DB::ForeignKey(ok ? QString::number(number) : QString());
}

} // namespace

// Child models are created once, here, and never replaced, because their properties are CONSTANT
// and QML will not look for a new pointer. The columns are set after the models exist, and each
// table takes its headings from the spec array of its own kind.
InspectionModel::InspectionModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/InspectionPage.qml"), parent)
{
    m_courtResultsModel = new ComboBoxListModel(this);
    m_statusModel = new ComboBoxListModel(this);
    m_inspectionLevelsModel = new ComboBoxListModel(this);
    m_filesModel = new FilesListHttpModel(QStringLiteral("inspection_files"), this);
    m_commentsModel = new CommentsListHttpModel(QStringLiteral("inspection_comments"), this);
    m_violationsModel = new HttpTableListModel(QStringLiteral("inspection_violations"), this);
    m_ticketsModel = new HttpTableListModel(QStringLiteral("inspection_tickets"), this);
    m_sourceModel = new ComboBoxListModel(this);
    m_dataQStatusModel = new ComboBoxListModel(this);

    // The blank first rows stand for no choice; a mandatory picker on one counts as unfilled.
    const QString blank = QStringLiteral(" ");
    // The loop adds the values 1 to last in order, so row and value agree: in the source picker,
    // row 2 holds Source::Manual (2). The enumerations passed here must therefore run without
    // gaps, and last must be their highest value; a new enumerator stays out of the picker until
    // last is raised. Texts are translated at this moment, in the language then installed.
    const auto fill = [&blank](ComboBoxListModel *list, int last, QString (*text)(int)) {
        list->addItem(blank, 0);
        for (int value = 1; value <= last; ++value)
            list->addItem(text(value), value);
    };
    // Only the four enumerations with a zero that means no choice go through fill(). Status is
    // listed by hand below, since its zero is Open, a real choice, and its rows do not follow its
    // values: row 1 holds Close (2).
    fill(m_courtResultsModel, 3, &InspectionModel::courtResultText);
    // Listed Open, Close, Pending; the values keep the enumeration's order.
    for (const Status status : {Status::Open, Status::Close, Status::Pending})
        m_statusModel->addItem(statusText(int(status)), int(status));
    fill(m_inspectionLevelsModel, 6, &InspectionModel::levelText);
    fill(m_sourceModel, 3, &InspectionModel::sourceText);
    fill(m_dataQStatusModel, 6, &InspectionModel::dataQStatusText);

    // The second argument is the translation context that the headings above were marked with.
    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "InspectionModel"));
    m_commentsModel->initColumns(ColumnSpec::build(kCommentColumns, "InspectionModel"));

    m_violationsModel->setColumns(ColumnSpec::build(kViolationColumns, "InspectionModel"),
                                  QStringLiteral("inspection_violations"), true);
    // Descending ids put the highest id at the top of the list.
    m_violationsModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    m_violationsModel->setTableName(QStringLiteral("inspection_violations"));
    m_violationsModel->setLimitCount(25);

    m_ticketsModel->setColumns(ColumnSpec::build(kTicketColumns, "InspectionModel"),
                               QStringLiteral("inspection_tickets"), true);
    // The same ordering and limit as for violations, so both tables on the page behave alike.
    m_ticketsModel->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    // The table name is "tickets" here, although the constructor argument and setColumns() use
    // "inspection_tickets"; for violations all three are the same string. Do not merge the two
    // names.
    m_ticketsModel->setTableName(QStringLiteral("tickets"));
    m_ticketsModel->setLimitCount(25);
}

// Takes any int: the enumeration's underlying type is int, so the cast is well defined even for
// -1, which EnumKey::read() gives for an unknown key, and such a value falls to the default
// branch. Zero has a text here, "Open", unlike in the other text functions.
QString InspectionModel::statusText(int value)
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

// None (0) has no case of its own and ends in the default branch, as does -1. levelText(3) gives
// "Driver only".
QString InspectionModel::levelText(int value)
{
    switch (InspectionLevel(value)) {
    case InspectionLevel::Full:
        return tr("Full");
    case InspectionLevel::Walkaround:
        return tr("Walkaround");
    case InspectionLevel::DriverOnly:
        return tr("Driver only");
    case InspectionLevel::Special:
        return tr("Special Inspection");
    case InspectionLevel::VehicleOnly:
        return tr("Vehicle only");
    case InspectionLevel::Enhanced:
        return tr("Enhanced Inspection");
    default:
        return QString();
    }
}

// These texts are for display only. Records carry the enumerator names instead, so wording can
// change here without affecting what is sent, whereas renaming an enumerator changes the key that
// is read and written.
QString InspectionModel::courtResultText(int value)
{
    switch (CourtResult(value)) {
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

// Serves the source picker, for the values 1 to 3.
QString InspectionModel::sourceText(int value)
{
    switch (Source(value)) {
    case Source::FmcaDownload:
        return tr("FMCSA Download");
    case Source::Manual:
        return tr("Manual");
    case Source::Other:
        return tr("Other");
    default:
        return QString();
    }
}

// Serves the DataQ status picker, for the values 1 to 6: 5 gives "Closed with no Action Taken", 6
// "Closed with Action Taken".
QString InspectionModel::dataQStatusText(int value)
{
    switch (DataQStatus(value)) {
    case DataQStatus::Open:
        return tr("Open");
    case DataQStatus::OpenInReview:
        return tr("Open in Review");
    case DataQStatus::Pending:
        return tr("Pending Requestor Response");
    case DataQStatus::Forwarded:
        return tr("Forwarded to Another Office for Resolution");
    case DataQStatus::ClosedWithNoAction:
        return tr("Closed with no Action Taken");
    case DataQStatus::ClosedWithAction:
        return tr("Closed with Action Taken");
    default:
        return QString();
    }
}

// These getters are defined here and not in the header because turning the stored pointers into
// base class pointers needs the full class definitions, which the header only forward-declares.
QAbstractListModel *InspectionModel::courtResultsModel() const { return m_courtResultsModel; }
QAbstractListModel *InspectionModel::statusModel() const { return m_statusModel; }
QAbstractListModel *InspectionModel::inspectionLevelsModel() const { return m_inspectionLevelsModel; }
QAbstractListModel *InspectionModel::sourceModel() const { return m_sourceModel; }
QAbstractListModel *InspectionModel::dataQStatusModel() const { return m_dataQStatusModel; }
TableModel *InspectionModel::filesModel() const { return m_filesModel; }
TableModel *InspectionModel::commentsModel() const { return m_commentsModel; }
TableModel *InspectionModel::violationsModel() const { return m_violationsModel; }
TableModel *InspectionModel::ticketsModel() const { return m_ticketsModel; }

// Setters leave the assignment to the helpers of EditModel, with which the dataChanged properties
// are shared. readRecord() does not go through them; it writes the fields directly.
void InspectionModel::setReportNumber(const QString &value) { assignField(m_reportNumber, value); }
// Id fields are DB::ForeignKey while QML hands over text, hence the separate helper for them.
void InspectionModel::setDriverId(const QString &value) { assignIdField(m_driverId, value); }
void InspectionModel::setTruckId(const QString &value) { assignIdField(m_truckId, value); }
void InspectionModel::setTrailerId(const QString &value) { assignIdField(m_trailerId, value); }
void InspectionModel::setCompanyId(const QString &value) { assignIdField(m_companyId, value); }
void InspectionModel::setDefenderId(const QString &value) { assignIdField(m_defenderId, value); }
void InspectionModel::setAccidentId(const QString &value) { assignIdField(m_accidentId, value); }
void InspectionModel::setReceivedBy(const QString &value) { assignIdField(m_receivedBy, value); }
void InspectionModel::setVerifiedBy(const QString &value) { assignIdField(m_verifiedBy, value); }
void InspectionModel::setState(const QString &value) { assignField(m_state, value); }
void InspectionModel::setDate(const QDate &value) { assignField(m_date, value); }
void InspectionModel::setCourtDate(const QDate &value) { assignField(m_courtDate, value); }
void InspectionModel::setCourtMember(bool value) { assignField(m_courtMember, value); }
void InspectionModel::setDeductible(bool value) { assignField(m_deductible, value); }
void InspectionModel::setStatus(Status value) { assignField(m_status, value); }
void InspectionModel::setCourtResult(CourtResult value) { assignField(m_courtResult, value); }
void InspectionModel::setLevel(InspectionLevel value) { assignField(m_level, value); }
void InspectionModel::setAmount(double value) { assignField(m_amount, value); }
void InspectionModel::setDatePosted(const QDate &value) { assignField(m_datePosted, value); }
void InspectionModel::setDateReceived(const QDate &value) { assignField(m_dateReceived, value); }
void InspectionModel::setDateVerified(const QDate &value) { assignField(m_dateVerified, value); }
void InspectionModel::setDateSubmittedToDataQ(const QDate &value) { assignField(m_dateSubmittedToDataQ, value); }
void InspectionModel::setDataQReviewDate(const QDate &value) { assignField(m_dataQReviewDate, value); }
void InspectionModel::setReplyDueDate(const QDate &value) { assignField(m_replyDueDate, value); }
void InspectionModel::setSource(Source value) { assignField(m_source, value); }
void InspectionModel::setDataQStatus(DataQStatus value) { assignField(m_dataQStatus, value); }

void InspectionModel::loadExisting()
{
    // The fields of this braced initialiser must keep the order in which the request type declares
    // them, or it does not compile. The callback takes no row: readRecord() picks it up from
    // recordData.
    requestRecord({.path = recordPath(kInspections), .invalidText = tr("Not found!"), .read = [this] { readRecord(); }});
}

// Overwrites each editable field, so nothing of an earlier record survives a reload. A key the row
// lacks yields an invalid QVariant, which becomes an empty text, an invalid date, false or 0, and
// -1 for an enumeration.
void InspectionModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    // Takes the id as text, without the number check that numberId() makes.
    const auto id = [&value](const char *key) { return DB::ForeignKey(value(key).toString()); };

    m_reportNumber = value("reportNumber").toString();
    m_state = value("state").toString();
    m_driverId = id("driverId");
    m_truckId = id("truckId");
    m_trailerId = id("trailerId");
    m_companyId = id("companyId");
    m_defenderId = id("defenderId");
    // These three ids pass through numberId(), so a text that is no unsigned number ends as an
    // empty id and not as a broken reference.
    m_accidentId = numberId(value("accidentId"));
    m_receivedBy = numberId(value("receivedBy"));
    m_verifiedBy = numberId(value("verifiedBy"));
    // A missing or unreadable date becomes an invalid QDate, which stands for no date.
    m_date = value("date").toDate();
    m_courtDate = value("courtDate").toDate();
    m_datePosted = value("datePosted").toDate();
    m_dateReceived = value("dateReceived").toDate();
    m_dateVerified = value("dateVerified").toDate();
    m_dateSubmittedToDataQ = value("dateSubmittedToDataQ").toDate();
    m_dataQReviewDate = value("dataQReviewDate").toDate();
    m_replyDueDate = value("replyDueDate").toDate();
    m_courtMember = value("courtMember").toBool();
    m_deductible = value("deductible").toBool();
    m_amount = value("amount").toDouble();
    // An unknown key gives -1, not the field's default. "Close" is read as Status::Close, but
    // "close" as -1, which body() writes back as an empty string. An unrecognised status thus
    // never turns silently into Open on the next save.
    m_status = EnumKey::read<Status>(value("status"));
    m_courtResult = EnumKey::read<CourtResult>(value("courtResult"));
    m_level = EnumKey::read<InspectionLevel>(value("level"));
    m_source = EnumKey::read<Source>(value("source"));
    m_dataQStatus = EnumKey::read<DataQStatus>(value("dataQStatus"));
}

// Builds the whole record, not just the changed fields, using the keys that readRecord() reads; a
// new field has to be added in both places. Enumerations go out as key names, so an unset source
// is sent as "None" and an unset court result as "Empty", while a value without a key gives an
// empty string.
QVariantMap InspectionModel::body() const
{
    // Wraps the id as a DB::ForeignKey and not as its text, so whatever handles the body can still
    // tell an id from an ordinary string.
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    return {
        {QStringLiteral("reportNumber"), m_reportNumber},
        {QStringLiteral("driverId"), key(m_driverId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("companyId"), key(m_companyId)},
        {QStringLiteral("defenderId"), key(m_defenderId)},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("courtDate"), m_courtDate},
        {QStringLiteral("courtMember"), m_courtMember},
        {QStringLiteral("deductible"), m_deductible},
        {QStringLiteral("status"), EnumKey::write(m_status)},
        {QStringLiteral("courtResult"), EnumKey::write(m_courtResult)},
        {QStringLiteral("level"), EnumKey::write(m_level)},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("accidentId"), key(m_accidentId)},
        {QStringLiteral("datePosted"), m_datePosted},
        {QStringLiteral("dateReceived"), m_dateReceived},
        {QStringLiteral("dateVerified"), m_dateVerified},
        {QStringLiteral("dateSubmittedToDataQ"), m_dateSubmittedToDataQ},
        {QStringLiteral("dataQReviewDate"), m_dataQReviewDate},
        {QStringLiteral("replyDueDate"), m_replyDueDate},
        {QStringLiteral("receivedBy"), key(m_receivedBy)},
        {QStringLiteral("verifiedBy"), key(m_verifiedBy)},
        {QStringLiteral("source"), EnumKey::write(m_source)},
        {QStringLiteral("dataQStatus"), EnumKey::write(m_dataQStatus)},
    };
}

void InspectionModel::saveItem()
{
    // An empty path means there is nothing to save to, and the method ends without sending.
    const QString record = savePath(kInspections);
    if (!record.isEmpty())
        sendRecord(kInspections, record, body());
}

void InspectionModel::updateChildModels()
{
    // The names "violations" and "tickets" are the same segments that changeChild() puts into its
    // paths. Files and comments have no name, and the Unnamed::Clear argument below decides how
    // those are treated.
    const ChildLists::List lists[] = {
        {m_filesModel}, {m_commentsModel}, {m_violationsModel, "violations"}, {m_ticketsModel, "tickets"}};
    ChildLists::bind(kInspections, itemId(), lists, ChildLists::Unnamed::Clear);
}

void InspectionModel::loadCounters()
{
    // Totals come in one answer for all four lists. A counter missing from it reads as 0, because
    // toInt() on an invalid QVariant gives 0.
    requestCounters(kInspections, [this](const QVariantMap &counts) {
        const auto count = [&counts](const char *key) { return counts.value(QLatin1String(key)).toInt(); };
        m_filesModel->setTotalCount(count("files"));
        m_commentsModel->setTotalCount(count("comments"));
        m_violationsModel->setTotalCount(count("violations"));
        m_ticketsModel->setTotalCount(count("tickets"));
    });
}

// Linking is a POST to the ticket's path below the inspection, sent at once and independent of
// saveItem().
void InspectionModel::addTicket(const QString &id)
{
    changeChild(QStringLiteral("tickets"), id, true, m_ticketsModel);
}

// The same path as in addTicket(), sent as a delete, which is what the false stands for.
void InspectionModel::deleteTicket(const QString &id)
{
    changeChild(QStringLiteral("tickets"), id, false, m_ticketsModel);
}

// Differs from deleteTicket() in the path segment and in the list that is reloaded.
void InspectionModel::deleteViolation(const QString &id)
{
    changeChild(QStringLiteral("violations"), id, false, m_violationsModel);
}

// Common path of the three public calls. With inspection 12, segment "tickets" and child 34 it
// addresses "inspections/12/tickets/34"; link chooses between POST and delete.
void InspectionModel::changeChild(const QString &segment, const QString &childId, bool link, TableModel *list)
{
    // Both ids are turned into path segments first, and an empty result stops the call. Otherwise
    // the path would lack a part and point at another resource. A new inspection has no record on
    // the server to link to, so it stops here too, without any error signal.
    const QString inspection = DB::ForeignKey::pathSegment(itemId());
    const QString child = DB::ForeignKey::pathSegment(childId);
    if (inspection.isEmpty() || child.isEmpty() || isNew())
        return;
    // The request gets no parent and is left to delete itself, so no pointer to it is kept.
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Connected before the request is sent, so its end cannot be missed. Passing this as context
    // drops the callback if the model is destroyed first, which also protects list, a child of
    // this model.
    connect(request, &HttpRequest::finished, this, [this, list](const HttpResult &result) {
        // A result counts as good only if it reports success and carries no error text; either
        // sign of failure leaves the list as it was.
        if (!result.isSuccess() || !result.errorString().isEmpty()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // Fetches the rows again instead of editing them locally, so the table shows what the
        // server now holds.
        list->select();
    });
    // The three-argument arg() replaces all markers in one pass, so a percent sign inside an id
    // cannot be taken for a marker.
    const QString path = QStringLiteral("inspections/%1/%2/%3").arg(inspection, segment, child);
    if (link)
        request->post(path);
    else
        request->deleteResource(path);
}

#include "moc_inspectionmodel.cpp"
