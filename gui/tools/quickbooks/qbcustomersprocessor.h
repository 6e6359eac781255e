#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBCustomer;

// The export of customers to the accounting package's customer list: adds the
// customers not linked yet and stores their links, updates the linked ones.
class QBCustomersProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBCustomersProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // The pending requests by record id.
    QMap<uint, QBCustomer *> m_requests;
};
