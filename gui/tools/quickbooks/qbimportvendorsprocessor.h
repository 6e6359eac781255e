#pragma once

#include "gui/tools/quickbooks/qblistimportprocessor.h"

// The import of the accounting package's vendors into the service's vendors: a
// tax id in a form the service does not keep is sent empty, a phone number in
// E.164 form.
class QBImportVendorsProcessor : public QBListImportProcessor
{
    Q_OBJECT

public:
    explicit QBImportVendorsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;

    // The bulk entries of vendors read from QuickBooks (see QBListImportProcessor).
    static QJsonArray bulkEntries(const QList<IQBFieldRequest *> &vendors, const QMap<QString, QString> &listIds, Type type,
                                  uint companyId);
};
