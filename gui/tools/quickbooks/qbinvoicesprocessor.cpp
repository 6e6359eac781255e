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

void QBInvoicesProcessor::loadData()
{
    refuse();
}

void QBInvoicesProcessor::processNext()
{
    emit finished();
}

void QBInvoicesProcessor::refuse()
{
    m_errors.append(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbinvoicesprocessor.cpp"
