#pragma once

#include "gui/models/settlements/settlementmodel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>

#include <memory>
#include <vector>

class ComboBoxListModel;
class SettlementsInterface;
class SettlementsItemsListModel;

// The entry object of the settlement-generation page: owns the drivers,
// carriers and staff lists, derives from the chosen settlement type the list
// shown, its header and the approved-count caption, and holds the page's
// selection (payee id and preparation model).
class SettlementsPageMediator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(SettlementModel::SettlementType settlementType READ settlementType WRITE setSettlementType
                   NOTIFY settlementTypeChanged BINDABLE bindableSettlementType)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged BINDABLE bindableHeaderText)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY totalLabelChanged BINDABLE bindableTotalLabel)
    Q_PROPERTY(SettlementsItemsListModel *selectedListModel READ selectedListModel WRITE setSelectedListModel
                   NOTIFY selectedListModelChanged BINDABLE bindableSelectedListModel)
    Q_PROPERTY(QString selectedItemId READ selectedItemId WRITE setSelectedItemId NOTIFY selectedItemIdChanged
                   BINDABLE bindableSelectedItemId)
    Q_PROPERTY(QObject *selectedItemModel READ selectedItemModel WRITE setSelectedItemModel
                   NOTIFY selectedItemModelChanged BINDABLE bindableSelectedItemModel)
    // The selected payee's fresh model loads and the page does not hold it yet: what
    // the page shows is not that payee's preparation.
    Q_PROPERTY(bool selectedItemWaiting READ selectedItemWaiting NOTIFY selectedItemWaitingChanged)

public:
    explicit SettlementsPageMediator(QObject *parent = nullptr);
    ~SettlementsPageMediator() override;

    ComboBoxListModel *typeModel() const { return m_typeModel; }
    SettlementModel::SettlementType settlementType() const { return m_settlementType; }
    void setSettlementType(SettlementModel::SettlementType type);
    QBindable<SettlementModel::SettlementType> bindableSettlementType() { return &m_settlementType; }
    QString headerText() const { return m_headerText; }
    QBindable<QString> bindableHeaderText() { return &m_headerText; }
    QString totalLabel() const { return m_totalLabel; }
    QBindable<QString> bindableTotalLabel() { return &m_totalLabel; }
    SettlementsItemsListModel *selectedListModel() const { return m_selectedListModel; }
    void setSelectedListModel(SettlementsItemsListModel *model);
    QBindable<SettlementsItemsListModel *> bindableSelectedListModel() { return &m_selectedListModel; }
    QString selectedItemId() const { return m_selectedItemId; }
    void setSelectedItemId(const QString &id);
    QBindable<QString> bindableSelectedItemId() { return &m_selectedItemId; }
    QObject *selectedItemModel() const { return m_selectedItemModel; }
    // A model destroyed later (a reload, a cancel) reads as null again, with the signal.
    void setSelectedItemModel(QObject *model);
    QBindable<QObject *> bindableSelectedItemModel() { return &m_selectedItemModel; }
    bool selectedItemWaiting() const { return m_itemWaiting; }

    // Makes a fresh preparation model for the payee of the shown list.
    Q_INVOKABLE void reloadItemModel(const QString &itemId);
    // Makes the payee of the shown list the selected one with a fresh preparation
    // model, loading: the page takes it up once it has loaded (at the latest after
    // kTakeUpDeadlineMs, still loading then), and the payee's former model stays at
    // least until the page holds the new one (the tables pass from one to the other
    // without showing none between).
    Q_INVOKABLE void selectItem(const QString &itemId);
    static constexpr int kTakeUpDeadlineMs = 50;
    // The page has let go of the former models (its hidden tables' headers showed
    // their columns until refilled): they go now. At most kKeptFormers stay meanwhile.
    Q_INVOKABLE void releaseFormerModels();
    static constexpr int kKeptFormers = 4;

    // The lists by settlement type.
    SettlementsItemsListModel *list(int type) const { return m_lists.value(type); }

signals:
    void settlementTypeChanged();
    void headerTextChanged();
    void totalLabelChanged();
    void selectedListModelChanged();
    void selectedItemIdChanged();
    void selectedItemModelChanged();
    void selectedItemWaitingChanged();
    void showError(QString errorText);

private:
    // The row of the item in the chosen list, -1 without a list or such an item.
    int itemRow(const QString &itemId) const;
    // The model the page holds, without a change to the waiting one.
    void holdItemModel(QObject *model);
    // The page takes up the selected payee's model that waited for its loads.
    void takeUpWaiting();
    void stopWaiting();
    ComboBoxListModel *m_typeModel = nullptr;
    QHash<int, QPointer<SettlementsItemsListModel>> m_lists;
    QMetaObject::Connection m_itemModelGone;
    // The selected payee's model while it loads, and the page's deadline for it.
    QPointer<SettlementsInterface> m_waiting;
    QMetaObject::Connection m_waitingLoaded;
    quint64 m_waitingDeadline = 0;
    bool m_itemWaiting = false;
    // The selected payees' former models, kept until the page lets go of them (or
    // chooses a model itself).
    std::vector<std::unique_ptr<QObject>> m_formers;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettlementsPageMediator, SettlementModel::SettlementType, m_settlementType,
                                         SettlementModel::DriverSettlement, &SettlementsPageMediator::settlementTypeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettlementsPageMediator, SettlementsItemsListModel *, m_selectedListModel,
                               &SettlementsPageMediator::selectedListModelChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettlementsPageMediator, QObject *, m_selectedItemModel,
                               &SettlementsPageMediator::selectedItemModelChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettlementsPageMediator, QString, m_headerText, &SettlementsPageMediator::headerTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettlementsPageMediator, QString, m_totalLabel, &SettlementsPageMediator::totalLabelChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettlementsPageMediator, QString, m_selectedItemId,
                               &SettlementsPageMediator::selectedItemIdChanged)
};
