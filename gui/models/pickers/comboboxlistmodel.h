#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

// The rows of a combo box: a shown name, the value behind it, an optional colour and
// extra data for the page.
class ComboBoxListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        ValueRole,
        ColorRole,
        ExtraDataRole,
    };
    Q_ENUM(Roles)

    explicit ComboBoxListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends a row unless the name is empty or the same row exists already.
    Q_INVOKABLE void addItem(const QString &name, const QVariant &value, const QString &color = QString(),
                             const QVariant &extraData = QVariant());
    Q_INVOKABLE void clear();

private:
    struct Item
    {
        QString name;
        QVariant value;
        QString color;
        QVariant extraData;

        bool operator==(const Item &other) const = default;
    };

    QList<Item> m_items;
};
