#include "gui/models/pickers/equipmenttypelistmodel.h"

namespace {

struct Code
{
    const char *code;
    const char *name;
};

// In list order.
constexpr Code kCodes[] = {
    {"AC", "Auto Carrier"},
    {"BT", "B-Train"},
    {"CN", "Conestoga"},
    {"C", "Container"},
    {"CI", "Container Insulated"},
    {"CR", "Container Refrigerated"},
    {"CV", "Conveyor"},
    {"DD", "Double Drop"},
    {"LA", "Drop Deck Landoll"},
    {"DV", "Dry Van"},
    {"DT", "Dump Trailer"},
    {"F", "Flatbed"},
    {"FA", "Flatbed Air-Ride"},
    {"FN", "Flatbed Conestoga"},
    {"F2", "Flatbed Double"},
    {"FZ", "Flatbed HazMat"},
    {"FH", "Flatbed Hotshot"},
    {"MX", "Flatbed Maxi"},
    {"FO", "Flatbed Overdimension"},
    {"FD", "Flatbed or Step Deck"},
    {"FC", "Flatbed w/Chains"},
    {"FS", "Flatbed w/Sides"},
    {"FT", "Flatbed w/Tarps"},
    {"FM", "Flatbed w/Team"},
    {"FR", "Flatbed/Van/Reefer"},
    {"HB", "Hopper Bottom"},
    {"IR", "Insulated Van or Reefer"},
    {"LB", "Lowboy"},
    {"LO", "Lowboy Overdimension"},
    {"LR", "Lowboy or Rem Gooseneck(RGN)"},
    {"MV", "Moving Van"},
    {"NU", "Pneumatic"},
    {"PO", "Power Only"},
    {"R", "Reefer"},
    {"RA", "Reefer Air-Ride"},
    {"R2", "Reefer Double"},
    {"RZ", "Reefer HazMat"},
    {"RN", "Reefer Intermodal"},
    {"RL", "Reefer Logistics"},
    {"RV", "Reefer or Vented Van"},
    {"RP", "Reefer Pallet Exchange"},
    {"RM", "Reefer w/Team"},
    {"RG", "Removable Gooseneck"},
    {"SC", "Sprinter/Cargo Van"},
    {"SD", "Step Deck"},
    {"SDB", "Step Deck Beavertail"},
    {"SR", "Step Deck or Rem Gooseneck(RGN)"},
    {"SN", "Stepdeck Conestoga"},
    {"SB", "Straight Box Truck"},
    {"ST", "Stretch Trailer"},
    {"TA", "Tanker Aluminum"},
    {"TN", "Tanker Intermodal"},
    {"TS", "Tanker Steel"},
    {"TT", "Truck and Trailer"},
    {"V", "Van"},
    {"VA", "Van Air Ride"},
    {"VS", "Van Conestoga"},
    {"V2", "Van Double"},
    {"VZ", "Van HazMat"},
    {"VH", "Van Hotshot"},
    {"VI", "Van Insulated"},
    {"VN", "Van Intermodal"},
    {"VG", "Van Lift Gate"},
    {"VL", "Van Logistics"},
    {"OT", "Van Open Top"},
    {"VB", "Van Roller Bed"},
    {"V3", "Van Triple"},
    {"VV", "Van Vented"},
    {"VF", "Van or Flatbed"},
    {"VT", "Van or Flatbed w/Tarps"},
    {"VR", "Van or Reefer"},
    {"VW", "Van Blanket Wrap"},
    {"VC", "Van w/Curtains"},
    {"VP", "Van Pallet Exchange"},
    {"VM", "Van w/Team"},
    {"BK", "Container, Bulk"},
    {"TF", "Trailer, Dry Freight"},
    {"TV", "Trailer, Van"},
    {"RT", "Controlled Temperature Trailer (Reefer)"},
    {"TL", "Truck and Trailer"},
    {"CZ", "Container Refrigerated"},
    {"OV", "Van Open Top"},
    {"PM", "Flat Bed Trailer, Pneumatic"},
    {"TP", "Trailer, Pneumatic"},
};

} // namespace

EquipmentTypeListModel::EquipmentTypeListModel(QObject *parent)
    : SuggestionsListModel(parent)
{
    addItem(QString(), QString());
    for (const Code &entry : kCodes) {
        const QString code = QString::fromLatin1(entry.code);
        addItem(code, equipmentTypeName(code));
    }
}

QString equipmentTypeName(const QString &code)
{
    for (const Code &entry : kCodes) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.name);
    }
    return {};
}

#include "moc_equipmenttypelistmodel.cpp"
