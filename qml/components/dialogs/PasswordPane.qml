import QtQuick
import QtQuick.Layouts
import ".." as C

// The new password typed twice, with the four rules of a password shown as they
// are met while the first field has text or focus.
GridLayout {
    id: root

    readonly property alias firstField: first
    readonly property alias secondField: second
    // Both fields hold the same password, and it follows every rule.
    readonly property bool acceptable: first.acceptablePassword && first.text === second.text

    function clear() {
        first.text = ""
        second.text = ""
    }

    columns: 2
    columnSpacing: 10
    rowSpacing: 5

    component Indicator: Row {
        id: indicator

        property bool met: false
        property string label

        spacing: 2

        Text {
            objectName: "mark"
            width: 8
            text: indicator.met ? "✓" : "•"
            color: indicator.met ? "#009306" : "#8c8c8c"
        }
        Text {
            objectName: "rule"
            text: indicator.label
            color: indicator.met ? "#009306" : "#8c8c8c"
        }
    }

    C.Label {
        text: qsTr("Password*")
        toolTipText: qsTr("Change User's Password")
    }
    C.UserPasswordField {
        id: first

        objectName: "passwordField"
        Layout.fillWidth: true
        mandatory: true
    }

    C.Label {
        text: qsTr("Password Confirm*")
        toolTipText: qsTr("Confirm the Password")
    }
    C.UserPasswordField {
        id: second

        objectName: "passwordConfirmField"
        Layout.fillWidth: true
        mandatory: true
    }

    GridLayout {
        objectName: "passwordRules"
        Layout.columnSpan: 2
        Layout.fillWidth: true
        columns: 2
        visible: first.text !== "" || first.textActiveFocus

        Indicator {
            objectName: "digitsRule"
            met: first.acceptableDigits
            label: qsTr("One or more digits")
        }
        Indicator {
            objectName: "specialRule"
            met: first.acceptableSpecialCharacters
            label: qsTr("One special character")
        }
        Indicator {
            objectName: "lengthRule"
            met: first.acceptableLength
            label: qsTr("At least 8 characters")
        }
        Indicator {
            objectName: "lettersRule"
            met: first.acceptableLetters
            label: qsTr("Upper and lower case letters")
        }
    }
}
