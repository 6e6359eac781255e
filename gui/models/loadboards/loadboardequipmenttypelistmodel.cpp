/*
 * Fills the load boards' equipment list from a fixed table of codes, each with the caption that
 * loadBoardEquipmentTypeName gives it, and supplies that caption to other code as well.
 */
#include "gui/models/loadboards/loadboardequipmenttypelistmodel.h"

#include "gui/models/pickers/equipmenttypelistmodel.h"

namespace {

// In ascending order of their character codes.
constexpr const char *kCodes[] = {
    "AC", "BT", "C",  "CI", "CN", "CR", "CV", "DD", "DT", "F",  "F2", "FA", "FC", "FD", "FH", "FM", "FN", "FO", "FR",
    "FS", "FT", "FZ", "HB", "IR", "LA", "LB", "LO", "LR", "MV", "MX", "NU", "OT", "PO", "R",  "R2", "RA", "RG", "RL",
    "RM", "RN", "RP", "RV", "RZ", "SB", "SD", "SN", "SR", "SS", "ST", "TA", "TN", "TS", "TT", "V",  "V2", "V3", "VA",
    "VB", "VC", "VF", "VG", "VH", "VI", "VL", "VM", "VN", "VP", "VR", "VS", "VT", "VV", "VW", "VZ",
};

} // namespace

LoadBoardEquipmentTypeListModel::LoadBoardEquipmentTypeListModel(QObject *parent)
    : SuggestionsListModel(parent)
{
    // The empty row comes first and has an empty code, so an owner can express "no equipment type
    // chosen".
    addItem(QString(), QString());
    for (const char *entry : kCodes) {
        const QString code = QString::fromLatin1(entry);
        addItem(code, loadBoardEquipmentTypeName(code));
    }
}

QString loadBoardEquipmentTypeName(const QString &code)
{
    // The load boards' own caption has to be tested before the shared names are asked.
    if (code == QLatin1String("SS"))
        return QStringLiteral("Tautliner");
    return equipmentTypeName(code);
}

#include "moc_loadboardequipmenttypelistmodel.cpp"
