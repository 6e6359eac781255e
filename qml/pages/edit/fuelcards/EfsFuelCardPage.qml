import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../../components" as C
import "../../../components/fuelcards" as F
import ".."

// An EFS record of a fuel-card transaction, read-only beside the transaction
// imported from it.
EditPage {
    id: root

    analyticsName: "EFS Fuel Card"
    readOnly: true
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    QtObject {
        id: d

        function number(name) {
            const value = root.editModel ? Number(root.editModel[name]) : NaN
            return isFinite(value) ? value : 0
        }

        function list(name) {
            return root.editModel && root.editModel[name] ? root.editModel[name] : null
        }
    }

    SuggestionsListFilterModel {
        id: items

        model: d.list("itemsModel")
        searchText: item.text
    }

    GridLayout {
        id: grid

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        columns: 4
        columnSpacing: 10

        C.Label {
            text: qsTr("Card Number*")
        }
        C.TextField {
            objectName: "cardNumber"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 25
            validator: RegularExpressionValidator {
                regularExpression: /([\d]{1,25})*/
            }
            bindingTarget: root.editModel
            bindingProperty: "cardNumber"
        }
        C.Label {
            text: qsTr("Item*")
        }
        C.SuggestionEditField {
            id: item

            objectName: "item"
            Layout.fillWidth: true
            mandatory: true
            model: items
            bindingTarget: root.editModel
            bindingProperty: "item"
        }

        C.Label {
            text: qsTr("Transaction Date*")
        }
        C.DateField {
            objectName: "transactionDate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.Date
            bindingTarget: root.editModel
            bindingProperty: "transactionDate"
        }
        C.Label {
            text: qsTr("Type")
        }
        C.ComboBox {
            objectName: "useType"
            Layout.fillWidth: true
            model: d.list("typeModel")
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "useType"
        }

        C.Label {
            text: qsTr("Invoice")
        }
        C.TextField {
            objectName: "invoice"
            Layout.fillWidth: true
            maximumLength: 20
            bindingTarget: root.editModel
            bindingProperty: "invoice"
        }
        C.Label {
            text: qsTr("Unit Price*")
        }
        C.MoneyField {
            objectName: "unitPrice"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.MoneyValidator.Unsigned
            min: 0
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "unitPrice"
        }

        C.Label {
            text: qsTr("Unit")
        }
        C.TextField {
            objectName: "unit"
            Layout.fillWidth: true
            maximumLength: 20
            bindingTarget: root.editModel
            bindingProperty: "unit"
        }
        C.Label {
            text: qsTr("Retail Unit Price")
        }
        C.MoneyField {
            objectName: "retailUnitPrice"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            min: 0
            max: 9999999.999
            decimals: 3
            bindingTarget: root.editModel
            bindingProperty: "retailUnitPrice"
        }

        C.Label {
            text: qsTr("Location Name")
        }
        C.TextField {
            objectName: "locationName"
            Layout.fillWidth: true
            maximumLength: 200
            bindingTarget: root.editModel
            bindingProperty: "locationName"
        }
        C.Label {
            text: qsTr("Quantity*")
        }
        C.DoubleField {
            objectName: "quantity"
            Layout.fillWidth: true
            mandatory: true
            max: 9999999.99
            decimals: 2
            bindingTarget: root.editModel
            bindingProperty: "quantity"
        }

        C.Label {
            text: qsTr("City / State")
        }
        F.CityStateField {
            bindingTarget: root.editModel
            stateNoUpper: false
        }
        C.Label {
            text: qsTr("Fees")
        }
        C.MoneyField {
            objectName: "fees"
            Layout.fillWidth: true
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "fees"
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Discount")
        }
        F.ShownMoneyField {
            objectName: "discount"
            money: d.number("discount")
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Amount")
        }
        F.ShownMoneyField {
            objectName: "amount"
            money: d.number("amount")
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Retail Amount")
        }
        F.ShownMoneyField {
            objectName: "retailAmount"
            money: d.number("retailAmount")
        }

        Item {
            Layout.columnSpan: 2
        }
        C.Label {
            text: qsTr("Total")
        }
        F.ShownMoneyField {
            objectName: "total"
            // The retail amount when the provider gave one, else the amount.
            money: d.number("fees") + (d.number("retailAmount") !== 0 ? d.number("retailAmount") : d.number("amount"))
                   - d.number("discount")
        }
    }
}
