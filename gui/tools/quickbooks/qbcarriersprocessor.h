#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBVendor;

// The export of outside carriers as vendors of the accounting package: adds the
// carriers not linked yet and stores their links, updates the linked ones.
class QBCarriersProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBCarriersProcessor(QObject *parent = nullptr);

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
