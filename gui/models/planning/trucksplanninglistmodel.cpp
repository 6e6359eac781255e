#include "gui/models/planning/trucksplanninglistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httplistresultparser.h"
#include "core/network/httprequest.h"
#include "core/planning/planningcalendartext.h"
#include "core/session/httptruckplanninglistrequest.h"
#include "gui/models/planning/planningcalendardaysmodel.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/planningcalendaritemsmodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

bool isDayColumn(int id)
{
    return id >= TrucksPlanningListModel::Monday && id <= TrucksPlanningListModel::NextMonday;
}

} // namespace

TrucksPlanningListModel::TrucksPlanningListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("trucks"), new HttpTruckPlanningListRequest, parent)
    , m_daysModel(new PlanningCalendarDaysModel(this))
    , m_hoursModel(new PlanningCalendarHoursModel(this))
{
    PlanningCalendarText::registerMetaType();
    connect(this, &TrucksPlanningListModel::filtersChanged, this, &TrucksPlanningListModel::applyFilters);
    connect(this, &TableModel::columnsChanged, this, &TrucksPlanningListModel::followColumns);
    connect(this, &HttpTableModel::startLoading, this, [this] { ++m_loadsStarted; });
}

TrucksPlanningListModel::~TrucksPlanningListModel() = default;

QObject *TrucksPlanningListModel::daysModel() const
{
    return m_daysModel;
}

QObject *TrucksPlanningListModel::hoursModel() const
{
    return m_hoursModel;
}

PlanningCalendarItemsModel *TrucksPlanningListModel::itemsModel(int row) const
{
    if (row < 0 || row >= m_itemsModels.size())
        return nullptr;
    // A row's bars are read and modelled the first time they are asked for.
    QPointer<PlanningCalendarItemsModel> &items = m_itemsModels[row];
    if (!items) {
        items = new PlanningCalendarItemsModel(const_cast<TrucksPlanningListModel *>(this));
        items->setItems(m_calendars.at(row).value<QList<PlanningCalendarItem>>());
    }
    return items.data();
}

void TrucksPlanningListModel::setCalendarEnabled(bool enabled)
{
    if (!showView(enabled))
        return;
    // The list is asked again with this view's columns on the next turn, unless a
    // load has started meanwhile (the page's first select, made in the same turn
    // as it opens over a stored view): that one asks with them already.
    const quint64 started = m_loadsStarted;
    QTimer::singleShot(0, this, [this, started] {
        if (m_loadsStarted == started)
            select();
    });
}

bool TrucksPlanningListModel::showView(bool calendar)
{
    if (m_calendarEnabled == calendar)
        return false;
    if (m_columns) {
        for (int i = 0; i < m_columns->rowCount(); ++i) {
            const QModelIndex column = m_columns->index(i, 0);
            const int id = column.data(ColumnsModel::IdRole).toInt();
            if (isDayColumn(id)) {
                m_columns->setData(column, calendar, ColumnsModel::HiddenRole);
                m_columns->setData(column, !calendar, ColumnsModel::SelectableRole);
            } else if (id == Calendar) {
                m_columns->setData(column, !calendar, ColumnsModel::HiddenRole);
                m_columns->setData(column, calendar, ColumnsModel::SelectableRole);
            }
        }
    }
    m_calendarEnabled = calendar;
    // The loaded rows hold the other view's values in its columns' places: shown
    // against this view's columns they would fill the wrong cells until the reload.
    if (!m_storedRows.isEmpty()) {
        beginResetModel();
        dropPositionalMarks();
        m_storedRows.clear();
        endResetModel();
    }
    emit calendarEnabledChanged();
    return true;
}

void TrucksPlanningListModel::followColumns()
{
    bool found = false;
    if (activeColumns()) {
        for (int i = 0; i < activeColumns()->rowCount() && !found; ++i)
            found = activeColumns()->index(i, 0).data(ColumnsModel::IdRole).toInt() == Calendar;
    }
    // Columns set up or reset: whoever installed them loads the list (the page's
    // first select, the columns dialog's on closing), so the view reloads nothing.
    showView(found);
}

