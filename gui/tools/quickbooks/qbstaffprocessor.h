#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>

class QBEmployee;

// The export of staff users as employees of the accounting package: adds the users
// not linked yet and stores their links, updates the linked ones.
class QBStaffProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    explicit QBStaffProcessor(QObject *parent = nullptr);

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
