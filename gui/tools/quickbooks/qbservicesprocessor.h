#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBItemService;

// The export of the shop's services as service items of the accounting package: adds the
// services not linked yet and stores their links, updates the linked ones.
class QBServicesProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBServicesProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // The pending requests by record id.
    QMap<uint, QBItemService *> m_requests;
};
