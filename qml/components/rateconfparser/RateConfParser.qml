import QtQuick
import tms.utils 1.0
import ".." as C

// Turns its host into a drop target for rate confirmations: every PDF dropped there
// opens its own preview window beside the document, and a saved preview opens the
// new order (or only reports it to the host).
Item {
    id: root

    property bool dragAndDropEnabled: true
    property bool openOrderAfterAccept: true

    signal error(string errorText)
    signal orderCreated(string id)

    // The preview window of one dropped file; null when none could be opened.
    function openPreview(fileName, fileData) {
        if (dropArea.filesCount > d.maximumFiles) {
            error(qsTr("Unable to parse more than 10 files simultaneously."))
            return null
        }
        if (!FileHelper.isValidFormat(fileData, ["application/pdf"])) {
            error(qsTr("Not supported format"))
            return null
        }
        const window = WindowFactory.editViewWindow("rate_conf_parse_preview", 0)
        if (!window)
            return null
        window.title = window.title + " - " + fileName
        const page = window.page
        const model = page.editModel
        model.saved.connect(function(success) {
            if (success)
                d.openOrder(String(model.itemId))
        })
        page.back.connect(function() { model.back() })
        model.parseFromFile(fileName, fileData)
        WindowFactory.showWindow(window)
        return window
    }

    QtObject {
        id: d

        readonly property int maximumFiles: 10

        function openOrder(id) {
            if (root.openOrderAfterAccept)
                WindowFactory.showWindow(WindowFactory.editViewWindow("orders", id))
            root.orderCreated(id)
        }
    }

    // The drop zone covers the whole host, not only this item.
    C.DropArea {
        id: dropArea

        objectName: "rateConfDropArea"
        parent: root.parent
        anchors.fill: parent
        enabled: root.dragAndDropEnabled
        dragAccepted: root.dragAndDropEnabled
        logDragError: true
        onError: function(errorText) { root.error(errorText) }
        onFileDropped: function(fileName, fileData) { root.openPreview(fileName, fileData) }
    }
}
