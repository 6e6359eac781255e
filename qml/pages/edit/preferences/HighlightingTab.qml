import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import "../../../components" as C

// The company's highlight rules by preset: when each rule turns its records
// yellow and red, and who hears of it. The rules are saved with the page; the
// presets are made and deleted at once.
Item {
    id: root

    property QtObject editModel: null
    readonly property bool loadingHighlights: editModel !== null && editModel.loadingHighlights
    readonly property alias colorDialog: colorDialog
    readonly property alias createDialog: createDialog
    readonly property alias deleteDialog: deleteDialog
    readonly property alias list: list

    // The colour accepted in the dialog, to the swatch that opened it.
    function applyChosenColor(color) {
        if (editModel && d.colorRow >= 0 && d.colorSetter !== "")
            editModel[d.colorSetter](d.colorRow, d.colorText(color))
        d.colorRow = -1
        d.colorSetter = ""
    }

    implicitWidth: 1000

    QtObject {
        id: d

        readonly property bool defaultPreset: root.editModel === null || root.editModel.defaultPreset
        // The swatch the colour dialog was opened from: its setter and row.
        property string colorSetter
        property int colorRow: -1
        // The widest rule name, so that the columns line up.
        property real nameWidth: 0

        function chooseColor(setter, row, color) {
            colorSetter = setter
            colorRow = row
            colorDialog.selectedColor = color
            colorDialog.open()
        }

        function failEnding(name) {
            if (name.indexOf("Annual") >= 0 || name.indexOf("Clearinghouse") >= 0)
                return qsTr("a year after the last input date")
            if (name.indexOf("Quarterly") >= 0)
                return qsTr("three months after last input date")
            return qsTr("on the last input date in profile")
        }

        // "#rrggbb", whatever alpha the dialog gave.
        function colorText(color) {
            const hex = function(v) { return ("0" + Math.round(v * 255).toString(16)).slice(-2) }
            return "#" + hex(color.r) + hex(color.g) + hex(color.b)
        }

        // The section boxes show the model's state once its updates are in.
        signal refreshGroups()
    }

    TextMetrics {
        id: nameMetrics
    }

    Timer {
        id: presetRefresh

        interval: 200
        onTriggered: d.refreshGroups()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.leftMargin: 15
            spacing: 5

            C.Label {
                text: qsTr("Preset")
            }
            C.ComboBox {
                id: presetBox

                property bool ignoreEditTracking: true

                objectName: "preset"
                Layout.preferredWidth: 220
                enabled: !root.loadingHighlights
                model: root.editModel ? root.editModel.highlightSetsModel : null
                textRole: "text"
                valueRole: "value"
                bindingTarget: root.editModel
                bindingProperty: "highlightSetId"
                onCurrentIndexChanged: presetRefresh.restart()
            }
            C.Button {
                objectName: "createPreset"
                icon.name: "add"
                toolTipText: qsTr("Create preset")
                enabled: !root.loadingHighlights
                onClicked: createDialog.open()
            }
            C.Button {
                objectName: "deletePreset"
                icon.name: "delete"
                toolTipText: qsTr("Delete preset")
                enabled: !root.loadingHighlights && !d.defaultPreset
                onClicked: deleteDialog.open()
            }
        }

        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            Layout.rightMargin: 15
            spacing: 5

            C.Label {
                objectName: "overrideHeader"
                Layout.preferredWidth: 110
                horizontalAlignment: Text.AlignHCenter
                visible: !d.defaultPreset
                text: qsTr("Override")
            }
            C.Label {
                Layout.fillWidth: true
                Layout.leftMargin: 15
                text: qsTr("Highlight")
            }
            C.Label {
                Layout.preferredWidth: 160
                text: qsTr("Early Warning")
            }
            C.Label {
                Layout.preferredWidth: 160
                text: qsTr("Critical Warning")
            }
            C.Label {
                Layout.preferredWidth: 40
                text: qsTr("Fail")
            }
            C.Label {
                Layout.preferredWidth: 160
                text: qsTr("Notifications")
            }
        }

        ListView {
            id: list

            property bool ignoreEditTracking: true

            objectName: "rules"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 5
            boundsBehavior: Flickable.StopAtBounds
            enabled: !root.loadingHighlights
            model: root.editModel
            Controls.ScrollBar.vertical: Controls.ScrollBar {}
            section.property: "group"
            section.delegate: Rectangle {
                id: sectionItem

                required property string section

                width: ListView.view.width
                height: 40
                color: "#e7f5fb"

                C.CheckBox {
                    id: groupBox

                    function refresh() {
                        checkState = root.editModel ? root.editModel.groupCheckBoxState(sectionItem.section)
                                                    : Qt.Unchecked
                    }

                    objectName: "group_" + sectionItem.section
                    anchors.left: parent.left
                    anchors.leftMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    text: sectionItem.section
                    tristate: true
                    enabled: d.defaultPreset
                    // The model decides the state a press leads to.
                    nextCheckState: function() { return checkState }
                    onPressed: {
                        if (root.editModel)
                            root.editModel.groupCheckBoxChecked(sectionItem.section, checkState)
                        refresh()
                    }
                    Component.onCompleted: refresh()

                    Connections {
                        target: d

                        function onRefreshGroups() {
                            groupBox.refresh()
                        }
                    }
                }
            }

            delegate: HighlightRuleRow {
                width: ListView.view.width
                editModel: root.editModel
                overrideShown: !d.defaultPreset
                editable: root.editModel === null || d.defaultPreset || overrideEnabled
                nameWidth: d.nameWidth
                failToolTip: qsTr("Highlight the ") + group + qsTr(" in the list with this color starting ")
                             + d.failEnding(name)
                onChooseColor: function(setter, color) { d.chooseColor(setter, index, color) }
                onActiveClicked: groupRefresh.restart()
                Component.onCompleted: {
                    nameMetrics.font = font
                    nameMetrics.text = name
                    d.nameWidth = Math.max(d.nameWidth, nameMetrics.advanceWidth + 40)
                }
            }

            Timer {
                id: groupRefresh

                interval: 200
                onTriggered: d.refreshGroups()
            }
        }
    }

    ColorDialog {
        id: colorDialog

        title: qsTr("Please choose a color")
        modality: Qt.platform.os === "osx" ? Qt.NonModal : Qt.ApplicationModal
        onAccepted: root.applyChosenColor(selectedColor)
        onRejected: {
            d.colorRow = -1
            d.colorSetter = ""
        }
    }

    Controls.Dialog {
        id: createDialog

        readonly property bool acceptable: presetName.text.trim() !== ""

        objectName: "createPresetDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 380
        padding: 20
        title: qsTr("Create highlighting preset")
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onAboutToShow: {
            presetName.text = ""
            presetName.forceActiveFocus()
        }
        onOpened: {
            presetName.forceActiveFocus()
            standardButton(Controls.Dialog.Ok).enabled = Qt.binding(function() { return createDialog.acceptable })
        }
        onAccepted: {
            if (root.editModel)
                root.editModel.createPreset(presetName.text)
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 5

            C.Label {
                text: qsTr("Preset name")
            }
            C.TextField {
                id: presetName

                objectName: "presetName"
                Layout.fillWidth: true
                placeholderText: qsTr("Enter preset name")
                onAccepted: {
                    if (createDialog.acceptable)
                        createDialog.accept()
                }
            }
        }
    }

    Controls.Dialog {
        id: deleteDialog

        objectName: "deletePresetDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 360
        title: qsTr("Delete highlighting preset")
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No
        onAccepted: {
            if (root.editModel)
                root.editModel.deletePreset()
        }

        C.Label {
            text: qsTr("Delete the selected preset?")
        }
    }
}
