#pragma once

#include "core/network/httpresult.h"

#include <QAbstractListModel>
#include <QList>

// The matches of the menu bar's search box: GET "main/search" with "s", each
// row "<kind>, <text>, ID: <id>" with the editor's table name and the id; no
// match gives the one row "Opps!! There are no result found.", a failure one
// row with its error text.
// A search runs inside one model reset; a newer search or clear() closes it
// and the older reply is dropped by its serial.
class GlobalSearchModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int minSearchTextLength READ minSearchTextLength CONSTANT)
    Q_PROPERTY(bool processing READ processing WRITE setProcessing NOTIFY processingChanged)
public:
    enum Roles { TextRole = Qt::UserRole + 1, TableRole, ItemIdRole };
    Q_ENUM(Roles)

    struct SearchItem
    {
        QString id;
        QString text;
        QString table;
    };

    explicit GlobalSearchModel(QObject *parent = nullptr);

    int minSearchTextLength() const { return m_minSearchTextLength; }
    bool processing() const { return m_processing; }
    void setProcessing(bool processing);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether text is searched: at least minSearchTextLength characters, or ASCII digits alone.
    bool accepts(const QString &text) const;
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void clear();

    // The rows of a reply ("%1, %3ID: %2"), or the one row of no result or of the error.
    static QList<SearchItem> rowsOf(const HttpResult &result);

signals:
    void processingChanged();

private:
    void endOpenReset();

    const int m_minSearchTextLength = 3;
    QList<SearchItem> m_rows;
    bool m_processing = false;
    bool m_resetOpen = false;
    quint64 m_serial = 0;
};
