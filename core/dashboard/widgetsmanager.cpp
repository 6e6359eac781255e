/*
 * Keeps the table of dashboard widgets and works out which of them a user sees. setWidgets() and
 * handleReply() both clear the table, refill it through readRecord() and emit loaded();
 * setWidgets() also stores the resulting names as a server value. The user type is asked from
 * RightsChecker at each call of activeWidgets(), so the answer follows the user known at that
 * moment.
 */
#include "core/dashboard/widgetsmanager.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"

WidgetsManager *WidgetsManager::instance()
{
    static WidgetsManager *manager = new WidgetsManager;
    return manager;
}

void WidgetsManager::readRecord(const QVariantMap &record)
{
    WidgetConfig config;
    config.active = record.value(QStringLiteral("active")).toBool();
    const QString userTypes = record.value(QStringLiteral("userTypes")).toString();
    if (!userTypes.isEmpty()) {
        // Parts that are not integers are skipped: "1,x,3" gives the types 1 and 3.
        for (const QString &part : userTypes.split(QLatin1Char(','))) {
            bool ok = false;
            const int type = part.toInt(&ok);
            if (ok)
                config.userTypes.append(type);
        }
    }
    // A name that occurs twice keeps its last record.
    m_widgets.insert(record.value(QStringLiteral("name")).toString(), config);
}

void WidgetsManager::setWidgets(const QVariantList &widgets)
{
    m_widgets.clear();
    for (const QVariant &widget : widgets)
        readRecord(widget.toMap());
    // Has to follow the loop, since activeWidgets() reads the table just filled; the user type
    // must be known by then as well.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ActiveWidgets, activeWidgets(), 0);
    emit loaded();
}

void WidgetsManager::load()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &WidgetsManager::handleReply);
    request->get(QStringLiteral("widgets"));
}

void WidgetsManager::handleReply(const HttpResult &reply)
{
    HttpResult result = reply;
    // Checked before the table is cleared, so a failed load leaves the former configuration in
    // place.
    if (!result.isSuccess()) {
        emit error(tr("Could not load Widgets configuration!"));
        return;
    }
    m_widgets.clear();
    if (result.parser) {
        // An empty row marks the end. A successful reply without a parser leaves the table empty
        // and still counts as loaded.
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
            readRecord(row);
    }
    emit loaded();
}

QStringList WidgetsManager::activeWidgets() const
{
    const int userType = RightsChecker::instance().userType();
    QStringList names;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        // Both conditions must hold: an active widget with no user types is shown to nobody.
        if (it.value().active && it.value().userTypes.contains(userType))
            names.append(it.key());
    }
    return names;
}

QVariantList WidgetsManager::widgetUserTypes(const QString &name) const
{
    QVariantList types;
    for (int type : m_widgets.value(name).userTypes)
        types.append(type);
    return types;
}

bool WidgetsManager::isWidgetActive(const QString &name) const
{
    return m_widgets.value(name).active;
}

QString WidgetsManager::userTypesToString(const QVariantList &userTypes)
{
    QStringList texts;
    for (const QVariant &type : userTypes)
        texts.append(type.toString());
    // Types 1 and 3 give "1,3", the form that readRecord() splits again.
    return texts.join(QLatin1Char(','));
}

int WidgetsManager::widgetOrder(const QString &name)
{
    static const QStringList order{QStringLiteral("QuickAccess"),  QStringLiteral("DriversAndEquipment"),
                                   QStringLiteral("Orders"),       QStringLiteral("Dispatch"),
                                   QStringLiteral("DailyGross"),   QStringLiteral("TopTenRoutes"),
                                   QStringLiteral("TopTenCustomers")};
    // indexOf() gives -1 for an unknown name, which is raised to 0, the position "QuickAccess" has
    // too; "Dispatch" gives 3.
    return int(qMax(qsizetype(0), order.indexOf(name)));
}

#include "moc_widgetsmanager.cpp"
