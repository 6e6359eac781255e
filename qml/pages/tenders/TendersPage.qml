import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/table" as T
import "qrc:/qml/components/tenders" as TenderDialogs

// The EDI Tenders window: the company's load tenders by status, answered one by
// one from the rows or the checked ones as a batch, each openable in its window.
C.Page {
    id: root

    readonly property alias controller: controller
    readonly property QtObject tenderModel: controller.tenderModel
    readonly property bool canAcceptReject: Rights.hasRight(Rights.TendersAcceptReject)
                                            && (controller.filter === TenderFilters.Available
                                                || controller.filter === TenderFilters.Updated)
                                            && !controller.processing
    property bool tendersChecked: false
    readonly property bool hasSelection: tenderTable.selectedId !== undefined
    // The partnership dialog, made on the first "Reset" and kept with its marks.
    property var partnershipDialog: null

    function selectedTenderId() {
        return tenderTable.selectedId === undefined ? 0 : Number(tenderTable.selectedId)
    }

    function accept(tenderId) {
        if (tenderId !== undefined)
            controller.accept(tenderId)
        else if (tenderModel.checkedIdList().length > 0)
            controller.accept()
        else
            controller.accept(selectedTenderId())
    }

    function reject(row) {
        controller.rejectTenderModel.clear()
        rejectDialog.tenderId = 0
        rejectDialog.applyFirstReasonToAll = true
        if (row !== undefined) {
            rejectDialog.tenderId = appendToRejectModel(row)
        } else if (tenderModel.checkedIdList().length > 0) {
            for (let shown = 0; shown < tenderTable.rowCount; ++shown) {
                if (tenderModel.isChecked(shown))
                    appendToRejectModel(shown)
            }
        } else if (tenderTable.currentRow >= 0) {
            rejectDialog.tenderId = appendToRejectModel(tenderTable.currentRow)
        } else {
            return
        }
        if (controller.rejectTenderModel.rowCount() > 0)
            rejectDialog.open()
    }

    function deleteTenders() {
        if (tenderModel.checkedIdList().length > 0)
            controller.deleteTenders()
        else
            controller.deleteTender(selectedTenderId())
    }

    function openEditPage(id) {
        if (id === undefined || id === null || id === "")
            return
        const window = WindowFactory.editViewWindow("tenders", String(id), root)
        if (!window)
            return
        window.page.saved.connect(tenderModel.select)
        window.page.parentAnalyticName = "EDI Tenders"
        WindowFactory.showWindow(window)
    }

    // Queues the row's tender for rejection; answers its id.
    function appendToRejectModel(row) {
        const value = function(name) {
            const column = tenderTable.columnIndex(name)
            return column < 0 ? "" : tenderModel.data(tenderModel.index(row, column))
        }
        const id = Number(value("id"))
        controller.rejectTenderModel.append(id, String(value("loadNumber")))
        return id
    }

    function openPartnershipDialog() {
        if (!partnershipDialog)
            partnershipDialog = partnershipDialogComponent.createObject(root)
        partnershipDialog.open()
    }

    title: qsTr("EDI Tenders")
    analyticsName: "EDI Tenders"
    minimumWidth: 700
    minimumHeight: 600
    preferredWidth: 1200
    preferredHeight: 800

    Tenders {
        id: controller

        onError: function(errorString) { notifier.showError(errorString) }
        onWarning: function(warningString) { notifier.showWarning(warningString) }
        onProgressValueChanged: processingDialog.countFinished = controller.progressValue
        onOpenStatusBox: {
            processingDialog.model = controller.processingDialogModel
            processingDialog.countFinished = controller.progressValue
            processingDialog.open()
        }
    }

    Connections {
        target: root.tenderModel

        function onCheckedChanged() { root.tendersChecked = root.tenderModel.checkedIdList().length > 0 }
        function onCheckedRangeChanged() { root.tendersChecked = root.tenderModel.checkedIdList().length > 0 }
        function onCheckedAllChanged() { root.tendersChecked = root.tenderModel.checkedIdList().length > 0 }
        function onStartUpdating() {
            tenderTable.stopBusyIndicatorAfterLoad = false
            tenderTable.loadingStarted()
        }
        function onFinishUpdating() {
            tenderTable.stopBusyIndicatorAfterLoad = true
            tenderTable.loadingFinished()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: !controller.processing

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 5
            spacing: 5

            RowLayout {
                spacing: 5

                C.Button {
                    objectName: "acceptButton"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 110
                    highlighted: true
                    icon.name: "approve"
                    text: qsTr("Accept")
                    enabled: (root.hasSelection || root.tendersChecked) && root.canAcceptReject
                    onClicked: root.accept()
                }
                C.Button {
                    objectName: "rejectButton"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 110
                    icon.name: "close"
                    text: qsTr("Reject")
                    enabled: (root.hasSelection || root.tendersChecked) && root.canAcceptReject
                    onClicked: root.reject()
                }
                C.Button {
                    objectName: "deleteButton"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 110
                    icon.name: "delete"
                    text: qsTr("Delete")
                    visible: controller.serviceUser
                    enabled: root.hasSelection || root.tendersChecked
                    onClicked: root.deleteTenders()
                }
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                spacing: 20

                Repeater {
                    model: [
                        { text: qsTr("Available"), value: TenderFilters.Available },
                        { text: qsTr("Accepted"), value: TenderFilters.Accepted },
                        { text: qsTr("Rejected"), value: TenderFilters.Rejected },
                        { text: qsTr("Canceled"), value: TenderFilters.Canceled },
                        { text: qsTr("Expired"), value: TenderFilters.Expired }
                    ]

                    C.RadioButton {
                        required property var modelData

                        objectName: "tab" + modelData.text
                        text: modelData.text
                        checked: controller.filter === modelData.value
                        onToggled: {
                            if (checked)
                                controller.filter = modelData.value
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
            C.Button {
                objectName: "resetButton"
                Layout.preferredWidth: 110
                text: qsTr("Reset")
                visible: controller.serviceUser
                onClicked: root.openPartnershipDialog()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            T.TableViewControl {
                id: tenderTable

                objectName: "tenderTable"
                anchors.fill: parent
                model: root.tenderModel
                rowsHeight: 40
                // The refresh and the paging fetch new tenders first.
                loadFunction: function() {
                    if (root.tenderModel)
                        root.tenderModel.updateData()
                }
                columnsEnabled: true
                pagerEnabled: true
                showNoResultsPrompt: true
                verticalScrollBarPolicy: Controls.ScrollBar.AlwaysOff
                exportFileName: "EDI Tenders List " + Qt.formatDate(new Date(), "yyyy-MM-dd")
                contentTable.rightMargin: buttonsTable.width
                headerTable.rightMargin: buttonsTable.width
                onError: function(errorString) { notifier.showError(errorString) }
                onRowDoubleClicked: function(itemId) { root.openEditPage(itemId) }
                onCurrentRowChanged: buttonsTable.currentRow = currentRow
                onLoadingFinished: buttonsTable.currentRow = currentRow
            }
            T.TableViewControl {
                id: buttonsTable

                objectName: "buttonsTable"
                anchors.top: parent.top
                anchors.right: parent.right
                width: 150
                height: parent.height - tenderTable.pager.height
                model: root.tenderModel ? root.tenderModel.buttonsModel : null
                rowsHeight: 40
                pagerEnabled: false
                columnsEnabled: false
                columnsFilterEnable: false
                showNoResultsPrompt: false
                writeAnalytics: false
                horizontalScrollBarPolicy: Controls.ScrollBar.AlwaysOff
                enabled: Rights.hasRight(Rights.TendersAcceptReject) && !controller.processing
                headerTable.enabled: false
                contentTable.flickableDirection: Flickable.VerticalFlick
                onLoadingFinished: currentRow = tenderTable.currentRow
                onAccept: function(row) {
                    tenderTable.currentRow = row
                    root.accept(root.selectedTenderId())
                }
                onReject: function(row) {
                    tenderTable.currentRow = row
                    root.reject(row)
                }
            }
            // One vertical position for both tables.
            Binding {
                target: buttonsTable.contentTable
                property: "contentY"
                value: tenderTable.contentTable.contentY
                when: tenderTable.rowCount > 0 && !buttonsTable.contentTable.moving
            }
            Binding {
                target: tenderTable.contentTable
                property: "contentY"
                value: buttonsTable.contentTable.contentY
                when: tenderTable.rowCount > 0 && buttonsTable.contentTable.moving
            }
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "pageNotifier"
    }

    TenderDialogs.RejectTenderDialog {
        id: rejectDialog

        // The one tender the dialog is for; 0 for the checked ones.
        property real tenderId: 0

        objectName: "rejectTenderDialog"
        parent: Controls.Overlay.overlay
        model: controller.rejectTenderModel
        onAccepted: {
            if (tenderId > 0)
                controller.reject(tenderId)
            else
                controller.reject()
        }
        onRejected: controller.rejectTenderModel.clear()
    }

    TenderDialogs.ProcessingTendersDialog {
        id: processingDialog

        objectName: "processingDialog"
        parent: Controls.Overlay.overlay
        cancelButtonVisible: controller.processing
        onCancelProcessing: controller.cancelProcessing()
    }

    Component {
        id: partnershipDialogComponent

        Dialogs.MultiComboBoxDialog {
            objectName: "partnershipDialog"
            title: qsTr("Select partnerships to reset...")
            model: PartnerShipsDialogModel {}
            onAccepted: controller.resetMarkRetrieved(model.checkedValues())
        }
    }
}
