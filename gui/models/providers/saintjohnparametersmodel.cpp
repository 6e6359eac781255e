/*
 * Keeps the payment type, delivery type and payment date for the edit page and fills the two
 * pickers the types are chosen from. The lists are built once, in the constructor; later changes
 * go through the setters or clearData, which share the signal dataChanged. The stored type strings
 * do not depend on the interface language.
 */
#include "gui/models/providers/saintjohnparametersmodel.h"

#include "gui/models/pickers/comboboxlistmodel.h"

SaintJohnParametersModel::SaintJohnParametersModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/SaintJohnParametersPage.qml"), parent)
    , m_paymentTypeModel(new ComboBoxListModel(this))
    , m_deliveryTypeModel(new ComboBoxListModel(this))
{
    // The value is the untranslated text the server reads, the row shows its translation.
    for (const char *type : {QT_TR_NOOP("ACH"), QT_TR_NOOP("Wire"), QT_TR_NOOP("Check"), QT_TR_NOOP("Fuel Card"),
                             QT_TR_NOOP("VISA Card")})
        m_paymentTypeModel->addItem(tr(type), QString::fromLatin1(type));
    for (const char *type : {QT_TR_NOOP("Cash on Delivery"), QT_TR_NOOP("Cash at Pick-Up")})
        m_deliveryTypeModel->addItem(tr(type), QString::fromLatin1(type));
}

void SaintJohnParametersModel::setPaymentType(const QString &value)
{
    if (m_paymentType == value)
        return;
    m_paymentType = value;
    emit dataChanged();
}

void SaintJohnParametersModel::setDeliveryType(const QString &value)
{
    if (m_deliveryType == value)
        return;
    m_deliveryType = value;
    emit dataChanged();
}

void SaintJohnParametersModel::setPaymentDate(const QDate &value)
{
    if (m_paymentDate == value)
        return;
    m_paymentDate = value;
    emit dataChanged();
}

void SaintJohnParametersModel::clearData()
{
    // Both texts must match a picker value character for character, or the page finds no row for
    // them.
    m_paymentType = QStringLiteral("ACH");
    m_deliveryType = QStringLiteral("Cash on Delivery");
    // A null date stands for no date chosen.
    m_paymentDate = QDate();
    emit dataChanged();
}

#include "moc_saintjohnparametersmodel.cpp"
