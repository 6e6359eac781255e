#include "gui/tools/quickbooks/qbservicesprocessor.h"

QBServicesProcessor::QBServicesProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBServicesProcessor::newInstance() const
{
    return new QBServicesProcessor;
}

void QBServicesProcessor::removeItem(uint, const QString &)
{
    refuse();
}

void QBServicesProcessor::run()
{
    refuse();
}

void QBServicesProcessor::refuse()
{
    addError(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbservicesprocessor.cpp"
