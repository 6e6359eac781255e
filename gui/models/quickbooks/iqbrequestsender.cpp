#include "gui/models/quickbooks/iqbrequestsender.h"

IQBRequestSender::IQBRequestSender(QObject *parent)
    : QObject(parent)
{
    QBResponse::registerSharedType();
}

#include "moc_iqbrequestsender.cpp"
