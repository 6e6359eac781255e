#include "gui/tools/quickbooks/qbinvoicesprocessor.h"

QBInvoicesProcessor::QBInvoicesProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBInvoicesProcessor::newInstance() const
{
    return new QBInvoicesProcessor;
}

void QBInvoicesProcessor::removeItem(uint, const QString &)
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBInvoicesProcessor::loadData()
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBInvoicesProcessor::processNext()
{
    emit finished();
}

#include "moc_qbinvoicesprocessor.cpp"
