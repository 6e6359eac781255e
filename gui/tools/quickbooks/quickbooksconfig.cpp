#include "gui/tools/quickbooks/quickbooksconfig.h"

#include "core/settings/configurationmanager.h"

QuickBooksConfig::QuickBooksConfig(QObject *parent)
    : QObject(parent)
{
}

QString QuickBooksConfig::getCompanyFile(uint companyId)
{
    return ConfigurationManager::instance()
        .getLocalValue(QStringLiteral("QuickBooksCompanyFile_%1").arg(companyId))
        .toString();
}
