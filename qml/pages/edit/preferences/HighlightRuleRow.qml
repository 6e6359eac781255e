import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../../components" as C

// One highlight rule of the highlighting tab: its override in a named preset,
// whether it is active, its two warning thresholds and colours, its fail colour
// and its notifications. A threshold goes to the model when its field loses
// the focus changed.
RowLayout {
    id: root

    required property int index
    required property string name
    required property string group
    required property bool active
    required property var earlyValue
    required property string earlyColor
    required property var value
    required property string color
    required property string failColor
    required property bool notificationEnabled
    required property bool earlyEditable
    required property bool criticalEditable
    required property bool failEditable
    required property bool notificationEditable
    required property var regExp
    required property int fieldType
    required property bool overrideEnabled

    property QtObject editModel: null
    property bool overrideShown: false
    property bool editable: true
    property real nameWidth: 0
    property string failToolTip
    readonly property alias font: activeBox.font

    // A swatch asks for a colour: the setter to call and the colour it shows.
    signal chooseColor(string setter, string color)
    signal activeClicked()

    readonly property bool money: fieldType === SqlTableColumn.Money
    readonly property bool cellsEnabled: editable && activeBox.checked
    readonly property real cellWidth: Math.max(160, (width - notifications.width) / 4)

    height: 35
    spacing: 5

    C.CheckBox {
        objectName: "override"
        Layout.preferredWidth: 110
        visible: root.overrideShown
        toolTipText: qsTr("Override")
        checked: root.overrideEnabled
        onToggled: {
            if (root.editModel)
                root.editModel.setOverride(root.index, checked)
            checked = Qt.binding(function() { return root.overrideEnabled })
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: function(mouse) { groupMenu.popup(parent, mouse.x, mouse.y) }
        }

        Controls.Menu {
            id: groupMenu

            objectName: "overrideMenu"

            C.MenuItem {
                objectName: "checkAllInGroup"
                text: qsTr("Check all in group")
                onTriggered: root.editModel.setGroupOverride(root.group, true)
            }
            C.MenuItem {
                objectName: "uncheckAllInGroup"
                text: qsTr("Uncheck all in group")
                onTriggered: root.editModel.setGroupOverride(root.group, false)
            }
        }
    }

    C.CheckBox {
        id: activeBox

        objectName: "active"
        Layout.leftMargin: 15
        Layout.preferredWidth: root.nameWidth
        Layout.fillWidth: true
        text: root.name
        enabled: root.editable
        checked: root.active
        // The model's value stays what the box shows.
        onToggled: {
            if (root.editModel)
                root.editModel.setActive(root.index, checked)
            checked = Qt.binding(function() { return root.active })
        }
        onClicked: root.activeClicked()
    }

    // A warning cell: swatch and threshold.
    component ThresholdCell: RowLayout {
        id: cell

        property string colorValue
        property string colorSetter
        property var thresholdValue
        property bool critical: false
        readonly property alias textField: textField
        readonly property alias moneyField: moneyField

        // Passes the threshold on once its field has left the focus changed.
        function pass(text) {
            if (!root.editModel)
                return
            if (critical)
                root.editModel.setValue(root.index, text)
            else
                root.editModel.setEarlyValue(root.index, text)
        }

        Layout.preferredWidth: root.cellWidth
        Layout.maximumWidth: root.cellWidth
        spacing: 5

        C.ColorField {
            objectName: "swatch"
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            color: cell.colorValue
            onClicked: {
                if (enabled)
                    root.chooseColor(cell.colorSetter, cell.colorValue)
            }
        }
        C.TextField {
            id: textField

            property string remembered

            objectName: "threshold"
            Layout.fillWidth: true
            visible: !root.money
            text: cell.thresholdValue === undefined || cell.thresholdValue === null ? "" : String(cell.thresholdValue)
            validator: RegularExpressionValidator {
                regularExpression: root.regExp ? root.regExp : /.*/
            }
            onActiveFocusChanged: {
                if (activeFocus) {
                    remembered = text
                } else if (text !== remembered) {
                    remembered = text
                    if (!cell.critical || acceptableInput)
                        cell.pass(text)
                }
            }
        }
        C.MoneyField {
            id: moneyField

            property string remembered

            objectName: "moneyThreshold"
            Layout.fillWidth: true
            visible: root.money
            type: Validators.MoneyValidator.Unsigned
            noEmpty: false

            function amountText() {
                const amount = getMoney()
                return isNaN(amount) ? "" : String(amount)
            }

            Component.onCompleted: {
                const amount = Number(cell.thresholdValue)
                setMoney(cell.thresholdValue === undefined || cell.thresholdValue === null
                         || String(cell.thresholdValue) === "" || isNaN(amount) ? NaN : amount)
            }
            onActiveFocusChanged: {
                if (activeFocus) {
                    remembered = amountText()
                } else if (amountText() !== remembered) {
                    remembered = amountText()
                    cell.pass(remembered)
                }
            }
        }
    }

    ThresholdCell {
        objectName: "early"
        enabled: root.cellsEnabled && root.earlyEditable
        colorValue: root.earlyColor
        colorSetter: "setEarlyColor"
        thresholdValue: root.earlyValue
    }

    ThresholdCell {
        objectName: "critical"
        enabled: root.cellsEnabled && root.criticalEditable
        colorValue: root.color
        colorSetter: "setColor"
        thresholdValue: root.value
        critical: true
    }

    C.ColorField {
        objectName: "fail"
        Layout.preferredWidth: 30
        Layout.preferredHeight: 30
        Layout.rightMargin: 10
        enabled: root.cellsEnabled && root.failEditable
        color: root.failColor
        toolTipText: root.failToolTip
        onClicked: {
            if (enabled)
                root.chooseColor("setFailColor", root.failColor)
        }
    }

    RowLayout {
        id: notifications

        Layout.preferredWidth: 160
        spacing: 5
        enabled: root.cellsEnabled && root.notificationEditable

        C.CheckBox {
            objectName: "notification"
            checked: root.notificationEnabled
            onToggled: {
                if (root.editModel)
                    root.editModel.setNotificationEnabled(root.index, checked)
                checked = Qt.binding(function() { return root.notificationEnabled })
            }
        }
        C.MultiComboBox {
            objectName: "userTypes"
            Layout.preferredWidth: 130
            model: root.editModel ? root.editModel.getUserTypesModel(root.index) : null
            onDisplayTextChanged: {
                if (root.editModel)
                    root.editModel.setNotificationUserTypes(root.index)
            }
        }
    }
}
