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
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBServicesProcessor::loadData()
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBServicesProcessor::processNext()
{
    emit finished();
}

#include "moc_qbservicesprocessor.cpp"
