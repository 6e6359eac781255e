#include "gui/models/tenders/rejectreasonsmodel.h"

namespace {

struct Reason
{
    const char *code;
    const char *description;
};

// Shown and sent as they stand: the EDI partners read these texts.
constexpr Reason kReasons[] = {
    {"REJ", "Rejected - Insufficient or Incorrect Information"},
    {"A13", "Other"},
    {"A40", "Shipper Related - Unspecified delay caused by the shipper"},
    {"A42", "Holiday - Closed"},
    {"A43", "Weather or Natural Disaster Related - Shipment delayed by natural disaster or severe weather"},
    {"D02", "Driver Not Available"},
    {"A53", "Shipper Changed Scheduled Shipment Date"},
    {"A80", "Item or Service Not Available"},
    {"A91", "Exceeds Service Limitations"},
    {"A96", "Insufficient Pickup Time Load tendered to the carrier late"},
    {"C11", "No Requested Arrival Date Provided To Carrier By Shipper Shipper failed to provide arrival date"},
    {"C12", "No Requested Arrival Time Provided To Carrier By Shipper"},
    {"D30", "Declined Services"},
    {"EXD", "Excessive Dimension Cannot be Accepted"},
    {"MP2", "Middle Position Cannot Handle Two or More Units"},
    {"MPL", "Middle Position Cannot Handle Unit Assigned because of Length"},
    {"MPT", "Middle Position Cannot Handle Unit Assigned because of Type"},
    {"MPW", "Middle Position Cannot Handle Unit Assigned because of Width"},
    {"MTC", "Multiple Conditions"},
    {"T01", "Tractor With Sleeper Car Not Available"},
    {"T02", "Tractor, Conventional, Not Available"},
    {"T04", "Trailer Not Usable Due to Prior Product"},
    {"T05", "Trailer Class Not Available"},
    {"T06", "Trailer Volume Not Available"},
    {"T07", "Insufficient Delivery Time"},
    {"TP2", "Top Position Cannot Handle Two or More Units"},
    {"TPL", "Top Position Cannot Handle Unit Assigned because of Length"},
    {"TPT", "Top Position Cannot Handle Unit Assigned because of Type"},
    {"TPW", "Top Position Cannot Handle Unit Assigned because of Width"},
};

} // namespace

RejectReasonsModel::RejectReasonsModel(QObject *parent)
    : SuggestionsListModel(parent)
{
    for (const Reason &reason : kReasons) {
        const QString code = QString::fromLatin1(reason.code);
        addItem(code, reasonText(code));
    }
}

QString RejectReasonsModel::reasonText(const QString &code)
{
    for (const Reason &reason : kReasons) {
        if (code == QLatin1String(reason.code))
            return QString::fromLatin1(reason.description);
    }
    return {};
}

#include "moc_rejectreasonsmodel.cpp"
