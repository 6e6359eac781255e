#pragma once

#include "gui/models/tables/tablemodel.h"

#include <QHash>

// A table of the items a payee's next settlement would hold (charges, fuel-card
// transactions, express codes, tolls, orders) that remembers, per row id, the
// server's skip mark: an item paid outside the settlement is listed greyed with a
// tool tip. Checking a marked row takes the item in after all, and drops the mark.
class SettlementItemsListModel : public TableModel
{
    Q_OBJECT
public:
    // The values of an item's "settlementSkipped"; every one but NoSkip greys the row.
    enum SettlementSkipMark { NoSkip = 0, Paid = 1, Hidden = 2 };
    Q_ENUM(SettlementSkipMark)

    // One row of a fill: its values, the server's skip mark, its check mark and, for
    // the orders table, why the order shows in red.
    struct Item
    {
        QList<QVariant> values;
        int mark = NoSkip;
        bool checked = false;
        bool notBilled = false;
        bool onHold = false;
        QString holdReason;
    };

    explicit SettlementItemsListModel(QObject *parent = nullptr);

    // Stores the mark under the row's id (its first value as a number), then adds
    // the row at its place in the sort; returns the row's index.
    int addRow(const QList<QVariant> &values, int mark);
    // Replaces every row in one reset, sorted as the table is: what clear(), then
    // addRow and setChecked for each item in turn leave, without a signal per row
    // (a checked item loses its mark).
    void setItems(QList<Item> items);
    Q_INVOKABLE bool isHidden(int id) const;

    Q_INVOKABLE QString rowColor(int row) const override;
    Q_INVOKABLE QString rowToolTip(int row) const override;
    Q_INVOKABLE void setChecked(int row, bool checked) override;

public slots:
    void clear() override;

protected:
    // The per-row states besides the marks: dropped by clear() and setItems(), kept
    // for each item of setItems() (the orders table's red reasons).
    virtual void dropItemStates() {}
    virtual void keepItemState(int, const Item &) {}
    // The grey of a row marked as paid.
    static const QString kMarkedColor;
    // The id of a stored row; 0 outside the rows.
    int idAt(int row) const;
    // Whether the stored row's id carries a mark other than NoSkip.
    bool isMarked(int row) const;

private:
    QHash<int, quint8> m_skipMarks;
};
