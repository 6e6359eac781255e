import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// The "Settlements" box of the driver's General tab: who the settlements are made
// out to, the pay method with its rates, the owner-operator paid a share, the fuel
// cards and transponders whose transactions are charged to the driver, the stop
// fee and the fuel discount. The pay rows show with the financial-data view right
// and change only with its edit right; without it they are read-only and required
// of nobody.
Controls.GroupBox {
    id: root

    required property QtObject driver

    readonly property bool financialView: Rights.hasRight(Rights.DriverFinancialDataView)
    readonly property bool financialEdit: financialView && Rights.hasRight(Rights.DriverFinancialDataEdit)
    readonly property int payMethod: driver.payMethod
    // The pay value must be above 0: active drivers paid by the mile or by percent.
    readonly property bool payRequired: financialEdit && driver.active
                                        && [Driver.PayMethod.Miles, Driver.PayMethod.LoadedMiles,
                                            Driver.PayMethod.Percent, Driver.PayMethod.GuaranteedMiles]
                                           .indexOf(payMethod) >= 0
    // From the rows' own rules, never their visible, which reads false while the
    // box is hidden.
    readonly property bool anyRowShown: (financialView && (d.shown("PayTo") || d.shown("PayMethod")
                                                           || d.shown("PayToOwner")))
                                        || d.shown("FuelCard") || d.shown("Transponders") || d.shown("StopFee")
                                        || d.shown("FuelDiscount")

    objectName: "settlementsGroup"
    title: qsTr("Settlements")
    visible: anyRowShown || driver.isSettlementGroupPresented

    Component.onCompleted: d.lastPayMethod = driver.payMethod

    // Each new pay method, chosen or loaded, sends the pay values it does not use
    // back to 0 (a method the list does not offer zeroes nothing).
    Connections {
        target: root.driver

        function onDataChanged() {
            if (root.driver.payMethod === d.lastPayMethod)
                return
            d.lastPayMethod = root.driver.payMethod
            root.driver.clearUnusedPayValues()
        }
    }

    QtObject {
        id: d

        readonly property QtObject fields: root.driver.fieldsModel
        // The method whose values were last put in order.
        property int lastPayMethod: 0
        readonly property string payLabel: {
            switch (root.payMethod) {
            case Driver.PayMethod.Miles:
            case Driver.PayMethod.GuaranteedMiles:
                return qsTr("mile")
            case Driver.PayMethod.LoadedMiles:
                return qsTr("loaded mile")
            case Driver.PayMethod.Percent:
                return qsTr("percent")
            case Driver.PayMethod.FlatSalary:
                return qsTr("flat")
            default:
                return ""
            }
        }
        // The labels of the two pay lines share one width, so that their fields line up.
        readonly property real payLabelWidth: Math.max(payValueLabel.implicitWidth, secondPayLabel.implicitWidth, 60)
        readonly property bool stopTypeChecked: {
            root.driver.stopFeeTypeModel.displayText
            return root.driver.stopFeeTypeModel.checkedValues().length > 0
        }

        function shown(id) {
            return fields !== null && fields.isVisible(id)
        }
        function required(id) {
            return fields !== null && fields.isRequired(id)
        }
        function label(base, mandatory) {
            return mandatory ? base + "*" : base
        }
        function isOwnerSet() {
            const owner = root.driver.payToOwner
            return owner !== undefined && owner !== null && owner !== "" && owner !== "0"
        }
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        C.Label {
            visible: payTo.visible
            text: d.label(qsTr("Pay To"), payTo.mandatory)
            toolTipText: qsTr("Insert the driver's company (vendor), for which settlements will be generated under")
        }
        C.SearchTextField {
            id: payTo

            objectName: "payTo"
            Layout.fillWidth: true
            Layout.preferredWidth: 220
            visible: root.financialView && d.shown("PayTo")
            mandatory: root.financialEdit && d.required("PayTo")
            isReadOnly: !root.financialEdit
            table: "vendors"
            field: "name"
            bindingTarget: root.driver
            bindingProperty: "payToDriver"
        }

        C.Label {
            visible: payMethodBox.visible
            text: d.label(qsTr("Pay Method"), payMethodBox.mandatory)
            toolTipText: qsTr("Select a Pay method for the driver's settlements")
        }
        C.ComboBox {
            id: payMethodBox

            objectName: "payMethod"
            Layout.fillWidth: true
            visible: root.financialView && d.shown("PayMethod")
            mandatory: root.financialEdit && d.required("PayMethod")
            isReadOnly: !root.financialEdit
            model: root.driver.payMethodModel
            bindingTarget: root.driver
            bindingProperty: "payMethod"
        }

        Item {
            visible: payValueLine.visible
        }
        RowLayout {
            id: payValueLine

            objectName: "payValueLine"
            Layout.fillWidth: true
            visible: payMethodBox.visible
            enabled: d.payLabel !== ""
            spacing: 5

            C.Label {
                id: payValueLabel

                objectName: "payValueLabel"
                Layout.preferredWidth: d.payLabelWidth
                text: d.label(d.payLabel, root.payRequired)
            }
            C.PercentField {
                objectName: "percent"
                Layout.fillWidth: true
                visible: root.payMethod === Driver.PayMethod.Percent
                mandatory: root.payRequired && root.payMethod === Driver.PayMethod.Percent
                isReadOnly: !root.financialEdit
                bindingTarget: root.driver
                bindingProperty: "percent"
            }
            C.MoneyField {
                objectName: "payValue"
                Layout.fillWidth: true
                visible: root.payMethod !== Driver.PayMethod.Percent
                mandatory: root.payRequired && root.payMethod !== Driver.PayMethod.Percent
                isReadOnly: !root.financialEdit
                decimals: 3
                max: 999999999999.999
                type: mandatory ? Validators.MoneyValidator.UnsignedPositive : Validators.MoneyValidator.Unsigned
                bindingTarget: root.driver
                bindingProperty: "payValue"
            }
        }

        Item {
            visible: secondPayLine.visible
        }
        RowLayout {
            id: secondPayLine

            readonly property bool loadedMiles: root.payMethod === Driver.PayMethod.LoadedMiles
            readonly property bool guaranteedMiles: root.payMethod === Driver.PayMethod.GuaranteedMiles

            objectName: "secondPayLine"
            Layout.fillWidth: true
            // An empty line keeps the height of a field.
            Layout.minimumHeight: payValueLine.implicitHeight
            visible: payMethodBox.visible && root.financialView
            spacing: 5

            C.Label {
                id: secondPayLabel

                objectName: "secondPayLabel"
                Layout.preferredWidth: d.payLabelWidth
                text: secondPayLine.loadedMiles ? qsTr("empty mile")
                                                : secondPayLine.guaranteedMiles ? qsTr("guaranteed miles") : ""
            }
            C.MoneyField {
                objectName: "payValue2"
                Layout.fillWidth: true
                visible: secondPayLine.loadedMiles
                isReadOnly: !root.financialEdit
                decimals: 3
                max: 999999999999.999
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.driver
                bindingProperty: "payValue2"
            }
            C.TextField {
                objectName: "guaranteedMiles"
                Layout.fillWidth: true
                visible: secondPayLine.guaranteedMiles
                isReadOnly: !root.financialEdit
                validator: Validators.IntValidator {
                    bottom: 0
                    top: 99999
                }
                bindingTarget: root.driver
                bindingProperty: "guaranteedMiles"
            }
            Item {
                Layout.fillWidth: true
                visible: !secondPayLine.loadedMiles && !secondPayLine.guaranteedMiles
            }
        }

        C.Label {
            visible: payToOwner.visible
            text: d.label(qsTr("Pay To Owner"), payToOwner.mandatory)
            toolTipText: qsTr("Pay Driver's settlement to his Owner-operator")
        }
        C.SearchTextField {
            id: payToOwner

            objectName: "payToOwner"
            Layout.fillWidth: true
            visible: root.financialView && d.shown("PayToOwner") && root.driver.type !== Driver.Type.Company
                     && root.driver.type !== Driver.Type.Lease
            mandatory: root.financialEdit && d.required("PayToOwner")
            isReadOnly: !root.financialEdit
            table: "vendors"
            field: "name"
            bindingTarget: root.driver
            bindingProperty: "payToOwner"
        }

        Item {
            visible: ownerShareLine.visible
        }
        RowLayout {
            id: ownerShareLine

            objectName: "ownerShareLine"
            Layout.fillWidth: true
            visible: payToOwner.visible
            enabled: d.isOwnerSet()
            spacing: 5

            C.Label {
                Layout.preferredWidth: d.payLabelWidth
                text: qsTr("percent")
            }
            C.PercentField {
                objectName: "payToOwnerValue"
                Layout.fillWidth: true
                isReadOnly: !root.financialEdit
                bindingTarget: root.driver
                bindingProperty: "payToOwnerValue"
            }
        }

        C.Label {
            visible: fuelCards.visible
            text: d.label(qsTr("Fuel Card(s) #"), fuelCards.mandatory)
            toolTipText: qsTr("Enter full fuel card numbers assigned to this driver. If you have active integrations, TMS will automatically assign incoming transactions based on your input in this field.")
                         + "\n" + qsTr("TMS will assign transactions from the truck the driver is currently assigned to, if this field is left empty.")
        }
        RowLayout {
            Layout.fillWidth: true
            visible: d.shown("FuelCard")
            spacing: 5

            C.SearchMultiComboBox {
                id: fuelCards

                objectName: "fuelCards"
                Layout.fillWidth: true
                visible: d.shown("FuelCard")
                mandatory: d.required("FuelCard")
                model: root.driver.fuelCardsModel
                // A number of digits is a card's number; anything else its RFID tag.
                foreignKeyNameField: /^[0-9]+$/.test(model ? model.searchText : "") ? "cardNumber" : "rfid"
            }
            C.ComboBox {
                objectName: "deductFuelCards"
                Layout.preferredWidth: 138
                model: root.driver.deductFuelCardModel
                toolTipText: qsTr("Select Driver for driver-deductible transactions, or Non-deductible for  transactions paid by the company and not visible on driver settlements")
                bindingTarget: root.driver
                bindingProperty: "deductFuelCards"
            }
        }

        C.Label {
            visible: transponders.visible
            text: d.label(qsTr("Transponder(s) #"), transponders.mandatory)
            toolTipText: qsTr("Enter full transponders numbers assigned to this driver, to have the toll transactions automatically assigned to the driver")
        }
        RowLayout {
            Layout.fillWidth: true
            visible: d.shown("Transponders")
            spacing: 5

            C.SearchMultiComboBox {
                id: transponders

                objectName: "transponders"
                Layout.fillWidth: true
                visible: d.shown("Transponders")
                mandatory: d.required("Transponders")
                model: root.driver.transpondersModel
                foreignKeyNameField: "transponderNumber"
            }
            C.ComboBox {
                objectName: "deductTolls"
                Layout.preferredWidth: 138
                model: root.driver.deductTollModel
                toolTipText: qsTr("Select Driver for driver-deductible transactions, or Non-deductible for transactions paid by the company and not visible on driver settlements")
                bindingTarget: root.driver
                bindingProperty: "deductTolls"
            }
        }

        C.Label {
            visible: stopFeeTypes.visible
            text: qsTr("Stop Fee")
            toolTipText: qsTr("Stop fee which Driver gets as Earnings for the selected types of stops")
        }
        C.MultiComboBox {
            id: stopFeeTypes

            objectName: "stopFeeTypes"
            Layout.fillWidth: true
            visible: d.shown("StopFee")
            model: root.driver.stopFeeTypeModel
            toolTipText: qsTr("Stops in the Order you want to create Earning for")
        }

        C.Label {
            visible: stopFeeRate.visible
            text: d.label(qsTr("Rate"), stopFeeRate.mandatory)
        }
        C.MoneyField {
            id: stopFeeRate

            objectName: "stopFeeRate"
            Layout.fillWidth: true
            visible: stopFeeTypes.visible
            enabled: d.stopTypeChecked
            mandatory: d.stopTypeChecked && d.shown("StopFee")
            type: Validators.MoneyValidator.UnsignedPositive
            toolTipText: qsTr("Additional stop fee rate to be created as Earning for the Driver")
            bindingTarget: root.driver
            bindingProperty: "stopFeeRate"
        }

        C.Label {
            visible: fuelDiscountType.visible
            text: d.label(qsTr("Fuel Discount"), d.required("FuelDiscount"))
            toolTipText: [qsTr("The Fuel Discount applied to this driver's fuel card transactions that override general fuel discount preferences:"),
                          qsTr("Empty selection - Discount based on general fuel discount preferences (none or full)"),
                          qsTr("None - No discount for this specific Driver (Pay retail price)"),
                          qsTr("% of Total Transaction - A percentage discount based on the total transaction amount"),
                          qsTr("% of Fuel discount - A percentage discount based on the fuel discount amount of the original transaction"),
                          qsTr("$ per gallon - A cents discount based on the number of gallons purchased")].join("\n")
            showFullToolTip: true
        }
        RowLayout {
            Layout.fillWidth: true
            visible: d.shown("FuelDiscount")
            spacing: 5

            C.ComboBox {
                id: fuelDiscountType

                readonly property bool percent: actualValue === Driver.FuelDiscountTypes.TransactionAmount
                                                || actualValue === Driver.FuelDiscountTypes.FuelProviderDiscount
                readonly property bool perGallon: actualValue === Driver.FuelDiscountTypes.PerGallon

                objectName: "fuelDiscountType"
                Layout.minimumWidth: 80
                Layout.maximumWidth: 195
                Layout.preferredWidth: 195
                visible: d.shown("FuelDiscount")
                model: root.driver.fuelDiscountTypesModel
                bindingTarget: root.driver
                bindingProperty: "fuelDiscountType"
            }
            C.PercentField {
                objectName: "fuelDiscountPercent"
                Layout.fillWidth: true
                visible: fuelDiscountType.percent
                mandatory: fuelDiscountType.percent && d.required("FuelDiscount")
                bindingTarget: root.driver
                bindingProperty: "fuelDiscountPercent"
            }
            C.MoneyField {
                objectName: "fuelDiscountValue"
                Layout.fillWidth: true
                visible: fuelDiscountType.perGallon
                mandatory: fuelDiscountType.perGallon && d.required("FuelDiscount")
                decimals: 3
                max: 999.999
                type: mandatory ? Validators.MoneyValidator.UnsignedPositive : Validators.MoneyValidator.Unsigned
                bindingTarget: root.driver
                bindingProperty: "fuelDiscountValue"
            }
            Item {
                Layout.fillWidth: true
                visible: !fuelDiscountType.percent && !fuelDiscountType.perGallon
            }
        }
    }
}
