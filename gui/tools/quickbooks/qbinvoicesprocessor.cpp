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
    refuse();
}

void QBInvoicesProcessor::run()
{
    refuse();
}

void QBInvoicesProcessor::refuse()
{
    addError(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbinvoicesprocessor.cpp"
