#pragma once

#include "gui/models/dashboard/widgetmodel.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

// The base of the dashboard's bar charts. Has no rows: each handled reply is
// handed to the tile as clear(), one appendBarSet() per series and
// rangeChanged(); the category names are properties and the bars' tool tips
// are looked up with getToolTip() (the table keeps growing across replies).
class WidgetBarChartModel : public WidgetModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList barCategoriesXAxisShortName READ barCategoriesXAxisShortName NOTIFY barCategoriesXAxisShortNameChanged)
    Q_PROPERTY(QStringList barCategoriesXAxisLongName READ barCategoriesXAxisLongName NOTIFY barCategoriesXAxisLongNameChanged)
    Q_PROPERTY(QStringList barCategoriesYAxisShortName READ barCategoriesYAxisShortName NOTIFY barCategoriesYAxisShortNameChanged)
    Q_PROPERTY(QStringList barCategoriesYAxisLongName READ barCategoriesYAxisLongName NOTIFY barCategoriesYAxisLongNameChanged)
    Q_PROPERTY(int axisXLegendAngle READ axisXLegendAngle WRITE setAxisXLegendAngle NOTIFY axisXLegendAngleChanged)
    Q_PROPERTY(bool axisXLegendVisible READ axisXLegendVisible WRITE setAxisXLegendVisible NOTIFY axisXLegendVisibleChanged)
    Q_PROPERTY(bool showTimeSelectors READ showTimeSelectors CONSTANT)

public:
    explicit WidgetBarChartModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QStringList barCategoriesXAxisShortName() const { return m_xShort; }
    QStringList barCategoriesXAxisLongName() const { return m_xLong; }
    QStringList barCategoriesYAxisShortName() const { return {}; }
    QStringList barCategoriesYAxisLongName() const { return {}; }
    int axisXLegendAngle() const { return m_axisXLegendAngle; }
    void setAxisXLegendAngle(int angle);
    bool axisXLegendVisible() const { return m_axisXLegendVisible; }
    void setAxisXLegendVisible(bool visible);
    bool showTimeSelectors() const { return m_showTimeSelectors; }

    Q_INVOKABLE QString getToolTip(const QString &key) const;

signals:
    void barCategoriesXAxisShortNameChanged();
    void barCategoriesXAxisLongNameChanged();
    void barCategoriesYAxisShortNameChanged();
    void barCategoriesYAxisLongNameChanged();
    void axisXLegendAngleChanged();
    void axisXLegendVisibleChanged();
    void rangeChanged(double min, double max);
    void appendBarSet(const QString &title, const QVariantList &barSet);

protected:
    // The value axis of one reply: the smallest of 0 and all values, the largest of 0 and all values.
    struct Range
    {
        double lower = 0;
        double upper = 0;
        void take(double value)
        {
            lower = qMin(lower, value);
            upper = qMax(upper, value);
        }
    };

    void setBarCategoriesXAxisShortName(const QStringList &names);
    void setBarCategoriesXAxisLongName(const QStringList &names);
    void setShowTimeSelectors(bool show) { m_showTimeSelectors = show; }
    // Keeps a non-empty tool tip under key.
    void storeToolTip(const QString &key, const QString &toolTip);
    static QString toolTipKey(const QString &title, qsizetype position);

private:
    QStringList m_xShort;
    QStringList m_xLong;
    QHash<QString, QString> m_toolTips;
    int m_axisXLegendAngle = 0;
    bool m_axisXLegendVisible = true;
    bool m_showTimeSelectors = false;
};
