#pragma once

#include <QAbstractListModel>
#include <QList>

// The LTL orders a split drop delivers, each with the part of the drop's gross pay
// the dispatcher gives it (loaded with the order's maximum). Filled by the dispatch
// list that owns it; pages edit the amounts through "payUnit".
class OrderLTLPayUnitModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        OrderIdRole = Qt::UserRole + 1,
        PayUnitRole,
    };

    explicit OrderLTLPayUnitModel(QObject *parent = nullptr);
    ~OrderLTLPayUnitModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Only "payUnit" of a listed row is written; it is signalled also when unchanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    void appendRow(quint32 orderId, double payUnit);

private:
    struct Row
    {
        quint32 orderId = 0;
        double payUnit = 0;
    };
    bool hasRow(const QModelIndex &index) const;

    QList<Row> m_rows;
};

Q_DECLARE_METATYPE(OrderLTLPayUnitModel *)
