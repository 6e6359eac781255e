import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One express code (money code) for a driver: issued through EFS, as a Relay
// lumper code for one stop of an order, or entered by hand without a provider.
// A provider's code keeps what the provider filled in; a stored EFS code can be
// refreshed from EFS (with a cool-down) and voided.
EditPage {
    id: root

    readonly property bool isEFS: d.model !== null && d.model.providerType === ExpressCodeProvider.EFS
    readonly property bool isRelay: d.model !== null && d.model.providerType === ExpressCodeProvider.Relay
    readonly property string providerStr: isRelay ? qsTr("Relay") : qsTr("EFS")
    readonly property bool wireCodeMandatory: String(Config.getValue(Config.UseWireCodes)) === "1"
    property Validators.IntValidator efsRefNumberValidator: Validators.IntValidator {
        bottom: 0
    }
    // The Update button's cool-down; a test sets a long interval and ticks it itself.
    property Timer updateTimer: Timer {
        readonly property int delaySeconds: 60
        property int secondsElapsed: 0

        interval: 1000
        repeat: true
        onTriggered: {
            root.updateTimer.secondsElapsed += 1
            if (root.updateTimer.secondsElapsed >= root.updateTimer.delaySeconds) {
                root.updateTimer.stop()
                root.updateTimer.secondsElapsed = 0
            }
        }
    }

    analyticsName: "Express Code"
    implicitHeight: column.implicitHeight

    QtObject {
        id: d

        readonly property var model: root.editModel ? root.editModel : null
        readonly property bool isNew: model !== null && model.isNew
        // Locked: a stored code, or one a provider fills in.
        readonly property bool readOnly: (model !== null && !model.isNew) || root.isEFS || root.isRelay
        readonly property bool notesRequired: model !== null && model.notesRequired
        readonly property bool orderRequired: root.isRelay || (model !== null && model.requireOrderNumber)
        // The wire code's order statuses as numbers; texts that are no numbers drop out.
        readonly property var moveStatusNumbers: {
            const numbers = []
            const statuses = model ? model.moveStatus : []
            for (let i = 0; i < statuses.length; ++i) {
                const text = String(statuses[i]).trim()
                if (/^[0-9]{1,9}$/.test(text))
                    numbers.push(Number(text))
            }
            return numbers
        }
        property bool wasRelay: false

        function text(value) {
            return value === undefined || value === null ? "" : String(value)
        }

        function isSet(value) {
            const t = text(value)
            return t !== "" && t !== "0"
        }

        // An order status as sent: its number, or its key name ("Assigned").
        function orderStatusOf(value) {
            const number = Number(value)
            if (text(value) !== "" && !isNaN(number) && number >= 0)
                return number
            const keyed = Order.Status[text(value)]
            return keyed === undefined ? 0 : keyed
        }

        function clearDate(field) {
            field.date = new Date(NaN)
        }

        function providerChanged() {
            if (!model)
                return
            const row = provider.currentIndex
            const rows = provider.model
            model.updateProviderData(rows && row >= 0 ? rows.data(rows.index(row, 0), 260) : undefined)
            if (!provider.enabled)
                return
            if (!root.isRelay) {
                model.stopId = "0"
                clearDate(updatedAt)
                clearDate(expiration)
            }
            if (root.isRelay || root.isEFS) {
                clearDate(issued)
                model.fee = 0
                model.amountUsed = 0
                model.refNumber = ""
            }
        }
    }

    onIsRelayChanged: ref.validator = isRelay ? null : efsRefNumberValidator
    Component.onCompleted: ref.validator = isRelay ? null : efsRefNumberValidator

    ColumnLayout {
        id: column

        anchors.fill: parent
        width: 380
        spacing: 5

        RowLayout {
            objectName: "actions"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignRight
            spacing: root.isEFS ? 5 : 0

            C.Button {
                objectName: "update"
                readonly property int secondsLeft: root.updateTimer.delaySeconds - root.updateTimer.secondsElapsed

                text: enabled ? qsTr("Update") : qsTr("Update (%1)").arg(secondsLeft.toString())
                enabled: !root.updateTimer.running && d.model !== null && d.model.updateEnabled && d.model.voidEnabled
                visible: root.isEFS && !d.isNew
                alwaysEnabledOnReadOnly: true
                onClicked: {
                    d.model.updateFromEFS()
                    root.updateTimer.start()
                }
            }
            Item {
                Layout.fillWidth: true
                visible: root.isEFS && !d.isNew
            }
            C.CheckBox {
                objectName: "payToOwner"
                text: qsTr("Owner Charge")
                enabled: d.model !== null && d.model.payToOwnerEnabled
                bindingTarget: root.editModel
                bindingProperty: "payToOwner"
            }
            C.CheckBox {
                objectName: "voided"
                text: qsTr("Voided")
                enabled: false
                checked: d.model !== null && d.model.isVoid
                visible: (root.isEFS || root.isRelay) && checked
            }
            C.Button {
                objectName: "void"
                text: qsTr("Void")
                rights: Rights.ExpressCodesVoid
                enabled: d.model !== null && d.model.voidEnabled && d.model.updateEnabled && !d.isNew
                visible: root.isEFS && d.model !== null && !d.model.isVoid && Rights.hasRight(Rights.ExpressCodesVoid)
                onClicked: d.model.voidMoneyCode()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            GridLayout {
                objectName: "recordGrid"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                columns: 2
                columnSpacing: 10

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "id"
                    Layout.fillWidth: true
                    isReadOnly: true
                    readOnly: true
                    text: d.model ? d.model.itemId : ""
                }

                C.Label {
                    text: qsTr("Provider")
                }
                C.ComboBox {
                    id: provider

                    objectName: "provider"
                    Layout.fillWidth: true
                    model: d.model ? d.model.providerModel : null
                    enabled: d.isNew
                    bindingTarget: root.editModel
                    bindingProperty: "providerId"
                    onCurrentIndexChanged: d.providerChanged()
                    onCountChanged: d.providerChanged()
                }

                C.Label {
                    visible: relayStatus.visible
                    text: qsTr("Status")
                }
                C.ComboBox {
                    id: relayStatus

                    objectName: "relayStatus"
                    Layout.fillWidth: true
                    model: d.model ? d.model.relayStatusModel : null
                    enabled: false
                    visible: root.isRelay
                    bindingTarget: root.editModel
                    bindingProperty: "relayStatus"
                }

                C.Label {
                    text: root.wireCodeMandatory ? qsTr("Wire Code" + "*") : qsTr("Wire Code")
                    toolTipText: qsTr("Creates a code with the invoicing company and expense account preset with limitations on which move status and system users can use them")
                }
                C.ExtraDataSearchTextField {
                    id: wireCode

                    objectName: "wireCode"
                    Layout.fillWidth: true
                    mandatory: root.wireCodeMandatory
                    table: "wire_codes"
                    field: "name"
                    extraFields: ["accountId", "requireOrderNumber", "expenseAccountCompanyId", "moveStatuses"]
                    filterModel: TableFilterModel {
                        TableFilterColumn {
                            name: "active"
                            operation: "="
                            value: 1
                        }
                        TableFilterColumn {
                            name: d.model && d.model.providerCompanyId !== "" ? "expenseAccountCompanyId" : ""
                            operation: "="
                            value: d.model ? d.model.providerCompanyId : ""
                        }
                        TableFilterColumn {
                            name: "user"
                            operation: "="
                            value: Rights.userId
                        }
                        TableFilterColumn {
                            name: d.model && !d.model.orderIdEnabled ? "definedOrderStatus" : "fullOrderStatus"
                            operation: d.model && !d.model.orderIdEnabled ? "SQLREPLACE" : "="
                            value: d.model && !d.model.orderIdEnabled ? d.moveStatusNumbers : 1
                        }
                        TableFilterColumn {
                            name: "emptyOrderStatus"
                            operation: "="
                            condition: "OR"
                            groupOr: true
                            value: 0
                        }
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "wireCodeId"
                    onHandleRelatedFields: {
                        const m = d.model
                        if (!m)
                            return
                        if (itemId === "" || itemId === "0") {
                            m.invoicingCompany = ""
                            m.accountId = ""
                            m.requireOrderNumber = false
                            m.moveStatus = []
                            return
                        }
                        m.invoicingCompany = d.text(helper.fieldValue("expenseAccountCompanyId"))
                        m.accountId = d.text(helper.fieldValue("accountId"))
                        m.requireOrderNumber = helper.fieldValue("requireOrderNumber") === true
                        const statuses = d.text(helper.fieldValue("moveStatuses"))
                        m.moveStatus = statuses === "" ? [] : statuses.split(",")
                        if (!m.isAcceptableStatuses()) {
                            if (m.orderIdEnabled)
                                m.orderId = ""
                            if (m.driverIdEnabled && m.isNew) {
                                m.driverId = ""
                                m.payToOwnerEnabled = false
                            }
                            m.truckId = ""
                        }
                    }
                }

                C.Label {
                    text: qsTr("Invoicing Company")
                    toolTipText: qsTr("QuickBooks Invoicing Company")
                }
                C.SearchTextField {
                    objectName: "invoicingCompany"
                    Layout.fillWidth: true
                    isReadOnly: true
                    readOnly: true
                    table: "companies"
                    field: "name"
                    itemId: d.model ? d.model.invoicingCompany : ""
                }

                C.Label {
                    text: qsTr("Expense Account")
                    toolTipText: qsTr("QuickBooks Expense Account")
                }
                C.SearchTextField {
                    objectName: "account"
                    Layout.fillWidth: true
                    isReadOnly: true
                    readOnly: true
                    table: "accounts"
                    field: "name"
                    itemId: d.model ? d.model.accountId : ""
                    onTextChanged: {
                        if (d.model)
                            d.model.accountName = text
                    }
                }

                C.Label {
                    text: qsTr("Driver*")
                    toolTipText: qsTr("Express Code recipient")
                }
                C.ExtraDataSearchTextField {
                    objectName: "driver"
                    Layout.fillWidth: true
                    mandatory: true
                    enabled: d.model !== null && d.model.orderIdEnabled && (d.model.driverId === "" || d.isNew)
                    table: "drivers"
                    field: "driverFullName"
                    extraFields: ["truckId", "ownerChargeEnabled", "currentDriverGroupIds"]
                    filterModel: TableFilterModel {
                        TableFilterColumn {
                            name: "advance"
                            operation: "="
                            value: 1
                        }
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "driverId"
                    onHandleRelatedFields: {
                        if (!d.model)
                            return
                        d.model.updateDriverRelatedFields(d.text(helper.fieldValue("truckId")),
                                                          helper.fieldValue("ownerChargeEnabled") === true,
                                                          d.text(helper.fieldValue("currentDriverGroupIds")))
                    }
                }

                C.Label {
                    visible: groups.visible
                    text: qsTr("Driver Group")
                    toolTipText: qsTr("A Group assigned to the Driver")
                }
                C.MultiComboBox {
                    id: groups

                    objectName: "driverGroups"
                    Layout.fillWidth: true
                    visible: d.model !== null && d.model.driverId !== ""
                    model: d.model ? d.model.driverGroupsModel : null
                }

                C.Label {
                    text: qsTr("Truck")
                    toolTipText: ""
                }
                C.ExtraDataSearchTextField {
                    objectName: "truck"
                    Layout.fillWidth: true
                    table: "trucks"
                    field: "unitNumber"
                    extraFields: ["driverId", "coDriverId"]
                    bindingTarget: root.editModel
                    bindingProperty: "truckId"
                    onHandleRelatedFields: {
                        const m = d.model
                        if (!m || !m.isNew || m.driverId !== "" || !d.isSet(itemId))
                            return
                        const driver = helper.fieldValue("driverId")
                        const coDriver = helper.fieldValue("coDriverId")
                        if (d.isSet(driver))
                            m.driverId = d.text(driver)
                        else if (d.isSet(coDriver))
                            m.driverId = d.text(coDriver)
                    }
                }

                C.Label {
                    text: d.orderRequired ? qsTr("Order" + "*") : qsTr("Order")
                    toolTipText: qsTr("Create a code in the Order")
                }
                C.ExtraDataSearchTextField {
                    objectName: "order"
                    Layout.fillWidth: true
                    mandatory: d.orderRequired
                    enabled: d.model !== null && d.model.orderIdEnabled
                    readOnly: !d.isNew && root.isRelay
                    table: "orders"
                    field: "id"
                    extraFields: ["truckId", "driverId", "driverAdvance", "driverPayToOwnerId", "status"]
                    filterModel: TableFilterModel {
                        TableFilterColumn {
                            name: "status"
                            operation: "IN"
                            value: d.moveStatusNumbers.length > 0
                                   ? d.moveStatusNumbers : [Order.Status.Assigned, Order.Status.InProgress, Order.Status.Delivered]
                        }
                        TableFilterColumn {
                            name: "id"
                            operation: "="
                            condition: "OR"
                            value: d.model ? d.model.prevOrderId : ""
                        }
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "orderId"
                    onFieldValuesChanged: {
                        const m = d.model
                        if (!m || !d.isSet(itemId))
                            return
                        m.orderStatus = d.orderStatusOf(helper.fieldValue("status"))
                        if (m.driverId !== "")
                            return
                        m.truckId = d.text(helper.fieldValue("truckId"))
                        const driver = helper.fieldValue("driverId")
                        if (d.isSet(driver) && helper.fieldValue("driverAdvance") === true) {
                            m.driverId = d.text(driver)
                            m.payToOwnerEnabled = d.isSet(helper.fieldValue("driverPayToOwnerId"))
                            if (!m.orderIdEnabled)
                                m.driverIdEnabled = false
                        } else {
                            m.driverId = ""
                            m.payToOwnerEnabled = false
                        }
                    }
                }

                C.Label {
                    visible: stopBox.visible
                    text: qsTr("Stop*")
                }
                C.ComboBox {
                    id: stopBox

                    objectName: "stop"
                    Layout.fillWidth: true
                    mandatory: true
                    model: d.model ? d.model.stopsModel : null
                    enabled: d.isNew && d.model.orderId !== "" && d.model.stopsModelLoaded
                    visible: root.isRelay
                    bindingTarget: root.editModel
                    bindingProperty: "stopId"
                }

                C.Label {
                    visible: locationName.visible
                    text: qsTr("Location Name")
                }
                C.TextField {
                    id: locationName

                    objectName: "locationName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 150
                    maximumLength: 200
                    isReadOnly: true
                    readOnly: true
                    visible: root.isRelay
                    bindingTarget: root.editModel
                    bindingProperty: "locationName"
                }
            }

            GridLayout {
                objectName: "amountGrid"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                columns: 2
                columnSpacing: 10

                C.Label {
                    text: qsTr("Ref*")
                    toolTipText: qsTr("Ref # provided by ") + root.providerStr
                }
                C.TextField {
                    id: ref

                    objectName: "ref"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 150
                    mandatory: true
                    maximumLength: 32
                    readOnly: d.readOnly
                    bindingTarget: root.editModel
                    bindingProperty: "refNumber"
                }

                C.Label {
                    visible: code.visible
                    text: qsTr("Code")
                    toolTipText: qsTr("Code # provided by ") + root.providerStr
                }
                C.TextField {
                    id: code

                    objectName: "code"
                    Layout.fillWidth: true
                    maximumLength: 32
                    isReadOnly: true
                    readOnly: true
                    visible: root.isEFS || root.isRelay
                    bindingTarget: root.editModel
                    bindingProperty: "code"
                }

                C.Label {
                    text: root.isRelay ? qsTr("Created At") : qsTr("Issued Date")
                    toolTipText: qsTr("The date when Code had been issued")
                }
                C.DateField {
                    id: issued

                    objectName: "issuedDate"
                    Layout.fillWidth: true
                    type: Validators.DateTimeValidator.Date
                    readOnly: d.readOnly
                    bindingTarget: root.editModel
                    bindingProperty: "issuedDate"
                }

                C.Label {
                    visible: updatedAt.visible
                    text: qsTr("Updated At")
                }
                C.DateField {
                    id: updatedAt

                    objectName: "updatedDate"
                    Layout.fillWidth: true
                    type: Validators.DateTimeValidator.Date
                    readOnly: d.readOnly
                    visible: root.isRelay
                    bindingTarget: root.editModel
                    bindingProperty: "updatedDate"
                }

                C.Label {
                    visible: expiration.visible
                    text: qsTr("Expiration")
                }
                C.DateField {
                    id: expiration

                    objectName: "expiration"
                    Layout.fillWidth: true
                    type: Validators.DateTimeValidator.Date
                    readOnly: !d.isNew
                    visible: root.isRelay
                    bindingTarget: root.editModel
                    bindingProperty: "expiration"
                }

                C.Label {
                    text: qsTr("Fee")
                    toolTipText: qsTr("Provided by ") + root.providerStr
                }
                C.MoneyField {
                    objectName: "fee"
                    Layout.fillWidth: true
                    type: Validators.MoneyValidator.Unsigned
                    readOnly: d.readOnly
                    bindingTarget: root.editModel
                    bindingProperty: "fee"
                }

                C.Label {
                    text: root.isRelay ? qsTr("Amount Limit*") : qsTr("Original Amount*")
                    toolTipText: qsTr("Amount posted by the User")
                }
                C.MoneyField {
                    objectName: "amount"
                    Layout.fillWidth: true
                    mandatory: true
                    type: Validators.MoneyValidator.Unsigned
                    readOnly: !d.isNew
                    bindingTarget: root.editModel
                    bindingProperty: "amount"
                }

                C.Label {
                    text: qsTr("Amount Used*")
                    toolTipText: qsTr("Amount used by the Driver")
                }
                C.MoneyField {
                    objectName: "amountUsed"
                    Layout.fillWidth: true
                    mandatory: true
                    type: Validators.MoneyValidator.Unsigned
                    readOnly: d.readOnly
                    bindingTarget: root.editModel
                    bindingProperty: "amountUsed"
                }

                C.Label {
                    text: qsTr("Total")
                    toolTipText: qsTr("Total amount of the Express Code")
                }
                C.MoneyField {
                    objectName: "total"
                    Layout.fillWidth: true
                    type: Validators.MoneyValidator.Unsigned
                    isReadOnly: true
                    readOnly: true
                    money: d.model ? d.model.amountUsed + d.model.fee : 0
                }

                Item {
                    Layout.columnSpan: 2
                    implicitHeight: 5
                }
            }
        }

        C.Label {
            text: d.notesRequired ? qsTr("Notes" + "*") : qsTr("Notes")
            toolTipText: qsTr("Notes added to the Code")
        }
        C.TextArea {
            objectName: "notes"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 30
            mandatory: d.notesRequired
            maximumLength: d.isNew ? 30 : 255
            bindingTarget: root.editModel
            bindingProperty: "comments"
        }

        C.CheckBox {
            objectName: "addAccessorial"
            text: qsTr("Add Accessorial")
            implicitHeight: 30
            visible: d.model !== null && d.model.addAccessorialVisible
            toolTipText: qsTr("Automatically creates Order Accessorial using the Original Amount and Expense Account added on the Express Code")
            bindingTarget: root.editModel
            bindingProperty: "addAccessorial"
        }
    }
}
