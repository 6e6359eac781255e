#include "core/messaging/channelmember.h"

#include <mutex>

void ChannelMember::registerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QMetaType member = QMetaType::fromType<ChannelMember>();
        const QMetaType list = QMetaType::fromType<QList<ChannelMember>>();
        member.id();
        list.id();
        QMetaType::registerNormalizedTypedef("MembersModel::ChannelMember", member);
        QMetaType::registerNormalizedTypedef("QList<MembersModel::ChannelMember>", list);
    });
}
