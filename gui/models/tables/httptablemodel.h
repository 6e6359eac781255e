#pragma once

#include "core/network/httpresult.h"
#include "gui/models/tables/tablemodel.h"

#include <QPointer>
#include <QStringList>

class HttpRequest;

// A table whose rows come from one server resource path. Each model keeps one
// request and reuses it; a select asked for while it is busy is remembered once
// and sent after the reply. A reply for a path the table no longer has is dropped.
class HttpTableModel : public TableModel
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QStringList idList READ idList)
public:
    // Takes the request (as a child when it has no parent) and listens to its replies.
    HttpTableModel(const QString &tableName, HttpRequest *request, QObject *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QStringList idList() const;
    QString parentId() const { return m_parentId; }
    // The record whose counters the table's selects refresh, when it is no part of the path.
    void setParentId(const QString &id) { m_parentId = id; }
    void setFieldList(const QStringList &fields) { m_fieldList = fields; }

    Q_INVOKABLE int rowCount(const QModelIndex &parent) const override;
    Q_INVOKABLE int rowCount() const { return rowCount(QModelIndex()); }
    // The parent id as an unsigned number; 0 when it is not one.
    Q_INVOKABLE uint foreignKeyId() const;
    void clearPath();

    // Binds a child table to its parent record; the base does nothing.
    virtual void setForeignKey(const QString &table, const QString &id);
    // A select was asked for after the rows just loaded were requested (it waits
    // or is under way): those rows are already older than what the caller wants.
    bool newerListAsked() const;

public slots:
    void select() override;

protected slots:
    virtual void processList(HttpResult result);

signals:
    void rowsLoaded();
    void startLoading();
    void showFile(QString fileName, QByteArray fileData);
    void fileAdded(uint id);
    void pathChanged();
    void removed(QString id);

protected:
    // Whether a reply sent for requestPath still belongs to this table.
    bool isCurrentPath(const QString &requestPath) const { return requestPath == m_path && !m_path.isEmpty(); }

    QPointer<HttpRequest> m_request;
    QString m_path;
    QString m_requestPath;
    QString m_parentId;
    QStringList m_fieldList;
    bool m_pending = false;
};
