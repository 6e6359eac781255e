#pragma once

#include "gui/tools/quickbooks/qblistimportprocessor.h"

#include "gui/models/quickbooks/qbtypes.h"

#include <QSet>

// The import of the accounting package's chart of accounts into the invoicing
// company's accounts. An account linked to no record is imported only when its
// type is one the service keeps (importableAccountTypes).
class QBImportAccountsProcessor : public QBListImportProcessor
{
    Q_OBJECT

public:
    explicit QBImportAccountsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;

    // Expense, OtherExpense, Income, OtherIncome, CostOfGoodsSold,
    // OtherCurrentAsset, LongTermLiability and OtherCurrentLiability.
    static const QSet<QBTypes::AccountType> &importableAccountTypes();
};
