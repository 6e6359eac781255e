#include "gui/tools/invoicing/ibillingprovider.h"

IBillingProvider::IBillingProvider(QObject *parent)
    : QObject(parent)
{
}
