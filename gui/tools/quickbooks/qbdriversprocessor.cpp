/*
 * Constructs the driver export and hands out fresh, parentless instances of it.
 */
#include "gui/tools/quickbooks/qbdriversprocessor.h"

QBDriversProcessor::QBDriversProcessor(QObject *parent)
    : IQBProcessor(parent)
{
}

IQBProcessor *QBDriversProcessor::newInstance() const
{
    return new QBDriversProcessor;
}

#include "moc_qbdriversprocessor.cpp"
