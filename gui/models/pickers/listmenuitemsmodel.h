#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// The checkable rows of list menus and side panels: id, text, a second text, a
// value, a check mark, a counter and optionally a model object per row. Subclasses
// fill the rows through the virtual operations; the base leaves adding empty.
class ListMenuItemsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum ListMenuItemsModelRoles {
        TextRole = Qt::UserRole + 1,
        ExtraTextRole,
        IdRole,
        CheckedRole,
        CounterRole,
        ValueRole,
    };
    Q_ENUM(ListMenuItemsModelRoles)

    explicit ListMenuItemsModel(QObject *parent = nullptr);
    ~ListMenuItemsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the extra text is writable.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // False, with nothing announced, unless the whole range lies inside the list.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool remove(int row) { return removeRows(row, 1); }
    // The model object of the first row with that id; null when there is none.
    Q_INVOKABLE QObject *itemModel(const QString &id) const;
    // Drops every row inside one reset (none when empty); row models are deleted later.
    Q_INVOKABLE virtual void clearEverything();

    Q_INVOKABLE virtual void addItem(const QString &id);
    Q_INVOKABLE virtual void addAll();
    Q_INVOKABLE virtual void check(const QString &id);
    Q_INVOKABLE virtual void uncheck(const QString &id);
    // One dataChanged per row.
    Q_INVOKABLE virtual void checkAll();
    Q_INVOKABLE virtual void uncheckAll();
    virtual void createItemModel(int row);

    QStringList checkedIds() const;
    QStringList itemIds() const;

signals:
    void error(QString errorString);

protected:
    struct Item
    {
        QString id;
        QString text;
        QString extraText;
        QVariant value;
        bool checked = false;
        // A second mark the base only stores; subclasses give it their own meaning.
        bool flag = false;
        int counter = 0;
        QPointer<QObject> itemModel;
    };

    // Appends one row, announced as one inserted row.
    void appendItem(const Item &item);
    int rowOf(const QString &id) const;
    void setChecked(int row, bool checked);

    QList<Item> m_items;
};
