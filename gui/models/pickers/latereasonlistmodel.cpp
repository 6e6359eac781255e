#include "gui/models/pickers/latereasonlistmodel.h"

namespace {

struct Code
{
    const char *code;
    const char *name;
};

// In list order.
constexpr Code kCodes[] = {
    {"AF", "Accident"},
    {"AI", "Mechanical Breakdown"},
    {"AM", "Shipper Related"},
    {"AN", "Holiday - Closed"},
    {"AO", "Weather or Natural Disaster Related"},
    {"AX", "Insufficient Pick-up Time"},
    {"AY", "Missed Pick-up"},
    {"B1", "Consignee Closed"},
    {"B2", "Trap for Customer"},
    {"BE", "Road Conditions"},
    {"BG", "Other"},
};

} // namespace

LateReasonListModel::LateReasonListModel(QObject *parent)
    : SuggestionsListModel(parent)
{
    addItem(QString(), QString());
    for (const Code &entry : kCodes) {
        const QString code = QString::fromLatin1(entry.code);
        addItem(code, lateReasonName(code));
    }
}

QString lateReasonName(const QString &code)
{
    for (const Code &entry : kCodes) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.name);
    }
    return {};
}

#include "moc_latereasonlistmodel.cpp"
