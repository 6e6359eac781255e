#include "gui/models/edit/editfieldsmodel.h"

#include "core/edit/editfieldshelper.h"

EditFieldsModel::EditFieldsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void EditFieldsModel::addField(const QString &id, const QString &title, FieldFlags flags, bool visible, bool required)
{
    const EditFieldsHelper *helper = EditFieldsHelper::instance();
    Field field;
    field.id = id;
    field.title = title;
    field.visible = helper->isVisible(m_tableName, id, visible, required);
    field.required = helper->isRequired(m_tableName, id, visible, required);
    field.flags = flags;
    const int row = int(m_fields.size());
    beginInsertRows(QModelIndex(), row, row);
    m_fields.append(field);
    const QString folded = id.toCaseFolded();
    if (!m_foldedRows.contains(folded))
        m_foldedRows.insert(folded, row);
    if (!m_exactRows.contains(id))
        m_exactRows.insert(id, m_foldedRows.value(folded));
    endInsertRows();
    m_fieldDefaults.insert(id, {visible, required});
}

void EditFieldsModel::removeField(const QString &id)
{
    if (id.isEmpty())
        return;
    for (int row = 0; row < m_fields.size(); ++row) {
        if (m_fields.at(row).id != id)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_fields.removeAt(row);
        rebuildIndex();
        endRemoveRows();
        return;
    }
}

void EditFieldsModel::rebuildIndex()
{
    m_exactRows.clear();
    m_foldedRows.clear();
    for (int row = 0; row < m_fields.size(); ++row) {
        const QString &id = m_fields.at(row).id;
        const QString folded = id.toCaseFolded();
        if (!m_foldedRows.contains(folded))
            m_foldedRows.insert(folded, row);
        if (!m_exactRows.contains(id))
            m_exactRows.insert(id, m_foldedRows.value(folded));
    }
}

int EditFieldsModel::findRow(const QString &id) const
{
    const auto exact = m_exactRows.constFind(id);
    if (exact != m_exactRows.cend())
        return *exact;
    return m_foldedRows.value(id.toCaseFolded(), -1);
}

bool EditFieldsModel::isVisible(const QString &id) const
{
    const int row = findRow(id);
    return row >= 0 && m_fields.at(row).visible;
}

bool EditFieldsModel::isRequired(const QString &id) const
{
    const int row = findRow(id);
    return row >= 0 && m_fields.at(row).required;
}

int EditFieldsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant EditFieldsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_fields.size())
        return {};
    const Field &field = m_fields.at(index.row());
    switch (role) {
    case TextRole:
        return field.title;
    case VisibleRole:
        return field.visible;
    case EditableVisibleRole:
        return field.flags.testFlag(EditableVisible);
    case RequiredRole:
        return field.required;
    case EditableRequiredRole:
        return field.flags.testFlag(EditableRequired);
    default:
        return {};
    }
}

bool EditFieldsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_fields.size() ||
        (role != VisibleRole && role != RequiredRole))
        return false;
    if (data(index, role).toBool() == value.toBool())
        return false;
    Field &field = m_fields[index.row()];
    const QPair<bool, bool> defaults = m_fieldDefaults.value(field.id, {true, false});
    EditFieldsHelper *helper = EditFieldsHelper::instance();
    if (role == VisibleRole) {
        field.visible = value.toBool();
        helper->setVisible(m_tableName, field.id, field.visible, defaults.first, defaults.second);
    } else {
        field.required = value.toBool();
        helper->setRequired(m_tableName, field.id, field.required, defaults.first, defaults.second);
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> EditFieldsModel::roleNames() const
{
    return {
        {TextRole, "text"},
        {VisibleRole, "visible"},
        {EditableVisibleRole, "editableVisible"},
        {RequiredRole, "required"},
        {EditableRequiredRole, "editableRequired"},
    };
}

#include "moc_editfieldsmodel.cpp"
