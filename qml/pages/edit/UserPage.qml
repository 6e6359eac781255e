import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "tabs" as Tabs

// One staff user: the General tab with the record, the sign-in account and the
// rights, and beside it the user's charges, recurring charges and settlements. A
// new user is saved before any other tab opens.
EditPage {
    id: root

    analyticsName: "User"

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "charges"
            visible: d.chargesView && d.chargesTabsReady
            counter: root.editModel.chargesModel.totalCount
            onClicked: {
                d.loadTable(charges)
                root.editModel.createRecurringCharges()
            }
        }
        TabPanelElement {
            objectName: "recurringChargesTab"
            text: qsTr("Recurring Charges")
            iconName: "deductions"
            visible: d.chargesView && d.chargesTabsReady
            counter: root.editModel.recurringChargesModel.totalCount
            onClicked: d.loadTable(recurringCharges)
        }
        TabPanelElement {
            objectName: "settlementsTab"
            text: qsTr("Settlements")
            iconName: "settlement"
            visible: d.settlementView && d.settlementsTabReady
            counter: root.editModel.settlementsModel.totalCount
            onClicked: d.loadTable(settlements)
        }
    }

    QtObject {
        id: d

        // Asked once, when the page is made.
        readonly property bool chargesView: Rights.hasRight(Rights.UserChargesView)
        readonly property bool settlementView: Rights.hasRight(Rights.SettlementView)
        // A pane without its table keeps its tab's place, hidden.
        readonly property bool chargesTabsReady: typeof charges.loadTable === "function"
        readonly property bool settlementsTabReady: typeof settlements.loadTable === "function"

        function loadTable(pane) {
            if (typeof pane.loadTable === "function")
                pane.loadTable()
        }
    }

    Connections {
        target: root.editModel

        // The Rights field is read-only, so only the model's check finds it empty.
        function onValidated(valid) {
            if (!valid)
                general.highlightRights()
        }
    }

    // Pane N belongs to tab N, also while a tab is hidden.
    StackLayout {
        objectName: "userStack"
        width: parent.width
        height: parent.height
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        Tabs.UserPageGeneralTab {
            id: general

            objectName: "generalTab"
            model: root.editModel
        }
        UserChargesTab {
            id: charges

            objectName: "chargesPane"
            model: root.editModel
            editViewPageName: "user_charges"
            tableViewModel: root.editModel.chargesModel
            deleteAction: recordId => root.editModel.deleteCharge(recordId)
        }
        UserChargesTab {
            id: recurringCharges

            objectName: "recurringChargesPane"
            model: root.editModel
            editViewPageName: "user_recurring_charges"
            tableViewModel: root.editModel.recurringChargesModel
            deleteAction: recordId => root.editModel.deleteRecurringCharge(recordId)
        }
        Tabs.UserSettlementsTab {
            id: settlements

            objectName: "settlementsPane"
            model: root.editModel
            parentWindow: root
        }
    }
}
