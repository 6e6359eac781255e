#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>

class HttpResult;

// One stop the server offers for roll-back.
struct RollBackStop
{
    QString name;
    QString info;
    QDateTime realDateFrom;
    uint id = 0;
    uint ltlOrderId = 0;
    bool dispatched = false;
    bool checked = false;
    bool checkable = false;
};

// The stops of an order that can be rolled back ("orders/<id>/stops/prepare-rollback").
// The ticked rows form one run from the first checkable row; a save rolls them back
// one request at a time, in list order, and stops at the first unticked row or failure.
class OrderRollBackListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged)
public:
    enum OrderRollBackListRoles {
        NameRole = Qt::UserRole + 1,
        InfoRole,
        DispatchedRole,
        CheckedRole,
        CheckableRole,
    };
    Q_ENUM(OrderRollBackListRoles)

    explicit OrderRollBackListModel(QObject *parent = nullptr);
    ~OrderRollBackListModel() override;

    bool processing() const { return m_processing; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void load(uint orderId);
    Q_INVOKABLE void save();

signals:
    void processingChanged();
    void loaded(const QString &errorText = QString());
    void saved(uint savedCount, const QString &errorText = QString());

private:
    void applyLoad(const HttpResult &result);
    void rollBackStep();
    void applyRollBack(const HttpResult &result);
    void finishSave(const QString &errorText);
    void setProcessing(bool value);
    int firstCheckable() const;

    uint m_orderId = 0;
    bool m_processing = false;
    QList<RollBackStop> m_rollBackStops;
    int m_rollBackIndex = -1;
    uint m_savedCount = 0;
};
