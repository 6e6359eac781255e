#pragma once

#include "gui/models/messaging/contactsfiltermodel.h"

// The chat channels filtered and sorted newest first by their last message
// date; a channel whose date changes moves at once.
class ChannelFilterModel : public ContactsFilterModel
{
    Q_OBJECT
public:
    explicit ChannelFilterModel(QObject *parent = nullptr);

    // The channel's row in this view; -1 when it is hidden or absent.
    Q_INVOKABLE int getIndexOfSortedChannel(uint channelId) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
