#include "gui/models/settlements/settlementsstafflistmodel.h"

#include "gui/models/settlements/settlementsstaffmodel.h"

#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"

#include <QLocale>

#include <cmath>

SettlementsStaffListModel::SettlementsStaffListModel(QObject *parent)
    : SettlementsItemsListModel(parent)
{
    m_settlementType = 2;
    connect(this, &QAbstractItemModel::modelReset, this, &SettlementsStaffListModel::calcTotal);
    connect(this, &SettlementsItemsListModel::filterChanged, this, &SettlementsStaffListModel::calcTotal);
    connect(this, &SettlementsItemsListModel::approved, this, &SettlementsStaffListModel::calcTotal);
}

void SettlementsStaffListModel::setTotal(const QString &total)
{
    if (m_total == total)
        return;
    m_total = total;
    emit totalChanged();
}

void SettlementsStaffListModel::setCheckedItems(qulonglong count)
{
    if (m_checkedItems == count)
        return;
    m_checkedItems = count;
    emit checkedStaffCountChanged();
}

void SettlementsStaffListModel::appendStaff(const QString &id, const QString &name, bool approved, double flatPayment)
{
    Item item;
    item.id = id;
    item.text = name;
    item.checked = approved;
    m_items.append(item);
    if (approved)
        calcTotal();
    m_flatPayments.insert(id, flatPayment);
}

void SettlementsStaffListModel::addAll()
{
    clearEverything();
    requestList(QStringLiteral("settlements/staff-list"), {}, [this](const ReplyRow &row) {
        appendStaff(row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("name")).toString(),
                    row.value(QStringLiteral("settlementApproved")).toBool(),
                    row.value(QStringLiteral("flatPayment")).toDouble());
    });
}

void SettlementsStaffListModel::addItem(const QString &id, const QString &name, bool settlementApproved, double payValue)
{
    bool number = false;
    const qulonglong value = id.toULongLong(&number);
    if (!number || value == 0 || rowOf(id) >= 0)
        return;
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    appendStaff(id, name, settlementApproved, payValue);
    endInsertRows();
}

double SettlementsStaffListModel::staffFlatPayment(const QString &userId) const
{
    return m_flatPayments.value(userId);
}

void SettlementsStaffListModel::updatePaycheckMap(const QString &userId, double value)
{
    if (std::abs(value) <= 1e-12)
        return;
    m_paychecks.insert(userId, value);
    calcTotal();
}

void SettlementsStaffListModel::calcTotal()
{
    const QStringList ids = checkedIds();
    const quint64 serial = ++m_totalSerial;
    if (ids.isEmpty()) {
        if (m_items.isEmpty())
            m_paychecks.clear();
        setTotal(MoneyConverter::money2String(0, QLocale().currencySymbol(), 2));
        setCheckedItems(0);
        return;
    }
    QVariantList paychecks;
    for (auto it = m_paychecks.cbegin(); it != m_paychecks.cend(); ++it)
        paychecks.append(QVariantMap{{QStringLiteral("id"), it.key().toLongLong()}, {QStringLiteral("value"), it.value()}});
    const QDate cutoff = cutoffDate();
    const HttpParams body{{QStringLiteral("cutoffDate"), cutoff.isValid() ? QVariant(cutoff.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()},
                          {QStringLiteral("ids"), ids},
                          {QStringLiteral("invoicingCompanyId"), QVariant::fromValue(DB::ForeignKey(invoicingCompanyId()))},
                          {QStringLiteral("manualPaychecks"), paychecks},
                          {QStringLiteral("type"), m_settlementType}};
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    const qulonglong count = qulonglong(ids.size());
    connect(request, &HttpRequest::finished, this, [this, serial, count](const HttpResult &result) {
        if (serial != m_totalSerial)
            return;
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        setTotal(MoneyConverter::money2String(result.firstRow().value(QStringLiteral("total")).toDouble(),
                                              QLocale().currencySymbol(), 2));
        setCheckedItems(count);
    });
    request->post(QStringLiteral("settlements/totals"), body);
}

void SettlementsStaffListModel::refresh(int currentIndex)
{
    refreshRows(currentIndex, QStringLiteral("users"),
                {QStringLiteral("id"), QStringLiteral("settlementApproved"), QStringLiteral("name"), QStringLiteral("flatPayment")},
                {}, [this](const ReplyRow &row) {
                    Item item;
                    item.id = row.value(QStringLiteral("id")).toString();
                    item.text = row.value(QStringLiteral("name")).toString();
                    item.checked = row.value(QStringLiteral("settlementApproved")).toBool();
                    overwriteRows(item);
                    m_flatPayments.insert(item.id, row.value(QStringLiteral("flatPayment")).toDouble());
                    return item.id;
                });
}

SettlementsInterface *SettlementsStaffListModel::makeItemModel(const QString &id)
{
    return new SettlementsStaffModel(id, this);
}

#include "moc_settlementsstafflistmodel.cpp"
