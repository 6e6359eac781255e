#pragma once

#include "gui/models/tables/tablemodel.h"

class HttpResult;

// The usage log of a shop part ("parts/<id>/log"): date, order, quantity, price and
// activity of each entry, newest first, paged here. Each stored row also holds the
// entry's order id and order type after the five shown values, so the part page
// opens the work order or stock order of a row whatever columns are hidden.
class LogTableModel : public TableModel
{
    Q_OBJECT
public:
    enum LogOrderType {
        None = 0,
        WorkOrder = 1,
        StockOrder = 2,
    };
    Q_ENUM(LogOrderType)

    explicit LogTableModel(QObject *parent = nullptr);

    QString partId() const { return m_partId; }
    // Keeps the id only when it can name a part; loads nothing.
    void setPartId(const QString &id);

    // The order of the entry shown at the view row: empty / None outside the rows;
    // -1 for a type text that names no LogOrderType.
    Q_INVOKABLE QString orderId(int row) const;
    Q_INVOKABLE LogTableModel::LogOrderType orderType(int row) const;

public slots:
    // Asks for the part's log; the rows change when the reply of the latest call arrives.
    void select() override;

private:
    void processReply(const HttpResult &result, quint64 serial);
    QVariant storedValue(int row, int index) const;

    QString m_partId;
    quint64 m_serial = 0;
};
