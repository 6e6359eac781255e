#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBVendor;

// The export of vendors to the accounting package's vendor list: adds the vendors
// not linked yet and stores their links, updates the linked ones.
class QBVendorsProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBVendorsProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // The pending requests by record id.
    QMap<uint, QBVendor *> m_requests;
};
