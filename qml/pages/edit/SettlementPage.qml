import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/orders" as Orders
import "../../components/table" as Table
import "qrc:///qml/helpers/settlementfiles.js" as SettlementFiles

// One saved settlement: its dates, payee and figures on the General tab, its
// movements, charges, fuel-card transactions, express codes and tolls on item
// tabs (added from filtered pick lists, taken out after a question), its files,
// and its PDF viewed, downloaded, e-mailed or scheduled for sending. A driver's
// and an owner's half of one pair are saved together once the user agrees.
EditPage {
    id: root

    readonly property bool driverSettlement: editModel.driverId !== ""
    readonly property bool carrierSettlement: !driverSettlement && editModel.carrierId !== ""
    readonly property bool staffSettlement: !driverSettlement && !carrierSettlement && editModel.userId !== ""
    // 1 for items of the owner's half, 0 for the driver's own.
    readonly property int ownerFlag: editModel.ownerSettlement ? 1 : 0
    // The cutoff date as the pick filters compare it; an empty date compares with nothing.
    readonly property string cutoffText: isNaN(editModel.cutoffDate) ? "" : Qt.formatDate(editModel.cutoffDate, "yyyy-MM-dd")
    readonly property Item emailPage: emailLoader.item
    // The movements tab's table, null before the tab's first click.
    readonly property Item movementsTable: movements.table

    // The name the PDF is proposed under: the driver's name, else the carrier's
    // (none for a staff user), and the settlement date as it is shown.
    function settlementFileName() {
        const payee = driverField.text !== "" ? driverField.text : carrierField.text
        return SettlementFiles.fileName(editModel.itemId, payee, settlementDateField.text)
    }

    function viewSettlement() {
        Tracker.customScreenTriggered(root, "Settlement", "file_view", parseInt(editModel.itemId, 10) || 0)
        editModel.viewSettlement(settlementFileName())
    }

    function sendImmediately() {
        // The page may still be in the making in the background: finish it now.
        emailLoader.asynchronous = false
        const page = emailLoader.item
        if (!page)
            return
        page.clearAll()
        editModel.loadEmail()
        editModel.sendViaEmail()
        emailPopup.open()
    }

    function openSchedule() {
        scheduleDialog.minimumDate = DateHelper.currentServerDateTime()
        scheduleDialog.selectedDate = scheduleDialog.minimumDate
        scheduleDialog.open()
    }

    // Opens the order of a movement row in its own window.
    function openOrder(id) {
        if (id === undefined || id === null || id === "")
            return
        const window = WindowFactory.editViewWindow("orders", id, root)
        if (!window)
            return
        window.page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
        WindowFactory.showWindow(window)
    }

    // One item tab: Add and Remove over its table, which is made on the first
    // load(); the pick dialog and the removal question name the tab's item kind.
    component ItemTab: ColumnLayout {
        id: tab

        // The prefix of the tab's object names.
        required property string key
        // The item kind the model adds and removes ("movements", "charges"...).
        required property string kind
        required property QtObject tableModel
        required property QtObject picker
        // The id Remove takes out of the selected row (the row's own id unless given).
        property var idOfRow: null
        readonly property Item table: tableLoader.item
        readonly property var selectedId: table ? table.selectedId : undefined
        readonly property bool rowSelected: selectedId !== undefined && selectedId !== null && selectedId !== ""
        readonly property int firstSelectedRow: table ? (table.selection.selectedRows.length > 0
                                                         ? table.selection.selectedRows[0] : table.currentRow) : -1

        signal aboutToPick()
        signal rowDoubleClicked(string itemId)
        signal itemPicked(string id)
        signal removeConfirmed(string id)

        function load() {
            tableLoader.active = true
            if (table)
                table.load()
        }

        function removalId() {
            if (!rowSelected)
                return ""
            return idOfRow ? String(idOfRow(firstSelectedRow)) : String(selectedId)
        }

        objectName: key + "Page"
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            enabled: tab.table !== null
            spacing: 5

            C.Button {
                objectName: tab.key + "Add"
                text: qsTr("Add")
                icon.name: "add"
                onClicked: {
                    tab.aboutToPick()
                    tab.picker.open()
                }
            }
            C.Button {
                objectName: tab.key + "Remove"
                text: qsTr("Remove")
                icon.name: "delete"
                enabled: tab.rowSelected
                onClicked: {
                    const id = tab.removalId()
                    if (id === "" || id === "0")
                        return
                    removeDialog.itemId = id
                    removeDialog.open()
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }

        Loader {
            id: tableLoader

            objectName: tab.key + "Loader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 300
            active: false

            sourceComponent: Table.TableViewControl {
                objectName: tab.key + "Table"
                model: tab.tableModel
                pagerEnabled: true
                onRowDoubleClicked: itemId => tab.rowDoubleClicked(itemId)
            }
        }

        Dialogs.DeleteDialog {
            id: removeDialog

            objectName: tab.key + "RemoveDialog"
            parent: Controls.Overlay.overlay
            sendUpdateAnalyticsAction: true
            onAccepted: tab.removeConfirmed(itemId)
        }

        Connections {
            target: tab.picker

            function onIdAccepted(id, text) {
                tab.itemPicked(id)
            }
        }
    }

    analyticsName: "Settlement"
    implicitWidth: 700

    tabPanelModel: TabPanelModel {
        showSaveDialog: !root.saved

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "movementsTab"
            text: qsTr("Movements")
            iconName: "tab_orders"
            visible: root.driverSettlement || root.carrierSettlement
            counter: root.editModel.ordersModel ? root.editModel.ordersModel.totalCount : 0
            onClicked: movements.load()
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "tab_charges"
            counter: root.editModel.chargesModel ? root.editModel.chargesModel.totalCount : 0
            onClicked: charges.load()
        }
        TabPanelElement {
            objectName: "fuelCardTransactionsTab"
            text: qsTr("Fuel Card Transactions")
            iconName: "tab_fuel_card_transactions"
            visible: root.driverSettlement
            counter: root.editModel.fuelCardTransactionsModel ? root.editModel.fuelCardTransactionsModel.totalCount : 0
            onClicked: fuelCards.load()
        }
        TabPanelElement {
            objectName: "expressCodesTab"
            text: qsTr("Express Codes")
            iconName: "tab_express_codes"
            visible: root.driverSettlement
            counter: root.editModel.expressCodesModel ? root.editModel.expressCodesModel.totalCount : 0
            onClicked: expressCodes.load()
        }
        TabPanelElement {
            objectName: "tollsTab"
            text: qsTr("Tolls Transactions")
            iconName: "toll"
            visible: root.driverSettlement
            counter: root.editModel.tollsModel ? root.editModel.tollsModel.totalCount : 0
            onClicked: tolls.load()
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            counter: root.editModel.filesModel ? root.editModel.filesModel.totalCount : 0
            onClicked: {
                filesLoader.active = true
                if (filesLoader.item)
                    filesLoader.item.table.load()
            }
        }
    }

    StackLayout {
        objectName: "settlementStack"
        width: parent.width
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        RowLayout {
            objectName: "generalTab"
            spacing: 10

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    C.Label {
                        text: qsTr("ID")
                    }
                    C.TextField {
                        objectName: "id"
                        Layout.fillWidth: true
                        readOnly: true
                        text: root.editModel.itemId
                    }
                }

                C.ExpandingGroupBox {
                    id: generalBox

                    title: qsTr("General")
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        // The rows of the payee kind come after the box was sized.
                        onImplicitHeightChanged: generalBox.layOut()
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 10

                        C.Label {
                            text: qsTr("Settlement Date*")
                        }
                        C.DateField {
                            id: settlementDateField

                            objectName: "settlementDate"
                            Layout.fillWidth: true
                            mandatory: true
                            bindingTarget: root.editModel
                            bindingProperty: "settlementDate"
                        }

                        C.Label {
                            text: qsTr("Cutoff Date")
                        }
                        C.DateField {
                            objectName: "cutoffDate"
                            Layout.fillWidth: true
                            isReadOnly: true
                            bindingTarget: root.editModel
                            bindingProperty: "cutoffDate"
                        }

                        C.Label {
                            text: qsTr("Date Submitted")
                        }
                        C.DateField {
                            objectName: "dateSubmitted"
                            Layout.fillWidth: true
                            type: Validators.DateTimeValidator.DateTime
                            isReadOnly: true
                            bindingTarget: root.editModel
                            bindingProperty: "dateSubmitted"
                        }

                        C.Label {
                            text: qsTr("Invoicing Company")
                        }
                        C.SearchTextField {
                            objectName: "invoicingCompany"
                            Layout.fillWidth: true
                            isReadOnly: true
                            table: "companies"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "invoicingCompanyId"
                        }

                        C.Label {
                            text: root.editModel.ownerSettlement ? qsTr("Pay To*") : qsTr("Pay To")
                        }
                        C.SearchTextField {
                            objectName: "payTo"
                            Layout.fillWidth: true
                            mandatory: root.editModel.ownerSettlement
                            isReadOnly: root.carrierSettlement
                            table: "vendors"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "vendorId"
                        }

                        C.Label {
                            visible: root.driverSettlement
                            text: qsTr("Driver")
                        }
                        C.SearchTextField {
                            id: driverField

                            objectName: "driver"
                            Layout.fillWidth: true
                            visible: root.driverSettlement
                            isReadOnly: true
                            table: "drivers"
                            field: "driverFullName"
                            bindingTarget: root.editModel
                            bindingProperty: "driverId"
                        }

                        C.Label {
                            visible: root.driverSettlement
                            text: qsTr("Driver Group")
                            toolTipText: qsTr("A Group assigned to the Driver")
                        }
                        C.MultiComboBox {
                            objectName: "driverGroups"
                            Layout.fillWidth: true
                            visible: root.driverSettlement
                            model: root.editModel.driverGroupsModel
                        }

                        C.Label {
                            visible: root.carrierSettlement
                            text: qsTr("Carrier")
                        }
                        C.SearchTextField {
                            id: carrierField

                            objectName: "carrier"
                            Layout.fillWidth: true
                            visible: root.carrierSettlement
                            isReadOnly: true
                            table: "carriers"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "carrierId"
                        }

                        C.Label {
                            visible: root.staffSettlement
                            text: qsTr("User")
                        }
                        C.SearchTextField {
                            objectName: "user"
                            Layout.fillWidth: true
                            visible: root.staffSettlement
                            isReadOnly: true
                            table: "users"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "userId"
                        }
                    }
                }

                C.ExpandingGroupBox {
                    id: movementsBox

                    objectName: "movementsData"
                    title: qsTr("Movement's Data")
                    Layout.fillWidth: true
                    visible: root.driverSettlement || root.carrierSettlement

                    GridLayout {
                        anchors.fill: parent
                        onImplicitHeightChanged: movementsBox.layOut()
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 10

                        C.Label {
                            text: qsTr("Empty Miles")
                        }
                        C.DoubleField {
                            objectName: "emptyMiles"
                            Layout.fillWidth: true
                            isReadOnly: true
                            decimals: 3
                            max: 9999999.999
                            bindingTarget: root.editModel
                            bindingProperty: "emptyMiles"
                        }

                        C.Label {
                            text: qsTr("Loaded Miles")
                        }
                        C.DoubleField {
                            objectName: "loadedMiles"
                            Layout.fillWidth: true
                            isReadOnly: true
                            decimals: 3
                            max: 9999999.999
                            bindingTarget: root.editModel
                            bindingProperty: "loadedMiles"
                        }

                        C.Label {
                            text: qsTr("Total Miles")
                        }
                        C.DoubleField {
                            objectName: "totalMiles"
                            Layout.fillWidth: true
                            isReadOnly: true
                            decimals: 3
                            max: 9999999.999
                            bindingTarget: root.editModel
                            bindingProperty: "totalMiles"
                        }

                        C.Label {
                            visible: root.editModel.carrierId === ""
                            text: qsTr("Orders Gross Pay Total")
                        }
                        C.MoneyField {
                            objectName: "grossPayTotal"
                            Layout.fillWidth: true
                            visible: root.editModel.carrierId === ""
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "grossPayTotal"
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 10

                // A narrow window wraps the row.
                Flow {
                    Layout.fillWidth: true
                    spacing: 10

                    Orders.OrderInfoSign {
                        objectName: "unsavedSign"
                        width: 40
                        height: 40
                        visible: !root.saved
                        text: qsTr("Please save your changes before")
                    }
                    C.Button {
                        objectName: "viewButton"
                        text: qsTr("View")
                        icon.name: "view"
                        rights: Rights.SettlementView
                        enabled: root.editModel.viewEnabled && root.saved
                        onClicked: root.viewSettlement()
                    }
                    C.Button {
                        objectName: "downloadButton"
                        text: qsTr("Download")
                        icon.name: "export"
                        rights: Rights.SettlementView
                        enabled: root.saved
                        onClicked: {
                            saveDialog.fileName = root.settlementFileName()
                            saveDialog.open()
                        }
                    }
                    C.Button {
                        id: sendButton

                        objectName: "sendButton"
                        text: qsTr("Send via Email")
                        icon.name: "send_via_email"
                        rights: Rights.SettlementView
                        enabled: root.saved
                        visible: root.editModel.emailFeature
                        onClicked: sendMenu.popup(sendButton, 0, sendButton.height)
                    }
                }

                C.ExpandingGroupBox {
                    id: financialsBox

                    title: qsTr("Financials")
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        onImplicitHeightChanged: financialsBox.layOut()
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 10

                        C.Label {
                            text: qsTr("Paycheck")
                        }
                        C.MoneyField {
                            objectName: "paycheck"
                            Layout.fillWidth: true
                            isReadOnly: !root.staffSettlement
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "paycheck"
                        }

                        C.Label {
                            text: qsTr("Deductions")
                        }
                        C.MoneyField {
                            objectName: "deductions"
                            Layout.fillWidth: true
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "deductions"
                        }

                        C.Label {
                            text: qsTr("Reimbursements")
                        }
                        C.MoneyField {
                            objectName: "reimbursements"
                            Layout.fillWidth: true
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "reimbursements"
                        }

                        C.Label {
                            text: qsTr("Earnings")
                        }
                        C.MoneyField {
                            objectName: "earnings"
                            Layout.fillWidth: true
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "earnings"
                        }

                        C.Label {
                            visible: !root.staffSettlement
                            text: qsTr("Fuel Cards Transactions")
                        }
                        C.MoneyField {
                            objectName: "fuelCards"
                            Layout.fillWidth: true
                            visible: !root.staffSettlement
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "fuelCards"
                        }

                        C.Label {
                            visible: !root.staffSettlement
                            text: qsTr("Express Codes")
                        }
                        C.MoneyField {
                            objectName: "expressCodes"
                            Layout.fillWidth: true
                            visible: !root.staffSettlement
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "expressCodes"
                        }

                        C.Label {
                            visible: !root.staffSettlement
                            text: qsTr("Tolls Transactions")
                        }
                        C.MoneyField {
                            objectName: "tolls"
                            Layout.fillWidth: true
                            visible: !root.staffSettlement
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "tolls"
                        }

                        C.Label {
                            text: qsTr("Total")
                        }
                        C.MoneyField {
                            objectName: "total"
                            Layout.fillWidth: true
                            isReadOnly: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "total"
                        }
                    }
                }
            }
        }

        ItemTab {
            id: movements

            key: "movements"
            kind: "movements"
            tableModel: root.editModel.ordersModel
            picker: movementPicker
            onItemPicked: id => root.editModel.addItem(id, movements.kind)
            onRemoveConfirmed: id => root.editModel.deleteItem(id, movements.kind)
            idOfRow: row => root.editModel.movementId(row)
            onAboutToPick: movementPicker.filterModel = root.editModel.movementsFilterModel()
            onRowDoubleClicked: itemId => root.openOrder(itemId)
        }

        ItemTab {
            id: charges

            key: "charges"
            kind: "charges"
            tableModel: root.editModel.chargesModel
            picker: chargePicker
            onItemPicked: id => root.editModel.addItem(id, charges.kind)
            onRemoveConfirmed: id => root.editModel.deleteItem(id, charges.kind)
        }

        ItemTab {
            id: fuelCards

            key: "fuelCardTransactions"
            kind: "fuel-card-transactions"
            tableModel: root.editModel.fuelCardTransactionsModel
            picker: fuelCardPicker
            onItemPicked: id => root.editModel.addItem(id, fuelCards.kind)
            onRemoveConfirmed: id => root.editModel.deleteItem(id, fuelCards.kind)
        }

        ItemTab {
            id: expressCodes

            key: "expressCodes"
            kind: "money-codes"
            tableModel: root.editModel.expressCodesModel
            picker: expressCodePicker
            onItemPicked: id => root.editModel.addItem(id, expressCodes.kind)
            onRemoveConfirmed: id => root.editModel.deleteItem(id, expressCodes.kind)
            idOfRow: row => root.editModel.expressCodeId(row)
        }

        ItemTab {
            id: tolls

            key: "tolls"
            kind: "tolls"
            tableModel: root.editModel.tollsModel
            picker: tollPicker
            onItemPicked: id => root.editModel.addItem(id, tolls.kind)
            onRemoveConfirmed: id => root.editModel.deleteItem(id, tolls.kind)
        }

        Loader {
            id: filesLoader

            objectName: "filesLoader"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.SettlementView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
    }

    // The movements the settlement may take: the model's own conditions, set when Add is pressed.
    Dialogs.TableDialog {
        id: movementPicker

        objectName: "movementPicker"
        title: qsTr("Select Movement")
        table: "movements"
        field: "id"
    }

    Dialogs.TableDialog {
        id: chargePicker

        objectName: "chargePicker"
        title: qsTr("Select Charge")
        table: root.driverSettlement ? "driver_charges" : root.carrierSettlement ? "carrier_charges" : "user_charges"
        path: root.driverSettlement ? "drivers/" + root.editModel.driverId + "/charges"
                                    : root.carrierSettlement ? "carriers/" + root.editModel.carrierId + "/charges"
                                                             : "users/" + root.editModel.userId + "/charges"
        field: "id"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: root.cutoffText !== "" ? "date" : ""
                operation: "<="
                value: root.cutoffText
            }
            TableFilterColumn {
                name: "settlementId"
                operation: "IS NULL"
                value: 1
            }
            TableFilterColumn {
                name: "settlementSkipped"
                operation: "="
                value: 0 // not skipped
            }
            TableFilterColumn {
                name: root.editModel.invoicingCompanyId !== "" ? "accountIdSearch" : ""
                operation: "SQLREPLACE"
                value: [root.editModel.invoicingCompanyId]
            }
            TableFilterColumn {
                name: root.driverSettlement ? "ownerCharge" : ""
                operation: "="
                value: root.ownerFlag
            }
        }
    }

    Dialogs.TableDialog {
        id: fuelCardPicker

        objectName: "fuelCardPicker"
        title: qsTr("Select Fuel Card Transaction")
        table: "fuel_card_transactions"
        field: "ID"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: root.cutoffText !== "" ? "DATE(transactionDate)" : ""
                operation: "<="
                value: root.cutoffText
            }
            TableFilterColumn {
                name: "driverId"
                operation: "="
                value: root.editModel.driverId
            }
            TableFilterColumn {
                name: "settlementId"
                operation: "IS NULL"
                value: 1
            }
            TableFilterColumn {
                name: "settlementSkipped"
                operation: "="
                value: 0 // not skipped
            }
            TableFilterColumn {
                name: "payToOwner"
                operation: "="
                value: root.ownerFlag
            }
        }
    }

    Dialogs.TableDialog {
        id: expressCodePicker

        objectName: "expressCodePicker"
        title: qsTr("Select Express Code")
        table: "express_codes"
        field: "ID"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: root.cutoffText !== "" ? "issuedDate" : ""
                operation: "<="
                value: root.cutoffText
            }
            TableFilterColumn {
                name: "driverId"
                operation: "="
                value: root.editModel.driverId
            }
            TableFilterColumn {
                name: "settlementId"
                operation: "IS NULL"
                value: 1
            }
            TableFilterColumn {
                name: "settlementSkipped"
                operation: "="
                value: 0 // not skipped
            }
            TableFilterColumn {
                name: "void"
                operation: "="
                value: 0
            }
            TableFilterColumn {
                name: "payToOwner"
                operation: "="
                value: root.ownerFlag
            }
            // A code of no account, or of an account of the settlement's company.
            TableFilterColumn {
                name: "accountId"
                operation: "IS NULL"
                value: 1
            }
            TableFilterColumn {
                name: "invoicingCompanyId"
                operation: "="
                condition: "OR"
                groupOr: true
                value: root.editModel.invoicingCompanyId
            }
        }
    }

    Dialogs.TableDialog {
        id: tollPicker

        objectName: "tollPicker"
        title: qsTr("Select Toll")
        table: "tolls"
        field: "ID"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: root.cutoffText !== "" ? "DATE(transactionDate)" : ""
                operation: "<="
                value: root.cutoffText
            }
            TableFilterColumn {
                name: "driverId"
                operation: "="
                value: root.editModel.driverId
            }
            TableFilterColumn {
                name: "settlementId"
                operation: "IS NULL"
                value: 1
            }
            TableFilterColumn {
                name: "settlementSkipped"
                operation: "="
                value: 0 // not skipped
            }
            TableFilterColumn {
                name: "payToOwner"
                operation: "="
                value: root.ownerFlag
            }
        }
    }

    FileSaveDialog {
        id: saveDialog

        objectName: "settlementSaveDialog"
        title: qsTr("Save Settlement")
        onAccepted: {
            Tracker.customScreenTriggered(root, "Settlement", "file_download", parseInt(root.editModel.itemId, 10) || 0)
            root.editModel.downloadSettlement(fileName)
        }
    }

    Controls.Menu {
        id: sendMenu

        objectName: "sendMenu"

        C.MenuItem {
            objectName: "sendImmediately"
            text: qsTr("Send Immediately")
            onTriggered: root.sendImmediately()
        }
        C.MenuItem {
            objectName: "scheduleSending"
            text: qsTr("Schedule")
            onTriggered: root.openSchedule()
        }
    }

    Dialogs.DateDialog {
        id: scheduleDialog

        objectName: "scheduleDialog"
        width: 300
        title: qsTr("Choose Schedule Date")
        type: Validators.DateTimeValidator.DateTime
        readOnly: root.readOnly
        onValueAccepted: value => root.editModel.scheduleSending(value)
    }

    Controls.Dialog {
        id: saveBothDialog

        objectName: "saveBothDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 300
        title: qsTr("Save Settlement")
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No
        onAccepted: {
            root.editModel.saveBothSettlements = true
            root.editModel.save()
        }

        C.Label {
            objectName: "saveBothText"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("This Settlement is paired with Settlement %1 for %2, all changes will be made on both. Do you want to proceed?")
                  .arg(root.editModel.pairedSettlementId)
                  .arg(root.editModel.ownerSettlement ? qsTr("Driver") : qsTr("Owner"))
        }
    }

    // The settlement e-mail: its page is made in the background and kept, cleared
    // before each use.
    C.Popup {
        id: emailPopup

        objectName: "emailPopup"
        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        width: 870
        height: 570
        onAboutToShow: root.reportPopup(true, 870, 570)
        onAboutToHide: root.reportPopup(false, 0, 0)

        contentItem: Item {
            Loader {
                id: emailLoader

                objectName: "emailLoader"
                anchors.centerIn: parent
                width: 850
                height: 550
                asynchronous: true
                source: "qrc:/qml/pages/messengers/sms/SendEmailPage.qml"
            }
        }

        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "subject"
            value: "Settlement: " + root.editModel.itemId
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "emailType"
            value: EmailConfigType.Settlements
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "companyId"
            value: root.editModel.invoicingCompanyId
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "waitForFile"
            value: root.editModel.waitForFile === true
        }

        Connections {
            target: emailLoader.item
            ignoreUnknownSignals: true

            function onEmailSent() {
                root.editModel.updateEmailSentDate(root.editModel.itemId)
            }
        }
    }

    // The model hands over the e-mail's recipient, message and attachments as it gathers them.
    Connections {
        target: root.editModel

        function onAddUrl(name, url, size) {
            if (root.emailPage)
                root.emailPage.addUrl(name, url, size)
        }
        function onAddEmail(email, name) {
            if (root.emailPage)
                root.emailPage.addContact(email, name)
        }
        function onAddEmailMessage(message) {
            if (root.emailPage)
                root.emailPage.addMessage(message)
        }
        function onDialogSave() {
            saveBothDialog.open()
        }
    }
}
