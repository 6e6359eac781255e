import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One recurring charge of a driver, or of a class of drivers. The subtype
// decides which amount fields show; hidden amounts are zeroed so the record
// never keeps an amount its subtype does not use.
EditPage {
    id: root

    readonly property bool codeMandatory: Config.getValue(Config.UseChargesCodes) === "1"

    // The date from which data is collected: the start date moved back by the
    // frequency; a month back keeps the day number and lets a day the earlier
    // month lacks roll over into the next one (31 March gives 3 March).
    function collectDateFor(start, recurring) {
        if (!(start instanceof Date) || isNaN(start.getTime()))
            return null
        const date = new Date(start.getFullYear(), start.getMonth(), start.getDate())
        if (recurring === Recurring.Monthly)
            return new Date(date.getFullYear(), date.getMonth() - 1, date.getDate())
        if (recurring === Recurring.Weekly)
            return new Date(date.getFullYear(), date.getMonth(), date.getDate() - 7)
        if (recurring === Recurring.Biweekly)
            return new Date(date.getFullYear(), date.getMonth(), date.getDate() - 14)
        return date
    }

    function resetCollectDate() {
        // A record being read brings its own date.
        if (!d.model || d.model.loading)
            return
        const start = d.model.startDate
        if (recurringBox.currentIndex <= 0 || !(start instanceof Date) || isNaN(start.getTime())) {
            d.model.collectDataFrom = new Date(NaN)
            return
        }
        d.model.collectDataFrom = collectDateFor(start, d.model.recurring)
    }

    analyticsName: "Recurring Charge"
    implicitWidth: 600
    implicitHeight: grid.implicitHeight + 20

    QtObject {
        id: d

        readonly property var model: root.editModel
        readonly property int subtype: model ? model.subtype : 0
        readonly property bool ownerless: subtype === DriverRecurringCharge.Escrow
                                          || subtype === DriverRecurringCharge.Advance
        readonly property bool rateShown: subtype === DriverRecurringCharge.None
                                          || subtype === DriverRecurringCharge.Escrow
                                          || subtype === DriverRecurringCharge.Advance
        readonly property bool limitShown: subtype !== DriverRecurringCharge.EquipmentLeasingMiles
                                           && subtype !== DriverRecurringCharge.EquipmentLeasingOdometer
                                           && subtype !== DriverRecurringCharge.Reefer
        readonly property bool truckShown: subtype === DriverRecurringCharge.EquipmentLeasingOdometer
        readonly property bool trailerShown: subtype === DriverRecurringCharge.Reefer
        readonly property bool monthly: model !== null && model.recurring === Recurring.Monthly
        readonly property bool balanceAllowed: model !== null && model.type === ChargesType.Deduction
                                               && (model.rateLimit > 0 || model.countLimit > 0)
        readonly property string dataSource: subtype === DriverRecurringCharge.EquipmentLeasingMiles
                                             ? qsTr("order miles")
                                             : subtype === DriverRecurringCharge.EquipmentLeasingOdometer
                                               ? qsTr("odometers")
                                               : subtype === DriverRecurringCharge.Reefer ? qsTr("engine hours") : ""
        readonly property date startDate: model ? model.startDate : new Date(NaN)

        // The numeric type of a picked charge code (its record names the type).
        function codeType(value) {
            if (typeof value === "number")
                return value
            const known = {"Deduction": ChargesType.Deduction, "Reimbursement": ChargesType.Reimbursement,
                           "Earnings": ChargesType.Earnings}
            return known[value] !== undefined ? known[value] : -1
        }
        function setLimitSwitch(on) {
            if (limitSwitch.checked === on)
                return
            limitSwitch.checked = on
        }

        onStartDateChanged: root.resetCollectDate()
        onRateShownChanged: {
            if (!model)
                return
            if (!rateShown && model.rate !== 0)
                model.rate = 0
            if (rateShown && model.fixedCharge !== 0)
                model.fixedCharge = 0
            if (rateShown && model.ratePerMile !== 0)
                model.ratePerMile = 0
        }
        onLimitShownChanged: {
            if (!model || limitShown)
                return
            if (model.rateLimit !== 0)
                model.rateLimit = 0
            if (model.countLimit !== 0)
                model.countLimit = 0
        }
        onBalanceAllowedChanged: {
            if (!balanceAllowed && model)
                model.showBalanceInSettlement = false
        }
        onMonthlyChanged: {
            if (monthly)
                chargeDayBox.currentIndex = 0
        }
    }

    Connections {
        target: root.editModel

        function onLoaded() {
            d.setLimitSwitch(root.editModel.countLimit > 0 && root.editModel.rateLimit <= 0)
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
        rowSpacing: 8

        RowLayout {
            Layout.columnSpan: 2

            C.CheckBox {
                objectName: "ownerCharge"
                text: qsTr("Owner Charge")
                toolTipText: qsTr("Selected Charge will be assigned to the Owner-operator")
                enabled: !d.ownerless && d.model !== null && d.model.ownerChargeEnabled
                bindingTarget: root.editModel
                bindingProperty: "ownerCharge"
            }
            C.CheckBox {
                objectName: "showBalanceInSettlement"
                text: qsTr("Balance in Settlement")
                toolTipText: qsTr("Once selected, Remaining Balance and Paid Amount will be added to the settlement")
                enabled: d.balanceAllowed
                bindingTarget: root.editModel
                bindingProperty: "showBalanceInSettlement"
            }
            C.CheckBox {
                objectName: "pauseDuringPto"
                text: qsTr("Pause During PTO")
                bindingTarget: root.editModel
                bindingProperty: "pauseDuringPto"
            }
        }

        C.Label {
            visible: driver.visible
            text: qsTr("Driver*")
        }
        C.ExtraDataSearchTextField {
            id: driver

            objectName: "driver"
            Layout.fillWidth: true
            mandatory: true
            visible: d.model !== null && d.model.driverVisible
            enabled: d.model !== null && d.model.isNew
            table: "drivers"
            field: "driverFullName"
            extraFields: ["ownerChargeEnabled"]
            bindingTarget: root.editModel
            bindingProperty: "driverId"
            onHandleRelatedFields: {
                // Hidden, the field only shows the driver its host set with the owner flag.
                if (d.model && visible && d.model.driverId !== "")
                    d.model.ownerChargeEnabled = helper.fieldValue("ownerChargeEnabled") === true
            }
        }

        C.Label {
            text: qsTr("Type*")
            toolTipText: qsTr("The type of recurring Charge")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            enabled: !root.codeMandatory
            model: d.model ? d.model.typeModel : null
            bindingTarget: root.editModel
            bindingProperty: "type"
            onCurrentIndexChanged: {
                if (d.model)
                    d.model.fillSubtype()
            }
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
            visible: count > 1
            model: d.model ? d.model.subtypeModel : null
            toolTipText: d.subtype === DriverRecurringCharge.EquipmentLeasingMiles
                         ? qsTr("Create an Equipment Leasing Charge for the Driver, based on the Order miles has been driven in the system")
                         : d.subtype === DriverRecurringCharge.EquipmentLeasingOdometer
                           ? qsTr("Create an Equipment Leasing Charge to charge the driver based on the odometer difference pulled by the ELD integration")
                           : ""
            bindingTarget: root.editModel
            bindingProperty: "subtype"
            onCurrentIndexChanged: {
                if (d.model && d.model.ownerCharge && d.ownerless)
                    d.model.ownerCharge = false
            }
        }

        C.Label {
            visible: d.truckShown
            text: d.truckShown ? qsTr("Truck") + "*" : qsTr("Truck")
        }
        C.SearchTextField {
            objectName: "truck"
            Layout.fillWidth: true
            visible: d.truckShown
            mandatory: d.truckShown
            table: "trucks"
            field: "unitNumber"
            bindingTarget: root.editModel
            bindingProperty: "truckId"
        }

        C.Label {
            visible: d.trailerShown
            text: d.trailerShown ? qsTr("Trailer") + "*" : qsTr("Trailer")
        }
        C.SearchTextField {
            objectName: "trailer"
            Layout.fillWidth: true
            visible: d.trailerShown
            mandatory: d.trailerShown
            table: "trailers"
            field: "unitNumber"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "type"
                    operation: "="
                    value: "R"
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "trailerId"
        }

        C.Label {
            text: root.codeMandatory ? qsTr("Charges Code") + "*" : qsTr("Charges Code")
            toolTipText: qsTr("Use Charge Code to create a new Recurring Charge")
        }
        C.ExtraDataSearchTextField {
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
                    name: "requireOrderNumber"
                    operation: "="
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
            isReadOnly: root.codeMandatory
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
            visible: d.rateShown
            text: qsTr("Rate") + "*"
            toolTipText: qsTr("Charge Amount")
        }
        C.MoneyField {
            objectName: "rate"
            Layout.fillWidth: true
            visible: d.rateShown
            mandatory: true
            type: Validators.MoneyValidator.UnsignedPositive
            bindingTarget: root.editModel
            bindingProperty: "rate"
        }

        C.Label {
            visible: d.limitShown
            text: qsTr("Charge Limit")
            toolTipText: qsTr("Set the certain amount/numbers of transaction the user wants to create")
        }
        RowLayout {
            objectName: "chargeLimit"
            Layout.fillWidth: true
            visible: d.limitShown

            C.MoneyField {
                objectName: "rateLimit"
                Layout.fillWidth: true
                visible: !limitSwitch.checked
                type: Validators.MoneyValidator.UnsignedPositive
                bindingTarget: root.editModel
                bindingProperty: "rateLimit"
                onTextChanged: {
                    if (d.model && d.model.rateLimit > 0)
                        d.setLimitSwitch(false)
                }
            }
            C.TextField {
                objectName: "countLimit"
                Layout.fillWidth: true
                visible: limitSwitch.checked
                validator: RegularExpressionValidator {
                    regularExpression: /\d{0,3}/
                }
                // The count is a number: written from the text, shown empty for 0.
                text: d.model && d.model.countLimit > 0 ? String(d.model.countLimit) : ""
                onTextEdited: {
                    if (d.model)
                        d.model.countLimit = text === "" ? 0 : Number(text)
                }
                onTextChanged: {
                    if (d.model && d.model.countLimit > 0)
                        d.setLimitSwitch(true)
                }
            }
            C.Label {
                text: qsTr("Amount")
                color: parent.enabled && !limitSwitch.checked ? "#434a54" : "lightgray"
                horizontalAlignment: Text.AlignHCenter

                MouseArea {
                    anchors.fill: parent
                    onClicked: limitSwitch.toggleTo(false)
                }
            }
            Controls.Switch {
                id: limitSwitch

                objectName: "limitSwitch"

                function toggleTo(on) {
                    if (checked !== on)
                        toggle()
                    toggled()
                }

                onToggled: {
                    if (d.model) {
                        d.model.rateLimit = 0
                        d.model.countLimit = 0
                    }
                }
            }
            C.Label {
                text: qsTr("Numeric")
                color: parent.enabled && limitSwitch.checked ? "#434a54" : "lightgray"
                horizontalAlignment: Text.AlignHCenter

                MouseArea {
                    anchors.fill: parent
                    onClicked: limitSwitch.toggleTo(true)
                }
            }
        }

        C.Label {
            visible: !d.rateShown
            text: qsTr("Fixed Charge")
            toolTipText: qsTr("Optional fixed-rate added to the Equipment Leasing Charge")
        }
        C.MoneyField {
            objectName: "fixedCharge"
            Layout.fillWidth: true
            visible: !d.rateShown
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "fixedCharge"
        }

        C.Label {
            objectName: "ratePerLabel"
            visible: !d.rateShown
            text: qsTr("Rate Per ") + (d.trailerShown ? qsTr("Hour") : qsTr("Mile")) + (!d.rateShown ? "*" : "")
            toolTipText: qsTr("Required rate per Mile/Hour for Equipment Leasing Charge")
        }
        C.MoneyField {
            objectName: "ratePerMile"
            Layout.fillWidth: true
            visible: !d.rateShown
            mandatory: !d.rateShown
            decimals: 3
            max: 999999999999.999
            type: d.rateShown ? Validators.MoneyValidator.Unsigned : Validators.MoneyValidator.UnsignedPositive
            bindingTarget: root.editModel
            bindingProperty: "ratePerMile"
        }

        C.Label {
            text: qsTr("Start Date*")
            toolTipText: qsTr("Set start date for the recurring charge. Can be past date")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: d.rateShown ? 0 : 10

            C.DateField {
                objectName: "startDate"
                Layout.preferredWidth: 160
                mandatory: true
                toolTipText: qsTr("First charge creation date")
                bindingTarget: root.editModel
                bindingProperty: "startDate"
            }
            C.Label {
                visible: !d.rateShown
                text: qsTr("Collect Data From*")
                toolTipText: collectDate.toolTipText
            }
            C.DateField {
                id: collectDate

                objectName: "collectDataFrom"
                Layout.preferredWidth: 160
                visible: !d.rateShown
                mandatory: true
                enabled: d.model !== null && !isNaN(d.model.startDate) && recurringBox.currentIndex > 0
                toolTipText: qsTr("Select the date from which you want to start calculating ") + d.dataSource
                bindingTarget: root.editModel
                bindingProperty: "collectDataFrom"
            }
        }

        C.Label {
            text: qsTr("End Date")
            toolTipText: qsTr("Set an end date for a recurring charge, to keep it from being created past it")
        }
        C.DateField {
            objectName: "endDate"
            Layout.preferredWidth: 160
            bindingTarget: root.editModel
            bindingProperty: "endDate"
        }

        C.Label {
            text: qsTr("Recurring*")
            toolTipText: qsTr("Select the frequency of planned Charges")
        }
        C.ComboBox {
            id: recurringBox

            objectName: "recurring"
            Layout.fillWidth: true
            mandatory: true
            model: d.model ? d.model.recurringModel : null
            bindingTarget: root.editModel
            bindingProperty: "recurring"
            onCurrentIndexChanged: root.resetCollectDate()
        }

        C.Label {
            text: d.monthly ? qsTr("Charge Day") : qsTr("Charge Day") + "*"
            toolTipText: qsTr("Select a day of the week when a charge should be created. Not required for monthly Charges")
        }
        C.ComboBox {
            id: chargeDayBox

            objectName: "chargeDay"
            Layout.fillWidth: true
            mandatory: !d.monthly
            enabled: !d.monthly
            model: d.model ? d.model.deductionDayModel : null
            bindingTarget: root.editModel
            bindingProperty: "chargeDay"
        }

        C.Label {
            text: qsTr("Description*")
            toolTipText: qsTr("Description of a Charge")
        }
        C.TextField {
            objectName: "description"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "description"
        }
    }
}
