import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs

// One charge on a driver's pay, for every page that opens one (driver, order extra
// pay, claim, maintenance, settlements). A charge held by a settlement stays
// read-only but for its groups and, until it is exported, its account; a charge
// may be split in two once saved.
EditPage {
    id: root

    readonly property bool codeMandatory: Config.getValue(Config.UseChargesCodes) === "1"

    analyticsName: "Driver Charge"
    implicitWidth: 600
    implicitHeight: grid.implicitHeight + 20

    QtObject {
        id: d

        readonly property var model: root.editModel
        readonly property bool hasClaim: model && model.claimId !== ""
        readonly property bool hasOrder: model && model.orderId !== ""
        readonly property bool hasMaintenance: model && model.maintenanceId !== ""
        readonly property bool hasRecurring: model && model.recurringChargeId !== ""
        readonly property bool hasSettlement: model && model.settlementId !== ""
        readonly property bool hasNegativeSettlement: model && model.negativeSettlementId !== ""
        readonly property int subtype: model ? model.subtype : 0
        readonly property bool fixedSubtype: subtype === DriverRecurringCharge.EquipmentLeasingMiles
                                             || subtype === DriverRecurringCharge.PercentGrossPay
        readonly property bool ownerless: subtype === DriverRecurringCharge.Escrow
                                          || subtype === DriverRecurringCharge.Advance
        readonly property int moveStatus: model ? model.moveStatus : 0
        // After readOnlyAccount(false) the account no longer follows the charge code.
        property bool accountFreed: false

        // The numeric type of a picked charge code (its record names the type).
        function codeType(value) {
            if (typeof value === "number")
                return value
            const known = {"Deduction": ChargesType.Deduction, "Reimbursement": ChargesType.Reimbursement,
                           "Earnings": ChargesType.Earnings}
            return known[value] !== undefined ? known[value] : 0
        }
    }

    Connections {
        target: root.editModel

        function onReadOnlyCharge(readOnly) {
            if (!readOnly)
                return
            root.setReadOnly(root, true)
            groups.enabled = true
        }
        function onReadOnlyAccount(readOnly) {
            if (readOnly)
                return
            d.accountFreed = true
            account.readOnly = false
        }
        function onLoaded(reconnectSignals) {
            if (!reconnectSignals)
                d.accountFreed = false
        }
        // A new type offers its own subtypes.
        function onTypeChanged() {
            root.editModel.fillSubtype()
        }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 20
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.CheckBox {
            objectName: "ownerCharge"
            text: qsTr("Owner Charge")
            toolTipText: qsTr("Selected Charge will be assigned to the Owner-operator")
            enabled: !d.ownerless && d.model !== null && d.model.ownerChargeEnabled
            bindingTarget: root.editModel
            bindingProperty: "ownerCharge"
        }
        // Holds the cell while the button is hidden, so the rows keep their columns.
        Item {
            Layout.fillWidth: true
            implicitHeight: splitButton.implicitHeight

            C.Button {
                id: splitButton

                objectName: "splitButton"
                anchors.right: parent.right
                text: qsTr("Split")
                toolTipText: qsTr("Please save your changes before")
                rights: [Rights.Settlements]
                visible: d.model !== null && !d.model.isNew && d.model.rate > 1 && !d.hasSettlement
                         && holdsRights(rights)
                enabled: d.model !== null && !d.model.readOnly && root.saved
                onClicked: {
                    splitDialog.money = 0
                    splitDialog.open()
                }
            }
        }

        C.Label {
            text: qsTr("Type*")
            toolTipText: qsTr("The type of the Charge")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: d.model ? d.model.typesModel : null
            enabled: !d.hasClaim && !d.hasRecurring && !root.codeMandatory && !d.fixedSubtype
            bindingTarget: root.editModel
            bindingProperty: "type"
        }

        C.Label {
            visible: subtypeBox.visible
            text: qsTr("Subtype")
            toolTipText: qsTr("Charge subtype")
        }
        C.ComboBox {
            id: subtypeBox

            objectName: "subtype"
            Layout.fillWidth: true
            visible: !d.hasClaim && !d.hasOrder && !d.hasMaintenance
            model: d.model ? d.model.subtypesModel : null
            enabled: !d.hasRecurring && !d.fixedSubtype
            bindingTarget: root.editModel
            bindingProperty: "subtype"
            onCurrentIndexChanged: {
                if (d.model && d.model.ownerCharge && d.ownerless)
                    d.model.ownerCharge = false
            }
        }

        C.Label {
            text: root.codeMandatory ? qsTr("Charges Code") + "*" : qsTr("Charges Code")
            toolTipText: qsTr("Use Charge Code to create a new Charge")
        }
        C.ExtraDataSearchTextField {
            id: chargesCode

            objectName: "chargesCode"
            Layout.fillWidth: true
            mandatory: root.codeMandatory
            table: "charges_codes"
            field: "name"
            extraFields: ["type", "accountId", "invoicingCompanyId"]
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "active"
                    operation: "="
                    value: 1
                }
                TableFilterColumn {
                    name: "user"
                    operation: "="
                    value: Rights.userId
                }
                TableFilterColumn {
                    name: d.hasOrder ? "" : "requireOrderNumber"
                    operation: "="
                    value: 0
                }
                TableFilterColumn {
                    name: d.hasClaim || d.hasRecurring ? "type" : ""
                    operation: "="
                    value: d.model ? d.model.type : 0
                }
                TableFilterColumn {
                    name: d.hasMaintenance ? "type" : ""
                    operation: "<>"
                    value: ChargesType.Earnings
                }
                // Joined by AND; the next condition pairs with it by OR, so the codes are
                // those of the user that name the order's status or no status at all.
                TableFilterColumn {
                    name: d.hasOrder && d.moveStatus !== 0 ? "definedOrderStatus" : ""
                    operation: "SQLREPLACE"
                    value: [d.moveStatus]
                }
                TableFilterColumn {
                    name: d.hasOrder ? "emptyOrderStatus" : ""
                    operation: "="
                    condition: d.moveStatus !== 0 ? "OR" : "AND"
                    groupOr: d.moveStatus !== 0
                    value: 0
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "chargesCodeId"
            onHandleRelatedFields: {
                if (!d.model)
                    return
                if (d.model.isNew)
                    d.model.type = d.codeType(helper.fieldValue("type"))
                d.model.invoicingCompany = String(helper.fieldValue("invoicingCompanyId") || "")
                d.model.accountId = String(helper.fieldValue("accountId") || "")
            }
        }

        C.Label {
            text: qsTr("Invoicing Company*")
            toolTipText: qsTr("QuickBooks Invoicing Company")
        }
        C.SearchTextField {
            objectName: "invoicingCompany"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: root.codeMandatory
            table: "companies"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "invoicingCompany"
            onItemIdEdited: account.clear()
        }

        C.Label {
            text: qsTr("Expense Account*")
            toolTipText: qsTr("QuickBooks Expense Account")
        }
        C.SearchTextField {
            id: account

            objectName: "account"
            Layout.fillWidth: true
            mandatory: true
            isReadOnly: root.codeMandatory && !d.accountFreed
            enabled: d.model !== null && d.model.invoicingCompany !== ""
            table: "accounts"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "companyId"
                    operation: "="
                    value: d.model ? d.model.invoicingCompany : ""
                }
                TableFilterColumn {
                    name: "accountType"
                    operation: "IN"
                    value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold",
                        "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"]
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "accountId"
        }

        C.Label {
            visible: mileage.visible
            text: qsTr("Mileage")
        }
        C.TextField {
            id: mileage

            objectName: "mileage"
            Layout.fillWidth: true
            isReadOnly: true
            visible: d.subtype === DriverRecurringCharge.EquipmentLeasingMiles
                     || d.subtype === DriverRecurringCharge.EquipmentLeasingOdometer
            bindingTarget: root.editModel
            bindingProperty: "mileage"
        }

        C.Label {
            visible: engineHours.visible
            text: qsTr("Engine Hours")
        }
        C.TextField {
            id: engineHours

            objectName: "engineHours"
            Layout.fillWidth: true
            isReadOnly: true
            visible: d.subtype === DriverRecurringCharge.Reefer
            bindingTarget: root.editModel
            bindingProperty: "engineHours"
        }

        C.Label {
            text: qsTr("Distribute*")
            toolTipText: qsTr("Amount to pay/deduct/reimburse")
        }
        C.MoneyField {
            objectName: "rate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.MoneyValidator.UnsignedPositive
            bindingTarget: root.editModel
            bindingProperty: "rate"
        }

        C.Label {
            text: qsTr("Date*")
            toolTipText: qsTr("Date of the Charge")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            mandatory: true
            enabled: !d.hasRecurring
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Driver Group")
            toolTipText: qsTr("A Group assigned to the Driver")
        }
        C.MultiComboBox {
            id: groups

            objectName: "driverGroups"
            Layout.fillWidth: true
            model: d.model ? d.model.driverGroupsModel : null
        }

        C.Label {
            text: qsTr("Description*")
            toolTipText: qsTr("Description of the Charge")
        }
        C.TextField {
            objectName: "description"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "description"
        }

        C.CheckBox {
            objectName: "addAccessorial"
            Layout.columnSpan: 2
            Layout.preferredHeight: chargesCode.height
            visible: d.model !== null && d.model.addAccessorialVisible
            text: qsTr("Add Accessorial")
            toolTipText: qsTr("Automatically creates Order Accessorial using the Rate and Description added on the Extra Pay")
            bindingTarget: root.editModel
            bindingProperty: "addAccessorial"
        }

        C.Label {
            objectName: "negativeSettlementNote"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            visible: d.hasNegativeSettlement
            text: qsTr("Unable to manually edit the charge linked to the negative settlement")
            color: "#EB5858"
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }

    Dialogs.MoneyDialog {
        id: splitDialog

        objectName: "splitDialog"
        title: qsTr("Enter split value")
        type: Validators.MoneyValidator.UnsignedPositive
        max: d.model ? d.model.rate - 0.01 : 0
        onMoneyAccepted: function(money) {
            if (d.model)
                d.model.splitCharge(money)
        }
    }
}
