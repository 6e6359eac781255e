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

void QBServicesProcessor::loadData()
{
    refuse();
}

void QBServicesProcessor::processNext()
{
    emit finished();
}

void QBServicesProcessor::refuse()
{
    m_errors.append(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbservicesprocessor.cpp"
