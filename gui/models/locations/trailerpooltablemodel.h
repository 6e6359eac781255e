#pragma once

#include "gui/models/tables/tablemodel.h"

class HttpResult;

// The trailers standing at one location ("locations/<id>/trailer-pool"): trailer,
// truck, drop date, days idle, driver, coordinator, the user who dropped it, the
// order and the trailer type. Each stored row holds, after those nine values, the
// ids of the trailer, truck, driver and order, so the location page opens the
// record behind a cell whatever columns are shown. The location editor installs
// the columns and sets the location.
class TrailerPoolTableModel : public TableModel
{
    Q_OBJECT

public:
    explicit TrailerPoolTableModel(QObject *parent = nullptr);

    quint32 locationId() const { return m_locationId; }
    // 0: no location (a new one); select() then asks for nothing.
    void setLocationId(quint32 id) { m_locationId = id; }

    // The ids behind the view row; 0 outside the rows or when the entry has none.
    Q_INVOKABLE int trailerId(int row) const;
    Q_INVOKABLE int truckId(int row) const;
    Q_INVOKABLE int driverId(int row) const;
    Q_INVOKABLE int orderId(int row) const;

public slots:
    // Asks for the location's pool; the rows change when the reply of the latest
    // call arrives. A failure keeps the rows and emits error().
    void select() override;

private:
    void processReply(const HttpResult &result, quint64 serial);
    int storedId(int row, int offset) const;

    quint32 m_locationId = 0;
    quint64 m_serial = 0;
};
