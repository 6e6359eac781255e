#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBEmployee;

// The export of drivers as employees of the accounting package: adds the drivers
// not linked yet and stores their links, updates the linked ones. The driver
// editor keeps one as the prototype of its accounting actions.
class QBDriversProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBDriversProcessor(QObject *parent = nullptr);

    IQBProcessor *newInstance() const override;
    void removeItem(uint companyId, const QString &id) override;

protected:
    void loadData() override;
    void processNext() override;
    void handleData(const HttpResult &result) override;

private:
    // The pending requests by record id.
    QMap<uint, QBEmployee *> m_requests;
};
