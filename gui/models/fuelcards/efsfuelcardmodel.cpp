#include "gui/models/fuelcards/efsfuelcardmodel.h"

#include "gui/models/fuelcards/fuelcardtransactionsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/efsfuelcarditemsmodel.h"

namespace {

const FuelCardTransactionModel::RecordKey kEfsKeys[] = {
    {"transactionDate"},
    {"cardNumber"},
    {"invoice"},
    {"unit"},
    {"locationName"},
    {"city"},
    {"state"},
    {"item"},
    {"fees"},
    {"retailAmount"},
    {"unitPrice"},
    {"retailUnitPrice"},
    {"useType"},
    {"amount"},
    {"discount"},
    {"quantity"},
};

} // namespace

EfsFuelCardModel::EfsFuelCardModel(QObject *parent)
    : FuelCardTransactionModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/EfsFuelCardPage.qml"), parent)
    , m_itemsModel(new EfsFuelCardItemsModel(this))
    , m_typeModel(new ComboBoxListModel(this))
{
    // The blank row comes first, so that a combo box choosing the first row of 0 shows it.
    m_typeModel->addItem(QStringLiteral(" "), 0);
    for (int type = 0; type <= 2; ++type)
        m_typeModel->addItem(fuelTransactionCategoryText(type), type);
}

void EfsFuelCardModel::loadFromMap(const QVariantMap &map)
{
    fillFromMap(map, kEfsKeys);
}

#include "moc_efsfuelcardmodel.cpp"
