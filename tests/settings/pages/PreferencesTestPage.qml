import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// A stand-in for the preferences page, over the preferences model: the order
// switch "Use Wire Codes", this computer's label printer, the direct-billing
// notice and logo of each invoicing company, the order groups' pickup message
// and the save.
Rectangle {
    id: root

    property QtObject editModel: null
    property string status
    // The invoicing companies and order groups offered: [{"id", "name"}].
    property var companies: []
    property var orderGroups: []
    // The picture "Add Logo" uploads (the real page asks a file dialog).
    property string logoFile

    color: "white"

    Connections {
        target: root.editModel
        function onSaved(success) {
            root.status = success ? qsTr("Saved.") : root.editModel.errorText()
        }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 2
        rowSpacing: 10
        columnSpacing: 12

        C.Label {
            Layout.columnSpan: 2
            text: "Orders"
            font.bold: true
        }
        C.CheckBox {
            objectName: "useWireCodes"
            Layout.columnSpan: 2
            text: "Use Wire Codes"
            bindingTarget: root.editModel
            bindingProperty: "useWireCodes"
        }
        C.Label {
            Layout.columnSpan: 2
            text: "Shop"
            font.bold: true
        }
        C.Label {
            text: "Active Printers"
        }
        C.ComboBox {
            objectName: "shopActivePrinter"
            Layout.preferredWidth: 240
            model: root.editModel ? root.editModel.shopActivePrinterModel : null
            bindingTarget: root.editModel
            bindingProperty: "shopActivePrinter"
        }
        C.Label {
            Layout.columnSpan: 2
            text: "Accounting"
            font.bold: true
        }
        C.Label {
            text: "Invoicing Company"
        }
        Row {
            spacing: 6
            Repeater {
                model: root.companies
                delegate: C.Button {
                    required property var modelData
                    objectName: "company_" + modelData.id
                    text: modelData.name
                    highlighted: root.editModel && root.editModel.accountingInvoicingCompany === modelData.id
                    onClicked: {
                        root.editModel.accountingInvoicingCompany = modelData.id
                        root.editModel.fillCurrentAccountingValues()
                    }
                }
            }
        }
        C.Label {
            text: "Direct Notice"
        }
        C.TextField {
            objectName: "invoiceDirectNotice"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "invoiceDirectNotice"
        }
        C.Label {
            text: "Company Logo"
        }
        Row {
            spacing: 8
            Rectangle {
                width: 110
                height: 56
                border.color: "#9e9e9e"
                Image {
                    objectName: "companyLogo"
                    anchors.fill: parent
                    anchors.margins: 2
                    fillMode: Image.PreserveAspectFit
                    source: root.editModel ? root.editModel.invoiceCompanyLogo : ""
                }
            }
            C.Button {
                objectName: "addLogo"
                text: "Add Logo"
                onClicked: root.editModel.addConfigImage(Preferences.CompanyLogo, root.logoFile)
            }
        }
        C.Label {
            Layout.columnSpan: 2
            text: "Message Templates"
            font.bold: true
        }
        C.Label {
            text: "Order Group"
        }
        Row {
            spacing: 6
            Repeater {
                model: [{id: 0, name: "Default Template"}].concat(root.orderGroups)
                delegate: C.Button {
                    required property var modelData
                    objectName: "orderGroup_" + modelData.id
                    text: modelData.name
                    highlighted: root.editModel && root.editModel.templateOrderGroupId === modelData.id
                    onClicked: {
                        root.editModel.templateOrderGroupId = modelData.id
                        root.editModel.fillTemplateOrderGroup(modelData.id)
                    }
                }
            }
        }
        C.Label {
            text: "Pickup Message"
        }
        C.TextArea {
            objectName: "templateOrderGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            bindingTarget: root.editModel
            bindingProperty: "templateOrderGroup"
        }
        Item {
            width: 1
        }
        C.Button {
            objectName: "saveTemplate"
            text: "Save Template"
            onClicked: root.editModel.saveOrderGroupTemplate()
        }
        C.Button {
            objectName: "save"
            text: "Save"
            onClicked: root.editModel.save()
        }
        C.Label {
            objectName: "status"
            Layout.fillWidth: true
            text: root.status
        }
        Item {
            Layout.columnSpan: 2
            Layout.fillHeight: true
        }
    }
}
