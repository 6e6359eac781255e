#include "gui/models/tables/sqltablecolumn.h"

SqlTableColumn::SqlTableColumn(QObject *parent)
    : QObject(parent)
{
}

SqlTableColumn::SqlTableColumn(int id, const QString &title, const QString &name, int width, int flags,
                               int alignment, int type, int precision, const QString &toolTip, int sortOrder)
    : m_id(id)
    , m_title(title)
    , m_name(name)
    , m_toolTip(toolTip)
    , m_width(width)
    , m_defaultWidth(width)
    , m_baseIndex(id)
    , m_currentIndex(id)
    , m_sortOrder(sortOrder)
    , m_defaultSortOrder(sortOrder)
    , m_defaultSorted(flags & SortedColumn)
    , m_precision(precision)
    , m_alignment(alignment)
    , m_type(type)
    , m_flags((flags & ShownByDefault) ? flags : flags | Hidden)
{
}
