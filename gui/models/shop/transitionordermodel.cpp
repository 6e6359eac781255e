#include "gui/models/shop/transitionordermodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/shop/partlinefields.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/tablemodel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QVariantList>


namespace {

using Column = SqlTableColumn;
using Fields = PartLineFields;

const QString kTransitionOrders = QStringLiteral("transition-orders");

const ColumnSpec kPartColumns[] = {
    {-1, QT_TRANSLATE_NOOP("TransitionOrderModel", "Name"), "name", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("TransitionOrderModel", "Make"), "", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("TransitionOrderModel", "Part Number"), "", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("TransitionOrderModel", "Serial Number"), "SerialNumber", 150, 8, 1, Column::None},
    {-1, QT_TRANSLATE_NOOP("TransitionOrderModel", "Quantity"), "Quantity", 80, 8, 2, Column::Double, 3},
};

TransitionOrderPartLine lineOf(const QVariantMap &row)
{
    TransitionOrderPartLine line;
    line.id = Fields::idOf(row.value(QStringLiteral("id")));
    line.partId = Fields::idOf(row.value(QStringLiteral("partId")));
    line.quantity = row.value(QStringLiteral("quantity")).toDouble();
    line.serialNumber = Fields::textOf(row.value(QStringLiteral("serialNumber")));
    line.name = Fields::partText(row, QStringLiteral("name"));
    line.make = Fields::partText(row, QStringLiteral("make"));
    line.partNumber = Fields::partText(row, QStringLiteral("partNumber"));
    return line;
}

} // namespace

TransitionOrderModel::TransitionOrderModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TransitionOrderPage.qml"), parent)
    , m_lines(this, kTransitionOrders, [this] { refreshParts(); })
{
    m_partsModel = new TableModel(this);
    m_partsModel->setColumns(ColumnSpec::build(kPartColumns, "TransitionOrderModel"),
                             QStringLiteral("transition_order_parts"), true);
    m_partsModel->setDefaultSort(QStringLiteral("name"), Qt::AscendingOrder);
    m_partsModel->totalsEnabled = false;
    m_partsModel->averagesEnabled = false;
}

// --- record ---

void TransitionOrderModel::setWarehouseFromId(const QString &value)
{
    const DB::ForeignKey id(value);
    if (m_warehouseFromId == id || !isNew())
        return;
    m_lines.lines.clear();
    rebuildParts();
    m_warehouseFromId = id;
    emit dataChanged();
}

void TransitionOrderModel::loadNew()
{
    emit loaded(false);
    m_date = DateHelper::currentServerDateTime();
    emit dataChanged();
}

