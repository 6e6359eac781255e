#include "gui/models/tables/tablefiltermodel.h"

#include "core/session/httpfilterformatter.h"
#include "gui/models/tables/tablefiltercolumn.h"

#include <QStringList>

TableFilterModel::TableFilterModel(QObject *parent)
    : QObject(parent)
{
}

TableFilterModel::TableFilterModel(const QList<QPair<QString, QVariant>> &conditions)
{
    for (const auto &[name, value] : conditions)
        append(new TableFilterColumn(name, value));
}

QQmlListProperty<TableFilterColumn> TableFilterModel::data()
{
    return QQmlListProperty<TableFilterColumn>(this, nullptr, &TableFilterModel::appendDeclared,
                                               &TableFilterModel::declaredCount, &TableFilterModel::declaredAt,
                                               nullptr);
}

void TableFilterModel::appendDeclared(QQmlListProperty<TableFilterColumn> *list, TableFilterColumn *column)
{
    if (column)
        static_cast<TableFilterModel *>(list->object)->m_columns.append(column);
}

qsizetype TableFilterModel::declaredCount(QQmlListProperty<TableFilterColumn> *list)
{
    return static_cast<TableFilterModel *>(list->object)->m_columns.size();
}

TableFilterColumn *TableFilterModel::declaredAt(QQmlListProperty<TableFilterColumn> *list, qsizetype index)
{
    return static_cast<TableFilterModel *>(list->object)->m_columns.value(index);
}

void TableFilterModel::append(TableFilterColumn *column)
{
    if (!column)
        return;
    column->setParent(this);
    m_columns.append(column);
    emit dataChanged();
}

bool TableFilterModel::hasColumn(const QString &name) const
{
    for (const TableFilterColumn *column : m_columns) {
        if (column->name() == name)
            return true;
    }
    return false;
}

QString TableFilterModel::filterString() const
{
    const HttpFilterFormatter &formatter = HttpFilterFormatter::instance();
    QStringList branches;
    QStringList group;
    for (const TableFilterColumn *column : m_columns) {
        if (column->isEmpty())
            continue;
        const QString text = formatter.formatColumnFilter(column->name(), column->operation(), column->value());
        const bool merge = column->groupOr() && !group.isEmpty();
        const bool byOr = column->joinsByOr();
        if (byOr && !merge) {
            branches.append(formatter.formatCondition(HttpFilterFormatter::And, group));
            group = {text};
        } else if (byOr && merge) {
            const QString previous = group.takeLast();
            group.append(formatter.formatCondition(HttpFilterFormatter::Or, QStringList{previous, text}));
        } else {
            // A groupOr condition not marked "OR" joins the group by AND instead of vanishing.
            group.append(text);
        }
    }
    if (!group.isEmpty())
        branches.append(formatter.formatCondition(HttpFilterFormatter::And, group));
    branches.removeAll(QString());
    if (branches.isEmpty())
        return {};
    if (branches.size() == 1)
        return branches.first();
    return formatter.formatCondition(HttpFilterFormatter::Or, branches);
}

#include "moc_tablefiltermodel.cpp"
