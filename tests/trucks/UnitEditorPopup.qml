import QtQuick
import QtQuick.Controls as Controls
import "qrc:/qml/components" as C

// A unit's record editor in a modal popup, as the truck and trailer pages host
// theirs: each opening makes a fresh editor window by table name, closed on save,
// presets the unit's id through setUp(model) and then loads the record.
//   popup.openEditor(id)   opens the popup and loads id ("" or "0" for a new record)
//   popup.editor           the editor window while the popup is open, else null
//   popup.savedCount       how many saves the editors reported
//   popup.savedId          the record id of the last save
C.Popup {
    id: root

    property string name
    property var setUp: null
    property int savedCount: 0
    property string savedId
    readonly property Item editor: loader.item

    function openEditor(id) {
        open()
        loader.setSource("qrc:/qml/EditViewPage.qml", {name: root.name, closeOnSave: true})
        if (!loader.item || !loader.item.editModel)
            return null
        if (root.setUp)
            root.setUp(loader.item.editModel)
        loader.item.load(id === undefined ? "" : id, false)
        return loader.item
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 0
    onClosed: loader.source = ""

    contentItem: Loader {
        id: loader
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true

        function onClose() {
            root.close()
        }

        function onSaved() {
            root.savedId = loader.item.editModel.itemId
            ++root.savedCount
        }
    }
}
