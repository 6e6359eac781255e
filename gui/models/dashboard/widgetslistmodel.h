#pragma once

#include "gui/models/dashboard/widgetmodel.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

// The dashboard tiles of the signed-in user, in dashboard order: a title, the
// widget type that picks the tile and the widget's data model. Rebuilt from
// ActiveWidgets on every new widget configuration.
class WidgetsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum WidgetType { DataList = 0, QuickAccess = 1, PieChart = 2, LineChart = 3, BarChart = 4 };
    Q_ENUM(WidgetType)

    enum WidgetsListRoles { NameRole = Qt::UserRole + 1, TypeRole, WidgetModelRole, DBStoreName };
    Q_ENUM(WidgetsListRoles)

    explicit WidgetsListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rebuilds the rows from ActiveWidgets; names the dashboard does not know are skipped.
    Q_INVOKABLE void load();

private:
    struct WidgetEntry
    {
        QString name;
        QString widgetName;
        WidgetType type = DataList;
        QPointer<WidgetModel> widgetModel;
    };

    void handleLoaded();

    QList<WidgetEntry> m_rows;
};
