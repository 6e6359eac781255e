#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>

class ComboBoxListModel;

// The filter controls a dashboard tile draws above its widget: a switch or a
// combo box over an options list, each writing one property of the widget model.
// Rows are appended by the widget models' constructors and never removed.
class WidgetFiltersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum WidgetFilterType { Switch = 0, ComboBox = 1 };
    Q_ENUM(WidgetFilterType)

    enum Roles { TypeRole = Qt::UserRole + 1, FilterPropertyRole, FilterModelRole };

    // One filter: the control, the widget property it sets and its options
    // (owned by the widget model).
    struct WidgetFilter
    {
        int type = Switch;
        QString filterProperty;
        QPointer<ComboBoxListModel> filterModel;
    };

    explicit WidgetFiltersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends a filter; nothing without an options model.
    void addFilter(int type, const QString &filterProperty, ComboBoxListModel *filterModel);

private:
    QList<WidgetFilter> m_filters;
};
