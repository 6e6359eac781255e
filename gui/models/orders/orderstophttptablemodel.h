#pragma once

#include "gui/models/tables/httptablelistmodel.h"

// The stops of the edited order ("orders/<id>/stops"), in their priority order. Shows
// a stop that is neither dispatched nor checked in as in progress or available by
// the order's status, and tells the order editor when a load changed what the
// order's route distance is computed from.
class OrderStopHttpTableModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit OrderStopHttpTableModel(QObject *parent = nullptr);
    ~OrderStopHttpTableModel() override;

    // Binds the table to an order ("<table>/<id>/stops"); another order starts a fresh
    // distance snapshot. An id that cannot name a record changes nothing.
    void setForeignKey(const QString &table, const QString &id) override;

    // OrderStopModel::Type / Status of the row's server texts; -1 for an unknown
    // text, 0 outside the loaded rows.
    Q_INVOKABLE int stopType(int row) const;
    Q_INVOKABLE int stopStatus(int row) const;
    Q_INVOKABLE uint stopLtlOrderId(int row) const;
    Q_INVOKABLE uint tenderStopId(int row) const;
    Q_INVOKABLE bool isStopCloneable(int selectedRow) const;

    // The first pickup stop; the first stop when there is none; -1 without rows.
    int firstPickupRow() const;
    bool isStopCheckedIn(int row) const;
    bool isFirstPickupCheckedIn() const;
    bool isCheckedInAfterFirstPickup() const;

public slots:
    // Loads the stops of an order in this status (an OrderModel::Status).
    void selectData(int orderStatus);

signals:
    void updateDistanceRequired(bool required);

protected:
    QList<QPair<QString, Qt::SortOrder>> extraSortItems() const override;
    QStringList extraFields() const override;

private:
    void onRowsLoaded();
    void normaliseStatuses();
    void checkDistanceInputs();
    bool validRow(int row) const { return row >= 0 && row < m_storedRows.size(); }

    int m_orderStatus = 0;
    QVariantList m_distanceInputs;
    bool m_distanceInputsTaken = false;
};
