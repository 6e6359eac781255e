/*
 * Adds a date and a type to the shared charge fields and refuses to save a charge without a usable
 * type. On a load the base class fetches the record and calls readRecord(); on a save it asks for
 * body(), so both overrides must cover the same added fields.
 */
#include "gui/models/trucks/unitchargemodel.h"

#include "gui/models/pickers/chargestypecomboboxlistmodel.h"

#include <QVariantMap>

UnitChargeModel::UnitChargeModel(const QString &viewSource, const QString &collection, const QString &unitKey,
                                 RightsChecker::Right editRight, QObject *parent)
    : UnitChargeEditModel(viewSource, collection, QStringLiteral("charges"), unitKey, editRight,
                          tr("The charge cannot be reached: its unit is not set."),
                          tr("The charge cannot be reached: its record id is not valid."), parent)
    , m_typesModel(new ChargesTypeComboBoxListModel(this))
{
}

void UnitChargeModel::setDate(const QDate &date)
{
    assignField(m_date, date);
}

void UnitChargeModel::setType(uint type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void UnitChargeModel::clearData()
{
    clearCharge();
    m_date = QDate();
    setType(ChargesTypeComboBoxListModel::Deduction);
    setDefaultCompany();
    m_recurringChargeId = {};
    // Sent once at the end, so the page never reads a half-cleared charge through it.
    emit dataChanged();
}

void UnitChargeModel::readRecord()
{
    m_date = recordData.value(QStringLiteral("date")).toDate();
    // An unknown type name reads as 0 and does not stop the load; saveItem() checks the type
    // later.
    setType(keyValue<ChargesTypeComboBoxListModel::Type>(recordData.value(QStringLiteral("type"))));
    readCharge();
    m_recurringChargeId = replyId(recordData.value(QStringLiteral("recurringChargeId")));
}

QVariantMap UnitChargeModel::body() const
{
    QVariantMap body = UnitChargeEditModel::body();
    // Added to the base map, so the shared keys and the unit id stay in the body.
    body.insert(QStringLiteral("date"), m_date);
    body.insert(QStringLiteral("type"), m_type);
    return body;
}

void UnitChargeModel::saveItem()
{
    // A stored type that names no kind is no choice: the charge waits for one.
    if (ChargesTypeComboBoxListModel::typeName(int(m_type)).trimmed().isEmpty()) {
        setErrorText(tr("Please choose the type of the charge."));
        // Reports the end of the attempt, since no request follows that could do so.
        emit saved(false);
        return;
    }
    UnitChargeEditModel::saveItem();
}

#include "moc_unitchargemodel.cpp"
