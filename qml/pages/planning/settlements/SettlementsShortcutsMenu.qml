import QtQuick
import QtQuick.Controls as Controls
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The add menu of the settlements page: one payee picked in a dialog, or a whole
// group of payees for the list's company and cutoff date. open(type, model)
// remembers the list and opens the menu of that kind (drivers for an unknown one).
Item {
    id: root

    // The button the menus open under.
    property Item anchor: null
    // The panel the pick dialogs centre on.
    property Item page: null
    readonly property QtObject model: d.model
    readonly property int type: d.type
    readonly property alias driverMenu: driverMenu
    readonly property alias carrierMenu: carrierMenu
    readonly property alias staffMenu: staffMenu
    readonly property alias driverDialog: driverDialog
    readonly property alias carrierDialog: carrierDialog
    readonly property alias staffDialog: staffDialog

    function open(type, model) {
        d.type = type
        d.model = model
        const menu = type === 1 ? carrierMenu : type === 2 ? staffMenu : driverMenu
        if (root.anchor)
            menu.popup(root.anchor, 0, root.anchor.height)
        else
            menu.popup()
    }

    // Calls the remembered list's invokable when the list has it.
    function call(name) {
        if (d.model && typeof d.model[name] === "function")
            d.model[name]()
    }

    // A value of the picked record; one the server left out reads as false, "" or 0.
    function flag(dialog, name) {
        const value = dialog.helper.fieldValue(name)
        return value === true || value === 1 || value === "1" || value === "true"
    }

    function text(dialog, name) {
        const value = dialog.helper.fieldValue(name)
        return value === undefined || value === null ? "" : String(value)
    }

    // A driver's pay method, which the server gives by its key name.
    function payMethod(dialog) {
        const value = dialog.helper.fieldValue("payMethod")
        const byName = d.payMethods.indexOf(String(value))
        if (byName >= 0)
            return byName
        const number = Number(value)
        return isFinite(number) ? number : 0
    }

    function number(dialog, name) {
        const value = Number(dialog.helper.fieldValue(name))
        return isFinite(value) ? value : 0
    }

    QtObject {
        id: d

        property QtObject model: null
        property int type: 0
        readonly property var payMethods: ["None", "Miles", "Percent", "FlatSalary", "LoadedMiles", "MovementFlat",
            "GuaranteedMiles"]
    }

    component Entry: C.MenuItem {
        required property string call

        objectName: call
        onTriggered: root.call(call)
    }

    Controls.Menu {
        id: driverMenu

        objectName: "driverMenu"

        C.MenuItem {
            objectName: "addDriver"
            text: qsTr("Driver")
            onTriggered: driverDialog.open()
        }
        Entry { call: "addAll"; text: qsTr("All (for period)") }
        Entry { call: "addAllCompanyDrivers"; text: qsTr("All CD (for period)") }
        Entry { call: "addAllOwnerOperators"; text: qsTr("All OO (for period)") }
        Entry { call: "addAllLeasePurchaseDrivers"; text: qsTr("All LPD (for period)") }
        Controls.MenuSeparator {}
        Entry { call: "addTotalMilesPayMethodDrivers"; text: qsTr("Total Miles") }
        Entry { call: "addLoadedMilesPayMethodDrivers"; text: qsTr("Loaded Miles") }
        Entry { call: "addPercentPayMethodDrivers"; text: qsTr("Percent") }
        Entry { call: "addFlatSalaryPayMethodDrivers"; text: qsTr("Flat Salary") }
        Entry { call: "addGuaranteedMilesPayMethodDrivers"; text: qsTr("Guaranteed Miles") }
        Controls.MenuSeparator {}
        Entry { call: "add1099TaxFormDrivers"; text: qsTr("1099 (for period)") }
        Entry { call: "addW2TaxFormDrivers"; text: qsTr("W2 (for period)") }
    }

    Controls.Menu {
        id: carrierMenu

        objectName: "carrierMenu"

        C.MenuItem {
            objectName: "addCarrier"
            text: qsTr("Carrier")
            onTriggered: carrierDialog.open()
        }
        Entry { call: "addAll"; text: qsTr("All (for period)") }
    }

    Controls.Menu {
        id: staffMenu

        objectName: "staffMenu"

        C.MenuItem {
            objectName: "addStaff"
            text: qsTr("Staff")
            onTriggered: staffDialog.open()
        }
        Entry { call: "addAll"; text: qsTr("All (for period)") }
    }

    Dialogs.TableDialog {
        id: driverDialog

        objectName: "selectDriverDialog"
        parent: root.page
        title: qsTr("Select Driver")
        table: "drivers"
        field: "driverFullName"
        extraFields: ["settlementApproved", "payToName", "fuelCardDeducted", "deductTolls", "payToOwnerId",
            "payValueOwner", "payMethod", "payValue", "payToId"]
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "freezePayable"
                operation: "="
                value: 0
            }
        }
        Component.onCompleted: helper.useCache = false
        onIdAccepted: function(id, text) {
            if (!d.model)
                return
            d.model.addItem(id, root.flag(driverDialog, "settlementApproved"), text,
                            root.text(driverDialog, "payToName"), root.number(driverDialog, "fuelCardDeducted"),
                            root.number(driverDialog, "deductTolls"), root.number(driverDialog, "payToOwnerId"),
                            root.number(driverDialog, "payValueOwner"), root.payMethod(driverDialog),
                            root.number(driverDialog, "payValue"), root.number(driverDialog, "payToId"))
        }
    }

    Dialogs.TableDialog {
        id: carrierDialog

        objectName: "selectCarrierDialog"
        parent: root.page
        title: qsTr("Select Carrier")
        table: "carriers"
        field: "name"
        extraFields: ["name", "settlementApproved"]
        onIdAccepted: function(id, text) {
            if (d.model)
                d.model.addItem(id, text, root.flag(carrierDialog, "settlementApproved"))
        }
    }

    Dialogs.TableDialog {
        id: staffDialog

        objectName: "selectStaffDialog"
        parent: root.page
        title: qsTr("Select Staff")
        table: "users"
        field: "name"
        extraFields: ["name", "settlementApproved", "flatPayment"]
        onIdAccepted: function(id, text) {
            if (d.model)
                d.model.addItem(id, text, root.flag(staffDialog, "settlementApproved"), root.number(staffDialog, "flatPayment"))
        }
    }
}
