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
    // The model's property that selects the company (a number).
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
        Layout.fillWidth: true
        Layout.minimumWidth: 250
        onActualValueChanged: {
            if (!d.connected || actualValue === undefined || actualValue === d.modelCompany)
                return
            root.editModel[root.bindingProperty] = Number(actualValue) || 0
            root.fill()
        }
    }

    // The list holds the ids as text, the model as a number.
    Binding {
        target: box
        property: "actualValue"
        value: d.modelCompany
        when: d.modelCompany !== undefined
    }

    QtObject {
        id: d

        property bool connected: false
        readonly property var modelCompany: {
            const id = root.editModel ? root.editModel[root.bindingProperty] : 0
            return id ? String(id) : undefined
        }
    }

    Connections {
        target: companies

        function onModelReset() {
            if (d.connected)
                return
            // After the box has taken its row from the new list.
            Qt.callLater(function() {
                // A company the model held before the rows came is shown now.
                if (d.modelCompany !== undefined && box.currentIndex < 0)
                    box.currentIndex = companies.indexOfValue(d.modelCompany)
                d.connected = true
                // A model without a company yet takes the row the box starts on.
                if (d.modelCompany === undefined && box.actualValue !== undefined)
                    root.editModel[root.bindingProperty] = Number(box.actualValue) || 0
                root.fill()
            })
        }
    }
}
