#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class HttpResult;

// The company's dashboard widget configuration: which widgets are switched on and
// for which user types. Takes it from the login reply or loads it from the server
// ("widgets"), and keeps the names the signed-in user sees in the server value
// ActiveWidgets. A process-wide object of the GUI thread; not visible to pages.
class WidgetsManager : public QObject
{
    Q_OBJECT

public:
    static WidgetsManager *instance();

    // Replaces the table from the server's "widgets" records, stores the active
    // widgets of the current user and emits loaded().
    void setWidgets(const QVariantList &widgets);
    // Loads the configuration from the server; answers with loaded() or error().
    void load();

    // Names of the widgets the current user sees, in name order.
    QStringList activeWidgets() const;

    // The user types the named widget is shown to, as integers in stored order;
    // empty for a name not in the table.
    QVariantList widgetUserTypes(const QString &name) const;
    // The stored active flag of the named widget; false for a name not in the table.
    bool isWidgetActive(const QString &name) const;
    // The user types as the server keeps them: decimal texts joined by ",".
    static QString userTypesToString(const QVariantList &userTypes);

    // The dashboard position of a widget name; 0 for a name the dashboard does not know.
    static int widgetOrder(const QString &name);

signals:
    void loaded();
    void error(const QString &error);

private:
    WidgetsManager() = default;

    struct WidgetConfig
    {
        bool active = false;
        QList<int> userTypes;
    };

    void readRecord(const QVariantMap &record);
    void handleReply(const HttpResult &result);

    QMap<QString, WidgetConfig> m_widgets;
};
