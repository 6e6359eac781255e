import QtQuick
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "private" as Private

// An amount of money, always shown after "$" ($-12,345.50). The amount (`money`,
// NaN for none) is what is bound; it is read from the text only after the user
// typed, so a loaded amount is never rounded or rewritten by merely passing by, and
// one outside min and max is shown as it is, the field flagged.
TextField {
    id: root

    property alias type: moneyValidator.type
    readonly property string prefix: "$"
    property alias min: moneyValidator.bottom
    property alias max: moneyValidator.top
    property alias decimals: moneyValidator.decimals
    property real money: NaN
    property bool noEmpty: true
    readonly property bool isEmpty: money === 0 || isNaN(money)

    function setMoney(m) {
        if (m === money || (isNaN(m) && isNaN(money))) {
            if (text !== getStringMoney())
                d.render()
        } else {
            money = m
        }
    }

    function getMoney() {
        return MoneyConverter.string2Money(text)
    }

    function getStringMoney() {
        if (isNaN(money) || (type === Validators.MoneyValidator.UnsignedPositive && money === 0))
            return prefix
        // The sign goes after the "$", where the validator expects it.
        return prefix + MoneyConverter.money2String(money, "", decimals)
    }

    function setPlaceholderMoney(value) {
        placeholderText = MoneyConverter.money2String(value, "", decimals)
    }

    function clear() {
        money = NaN
    }

    bindsText: false
    text: prefix
    validator: Validators.MoneyValidator {
        id: moneyValidator

        mandatory: root.mandatory
    }

    onMoneyChanged: {
        d.render()
        binding.give()
    }
    onTextEdited: d.edited = true
    onEditingFinished: d.takeAmount()
    onActiveFocusChanged: {
        if (!activeFocus && !acceptableInput)
            d.takeAmount()
    }
    // A typed text the new type refuses is emptied; the amount shown from `money`
    // (a loaded one too) stays shown, flagged where it is now out of range.
    onTypeChanged: Qt.callLater(function() {
        if (d.edited && !root.acceptableInput)
            root.text = root.prefix
        else
            d.render()
    })
    Component.onCompleted: d.render()

    QtObject {
        id: d

        // The user changed the text since it was last rendered from `money`.
        property bool edited: false

        function render() {
            root.text = root.getStringMoney()
            edited = false
        }

        function takeAmount() {
            if (!edited)
                return
            root.setMoney(root.text === "" || root.text === root.prefix ? NaN : root.getMoney())
        }
    }

    Label {
        objectName: "moneyPlaceholder"
        x: 25
        anchors.verticalCenter: parent.verticalCenter
        color: "#aaa"
        text: root.placeholderText
        visible: root.text === root.prefix && root.placeholderText !== ""
    }

    Private.FieldBinding {
        id: binding

        target: root.bindingTarget
        name: root.bindingProperty
        read: function() { return root.money }
        writesBackOnLoad: false
        onReceived: function(value) {
            root.money = isEmpty(value) ? NaN : Number(value)
        }
    }
}
