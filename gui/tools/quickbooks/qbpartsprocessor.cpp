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

void QBPartsProcessor::run()
{
    refuse();
}

void QBPartsProcessor::refuse()
{
    addError(tr("QuickBooks export is not set up"));
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_qbpartsprocessor.cpp"
