#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

// The rows of a combo box: a shown text, the value behind it, an optional text
// colour and extra data for the page. Editor models fill one per choice field;
// the fixed and server-filled choice lists derive from it.
class ComboBoxListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum ComboBoxRoles {
        TextRole = Qt::UserRole + 1,
        ValueRole,
        TextColorRole,
        ExtraDataRole,
    };
    Q_ENUM(ComboBoxRoles)

    explicit ComboBoxListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the text is writable.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends a row unless the name is empty or a row with the same four fields exists.
    Q_INVOKABLE void addItem(const QString &name, const QVariant &value, const QString &color = QString(),
                             const QVariant &extraData = QVariant());
    // Inserts a row at index (clamped to the list) without any test.
    Q_INVOKABLE void insertItem(int index, const QString &name, const QVariant &value,
                                const QString &color = QString(), const QVariant &extraData = QVariant());
    // Removes the first row holding value, inside a model reset.
    Q_INVOKABLE void removeItem(const QVariant &value);
    Q_INVOKABLE void clear();

    // The first row whose value is strictly equal to value, as a page script's
    // === sees it (the number 3 is not the text "3"); -1 when none is.
    Q_INVOKABLE int indexOfValue(const QVariant &value) const;

protected:
    // Subclasses may fill the rows themselves inside a model reset of their own.
    struct Item
    {
        QString name;
        QVariant value;
        QString color;
        QVariant extraData;

        bool operator==(const Item &other) const = default;
    };

    QList<Item> m_items;

    // Replaces every row inside one model reset, without addItem's tests.
    void resetItems(const QList<Item> &items);
};
