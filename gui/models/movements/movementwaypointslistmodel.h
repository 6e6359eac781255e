#pragma once

#include <QSortFilterProxyModel>

// The stops of a movement's locations (the checked rows), each with the miles to
// the next stop: the "distance" of the rows after it up to and including that stop.
class MovementWaypointsListModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MovementWaypointsListModel(QObject *parent);
    ~MovementWaypointsListModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
