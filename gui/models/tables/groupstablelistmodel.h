#pragma once

#include "gui/models/tables/httptablelistmodel.h"

// The driver and truck group lists. Deleting a group asks first: removeRow fetches
// how many members the group still has ("<path>/<id>/delete-warning") and emits
// confirmDeleteRequested with the text to confirm; only confirmDelete() deletes.
class GroupsTableListModel : public HttpTableListModel
{
    Q_OBJECT

public:
    // memberKind: the members' singular word in the warning ("driver", "truck").
    GroupsTableListModel(const QString &tableName, const QString &memberKind, QObject *parent = nullptr);

    QString memberKind() const { return m_memberKind; }
    // The group waiting for confirmation; empty when none.
    QString pendingDeleteId() const { return m_pendingDeleteId; }

    // Asks for the delete warning of the row's group; ids that cannot name a
    // record send nothing.
    Q_INVOKABLE void removeRow(int row, const QModelIndex &parent) override;
    // The pages' form: the meta-object of this class would otherwise offer only the one above.
    Q_INVOKABLE void removeRow(int row) { removeRow(row, QModelIndex()); }
    // Deletes the group of the last warning, once.
    Q_INVOKABLE void confirmDelete();

signals:
    void confirmDeleteRequested(QString message);

private:
    void processWarning(const QString &id, const HttpResult &result);
    void processDelete(const QString &id, const HttpResult &result);

    QString m_memberKind;
    QString m_pendingDeleteId;
};
