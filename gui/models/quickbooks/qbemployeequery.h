#pragma once

#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

// Finds an employee by id or by the display name "FIRST LAST", or lists all.
class QBEmployeeQuery : public IQBQueryFieldRequest
{
public:
    explicit QBEmployeeQuery(QObject *parent = nullptr);

    QString firstName;
    QString lastName;

protected:
    QString desktopFilter() override;
    QString onlineWhere() override;

private:
    QString displayName() const;
};
