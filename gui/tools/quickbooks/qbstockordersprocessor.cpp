#include "gui/tools/quickbooks/qbstockordersprocessor.h"

QBStockOrdersProcessor::QBStockOrdersProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBStockOrdersProcessor::newInstance() const
{
    return new QBStockOrdersProcessor;
}

void QBStockOrdersProcessor::removeItem(uint, const QString &)
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBStockOrdersProcessor::loadData()
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBStockOrdersProcessor::processNext()
{
    emit finished();
}

#include "moc_qbstockordersprocessor.cpp"
