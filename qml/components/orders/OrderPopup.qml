import QtQuick
import QtQuick.Controls as Controls
import ".." as C

// A modal popup of the order page, centred in the window's overlay, that holds one
// record editor (the editor window page for `editorName`) or one other page
// (`pageSource`). The popup itself is made on its first show; its content is made
// then and kept, or, with `freshEachOpening`, made for each opening and dropped on
// closing. A popup whose editor cannot be made stays closed.
C.LazyPopup {
    id: root

    property string editorName
    property url pageSource
    // The initial properties of a page given by `pageSource`.
    property var pageProperties: ({})
    property int width
    property int height
    // The size of the hosted page (the popup's own size unless set).
    property int pageWidth: width
    property int pageHeight: height
    property int closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
    property bool freshEachOpening: false
    property bool closeOnSave: true
    // The editor model to host instead of the one the edit catalogue makes.
    property QtObject editorModel: null
    // The record page whose window hears of this popup's size while it shows; none when null.
    property Item sizeHost: null
    readonly property Item page: popup ? popup.page : null
    readonly property QtObject editor: page && root.editorName !== "" ? page.editModel : null

    // The content has just been made; prepare it here.
    signal created(Item page)
    // The hosted editor saved its record.
    signal editorSaved()
    signal aboutToHide()

    // Opens the popup and answers its content, made when needed; null when it cannot be made.
    function show() {
        const shown = make()
        if (!shown)
            return null
        if (!shown.page || root.freshEachOpening)
            shown.makeContent()
        if (!shown.page || (root.editorName !== "" && !shown.page.editModel)) {
            shown.dropContent()
            return null
        }
        shown.open()
        return shown.page
    }

    C.Popup {
        id: popup

        readonly property Item page: loader.item

        function makeContent() {
            if (root.editorName !== "") {
                const properties = {"name": root.editorName, "closeOnSave": root.closeOnSave}
                if (root.editorModel)
                    properties.editModel = root.editorModel
                loader.setSource("qrc:/qml/EditViewPage.qml", properties)
            } else {
                loader.setSource(root.pageSource, root.pageProperties)
            }
            if (loader.item && (root.editorName === "" || loader.item.editModel))
                root.created(loader.item)
        }

        function dropContent() {
            loader.source = ""
        }

        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: root.width
        height: root.height
        closePolicy: root.closePolicy
        modal: true
        focus: true
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0

        onAboutToShow: {
            if (root.sizeHost)
                root.sizeHost.reportPopup(true, root.width, root.height)
        }
        onAboutToHide: {
            if (root.sizeHost)
                root.sizeHost.reportPopup(false, 0, 0)
            root.aboutToHide()
        }
        onClosed: {
            if (root.freshEachOpening)
                dropContent()
        }

        contentItem: Item {
            Loader {
                id: loader

                objectName: root.objectName + "Content"
                anchors.centerIn: parent
                width: root.pageWidth
                height: root.pageHeight

                // The page sizes itself to its window; here it takes the popup's room.
                onLoaded: {
                    item.width = Qt.binding(function() { return root.pageWidth })
                    item.height = Qt.binding(function() { return root.pageHeight })
                }
            }
        }

        Connections {
            target: loader.item
            ignoreUnknownSignals: true

            function onClose() {
                popup.close()
            }
            function onSaved() {
                root.editorSaved()
            }
        }
    }
}
