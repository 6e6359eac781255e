import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/orders" as Orders
import "qrc:/qml/components/table" as Table

// The right-hand panel of the settlements page: the selected payee's movements,
// charges, recurring charges, fuel-card transactions, express codes and tolls
// behind tabs, the loading progress and the payee's totals. Rows are included,
// marked paid, corrected or opened in their editors; new charges are made here.
// Every operation is the payee's preparation model's; editor saves reload it.
ColumnLayout {
    id: root

    required property SettlementsPageMediator controller
    // The page's openEditView(name, id).
    required property var openEditView
    // The page: editor windows (editorWindow, showEditor) and dialogs' parent.
    property Item page: null

    readonly property int settlementType: controller.settlementType
    readonly property string itemId: controller.selectedItemId
    readonly property QtObject itemModel: controller.selectedItemModel
    readonly property string invoicingCompany: controller.selectedListModel
                                               ? controller.selectedListModel.invoicingCompanyId : ""
    readonly property bool loaded: progress.value >= progress.to
    readonly property alias tabBar: tabBar
    readonly property alias totalsTable: totalsTable
    readonly property alias progressBar: progress
    readonly property alias grossPayDialog: grossPayDialog
    readonly property alias distanceDialog: distanceDialog
    readonly property alias payMethodDialog: payMethodDialog
    readonly property alias flatPaymentDialog: flatPaymentDialog
    readonly property alias paycheckDialog: paycheckDialog
    readonly property alias milesChargeDialog: milesChargeDialog
    readonly property alias grossPayChargeDialog: grossPayChargeDialog
    readonly property alias chargePopup: chargePopup

    // The editors by kind: the charge's and the recurring charge's, and the payee field.
    readonly property string chargeEditor: ["driver_charges", "carrier_charges", "user_charges"][settlementType] || ""
    readonly property string recurringChargeEditor: ["driver_recurring_charges", "", "user_recurring_charges"][settlementType] || ""
    readonly property string payeeField: ["driverId", "carrierId", "userId"][settlementType] || ""

    readonly property int flatSalary: 3
    readonly property int orderCompleted: 5
    readonly property int settlementPage: 5
    readonly property int equipmentLeasingMiles: 1
    readonly property int percentGrossPay: 6

    function reload() {
        if (root.itemModel)
            root.itemModel.select()
    }

    // A table model of the payee's preparation (null when the model has none).
    function tableModel(name) {
        return root.itemModel && root.itemModel[name] !== undefined ? root.itemModel[name] : null
    }

    // The first visible tab becomes current when the current one is gone.
    function ensureValidIndex() {
        const current = tabBar.itemAt(tabBar.currentIndex)
        if (current && current.visible)
            return
        for (let i = 0; i < tabBar.count; ++i) {
            if (tabBar.itemAt(i).visible) {
                tabBar.currentIndex = i
                return
            }
        }
        tabBar.currentIndex = -1
    }

    // A new editor window for the payee, modal to the page's window, or null.
    function newEditor(name) {
        if (name === "" || !root.page)
            return null
        const window = root.page.editorWindow(name, 0, root.page)
        if (!window)
            return null
        window.modality = Qt.WindowModal
        return window
    }

    function createCharge() {
        const window = root.newEditor(root.chargeEditor)
        if (!window)
            return
        const model = window.page.editModel
        model[root.payeeField] = root.itemId
        if (root.settlementType === 0)
            model.ownerChargeEnabled = root.itemModel !== null && root.itemModel.payToOwnerId() !== 0
        if (root.settlementType === 2)
            model.invoicingCompanyId = root.invoicingCompany
        else
            model.invoicingCompany = root.invoicingCompany
        if (root.settlementType === 0)
            model.page = root.settlementPage
        root.page.showEditor(window)
    }

    function createRecurringCharge() {
        const window = root.newEditor(root.recurringChargeEditor)
        if (!window)
            return
        const model = window.page.editModel
        model[root.payeeField] = root.itemId
        if (root.settlementType === 0) {
            model.ownerChargeEnabled = root.itemModel !== null && root.itemModel.payToOwnerId() !== 0
            model.invoicingCompany = root.invoicingCompany
        } else {
            model.invoicingCompanyId = root.invoicingCompany
        }
        root.page.showEditor(window)
    }

    // A driver charge from the totals: a subtype entry, its rate and (miles) mileage.
    function createTotalsCharge(subtypeText, subtype, rate, mileage) {
        const window = root.newEditor("driver_charges")
        if (!window)
            return
        const model = window.page.editModel
        model.subtypesModel.addItem(subtypeText, subtype)
        model.subtype = subtype
        model.rate = rate
        if (mileage !== undefined)
            model.mileage = mileage
        model.driverId = root.itemId
        model.invoicingCompany = root.invoicingCompany
        model.page = root.settlementPage
        root.page.showEditor(window)
    }

    function movementDoubleClicked(id, column) {
        const model = root.itemModel
        if (!model || id === undefined || id === null || String(id) === "")
            return
        id = String(id)
        if (column === "Distance" && Rights.hasRight(Rights.OrderEditDistance) && model.isOrderGeneral(id)
                && model.orderStatus(id) !== root.orderCompleted) {
            distanceDialog.movementId = id
            distanceDialog.text = String(Number(model.distance(id).toFixed(3)))
            distanceDialog.open()
        } else if (column === "PayMethod") {
            payMethodDialog.movementId = id
            payMethodDialog.open()
        } else if (column === "PayUnit" && Rights.hasRight(Rights.OrderEditGrossPay)) {
            grossPayDialog.movementId = id
            grossPayDialog.money = model.payUnit(id)
            grossPayDialog.open()
        } else {
            root.openEditView("orders", model.orderId(id))
        }
    }

    function totalsDoubleClicked(row, column) {
        const model = root.itemModel
        if (!model || column !== "Paycheck")
            return
        if (root.settlementType === 0) {
            if (row !== 0 || model.payMethod() !== root.flatSalary)
                return
            if (model.inputUnits !== -1 && model.inputFlatRate !== -1) {
                paycheckDialog.units = model.inputUnits
                paycheckDialog.rate = model.inputFlatRate
            } else {
                paycheckDialog.units = 1
                paycheckDialog.rate = model.inputUnits * model.inputFlatRate
            }
            paycheckDialog.open()
        } else if (root.settlementType === 2) {
            flatPaymentDialog.money = model.flatPayment !== undefined ? model.flatPayment : 0
            flatPaymentDialog.open()
        }
    }

    readonly property var preparationTables: [movementsTable, chargesTable, recurringTable, fuelCardsTable,
                                              expressCodesTable, tollsTable]

    // A shown table whose load failed has had no reset: once the payee's loads are
    // done it shows what its model holds. The other tabs' tables are refilled after
    // the next frame.
    function showLoadedRows() {
        if (!root.itemModel || !root.loaded)
            return
        for (const table of root.preparationTables.concat([totalsTable])) {
            if (table.visible)
                table.showModelRows()
        }
        d.refillHidden = true
    }

    // One table of a tab not shown given its header and the payee's rows per
    // event-loop turn, so a switch to it finds its cells ready; then the former
    // models, whose columns the hidden headers showed meanwhile, are let go. The
    // layout sizes only the current tab's table: the others are given the size they
    // are shown at, so the cells they make are the ones their tab shows.
    function refillHiddenTable() {
        if (!root.itemModel || !root.loaded)
            return
        while (d.nextHidden < root.preparationTables.length) {
            const table = root.preparationTables[d.nextHidden++]
            if (table.visible || !table.model)
                continue
            table.width = stack.width
            table.height = stack.height
            table.showModelRows()
            Qt.callLater(root.refillHiddenTable)
            return
        }
        // Every table shows the payee's columns now: the former payees' models may go.
        root.controller.releaseFormerModels()
    }

    onLoadedChanged: Qt.callLater(root.showLoadedRows)
    // A payee's model may come already loaded.
    onItemModelChanged: Qt.callLater(root.showLoadedRows)
    spacing: 5

    // One tab's table with its row and table menus: mark paid (when the table has
    // a mark operation), show marked, and the charge or recurring charge entries.
    component PreparationTable: Table.TableViewControl {
        id: table

        required property string key
        // The preparation model's property holding this table.
        required property string modelName
        property string markOperation: ""
        property string showProperty: ""
        property bool chargeEntries: false
        property bool recurringEntries: false
        readonly property bool marks: markOperation !== ""
        // The rows shown (marked rows hidden unless shown), as the model has them (also
        // while the cells wait for them, and before the rows view's next layout).
        readonly property int rows: model ? modelRows : 0
        readonly property bool hasRows: rows > 0
        readonly property bool showsMarked: root.itemModel !== null && showProperty !== ""
                                            && root.itemModel[showProperty] === true
        readonly property bool milesCharge: root.settlementType === 0 && root.itemModel !== null
                                            && Number(root.itemModel.totalDistance) > 0
        readonly property bool grossPayCharge: root.settlementType === 0 && root.itemModel !== null
                                               && Number(root.itemModel.totalGrossPay) > 0

        function rowHidden() {
            return model && selectedId !== undefined && selectedId !== null && typeof model.isHidden === "function"
                   && model.isHidden(Number(selectedId))
        }

        function markRow() {
            if (root.itemModel)
                root.itemModel[markOperation](String(selectedId), !rowHidden())
        }

        function markChecked() {
            if (root.itemModel)
                root.itemModel[markOperation]()
        }

        function flipShown() {
            if (root.itemModel)
                root.itemModel[showProperty] = !showsMarked
        }

        function markText() {
            return root.itemModel ? (rowHidden() ? qsTr("Mark as Unpaid") : qsTr("Mark as Paid")) : ""
        }

        function showText() {
            return root.itemModel ? (showsMarked ? qsTr("Hide Marked as Paid") : qsTr("Show Marked as Paid")) : ""
        }

        objectName: key + "Table"
        // The shown table takes no input while the payee loads. A hidden one takes none
        // anyway: disabling the stack instead walked the kept cells of every tab twice
        // per payee change.
        enabled: root.loaded || !visible
        model: root.tableModel(modelName)
        // Another payee's rows refill the cells of the former one's, when the tab is shown.
        holdsCells: true
        refillsWhenShown: true
        columnsFilterEnable: false

        contextMenuItems: [
            C.MenuItem {
                objectName: table.key + "MarkRow"
                text: table.markText()
                visible: table.marks
                height: visible ? implicitHeight : 0
                onTriggered: table.markRow()
            },
            C.MenuItem {
                objectName: table.key + "MarkChecked"
                text: root.itemModel ? qsTr("Mark Checked as Paid") : ""
                visible: table.marks
                height: visible ? implicitHeight : 0
                onTriggered: table.markChecked()
            },
            C.MenuItem {
                objectName: table.key + "ShowMarked"
                text: table.showText()
                visible: table.marks
                height: visible ? implicitHeight : 0
                onTriggered: table.flipShown()
            },
            Controls.MenuSeparator {
                visible: table.chargeEntries
                height: visible ? implicitHeight : 0
            },
            C.MenuItem {
                objectName: table.key + "CreateCharge"
                text: qsTr("Create Charge")
                visible: table.chargeEntries
                height: visible ? implicitHeight : 0
                onTriggered: root.createCharge()
            },
            C.MenuItem {
                objectName: table.key + "CreateMilesCharge"
                text: qsTr("Create Miles based Charge")
                visible: table.chargeEntries && table.milesCharge
                height: visible ? implicitHeight : 0
                onTriggered: milesChargeDialog.openFor(root.itemModel.totalDistance)
            },
            C.MenuItem {
                objectName: table.key + "CreateGrossPayCharge"
                text: qsTr("Create Gross Pay based Charge")
                visible: table.chargeEntries && table.grossPayCharge
                height: visible ? implicitHeight : 0
                onTriggered: grossPayChargeDialog.openFor(root.itemModel.totalGrossPay)
            },
            C.MenuItem {
                objectName: table.key + "CreateRecurringCharge"
                text: qsTr("Create Recurring Charge")
                visible: table.recurringEntries
                height: visible ? implicitHeight : 0
                onTriggered: root.createRecurringCharge()
            }
        ]
        tableContextMenuItems: [
            C.MenuItem {
                objectName: table.key + "TableMarkChecked"
                text: root.itemModel ? qsTr("Mark Checked as Paid") : ""
                visible: table.marks && table.hasRows
                height: visible ? implicitHeight : 0
                onTriggered: table.markChecked()
            },
            C.MenuItem {
                objectName: table.key + "TableShowMarked"
                text: table.showText()
                visible: table.marks
                height: visible ? implicitHeight : 0
                onTriggered: table.flipShown()
            },
            Controls.MenuSeparator {
                visible: table.chargeEntries
                height: visible ? implicitHeight : 0
            },
            C.MenuItem {
                objectName: table.key + "TableCreateCharge"
                text: qsTr("Create Charge")
                visible: table.chargeEntries
                height: visible ? implicitHeight : 0
                onTriggered: root.createCharge()
            },
            C.MenuItem {
                objectName: table.key + "TableCreateMilesCharge"
                text: qsTr("Create Miles based Charge")
                visible: table.chargeEntries && table.milesCharge
                height: visible ? implicitHeight : 0
                onTriggered: milesChargeDialog.openFor(root.itemModel.totalDistance)
            },
            C.MenuItem {
                objectName: table.key + "TableCreateGrossPayCharge"
                text: qsTr("Create Gross Pay based Charge")
                visible: table.chargeEntries && table.grossPayCharge
                height: visible ? implicitHeight : 0
                onTriggered: grossPayChargeDialog.openFor(root.itemModel.totalGrossPay)
            },
            C.MenuItem {
                objectName: table.key + "TableCreateRecurringCharge"
                text: qsTr("Create Recurring Charge")
                visible: table.recurringEntries
                height: visible ? implicitHeight : 0
                onTriggered: root.createRecurringCharge()
            }
        ]
    }

    component PreparationTab: C.TabButton {
        required property string title
        required property Item table
        readonly property int rows: table.rows

        objectName: table.key + "Tab"
        text: rows > 0 ? title + " (" + rows + ")" : title
        font.pixelSize: 13
        // Bold, the current title would widen its tab and move the others at each switch.
        font.bold: false
        checkedTextColor: "#374486"
        width: visible ? implicitWidth : 0
        onVisibleChanged: Qt.callLater(root.ensureValidIndex)
    }

    Controls.TabBar {
        id: tabBar

        objectName: "tablesTabBar"
        Layout.alignment: Qt.AlignHCenter
        enabled: !progress.visible

        PreparationTab {
            title: qsTr("Movements")
            table: movementsTable
            visible: root.settlementType === 0 || root.settlementType === 1
        }
        PreparationTab {
            title: qsTr("Charges")
            table: chargesTable
        }
        PreparationTab {
            title: qsTr("Recurring Charges")
            table: recurringTable
            visible: root.settlementType === 0 || root.settlementType === 2
        }
        PreparationTab {
            title: qsTr("Fuel Card Transactions")
            table: fuelCardsTable
            visible: root.settlementType === 0 && root.tableModel("fuelCardsModel") !== null
        }
        PreparationTab {
            title: qsTr("Express Codes")
            table: expressCodesTable
            visible: root.settlementType === 0
        }
        PreparationTab {
            title: qsTr("Tolls Transactions")
            table: tollsTable
            visible: root.settlementType === 0
        }
    }

    // The tables, with the payee's loading progress over their lower edge: a load
    // leaves their size as it is.
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        StackLayout {
            id: stack

            objectName: "tablesStack"
            anchors.fill: parent
            currentIndex: tabBar.currentIndex

            PreparationTable {
                id: movementsTable

                key: "movements"
                modelName: "ordersModel"
                markOperation: "markOrdersPaid"
                showProperty: "showHiddenOrders"
                onCellDoubleClicked: function(row, column) { root.movementDoubleClicked(selectedId, columnName(column)) }
            }
            PreparationTable {
                id: chargesTable

                key: "charges"
                modelName: "chargesModel"
                markOperation: "markChargesPaid"
                showProperty: "showHiddenCharges"
                chargeEntries: true
                onRowDoubleClicked: function(itemId) { chargePopup.openFor(itemId) }
            }
            PreparationTable {
                id: recurringTable

                key: "recurringCharges"
                modelName: "deductionsModel"
                recurringEntries: true
                onRowDoubleClicked: function(itemId) { root.openEditView(root.recurringChargeEditor, itemId) }
            }
            PreparationTable {
                id: fuelCardsTable

                key: "fuelCards"
                modelName: "fuelCardsModel"
                markOperation: "markFuelCardsPaid"
                showProperty: "showHiddenFuelCards"
                onRowDoubleClicked: function(itemId) { root.openEditView("fuel_card_transactions", itemId) }
            }
            PreparationTable {
                id: expressCodesTable

                key: "expressCodes"
                modelName: "expressCodesModel"
                markOperation: "markExpressCodesPaid"
                showProperty: "showHiddenExpressCodes"
                onRowDoubleClicked: function(itemId) { root.openEditView("express_codes", itemId) }
            }
            PreparationTable {
                id: tollsTable

                key: "tolls"
                modelName: "tollsModel"
                markOperation: "markTollsPaid"
                showProperty: "showHiddenTolls"
                onRowDoubleClicked: function(itemId) { root.openEditView("tolls", itemId) }
            }
        }

        Controls.ProgressBar {
            id: progress

            objectName: "preparationProgress"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            from: 0
            to: root.itemModel ? root.itemModel.progressMaximum : 0
            value: root.itemModel ? root.itemModel.progressValue : 0
            visible: root.itemModel !== null && value < to
        }
    }

    Table.TableViewControl {
        id: totalsTable

        objectName: "totalsTable"
        Layout.fillWidth: true
        Layout.preferredHeight: 95
        Layout.maximumHeight: 95
        Layout.minimumHeight: 95
        columnsFilterEnable: false
        model: root.itemModel
        // Another payee's totals refill the cells of the former one's.
        holdsCells: true
        onCellDoubleClicked: function(row, column) { root.totalsDoubleClicked(row, columnName(column)) }
        onError: function(errorString) { root.controller.showError(errorString) }
    }

    QtObject {
        id: d

        // The tables of tabs not shown are refilled after the next frame, in this order.
        property bool refillHidden: false
        property int nextHidden: 0
    }

    Connections {
        target: d.refillHidden ? root.Window.window : null

        function onFrameSwapped() {
            d.refillHidden = false
            d.nextHidden = 0
            Qt.callLater(root.refillHiddenTable)
        }
    }

    Connections {
        target: root.itemModel
        ignoreUnknownSignals: true

        function onError(errorString) { root.controller.showError(errorString) }
    }

    Dialogs.MoneyDialog {
        id: grossPayDialog

        property string movementId

        objectName: "grossPayDialog"
        title: qsTr("Gross Pay")
        type: Validators.MoneyValidator.Unsigned
        onMoneyAccepted: function(money) {
            if (root.itemModel)
                root.itemModel.setPayUnit(movementId, money)
        }
    }

    Dialogs.TextDialog {
        id: distanceDialog

        property string movementId

        objectName: "distanceDialog"
        title: qsTr("Distance")
        validator: RegularExpressionValidator {
            regularExpression: /^(\d{1,7})(\.\d{0,3})?$/
        }
        onTextAccepted: function(text) {
            if (root.itemModel && text !== "")
                root.itemModel.setDistance(movementId, Number(text))
        }
    }

    Controls.Dialog {
        id: payMethodDialog

        property string movementId

        objectName: "payMethodDialog"
        title: qsTr("Driver Pay Method")
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        height: 200

        onAboutToShow: {
            payMethodLoader.active = true
            const page = payMethodLoader.item
            if (!page || !page.editModel || !root.itemModel) {
                payMethodDialog.close()
                return
            }
            page.editModel.driverId = root.itemId
            page.editModel.orderId = String(root.itemModel.orderId(movementId))
            page.editModel.movementId = movementId
            page.load("", false)
        }
        onClosed: payMethodLoader.active = false

        Loader {
            id: payMethodLoader

            objectName: "payMethodLoader"
            width: parent.width
            height: 200
            active: false
            source: "qrc:/qml/EditViewPage.qml"
            onLoaded: item.name = "driver_pay_method"

            Connections {
                target: payMethodLoader.item
                ignoreUnknownSignals: true

                function onSaved() {
                    payMethodDialog.close()
                    root.reload()
                }
                function onClose() { payMethodDialog.close() }
            }
        }
    }

    Dialogs.MoneyDialog {
        id: flatPaymentDialog

        objectName: "flatPaymentDialog"
        title: qsTr("Flat Payment")
        type: Validators.MoneyValidator.Unsigned
        onMoneyAccepted: function(money) {
            if (root.itemModel)
                root.itemModel.flatPayment = money
        }
    }

    Dialogs.FlatSalaryDialog {
        id: paycheckDialog

        objectName: "paycheckDialog"
        title: qsTr("Paycheck")
        onMoneyAccepted: function(money, rate, units) {
            const model = root.itemModel
            if (!model)
                return
            model.inputUnits = units
            model.inputFlatRate = rate
            model.updateFlatRate()
        }
    }

    Orders.MilesChargeDialog {
        id: milesChargeDialog

        function openFor(distance) {
            totalDistance = Number(Number(distance).toFixed(3))
            open()
        }

        objectName: "milesChargeDialog"
        parent: root.page ? root.page : Controls.Overlay.overlay
        onAccepted: root.createTotalsCharge(qsTr("Equipment Leasing (per miles)"), root.equipmentLeasingMiles, distribute,
                                            Number(Number(root.itemModel.totalDistance).toFixed(3)))
    }

    Dialogs.GrossPayChargeDialog {
        id: grossPayChargeDialog

        function openFor(total) {
            totalGross = total
            open()
        }

        objectName: "grossPayChargeDialog"
        parent: root.page ? root.page : Controls.Overlay.overlay
        onAccepted: root.createTotalsCharge(qsTr("Percent Gross Pay"), root.percentGrossPay, distribute)
    }

    Controls.Popup {
        id: chargePopup

        property string chargeId

        function openFor(id) {
            if (root.chargeEditor === "" || id === undefined || id === null || String(id) === "")
                return
            chargeId = String(id)
            open()
        }

        objectName: "chargePopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 600
        height: 345

        onOpened: {
            chargeLoader.setSource("qrc:/qml/EditViewPage.qml", {name: root.chargeEditor, width: 600, height: 445})
            const page = chargeLoader.item
            if (!page || !page.editModel) {
                chargePopup.close()
                return
            }
            page.editModel[root.payeeField] = root.itemId
            if (root.settlementType === 0)
                page.editModel.page = root.settlementPage
            page.load(chargeId, false)
        }
        onClosed: chargeLoader.source = ""

        Loader {
            id: chargeLoader

            objectName: "chargeLoader"

            Connections {
                target: chargeLoader.item
                ignoreUnknownSignals: true

                function onSaved() {
                    chargePopup.close()
                    root.reload()
                }
                function onClose() { chargePopup.close() }
            }
        }
    }
}
