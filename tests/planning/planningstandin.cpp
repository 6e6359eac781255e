#include "../pickers/pickersfixture.h"
#include "calendartable.h"
#include "core/datetime/datehelper.h"
#include "core/planning/planningcalendaritem.h"
#include "gui/models/planning/planningcalendarhoursmodel.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablesfactory.h"

#include <QQmlEngine>

#include <memory>

// What the planning page tests need beside the documents, as the singleton
// PlanningStandIn of "tms.test":
//   PlanningStandIn.ready                    the stand-in runs and the client is signed in
//   PlanningStandIn.table("trucks_planning") a catalogue table on the signed-in stand-in
//   PlanningStandIn.calendarTable(rows, w, f) a local trucks table with bars (see below), the
//                                            calendar column w px wide, first when f, else last
//   PlanningStandIn.setNow(iso)              the company's clock reads iso from now on ("" the real clock)
//   PlanningStandIn.setTimeInterval(t, i)    splits the days of table t (its hours model)
//   PlanningStandIn.requests(p, m)           requests so far whose path contains p (method m, or any)
// A row of calendarTable is a list of bars: {itemId, parentId, parentProperty, tableName,
// title, itemColor, toolTipValue} and the extents orderEvent, pickupDelay, deliveryDelay,
// pickupOverlap and deliveryOverlap as [xBegin, partOfWeek] (missing: [0, 0]).
class PlanningStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    explicit PlanningStandIn(QObject *parent = nullptr)
        : QObject(parent)
    {
        PlanningCalendarItem::registerMetaTypes();
    }
    ~PlanningStandIn() override { DateHelper::setClock(nullptr); }

    bool ready() const { return fixture().ready(); }

    Q_INVOKABLE QObject *table(const QString &name)
    {
        fixture();
        TableModel *model = TablesFactory::createModel(name, this);
        if (model)
            QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }

    Q_INVOKABLE QObject *calendarTable(const QVariantList &rows, int calendarWidth = 1000, bool calendarFirst = false)
    {
        constexpr int shown = SqlTableColumn::ShownByDefault;
        constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
        auto *columns = new ColumnsModel;
        auto *calendar = new SqlTableColumn(2, "Calendar", "calendar", calendarWidth, shown, left,
                                            SqlTableColumn::TruckPlanningCalendar, 0);
        if (calendarFirst)
            columns->append(calendar);
        columns->append(new SqlTableColumn(0, "ID", "id", 50, shown, left, SqlTableColumn::Integer, 0));
        columns->append(new SqlTableColumn(1, "Unit", "unit", 80, shown, left, SqlTableColumn::None, 0));
        if (!calendarFirst)
            columns->append(calendar);
        auto *model = new CalendarTable(this);
        model->setColumns(columns);
        QList<QList<QVariant>> values;
        QList<QList<PlanningCalendarItem>> items;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (calendarFirst)
                values.append({QString(), i + 1, QStringLiteral("T%1").arg(101 + i)});
            else
                values.append({i + 1, QStringLiteral("T%1").arg(101 + i), QString()});
            QList<PlanningCalendarItem> bars;
            for (const QVariant &bar : rows.at(i).toList())
                bars.append(item(bar.toMap()));
            items.append(bars);
        }
        model->setItems(items);
        model->setRows(values);
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }

    Q_INVOKABLE void setNow(const QString &iso) const
    {
        if (iso.isEmpty()) {
            DateHelper::setClock(nullptr);
            return;
        }
        QDateTime time = QDateTime::fromString(iso, Qt::ISODate);
        time.setTimeZone(DateHelper::serverTimeZone());
        const QDateTime now = time.toUTC();
        DateHelper::setClock([now] { return now; });
    }

    Q_INVOKABLE void setTimeInterval(QObject *table, int timeInterval) const
    {
        if (auto *planning = qobject_cast<TrucksPlanningListModel *>(table))
            planning->setTimeInterval(timeInterval);
        else if (auto *calendar = qobject_cast<CalendarTable *>(table)) {
            calendar->hours()->initModel(PlanningCalendarHoursModel::TimeInterval(timeInterval));
            // Room for the hour captions, as the planning list makes it.
            calendar->resetHeaderLines();
            if (calendar->hours()->rowCount() > 0)
                calendar->addHeaderLines(1, SqlTableColumn::None);
        }
    }

    Q_INVOKABLE int requests(const QString &path, const QString &method = QString()) const
    {
        return int(fixture().server.journal(path, method.toLatin1()).size());
    }

private:
    static PlanningCalendarEvent event(const QVariant &value)
    {
        const QVariantList pair = value.toList();
        return pair.size() == 2 ? PlanningCalendarEvent(pair.at(0).toDouble(), pair.at(1).toDouble())
                                : PlanningCalendarEvent();
    }

    static PlanningCalendarItem item(const QVariantMap &map)
    {
        PlanningCalendarItem bar;
        bar.id = map.value("itemId").toUInt();
        bar.parentId = map.value("parentId").toUInt();
        bar.parentProperty = map.value("parentProperty").toString();
        bar.tableName = map.value("tableName").toString();
        bar.title = map.value("title").toString();
        bar.color = map.value("itemColor").toString();
        bar.toolTip = map.value("toolTipValue").toString();
        bar.orderEvent = event(map.value("orderEvent"));
        bar.pickupDelay = event(map.value("pickupDelay"));
        bar.deliveryDelay = event(map.value("deliveryDelay"));
        bar.pickupOverlap = event(map.value("pickupOverlap"));
        bar.deliveryOverlap = event(map.value("deliveryOverlap"));
        return bar;
    }

    // The stand-in starts on first use: the local tables need none.
    PickersFixture &fixture() const
    {
        if (!m_fixture)
            m_fixture = std::make_unique<PickersFixture>();
        return *m_fixture;
    }

    mutable std::unique_ptr<PickersFixture> m_fixture;
};

static void registerPlanningStandIn()
{
    qmlRegisterSingletonType<PlanningStandIn>("tms.test", 1, 0, "PlanningStandIn",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new PlanningStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerPlanningStandIn)

#include "planningstandin.moc"
