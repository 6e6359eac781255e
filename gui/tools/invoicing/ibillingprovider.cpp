/*
 * Only constructs the shared base; the subclasses implement the runs.
 */
#include "gui/tools/invoicing/ibillingprovider.h"

IBillingProvider::IBillingProvider(QObject *parent)
    : QObject(parent)
{
}

#include "moc_ibillingprovider.cpp"
