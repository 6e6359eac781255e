#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>
#include <QStringList>

class QBAccount;

// The export of the chart of accounts: adds the accounts not linked yet and
// stores their links, updates the linked ones. A subaccount whose parent has no
// accounting id yet is sent without parent first; once the first pass has
// stored the links, a second pass over those subaccounts sends them again with
// their parents. initialized comes once per pass, finished() once.
class QBAccountsProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBAccountsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // The pending requests by record id.
    QMap<uint, QBAccount *> m_requests;
    // The subaccounts sent while their parent had no accounting id.
    QStringList m_deferredIds;
    bool m_secondPass = false;
    // The first pass's messages, kept in front of the second pass's.
    QStringList m_firstPassErrors;
};
