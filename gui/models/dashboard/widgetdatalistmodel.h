#pragma once

#include "gui/models/dashboard/widgetmodel.h"

#include <QList>
#include <QString>

// A dashboard list of figures computed by the server: rows of a title, a
// value and a tool tip from the widget's path ("Drivers and Equipment" as is,
// "Dispatch" and "Orders" through their subclasses).
class WidgetDataListModel : public WidgetModel
{
    Q_OBJECT

public:
    enum Roles { TitleRole = Qt::UserRole + 1, ValueRole, ToolTipRole };

    WidgetDataListModel(const QString &path, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void load() override;

private:
    struct DataListRow
    {
        QString title;
        QString value;
        QString toolTip;
    };

    void handleReply(const HttpResult &result);

    QString m_path;
    QList<DataListRow> m_rows;
};
