#include "gui/models/settlements/settlementspagemediator.h"

#include "core/network/httpscheduler.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/settlements/settlementscarrierslistmodel.h"
#include "gui/models/settlements/settlementsdriverslistmodel.h"
#include "gui/models/settlements/settlementsinterface.h"
#include "gui/models/settlements/settlementsstafflistmodel.h"

#include <algorithm>
#include <memory>
#include <utility>

SettlementsPageMediator::SettlementsPageMediator(QObject *parent)
    : QObject(parent)
    , m_typeModel(new ComboBoxListModel(this))
{
    m_typeModel->addItem(tr("Driver"), SettlementModel::DriverSettlement, QString(), QVariant());
    m_typeModel->addItem(tr("Carrier"), SettlementModel::CarrierSettlement, QString(), QVariant());
    m_typeModel->addItem(tr("Staff"), SettlementModel::StaffSettlement, QString(), QVariant());
    m_lists.insert(SettlementModel::DriverSettlement, new SettlementsDriversListModel(this));
    m_lists.insert(SettlementModel::CarrierSettlement, new SettlementsCarriersListModel(this));
    m_lists.insert(SettlementModel::StaffSettlement, new SettlementsStaffListModel(this));

    m_headerText.setBinding([this] {
        switch (m_settlementType.value()) {
        case SettlementModel::DriverSettlement: return tr("Driver");
        case SettlementModel::CarrierSettlement: return tr("Carrier");
        case SettlementModel::StaffSettlement: return tr("Staff");
        }
        return QString();
    });
    m_selectedListModel.setBinding([this]() -> SettlementsItemsListModel * {
        const int type = m_settlementType.value();
        const QPointer<SettlementsItemsListModel> list =
            m_lists.contains(type) ? m_lists.value(type) : m_lists.value(SettlementModel::DriverSettlement);
        return list.data();
    });
    m_totalLabel.setBinding([this] {
        switch (m_settlementType.value()) {
        case SettlementModel::DriverSettlement: return tr("Approved Drivers:");
        case SettlementModel::StaffSettlement: return tr("Approved Staff:");
        default: return QString();
        }
    });
}

SettlementsPageMediator::~SettlementsPageMediator()
{
    stopWaiting();
    disconnect(m_itemModelGone);
}

void SettlementsPageMediator::setSettlementType(SettlementModel::SettlementType type)
{
    if (m_settlementType.value() == type)
        return;
    m_settlementType = type;
}

void SettlementsPageMediator::setSelectedListModel(SettlementsItemsListModel *model)
{
    if (m_selectedListModel.value() == model)
        return;
    m_selectedListModel = model;
}

void SettlementsPageMediator::setSelectedItemId(const QString &id)
{
    if (m_selectedItemId.value() == id)
        return;
    m_selectedItemId = id;
}

void SettlementsPageMediator::setSelectedItemModel(QObject *model)
{
    // The page's own choice comes instead of a payee's model still waiting.
    stopWaiting();
    holdItemModel(model);
    m_formers.clear();
}

void SettlementsPageMediator::holdItemModel(QObject *model)
{
    if (m_selectedItemModel.value() == model)
        return;
    disconnect(m_itemModelGone);
    if (model) {
        m_itemModelGone = connect(model, &QObject::destroyed, this, [this] {
            disconnect(m_itemModelGone);
            m_selectedItemModel = nullptr;
        });
    }
    m_selectedItemModel = model;
}

int SettlementsPageMediator::itemRow(const QString &itemId) const
{
    const SettlementsItemsListModel *list = m_selectedListModel.value();
    return list ? list->itemIds().indexOf(itemId) : -1;
}

void SettlementsPageMediator::reloadItemModel(const QString &itemId)
{
    const int row = itemRow(itemId);
    if (row >= 0)
        m_selectedListModel.value()->createItemModel(row);
}

void SettlementsPageMediator::selectItem(const QString &itemId)
{
    const int row = itemRow(itemId);
    if (row < 0)
        return;
    SettlementsItemsListModel *list = m_selectedListModel.value();
    // The payee's former model (possibly the one shown) lives until the page lets go of it.
    if (std::unique_ptr<QObject> former = list->renewItemModel(row)) {
        // The oldest not shown goes first when the page has not let go of them for a while.
        if (m_formers.size() >= std::size_t(kKeptFormers)) {
            const auto oldest = std::find_if(m_formers.begin(), m_formers.end(), [this](const std::unique_ptr<QObject> &kept) {
                return kept.get() != m_selectedItemModel.value();
            });
            if (oldest != m_formers.end())
                m_formers.erase(oldest);
        }
        m_formers.push_back(std::move(former));
    }
    auto *model = qobject_cast<SettlementsInterface *>(list->itemModel(itemId));
    stopWaiting();
    if (model)
        model->select();
    // Taking a loading model up rebinds the page's tables, and every table answered
    // then refills on the GUI thread while the rest are still coming in, holding their
    // answers back. Taken up loaded, the page rebinds once; a slow load is shown
    // loading from the deadline on.
    if (!model || !model->loading()) {
        setSelectedItemModel(model);
        return;
    }
    m_waiting = model;
    m_waitingLoaded = connect(model, &SettlementsInterface::selected, this, &SettlementsPageMediator::takeUpWaiting);
    m_waitingDeadline = HttpScheduler::instance()->start(kTakeUpDeadlineMs, this, [this] {
        m_waitingDeadline = 0;
        takeUpWaiting();
    });
    m_itemWaiting = true;
    emit selectedItemWaitingChanged();
}

void SettlementsPageMediator::takeUpWaiting()
{
    // Held first: the page never sees the wait ended with the former model still shown.
    if (const QPointer<SettlementsInterface> model = m_waiting)
        holdItemModel(model);
    stopWaiting();
}

void SettlementsPageMediator::releaseFormerModels()
{
    // The one the page still shows (a payee's former model while his new one
    // loads) stays.
    std::erase_if(m_formers, [this](const std::unique_ptr<QObject> &former) {
        return former.get() != m_selectedItemModel.value();
    });
}

void SettlementsPageMediator::stopWaiting()
{
    disconnect(m_waitingLoaded);
    if (m_waitingDeadline != 0)
        HttpScheduler::instance()->stop(std::exchange(m_waitingDeadline, 0));
    m_waiting = nullptr;
    if (std::exchange(m_itemWaiting, false))
        emit selectedItemWaitingChanged();
}

#include "moc_settlementspagemediator.cpp"
