#pragma once

#include "core/accounting/iqbprocessor.h"

#include <QCoreApplication>

// The export of the shop's work orders as invoices of the accounting package. Until the
// export is set up every run and every unlink ends with the error "QuickBooks
// export is not set up".
class QBWorkOrdersProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBWorkOrdersProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &itemId) override;

protected:
    void run() override;

private:
    void refuse();
};
