import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/maps" as Maps
import "../../components/tenders" as TenderParts

// One EDI tender, read-only: offer, status, shipper and consignee, money, load
// and equipment, billing and dispatch notes on the left (in two columns when
// there is room), its stops and their route on the right.
EditPage {
    id: root

    readonly property int widthThreshold: 800
    property real oldWidth: 0
    readonly property bool wide: leftArea.width > widthThreshold
    // The sections in display order; in two columns the even ones go left.
    readonly property list<Item> sections: [offerSection, statusSection, shipperSection, consigneeSection,
                                            financialsSection, loadSection, billingSection, notesSection]

    function arrangeSections() {
        const twoColumns = leftArea.width > widthThreshold
        // Taken out first, so that each column gets its sections in display order.
        for (let i = 0; i < sections.length; ++i)
            sections[i].parent = stash
        for (let i = 0; i < sections.length; ++i)
            sections[i].parent = twoColumns && i % 2 === 1 ? rightColumn : leftColumn
        leftColumn.forceLayout()
        rightColumn.forceLayout()
    }

    analyticsName: "Tenders"

    Component.onCompleted: Qt.callLater(arrangeSections)

    Connections {
        target: root.editModel

        function onStartReject() { rejectDialog.open() }
    }
    Connections {
        target: root.editModel ? root.editModel.tenderStopModel : null

        function onError(text) { notifier.showError(text) }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 5
        spacing: 10

        Flickable {
            id: leftArea

            objectName: "leftArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: root.wide ? 70 : 50
            contentWidth: width
            contentHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)
            flickableDirection: Flickable.VerticalFlick
            clip: true
            onWidthChanged: {
                // Crossing into two columns refills both; going back shows all in one.
                // Moved on the next pass, not in the middle of the layout's own.
                if ((width > root.widthThreshold) !== (root.oldWidth > root.widthThreshold))
                    Qt.callLater(root.arrangeSections)
                root.oldWidth = width
            }

            Controls.ScrollIndicator.vertical: Controls.ScrollIndicator {}

            // Sized here, not by their sections: a positioner leaves out what has no width.
            Row {
                spacing: 10

                Column {
                    id: leftColumn

                    objectName: "leftColumn"
                    width: root.wide ? (leftArea.width - 10) / 2 : leftArea.width
                    spacing: 10
                }
                Column {
                    id: rightColumn

                    objectName: "rightColumn"
                    width: (leftArea.width - 10) / 2
                    visible: root.wide
                    spacing: 10
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: root.wide ? 30 : 50

            TenderParts.TenderStopsList {
                objectName: "tenderStops"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, parent.height / 2)
                model: root.editModel.tenderStopModel
                webMap: webMap
            }
            Maps.WebMap {
                id: webMap

                objectName: "tenderMap"
                Layout.fillWidth: true
                Layout.fillHeight: true
                draggable: false
            }
        }
    }

    GridLayout {
        id: offerSection

        objectName: "offerSection"
        width: parent ? parent.width : 0
        columns: 2

        C.Label { text: qsTr("Offer Date") }
        C.DateField {
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "offerDate"
        }
        C.Label { text: qsTr("Offer Expiration") }
        C.DateField {
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "offerExpiration"
        }
    }

    GridLayout {
        id: statusSection

        objectName: "statusSection"
        width: parent ? parent.width : 0
        columns: 2

        C.Label { text: qsTr("Status") }
        C.TextField {
            objectName: "status"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "status"
        }
        C.Label {
            visible: root.editModel.orderId !== ""
            text: qsTr("Order ID")
        }
        C.TextField {
            objectName: "orderId"
            Layout.fillWidth: true
            visible: root.editModel.orderId !== ""
            isReadOnly: true
            text: root.editModel.orderId

            TapHandler {
                onDoubleTapped: {
                    const window = WindowFactory.editViewWindow("orders", root.editModel.orderId, root)
                    if (window)
                        WindowFactory.showWindow(window)
                }
            }
        }
        // Keeps the two columns level while there is no order yet.
        Item {
            objectName: "orderIdBlank"
            Layout.columnSpan: 2
            Layout.minimumHeight: 30
            visible: root.wide && root.editModel.orderId === ""
        }
    }

    Controls.GroupBox {
        id: shipperSection

        objectName: "shipperSection"
        width: parent ? parent.width : 0

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            columns: 2

            C.Label { text: qsTr("Shipper") }
            C.SearchTextField {
                Layout.fillWidth: true
                table: "locations"
                field: "Name"
                mandatory: true
                bindingTarget: root.editModel
                bindingProperty: "pickupId"
            }
            Item { width: 1; height: 1 }
            C.TextField {
                Layout.fillWidth: true
                isReadOnly: true
                text: root.editModel.pickupAddress
            }
            C.Label { text: qsTr("From") }
            C.DateField {
                Layout.fillWidth: true
                autoFillYear: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "pickupFrom"
            }
            C.Label { text: qsTr("To") }
            C.DateField {
                Layout.fillWidth: true
                autoFillYear: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "pickupTo"
            }
            C.Label {
                visible: shipperPhone.visible
                text: qsTr("Phone")
            }
            C.PhoneNumberField {
                id: shipperPhone

                objectName: "shipperPhone"
                Layout.fillWidth: true
                extentionEnabled: true
                visible: root.editModel.fieldsModel.isVisible("ShipperPhone")
                bindingTarget: root.editModel
                bindingProperty: "pickupPhone"
            }
        }
    }

    Controls.GroupBox {
        id: consigneeSection

        objectName: "consigneeSection"
        width: parent ? parent.width : 0

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            columns: 2

            C.Label { text: qsTr("Consignee") }
            C.SearchTextField {
                Layout.fillWidth: true
                table: "locations"
                field: "Name"
                mandatory: true
                bindingTarget: root.editModel
                bindingProperty: "deliveryId"
            }
            Item { width: 1; height: 1 }
            C.TextField {
                Layout.fillWidth: true
                isReadOnly: true
                text: root.editModel.deliveryAddress
            }
            C.Label { text: qsTr("From") }
            C.DateField {
                Layout.fillWidth: true
                autoFillYear: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "deliveryFrom"
            }
            C.Label { text: qsTr("To") }
            C.DateField {
                Layout.fillWidth: true
                autoFillYear: true
                type: Validators.DateTimeValidator.DateTime
                bindingTarget: root.editModel
                bindingProperty: "deliveryTo"
            }
            C.Label {
                visible: consigneePhone.visible
                text: qsTr("Phone")
            }
            C.PhoneNumberField {
                id: consigneePhone

                objectName: "consigneePhone"
                Layout.fillWidth: true
                extentionEnabled: true
                visible: root.editModel.fieldsModel.isVisible("ConsigneePhone")
                bindingTarget: root.editModel
                bindingProperty: "deliveryPhone"
            }
        }
    }

    C.ExpandingGroupBox {
        id: financialsSection

        objectName: "financialsSection"
        width: parent ? parent.width : 0
        title: qsTr("Financials and Miles")

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            columns: 2

            C.Label { text: qsTr("Rate") }
            C.MoneyField {
                Layout.preferredWidth: 200
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "rate"
            }
            C.Label { text: qsTr("Loaded Miles") }
            C.DoubleField {
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                bindingTarget: root.editModel
                bindingProperty: "loadedMiles"
            }
            C.Label { text: qsTr("RpLM") }
            C.MoneyField {
                Layout.fillWidth: true
                isReadOnly: true
                money: root.editModel.ratePerMile
            }
        }
    }

    C.ExpandingGroupBox {
        id: loadSection

        objectName: "loadSection"
        width: parent ? parent.width : 0
        title: qsTr("Load and Equipment Details")

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            columns: 2

            C.Label { text: qsTr("Load Number") }
            C.TextField {
                Layout.preferredWidth: 200
                maximumLength: 100
                bindingTarget: root.editModel
                bindingProperty: "loadNumber"
            }
            C.Label { visible: bolNumber.visible; text: qsTr("BOL Number") }
            C.TextField {
                id: bolNumber

                Layout.fillWidth: true
                maximumLength: 100
                visible: root.editModel.fieldsModel.isVisible("BolNumber")
                bindingTarget: root.editModel
                bindingProperty: "bolNumber"
            }
            C.Label { visible: sealNumber.visible; text: qsTr("Seal Number") }
            C.TextField {
                id: sealNumber

                Layout.fillWidth: true
                maximumLength: 255
                visible: root.editModel.fieldsModel.isVisible("SealNumber")
                bindingTarget: root.editModel
                bindingProperty: "sealNumber"
            }
            C.Label { visible: trailerNumber.visible; text: qsTr("Trailer Number") }
            C.TextField {
                id: trailerNumber

                objectName: "trailerNumber"
                Layout.fillWidth: true
                maximumLength: 255
                visible: root.editModel.powerOnly
                bindingTarget: root.editModel
                bindingProperty: "trailerNumber"
            }
            C.Label { visible: equipmentType.visible; text: qsTr("Equipment Type") }
            C.TextField {
                id: equipmentType

                Layout.fillWidth: true
                visible: root.editModel.fieldsModel.isVisible("EquipmentType")
                bindingTarget: root.editModel
                bindingProperty: "equipmentType"
            }
            C.Label { visible: trailerLength.visible; text: qsTr("Trailer Length") }
            C.TextField {
                id: trailerLength

                objectName: "trailerLength"
                Layout.fillWidth: true
                visible: root.editModel.powerOnly
                bindingTarget: root.editModel
                bindingProperty: "trailerLength"
            }
            C.Label { visible: trailerHeight.visible; text: qsTr("Trailer Height") }
            C.TextField {
                id: trailerHeight

                objectName: "trailerHeight"
                Layout.fillWidth: true
                visible: root.editModel.powerOnly
                bindingTarget: root.editModel
                bindingProperty: "trailerHeight"
            }
            C.Label { visible: trailerWidth.visible; text: qsTr("Trailer Width") }
            C.TextField {
                id: trailerWidth

                objectName: "trailerWidth"
                Layout.fillWidth: true
                visible: root.editModel.powerOnly
                bindingTarget: root.editModel
                bindingProperty: "trailerWidth"
            }
            C.Label { visible: weight.visible; text: qsTr("Weight") }
            C.TextField {
                id: weight

                Layout.fillWidth: true
                visible: root.editModel.fieldsModel.isVisible("Weight")
                bindingTarget: root.editModel
                bindingProperty: "weight"
            }
            C.Label { visible: pieces.visible; text: qsTr("Pieces") }
            C.TextField {
                id: pieces

                Layout.fillWidth: true
                maximumLength: 255
                visible: root.editModel.fieldsModel.isVisible("Pieces")
                bindingTarget: root.editModel
                bindingProperty: "pieces"
            }
            C.Label { visible: pallets.visible; text: qsTr("Pallets") }
            C.TextField {
                id: pallets

                Layout.fillWidth: true
                visible: root.editModel.fieldsModel.isVisible("Pallets")
                bindingTarget: root.editModel
                bindingProperty: "pallets"
            }
        }
    }

    C.ExpandingGroupBox {
        id: billingSection

        objectName: "billingSection"
        width: parent ? parent.width : 0
        title: qsTr("Billing")

        GridLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            columns: 2

            C.Label { text: qsTr("Invoicing Company") }
            C.SearchTextField {
                Layout.preferredWidth: 265
                table: "companies"
                field: "Name"
                bindingTarget: root.editModel
                bindingProperty: "invoicingCompanyId"
            }
            C.Label { text: qsTr("Bill-to Customer") }
            C.SearchTextField {
                Layout.fillWidth: true
                table: "customers"
                field: "Name"
                bindingTarget: root.editModel
                bindingProperty: "billToCustomerId"
            }
        }
    }

    C.ExpandingGroupBox {
        id: notesSection

        objectName: "notesSection"
        width: parent ? parent.width : 0
        title: qsTr("Dispatch Notes")

        C.TextArea {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 80
            maximumLength: 3000
            bindingTarget: root.editModel
            bindingProperty: "comments"
        }
    }

    C.MessageNotifier {
        id: notifier
    }

    Item {
        id: stash

        visible: false
    }

    TenderParts.RejectTenderDialog {
        id: rejectDialog

        objectName: "rejectTenderDialog"
        parent: Controls.Overlay.overlay
        model: root.editModel.rejectTenderModel
        onAccepted: root.editModel.reject()
        onRejected: root.editModel.rejectTenderModel.clear()
    }
}
