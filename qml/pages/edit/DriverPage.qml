import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs

// One driver: the General tab with the profile, pay, licence and safety dates,
// photo and groups, and the fifteen record tabs beside it. The page asks before a
// save changes the coordinator of the driver's truck, stops the recurring charges
// of an inactive driver or terminates a driver who still holds escrow; the menu
// lists the driver's orders and movements.
EditPage {
    id: root

    // Reports an answer of a save question once: a dialog closed without one
    // (Escape) gives the answer of its cancelling button.
    component SaveQuestion: Controls.Dialog {
        id: question

        property bool answered: false
        // The size the question is given; it grows when its text needs more.
        property int preferredHeight: 120

        signal answer(int button)

        function ask() {
            answered = false
            open()
        }
        function give(button) {
            if (answered)
                return
            answered = true
            close()
            answer(button)
        }

        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        height: Math.max(preferredHeight, implicitHeight)
        modal: true
        closePolicy: Controls.Popup.CloseOnEscape
    }

    component AnswerButton: C.Button {
        required property SaveQuestion question
        required property int button

        onClicked: question.give(button)
    }

    analyticsName: "Driver"
    // The two columns share what the window gives alike; its preferred width holds them.
    implicitWidth: 860

    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            // The holder item has no place in the window: the menu opens over the page.
            parent: root

            objectName: "driverMenu"

            C.MenuItem {
                objectName: "ordersMenuItem"
                text: qsTr("Orders")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.OrderView)
                onTriggered: {
                    const window = WindowFactory.tableWindow("orders", root.editModel.ordersFilterModel())
                    if (window)
                        WindowFactory.showWindow(window)
                }
            }
            C.MenuItem {
                objectName: "movementsMenuItem"
                text: qsTr("Movements")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.MovemenstHistoryReport)
                onTriggered: {
                    const window = WindowFactory.createWindow("reports/MovementHistoryPage")
                    if (!window)
                        return
                    // The report shows this driver's movements and stays on them.
                    const controller = window.page.controller
                    controller.driverId = root.editModel.itemId
                    controller.driverEnabled = false
                    controller.calculate()
                    WindowFactory.showWindow(window)
                }
            }
        }
    }

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "documentsTab"
            text: qsTr("Documents")
            iconName: "tab_files"
            visible: d.tabShown("Documents")
            forceSendAnalitycs: true
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            visible: d.tabShown("Files")
            counter: root.editModel.filesModel.totalCount
        }
        TabPanelElement {
            objectName: "commentsTab"
            text: qsTr("Comments")
            iconName: "tab_comments"
            visible: d.tabShown("Comments")
            counter: root.editModel.commentsModel.totalCount
        }
        TabPanelElement {
            objectName: "ptoTab"
            text: qsTr("PTO")
            iconName: "pto"
            visible: d.tabShown("PTO")
            counter: root.editModel.ptoModel.totalCount
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "charges"
            visible: Rights.hasRight(Rights.DriverChargesView)
            counter: root.editModel.chargesModel.totalCount
        }
        TabPanelElement {
            objectName: "recurringChargesTab"
            text: qsTr("Recurring Charges")
            iconName: "deductions"
            visible: Rights.hasRight(Rights.RecurringChargesView)
            counter: root.editModel.deductionsModel.totalCount
        }
        TabPanelElement {
            objectName: "expressCodesTab"
            text: qsTr("Express Codes")
            iconName: "tab_express_codes"
            visible: d.tabShown("ExpressCodes")
            counter: root.editModel.expressCodesModel.totalCount
        }
        TabPanelElement {
            objectName: "fuelCardTransactionsTab"
            text: qsTr("Fuel Card Transactions")
            iconName: "tab_fuel_card_transactions"
            counter: root.editModel.fuelCardTransactionsModel.totalCount
        }
        TabPanelElement {
            objectName: "tollsTab"
            text: qsTr("Tolls Transactions")
            iconName: "toll"
            counter: root.editModel.tollsModel.totalCount
        }
        TabPanelElement {
            objectName: "settlementsTab"
            text: qsTr("Settlements")
            iconName: "settlement"
            visible: Rights.hasRight(Rights.SettlementView)
            counter: root.editModel.settlementsModel.totalCount
        }
        TabPanelElement {
            objectName: "ticketsTab"
            text: qsTr("Tickets")
            iconName: "ticket"
            visible: d.tabShown("Tickets")
            counter: root.editModel.ticketsModel.totalCount
        }
        TabPanelElement {
            objectName: "claimsTab"
            text: qsTr("Claims")
            iconName: "claim"
            visible: d.tabShown("Claims")
            counter: root.editModel.claimsModel.totalCount
        }
        TabPanelElement {
            objectName: "accidentsTab"
            text: qsTr("Accidents")
            iconName: "accident"
            visible: d.tabShown("Accidents")
            counter: root.editModel.accidentsModel.totalCount
        }
        TabPanelElement {
            objectName: "inspectionsTab"
            text: qsTr("Inspections")
            iconName: "inspection"
            visible: d.tabShown("Inspections")
            counter: root.editModel.inspectionsModel.totalCount
        }
        TabPanelElement {
            objectName: "inventoryTab"
            text: qsTr("Inventory")
            iconName: "inventory"
            visible: d.tabShown("Inventory")
            counter: root.editModel.inventoryModel.totalCount
        }
    }

    QtObject {
        id: d

        readonly property QtObject tabs: root.editModel.tabsModel

        function tabShown(id) {
            return tabs !== null && tabs.isVisible(id)
        }
    }

    // Pane N belongs to tab N, also while a tab is hidden.
    StackLayout {
        objectName: "driverStack"
        width: parent.width
        height: parent.height
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        DriverGeneralTab {
            id: general

            objectName: "generalTab"
            driver: root.editModel
            readOnly: root.readOnly
        }
        Item { objectName: "documentsPane" }
        Item { objectName: "filesPane" }
        Item { objectName: "commentsPane" }
        Item { objectName: "ptoPane" }
        Item { objectName: "chargesPane" }
        Item { objectName: "recurringChargesPane" }
        Item { objectName: "expressCodesPane" }
        Item { objectName: "fuelCardTransactionsPane" }
        Item { objectName: "tollsPane" }
        Item { objectName: "settlementsPane" }
        Item { objectName: "ticketsPane" }
        Item { objectName: "claimsPane" }
        Item { objectName: "accidentsPane" }
        Item { objectName: "inspectionsPane" }
        Item { objectName: "inventoryPane" }
    }

    SaveQuestion {
        id: coordinatorQuestion

        readonly property int ok: 0
        readonly property int cancel: 1

        objectName: "coordinatorDialog"
        width: 300
        preferredHeight: 120
        title: qsTr("Change Coordinator")
        onClosed: give(cancel)
        onAnswer: function(button) {
            if (button === ok)
                root.editModel.validateActiveRecurringCharges()
            else
                root.editModel.validated(false)
        }

        contentItem: C.Label {
            text: qsTr("Please note! This will also change the \ncoordinator of the truck the driver is \nassigned to")
        }
        footer: Controls.DialogButtonBox {
            AnswerButton {
                objectName: "coordinatorOk"
                text: qsTr("OK")
                question: coordinatorQuestion
                button: coordinatorQuestion.ok
            }
            AnswerButton {
                objectName: "coordinatorCancel"
                text: qsTr("Cancel")
                question: coordinatorQuestion
                button: coordinatorQuestion.cancel
            }
        }
    }

    SaveQuestion {
        id: recurringChargesQuestion

        readonly property int yes: 0
        readonly property int no: 1
        readonly property int cancel: 2

        objectName: "recurringChargesDialog"
        width: 420
        preferredHeight: 100
        title: qsTr("Recurring charges found")
        onClosed: give(cancel)
        onAnswer: function(button) {
            if (button === yes)
                root.editModel.deactivateRecurringCharges()
            else if (button === no)
                root.editModel.validated(true)
            else
                root.editModel.validated(false)
        }

        contentItem: C.Label {
            wrapMode: Text.WordWrap
            text: qsTr("The system found active ongoing recurring charges. Do you want to stop those?")
        }
        footer: Controls.DialogButtonBox {
            AnswerButton {
                objectName: "recurringChargesYes"
                text: qsTr("Yes")
                question: recurringChargesQuestion
                button: recurringChargesQuestion.yes
            }
            AnswerButton {
                objectName: "recurringChargesNo"
                text: qsTr("No")
                question: recurringChargesQuestion
                button: recurringChargesQuestion.no
            }
            AnswerButton {
                objectName: "recurringChargesCancel"
                text: qsTr("Cancel")
                question: recurringChargesQuestion
                button: recurringChargesQuestion.cancel
            }
        }
    }

    SaveQuestion {
        id: escrowQuestion

        readonly property int yes: 0
        readonly property int no: 1
        property string driverName
        property string escrow

        objectName: "escrowDialog"
        width: 350
        preferredHeight: 120
        title: qsTr("Outstanding escrow/security deposit balance")
        onClosed: give(no)
        onAnswer: function(button) {
            if (button === yes)
                root.editModel.saveModel()
            else
                root.editModel.rejectSaving()
        }

        contentItem: C.Label {
            objectName: "escrowText"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            text: "<b>" + general.escaped(escrowQuestion.driverName) + "</b>" + qsTr(" currently has ") + "<b>"
                  + general.escaped(escrowQuestion.escrow) + "</b>"
                  + qsTr(" of escrow/security deposit. Are you sure you want to proceed with termination?")
        }
        footer: Controls.DialogButtonBox {
            AnswerButton {
                objectName: "escrowYes"
                text: qsTr("Yes")
                question: escrowQuestion
                button: escrowQuestion.yes
            }
            AnswerButton {
                objectName: "escrowNo"
                text: qsTr("No")
                question: escrowQuestion
                button: escrowQuestion.no
            }
        }
    }

    Dialogs.MessageDialog {
        id: alertsDialog

        objectName: "alertsDialog"
        width: 500
        height: 500
        title: qsTr("Driver Alerts")
        onAboutToShow: root.reportPopup(true, width, height)
        onAboutToHide: root.reportPopup(false, 0, 0)
    }

    // The save's questions and the record's alerts.
    Connections {
        target: root.editModel
        ignoreUnknownSignals: true

        function onNotifyTruckCoordinatorUpdate() {
            if (root.editModel.truckIsConnected)
                coordinatorQuestion.ask()
            else
                root.editModel.validateActiveRecurringCharges()
        }
        function onHandleActiveRecurringCharges() {
            recurringChargesQuestion.ask()
        }
        function onOpenTerminationConfDialog(driverName, escrow) {
            escrowQuestion.driverName = driverName
            escrowQuestion.escrow = escrow
            escrowQuestion.ask()
        }
        function onCommentAlert(message) {
            alertsDialog.detailedText = message
            alertsDialog.open()
        }
    }
}
