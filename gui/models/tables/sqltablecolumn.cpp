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

SqlTableColumn::SqlTableColumn(const SqlTableColumn &other, QObject *parent)
    : QObject(parent)
    , m_id(other.m_id)
    , m_title(other.m_title)
    , m_name(other.m_name)
    , m_toolTip(other.m_toolTip)
    , m_width(other.m_width)
    , m_defaultWidth(other.m_defaultWidth)
    , m_baseIndex(other.m_baseIndex)
    , m_currentIndex(other.m_currentIndex)
    , m_defaultSortOrder(other.m_defaultSortOrder)
    , m_defaultSorted(other.m_defaultSorted)
    , m_precision(other.m_precision)
    , m_alignment(other.m_alignment)
    , m_type(other.m_type)
    , m_flags(other.m_flags)
{
}

#include "moc_sqltablecolumn.cpp"
