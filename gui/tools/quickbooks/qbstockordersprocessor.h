#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

// The export of the shop's stock orders as purchase orders of the accounting package. Until the export is set up,
// a run that passes the connection check and every unlink end with the error
// "QuickBooks export is not set up".
class QBStockOrdersProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBStockOrdersProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
};
