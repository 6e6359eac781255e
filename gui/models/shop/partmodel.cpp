/*
 * Loads, edits and saves one part over HTTP and keeps its child lists pointed at the same record.
 * requestRecord fills recordData, readRecord copies it into the fields, and saveItem sends the
 * fields back as one JSON body, with processSave taking the reply. Cross-references are changed by
 * requests of their own: a success reloads their table, and the reset of that table rebuilds the
 * list of linked ids. The printer settings are read once, when the model is constructed.
 */
#include "gui/models/shop/partmodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/shop/categoriestreemodel.h"
#include "gui/models/shop/logtablemodel.h"
#include "gui/models/shop/partcategorylist.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/tools/quickbooks/qbpartsprocessor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
using Column = SqlTableColumn;

// The macro only marks the titles for translation. The lookup happens in ColumnSpec::build, so the
// context passed there has to stay "PartModel" as it is here.
const ColumnSpec kNoteColumns[] = {
    {-1, QT_TRANSLATE_NOOP("PartModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("PartModel", "User"), "createdByName", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "User Type"), "userType", 100, 9, kLeft, Column::UserType},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Modified By"), "modifiedByName", 110, 9, kCentre, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Modified Date"), "modifiedDate", 110, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Comments"), "comments", 500, 13, kLeft, Column::None},
};

// The "partId" field is also the default sort and the row id of this table, and
// updateCrossRefParts depends on that row id; renaming it here means renaming it in the
// constructor too.
const ColumnSpec kCrossReferenceColumns[] = {
    {-1, QT_TRANSLATE_NOOP("PartModel", "ID"), "partId", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Make"), "partMake", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Name"), "partName", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Part Number"), "partNumber", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Barcode"), "partBarcode", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Quantity"), "quantity", 150, 9, kRight, Column::Double, 3},
};

const ColumnSpec kStockColumns[] = {
    {-1, QT_TRANSLATE_NOOP("PartModel", "Warehouse"), "warehouseName", 200, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Quantity"), "quantity", 100, 9, kCentre, Column::Double, 3},
    {-1, QT_TRANSLATE_NOOP("PartModel", "Serial Number"), "serialNumber", 150, 9, kLeft, Column::None},
};

const QString kParts = QStringLiteral("parts");

// Reads a numeric setting from its text, with 0 for an empty or unreadable one. The conversion
// uses the C locale whatever the user's language: "62.5" gives 62.5, "62,5" gives 0.
double setting(ConfigurationManager::ConfigurationName name)
{
    bool ok = false;
    const double value = ConfigurationManager::instance().getValue(name).toString().trimmed().toDouble(&ok);
    return ok ? value : 0;
}

PartLabelPrinter configuredPrinter()
{
    return PartLabelPrinter(
        ConfigurationManager::instance().getValue(ConfigurationManager::BarcodePrinter).toString(),
        setting(ConfigurationManager::BarcodePaperWidth), setting(ConfigurationManager::BarcodePaperHeight));
}

} // namespace

PartModel::PartModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/PartPage.qml"), parent)
    , m_labelPrinter(configuredPrinter())
{
    m_photosModel = new PhotosHttpModel(QStringLiteral("part_photos"), this);
    m_notesModel = new CommentsListHttpModel(QStringLiteral("part_comments"), this);
    m_crossReferenceModel = new HttpTableListModel(QStringLiteral("part_cross_reference"), this);
    m_logModel = new LogTableModel(this);
    m_itemsModel = new HttpTableListModel(QStringLiteral("warehouse_parts"), this);
    m_categoryModel = new CategoriesTreeModel(partCategoryList, this);
    // Asked once, which is what lets the printVisible property be declared CONSTANT.
    m_printVisible = m_labelPrinter.canPrint();
    setQbProcessor(new QBPartsProcessor);

    m_notesModel->initColumns(ColumnSpec::build(kNoteColumns, "PartModel"));

    m_crossReferenceModel->setColumns(ColumnSpec::build(kCrossReferenceColumns, "PartModel"),
                                      QStringLiteral("part_cross_reference"), true);
    m_crossReferenceModel->setDefaultSort(QStringLiteral("partId"), Qt::DescendingOrder);
    m_crossReferenceModel->setLimitCount(25);
    m_crossReferenceModel->averagesEnabled = false;
    // rowId() has to return the linked part's id, because updateCrossRefParts collects those ids
    // and deleteCrossReferencePart expects one.
    m_crossReferenceModel->setRowIdName(QStringLiteral("partId"));
    // Queued, so the ids are collected from the event loop after the reset has been fully
    // delivered, not in the middle of it.
    connect(m_crossReferenceModel, &QAbstractItemModel::modelReset, this, &PartModel::updateCrossRefParts,
            Qt::QueuedConnection);

    m_itemsModel->setColumns(ColumnSpec::build(kStockColumns, "PartModel"), QStringLiteral("warehouse_parts"), true);
    m_itemsModel->setDefaultSort(QStringLiteral("warehouseName"), Qt::DescendingOrder);
    m_itemsModel->setTableName(QStringLiteral("warehouse_parts"));
    m_itemsModel->setLimitCount(25);
}

