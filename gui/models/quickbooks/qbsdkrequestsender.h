#pragma once

#include "gui/models/quickbooks/iqbrequestsender.h"

#include <QSharedPointer>

class QBSdkResponse;

// Sends one accounting request to the desktop edition through the SDK proxy and
// repairs three known answers: an out-of-date edit sequence ("3200": sent once
// more with the answer's), a name in use ("3100", when the connection rewrites
// existing records: looked up by name and modified) and a record that no longer
// exists ("3120": added anew). send() blocks; it runs on a worker thread, and
// finished comes from there.
class QBSdkRequestSender : public IQBRequestSender
{
public:
    QBSdkRequestSender();

    void send(IQBFieldRequest *request) override;

private:
    using Response = QSharedPointer<QBSdkResponse>;

    // One request through the proxy; error is set to what went wrong, or cleared.
    Response exchange(IQBFieldRequest *request, QString &error);
    Response resendWithEditSequence(IQBFieldRequest *request, const Response &failed, QString &error);
    Response updateExisting(IQBFieldRequest *request, const Response &failed, QString &error);
    Response addAnew(IQBFieldRequest *request, QString &error);
};
