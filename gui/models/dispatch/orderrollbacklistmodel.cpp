/*
 * Fetches an order's stops, lets the user tick a run of them and posts one roll-back request per
 * ticked stop. load has to come first, because it stores the order id the posts use and applyLoad
 * fills the rows. save finds the first ticked row, then rollBackStep and applyRollBack take turns
 * through the event loop, sharing m_rollBackIndex and m_savedCount, until finishSave reports the
 * outcome. The processing flag is raised by load and save and dropped when their work ends.
 */
#include "gui/models/dispatch/orderrollbacklistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/maps/formataddress.h"
#include "gui/models/orders/orderstopmodel.h"

#include <QGeoAddress>
#include <QMetaEnum>
#include <QTimer>

#include <cmath>

namespace {

// An enumerator's value by its name; -1 for another value or an unknown name.
template<typename Enum>
int enumByName(const QVariant &value)
{
    bool known = false;
    const int result = QMetaEnum::fromType<Enum>().keyToValue(value.toString().toLatin1().constData(), &known);
    return known ? result : -1;
}

// A whole number from 1 up, as a number or its text; 0 for anything else.
uint unsignedOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The range is tested before the cast, since converting a double that uint cannot hold is
    // undefined. The text "7" gives 7, while 2.5 fails the floor test and 0 fails the lower bound,
    // so both give 0.
    if (!ok || !std::isfinite(number) || number < 1 || number > 4294967295.0 || std::floor(number) != number)
        return 0;
    return uint(number);
}

// Unreadable text gives an invalid QDateTime rather than an error, which is why stopOf tests
// isValid before using a date.
QDateTime dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return value.toDateTime();
}

void appendLine(QString &info, const QString &line)
{
    // The break goes in front of a line and only after earlier text, so a stop with an empty
    // address does not start with a blank line.
    if (!info.isEmpty())
        info += QStringLiteral("\r\n");
    info += line;
}

RollBackStop stopOf(const QVariantMap &row)
{
    RollBackStop stop;
    // The dots belong to the key: "location.city" is looked up as one flat name in the row, not as
    // a nested map.
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    QGeoAddress address;
    address.setStreet(text("location.address"));
    address.setCity(text("location.city"));
    address.setState(text("location.state"));
    address.setPostalCode(text("location.zip"));
    address.setCountry(text("location.country"));
    stop.info = formatAddress(address);

    stop.realDateFrom = dateOf(row.value(QStringLiteral("realDateFrom")));
    const QDateTime realDateTo = dateOf(row.value(QStringLiteral("realDateTo")));
    // The period line needs both dates. A stop with just the start date gets no such line, yet
    // that date still counts for checkable below.
    if (stop.realDateFrom.isValid() && realDateTo.isValid()) {
        const QString format = ConfigurationManager::instance().getStringValue(ConfigurationManager::DateTimeFormat);
        appendLine(stop.info, OrderRollBackListModel::tr("From: %1  To: %2")
                                  .arg(stop.realDateFrom.toString(format), realDateTo.toString(format)));
    }
    stop.ltlOrderId = unsignedOf(row.value(QStringLiteral("ltlOrderId")));
    if (stop.ltlOrderId != 0)
        appendLine(stop.info, OrderRollBackListModel::tr("LTL Order ID: %1").arg(stop.ltlOrderId));

    stop.name = OrderStopModel::typeName(enumByName<OrderStopModel::Type>(row.value(QStringLiteral("type"))))
        + QStringLiteral(": ") + text("location.name");
    stop.id = unsignedOf(row.value(QStringLiteral("id")));
    stop.dispatched = enumByName<OrderStopModel::Status>(row.value(QStringLiteral("status"))) != OrderStopModel::InProgress;
    // A stop still in progress can be ticked once it has a valid start date; without one, setData
    // passes over it and save does not start from it.
    stop.checkable = stop.dispatched || stop.realDateFrom.isValid();
    return stop;
}

} // namespace

OrderRollBackListModel::OrderRollBackListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

OrderRollBackListModel::~OrderRollBackListModel() = default;

int OrderRollBackListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent reports 0 rows.
    return parent.isValid() ? 0 : int(m_rollBackStops.size());
}

QVariant OrderRollBackListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rollBackStops.size())
        return QVariant();
    const RollBackStop &stop = m_rollBackStops.at(index.row());
    switch (role) {
    case NameRole:
        return stop.name;
    case InfoRole:
        return stop.info;
    case DispatchedRole:
        return stop.dispatched;
    case CheckedRole:
        return stop.checked;
    case CheckableRole:
        return stop.checkable;
    default:
        return QVariant();
    }
}

