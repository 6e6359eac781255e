import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml" as Shell
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/table" as Table
import "qrc:/qml/components/table/search" as Search

// The Invoicing window: the orders of one invoicing company filtered on the left,
// moved to Invoiced or Completed or rolled back from the top row, and submitted
// (at once or scheduled) or downloaded into a folder from the left column, with
// progress, cancel and the results.
C.Page {
    id: root

    property bool processing: false
    property int submitCount: 0
    property string totalText: MoneyConverter.money2String(0)
    // Where windows come from (the program's window factory).
    property var windowFactory: WindowFactory
    readonly property alias tableModel: d.tableModel
    readonly property alias controller: controller
    readonly property alias searchPanel: search
    readonly property alias table: table
    readonly property alias notifier: notifier

    // The counts and total of the checked orders.
    function calcSubmitValues() {
        // Read in one pass over the rows.
        const values = d.tableModel.submitValues()
        root.submitCount = values.count
        root.totalText = MoneyConverter.money2String(values.total)
        controller.factoringOrders = values.factoring
        controller.directOrders = values.direct
    }

    // The search panel's filter beside the search bar's, then the rows again.
    function applyFilters() {
        table.fixedFilter = search.filter
        table.load()
    }

    // Submits the checked orders (no folder) or downloads their files into a folder.
    function startProcessing(folder) {
        if (controller.factoringOrders.length === 0 && controller.directOrders.length === 0)
            return
        root.processing = true
        controller.hasDirectOrdersToProcess = controller.directOrders.length > 0
        submissionProgress.open()
        controller.process(controller.directOrders, controller.factoringOrders, folder || "")
    }

    // Opens the record behind a cell: its driver, carrier, customer or company, else the order.
    function openCell(row, column) {
        const model = d.tableModel
        const columns = model.activeColumns()
        const columnId = columns.data(columns.index(column, 0), ColumnsModel.IdRole)
        let name = "orders"
        let id = model.rowId(row)
        switch (columnId) {
        case 5: name = "drivers"; id = model.driverId(row); break
        case 6: name = "drivers"; id = model.coDriverId(row); break
        case 7: name = "carriers"; id = model.carrierId(row); break
        case 9:
        case 10:
        case 20:
        case 37: name = "customers"; id = model.customerId(row); break
        case 11: name = "companies"; id = model.companyId(row); break
        }
        if (id === "" || id === "0" || id === undefined || id === null)
            return
        root.windowFactory.openEditView(name, id)
    }

    title: qsTr("Invoicing")
    analyticsName: "Invoicing"
    minimumWidth: 700
    minimumHeight: 700
    preferredWidth: 1100
    preferredHeight: 700

    onClosing: function(close) {
        if (!root.processing)
            return
        close.accepted = false
        closeDialog.open()
    }

    // The "Scheduled" button joins the top row once the page is up; its list opens
    // over the row's right half.
    Component.onCompleted: Qt.callLater(function() { scheduledComponent.createObject(topRow) })

    QtObject {
        id: d

        readonly property var tableModel: TablesFactory.model("orders_accounting", null, "", root)
        readonly property int status: search.status
        readonly property bool canAct: !root.processing && root.submitCount > 0
        readonly property bool delivered: status === Order.Status.Delivered || status === Order.Status.TONU
        // Invoiced goes back to Delivered, Completed to Invoiced.
        readonly property int rollBackTarget: status === Order.Status.Invoiced ? Order.Status.Delivered : Order.Status.Invoiced

        function startStatusChange(title) {
            root.processing = true
            statusProgress.title = title
            statusProgress.open()
        }

        function progressText() {
            const value = controller.progressValue
            const maximum = controller.progressMaximum
            if ((controller.factoringSupportApi || controller.hasDirectOrdersToProcess) && !controller.downloadingFiles)
                return value + qsTr(" out of ") + maximum + " %"
            return value + qsTr(" orders out of ") + maximum + qsTr(" were processed")
        }

        function showResult(title, details) {
            resultDialog.title = title
            resultDialog.detailedText = details
            resultDialog.open()
        }
    }

    BillingProviderHelper {
        id: controller

        property var factoringOrders: []
        property var directOrders: []
        property bool canceling: false
        property bool hasDirectOrdersToProcess: false

        path: d.tableModel.providersPath()

        onProgressValueChanged: {
            if (progressValue !== 0)
                submissionProgress.messageText = d.progressText()
        }
        onFinished: function(success) {
            root.processing = false
            controller.canceling = false
            submissionProgress.close()
            submissionProgress.messageText = ""
            const skipped = controller.skippedMessage()
            if (controller.errorText() !== "")
                d.showResult(qsTr("Finished with errors"), controller.errorText() + skipped)
            else if (success)
                d.showResult(qsTr("Finished"), skipped !== "" ? skipped : controller.successMessage())
            table.load()
        }
        onSuspendProcess: {
            if (controller.factoringProviderType === 10)
                debtorDialog.open()
        }
        onError: function(errorString) { notifier.showError(errorString) }
        onWarning: function(warningString) { notifier.showWarning(warningString) }
    }

    Connections {
        target: d.tableModel

        function onCheckedChanged() { root.calcSubmitValues() }
        function onCheckedRangeChanged() { root.calcSubmitValues() }
        function onCheckedAllChanged() { root.calcSubmitValues() }
        function onModelReset() { root.calcSubmitValues() }
        function onChangingStatusFinished(errorText) {
            root.processing = false
            statusProgress.close()
            table.load()
            if (errorText !== "")
                d.showResult(qsTr("Finished with errors"), errorText)
        }
        function onError(errorString) {
            notifier.showError(errorString)
            if (statusProgress.opened) {
                statusProgress.close()
                root.processing = false
            }
        }
    }

    // A close asked for while work runs: the page closes once the work has stopped.
    Connections {
        id: closeConnection

        property bool forceClose: false

        target: controller

        function onCancelingChanged() {
            if (!controller.canceling && forceClose) {
                forceClose = false
                root.forceClose()
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "leftColumn"
            Layout.fillHeight: true
            Layout.preferredWidth: 270
            Layout.minimumWidth: 270
            Layout.maximumWidth: 270
            color: "#374486"

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 4

                Search.OrderAccountingSearch {
                    id: search

                    objectName: "searchPanel"
                    Layout.fillWidth: true
                    textColor: "#FEFEFE"
                    hideSubmitted: controller.hideSubmitted
                    hideHold: controller.hideHold
                    onHideSubmittedChanged: controller.hideSubmitted = hideSubmitted
                    onHideHoldChanged: controller.hideHold = hideHold
                    onCompanyIdChanged: controller.companyId = companyId
                    onChanged: root.applyFilters()
                }

                Item {
                    Layout.fillHeight: true
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 6
                    rowSpacing: 6

                    C.Label {
                        text: qsTr("Total Amount:")
                        color: "#FEFEFE"
                        font.pixelSize: 12
                    }
                    C.Label {
                        objectName: "totalAmount"
                        Layout.fillWidth: true
                        text: root.totalText
                        color: "#FEFEFE"
                        font.pixelSize: 12
                        font.bold: true
                    }
                    C.Label {
                        text: qsTr("Orders Count:")
                        color: "#FEFEFE"
                        font.pixelSize: 12
                    }
                    C.Label {
                        objectName: "ordersCount"
                        Layout.fillWidth: true
                        text: root.submitCount
                        color: "#FEFEFE"
                        font.pixelSize: 12
                        font.bold: true
                    }
                    C.ScheduleSendItem {
                        id: schedule

                        objectName: "scheduleSend"
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        model: controller.scheduledSendModel
                        showSendCheckBox: false
                        contentItemColor: "#FEFEFE"
                    }
                    RowLayout {
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        spacing: 6

                        C.Button {
                            objectName: "submitButton"
                            Layout.fillWidth: true
                            text: qsTr("Submit")
                            highlighted: true
                            enabled: ((controller.submitEnabled && controller.factoringOrders.length > 0)
                                      || controller.directOrders.length > 0)
                                     && root.submitCount > 0 && !root.processing
                            toolTipText: controller.submitEnabled ? "" : qsTr("Files cannot be processed. Check the Accounting preferences")
                            onClicked: {
                                if (controller.factoringOrders.length > 0 && controller.factoringProviderType === 12) {
                                    paymentPopup.open()
                                    parametersEditor.load(0)
                                } else {
                                    root.startProcessing("")
                                }
                            }
                        }
                        C.Button {
                            objectName: "exportButton"
                            icon.name: "export"
                            toolTipText: qsTr("Download Checked Files")
                            enabled: root.submitCount > 0
                            onClicked: folderDialog.open()
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                id: topRow

                Layout.fillWidth: true
                Layout.margins: 5
                spacing: 5

                C.Button {
                    objectName: "rollBackButton"
                    text: qsTr("Roll Back")
                    icon.name: "roll_back"
                    visible: !d.delivered
                    enabled: d.canAct
                    toolTipText: qsTr("Roll the Order(s) back to the previous status")
                    onClicked: rollBackDialog.open()
                }
                C.Button {
                    objectName: "invoiceButton"
                    text: qsTr("Invoice")
                    icon.name: "invoice"
                    visible: d.delivered
                    enabled: d.canAct
                    rights: Rights.OrderInvoice
                    toolTipText: qsTr("Move the Order(s) to the invoiced status and generate Invoice file if Invoice # field is filled out")
                    onClicked: invoiceDialog.open()
                }
                C.Button {
                    objectName: "completeButton"
                    text: qsTr("Complete")
                    icon.name: "complete"
                    visible: d.status === Order.Status.Invoiced
                    enabled: d.canAct
                    rights: Rights.OrderComplete
                    toolTipText: qsTr("Move the Order(s) to the Completed status after payment is recorded")
                    onClicked: completeDialog.open()
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            Table.TableViewControl {
                id: table

                objectName: "table"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: d.tableModel
                showColumnLines: true
                columnsFilterEnable: true
                columnsEnabled: true
                pagerEnabled: true
                rowsHeight: 50
                customFilterLogMessage: qsTr("We couldn't find any result for the query")
                customAnalyticsAction: true
                exportFileName: "Invoicing" + " " + Qt.formatDate(new Date(), "yyyy-MM-dd")
                onCellDoubleClicked: function(row, column) { root.openCell(row, column) }
                onError: function(errorString) { notifier.showError(errorString) }
            }
        }
    }

    Component {
        id: scheduledComponent

        C.ScheduledShortListItem {
            objectName: "scheduledItem"
            type: ScheduledJobManager.Invoicing
            action: ScheduledJobManager.InvoicingFactoring
            windowFactory: root.windowFactory
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "notifier"
    }

    FileSaveDialog {
        id: folderDialog

        objectName: "folderDialog"
        title: qsTr("Download Checked Files")
        selectFolder: true
        onAccepted: root.startProcessing(folderDialog.fileName)
    }

    Dialogs.TafsDebtorDialog {
        id: debtorDialog

        objectName: "debtorDialog"
        listModel: controller.ordersToSuspendModel
        onSuspendPressed: controller.suspendOrders()
    }

    Dialogs.MessageDialog {
        id: resultDialog

        objectName: "resultDialog"
    }

    Dialogs.ProgressDialog {
        id: submissionProgress

        objectName: "submissionProgress"
        title: controller.canceling ? qsTr("Canceling...") : qsTr("Processing orders")
        from: 0
        to: controller.progressMaximum
        value: controller.progressValue
        standardButtons: Controls.Dialog.NoButton
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "submissionCancel"
                text: qsTr("Cancel")
                enabled: !controller.canceling
                onClicked: {
                    controller.canceling = true
                    controller.cancel()
                }
            }
        }
    }

    Dialogs.ProgressDialog {
        id: statusProgress

        objectName: "statusProgress"
        from: 0
        to: d.tableModel.progressMaximum
        value: d.tableModel.progressValue
        standardButtons: Controls.Dialog.NoButton
        onAboutToShow: statusCancel.enabled = true
        footer: Controls.DialogButtonBox {
            C.Button {
                id: statusCancel

                objectName: "statusCancel"
                text: qsTr("Cancel")
                onClicked: {
                    statusCancel.enabled = false
                    statusProgress.title = qsTr("Canceling...")
                    d.tableModel.cancelChangingStatus()
                }
            }
        }
    }

    Controls.Dialog {
        id: closeDialog

        objectName: "closeDialog"
        title: qsTr("Terminating Process")
        modal: true
        width: 300
        anchors.centerIn: parent

        contentItem: C.Label {
            text: qsTr("Do you want to terminate process?")
            wrapMode: Text.WordWrap
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "closeOk"
                text: qsTr("Ok")
                onClicked: {
                    closeDialog.close()
                    if (statusProgress.opened) {
                        d.tableModel.cancelChangingStatus()
                        root.forceClose()
                    } else {
                        closeConnection.forceClose = true
                        controller.canceling = true
                        controller.cancel()
                    }
                }
            }
            C.Button {
                objectName: "closeCancel"
                text: qsTr("Cancel")
                onClicked: closeDialog.close()
            }
        }
    }

    Controls.Dialog {
        id: completeDialog

        objectName: "completeDialog"
        title: qsTr("Move checked to Completed")
        modal: true
        width: 330
        anchors.centerIn: parent

        contentItem: C.Label {
            text: qsTr("Do you want to mark all checked Orders as Completed?")
            wrapMode: Text.WordWrap
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "completeOk"
                text: qsTr("Ok")
                onClicked: {
                    completeDialog.close()
                    d.startStatusChange(qsTr("Moving to Completed..."))
                    d.tableModel.moveToCompleted()
                }
            }
            C.Button {
                objectName: "completeCancel"
                text: qsTr("Cancel")
                onClicked: completeDialog.close()
            }
        }
    }

    Controls.Dialog {
        id: invoiceDialog

        property date date
        readonly property bool acceptable: deliveryDate.checked || (invoiceDate.acceptableInput && invoiceDate.isValid(invoiceDate.date))

        function accept() {
            if (!acceptable)
                return
            invoiceDialog.close()
            d.startStatusChange(qsTr("Moving to Invoiced..."))
            d.tableModel.moveToInvoiced(invoiceDialog.date, deliveryDate.checked)
        }

        objectName: "invoiceDialog"
        title: qsTr("Choose Invoice Date")
        modal: true
        width: 320
        height: 150
        anchors.centerIn: parent

        onAboutToShow: {
            deliveryDate.checked = String(Config.getValue(Config.InvoiceUseDeviveryDate, search.companyId)) === "1"
            if (!deliveryDate.checked)
                invoiceDialog.date = DateHelper.currentServerDate()
        }

        contentItem: ColumnLayout {
            spacing: 5

            C.CheckBox {
                id: deliveryDate

                objectName: "deliveryDateAsInvoiceDate"
                text: qsTr("Delivery Date as Invoice Date")
                toolTipText: qsTr("Use Actual Delivery Date To as an Invoice Date on the QB for reporting purposes")
            }
            C.DateField {
                id: invoiceDate

                objectName: "invoiceDate"
                Layout.fillWidth: true
                enabled: !deliveryDate.checked
                bindingTarget: invoiceDialog
                bindingProperty: "date"
                onAccepted: invoiceDialog.accept()
            }
        }
        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "invoiceOk"
                text: qsTr("Ok")
                visible: invoiceDialog.acceptable
                onClicked: invoiceDialog.accept()
            }
            C.Button {
                objectName: "invoiceCancel"
                text: qsTr("Cancel")
                onClicked: invoiceDialog.close()
            }
        }
    }

    Controls.Dialog {
        id: rollBackDialog

        objectName: "rollBackDialog"
        title: qsTr("Do you want to roll back all checked Orders to %1 status?")
                   .arg(d.rollBackTarget === Order.Status.Delivered ? qsTr("Delivered") : qsTr("Invoiced"))
        modal: true
        width: 460
        anchors.centerIn: parent

        footer: Controls.DialogButtonBox {
            C.Button {
                objectName: "rollBackYes"
                text: qsTr("Yes")
                onClicked: {
                    rollBackDialog.close()
                    d.startStatusChange(qsTr("Rolling back..."))
                    d.tableModel.rollBack(d.rollBackTarget)
                }
            }
            C.Button {
                objectName: "rollBackNo"
                text: qsTr("No")
                onClicked: rollBackDialog.close()
            }
        }
    }

    C.Popup {
        id: paymentPopup

        objectName: "paymentPopup"
        modal: true
        // The editor's fields and its button row need a little more than 190 pixels.
        width: 400
        height: 220
        padding: 0
        anchors.centerIn: parent
        closePolicy: Controls.Popup.CloseOnEscape

        Shell.EditViewPage {
            id: parametersEditor

            objectName: "parametersEditor"
            anchors.fill: parent
            name: "saint_john"
            closeOnSave: true
            onSaved: {
                controller.setParametersModel(parametersEditor.editModel)
                paymentPopup.close()
                root.startProcessing("")
            }
            onClose: paymentPopup.close()
        }
    }
}
