#include "gui/tools/quickbooks/qbworkordersprocessor.h"

QBWorkOrdersProcessor::QBWorkOrdersProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBWorkOrdersProcessor::newInstance() const
{
    return new QBWorkOrdersProcessor;
}

void QBWorkOrdersProcessor::removeItem(uint, const QString &)
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBWorkOrdersProcessor::loadData()
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBWorkOrdersProcessor::processNext()
{
    emit finished();
}

#include "moc_qbworkordersprocessor.cpp"
