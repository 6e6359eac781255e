import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/orders" as Orders

// One accessorial of an order: the amount charged to the customer, filled in as a
// flat rate, a percentage of the order's rate, a distance rate or hours of
// detention, and the pay parts of the order's driver and co-driver with the
// charges code, company and account they are booked to.
EditPage {
    id: root

    readonly property QtObject charge: root.editModel
    readonly property real chargeTotal: charge ? MoneyConverter.roundMoney(charge.rate * charge.quantity) : 0
    readonly property bool codesRequired: Config.getValue(Config.UseChargesCodes) === "1"
    readonly property alias rateKind: rateKind
    readonly property alias ratePercentDialog: ratePercentDialog
    readonly property alias distanceRateDialog: distanceRateDialog
    readonly property alias detentionDialog: detentionDialog
    readonly property alias driverPart: driverPart
    readonly property alias coDriverPart: coDriverPart

    readonly property string rateKindToolTip: qsTr("Flat Rate - Exact flat Accessorial rate") + "\n"
        + qsTr("Percentage - Percentage of Order's Rate") + "\n"
        + qsTr("Distance Rate - Rate based on the entered distance per mile") + "\n"
        + qsTr("Per hour - Rate based on the amount of hours entered")

    // A rate kind chosen by the user: the rate starts again from 0, and the kind's dialog helps fill it.
    function chooseRateKind(index) {
        charge.rate = 0
        if (index === 1) {
            ratePercentDialog.percent = 0
            ratePercentDialog.open()
        } else if (index === 2) {
            distanceRateDialog.rate = 0
            distanceRateDialog.distance = Number(charge.totalMiles.toFixed(3))
            distanceRateDialog.open()
        } else if (index === 3) {
            detentionDialog.rate = 0
            detentionDialog.hours = "0"
            detentionDialog.open()
        }
    }

    analyticsName: "Order Accessorial"
    implicitHeight: layout.implicitHeight + 20

    // A pay part of the order's driver or co-driver: the amount (or a percent of the
    // rate), paid or deducted, and the code, company and account it is booked to.
    component PayPart: GridLayout {
        id: part

        // "driver" or "coDriver": the prefix of the model's properties.
        required property string prefix
        required property string title
        required property string forWhom
        readonly property alias percentDialog: percentDialog
        readonly property alias chargesCode: chargesCode
        readonly property alias deductSwitch: deductSwitch
        readonly property real amount: root.charge ? root.charge[prefix + "ChargeAmount"] : 0
        readonly property bool deduction: root.charge !== null && root.charge[prefix + "DeductionSelected"]
        readonly property bool booked: account.visible
        readonly property bool modelReadOnly: root.charge !== null && root.charge.readOnly

        objectName: prefix + "Part"
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        C.Label {
            Layout.preferredWidth: 110
            text: part.title
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            C.MoneyField {
                objectName: part.prefix + "Amount"
                Layout.fillWidth: true
                placeholderText: qsTr("Amount")
                type: Validators.MoneyValidator.Unsigned
                readOnly: part.modelReadOnly
                bindingTarget: root.charge
                bindingProperty: part.prefix + "ChargeAmount"
            }
            C.Button {
                objectName: part.prefix + "PercentButton"
                text: "%"
                toolTipText: qsTr("Enter percentage of Charge's Rate")
                enabled: !part.modelReadOnly
                onClicked: {
                    percentDialog.percent = 0
                    percentDialog.open()
                }
            }
            RowLayout {
                Layout.preferredWidth: 135
                Layout.maximumWidth: 135
                spacing: 2
                enabled: !part.modelReadOnly

                C.Label {
                    text: qsTr("Pay")
                    color: parent.enabled && !deductSwitch.checked ? "#434a54" : "lightgray"
                }
                Controls.Switch {
                    id: deductSwitch

                    objectName: part.prefix + "DeductSwitch"
                    checked: part.deduction
                    onToggled: {
                        root.charge[part.prefix + "DeductionSelected"] = checked
                        root.charge[part.prefix + "ChargesCodeId"] = ""
                    }
                }
                C.Label {
                    text: qsTr("Deduct")
                    color: parent.enabled && deductSwitch.checked ? "#434a54" : "lightgray"
                }
            }
        }

        C.Label {
            Layout.preferredWidth: 110
            Layout.maximumWidth: 110
            visible: chargesCode.visible
            wrapMode: Text.WordWrap
            text: chargesCode.mandatory ? qsTr("Charges Code") + "*" : qsTr("Charges Code")
            toolTipText: qsTr("Use Charge Code to create a new Charge %1").arg(part.forWhom)
        }
        C.ExtraDataSearchTextField {
            id: chargesCode

            objectName: part.prefix + "ChargesCode"
            Layout.fillWidth: true
            visible: part.booked
            mandatory: root.codesRequired
            table: "charges_codes"
            field: "name"
            extraFields: ["accountId", "invoicingCompanyId"]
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
                    name: "type"
                    operation: "IN"
                    value: part.deduction ? [ChargesType.Deduction] : [ChargesType.Earnings, ChargesType.Reimbursement]
                }
                // The codes that name the order's status, or (by OR) no status at all.
                TableFilterColumn {
                    name: "definedOrderStatus"
                    operation: "SQLREPLACE"
                    value: [root.charge ? root.charge.orderStatus : 0]
                }
                TableFilterColumn {
                    name: "emptyOrderStatus"
                    operation: "="
                    condition: "OR"
                    groupOr: true
                    value: 0
                }
            }
            bindingTarget: root.charge
            bindingProperty: part.prefix + "ChargesCodeId"
            onHandleRelatedFields: {
                const text = function(value) { return value === undefined || value === null ? "" : String(value) }
                root.charge[part.prefix + "ChargeInvoicingCompanyId"] = text(helper.fieldValue("invoicingCompanyId"))
                root.charge[part.prefix + "ChargeAccountId"] = text(helper.fieldValue("accountId"))
            }
        }

        C.Label {
            Layout.preferredWidth: 110
            Layout.maximumWidth: 110
            visible: company.visible
            wrapMode: Text.WordWrap
            text: qsTr("Invoicing Company*")
            toolTipText: qsTr("QuickBooks Invoicing Company %1").arg(part.forWhom)
        }
        C.SearchTextField {
            id: company

            objectName: part.prefix + "InvoicingCompany"
            Layout.fillWidth: true
            visible: part.booked
            mandatory: true
            isReadOnly: root.codesRequired
            table: "companies"
            field: "name"
            bindingTarget: root.charge
            bindingProperty: part.prefix + "ChargeInvoicingCompanyId"
            onItemIdChanged: account.clear()
        }

        C.Label {
            Layout.preferredWidth: 110
            Layout.maximumWidth: 110
            visible: account.visible
            wrapMode: Text.WordWrap
            text: qsTr("Expense Account*")
            toolTipText: qsTr("QuickBooks Expense Account %1").arg(part.forWhom)
        }
        C.SearchTextField {
            id: account

            readonly property string companyId: root.charge ? root.charge[part.prefix + "ChargeInvoicingCompanyId"] : ""

            objectName: part.prefix + "Account"
            Layout.fillWidth: true
            visible: part.amount > 0
            mandatory: visible
            enabled: companyId !== ""
            table: "accounts"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "companyId"
                    operation: "="
                    value: account.companyId
                }
                TableFilterColumn {
                    name: "accountType"
                    operation: "IN"
                    value: ["Expense", "OtherExpense", "Income", "OtherIncome", "CostOfGoodsSold",
                        "OtherCurrentAsset", "LongTermLiability", "OtherCurrentLiability"]
                }
            }
            bindingTarget: root.charge
            bindingProperty: part.prefix + "ChargeAccountId"
        }

        Dialogs.PercentDialog {
            id: percentDialog

            objectName: part.prefix + "PercentDialog"
            parent: root
            anchors.centerIn: undefined
            x: Math.round((root.width - width) / 2)
            y: Math.round((root.height - height) / 2)
            title: qsTr("Enter percent...")
            onPercentAccepted: percent => {
                root.charge[part.prefix + "ChargeAmount"] = MoneyConverter.roundMoney(percent * root.charge.rate / 100)
            }
        }
    }

    // Both pay parts with their booking rows are taller than the charge popup: the form scrolls.
    Controls.ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            id: layout

            x: 10
            y: 10
            width: parent.width - 20
            spacing: 5

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 10
                rowSpacing: 5

                C.CheckBox {
                    objectName: "customerCharge"
                    Layout.columnSpan: 2
                    text: qsTr("Charge to Customer")
                    bindingTarget: root.charge
                    bindingProperty: "customerCharge"
                }

                C.Label {
                    Layout.preferredWidth: 110
                    text: qsTr("Rate*")
                    toolTipText: qsTr("Add the Rate of the Accessorial")
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    C.MoneyField {
                        objectName: "rate"
                        Layout.fillWidth: true
                        mandatory: true
                        type: root.charge !== null && (root.charge.type === OrderAccessorial.Detention
                                                       || root.charge.type === OrderAccessorial.Lumper)
                              ? Validators.MoneyValidator.UnsignedPositive : Validators.MoneyValidator.Signed
                        bindingTarget: root.charge
                        bindingProperty: "rate"
                    }
                    C.ComboBox {
                        id: rateKind

                        objectName: "rateKind"
                        Layout.minimumWidth: 135
                        model: [qsTr("Flat Rate"), qsTr("Percentage"), qsTr("Distance Rate"), qsTr("Per hour")]
                        visible: enabled && !root.readOnly
                        toolTipText: root.rateKindToolTip
                        onVisibleChanged: currentIndex = 0
                        onActivated: index => root.chooseRateKind(index)
                    }
                }

                C.Label {
                    text: qsTr("Quantity*")
                }
                C.TextField {
                    objectName: "quantity"
                    Layout.fillWidth: true
                    mandatory: true
                    validator: IntValidator {
                        bottom: 1
                        top: 9999999
                    }
                    bindingTarget: root.charge
                    bindingProperty: "quantity"
                }

                C.Label {
                    text: qsTr("Total")
                }
                C.MoneyField {
                    objectName: "total"
                    Layout.fillWidth: true
                    isReadOnly: true
                    money: root.chargeTotal
                }
            }

            PayPart {
                id: driverPart

                prefix: "driver"
                title: qsTr("Driver")
                forWhom: qsTr("(for Driver)")
                visible: root.charge !== null && root.charge.hasDriver && Rights.hasRight(Rights.OrderExtraPay)
            }
            PayPart {
                id: coDriverPart

                prefix: "coDriver"
                title: qsTr("Co-Driver")
                forWhom: qsTr("(for Co-Driver)")
                visible: root.charge !== null && root.charge.hasCoDriver && Rights.hasRight(Rights.OrderExtraPay)
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 10
                rowSpacing: 5

                C.Label {
                    Layout.preferredWidth: 110
                    text: qsTr("Type*")
                    toolTipText: qsTr("The type of the Accessorial")
                }
                C.ComboBox {
                    objectName: "type"
                    Layout.fillWidth: true
                    mandatory: true
                    model: root.charge ? root.charge.typesModel : null
                    bindingTarget: root.charge
                    bindingProperty: "type"
                }

                C.Label {
                    Layout.alignment: Qt.AlignTop
                    text: qsTr("Notes")
                }
                C.TextArea {
                    objectName: "notes"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 70
                    maximumLength: 255
                    bindingTarget: root.charge
                    bindingProperty: "description"
                }
            }
        }
    }

    Dialogs.PercentDialog {
        id: ratePercentDialog

        objectName: "ratePercentDialog"
        parent: root
        anchors.centerIn: undefined
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
        title: qsTr("Enter percent...")
        onPercentAccepted: percent => root.charge.rate = MoneyConverter.roundMoney(percent * root.charge.targetCost / 100)
    }
    Dialogs.DistanceRateDialog {
        id: distanceRateDialog

        objectName: "distanceRateDialog"
        parent: root
        anchors.centerIn: undefined
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
        title: qsTr("Enter distance and rate...")
        onMoney: amount => root.charge.rate = amount
    }
    Orders.DetentionDialog {
        id: detentionDialog

        objectName: "detentionDialog"
        parent: root
        anchors.centerIn: undefined
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
        onDetentionAccepted: detention => {
            root.charge.rate = detention
            root.charge.type = OrderAccessorial.Detention
        }
    }
}