void TrucksPlanningListModel::setCurrentWeekNumber(int weekNumber)
{
    if (m_currentWeekNumber != weekNumber)
        m_daysModel->initModel(weekNumber);
    m_currentWeekNumber = weekNumber;
    emit currentWeekNumberChanged();
    const int columns = columnCount();
    if (columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void TrucksPlanningListModel::setTruckStatuses(const QString &statuses)
{
    if (m_truckStatuses == statuses)
        return;
    m_truckStatuses = statuses;
    emit filtersChanged();
}

void TrucksPlanningListModel::setDriverGroups(const QString &groups)
{
    if (m_driverGroups == groups)
        return;
    m_driverGroups = groups;
    emit filtersChanged();
}

void TrucksPlanningListModel::setNearbyFilters(const QString &zip, const QDate &date, int radius)
{
    if (m_nearbyZip == zip && m_nearbyDate == date && m_nearbyRadius == radius)
        return;
    m_nearbyZip = zip;
    m_nearbyDate = date;
    m_nearbyRadius = radius;
    emit filtersChanged();
}

void TrucksPlanningListModel::applyFilters()
{
    setIsExraFilterSet(!m_nearbyZip.isEmpty() || m_nearbyRadius > 0 || m_nearbyDate.isValid()
                       || !m_truckStatuses.isEmpty() || !m_driverGroups.isEmpty());
    select();
}

void TrucksPlanningListModel::setTimeInterval(int timeInterval)
{
    m_hoursModel->initModel(timeInterval);
    resetHeaderLines();
}

QVariant TrucksPlanningListModel::data(const QModelIndex &index, int role) const
{
    if (role == CalendarItemsModelRole) {
        if (PlanningCalendarItemsModel *items = index.isValid() ? itemsModel(index.row()) : nullptr)
            return QVariant::fromValue<QObject *>(items);
    }
    return HttpTableListModel::data(index, role);
}

QHash<int, QByteArray> TrucksPlanningListModel::roleNames() const
{
    QHash<int, QByteArray> names = HttpTableListModel::roleNames();
    names.insert(CalendarItemsModelRole, "calendarItemsModel");
    return names;
}

QVariant TrucksPlanningListModel::extraField(int row, ExtraField field) const
{
    // A row holds the shown columns' values, then the extra fields (and, last, the
    // calendar items the parser adds).
    if (row < 0 || row >= m_storedRows.size() || !activeColumns())
        return {};
    const qsizetype at = activeColumns()->rowCount() + field;
    const QList<QVariant> &values = m_storedRows.at(row);
    return at < values.size() ? values.at(at) : QVariant();
}

QString TrucksPlanningListModel::rowId(int row, bool) const
{
    return extraField(row, IdField).toString();
}

uint TrucksPlanningListModel::truckId(int row) const
{
    return extraField(row, IdField).toUInt();
}

QString TrucksPlanningListModel::driverName(int row) const
{
    return extraField(row, DriverNameField).toString();
}

QString TrucksPlanningListModel::driverPhoneNumber(int row) const
{
    return extraField(row, DriverPhoneField).toString();
}

QString TrucksPlanningListModel::driverId(int row) const
{
    return extraField(row, DriverIdField).toString();
}

QString TrucksPlanningListModel::coDriverId(int row) const
{
    return extraField(row, CoDriverIdField).toString();
}

QString TrucksPlanningListModel::trailerId(int row) const
{
    return extraField(row, TrailerIdField).toString();
}

QString TrucksPlanningListModel::movementOrderId(int row) const
{
    return extraField(row, LastMovementOrderIdField).toString();
}

QString TrucksPlanningListModel::companyId(int row) const
{
    return extraField(row, CompanyIdField).toString();
}

QString TrucksPlanningListModel::postingIdDAT(int row) const
{
    const QJsonArray postings =
        QJsonDocument::fromJson(extraField(row, PostingDataField).toString().toUtf8()).array();
    QString id;
    for (const QJsonValue &posting : postings) {
        const QJsonObject object = posting.toObject();
        if (object.value(QLatin1String("provider")).toVariant().toString() == QLatin1String("dat"))
            id = object.value(QLatin1String("postingId")).toVariant().toString();
    }
    return id;
}

bool TrucksPlanningListModel::isLastMessageFromChat(int row) const
{
    return extraField(row, IsLastMessageFromChatField).toBool();
}

QString TrucksPlanningListModel::truckPlanningNotes(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const int column = visualColumn(QStringLiteral("planningNotes"));
    return column < 0 ? QString() : index(row, column).data(Qt::DisplayRole).toString();
}

void TrucksPlanningListModel::setTruckPlanningNotes(int row, const QString &text)
{
    if (truckPlanningNotes(row) == text)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            select();
        else
            emit error(result.errorString());
    });
    request->put(QStringLiteral("trucks/%1/notes").arg(truckId(row)),
                 QVariantMap{{QStringLiteral("planningNotes"), text}});
}

