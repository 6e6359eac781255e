/*
 * Registers LastMessage with the meta-type system once per process, whichever thread asks first.
 */
#include "core/messaging/lastmessage.h"

#include <mutex>

void LastMessage::registerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QMetaType type = QMetaType::fromType<LastMessage>();
        // Asking for the id registers the type.
        type.id();
        QMetaType::registerNormalizedTypedef("ChannelListModel::LastMessage", type);
    });
}
