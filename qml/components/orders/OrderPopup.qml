import QtQuick
import QtQuick.Controls as Controls
import ".." as C

// A modal popup of the order page, centred in the window's overlay, that holds one
// record editor (the editor window page for `editorName`) or one other page
// (`pageSource`). Its content is made on the first show and kept, or, with
// `freshEachOpening`, made for each opening and dropped on closing. A popup whose
// editor cannot be made stays closed.
C.Popup {
    id: root

    property string editorName
    property url pageSource
    // The initial properties of a page given by `pageSource`.
    property var pageProperties: ({})
    // The size of the hosted page (the popup's own size unless set).
    property int pageWidth: width
    property int pageHeight: height
    property bool freshEachOpening: false
    property bool closeOnSave: true
    // The editor model to host instead of the one the edit catalogue makes.
    property QtObject editorModel: null
    // The record page whose window hears of this popup's size while it shows; none when null.
    property Item sizeHost: null
    readonly property Item page: loader.item
    readonly property QtObject editor: page && root.editorName !== "" ? page.editModel : null

    // The content has just been made; prepare it here.
    signal created(Item page)
    // The hosted editor saved its record.
    signal editorSaved()

    // Opens the popup and answers its content, made when needed; null when it cannot be made.
    function show() {
        if (!loader.item || root.freshEachOpening)
            d.make()
        if (!loader.item || (root.editorName !== "" && !loader.item.editModel)) {
            loader.source = ""
            return null
        }
        root.open()
        return loader.item
    }

    parent: Controls.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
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
    }
    onClosed: {
        if (root.freshEachOpening)
            loader.source = ""
    }

    QtObject {
        id: d

        function make() {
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
            root.close()
        }
        function onSaved() {
            root.editorSaved()
        }
    }
}
