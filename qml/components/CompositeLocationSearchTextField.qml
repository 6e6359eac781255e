import QtQuick
import QtQuick.Controls as Controls
import tms.items 1.0
import "private" as Private
import "dialogs" as Dialogs

// The location look-up that offers both the company's locations and places of
// the map provider; a place without a name is completed in a dialog and created.
Private.SearchTextFieldImpl {
    id: root

    property alias table: locationHelper.table
    property alias path: locationHelper.path
    property alias idName: locationHelper.idName
    property alias field: locationHelper.field
    property alias itemId: locationHelper.itemId
    property alias extraFields: locationHelper.extraFields
    property alias suggestionsFields: locationHelper.suggestionsFields
    property alias useCache: locationHelper.useCache
    property alias filterModel: locationHelper.filterModel
    // The dialog that completes a place without a name, null until it first opens.
    readonly property QtObject locationEditDialog: nameDialog.popup
    // The last error shown in the message strip.
    readonly property alias errorText: errorStrip.text

    helper: CompositeLocationSearchHelper {
        id: locationHelper
    }

    onError: function(errorText) {
        // The window's overlay, looked up now: the field may have come into its window late.
        errorStrip.parent = Controls.Overlay.overlay
        errorStrip.showError(errorText)
        clear()
    }

    QtObject {
        id: d

        property var lastLocation: ({})

        function value(key) {
            const v = lastLocation[key]
            return v === undefined || v === null ? "" : String(v)
        }
    }

    Connections {
        target: locationHelper

        function onRequestLocationEdit(data) {
            d.lastLocation = data
            const dialog = nameDialog.make()
            if (!dialog)
                return
            dialog.name = d.value("name")
            dialog.address = d.value("address")
            dialog.country = d.value("country")
            dialog.state = d.value("state")
            dialog.city = d.value("city")
            dialog.zip = d.value("zip")
            dialog.open()
        }
    }

    // Made on its first use: few places come without a name.
    LazyPopup {
        id: nameDialog

        host: root

        Dialogs.AbsentLocationNameDialog {
            objectName: "locationEditDialog"
            onAccepted: {
                const location = d.lastLocation
                const placeCountry = d.value("country")
                location.name = name
                location.address = address
                location.country = countryFor(placeCountry)
                location.state = state
                location.city = city
                location.zip = zip
                locationHelper.completeLocationCreation(location)
            }
            onRejected: root.clear()
        }
    }

    // The field's message strip, on the window's overlay above the page.
    MessageNotifier {
        id: errorStrip

        objectName: "locationError"
    }
}
