#include "gui/models/pickers/taxformcomboboxlistmodel.h"

TaxFormComboBoxListModel::TaxFormComboBoxListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    addItem(taxFormName(0), 0);
    addItem(taxFormName(1), 1);
    addItem(taxFormName(2), 2);
}

QString TaxFormComboBoxListModel::taxFormName(int value)
{
    switch (value) {
    case None: return tr(" ");
    case F1099: return tr("1099");
    case W2: return tr("W2");
    default: return {};
    }
}

#include "moc_taxformcomboboxlistmodel.cpp"