bool OrderRollBackListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A value equal to the stored one is refused here, so repeating a tick neither walks the rows
    // nor signals.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rollBackStops.size() || value == data(index, role))
        return false;
    if (role != CheckedRole)
        return false;
    const bool checked = value.toBool();
    const int row = index.row();
    // Ticking ticks every checkable row above, clearing clears every one below.
    for (int i = 0; i < m_rollBackStops.size(); ++i) {
        RollBackStop &stop = m_rollBackStops[i];
        if (!stop.checkable)
            continue;
        // With four checkable rows, ticking row 2 ticks 0, 1 and 2; clearing row 1 afterwards
        // clears 1, 2 and 3 and leaves row 0 ticked.
        if (i == row || (i < row && checked) || (i > row && !checked))
            stop.checked = checked;
    }
    const int first = firstCheckable();
    // Rows on either side of the edited one may have changed, so the signal runs from the first
    // checkable row to the last row instead of naming one index.
    emit dataChanged(this->index(first < 0 ? row : first), this->index(int(m_rollBackStops.size()) - 1), {CheckedRole});
    return true;
}

QHash<int, QByteArray> OrderRollBackListModel::roleNames() const
{
    return {{NameRole, "name"},
            {InfoRole, "info"},
            {DispatchedRole, "dispatched"},
            {CheckedRole, "checked"},
            {CheckableRole, "checkable"}};
}

void OrderRollBackListModel::load(uint orderId)
{
    m_orderId = orderId;
    setProcessing(true);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, &OrderRollBackListModel::applyLoad);
    request->get(QStringLiteral("orders/%1/stops/prepare-rollback").arg(orderId));
}

void OrderRollBackListModel::applyLoad(const HttpResult &result)
{
    // The rows are dropped before the result is looked at, so a failed load leaves an empty list
    // and not the stops of the order loaded earlier.
    beginResetModel();
    m_rollBackStops.clear();
    if (!result.isSuccess()) {
        emit loaded(result.errorString());
    } else {
        if (result.parser) {
            // An empty map marks the end of the rows.
            for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
                m_rollBackStops.append(stopOf(row));
        }
        // The first checkable stop starts out ticked, so a save straight after loading rolls back
        // that one stop.
        const int first = firstCheckable();
        if (first >= 0)
            m_rollBackStops[first].checked = true;
        emit loaded(QString());
    }
    endResetModel();
    setProcessing(false);
}

void OrderRollBackListModel::save()
{
    setProcessing(true);
    m_savedCount = 0;
    // The index stays -1 when nothing is ticked; rollBackStep then ends the save with a count of 0
    // and no error.
    m_rollBackIndex = -1;
    for (int i = 0; i < m_rollBackStops.size(); ++i) {
        if (m_rollBackStops.at(i).checkable && m_rollBackStops.at(i).checked) {
            m_rollBackIndex = i;
            break;
        }
    }
    // The zero timer runs the step from the event loop, so saved is emitted after this call has
    // returned, even when there is nothing to send.
    QTimer::singleShot(0, this, &OrderRollBackListModel::rollBackStep);
}

void OrderRollBackListModel::rollBackStep()
{
    // Three ways to end without an error: nothing was ticked, the list is used up, or the run of
    // ticks is over. With rows 1 and 2 ticked and row 3 not, the index goes 1, 2, 3 and the save
    // ends with a count of 2.
    if (m_rollBackIndex < 0 || m_rollBackIndex >= m_rollBackStops.size() || !m_rollBackStops.at(m_rollBackIndex).checked) {
        finishSave(QString());
        return;
    }
    const RollBackStop &stop = m_rollBackStops.at(m_rollBackIndex);
    // A row whose id names no stop cannot be sent.
    if (stop.id == 0) {
        finishSave(tr("The stop id is not valid."));
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderRollBackListModel::applyRollBack);
    request->post(QStringLiteral("orders/%1/rollback").arg(m_orderId), HttpParams{{QStringLiteral("stopId"), stop.id}}, 0);
}

void OrderRollBackListModel::applyRollBack(const HttpResult &result)
{
    if (!result.isSuccess()) {
        finishSave(result.errorString());
        return;
    }
    // Only a successful reply moves on, so after a failure m_savedCount tells how many stops were
    // rolled back before it. The rows themselves stay as they are until the next load.
    ++m_rollBackIndex;
    ++m_savedCount;
    QTimer::singleShot(0, this, &OrderRollBackListModel::rollBackStep);
}

void OrderRollBackListModel::finishSave(const QString &errorText)
{
    // The flag drops before saved goes out, so a handler that calls load at once keeps the flag
    // that load raises.
    setProcessing(false);
    emit saved(m_savedCount, errorText);
}

void OrderRollBackListModel::setProcessing(bool value)
{
    if (m_processing == value)
        return;
    m_processing = value;
    emit processingChanged();
}

// Returns -1 when no row can be ticked: applyLoad then ticks nothing and setData starts its signal
// at the edited row.
int OrderRollBackListModel::firstCheckable() const
{
    for (int i = 0; i < m_rollBackStops.size(); ++i) {
        if (m_rollBackStops.at(i).checkable)
            return i;
    }
    return -1;
}

#include "moc_orderrollbacklistmodel.cpp"