void TransitionOrderModel::loadExisting()
{
    m_lines.lines.clear();
    m_partsModel->setRows({});
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("relations"),
                       QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("parts"),
                                                                    QJsonObject{{QStringLiteral("part"), true}}}})
                                             .toJson(QJsonDocument::Compact)));
    query.addQueryItem(QStringLiteral("mergeRelations"), QStringLiteral("true"));
    requestRecord({.path = recordPath(kTransitionOrders),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void TransitionOrderModel::readRecord()
{
    m_date = recordData.value(QStringLiteral("date")).toDateTime();
    m_warehouseFromId = DB::ForeignKey(Fields::textOf(recordData.value(QStringLiteral("warehouseFromId"))));
    m_warehouseToId = DB::ForeignKey(Fields::textOf(recordData.value(QStringLiteral("warehouseToId"))));
    m_lines.lines.clear();
    const QVariantList parts = recordData.value(QStringLiteral("parts")).toList();
    for (const QVariant &part : parts)
        m_lines.lines.append(lineOf(part.toMap()));
    m_lines.sort();
    rebuildParts();
}

void TransitionOrderModel::saveItem()
{
    const QString path = savePath(kTransitionOrders);
    if (path.isEmpty())
        return;
    QVariantMap body{
        {QStringLiteral("date"), m_date},
        {QStringLiteral("warehouseFromId"), QVariant::fromValue(m_warehouseFromId)},
        {QStringLiteral("warehouseToId"), QVariant::fromValue(m_warehouseToId)},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &TransitionOrderModel::processSave, Qt::QueuedConnection);
    if (!isNew()) {
        request->put(path, body);
        return;
    }
    QVariantList parts;
    for (const TransitionOrderPartLine &line : std::as_const(m_lines.lines)) {
        parts.append(QVariantMap{
            {QStringLiteral("partId"), line.partId.text()},
            {QStringLiteral("quantity"), line.quantity},
            {QStringLiteral("serialNumber"), line.serialNumber},
        });
    }
    body.insert(QStringLiteral("parts"), parts);
    request->post(path, body);
}

void TransitionOrderModel::processSave(const HttpResult &result)
{
    if (isNew()) {
        const QString id = Fields::textOf(result.firstRow().value(QStringLiteral("id")));
        if (!id.isEmpty())
            setItemId(id);
    }
    refreshParts();
    setErrorText(result.errorString());
    emit saved(result.isSuccess() && result.errorString().isEmpty());
}

// --- lines ---

double TransitionOrderModel::partQuantity(int row) const { return m_lines.lines.value(row).quantity; }
uint TransitionOrderModel::partId(int row) const { return Fields::unsignedOf(m_lines.lines.value(row).partId); }
void TransitionOrderModel::setPartQuantity(int row, double value) { m_lines.setQuantity(row, value); }
void TransitionOrderModel::deletePart(int row) { m_lines.remove(row); }

void TransitionOrderModel::updateParts(int row, const QString &name, const QString &make, const QString &partNumber)
{
    m_lines.update(row, name, make, partNumber);
}

void TransitionOrderModel::addPart(const QString &id, const QString &serialNumber, const QString &name,
                                   const QString &make, const QString &partNumber)
{
    const QString key = Fields::partKey(id);
    if (key.isEmpty())
        return;
    if (serialNumber.isEmpty()) {
        const int row = m_lines.unnumberedLine(key);
        if (row >= 0) {
            setPartQuantity(row, m_lines.lines.at(row).quantity + 1);
            return;
        }
    } else if (m_lines.refusesSerial(key, serialNumber)) {
        return;
    }
    const TransitionOrderPartLine line = m_lines.newLine(key, serialNumber, name, make, partNumber);
    const QVariantMap body{
        {QStringLiteral("partId"), id},
        {QStringLiteral("quantity"), 1},
        {QStringLiteral("serialNumber"), serialNumber},
        {QStringLiteral("transitionOrderId"), itemId()},
    };
    if (serialNumber.isEmpty()) {
        m_lines.append(line, body);
        return;
    }
    // The piece must be in the source warehouse.
    const QString source = QString::number(Fields::unsignedOf(m_warehouseFromId));
    const QString path = QStringLiteral("warehouses/%1/parts/%2/serial-number-in-use").arg(key, source);
    m_lines.checkSerial(path, serialNumber, [this, line, body](const HttpResult &result) {
        const QVariantMap row = result.firstRow();
        bool counted = false;
        const qulonglong count = row.value(QStringLiteral("count")).toString().toULongLong(&counted);
        if (!result.isSuccess() || row.isEmpty() || !counted || count == 0) {
            emit error(tr("There are no parts with this serial number in the selected warehouse"), TextNormal);
            return;
        }
        m_lines.append(line, body);
    });
}

// --- refreshes ---

void TransitionOrderModel::rebuildParts()
{
    QList<QList<QVariant>> rows;
    rows.reserve(m_lines.lines.size());
    for (const TransitionOrderPartLine &line : std::as_const(m_lines.lines))
        rows.append({line.name, line.make, line.partNumber, line.serialNumber, line.quantity});
    m_partsModel->setRows(rows);
}

void TransitionOrderModel::refreshParts()
{
    if (isNew()) {
        rebuildParts();
        return;
    }
    m_lines.reload(Qt::DirectConnection, [this](const HttpResult &result) {
        m_lines.take(result, &lineOf);
        rebuildParts();
    });
}

#include "moc_transitionordermodel.cpp"
