import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import tms.dialogs 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The left panel of the settlements page: kind, dates, sending and company of the
// current payee list, the payees with their approvals, the totals and the
// approve, process, preview and refresh actions. All work goes to the list and
// the selected payee's preparation model.
Rectangle {
    id: root

    required property SettlementsPageMediator controller
    // The page's openEditView(name, id).
    required property var openEditView

    // The highlighted payee is approved (bound to that row's check mark).
    property bool accepted: false
    readonly property string itemId: controller.selectedItemId
    readonly property QtObject itemModel: controller.selectedItemModel
    readonly property QtObject selectedListModel: controller.selectedListModel
    readonly property int selectedSettlementType: controller.settlementType
    // Not while the selected payee's preparation loads, also before the page shows it.
    readonly property bool allowProcessing: !controller.selectedItemWaiting
                                            && (itemModel ? itemModel.progressValue : 0)
                                               >= (itemModel ? itemModel.progressMaximum : 0)
    readonly property bool processing: progressDialog.opened || progressDialog.visible
    readonly property bool companyChosen: companyBox.currentIndex >= 0 && d.companyId !== ""
    readonly property alias list: payees
    readonly property alias filter: filter
    readonly property alias searchField: searchField
    readonly property alias shortcutsMenu: shortcuts
    readonly property alias progressDialog: progressDialog
    readonly property alias errorsDialog: errorsDialog
    readonly property alias previewDialog: previewDialog
    readonly property alias previewMenu: previewMenu
    readonly property alias listMenu: listMenu

    // The item id of a shown row ("" outside the rows).
    function rowId(row) {
        if (row < 0 || row >= filter.rowCount())
            return ""
        const id = filter.data(filter.index(row, 0), ListMenuItemsModel.IdRole)
        return id === undefined || id === null ? "" : String(id)
    }

    function rowChecked(row) {
        return row >= 0 && row < filter.rowCount()
               && filter.data(filter.index(row, 0), ListMenuItemsModel.CheckedRole) === true
    }

    // The company id of the company box's value ("" for none).
    function companyOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    // The editor a double click on a payee opens, by kind.
    function payeeEditor() {
        return selectedSettlementType === 1 ? "carriers" : selectedSettlementType === 2 ? "users" : "drivers"
    }

    // Makes the highlighted payee the selected one: a fresh preparation model, loaded.
    function selectRow(row) {
        const list = root.selectedListModel
        const id = rowId(row)
        if (!list || id === "")
            return
        controller.selectedItemId = id
        root.accepted = Qt.binding(function() { return payees.currentItem ? payees.currentItem.approved : false })
        controller.selectItem(id)
    }

    function selectCurrentRow() {
        root.selectRow(payees.currentIndex)
    }

    function removeRow(row) {
        const list = root.selectedListModel
        if (!list)
            return
        const original = filter.originalIndex(row)
        if (original < 0)
            return
        const wasApproved = rowChecked(row)
        if (typeof list.removeFromPaycheckMap === "function")
            list.removeFromPaycheckMap(original)
        list.remove(original)
        if (wasApproved && typeof list.calcTotal === "function")
            list.calcTotal()
    }

    function toggleRow(row) {
        const list = root.selectedListModel
        const id = rowId(row)
        if (!list || id === "")
            return
        if (rowChecked(row))
            list.uncheck(id)
        else
            list.check(id)
    }

    // Starts a run: every approved payee, or only the one given.
    function process(id) {
        const list = root.selectedListModel
        if (!list)
            return
        progressDialog.open()
        if (id === undefined)
            list.process()
        else
            list.process(id)
    }

    function mainAction() {
        if (root.accepted)
            root.process(root.itemId)
        else if (root.selectedListModel && root.itemId !== "")
            root.selectedListModel.check(root.itemId)
    }

    function preview() {
        const model = root.itemModel
        if (!model)
            return
        if (model.rowCount() > 1)
            previewMenu.popup(exportButton, 0, exportButton.height)
        else
            root.openPreviewDialog(false)
    }

    function openPreviewDialog(owner) {
        d.previewOwner = owner
        previewDialog.open()
    }

    function savePreview(fileUrl) {
        const model = root.itemModel
        if (!model)
            return
        if (root.selectedSettlementType === 0)
            model.exportToFile(fileUrl, d.previewOwner)
        else
            model.exportToFile(fileUrl)
    }

    function refresh() {
        const list = root.selectedListModel
        if (!list)
            return
        list.refresh(payees.currentIndex >= 0 ? filter.originalIndex(payees.currentIndex) : -1)
        if (typeof list.calcTotal === "function")
            list.calcTotal()
    }

    // The payees' rows changed in number: keep a current row and the search field's focus.
    function rowsChanged() {
        const count = filter.rowCount()
        if (count === 0) {
            payees.currentIndex = -1
            controller.selectedItemModel = null
            return
        }
        if (payees.currentIndex < 0)
            payees.currentIndex = 0
        // The filter settles after a reset of the list: the payee at the current row is the one selected.
        else if (root.rowId(payees.currentIndex) !== controller.selectedItemId)
            Qt.callLater(root.selectCurrentRow)
        if (searchField.text !== "" && !searchField.activeFocus)
            searchField.forceActiveFocus()
    }

    color: "#374486"

    Component.onCompleted: {
        const list = root.selectedListModel
        if (list) {
            cutoffDate.date = list.cutoffDate
            settlementDate.date = list.settlementDate
        }
        kindBox.currentIndex = 0
    }

    QtObject {
        id: d

        property bool previewOwner: false
        readonly property string companyId: root.companyOf(companyBox.actualValue)
        property QtObject shownList: null
    }

    InvoicingCompanyListModel {
        id: companies
    }

    SettlementsListFilterModel {
        id: filter

        model: root.selectedListModel
        searchText: searchField.text
        onRowsInserted: root.rowsChanged()
        onRowsRemoved: root.rowsChanged()
        onModelReset: {
            payees.currentIndex = -1
            payees.currentIndex = filter.rowCount() > 0 ? 0 : -1
            root.rowsChanged()
        }
    }

    Connections {
        target: root.controller

        // Switching the kind hands the dates and the company on, in this order.
        function onSelectedListModelChanged() {
            const list = root.selectedListModel
            if (!list)
                return
            list.cutoffDate = cutoffDate.date
            list.settlementDate = settlementDate.date
            list.invoicingCompanyId = root.companyOf(companyBox.actualValue)
            payees.currentIndex = -1
            payees.currentIndex = filter.rowCount() > 0 ? 0 : -1
            if (filter.rowCount() === 0)
                root.controller.selectedItemModel = null
        }
    }

    Connections {
        target: root.selectedListModel
        ignoreUnknownSignals: true

        function onChangeCurrentIndex(index) {
            for (let row = 0; row < filter.rowCount(); ++row) {
                if (filter.originalIndex(row) === index) {
                    payees.currentIndex = -1
                    payees.currentIndex = row
                    return
                }
            }
        }

        function onFilterChanged() {
            if (root.itemModel)
                root.itemModel.select()
        }

        function onFinished() {
            if (root.itemModel)
                root.itemModel.select()
            progressDialog.close()
            const errors = root.selectedListModel.errorText()
            if (errors !== "") {
                errorsDialog.detailedText = errors
                errorsDialog.open()
            }
        }

        function onError(errorString) {
            progressDialog.close()
            root.controller.showError(errorString)
        }
    }

    // Only the payee list takes the height left: a layout nested in a layout
    // would grow too unless told not to.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 5

        C.ComboBox {
            id: kindBox

            objectName: "settlementKind"
            Layout.fillWidth: true
            model: root.controller.typeModel
            onActualValueChanged: {
                if (actualValue !== undefined && actualValue !== null)
                    root.controller.settlementType = Number(actualValue)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1

                C.Label {
                    text: qsTr("Cutoff Date*")
                    color: "#FEFEFE"
                    font.pixelSize: 12
                }
                C.DateField {
                    id: cutoffDate

                    objectName: "cutoffDate"
                    Layout.fillWidth: true
                    mandatory: true
                    highlightMandatory: true
                    onDateChanged: {
                        if (root.selectedListModel)
                            root.selectedListModel.cutoffDate = date
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1

                C.Label {
                    text: qsTr("Settlement Date*")
                    color: "#FEFEFE"
                    font.pixelSize: 12
                }
                C.DateField {
                    id: settlementDate

                    objectName: "settlementDate"
                    Layout.fillWidth: true
                    mandatory: true
                    highlightMandatory: true
                    onDateChanged: {
                        if (root.selectedListModel)
                            root.selectedListModel.settlementDate = date
                    }
                }
            }
        }

        C.ScheduleSendItem {
            objectName: "scheduleSend"
            Layout.fillWidth: true
            Layout.fillHeight: false
            model: root.selectedListModel ? root.selectedListModel.scheduledSendModel : null
            sendName: qsTr("Send Settlements")
            contentItemColor: "#FEFEFE"
        }

        C.Label {
            text: qsTr("Settlement Company")
            color: "#FEFEFE"
            font.pixelSize: 12
        }
        C.ComboBox {
            id: companyBox

            objectName: "settlementCompany"
            Layout.fillWidth: true
            model: companies
            onActualValueChanged: {
                if (root.selectedListModel)
                    root.selectedListModel.invoicingCompanyId = root.companyOf(actualValue)
            }

            Connections {
                target: companies

                // The box has taken the new rows by the next turn: the user's own company comes first.
                function onModelReset() {
                    Qt.callLater(function() {
                        companyBox.currentIndex = -1
                        companyBox.currentIndex = companyBox.count > 0 ? 0 : -1
                    })
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.margins: 5
            Layout.topMargin: 10

            C.Button {
                id: addButton

                objectName: "addButton"
                highlighted: true
                icon.name: "add"
                enabled: root.companyChosen
                onClicked: shortcuts.open(root.selectedSettlementType, root.selectedListModel)
            }

            C.Label {
                objectName: "headerText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.controller.headerText
                color: "#0D98DA"
                font.pixelSize: 14
                font.bold: true
            }

            C.Button {
                id: listMenuButton

                objectName: "listMenuButton"
                icon.name: "drawer"
                enabled: searchField.text === ""
                onClicked: listMenu.popup(listMenuButton, 0, listMenuButton.height)
            }
        }

        C.TextField {
            id: searchField

            objectName: "searchField"
            Layout.fillWidth: true
            placeholderText: qsTr("Search...")
            enabled: payees.count > 0 || text !== ""
        }

        ListView {
            id: payees

            objectName: "payeesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            model: filter
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            // A burst of changes (a reset, then the row the list asks for) selects once,
            // the row current when the burst is over.
            onCurrentIndexChanged: Qt.callLater(root.selectCurrentRow)

            delegate: C.ListMenuItemDelegate {
                required property int index
                required property var model
                readonly property bool approved: model.checked === true

                width: ListView.view.width
                height: 50
                text: model.text !== undefined ? model.text : ""
                extraText: model.extraText !== undefined && model.extraText !== null ? model.extraText : ""
                backgroundColor: "#374486"
                checkable: true
                checked: approved
                deleteFeature: true
                highlighted: ListView.isCurrentItem
                onClicked: {
                    payees.forceActiveFocus()
                    payees.currentIndex = index
                }
                onDoubleClicked: root.openEditView(root.payeeEditor(), root.rowId(index))
                onToggled: root.toggleRow(index)
                onDeleteClicked: root.removeRow(index)
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            columns: 2

            C.Label {
                text: qsTr("Total Amount:")
                visible: totalValue.visible
                color: "#FEFEFE"
                font.pixelSize: 12
            }
            C.Label {
                id: totalValue

                objectName: "totalAmount"
                readonly property string total: root.selectedListModel && root.selectedListModel.total !== undefined
                                                ? root.selectedListModel.total : ""
                Layout.fillWidth: true
                text: total
                visible: total !== "" && MoneyConverter.string2Money(total) !== 0
                color: "#FEFEFE"
                font.pixelSize: 12
            }
            C.Label {
                text: root.controller.totalLabel
                visible: approvedCount.visible
                color: "#FEFEFE"
                font.pixelSize: 12
            }
            C.Label {
                id: approvedCount

                objectName: "approvedCount"
                readonly property int checkedItems: root.selectedListModel && root.selectedListModel.checkedItems !== undefined
                                                    ? Number(root.selectedListModel.checkedItems) : 0
                Layout.fillWidth: true
                text: checkedItems
                visible: checkedItems !== 0
                color: "#FEFEFE"
                font.pixelSize: 12
            }
        }

        RowLayout {
            objectName: "actionRow"
            Layout.fillWidth: true
            Layout.fillHeight: false
            enabled: root.itemModel !== null && root.allowProcessing && root.companyChosen

            C.Button {
                objectName: "mainButton"
                Layout.fillWidth: true
                highlighted: true
                text: root.accepted ? qsTr("Process") : qsTr("Approve")
                toolTipText: root.accepted ? qsTr("Process - generate settlement") : qsTr("Approve - ready to be submitted")
                onClicked: root.mainAction()
            }

            C.Button {
                id: exportButton

                objectName: "exportButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 30
                icon.name: "export"
                toolTipText: qsTr("Download settlement without ID as a file for preview. It can be generated even total is 0 or negative.")
                onClicked: root.preview()
            }

            C.Button {
                objectName: "refreshButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 30
                icon.name: "refresh"
                enabled: root.selectedListModel !== null && root.selectedListModel.refreshEnabled
                         && root.itemModel !== null && root.itemModel.refreshEnabled
                onClicked: root.refresh()
            }
        }
    }

    SettlementsShortcutsMenu {
        id: shortcuts

        objectName: "shortcutsMenu"
        anchor: addButton
        page: root
    }

    Controls.Menu {
        id: listMenu

        objectName: "listMenu"

        C.MenuItem {
            objectName: "approveAll"
            text: qsTr("Approve All")
            enabled: payees.count > 0
            onTriggered: root.selectedListModel.checkAll()
        }
        C.MenuItem {
            objectName: "disapproveAll"
            text: qsTr("Disapprove All")
            enabled: payees.count > 0
            onTriggered: root.selectedListModel.uncheckAll()
        }
        Controls.MenuSeparator {}
        C.MenuItem {
            objectName: "processAll"
            text: qsTr("Process All")
            enabled: payees.count > 0
            onTriggered: root.process()
        }
    }

    Controls.Menu {
        id: previewMenu

        objectName: "previewMenu"

        C.MenuItem {
            objectName: "previewDriver"
            text: qsTr("Driver Settlement")
            icon.name: "export"
            onTriggered: root.openPreviewDialog(false)
        }
        C.MenuItem {
            objectName: "previewOwner"
            text: qsTr("Owner Settlement")
            icon.name: "export"
            onTriggered: root.openPreviewDialog(true)
        }
    }

    FileSaveDialog {
        id: previewDialog

        objectName: "previewDialog"
        title: qsTr("Export to file")
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)
        nameFilters: [qsTr("PDF Files (*.pdf)")]
        fileName: "Settlement"
        onAccepted: root.savePreview(fileUrl)
    }

    Dialogs.ProgressDialog {
        id: progressDialog

        objectName: "progressDialog"
        title: qsTr("Processing...")
        from: 0
        to: root.selectedListModel ? root.selectedListModel.progressMaximum : 0
        value: root.selectedListModel ? root.selectedListModel.progressValue : 0
        onRejected: {
            const list = root.selectedListModel
            if (!list)
                return
            list.cancel()
            payees.currentIndex = -1
            payees.currentIndex = filter.rowCount() > 0 ? 0 : -1
        }
    }

    Dialogs.MessageDialog {
        id: errorsDialog

        objectName: "errorsDialog"
        title: qsTr("Finished with errors")
    }
}
