#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBItemInventory;

// The export of the shop's parts as inventory items of the accounting package: adds the parts
// not linked yet and stores their links, updates the linked ones.
class QBPartsProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBPartsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // The pending requests by record id.
    QMap<uint, QBItemInventory *> m_requests;
};
