#include "core/accounting/iqbprocessor.h"

IQBProcessor::IQBProcessor(QObject *parent)
    : QObject(parent)
{
}

IQBProcessor *IQBProcessor::newInstance() const
{
    return new IQBProcessor;
}

void IQBProcessor::process(uint companyId, const QStringList &ids)
{
    m_companyId = companyId;
    m_ids = ids;
    m_errors.clear();
    if (ids.isEmpty()) {
        emit finished();
        return;
    }
    run();
}

void IQBProcessor::removeItem(uint, const QString &)
{
    emit finished();
}

void IQBProcessor::run()
{
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

#include "moc_iqbprocessor.cpp"