PartModel::~PartModel() = default;

TableModel *PartModel::photosModel() const { return m_photosModel; }
TableModel *PartModel::notesModel() const { return m_notesModel; }
TableModel *PartModel::crossReferencePartModel() const { return m_crossReferenceModel; }
TableModel *PartModel::logModel() const { return m_logModel; }
TableModel *PartModel::itemsModel() const { return m_itemsModel; }
QAbstractItemModel *PartModel::categoryModel() const { return m_categoryModel; }

// Changes the shown stock only: saveItem leaves the quantity out of its body, and the next load
// overwrites it with the server's figure.
void PartModel::setQuantity(double value)
{
    if (m_quantity == value)
        return;
    m_quantity = value;
    emit dataChanged();
}

void PartModel::setPrintBarcodeEnabled(bool enabled)
{
    if (m_printBarcodeEnabled == enabled)
        return;
    m_printBarcodeEnabled = enabled;
    emit printBarcodeEnabledChanged();
}

// Asks for the part together with its "warehouseParts" relation. The QuickBooks operations are
// switched on only when the record was found; another outcome leaves them as they were.
void PartModel::loadExisting()
{
    QUrlQuery query;
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("warehouseParts"), true}}, true);
    requestRecord({.path = recordPath(QStringLiteral("parts")),
                   .invalidText = tr("The part cannot be read: its record id is not valid."),
                   .query = query,
                   .read = [this] { readRecord(); },
                   .settled = [this](LoadOutcome outcome) {
                       if (outcome == LoadOutcome::Found)
                           enableQbOperations(true);
                   }});
}

