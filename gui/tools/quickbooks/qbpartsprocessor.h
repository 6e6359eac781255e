#pragma once

#include "core/accounting/iqbprocessor.h"

#include <QCoreApplication>

// The export of the shop's parts as items of the accounting package. Until the
// export is set up every run and every unlink ends with the error "QuickBooks
// export is not set up".
class QBPartsProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBPartsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &itemId) override;

protected:
    void run() override;

private:
    void refuse();
};