QString TrucksPlanningListModel::headerTitle(int visualColumn) const
{
    if (!activeColumns() || visualColumn < 0 || visualColumn >= activeColumns()->rowCount())
        return {};
    const QModelIndex column = activeColumns()->index(visualColumn, 0);
    const int id = column.data(ColumnsModel::IdRole).toInt();
    if (!isDayColumn(id))
        return HttpTableListModel::headerTitle(visualColumn);
    const QDate today = DateHelper::currentServerDate();
    const QDate date = today.addDays(id + 7 * qint64(m_currentWeekNumber) - today.dayOfWeek() - 3);
    return column.data(ColumnsModel::TitleRole).toString() + QLatin1Char('\n')
           + date.toString(QStringLiteral("M/d/yy"));
}

void TrucksPlanningListModel::resetHeaderLines()
{
    HttpTableListModel::resetHeaderLines();
    if (!activeColumns())
        return;
    for (int i = 0; i < activeColumns()->rowCount(); ++i) {
        const int id = activeColumns()->index(i, 0).data(ColumnsModel::IdRole).toInt();
        if (isDayColumn(id) || (id == Calendar && m_hoursModel->rowCount() > 0)) {
            addHeaderLines(1, SqlTableColumn::None);
            return;
        }
    }
}

void TrucksPlanningListModel::processList(HttpResult result)
{
    // Only a page this table takes replaces the bars: a failed or dropped reply keeps them.
    if (result.isSuccess() && isCurrentPath(m_requestPath)) {
        for (const QPointer<PlanningCalendarItemsModel> &model : std::as_const(m_itemsModels)) {
            if (model)
                model->deleteLater();
        }
        m_itemsModels.clear();
        m_calendars.clear();
        if (auto *parser = qobject_cast<HttpListResultParser *>(result.parser)) {
            // Each row's bars as the parser left them (their text, or items already
            // read): the items models are made when the rows are shown.
            const qsizetype at = parser->fields().lastIndexOf(QStringLiteral("calendarItems"));
            const QList<QVariantList> &rows = parser->rows();
            m_calendars.reserve(rows.size());
            for (const QVariantList &row : rows)
                m_calendars.append(at >= 0 && at < row.size() ? row.at(at) : QVariant());
            m_itemsModels.resize(rows.size());
        }
    }
    HttpTableListModel::processList(result);
}

QUrlQuery TrucksPlanningListModel::extraQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("weekNumber"), QString::number(m_currentWeekNumber));
    query.addQueryItem(QStringLiteral("truckStatuses"), m_truckStatuses);
    query.addQueryItem(QStringLiteral("driverGroups"), m_driverGroups);
    query.addQueryItem(QStringLiteral("nearbyZip"), m_nearbyZip);
    query.addQueryItem(QStringLiteral("nearbyDate"),
                       m_nearbyDate.isValid() ? m_nearbyDate.toString(Qt::ISODate) : QString());
    query.addQueryItem(QStringLiteral("nearbyRadius"), QString::number(m_nearbyRadius));
    query.addQueryItem(QStringLiteral("calendarEnabled"), m_calendarEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    return query;
}

QStringList TrucksPlanningListModel::extraFields() const
{
    return {QStringLiteral("id"),          QStringLiteral("driverName"),    QStringLiteral("driverPhone"),
            QStringLiteral("driverId"),    QStringLiteral("coDriverId"),    QStringLiteral("trailerId"),
            QStringLiteral("lastMovementOrderId"), QStringLiteral("companyId"), QStringLiteral("postingData"),
            QStringLiteral("isLastMessageFromChat")};
}

#include "moc_trucksplanninglistmodel.cpp"