// Copies recordData into the fields directly, past the setters, so nothing is signalled from here.
// An absent key reads as a null value and gives an empty text, and a quantity that is no number
// gives 0.
void PartModel::readRecord()
{
    const auto text = [this](const char *key) {
        const QVariant value = recordData.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    m_category = text("category");
    m_warranty = text("warranty");
    m_make = text("make");
    m_name = text("name");
    m_partNumber = text("partNumber");
    bool ok = false;
    const double quantity = recordData.value(QStringLiteral("quantity")).toDouble(&ok);
    m_quantity = ok ? quantity : 0;
    m_vin = text("vin");
    m_description = text("description");
    m_barcode = text("barcode");
}

// Creates the part with POST or replaces the stored one with PUT, both with the same body. The
// quantity is not part of it.
void PartModel::saveItem()
{
    const QString id = DB::ForeignKey::pathSegment(itemId());
    // A new part has no id yet, so only a stored one is checked. Without the check the PUT would
    // go to "parts/" with no id; saved(false) tells whoever waits for the save that it has ended.
    if (!isNew() && id.isEmpty()) {
        setErrorText(tr("The part cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    bool ok = false;
    // The warranty is edited as text but sent as a whole number: " 12 " gives 12, while "12
    // months" and an empty text give 0.
    const int warranty = m_warranty.trimmed().toInt(&ok);
    const QVariantMap body{
        {QStringLiteral("barcode"), m_barcode},
        {QStringLiteral("category"), m_category},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("make"), m_make},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("partNumber"), m_partNumber},
        {QStringLiteral("vin"), m_vin},
        {QStringLiteral("warranty"), ok ? warranty : 0},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &PartModel::processSave, Qt::QueuedConnection);
    if (isNew())
        request->post(kParts, body);
    else
        request->put(QStringLiteral("parts/%1").arg(id), body);
}

// Handles the reply to both POST and PUT. The QuickBooks operations follow the result before
// saveFinished does the common part, so a failed save switches them off even if loading had
// switched them on.
void PartModel::processSave(const HttpResult &result)
{
    enableQbOperations(result.isSuccess());
    saveFinished(result);
}

// Points the child lists at the current record id. It has to run again when the id changes, for
// instance after the first save of a new part; until there is an id the lists are bound with the
// Clear choice.
void PartModel::updateChildModels()
{
    const QString id = itemId();
    const auto clear = ChildLists::Unnamed::Clear;
    const ChildLists::List references[] = {
        {m_crossReferenceModel, "cross-reference-parts", "crossReferences", nullptr, "parts"}};
    ChildLists::bind(kParts, id, references, clear);
    // The stock of a part is listed under the warehouses, with the part's id in the warehouse's place.
    const ChildLists::List stock[] = {{m_itemsModel, "parts", "items", nullptr, "parts"}};
    ChildLists::bind(QStringLiteral("warehouses"), id, stock, clear);
    // The log model takes the bare part id instead of a path, so an id that is not usable in a
    // path is replaced by an empty one here.
    m_logModel->setPartId(DB::ForeignKey::isPathId(id) ? id : QString());
    const ChildLists::List notes[] = {{m_photosModel}, {m_notesModel}};
    ChildLists::bind(kParts, id, notes, clear);
}

void PartModel::loadCounters()
{
    requestCounters(kParts, [this](const QVariantMap &counts) {
        // A counter the reply does not carry reads as 0. The lambda holds counts by reference and
        // may only be used inside this callback.
        const auto count = [&counts](const char *key) { return counts.value(QLatin1String(key)).toInt(); };
        m_photosModel->setTotalCount(count("photos"));
        m_notesModel->setTotalCount(count("comments"));
        m_itemsModel->setTotalCount(count("items"));
        m_logModel->setTotalCount(count("logs"));
        m_crossReferenceModel->setTotalCount(count("crossReferences"));
    });
}

// Links another part to this one. With this part 12 and the other 40, it posts {"id": 40,
// "partId": 12} to "parts/12/cross-reference-parts": "id" is the part being linked, "partId" the
// one being edited.
void PartModel::addCrossReferencePart(const QString &id)
{
    const QString own = DB::ForeignKey::pathSegment(itemId());
    const QString other = DB::ForeignKey::pathSegment(id);
    // One message covers both cases, an unsaved part and an unusable id of the other part.
    if (own.isEmpty() || other.isEmpty()) {
        emit error(tr("Save the part before linking another part to it."), TextNormal);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &PartModel::crossReferenceChanged, Qt::QueuedConnection);
    request->post(QStringLiteral("parts/%1/cross-reference-parts").arg(own),
                  {{QStringLiteral("id"), other.toUInt()}, {QStringLiteral("partId"), own.toUInt()}});
}

// Removes the link, not the other part: the path names this part first and the linked one last.
// Unlike adding, it returns without a message when either id is unusable.
void PartModel::deleteCrossReferencePart(const QString &id)
{
    const QString own = DB::ForeignKey::pathSegment(itemId());
    const QString other = DB::ForeignKey::pathSegment(id);
    if (own.isEmpty() || other.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &PartModel::crossReferenceChanged, Qt::QueuedConnection);
    request->deleteResource(QStringLiteral("parts/%1/cross-reference-parts/%2").arg(own, other));
}

// Ends both adding and deleting a link. The table is reloaded from the server instead of being
// patched, and its reset then brings updateCrossRefParts; on failure the table stays as it was.
void PartModel::crossReferenceChanged(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    m_crossReferenceModel->select();
    emit listDataChanged();
}

// Rebuilds the ids from the rows the table holds at this moment, with the part's own id first.
// Part 12 linked to 40 and 41 gives "12", "40", "41"; with no links the list still holds the own
// id.
void PartModel::updateCrossRefParts()
{
    m_crossRefParts.clear();
    m_crossRefParts.append(itemId());
    for (int row = 0; row < m_crossReferenceModel->rowCount(); ++row)
        m_crossRefParts.append(m_crossReferenceModel->rowId(row));
    emit crossRefPartsChanged();
}

void PartModel::generateBarcode()
{
    // The quotes keep "U-" from being read as part of the format. The fields have fixed widths on
    // a 24-hour clock, so the barcode is 16 characters long. It replaces an existing barcode and
    // reaches the server only with the next save.
    m_barcode = DateHelper::currentServerDateTime().toString(QStringLiteral("'U-'yyyyMMddHHmmss"));
    emit dataChanged();
}

// Works out the flag from the three fields as they are now. The setters do not call it, so it has
// to be called again after a barcode, part number or name changes.
void PartModel::enablePrint()
{
    setPrintBarcodeEnabled(!m_barcode.isEmpty() && !m_partNumber.isEmpty() && !m_name.isEmpty());
}

void PartModel::print()
{
    // Line breaks and runs of spaces are collapsed before the cut, so the 50 characters are spent
    // on text and the label gets a single line.
    const QString description = m_description.simplified().left(50);
    // The printer answers with an error text, empty on success. The label uses the fields as
    // edited, saved or not, and printBarcodeEnabled is not checked here.
    const QString failure = m_labelPrinter.print(m_barcode, m_name, m_partNumber, description);
    if (!failure.isEmpty())
        emit error(failure, TextNormal);
}

#include "moc_partmodel.cpp"
