import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import "../../../components"

// How the invoices and driver settlements of one invoicing company look: the
// three images printed on documents, the invoice notices, the direct-billing
// mail and the settlement items. The tab also hosts the page's file viewer, in
// which an image is shown and edited in place.
Item {
    id: root

    required property QtObject editModel
    readonly property alias fileViewer: fileViewer
    readonly property alias companyRow: companyRow
    readonly property alias imageDialog: imageDialog
    // The settlement items in their order: label, property, hover text.
    readonly property var settlementItems: [
        [qsTr("Hide Empty Move"), "settlementsHideEmptyMove", qsTr("Empty Move will be hidden from the Driver's Settlement PDF")],
        [qsTr("Hide Pay Method"), "settlementsHideRate", qsTr("Pay Method will be hidden from the Driver's Settlement PDF")],
        [qsTr("Show Express Code Comments"), "settlementsShowExpressCodeComments", qsTr("Express Code Comments will be shown on the Driver's Settlement PDF")],
        [qsTr("Not include Fuel Fees"), "settlementsNotIncludeFuelFees", qsTr("Fuel Transaction Fee won't be included to the transaction's Total price for the Driver")],
        [qsTr("Hide Tractor"), "settlementsHideTractor", qsTr("Tractor will be hidden from the Driver's Settlement PDF")],
        [qsTr("Hide Load Number"), "settlementsHideLoadNumber", qsTr("Load Number will be hidden from the Driver's Settlement PDF")],
        [qsTr("Show Loaded Trailer"), "settlementsShowLoadedTrailer", qsTr("Text from the Loaded Trailer field on the Order will be shown on the Driver's Settlement PDF")],
        [qsTr("Hide 'Year to Date Gross'"), "settlementsHideYearToDateGross", qsTr("Year to Date Gross will be hidden from the Driver's Settlement PDF")],
        [qsTr("Hide Cutoff Date"), "settlementsHideCutoffDate", ""],
        [qsTr("Hide Gross pay for All drivers"), "settlementsHideGrossPayAll", qsTr("Gross Pay will be hidden from the Driver's Settlement PDF")],
        [qsTr("Show Empty Trailer"), "settlementsShowEmptyTrailer", qsTr("Text from the Empty Trailer field on the Order will be shown on the Driver's Settlement PDF")],
        [qsTr("Hide 'Year to Date Net'"), "settlementsHideYearToDateNet", qsTr("Year to Date Net will be hidden from the Driver's Settlement PDF")],
        [qsTr("Include Delivered/TONU orders"), "settlementsIncludeDeliveredOrders", qsTr("User will be able to see Orders with Delivered or TONU status on the Generate Settlement window")],
        [qsTr("Hide Gross pay for Company drivers"), "settlementsHideGrossPay", qsTr("Gross Pay will be hidden from the Driver's Settlement PDF for Company Drivers only")],
        [qsTr("Hide Distance"), "settlementsHideDistance", qsTr("Distance will be hidden from the Driver's Settlement PDF")],
        [qsTr("Show Order ID"), "settlementsShowOrderId", qsTr("Order's ID will be shown on the Driver's Settlement PDF")],
        [qsTr("Include Hold Orders"), "settlementsIncludeHoldOrders", qsTr("Orders with status Hold will be included to the Generate Settlements window")],
        [qsTr("Fuel Without Discount"), "settlementsFuelWithoutDiscount", qsTr("Exclude a discount from the fuel transaction")],
        [qsTr("Show ARpM"), "settlementsShowArpm", qsTr("ARpM will be shown on the Settlement document for the owner-operators and lease-purchase drivers")],
        [qsTr("Highlight unbilled orders"), "settlementsHighlightUnbilledOrders", qsTr("All Orders not sent to the Factoring/Direct Customer will be highlighted by the red color on the Generate Settlement window")],
        [qsTr("CADV for all Drivers"), "settlementsCadvForDrivers", qsTr("CADV transactions will be reflected on the Generate Settlements for all Drivers with fuel cards")],
        [qsTr("Locations without Address"), "settlementsLocWithoutAddr", qsTr("Show Origin and Destinations without addresses")],
        [qsTr("Show Driver Name"), "settlementsShowDriverName", qsTr("Show Driver's Name on settlements generated for Driver's Pay To Owner")],
        [qsTr("Show fuel discounts"), "settlementsShowFuelDiscount", qsTr("Fuel discounts will be shown on Driver's Settlement PDF")]
    ]

    // Opens the viewer on the image of a kind; an edit approved there is stored at the image's own address.
    function viewImage(kind) {
        fileViewer.viewerController.path = root.editModel.getConfigImageEndpoint(kind)
        root.editModel.viewFile(kind)
    }

    objectName: "accountingTab"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: root.width
        spacing: 10

        InvoicingCompanyRow {
            id: companyRow

            editModel: root.editModel
            bindingProperty: "accountingInvoicingCompany"
            toolTipText: qsTr("Select the Invoicing Company you want to apply settings below on")
            Layout.fillWidth: true
            onFill: root.editModel.fillCurrentAccountingValues()
        }

        Controls.GroupBox {
            objectName: "invoiceGroup"
            title: qsTr("Invoice")
            Layout.fillWidth: true

            GridLayout {
                anchors.fill: parent
                columns: 5
                columnSpacing: 10
                rowSpacing: 10

                RowLayout {
                    spacing: 20
                    Layout.columnSpan: 5

                    ImageBlock {
                        objectName: "companyLogoBlock"
                        text: qsTr("Company Logo")
                        toolTipText: qsTr("Add company logo used on the Invoice, Rate Confirmation, Bill of Lading")
                        image: root.editModel.invoiceCompanyLogo
                        onAddClicked: imageDialog.openFor(Preferences.CompanyLogo)
                        onDeleteClicked: root.editModel.deleteConfigImage(Preferences.CompanyLogo)
                        onFrameClicked: root.viewImage(Preferences.CompanyLogo)
                    }
                    ImageBlock {
                        objectName: "factoringImageBlock"
                        text: qsTr("Factoring Image")
                        toolTipText: qsTr("Add Notice of assignment image required by some Factoring Companies. Will be added to the top of the Invoice")
                        image: root.editModel.invoiceFactoringImage
                        onAddClicked: imageDialog.openFor(Preferences.InvoiceFactoringImage)
                        onDeleteClicked: root.editModel.deleteConfigImage(Preferences.InvoiceFactoringImage)
                        onFrameClicked: root.viewImage(Preferences.InvoiceFactoringImage)
                    }
                    ImageBlock {
                        objectName: "directImageBlock"
                        text: qsTr("Direct Image")
                        toolTipText: qsTr("Add Direct notice image. Will be added to the top of the Invoice")
                        image: root.editModel.invoiceDirectImage
                        onAddClicked: imageDialog.openFor(Preferences.InvoiceDirectImage)
                        onDeleteClicked: root.editModel.deleteConfigImage(Preferences.InvoiceDirectImage)
                        onFrameClicked: root.viewImage(Preferences.InvoiceDirectImage)
                    }
                }

                CheckBox {
                    id: factoringNotice

                    objectName: "invoiceNoticeForFactoring"
                    text: qsTr("Factoring Notice of Assignment")
                    toolTipText: qsTr("Add as text. Will be reflected at the top of the Invoice for Customers with the Factoring billing method")
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceNoticeForFactoring"
                    Layout.columnSpan: 5
                }
                TextArea {
                    objectName: "invoiceNoticeForAssignment"
                    enabled: factoringNotice.checked
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceNoticeForAssignment"
                    Layout.columnSpan: 5
                    Layout.fillWidth: true
                    Layout.minimumHeight: 70
                }
                CheckBox {
                    id: directNotice

                    objectName: "invoiceNoticeForDirect"
                    text: qsTr("Direct Notice")
                    toolTipText: qsTr("Add as text. Will be reflected at the top of the Invoice for Customers with the Direct billing method")
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceNoticeForDirect"
                    Layout.columnSpan: 5
                }
                TextArea {
                    objectName: "invoiceDirectNotice"
                    enabled: directNotice.checked
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceDirectNotice"
                    Layout.columnSpan: 5
                    Layout.fillWidth: true
                    Layout.minimumHeight: 70
                }
                CheckBox {
                    objectName: "invoiceUseDeviveryDate"
                    text: qsTr("Delivery Date as Invoice Date")
                    toolTipText: qsTr("Use Actual Delivery Date To as an Invoice Date on the QB for reporting purposes")
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceUseDeviveryDate"
                    Layout.columnSpan: 5
                }
            }
        }

        Controls.GroupBox {
            objectName: "directBillingGroup"
            title: qsTr("Direct Billing Provider")
            Layout.fillWidth: true

            GridLayout {
                anchors.fill: parent
                columns: 3
                columnSpacing: 10
                rowSpacing: 10

                Label {
                    text: qsTr("Subject")
                    toolTipText: qsTr("Add a subject of the email in the case if Billing Documents send via email")
                }
                TextField {
                    objectName: "directBillingProviderSubject"
                    noUpper: true
                    toolTipText: qsTr("Add a subject of the email in the case if Billing Documents send via email")
                    bindingTarget: root.editModel
                    bindingProperty: "directBillingProviderSubject"
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "defaultSubject"
                    text: qsTr("Default")
                    icon.name: "refresh"
                    onClicked: root.editModel.setDefaultDirectBillingProviderSubject()
                }
                CheckBox {
                    objectName: "directSendOnlyApprovedOrdersFiles"
                    text: qsTr("Send only Approved Order Files")
                    toolTipText: qsTr("Only files approved on the Order - Files will be sent via email")
                    bindingTarget: root.editModel
                    bindingProperty: "directSendOnlyApprovedOrdersFiles"
                    Layout.columnSpan: 3
                }
                CheckBox {
                    objectName: "directMergeFiles"
                    text: qsTr("Merge Files")
                    toolTipText: qsTr("All files sent via email will be merged to one PDF document")
                    bindingTarget: root.editModel
                    bindingProperty: "directMergeFiles"
                    Layout.columnSpan: 3
                }
            }
        }

        Controls.GroupBox {
            objectName: "settlementsGroup"
            title: qsTr("Settlements")
            Layout.fillWidth: true

            GridLayout {
                anchors.fill: parent
                columns: 4
                columnSpacing: 10
                rowSpacing: 4

                Repeater {
                    model: root.settlementItems

                    CheckBox {
                        required property var modelData

                        objectName: modelData[1]
                        text: modelData[0]
                        toolTipText: modelData[2]
                        bindingTarget: root.editModel
                        bindingProperty: modelData[1]
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }

    // One image printed on the documents: its frame, "add" and "delete".
    component ImageBlock: RowLayout {
        id: block

        property alias text: caption.text
        property alias toolTipText: caption.toolTipText
        property string image

        signal addClicked()
        signal deleteClicked()
        signal frameClicked()

        spacing: 6

        ColumnLayout {
            spacing: 6
            Layout.alignment: Qt.AlignTop

            Label {
                id: caption
            }
            RowLayout {
                spacing: 4

                Button {
                    objectName: "add"
                    icon.name: "add"
                    onClicked: block.addClicked()
                }
                Button {
                    objectName: "delete"
                    icon.name: "delete"
                    enabled: block.image !== ""
                    onClicked: block.deleteClicked()
                }
            }
        }
        Rectangle {
            objectName: "frame"
            implicitWidth: 110
            implicitHeight: 110
            border.color: "grey"
            border.width: 2
            color: "transparent"

            Image {
                objectName: "image"
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                source: block.image
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: block.image !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: block.frameClicked()
            }
        }
    }

    FileOpenDialog {
        id: imageDialog

        property int kind: Preferences.CompanyLogo

        function openFor(imageKind) {
            kind = imageKind
            open()
        }

        objectName: "imageDialog"
        nameFilters: [qsTr("PNG Image (*.png)")]
        onAccepted: root.editModel.addConfigImage(kind, fileName)
    }

    FileViewerPopup {
        id: fileViewer

        objectName: "fileViewer"
        enableEditing: true
        onError: text => root.editModel.error(text, 1)
    }

    Connections {
        target: root.editModel

        function onShowLogo(fileData, fileName) {
            fileViewer.showFile(fileData, fileName)
        }
    }

    Connections {
        target: fileViewer.viewerController

        function onUpdated() {
            root.editModel.fillCurrentAccountingValues()
        }
    }
}
