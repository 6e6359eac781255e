#include "gui/models/edit/editfieldsfiltermodel.h"

#include "gui/models/edit/editfieldsmodel.h"

EditFieldsFilterModel::EditFieldsFilterModel(QObject *parent)
    : ColumnsFilterModel(EditFieldsModel::TextRole, parent)
{
}

#include "moc_editfieldsfiltermodel.cpp"
