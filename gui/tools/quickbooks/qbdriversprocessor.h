#pragma once

#include "core/accounting/iqbprocessor.h"

// The export of drivers to the accounting package (as vendors). The driver editor
// keeps one as the prototype of its accounting actions.
class QBDriversProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBDriversProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
};
