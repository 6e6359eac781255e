import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import tms.dialogs 1.0
import ".." as Components
import "../dialogs" as Dialogs

// The strip under a list: search toggle, page size, page number, paging, refresh,
// busy indicator, "Active", the visible-columns button and the exports. It loads
// nothing itself: it sets the model's paging and asks its table to load.
Item {
    id: root

    property var table
    property var parentPage
    property bool isFilesTable: false
    property bool exportEnabled: true
    property bool columnsEnabled: true
    readonly property var model: table ? table.model : null
    readonly property bool activeOnlyFilter: !!model && model.hasActiveOnlyFilter === true
    property bool searchEnabled: true
    property bool loading: false
    property bool isSearchSet: false
    property bool isHttpModel: false
    readonly property bool hasCountLimited: !!model && model.countLimited === true
    readonly property bool useHttpExport: !!model && model.useHttpExport === true
    property bool showExportMenu: false
    property bool refreshEnabled: true
    property string exportFileName
    property list<QtObject> exportMenuItems
    property int currentPage: 1
    readonly property int pageLimit: model && model.limitCount ? model.limitCount : 50
    readonly property int totalPages: {
        if (hasCountLimited)
            return 9999999
        if (!model)
            return 0
        if (model.limitCount <= 0)
            return 1
        return Math.ceil(model.count / model.limitCount)
    }
    readonly property var pageSizes: [500, 200, 100, 50, 25, 10]

    signal filterClicked()
    signal refreshClicked()
    signal exportFiles(string directory)

    function goToFirstPage() {
        goToPage(1)
    }

    function goToLastPage() {
        goToPage(totalPages)
    }

    function goToPrevPage() {
        if (currentPage - 1 < 1)
            return
        goToPage(currentPage - 1)
    }

    function goToNextPage() {
        if (totalPages < currentPage + 1)
            return
        goToPage(currentPage + 1)
    }

    function goToPage(page) {
        if (page === 0 || !model)
            return
        updateOffset(page)
        loadTable()
    }

    function updateOffset(page) {
        if (!model)
            return
        const offset = pageLimit * (page - 1)
        currentPage = model.limitCount <= 0 ? 1 : Math.floor(offset / pageLimit) + 1
        if (model.limitOffset === offset)
            return
        model.limitOffset = offset
        if (isHttpModel)
            model.page = page
    }

    function setPageLimit(limit) {
        if (!model || limit === model.limitCount)
            return
        model.limitCount = limit
        updateOffset(currentPage)
        if (limit < 0) {
            model.limitOffset = 0
            if (isHttpModel)
                model.page = 1
        }
        loadTable()
    }

    // A load asked by paging: the server need not count the rows again.
    function loadTable() {
        if (!model || !table)
            return
        model.skipCount = true
        table.load()
        model.skipCount = false
    }

    function openExportDialog() {
        const dialog = d.dialog("exportDialog", exportDialogComponent)
        dialog.modelCount = model && model.count ? model.count : 0
        dialog.itemsToExport = pageSizes[strip.item ? Math.max(0, strip.item.pageSizeBox.currentIndex) : sizeIndex(pageLimit)]
        dialog.pageToExport = currentPage
        dialog.open()
    }

    function sizeIndex(limit) {
        const index = pageSizes.indexOf(limit)
        return index < 0 ? 0 : index
    }

    implicitWidth: 1000
    implicitHeight: 30

    // The box follows the page size. For a newly bound model it only shows its size
    // ("500" for a size not offered); for the same model a size not offered is
    // replaced by the entry the box moved to.
    onPageLimitChanged: {
        // A strip not made yet shows the model's size when it is.
        const box = strip.item ? strip.item.pageSizeBox : null
        if (!box)
            return
        const quiet = model !== box.shownModel
        box.shownModel = model
        box.showSize(pageLimit, quiet)
    }

    Component.onDestruction: {
        if (model && model.useHttpExport === true)
            model.cancelExport()
    }

    Connections {
        target: root.table
        ignoreUnknownSignals: true
        function onLoadingStarted() { root.loading = true }
        function onLoadingFinished() { root.loading = false }
    }

    Connections {
        target: root.model ? root.model : null
        ignoreUnknownSignals: true
        function onModelReset() {
            if (root.currentPage > root.totalPages && root.totalPages > 0)
                root.goToLastPage()
        }
        function onExportProgressChanged(progress) {
            d.dialog("progressDialog", progressDialogComponent).value = progress
        }
        function onExportFinished(path) {
            d.closeProgress()
            const dialog = d.dialog("finishedDialog", finishedDialogComponent)
            dialog.path = path
            dialog.open()
        }
        function onExportError(error) {
            d.closeProgress()
            const dialog = d.dialog("errorDialog", errorDialogComponent)
            dialog.detailedText = error
            dialog.open()
        }
    }

    // The strip is made once the pager shows: most tables keep theirs hidden.
    Loader {
        id: strip

        anchors.fill: parent
        active: root.visible || d.stripMade
        onLoaded: d.stripMade = true
        sourceComponent: RowLayout {
            readonly property alias pageSizeBox: pageSizeBox

            spacing: 5

            Components.Button {
                objectName: "searchButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 30
                visible: root.searchEnabled
                icon.name: "search"
                icon.color: root.isSearchSet ? "#1d97d4" : "#ffffff"
                onClicked: root.filterClicked()
            }

            Components.ComboBox {
                id: pageSizeBox

                objectName: "pageSizeBox"
                Layout.preferredWidth: 90
                // The model whose page size the box shows; the user's choice sets the page size.
                property var shownModel: null
                property int shownIndex: -1

                function showSize(limit, quiet) {
                    const index = root.sizeIndex(limit)
                    // The first size shown is the model's, whatever it is.
                    const moved = shownIndex !== -1 && shownIndex !== index
                    shownIndex = index
                    currentIndex = index
                    if (!quiet && moved && root.pageSizes[index] !== limit)
                        Qt.callLater(root.setPageLimit, root.pageSizes[index])
                }

                model: root.pageSizes
                Component.onCompleted: {
                    shownModel = root.model
                    showSize(root.pageLimit, true)
                }
                onActivated: function(index) {
                    if (index >= 0)
                        root.setPageLimit(root.pageSizes[index])
                }
            }

            Text {
                objectName: "pageLabel"
                visible: root.width > 670
                text: qsTr("Page") + " "
                font.pixelSize: 14
                wrapMode: Text.WrapAnywhere
            }

            // In a narrow pager the page field and the count give way first (down to their
            // minimum widths), so that nothing is pushed past the pager's right edge.
            Components.TextField {
                id: pageField

                objectName: "pageField"
                Layout.fillWidth: true
                Layout.minimumWidth: 30
                Layout.maximumWidth: 60
                Layout.preferredWidth: 60
                bindsText: false
                text: String(root.currentPage)
                validator: IntValidator {
                    bottom: 1
                    top: root.totalPages > 0 ? root.totalPages : 1
                }
                function showPage() {
                    text = Qt.binding(function() { return String(root.currentPage) })
                }

                onEditingFinished: {
                    if (acceptableInput)
                        root.goToPage(parseInt(text, 10))
                    showPage()
                }
                // A refused number is not left standing in the field.
                onActiveFocusChanged: {
                    if (!activeFocus)
                        showPage()
                }
            }

            Text {
                objectName: "countLabel"
                Layout.fillWidth: true
                Layout.minimumWidth: 20
                Layout.maximumWidth: Math.min(150, implicitWidth)
                Layout.preferredWidth: implicitWidth
                font.pixelSize: 14
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 6
                verticalAlignment: Text.AlignVCenter
                text: {
                    let value = qsTr(" of ") + (root.hasCountLimited ? qsTr("many") : root.totalPages)
                    if (root.width > 780)
                        value += " (" + (root.hasCountLimited ? "10000+" : (root.table ? root.table.count : 0))
                                + qsTr(" items)")
                    return value
                }
            }

            Components.Button {
                objectName: "firstButton"
                Layout.preferredWidth: 40
                visible: root.width > 540
                icon.name: "first"
                onClicked: root.goToFirstPage()
            }
            Components.Button {
                objectName: "previousButton"
                Layout.preferredWidth: 40
                icon.name: "previous"
                onClicked: root.goToPrevPage()
            }
            Components.Button {
                objectName: "refreshButton"
                Layout.preferredWidth: 40
                enabled: root.refreshEnabled
                icon.name: "refresh"
                onClicked: {
                    root.table.load()
                    root.refreshClicked()
                }
            }
            Components.Button {
                objectName: "nextButton"
                Layout.preferredWidth: 40
                icon.name: "next"
                onClicked: root.goToNextPage()
            }
            Components.Button {
                objectName: "lastButton"
                Layout.preferredWidth: 40
                visible: root.width > 540
                enabled: !root.hasCountLimited
                icon.name: "last"
                onClicked: root.goToLastPage()
            }
            // Takes its room only while it runs: the filler after it gives the room back. A
            // quick load does not flash it (starting and stopping it changes the style's images).
            Components.DelayedBusyIndicator {
                objectName: "busyIndicator"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 30
                visible: running
                busy: root.loading
            }

            Item {
                Layout.fillWidth: true
            }

            Components.CheckBox {
                objectName: "activeCheckBox"
                visible: root.activeOnlyFilter
                implicitWidth: root.width > 820 ? 70 : 20
                text: implicitWidth > 20 ? qsTr("Active") : ""
                checked: visible && !!root.model && root.model.activeOnly === true
                onClicked: {
                    root.model.activeOnly = checked
                    root.model.select()
                }
            }

            Components.Button {
                objectName: "columnsButton"
                Layout.preferredHeight: 30
                implicitWidth: 40
                visible: root.columnsEnabled && root.width > 630
                icon.name: "columns"
                toolTipText: qsTr("Visible Columns")
                onClicked: root.table.columnsDialog.open()
            }

            Components.Button {
                id: exportButton

                objectName: "exportButton"
                Layout.preferredWidth: 40
                visible: root.exportEnabled && root.width > 630
                icon.name: "export"
                toolTipText: qsTr("Export")
                onClicked: {
                    if (root.useHttpExport && !root.showExportMenu) {
                        root.openExportDialog()
                        return
                    }
                    if (!exportMenuLoader.active)
                        exportMenuLoader.active = true
                    exportMenuLoader.item.popup(exportButton, 0, exportButton.height)
                }
            }
        }
    }

    Loader {
        id: exportMenuLoader

        active: false
        sourceComponent: Controls.Menu {
            objectName: "exportMenu"
            title: qsTr("Export")

            Component.onCompleted: {
                let widest = implicitWidth
                for (let i = 0; i < root.exportMenuItems.length; ++i) {
                    addItem(root.exportMenuItems[i])
                    widest = Math.max(widest, root.exportMenuItems[i].implicitWidth)
                }
                width = widest
            }

            Components.MenuItem {
                objectName: "exportToFileItem"
                text: qsTr("Export to File")
                enabled: root.useHttpExport
                visible: enabled
                height: visible ? implicitHeight : 0
                onTriggered: root.openExportDialog()
            }
            Repeater {
                model: [
                    { "text": qsTr("Export to HTML"), "filter": "HTML Files (*.html)" },
                    { "text": qsTr("Export to CSV"), "filter": "CSV Files (*.csv)" },
                    { "text": qsTr("Export to PDF"), "filter": "PDF Files (*.pdf)" },
                    { "text": qsTr("Export to Excel"), "filter": "Excel Files (*.xlsx)" }
                ]

                Components.MenuItem {
                    required property var modelData

                    text: modelData.text
                    enabled: !root.useHttpExport
                    visible: enabled
                    height: visible ? implicitHeight : 0
                    onTriggered: {
                        saveDialog.nameFilters = [modelData.filter]
                        saveDialog.open()
                    }
                }
            }
            Components.MenuItem {
                objectName: "exportFilesItem"
                text: qsTr("Export Files")
                enabled: root.isFilesTable
                visible: enabled
                height: visible ? implicitHeight : 0
                onTriggered: folderDialog.open()
            }
        }
    }

    // The export dialogs, each made the first time it is wanted: most lists never
    // export, and a page holds many lists.
    QtObject {
        id: d

        property var made: ({})
        property bool stripMade: false

        function dialog(name, component) {
            if (!made[name])
                made[name] = component.createObject(root)
            return made[name]
        }

        function closeProgress() {
            if (made.progressDialog)
                made.progressDialog.close()
        }
    }

    Component {
        id: exportDialogComponent

        Dialogs.ExportDialog {
            objectName: "exportDialog"
            parent: root.table ? root.table : root
            anchors.centerIn: parent

            onExportAccepted: {
                const filters = { "pdf": "PDF Files (*.pdf)", "xlsx": "Excel Files (*.xlsx)", "csv": "CSV Files (*.csv)" }
                saveDialog.nameFilters = [filters[typeToExport]]
                saveDialog.open()
            }
        }
    }

    FileSaveDialog {
        id: saveDialog

        objectName: "exportSaveDialog"
        title: qsTr("Export to file")
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)
        fileName: root.exportFileName

        onAccepted: {
            if (root.useHttpExport) {
                const options = d.dialog("exportDialog", exportDialogComponent)
                root.model.httpExport(fileUrl, options.itemsToExport, options.pageToExport, options.typeToExport, fileName)
                const progress = d.dialog("progressDialog", progressDialogComponent)
                progress.value = 0
                progress.open()
            } else {
                root.model.exportToFile(fileUrl)
            }
            fileName = root.exportFileName
        }
    }

    FileSaveDialog {
        id: folderDialog

        objectName: "exportFolderDialog"
        title: qsTr("Export Files")
        selectFolder: true

        onAccepted: root.exportFiles(fileName)
    }

    Component {
        id: progressDialogComponent

        Dialogs.ProgressDialog {
            objectName: "exportProgressDialog"
            parent: root.table ? root.table : root
            anchors.centerIn: parent
            title: qsTr("Processing...")
            from: 0
            to: 100
            messageText: qsTr("Exporting ") + Math.round(value) + qsTr(" out of 100%")

            onRejected: {
                if (root.model)
                    root.model.cancelExport()
            }
        }
    }

    Component {
        id: finishedDialogComponent

        Dialogs.ExportedFileDialog {
            objectName: "exportFinishedDialog"
            parent: root.table ? root.table : root
            anchors.centerIn: parent

            onOpenFile: function(path) { root.model.openFile(path) }
            onShowFolder: function(path) { root.model.showFolder(path) }
        }
    }

    Component {
        id: errorDialogComponent

        Dialogs.MessageDialog {
            objectName: "exportErrorDialog"
            parent: root.parentPage ? root.parentPage : (root.table ? root.table : root)
            anchors.centerIn: parent
            title: qsTr("Finished with errors")
        }
    }
}
