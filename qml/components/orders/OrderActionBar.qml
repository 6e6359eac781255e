import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import ".." as C
import "../tooltip" as Tips

// The two rows above the order's fields: the action bar with everything a
// dispatcher does to the order from here (share, send, answer the tender, connect,
// dispatch, invoice, complete, hold, roll back, TONU, clear, void), and, while the
// page is read-only, the row that keeps Roll Back and Clear of TONU and Void
// orders reachable. Every control follows the order model's state and ends in one
// of its invokables or in one of the page's dialogs, made on first use.
ColumnLayout {
    id: root

    required property QtObject order
    // The order page: its dialogs, popups and private state.
    required property Item page

    readonly property int status: order.status
    // Changed and not saved yet: nothing here may run meanwhile.
    readonly property bool modified: !page.saved
    readonly property bool isSaved: !order.isNew && order.itemId !== ""
    readonly property bool isGeneral: order.type === Order.Type.General
    readonly property bool holdAllowedForStatus: status !== Order.Status.Invoiced && status !== Order.Status.Completed
    readonly property bool isInvComplStatus: !holdAllowedForStatus
    readonly property bool hasClearRights: Rights.hasRight(isInvComplStatus ? Rights.OrderClearInvCompl : Rights.OrderClear)
    // A quote, or a quote made available and not saved since.
    readonly property bool quoteBlocked: status === Order.Status.Quote || page.pageState.fromQuoteToAvailableProccess
    readonly property bool rollBackProcessing: page.rollBackPopup !== null && page.rollBackPopup.processing === true
    readonly property bool rollBackShown: {
        if (status === Order.Status.Void)
            return Rights.hasRight(Rights.OrderRollBack)
        if (status === Order.Status.TONU)
            return Rights.hasRight(Rights.OrderRollBack) && Rights.hasRight(Rights.OrderEdit)
        if (isInvComplStatus)
            return Rights.hasRight(Rights.OrderRollBackInvoiced)
        if (!isGeneral || !Rights.hasRight(Rights.OrderRollBack))
            return false
        if (status === Order.Status.InProgress || status === Order.Status.Delivered)
            return true
        return (status === Order.Status.Assigned || status === Order.Status.Unassigned)
                && page.movementsLoaded && order.movementsModel.totalCount > 0
    }
    readonly property string clearToolTip: {
        if (!order.clearButtonEnabled)
            return ""
        if (!hasClearRights)
            return qsTr("You do not have permission to perform the action")
        if (quoteBlocked)
            return qsTr("Can't clear or void an order with Quote status")
        if (clearButton.button.enabled)
            return qsTr("Clear Order's dispatch data and choose whether to clear assets, accessorials and extra pay.")
        return ""
    }
    readonly property string onHold: qsTr("Order is on the Hold")

    readonly property alias buttonsLayout: orderButtonsLayout
    readonly property alias readOnlyRow: readOnlyRow

    // The status an order of this status rolls back to through the question, "" when
    // its roll-back goes through the TONU dialog or the stops.
    function rollBackTarget() {
        switch (status) {
        case Order.Status.Void:
            return "Unassigned"
        case Order.Status.Invoiced:
            return order.tonu ? "TONU" : "Delivered"
        case Order.Status.Completed:
            return "Invoiced"
        default:
            return ""
        }
    }

    // Roll Back: the TONU dialog for a TONU order, the question where the target is
    // known, else the stops that can be rolled back.
    function rollBack() {
        if (status === Order.Status.TONU) {
            page.dialog("rollBackTonuDialog").open()
            return
        }
        const target = rollBackTarget()
        if (target !== "") {
            const question = page.dialog("rollBackDialog")
            question.title = qsTr("Do you want to roll back order to ") + target + qsTr(" status?")
            question.open()
            return
        }
        const stops = page.stopRollBackDialog()
        if (stops)
            stops.loadModel()
    }

    // Opens one of the page's menus under the button that owns it.
    function openMenu(name, button) {
        page.dialog(name).popup(button, 0, button.height)
    }

    spacing: 5

    // A bar button whose tool tip also tells, through a hover area around it, why it
    // is disabled.
    component ExplainedButton: Item {
        id: explained

        property alias button: inner
        // Shown while the pointer rests on the disabled button.
        property string hint
        property bool hintShown: !inner.enabled
        // Shown when the order allows it, for a user who holds the button's rights.
        property bool shown: true

        signal clicked()

        implicitWidth: inner.implicitWidth
        implicitHeight: inner.implicitHeight
        visible: shown && (inner.rights === undefined || inner.holdsRights(inner.rights))

        C.Button {
            id: inner

            anchors.fill: parent
            onClicked: explained.clicked()
        }
        MouseArea {
            id: area

            anchors.fill: parent
            enabled: explained.hintShown
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
        }
        Tips.ControlToolTip {
            control: inner
            shown: area.containsMouse
            text: explained.hint
            toolTipObjectName: inner.objectName + "DisabledTip"
        }
    }

    RowLayout {
        id: orderButtonsLayout

        objectName: "orderButtonsLayout"
        Layout.fillWidth: true
        visible: !root.page.readOnly && (root.order.itemId !== "" || root.order.tenderStatus !== 0)
        enabled: !root.modified
        spacing: 5

        C.Button {
            objectName: "shareButton"
            text: root.order.trackingId !== "" ? qsTr("Sharing") : qsTr("Share")
            icon.name: "send_email"
            onClicked: root.page.dialog("shareOrderDialog").open()
        }
        C.Button {
            id: sendButton

            objectName: "sendButton"
            visible: root.order.itemId !== "" && (root.order.truckId !== "" || root.order.carrierId !== "")
                     && (root.order.emailFeature || root.order.smsFeature) && root.isGeneral
                     && (Rights.hasRight(Rights.OrderSendSMS) || Rights.hasRight(Rights.OrderSendEmail))
            text: qsTr("Send")
            icon.name: "send"
            onClicked: root.openMenu("sendMenu", sendButton)
        }
        C.Button {
            id: tenderButton

            objectName: "resendTenderButton"
            visible: root.order.tenderStatus === 4
            text: qsTr("Resend 990")
            onClicked: root.openMenu("tenderMenu", tenderButton)
        }
        C.Label {
            objectName: "tenderStatusLabel"
            visible: root.order.tenderStatus !== 0
            font.pixelSize: 14
            color: root.order.tenderStatus === 4 ? "#F6B26B" : "#e06666"
            // Fixed when it appears.
            onVisibleChanged: {
                if (visible)
                    text = qsTr("Tender ") + (root.order.tenderRejected ? qsTr("Rejected") : root.order.getTenderStatusName())
            }
            Component.onCompleted: {
                if (visible)
                    text = qsTr("Tender ") + (root.order.tenderRejected ? qsTr("Rejected") : root.order.getTenderStatusName())
            }
        }
        Item {
            Layout.fillWidth: true
        }
        C.Button {
            id: connectButton

            objectName: "connectButton"
            visible: root.isSaved && root.order.carrierId === "" && root.order.truckId === "" && root.isGeneral
                     && root.status === Order.Status.Unassigned
            enabled: root.order.connectDisconnectButtonEnabled
            rights: Rights.OrderConnect
            highlighted: true
            text: qsTr("Connect")
            icon.name: "add"
            toolTipText: qsTr("Connect the Truck to an Order")
            onClicked: root.openMenu("connectMenu", connectButton)
        }
        C.Button {
            objectName: "disconnectButton"
            visible: root.isSaved && root.status === Order.Status.Assigned && root.isGeneral
                     && (root.order.carrierId !== "" || root.order.truckId !== "")
            enabled: root.order.connectDisconnectButtonEnabled
            rights: Rights.OrderConnect
            highlighted: true
            text: qsTr("Disconnect")
            icon.name: "close"
            onClicked: root.order.orderDisconnect()
        }
        ExplainedButton {
            readonly property bool dispatching: root.status === Order.Status.Assigned
                                                || root.status === Order.Status.InProgress

            objectName: "dispatchBox"
            shown: root.isSaved && root.isGeneral
                   && (dispatching || root.status === Order.Status.Unassigned)
            hint: button.toolTipText
            button.objectName: "dispatchButton"
            button.enabled: !root.order.hold && root.order.dispatchEnabled
            button.rights: Rights.OrderDispatch
            button.text: dispatching ? qsTr("Dispatch") : qsTr("Route Planning")
            button.icon.name: "dispatch"
            button.color: dispatching ? ButtonColors.Green : ButtonColors.None
            button.toolTipText: root.order.hold ? root.onHold
                                                : dispatching ? qsTr("Dispatch Order via dispatch window")
                                                              : qsTr("Plan the Truck's route for this Order before dispatching")
            onClicked: root.page.openDispatchWindow()
        }
        C.Button {
            objectName: "invoiceButton"
            visible: root.isSaved && (root.status === Order.Status.Delivered || root.status === Order.Status.TONU)
                     && !root.order.hold
            enabled: root.order.invoiceButtonEnabled
            rights: Rights.OrderInvoice
            color: ButtonColors.Green
            text: qsTr("Invoice")
            icon.name: "invoice"
            toolTipText: qsTr("Move the Order to the invoiced status and generate Invoice file if Invoice # field is filled out")
            onClicked: root.order.loadDefaultInvoiceDate()
        }
        C.Button {
            objectName: "completeButton"
            visible: root.isSaved && root.status === Order.Status.Invoiced && !root.order.hold
            enabled: root.order.completeButtonEnabled
            rights: Rights.OrderComplete
            color: ButtonColors.Green
            text: qsTr("Complete")
            icon.name: "complete"
            toolTipText: qsTr("Move the Order to the Completed status after payment is recorded")
            onClicked: root.page.dialog("completeDialog").open()
        }
        C.Button {
            objectName: "availableButton"
            visible: root.isSaved && root.status === Order.Status.Quote
            text: qsTr("Available")
            icon.name: "available"
            onClicked: {
                root.page.pageState.fromQuoteToAvailableProccess = true
                root.order.orderAvailable()
            }
        }
        C.LabelCopyable {
            objectName: "holdReasonLabel"
            Layout.maximumWidth: 900
            visible: root.order.hold
            text: root.order.holdReason
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#EB5858"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        ExplainedButton {
            objectName: "holdBox"
            shown: root.isSaved && root.status !== Order.Status.Completed
            hint: qsTr("Invoiced or Completed Orders cannot be put on Hold")
            hintShown: !root.holdAllowedForStatus && !root.order.hold
            button.objectName: "holdButton"
            button.enabled: root.order.holdButtonEnabled && (root.holdAllowedForStatus || root.order.hold)
            button.color: ButtonColors.Orange
            button.text: root.order.hold ? qsTr("Unhold") : qsTr("Hold")
            button.icon.name: "hold"
            button.toolTipText: root.order.hold ? qsTr("Get Order back to the previous status")
                                                : qsTr("Allows freezing the order in its current state, to keep it from being used, until unhold again.")
            onClicked: {
                if (root.order.hold)
                    root.order.orderHold()
                else
                    root.page.dialog("holdReasonDialog").open()
            }
        }
        ExplainedButton {
            objectName: "rollBackBox"
            shown: root.isSaved && root.rollBackShown
            hint: root.onHold
            hintShown: root.order.hold
            button.objectName: "rollBackButton"
            button.enabled: root.order.rollBackButtonEnabled && !root.rollBackProcessing && !root.order.hold
            button.text: qsTr("Roll Back")
            button.icon.name: "roll_back"
            button.toolTipText: qsTr("Roll the Order back to the previous status")
            onClicked: root.rollBack()
        }
        C.Button {
            objectName: "tonuButton"
            visible: root.isSaved && !root.order.tonu && !root.order.checkedInAfterFirstPickup
                     && (root.status === Order.Status.Unassigned || root.status === Order.Status.Assigned
                         || root.status === Order.Status.InProgress)
            enabled: !root.order.tonuModel.processing && root.order.stopsLoaded
            text: qsTr("TONU")
            icon.name: "truck"
            toolTipText: qsTr("Truck Order not used")
            onClicked: root.page.dialog("markTonuDialog").open()
        }
        ExplainedButton {
            id: clearButton

            objectName: "clearBox"
            shown: root.isSaved && root.status !== Order.Status.Void
            hint: root.clearToolTip
            button.objectName: "clearButton"
            button.enabled: root.order.clearButtonEnabled && root.hasClearRights && root.status !== Order.Status.Quote
            button.color: ButtonColors.Red
            button.text: qsTr("Clear")
            button.icon.name: "clear"
            button.toolTipText: root.clearToolTip
            onClicked: root.page.dialog("clearOrderDialog").open()
        }
        ExplainedButton {
            objectName: "voidBox"
            shown: root.isSaved && root.status !== Order.Status.Void
            hint: button.toolTipText
            button.objectName: "voidButton"
            button.enabled: root.order.voidButtonEnabled && root.status !== Order.Status.Quote
            button.rights: Rights.OrderVoid
            button.text: qsTr("Void")
            button.icon.name: "void"
            button.toolTipText: root.quoteBlocked ? qsTr("Can't clear or void an order with Quote status") : qsTr("Void Order")
            onClicked: root.page.dialog("voidOrderDialog").open()
        }
    }

    RowLayout {
        id: readOnlyRow

        objectName: "readOnlyActionRow"
        Layout.fillWidth: true
        visible: root.page.readOnly && root.isSaved
                 && (root.status === Order.Status.TONU || root.status === Order.Status.Void)
        enabled: !root.modified
        spacing: 5

        Item {
            Layout.fillWidth: true
        }
        C.Button {
            objectName: "readOnlyRollBackButton"
            visible: Rights.hasRight(Rights.OrderRollBack)
                     && (root.status === Order.Status.Void || Rights.hasRight(Rights.OrderEdit))
            enabled: root.order.rollBackButtonEnabled && !root.order.loading && !root.order.hold
            alwaysEnabledOnReadOnly: true
            text: qsTr("Roll Back")
            icon.name: "roll_back"
            toolTipText: root.order.hold ? root.onHold
                                         : root.status === Order.Status.Void ? qsTr("Roll the Void order back to Unassigned")
                                                                             : qsTr("Roll the TONU order back to Unassigned, Assigned or In Progress")
            onClicked: root.rollBack()
        }
        C.Button {
            objectName: "readOnlyClearButton"
            visible: root.status === Order.Status.TONU
            enabled: root.order.clearButtonEnabled && !root.order.loading
            rights: Rights.OrderClear
            alwaysEnabledOnReadOnly: true
            color: ButtonColors.Red
            text: qsTr("Clear")
            icon.name: "clear"
            toolTipText: qsTr("Clear Order's dispatch data and choose whether to clear assets, accessorials and extra pay.")
            onClicked: root.page.dialog("clearOrderDialog").open()
        }
    }
}
