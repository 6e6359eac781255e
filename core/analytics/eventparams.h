#pragma once

#include <QString>

// The parameters of one analytics event.
struct EventParams
{
    QString pageTitle;     // "page_title"
    QString pageLocation;  // "page_location"
    QString pageReferrer;  // "page_referrer"
    QString itemId;        // "event_item_id"
    QString sessionId;     // "session_id"
    quint32 engagementTimeMsec = 0; // "engagement_time_msec"

    bool hasText() const
    {
        return !pageTitle.isEmpty() || !pageLocation.isEmpty() || !pageReferrer.isEmpty() || !itemId.isEmpty()
               || !sessionId.isEmpty();
    }
};
