#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/tables/tablemodel.h"

class HttpResult;

// The movements (orders) one settlement pays ("settlements/<id>/orders"), paged here.
// The settlement editor installs the column set; each stored row holds 17 values:
// id, orderId, loadNumber, status, invoicingCompany, truck, type, location,
// locationEnd, startDate, endDate, rate, distance, payUnit, payMethodName, paycheck,
// secondDriver.
class OrdersTableModel : public TableModel
{
    Q_OBJECT
public:
    // An owner settlement lists the orders of its paired settlement.
    OrdersTableModel(const QString &settlementId, const QString &pairedSettlementId, const QString &driverId,
                     bool ownerSettlement, double payToOwnerValue, QObject *parent = nullptr);

public slots:
    // Asks for the orders; the rows change when the reply of the latest call arrives.
    void select() override;

private:
    void processReply(const HttpResult &result, quint64 serial);

    DB::ForeignKey m_settlementId;
    DB::ForeignKey m_pairedSettlementId;
    DB::ForeignKey m_driverId;
    bool m_ownerSettlement;
    double m_payToOwnerValue;
    quint64 m_serial = 0;
};
