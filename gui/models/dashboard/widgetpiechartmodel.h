#pragma once

#include "gui/models/dashboard/widgetmodel.h"

#include <QColor>
#include <QHash>

// The base of the dashboard's pie charts. Has no rows: each handled reply is
// handed to the tile as clear() and one appendPieSlice() per slice; the slices'
// tool tips are looked up by label with getToolTip().
class WidgetPieChartModel : public WidgetModel
{
    Q_OBJECT

public:
    explicit WidgetPieChartModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    Q_INVOKABLE QString getToolTip(const QString &key) const;

signals:
    void appendPieSlice(const QString &label, const QVariant &sliceSet, const QColor &color);

protected:
    void storeToolTip(const QString &key, const QString &toolTip);

private:
    QHash<QString, QString> m_toolTips;
};
