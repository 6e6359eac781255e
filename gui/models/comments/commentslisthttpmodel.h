#pragma once

#include "gui/models/tables/httptablelistmodel.h"

class ColumnsModel;

// The comments tab of a record: its comments ("<collection>/<id>/comments"),
// newest first, each row with its author's id besides the shown columns.
class CommentsListHttpModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit CommentsListHttpModel(const QString &tableName, QObject *parent = nullptr);

    // The owning editor's column set: sorted by "id" descending, 25 rows a page.
    void initColumns(ColumnsModel *columns);
    // A valid parent id binds the table to "<table>/<id>/comments"; any other changes nothing.
    void setForeignKey(const QString &table, const QString &id) override;

    // Deletes the comment and reloads; an id that names no comment sends nothing.
    Q_INVOKABLE void deleteComment(const QString &id);
    // The row's author; 0 outside the loaded rows.
    Q_INVOKABLE int createdById(int row) const;
    // Whether the row's comment is an alert pop-up; never in this table.
    Q_INVOKABLE virtual bool popupAlert(int row) const;

protected:
    QStringList extraFields() const override;
    // Extra field n of a loaded row as a flag; false outside the loaded rows.
    bool extraFlag(int row, int n) const;
    // Extra field n of the first loaded row as a number; 0 without rows or for no number.
    double firstRowNumber(int n) const;
};
