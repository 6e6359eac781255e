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
    refuse();
}

void QBWorkOrdersProcessor::run()
{
    refuse();
}

void QBWorkOrdersProcessor::refuse()
{
    addError(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbworkordersprocessor.cpp"
