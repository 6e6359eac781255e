import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C

// Shares an order's live tracking: starts it for a time window, then shows the
// public link with a copy button, sends it by e-mail from its own window, or
// stops the tracking. The order model does the server work.
Controls.Dialog {
    id: root

    required property QtObject orderModel
    // A start or stop request is under way.
    property bool processing: false
    readonly property bool tracking: orderModel.trackingId !== ""
    readonly property bool eldConnected: orderModel.truckEldId !== ""

    function isValidDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    function share() {
        if (orderModel.startTracking > orderModel.endTracking) {
            notifier.showError(qsTr("Start Tracking must be earlier than End Tracking."))
            return
        }
        processing = true
        orderModel.startOrderTracking()
    }

    function stop() {
        processing = true
        orderModel.stopTracking()
    }

    // Opens the link in the browser: web addresses only, anything else stays text.
    function openLink(link) {
        if (/^https?:\/\//i.test(link))
            Qt.openUrlExternally(link)
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 365
    height: 220
    title: qsTr("Share Order")

    Connections {
        target: root.orderModel

        function onTrackingChanged(message) {
            // Only the answer to this dialog's own request is news here: the same
            // signal also carries a changed ELD id or a refresh.
            const answering = root.processing
            root.processing = false
            if (answering && message !== undefined && message !== "")
                notifier.showWarning(message)
        }
        function onTrackingEmailPreviewChanged(previewData) {
            const window = WindowFactory.createWindow("messengers/sms/SendEmailPage", {
                "subject": String(previewData.subject || ""),
                "message": String(previewData.body || "")
            }, root.parent)
            if (!window)
                return
            const recipients = previewData.recipients || []
            for (let i = 0; i < recipients.length; ++i)
                window.page.addContact(String(recipients[i].email || ""), String(recipients[i].name || ""))
            WindowFactory.showWindow(window)
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "shareNotifier"
        y: 5
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        C.Label {
            objectName: "eldNotice"
            Layout.fillWidth: true
            visible: !root.eldConnected
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.italic: true
            color: "#d6a800"
            text: qsTr("Driver/Truck ELD is not connected. Live truck location will be unavailable")
        }

        GridLayout {
            objectName: "trackingWindow"
            Layout.fillWidth: true
            visible: !root.tracking
            columns: 2
            columnSpacing: 10

            C.Label {
                text: qsTr("Start Tracking*")
            }
            C.DateField {
                id: startField

                objectName: "startTracking"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
                mandatory: true
                bindingTarget: root.orderModel
                bindingProperty: "startTracking"
            }
            C.Label {
                text: qsTr("End Tracking*")
            }
            C.DateField {
                id: endField

                objectName: "endTracking"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
                mandatory: true
                // A day picked while the field has no time ends at 23:59.
                defaultDate: new Date(2000, 0, 1, 23, 59)
                bindingTarget: root.orderModel
                bindingProperty: "endTracking"
            }
            Item {
                Layout.columnSpan: 2
                Layout.fillHeight: true
                visible: root.eldConnected
            }
            C.Button {
                objectName: "shareTrackingButton"
                Layout.columnSpan: 2
                Layout.alignment: Qt.AlignHCenter
                enabled: !root.processing && root.isValidDate(startField.date) && root.isValidDate(endField.date)
                text: qsTr("Share")
                icon.name: "send_email"
                onClicked: root.share()
            }
        }

        ColumnLayout {
            objectName: "trackingRuns"
            Layout.fillWidth: true
            visible: root.tracking
            spacing: 10

            C.Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Tracking link:")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 5

                C.HyperLabel {
                    id: link

                    objectName: "trackingLink"
                    Layout.fillWidth: true
                    richText: root.orderModel.trackingLink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAnywhere
                    onLinkActivated: function(address) { root.openLink(address) }
                }
                C.Button {
                    objectName: "copyLinkButton"
                    text: qsTr("Copy")
                    icon.name: "copy"
                    toolTipText: qsTr("Copy")
                    onClicked: link.copy()
                }
            }
            Item {
                Layout.fillHeight: true
                visible: root.eldConnected
            }
            RowLayout {
                Layout.fillWidth: true

                C.Button {
                    objectName: "sendViaEmailButton"
                    text: qsTr("Send via Email")
                    icon.name: "send_email"
                    onClicked: root.orderModel.trackingEmailPreview()
                }
                Item {
                    Layout.fillWidth: true
                }
                C.Button {
                    objectName: "stopTrackingButton"
                    enabled: !root.processing
                    text: qsTr("Stop Tracking")
                    icon.name: "tab_stops"
                    onClicked: root.stop()
                }
            }
        }
    }
}
