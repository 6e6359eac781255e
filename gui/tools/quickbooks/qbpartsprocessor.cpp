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
    refuse();
}

void QBPartsProcessor::loadData()
{
    refuse();
}

void QBPartsProcessor::processNext()
{
    emit finished();
}

void QBPartsProcessor::refuse()
{
    m_errors.append(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbpartsprocessor.cpp"
