import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../../../components"

// The invoicing company whose values a preferences tab shows. The box shows the
// company the model holds; once the company list is in, every choice is written
// to the model's property and then the tab's values are filled for it (fill()
// runs once when the list arrives, for the company shown then).
RowLayout {
    id: root

    required property QtObject editModel
    // The model's property that selects the company.
    required property string bindingProperty
    property string toolTipText
    readonly property alias box: box
    readonly property alias companies: companies

    // Shows the model's values of the company now chosen.
    signal fill()

    spacing: 10

    Label {
        text: qsTr("Invoicing Company")
        toolTipText: root.toolTipText
    }
    ComboBox {
        id: box

        objectName: "invoicingCompany"
        model: InvoicingCompanyListModel {
            id: companies
        }
        toolTipText: root.toolTipText
        bindingTarget: root.editModel
        bindingProperty: root.bindingProperty
        Layout.fillWidth: true
        Layout.minimumWidth: 250
        onActualValueChanged: {
            if (!d.connected || actualValue === undefined)
                return
            root.editModel[root.bindingProperty] = actualValue
            root.fill()
        }
    }

    QtObject {
        id: d

        property bool connected: false
    }

    Connections {
        target: companies

        function onModelReset() {
            if (d.connected)
                return
            // After the box has taken its row from the new list.
            Qt.callLater(function() {
                d.connected = true
                root.fill()
            })
        }
    }
}
