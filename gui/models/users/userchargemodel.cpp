#include "gui/models/users/userchargemodel.h"

#include "core/network/httpresult.h"
#include "core/rights/rightschecker.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/users/userchargejson.h"

#include <QVariantMap>

UserChargeModel::UserChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/UserChargePage.qml"), parent)
    , m_typeModel(new ChargesTypeComboBoxListModel(this))
    , m_type(ChargesTypeComboBoxListModel::Deduction)
{
}

UserChargeModel::~UserChargeModel() = default;

void UserChargeModel::setRate(double rate)
{
    assignField(m_rate, rate);
}

void UserChargeModel::clearData()
{
    setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::UserChargesAdd));
    // The user and the type stay: a second load on one editor keeps its owner.
    m_accountId = DB::ForeignKey();
    m_chargesCodeId = DB::ForeignKey();
    m_invoicingCompanyId = DB::ForeignKey();
    m_rate = 0;
    m_date = QDate();
    m_description.clear();
    m_negativeSettlementId.clear();
    emit dataChanged();
}

void UserChargeModel::loadExisting()
{
    setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::UserChargesEdit));
    requestRecord({.path = childPath(QStringLiteral("users"), userId(), QStringLiteral("charges"), itemId(),
                                     tr("The charge has no user."), tr("Not found!")),
                   .read = [this] { readRecord(); }});
}

void UserChargeModel::readRecord()
{
    using namespace UserChargeJson;
    m_invoicingCompanyId = recordData.value(QStringLiteral("invoicingCompanyId")).toString();
    m_chargesCodeId = recordData.value(QStringLiteral("chargesCodeId")).toString();
    m_rate = recordData.value(QStringLiteral("rate")).toDouble();
    m_date = recordData.value(QStringLiteral("date")).toDate();
    m_description = recordData.value(QStringLiteral("description")).toString();
    m_type = enumValue<ChargesTypeComboBoxListModel::Type>(recordData.value(QStringLiteral("type")));
    m_accountId = unsignedId(recordData.value(QStringLiteral("accountId")));
    m_negativeSettlementId = unsignedId(recordData.value(QStringLiteral("negativeSettlementId")));
    // A charge settled against a negative settlement stays as it was settled.
    if (!m_negativeSettlementId.isEmpty())
        setReadOnly(true);
}

void UserChargeModel::saveItem()
{
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    const QVariantMap body{
        {QStringLiteral("invoicingCompanyId"), key(m_invoicingCompanyId)},
        {QStringLiteral("chargesCodeId"), key(m_chargesCodeId)},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("userId"), key(m_userId)},
        {QStringLiteral("type"), UserChargeJson::enumKey<ChargesTypeComboBoxListModel::Type>(m_type)},
        {QStringLiteral("accountId"), key(m_accountId)},
    };
    sendChildRecord(QStringLiteral("users"), userId(), QStringLiteral("charges"), body, tr("The charge has no user."),
                    tr("The item was not loaded. Reload it before saving."));
}

#include "moc_userchargemodel.cpp"
