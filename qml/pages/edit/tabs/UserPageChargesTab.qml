import QtQuick
import ".." as Edit

// The charges of a staff user, always with the single charge editor.
Edit.UserChargesTab {
    id: root

    editViewPageName: "user_charges"
    tableViewModel: root.model ? root.model.chargesModel : null
    deleteAction: recordId => root.model.deleteCharge(recordId)
}
