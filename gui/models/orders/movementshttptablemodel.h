#pragma once

#include "gui/models/tables/httptablelistmodel.h"

#include <QMap>

// The movements of the edited order ("orders/<id>/movements"): the legs a truck or a
// carrier drives, in their priority order. Answers the order page's questions about
// one leg and tells the order editor when a load changed what the order's route
// distance is computed from.
class MovementsHttpTableModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit MovementsHttpTableModel(QObject *parent = nullptr);
    ~MovementsHttpTableModel() override;

    // Binds the table to an order ("<table>/<id>/movements"); another order starts a
    // fresh distance snapshot. An id that cannot name a record changes nothing.
    void setForeignKey(const QString &table, const QString &id) override;

    // Outside the loaded rows: 0 or false.
    Q_INVOKABLE uint movementTruckId(int row) const;
    Q_INVOKABLE uint movementGeneralOrderId(int row) const;
    Q_INVOKABLE double movementDistance(int row) const;
    Q_INVOKABLE bool isEditableMovement(int row) const;
    // Whether the leg is driven loaded (the server's status text "Loaded").
    Q_INVOKABLE bool isLoadedMovement(int row) const;
    // Whether an empty move ends at this leg: the last leg, one before a loaded leg,
    // or one before another truck's leg. False for the first leg.
    Q_INVOKABLE bool isLastEmptyMove(int row) const;
    double totalPayUnits() const;

signals:
    void updateDistanceRequired(bool required);

protected:
    QList<QPair<QString, Qt::SortOrder>> extraSortItems() const override;
    QStringList extraFields() const override;

private:
    void onRowsLoaded();
    bool validRow(int row) const { return row >= 0 && row < m_storedRows.size(); }

    QMap<QString, QVariantList> m_distanceInputs;
    bool m_distanceInputsTaken = false;
};
