import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/helpers" as Helpers

// The QuickBooks window: for the chosen invoicing company each kind of record
// gets a choice (what to export or import), optionally narrowed to single
// records; "Go" runs the chosen kinds of the tab one after another, then the
// lists reload and the refusals of the runs are shown together.
C.Page {
    id: root

    readonly property alias processing: d.processing
    readonly property alias controller: controller
    readonly property alias companyBox: companyBox
    readonly property alias tabBar: tabBar
    readonly property alias statusLabel: statusLabel
    readonly property alias goButton: goButton
    readonly property alias menuButton: menuButton
    readonly property alias qbItemsDialog: qbItemsDialog
    readonly property alias configDialog: configDialog
    readonly property alias closeDialog: closeDialog
    readonly property alias warningDialog: warningDialog
    readonly property alias d: d

    title: qsTr("QuickBooks")
    analyticsName: "QuickBooks"
    minimumWidth: 670
    minimumHeight: 670
    preferredWidth: 680
    preferredHeight: 680

    onClosing: function(close) {
        if (!d.processing)
            return
        close.accepted = false
        closeDialog.open()
    }

    // One kind of record: its label, its choice, the button to its records and their count.
    component KindRow: RowLayout {
        id: kindRow

        property alias text: kindLabel.text
        property alias choices: choiceBox.model
        property alias choice: choiceBox
        property var itemsModel: null

        spacing: 10
        Layout.fillWidth: true

        C.Label {
            id: kindLabel

            font.pixelSize: 14
            Layout.minimumWidth: 230
        }
        C.ComboBox {
            id: choiceBox

            objectName: "choice"
            textRole: "text"
            enabled: !d.processing
            Layout.preferredWidth: 180
            onCurrentIndexChanged: {
                if (kindRow.itemsModel && currentIndex >= 0)
                    kindRow.itemsModel.setType(model.get(currentIndex).cost)
            }
        }
        C.Button {
            objectName: "drawer"
            icon.name: "drawer"
            enabled: !d.processing && kindRow.itemsModel !== null && kindRow.itemsModel.selectable
            onClicked: {
                qbItemsDialog.type = choiceBox.model.get(choiceBox.currentIndex).cost
                qbItemsDialog.itemsModel = kindRow.itemsModel
                qbItemsDialog.open()
            }
        }
        C.Label {
            objectName: "count"
            text: kindRow.itemsModel ? kindRow.itemsModel.label : ""
            font.pixelSize: 14
            Layout.fillWidth: true
        }
    }

    component Heading: C.Label {
        font.bold: true
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        Layout.preferredWidth: 230
    }

    QuickBooksController {
        id: controller

        onFinished: d.processFinished()
    }

    ListModel {
        id: listModelFull

        ListElement { text: " "; cost: QBProcessType.None }
        ListElement { text: qsTr("New"); cost: QBProcessType.New }
        ListElement { text: qsTr("Existing"); cost: QBProcessType.Existing }
        ListElement { text: qsTr("All"); cost: QBProcessType.All }
    }
    ListModel {
        id: listModelNew

        ListElement { text: " "; cost: QBProcessType.None }
        ListElement { text: qsTr("New"); cost: QBProcessType.New }
    }
    ListModel {
        id: listModelPaidInv

        ListElement { text: " "; cost: QBProcessType.None }
        ListElement { text: qsTr("Mark Order as Completed"); cost: QBProcessType.CompleteOrder }
    }

    QtObject {
        id: d

        property int companyId: 0
        property bool processing: false
        property int exportState: 0
        property int importState: 0
        property string lastError
        readonly property var exportSteps: [
            { control: vendorsRow.choice, label: qsTr("Exporting vendors..."), func: controller.processVendors },
            { control: carriersRow.choice, label: qsTr("Exporting carriers..."), func: controller.processCarriers },
            { control: customersRow.choice, label: qsTr("Exporting customers..."), func: controller.processCustomers },
            { control: driversRow.choice, label: qsTr("Exporting drivers..."), func: controller.processDrivers },
            { control: invoicesRow.choice, label: qsTr("Exporting invoices..."), func: controller.processInvoices },
            { control: staffRow.choice, label: qsTr("Exporting staff..."), func: controller.processStaff },
            { control: accountsRow.choice, label: qsTr("Exporting accounts..."), func: controller.processAccounts },
            { control: settlementsRow.choice, label: qsTr("Exporting settlements..."), func: controller.processSettlements },
            { control: partsRow.choice, label: qsTr("Exporting parts..."), func: controller.processParts },
            { control: servicesRow.choice, label: qsTr("Exporting services..."), func: controller.processServices },
            { control: stockOrdersRow.choice, label: qsTr("Exporting stock orders..."), func: controller.processStockOrders },
            { control: workOrdersRow.choice, label: qsTr("Exporting work orders..."), func: controller.processWorkOrders }
        ]
        readonly property var importSteps: [
            { control: importVendorsRow.choice, label: qsTr("Importing vendors..."), func: controller.processImportVendors },
            { control: importCustomersRow.choice, label: qsTr("Importing customers..."), func: controller.processImportCustomers },
            { control: importInvoicesRow.choice, label: qsTr("Importing invoices..."), func: controller.processImportPaidInvoices },
            { control: importAccountsRow.choice, label: qsTr("Importing accounts..."), func: controller.processImportAccounts }
        ]
        readonly property bool goEnabled: {
            const steps = tabBar.currentIndex === 0 ? exportSteps : importSteps
            for (let i = 0; i < steps.length; ++i) {
                if (steps[i].control.currentIndex > 0)
                    return true
            }
            return false
        }

        function init() {
            if (companyId <= 0)
                return
            processing = true
            statusLabel.text = qsTr("Updating info...")
            lastError = controller.error()
            controller.init(companyId)
        }

        function processExport() {
            if (companyId <= 0)
                return
            lastError = ""
            processing = true
            exportState = 1
            processExportPriv()
        }

        function processImport() {
            if (companyId <= 0)
                return
            lastError = ""
            processing = true
            importState = 1
            processImportPriv()
        }

        function processExportPriv() {
            if (!executeStep(exportState - 1, exportSteps)) {
                exportState = 0
                init()
            }
        }

        function processImportPriv() {
            if (!executeStep(importState - 1, importSteps)) {
                importState = 0
                init()
            }
        }

        function executeStep(currentIndex, steps) {
            if (currentIndex < 0 || currentIndex >= steps.length)
                return false
            const step = steps[currentIndex]
            if (step.control.currentIndex > 0) {
                statusLabel.text = step.label
                step.func(step.control.model.get(step.control.currentIndex).cost)
            } else {
                processFinished()
            }
            return true
        }

        function processFinished() {
            if (exportState !== 0) {
                ++exportState
                processExportPriv()
            } else if (importState !== 0) {
                ++importState
                processImportPriv()
            } else {
                statusLabel.text = ""
                processing = false
                if (lastError !== "") {
                    warningDialog.detailedText = lastError
                    warningDialog.open()
                }
            }
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 15
        spacing: 15

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            C.Label {
                text: qsTr("Invoicing Company")
                font.pixelSize: 14
                Layout.minimumWidth: 60
            }
            C.ComboBox {
                id: companyBox

                objectName: "invoicingCompany"
                enabled: !d.processing
                model: InvoicingCompanyListModel {
                    id: companies

                    onModelReset: companyBox.currentIndex = rowCount() > 0 ? 0 : -1
                }
                Layout.fillWidth: true
                onActualValueChanged: {
                    d.companyId = Number(actualValue) || 0
                    d.init()
                    companyFileField.text = configuration.getCompanyFile(d.companyId)
                }
            }
        }

        Controls.TabBar {
            id: tabBar

            Layout.fillWidth: true

            C.TabButton { text: qsTr("Export") }
            C.TabButton { text: qsTr("Import") }
        }

        StackLayout {
            currentIndex: tabBar.currentIndex
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                ColumnLayout {
                    x: Math.round((column.width - 620) / 2)
                    width: 620
                    spacing: 5

                    Heading { text: qsTr("General") }
                    KindRow { id: vendorsRow; objectName: "vendors"; text: qsTr("Vendors"); choices: listModelFull; itemsModel: controller.vendorsItemsModel }
                    KindRow { id: carriersRow; objectName: "carriers"; text: qsTr("Carriers -> Vendors"); choices: listModelFull; itemsModel: controller.carriersItemsModel }
                    KindRow { id: customersRow; objectName: "customers"; text: qsTr("Customers"); choices: listModelFull; itemsModel: controller.customersItemsModel }
                    KindRow { id: driversRow; objectName: "drivers"; text: qsTr("Drivers -> Employees"); choices: listModelFull; itemsModel: controller.driversItemsModel }
                    KindRow { id: invoicesRow; objectName: "invoices"; text: qsTr("Invoices"); choices: listModelNew; itemsModel: controller.invoicesItemsModel }
                    KindRow { id: settlementsRow; objectName: "settlements"; text: qsTr("Settlements -> Bills / Checks"); choices: listModelNew; itemsModel: controller.settlementsItemsModel }
                    KindRow { id: staffRow; objectName: "staff"; text: qsTr("Staff -> Employees"); choices: listModelFull; itemsModel: controller.staffItemsModel }
                    KindRow { id: accountsRow; objectName: "accounts"; text: qsTr("Accounts"); choices: listModelFull; itemsModel: controller.accountsItemsModel }
                    Heading { text: qsTr("Shop") }
                    KindRow { id: partsRow; objectName: "parts"; text: qsTr("Parts -> Inventory"); choices: listModelFull; itemsModel: controller.partsItemsModel }
                    KindRow { id: servicesRow; objectName: "services"; text: qsTr("Services"); choices: listModelFull; itemsModel: controller.servicesItemsModel }
                    KindRow { id: stockOrdersRow; objectName: "stockOrders"; text: qsTr("Stock Orders -> Purchase Orders"); choices: listModelNew; itemsModel: controller.stockOrdersItemsModel }
                    KindRow { id: workOrdersRow; objectName: "workOrders"; text: qsTr("Work Orders -> Invoices"); choices: listModelNew; itemsModel: controller.workOrdersItemsModel }
                }
            }
            Item {
                ColumnLayout {
                    x: Math.round((column.width - 620) / 2)
                    width: 620
                    spacing: 5

                    KindRow { id: importVendorsRow; objectName: "importVendors"; text: qsTr("Vendors"); choices: listModelFull; itemsModel: controller.importVendorsItemsModel }
                    KindRow { id: importCustomersRow; objectName: "importCustomers"; text: qsTr("Customers"); choices: listModelFull; itemsModel: controller.importCustomersItemsModel }
                    KindRow { id: importInvoicesRow; objectName: "importInvoices"; text: qsTr("Paid Invoices"); choices: listModelPaidInv; itemsModel: controller.importInvoicesItemsModel }
                    KindRow { id: importAccountsRow; objectName: "importAccounts"; text: qsTr("Accounts"); choices: listModelFull; itemsModel: controller.importAccountsItemsModel }
                }
            }
        }

        Controls.ProgressBar {
            objectName: "progress"
            from: 0
            value: controller.progressValue
            to: controller.progressMaximum
            Layout.fillWidth: true
        }

        RowLayout {
            enabled: !d.processing
            spacing: 10
            Layout.fillWidth: true

            C.Button {
                id: menuButton

                objectName: "menu"
                icon.name: "menu"
                visible: d.companyId !== 0 && controller.isOnline === 0
                Layout.preferredWidth: 40
                onClicked: configDialog.open()
            }
            C.Button {
                objectName: "refresh"
                text: qsTr("Refresh")
                icon.name: "refresh"
                Layout.minimumWidth: 100
                onClicked: d.init()
            }
            C.Label {
                id: statusLabel

                objectName: "status"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 14
                Layout.fillWidth: true
            }
            C.Button {
                id: goButton

                objectName: "go"
                text: qsTr("Go")
                icon.name: "export"
                enabled: d.goEnabled
                Layout.minimumWidth: 100
                onClicked: tabBar.currentIndex === 0 ? d.processExport() : d.processImport()
            }
        }
    }

    Controls.Dialog {
        id: qbItemsDialog

        property var itemsModel: null
        property int type: QBProcessType.None
        readonly property alias list: itemsList
        readonly property alias filter: itemsFilter
        readonly property alias selection: selection

        title: qsTr("QuickBooks Items")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 500
        height: 500
        modal: true
        onOpened: {
            searchField.text = ""
            searchField.forceActiveFocus()
            selection.lastCheckedRow = 0
        }

        Helpers.SelectionHelper {
            id: selection
        }

        QuickBooksItemsFilterModel {
            id: itemsFilter

            model: qbItemsDialog.itemsModel
            searchText: searchField.text
            type: qbItemsDialog.type
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 1

            C.TextField {
                id: searchField

                objectName: "search"
                placeholderText: qsTr("Search...")
                noUpper: true
                Layout.fillWidth: true
                Layout.leftMargin: 5
                Layout.rightMargin: 5
            }
            Controls.ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 10
                Layout.bottomMargin: 10
                Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
                Controls.ScrollBar.vertical.policy: Controls.ScrollBar.AlwaysOn

                ListView {
                    id: itemsList

                    objectName: "items"
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: itemsFilter
                    delegate: Rectangle {
                        id: itemRow

                        required property int index
                        required property string name
                        required property bool selected

                        width: ListView.view.width
                        height: check.implicitHeight * 2
                        color: "white"

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: "lightgrey"
                        }
                        C.CheckBox {
                            id: check

                            text: itemRow.name
                            checked: itemRow.selected
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            topPadding: 5
                            bottomPadding: 5
                            // Mouse clicks go to the area above; the keyboard toggles here.
                            onToggled: {
                                qbItemsDialog.flipRow(itemRow.index)
                                checked = Qt.binding(function() { return itemRow.selected })
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: function(mouse) { qbItemsDialog.clickRow(itemRow.index, mouse.modifiers) }
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true

                C.Button {
                    objectName: "checkAll"
                    text: qsTr("Check/Uncheck All")
                    onClicked: {
                        if (qbItemsDialog.itemsModel)
                            qbItemsDialog.itemsModel.checkAll(qbItemsDialog.type)
                    }
                }
                Item { Layout.fillWidth: true }
                C.Button {
                    objectName: "done"
                    text: qsTr("Done")
                    onClicked: qbItemsDialog.close()
                }
            }
        }

        // A click on a row of the filtered view; with Shift the rows from the
        // anchor on take the opposite of the clicked row's state.
        function clickRow(row, modifiers) {
            if (row < 0 || row >= itemsFilter.rowCount())
                return
            const range = selection.getCheckedRange(row, modifiers)
            if (range.length > 1) {
                const selectedRole = Qt.UserRole + 2
                const state = itemsFilter.data(itemsFilter.index(row, 0), selectedRole)
                const indexes = []
                for (let i = 0; i < range.length; ++i)
                    indexes.push(itemsFilter.mapToSource(itemsFilter.index(range[i], 0)))
                itemsModel.setCheckedRange(indexes, !state)
            } else {
                flipRow(row)
            }
        }

        function flipRow(row) {
            const selectedRole = Qt.UserRole + 2
            const index = itemsFilter.index(row, 0)
            itemsFilter.setData(index, !itemsFilter.data(index, selectedRole), selectedRole)
        }
    }

    Controls.Dialog {
        id: configDialog

        readonly property alias companyFileField: companyFileField
        readonly property alias fileDialog: fileDialog

        title: qsTr("QuickBooks Configuration")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 400
        height: 120
        modal: true
        standardButtons: Controls.Dialog.Ok

        QuickBooksConfiguration {
            id: configuration
        }

        FileOpenDialog {
            id: fileDialog

            title: qsTr("Select QB Company File")
            folder: configuration.companyFilePath
            fileName: companyFileField.text
            nameFilters: [qsTr("QB Company File (*.qbw)")]
            onAccepted: companyFileField.text = fileDialog.fileName
        }

        RowLayout {
            anchors.fill: parent
            spacing: 5

            C.Label {
                text: qsTr("Company File")
            }
            C.TextField {
                id: companyFileField

                objectName: "companyFileField"
                readOnly: true
                noUpper: true
                Layout.fillWidth: true
                onTextChanged: {
                    autoScroll = true
                    configuration.setCompanyFile(d.companyId, text)
                }
            }
            C.Button {
                objectName: "chooseFile"
                text: "..."
                onClicked: fileDialog.open()
            }
            C.Button {
                objectName: "clearFile"
                icon.name: "clear"
                enabled: companyFileField.text !== ""
                onClicked: companyFileField.text = ""
            }
        }
    }

    Controls.Dialog {
        id: closeDialog

        title: qsTr("Terminating Process")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 300
        modal: true
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onAccepted: root.forceClose()

        C.Label {
            text: qsTr("Do you want to terminate process?")
            wrapMode: Text.WordWrap
            width: parent.width
        }
    }

    Dialogs.MessageDialog {
        id: warningDialog

        objectName: "warningDialog"
        title: qsTr("Finished with errors")
    }
}
