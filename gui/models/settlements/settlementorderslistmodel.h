#pragma once

#include "gui/models/settlements/settlementitemslistmodel.h"

#include <QHash>

// The movements (orders) table of a driver's preparation: besides the skip mark it
// shows, in red with the reason, an order that is not billed yet or is on hold.
class SettlementOrdersListModel : public SettlementItemsListModel
{
    Q_OBJECT
public:
    explicit SettlementOrdersListModel(QObject *parent = nullptr);

    int addRow(const QList<QVariant> &values, int mark, bool notBilled, bool onHold, const QString &holdReason);

    Q_INVOKABLE QString rowColor(int row) const override;
    Q_INVOKABLE QString rowToolTip(int row) const override;

protected:
    void dropItemStates() override;
    void keepItemState(int id, const Item &item) override;

private:
    QHash<int, bool> m_notBilled;
    QHash<int, QString> m_holdReasons;
};
