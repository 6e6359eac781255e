import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/orders" as Orders

// One stop of an order: its type, location, planned window, trailer and stop
// number, actual arrival and departure, a split stop's gross pay, the late reason
// and a comment. A stop from an EDI tender is read-only here but for its
// appointment, which the Update appointment dialog sends at once.
EditPage {
    id: root

    readonly property QtObject stop: root.editModel
    readonly property bool fromTender: stop !== null && stop.tenderStopId !== "" && stop.tenderStopId !== "0"
    readonly property bool dispatchedOrCheckedIn: stop !== null
                                                  && (stop.status === OrderStop.Dispatched
                                                      || stop.status === OrderStop.CheckedIn)
    readonly property bool availableOrInProgress: stop !== null
                                                  && (stop.status === OrderStop.Available
                                                      || stop.status === OrderStop.InProgress)
    readonly property bool typeEnabled: stop !== null && !fromTender && availableOrInProgress
                                        && (stop.type !== OrderStop.SplitDrop || stop.pairedStopId === ""
                                            || stop.pairedStopId === "0")
                                        && !stop.isShipperConsigneeStop && stop.type !== OrderStop.SplitPickup
    // A window end is required once the other end or the stop's kind asks for it.
    readonly property bool datesAlwaysMandatory: stop !== null
                                                 && (stop.areStopDatesMandatory
                                                     || (stop.type !== OrderStop.Stop && !stop.isShipperConsigneeStop)
                                                     || Config.getValue(Config.OrderTimeLocationContinuity) === "1")
    readonly property bool dateFromMandatory: datesAlwaysMandatory || dateToField.isValid(stop.dateTo)
                                              || dateFromField.text !== ""
    readonly property bool dateToMandatory: datesAlwaysMandatory || dateFromField.isValid(stop.dateFrom)
                                            || dateToField.text !== ""
    readonly property bool splitStop: stop !== null && (stop.type === OrderStop.SplitDrop
                                                        || stop.type === OrderStop.SplitPickup)
    readonly property alias locationFilter: locationFilter
    readonly property alias updateAppointmentDialog: updateAppointmentDialog

    readonly property string typeToolTip: qsTr("Stop - General stop type with no required FROM and TO dates") + "\n"
        + qsTr("Pickup - Additional pickup stop, Date From and Date To Must be in between planned Shipper and Consignee date/time") + "\n"
        + qsTr("Delivery - Additional delivery stop, Date From and Date To Must be in between planned Shipper and Consignee date/time") + "\n"
        + qsTr("Split Drop - Drop Trailer or LTL load at selected location and will disconnect the Driver/Truck/Trailer and put the Order with it's following movements back in the Available status")

    // Opens the appointment dialog over the stop's current window.
    function openAppointment() {
        const dialog = updateAppointmentDialog
        dialog.dateFrom = stop.dateFrom
        dialog.dateTo = stop.dateTo
        dialog.lateReason = ""
        dialog.lateReasonVisible = Qt.binding(function() {
            return dateToField.isValid(root.stop.dateTo) && dialog.dateFrom > root.stop.dateTo
        })
        dialog.open()
    }

    analyticsName: qsTr("Order Stop")
    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 20

    TableFilterModel {
        id: locationFilter

        TableFilterColumn {
            name: root.stop !== null && root.stop.trailerDropLimitation && root.stop.type === OrderStop.SplitDrop
                  ? "DropAndHook" : ""
            operation: "="
            value: 1
        }
    }

    LateReasonListModel {
        id: lateReasons
    }

    Connections {
        target: root.stop
        ignoreUnknownSignals: true

        function onLoaded() {
            dateFromField.highlightMandatory = false
            dateToField.highlightMandatory = false
            payUnitField.highlightMandatory = false
        }
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        C.Button {
            objectName: "updateAppointment"
            Layout.columnSpan: 2
            Layout.alignment: Qt.AlignRight
            visible: root.fromTender
            enabled: !root.dispatchedOrCheckedIn
            alwaysEnabledOnReadOnly: true
            text: qsTr("Update appointment")
            onClicked: root.openAppointment()
        }

        C.Label {
            text: qsTr("Type*")
            toolTipText: qsTr("Please select the type of the Stop")
        }
        C.ComboBox {
            objectName: "type"
            Layout.fillWidth: true
            mandatory: true
            model: root.stop ? root.stop.typesModel : null
            enabled: root.typeEnabled
            isReadOnly: !root.typeEnabled
            toolTipText: root.typeToolTip
            bindingTarget: root.stop
            bindingProperty: "type"
        }

        C.Label {
            visible: ltlOrder.visible
            text: qsTr("LTL Order")
        }
        C.TextField {
            id: ltlOrder

            objectName: "ltlOrderId"
            Layout.fillWidth: true
            visible: root.stop !== null && root.stop.ltlOrderId !== "" && root.stop.ltlOrderId !== "0"
            isReadOnly: true
            text: root.stop ? root.stop.ltlOrderId : ""
        }

        C.Label {
            text: qsTr("Location*")
        }
        C.CompositeLocationSearchTextField {
            id: location

            objectName: "location"
            Layout.fillWidth: true
            table: "locations"
            field: "name"
            extraFields: ["address", "city", "state", "zip", "country"]
            suggestionsFields: ["address", "city", "state", "zip", "country"]
            filterModel: locationFilter
            mandatory: true
            readOnly: root.dispatchedOrCheckedIn || (root.stop !== null && root.stop.type === OrderStop.SplitPickup)
                      || root.fromTender
            bindingTarget: root.stop
            bindingProperty: "locationId"
            // Newest locations first.
            onTableModelChanged: {
                if (tableModel)
                    setSort("ID", Qt.DescendingOrder)
            }
            onEditingFinished: root.stop.createLocation(text)
            onFieldValuesChanged: {
                const value = function(name) {
                    const v = helper.fieldValue(name)
                    return v === undefined || v === null ? "" : String(v)
                }
                root.stop.updateAddress(value("address"), value("city"), value("state"), value("zip"), value("country"))
            }
        }

        Item {
            implicitWidth: 1
        }
        C.TextArea {
            objectName: "address"
            Layout.fillWidth: true
            isReadOnly: true
            text: root.stop ? root.stop.address : ""
        }

        C.Label {
            text: root.dateFromMandatory ? qsTr("Date From") + "*" : qsTr("Date From")
        }
        C.DateField {
            id: dateFromField

            objectName: "dateFrom"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            mandatory: root.dateFromMandatory
            readOnly: root.fromTender
            bindingTarget: root.stop
            bindingProperty: "dateFrom"
        }

        C.Label {
            text: root.dateToMandatory ? qsTr("Date To") + "*" : qsTr("Date To")
        }
        C.DateField {
            id: dateToField

            objectName: "dateTo"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            mandatory: root.dateToMandatory
            readOnly: root.fromTender
            defaultDate: new Date(2000, 0, 1, 23, 59, 0)
            bindingTarget: root.stop
            bindingProperty: "dateTo"
        }

        C.Label {
            text: qsTr("Container/Trailer")
            toolTipText: qsTr("Add Trailer number or Container number")
        }
        C.TextField {
            objectName: "trailer"
            Layout.fillWidth: true
            maximumLength: 50
            readOnly: root.fromTender
            bindingTarget: root.stop
            bindingProperty: "trailer"
        }

        C.Label {
            text: qsTr("Stop number")
        }
        C.TextField {
            objectName: "stopNumber"
            Layout.fillWidth: true
            maximumLength: 50
            readOnly: root.fromTender
            bindingTarget: root.stop
            bindingProperty: "stopNumber"
        }

        C.Label {
            text: root.stop !== null && root.stop.status === OrderStop.Dispatched ? qsTr("Actual Date From") + "*"
                                                                                   : qsTr("Actual Date From")
            toolTipText: qsTr("Actual date of arrival")
        }
        C.DateField {
            objectName: "realDateFrom"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            enabled: root.stop !== null && root.stop.status === OrderStop.Dispatched
            readOnly: (root.stop !== null && root.stop.isShipperConsigneeStop) || root.fromTender
            mandatory: enabled
            bindingTarget: root.stop
            bindingProperty: "realDateFrom"
        }

        C.Label {
            text: root.stop !== null && root.stop.status === OrderStop.Dispatched ? qsTr("Actual Date To") + "*"
                                                                                   : qsTr("Actual Date To")
            toolTipText: qsTr("Actual date of departure")
        }
        C.DateField {
            objectName: "realDateTo"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            enabled: root.stop !== null && root.stop.status === OrderStop.Dispatched
            readOnly: (root.stop !== null && root.stop.isShipperConsigneeStop) || root.fromTender
            mandatory: enabled
            bindingTarget: root.stop
            bindingProperty: "realDateTo"
        }

        C.Label {
            text: qsTr("Status")
        }
        C.ComboBox {
            objectName: "status"
            Layout.fillWidth: true
            model: root.stop ? root.stop.statusModel : null
            enabled: false
            isReadOnly: true
            bindingTarget: root.stop
            bindingProperty: "status"
        }

        C.Label {
            visible: payUnitField.visible
            text: qsTr("Gross Pay*")
        }
        C.MoneyField {
            id: payUnitField

            objectName: "payUnit"
            Layout.fillWidth: true
            visible: root.splitStop
            mandatory: visible
            type: mandatory ? Validators.MoneyValidator.UnsignedPositive : Validators.MoneyValidator.Unsigned
            placeholderText: qsTr("max: ") + MoneyConverter.money2String(root.stop ? root.stop.maxPayUnit : 0)
            enabled: root.availableOrInProgress
                     || (Rights.hasRight(Rights.OrderEditFinalData) && root.stop !== null
                         && root.stop.orderStatus !== Order.Status.Completed)
            readOnly: root.fromTender || (root.stop !== null && !root.stop.isNew && !Rights.hasRight(Rights.OrderEditGrossPay))
            bindingTarget: root.stop
            bindingProperty: "payUnit"
        }

        C.Label {
            visible: lateReasonField.visible
            text: root.stop !== null && !root.stop.isShipperConsigneeStop ? qsTr("Late Reason") + "*" : qsTr("Late Reason")
        }
        C.SuggestionEditField {
            id: lateReasonField

            objectName: "lateReason"
            Layout.fillWidth: true
            visible: root.stop !== null && root.stop.isLateReasonMandatory
            enabled: visible && !root.fromTender
            mandatory: visible && !root.stop.isShipperConsigneeStop
            isReadOnly: root.stop !== null && root.stop.isShipperConsigneeStop
            expandEnabled: !isReadOnly
            bindingTarget: root.stop
            bindingProperty: "lateReason"
            model: SuggestionsListFilterModel {
                model: lateReasons
                searchText: lateReasonField.text
                onModelChanged: lateReasonField.itemId = root.stop ? root.stop.lateReason : ""
            }

            HoverHandler {
                id: lateReasonHover
            }
            Controls.ToolTip.visible: lateReasonHover.hovered && root.fromTender
            Controls.ToolTip.text: qsTr("Late reason sent to EDI partner on check in. To edit send a new EDI update from dispatch window")
        }

        C.Label {
            visible: lateReasonField.visible
            Layout.alignment: Qt.AlignTop
            text: qsTr("Late Reason Details")
        }
        C.TextArea {
            objectName: "additionalDetails"
            Layout.fillWidth: true
            Layout.minimumHeight: 50
            visible: lateReasonField.visible
            maximumLength: 255
            readOnly: (root.stop !== null && root.stop.isShipperConsigneeStop) || root.fromTender
            bindingTarget: root.stop
            bindingProperty: "additionalDetails"
        }

        C.Label {
            Layout.alignment: Qt.AlignTop
            text: qsTr("Comment")
        }
        C.TextArea {
            objectName: "comments"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 50
            maximumLength: 255
            readOnly: root.fromTender
            bindingTarget: root.stop
            bindingProperty: "comments"
        }

        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }

    Orders.UpdateAppointmentDialog {
        id: updateAppointmentDialog

        objectName: "updateAppointmentDialog"
        onAccepted: {
            const from = root.stop.dateFrom
            const to = root.stop.dateTo
            const same = function(a, b) {
                const validA = a instanceof Date && !isNaN(a.getTime())
                const validB = b instanceof Date && !isNaN(b.getTime())
                return validA === validB && (!validA || a.getTime() === b.getTime())
            }
            if (same(dateFrom, from) && same(dateTo, to))
                return
            root.stop.updateAppointment(dateFrom, dateTo, lateReason)
        }
    }
}
