import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// How one driver is paid for one movement of an order: the method and the values
// that go with it. Each new method, chosen or loaded, sends the values it does not
// use back to 0; Flat Salary keeps the pay value, hidden.
EditPage {
    id: root

    readonly property int payMethod: editModel ? editModel.payMethod : 0

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight + 10

    Connections {
        target: root.editModel

        function onDataChanged() {
            if (root.editModel.payMethod === d.lastPayMethod)
                return
            d.lastPayMethod = root.editModel.payMethod
            d.clearUnused()
        }
    }

    QtObject {
        id: d

        property int lastPayMethod: -1
        readonly property bool percent: root.payMethod === Driver.PayMethod.Percent
        readonly property bool loadedMiles: root.payMethod === Driver.PayMethod.LoadedMiles
        readonly property bool guaranteedMiles: root.payMethod === Driver.PayMethod.GuaranteedMiles
        readonly property bool payValueShown: !percent && root.payMethod !== Driver.PayMethod.FlatSalary
        readonly property string unitLabel: {
            switch (root.payMethod) {
            case Driver.PayMethod.Miles:
            case Driver.PayMethod.GuaranteedMiles:
                return qsTr("mile")
            case Driver.PayMethod.LoadedMiles:
                return qsTr("loaded mile")
            case Driver.PayMethod.Percent:
                return qsTr("percent")
            case Driver.PayMethod.MovementFlat:
                return qsTr("Movement Flat Rate")
            default:
                return ""
            }
        }

        // Values are cleared by name: what a method does not use reaches the server as 0.
        function clearUnused() {
            const model = root.editModel
            const kept = {
                [Driver.PayMethod.Miles]: ["payValue"],
                [Driver.PayMethod.LoadedMiles]: ["payValue", "payValue2"],
                [Driver.PayMethod.Percent]: ["percent"],
                [Driver.PayMethod.FlatSalary]: ["payValue"],
                [Driver.PayMethod.MovementFlat]: ["payValue"],
                [Driver.PayMethod.GuaranteedMiles]: ["payValue", "guaranteedMiles"],
            }[model.payMethod] || []
            for (const name of ["percent", "payValue", "payValue2", "guaranteedMiles"]) {
                if (kept.indexOf(name) < 0)
                    model[name] = 0
            }
        }
    }

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 10
        width: parent.width
        columns: 2
        columnSpacing: 10
        rowSpacing: 5

        C.Label {
            text: qsTr("Pay Method*")
        }
        C.ComboBox {
            objectName: "payMethod"
            Layout.fillWidth: true
            mandatory: true
            model: root.editModel ? root.editModel.payMethodsModel : null
            bindingTarget: root.editModel
            bindingProperty: "payMethod"
        }

        C.Label {
            objectName: "unitLabel"
            text: d.unitLabel
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: payValueField.implicitHeight

            C.PercentField {
                objectName: "percent"
                anchors.fill: parent
                visible: d.percent
                mandatory: visible
                bindingTarget: root.editModel
                bindingProperty: "percent"
            }
            C.MoneyField {
                id: payValueField

                objectName: "payValue"
                anchors.fill: parent
                visible: d.payValueShown
                mandatory: visible
                decimals: 3
                max: 999999999999.999
                type: visible ? Validators.MoneyValidator.UnsignedPositive : Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "payValue"
            }
        }

        C.Label {
            objectName: "secondPayLabel"
            visible: d.loadedMiles || d.guaranteedMiles
            text: d.guaranteedMiles ? qsTr("guaranteed miles") : qsTr("empty mile")
        }
        Item {
            Layout.fillWidth: true
            visible: d.loadedMiles || d.guaranteedMiles
            implicitHeight: payValueField.implicitHeight

            C.MoneyField {
                objectName: "payValue2"
                anchors.fill: parent
                visible: d.loadedMiles
                decimals: 3
                max: 999999999999.999
                type: Validators.MoneyValidator.Unsigned
                bindingTarget: root.editModel
                bindingProperty: "payValue2"
            }
            // A whole number of miles; the value binds as a number, which the
            // model's unsigned property takes where a text would not.
            C.DoubleField {
                objectName: "guaranteedMiles"
                anchors.fill: parent
                visible: d.guaranteedMiles
                decimals: 0
                max: 99999
                bindingTarget: root.editModel
                bindingProperty: "guaranteedMiles"
            }
        }
    }
}
