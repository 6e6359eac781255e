#pragma once

#include "gui/tools/quickbooks/qblistimportprocessor.h"

// The import of the accounting package's customers into the service's customers,
// with the phone number in international form and the terms as the service's
// payment terms.
class QBImportCustomersProcessor : public QBListImportProcessor
{
    Q_OBJECT

public:
    explicit QBImportCustomersProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
};
