#include "gui/tools/quickbooks/qbpartsprocessor.h"

QBPartsProcessor::QBPartsProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBPartsProcessor::newInstance() const
{
    return new QBPartsProcessor;
}

void QBPartsProcessor::removeItem(uint, const QString &)
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBPartsProcessor::loadData()
{
    finishWithError(tr("QuickBooks export is not set up"));
}

void QBPartsProcessor::processNext()
{
    emit finished();
}

#include "moc_qbpartsprocessor.cpp"
