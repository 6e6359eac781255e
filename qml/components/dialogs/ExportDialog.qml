import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as Components

// Asks how a server list is exported: rows per exported page, the page to start
// from and the file type. It exports nothing itself; the caller reads the three
// choices on exportAccepted().
Controls.Dialog {
    id: root

    property int modelCount: -1
    property int totalPages: 0
    property int pageToExport: 0
    property string typeToExport
    property int itemsToExport: 0
    readonly property var pageSizes: [100, 200, 500, 1000, 10000]
    readonly property var fileTypes: ["xlsx", "csv", "pdf"]
    readonly property bool choiceComplete: sizeBox.currentIndex >= 0 && typeBox.currentIndex >= 0
                                           && pageField.acceptableInput

    signal exportAccepted()

    function pagesFor(size) {
        return size <= 0 ? 1 : Math.ceil(modelCount / size)
    }

    function sizeIndex(size) {
        const index = pageSizes.indexOf(size)
        return index < 0 ? 0 : index
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 400
    height: 250
    title: qsTr("Export options")
    standardButtons: choiceComplete ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    onItemsToExportChanged: {
        const index = sizeIndex(itemsToExport)
        if (index > 0) {
            sizeBox.currentIndex = index
        } else {
            sizeBox.currentIndex = 0
            itemsToExport = pageSizes[0]
        }
    }
    onPageToExportChanged: {
        if (parseInt(pageField.text, 10) !== pageToExport)
            pageField.text = pageToExport
    }
    onAboutToShow: {
        totalPages = pagesFor(itemsToExport)
        if (totalPages < pageToExport)
            pageToExport = totalPages
    }
    onAccepted: {
        pageToExport = parseInt(pageField.text, 10)
        itemsToExport = pageSizes[sizeBox.currentIndex]
        typeToExport = fileTypes[typeBox.currentIndex]
        exportAccepted()
    }

    Component.onCompleted: {
        if (itemsToExport === 0)
            itemsToExport = pageSizes[0]
        typeToExport = fileTypes[typeBox.currentIndex]
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        rowSpacing: 8
        columnSpacing: 10

        Components.Label {
            text: qsTr("Items to export")
        }
        Components.ComboBox {
            id: sizeBox

            objectName: "itemsToExportBox"
            Layout.fillWidth: true
            model: root.pageSizes
            currentIndex: 0
            onCurrentIndexChanged: {
                if (currentIndex < 0)
                    return
                const size = root.pageSizes[currentIndex]
                if (root.itemsToExport !== size)
                    root.itemsToExport = size
                root.totalPages = root.pagesFor(size)
            }
        }

        Components.Label {
            text: qsTr("Start from page")
        }
        Components.TextField {
            id: pageField

            objectName: "pageToExportField"
            Layout.fillWidth: true
            bindsText: false
            text: root.pageToExport
            modelValidationPassed: text === "" || acceptableInput
            validator: IntValidator {
                bottom: 1
                top: root.totalPages > 0 ? root.totalPages : 1
            }
            onTextChanged: {
                if (text !== "" && !isNaN(parseInt(text, 10)))
                    root.pageToExport = parseInt(text, 10)
            }
        }

        Components.Label {
            text: qsTr("File type")
        }
        Components.ComboBox {
            id: typeBox

            objectName: "fileTypeBox"
            Layout.fillWidth: true
            model: root.fileTypes
            currentIndex: 0
            onCurrentIndexChanged: {
                if (currentIndex >= 0)
                    root.typeToExport = root.fileTypes[currentIndex]
            }
        }

        Components.Label {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            text: qsTr("Export results are based on the filters and sorting set in the list")
            wrapMode: Text.WordWrap
        }
    }
}
