#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QModelIndexList>
#include <QSet>
#include <QString>
#include <QStringList>

// One checkable list of the QuickBooks page: the records of one kind to export
// or import, each with the QuickBooks id it is linked to (empty: new). Counts new
// and existing rows, all and selected, and gives the page a label and whether
// the list can be picked from for the process type chosen.
class QuickBooksItemsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(bool selectable READ selectable NOTIFY labelChanged)

public:
    enum ItemRoles { NameRole = Qt::UserRole + 1, SelectedRole, QBListIdRole };

    struct QuickBooksItem
    {
        QString id;
        QString name;
        QString qbListId;
        bool selected = true;
    };

    // modelType: 0 export of new and existing records, 1 export of new records
    // only, 2 import, 3 invoices not paid yet.
    explicit QuickBooksItemsModel(int modelType, QObject *parent = nullptr);

    QString label() const { return m_label; }
    bool selectable() const { return m_selectable; }
    int modelType() const { return m_modelType; }
    IQBProcessor::Type type() const { return m_type; }
    int newCount() const { return m_newCount; }
    int newSelectedCount() const { return m_newSelectedCount; }
    int existingCount() const { return m_existingCount; }
    int existingSelectedCount() const { return m_existingSelectedCount; }

    // Appends a selected row.
    void addItem(const QString &id, const QString &name, const QString &qbListId);
    // Appends the rows, selected, in one insertion (a whole list reply).
    void addItems(const QList<QuickBooksItem> &items);
    // Removes every row; the remembered selection and the type stay.
    void clear();
    // Remembers the row count and the ids of the selected rows, for a reload.
    void rememberSelection();
    // After a reload: when something was unselected before, exactly the rows
    // remembered as selected are selected; otherwise rows keep their selection.
    void restoreSelection();

    Q_INVOKABLE void setType(uint type);
    // Selects every row of the kind type takes, or clears them all when the first
    // of them is selected.
    Q_INVOKABLE void checkAll(int type);
    Q_INVOKABLE virtual void setCheckedRange(const QModelIndexList &indexes, bool checked);

    // Ids of the selected rows of the kind type takes, in row order (exports).
    QStringList selectedIds(IQBProcessor::Type type) const;
    // Id to QuickBooks id of the linked rows type takes (imports): New and All
    // every linked row, Existing and CompleteOrder the selected linked rows.
    QMap<QString, QString> selectedListIds(IQBProcessor::Type type) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateLabel();

signals:
    void labelChanged();

private:
    // Whether a row of that link state is of the kind type takes.
    static bool matches(int type, bool linked);

    QList<QuickBooksItem> m_items;
    int m_modelType = 0;
    IQBProcessor::Type m_type = IQBProcessor::None;
    int m_newCount = 0;
    int m_newSelectedCount = 0;
    int m_existingCount = 0;
    int m_existingSelectedCount = 0;
    int m_rememberedRowCount = 0;
    QSet<QString> m_rememberedIds;
    QString m_label;
    bool m_selectable = false;
};
