import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "../" as Components
import "../dialogs" as Dialogs
import "search/searchwidgets.js" as SearchWidgets

// Filters one column with up to ten conditions, each entered with the search
// widget of the column's type and joined to the ones before it by "And" or "Or"
// ("And" binds closer). Every close (Ok, Enter in a widget, Escape, a click
// outside) combines the rows into `filter`; the host listens to `filter`.
Dialogs.ScrollableDialog {
    id: root

    property string filter
    // The plain description of the combined rows ("(Contains 'a' Or Contains 'b')").
    property string filterLogText
    property string filterName
    property int filterType: 0
    property int precision: 2
    property bool useJson: false
    property string rowIdName
    property bool isIdIntType: true
    property var idValidator: RegularExpressionValidator {
        regularExpression: /\d{0,10}$/
    }
    readonly property int maximumRows: 10
    readonly property alias rowCount: rows.count

    function clear() {
        filterLogText = ""
        filter = ""
        rows.clear()
        d.appendRow()
    }

    modal: true
    preferedWidth: 550
    width: 580
    leftPadding: 15
    rightPadding: 15
    height: Math.ceil(Math.min(400, contentHeight + 64) / 10) * 10
    standardButtons: Controls.Dialog.Ok
    anchors.centerIn: Controls.Overlay.overlay

    onFilterNameChanged: {
        if (!d.completed)
            return
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (item && item.widget)
                item.widget.searchName = filterName
        }
        clear()
    }
    onFilterTypeChanged: {
        if (d.completed)
            d.choice = d.chooseWidget()
    }
    onClosed: d.combine()
    onOpened: d.focusFirst()

    Component.onCompleted: {
        d.choice = d.chooseWidget()
        d.completed = true
        d.appendRow()
    }

    ListModel {
        id: rows
    }

    QtObject {
        id: d

        property bool completed: false
        property var choice: ({})

        function chooseWidget() {
            return SearchWidgets.widgetFor(root.filterType, true, root.precision,
                                           root.filterName === root.rowIdName && root.isIdIntType)
        }

        function appendRow() {
            rows.append({ "number": rows.count, "or": false, "string": "", "log": "" })
        }

        function focusFirst() {
            const item = repeater.count > 0 ? repeater.itemAt(0) : null
            if (item && item.widget)
                item.widget.forceActiveFocus()
        }

        function combine() {
            const alternatives = []
            let group = []
            let log = ""
            let used = 0
            for (let i = 0; i < rows.count; ++i) {
                const row = rows.get(i)
                if (row.string === "")
                    continue
                if (used > 0) {
                    if (row.or) {
                        alternatives.push(HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, group))
                        group = []
                    }
                    log += row.or ? " " + qsTr("Or") + " " : " " + qsTr("And") + " "
                }
                group.push(row.string)
                log += row.log
                ++used
            }
            let result = ""
            if (alternatives.length > 0) {
                alternatives.push(HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, group))
                result = HttpFilterFormatter.formatCondition(HttpFilterFormatter.Or, alternatives)
            } else if (group.length > 0) {
                result = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, group)
            }
            if (used > 1)
                log = "(" + log + ")"
            if (result !== root.filter) {
                root.filterLogText = log
                root.filter = result
            }
        }
    }

    ColumnLayout {
        id: layout

        width: root.preferedWidth
        spacing: 5

        Repeater {
            id: repeater

            model: rows

            delegate: RowLayout {
                id: row

                required property int index
                required property bool or
                readonly property Item widget: loader.item

                Layout.fillWidth: true
                Layout.preferredHeight: 30
                spacing: 5

                Components.RadioButton {
                    id: andButton

                    objectName: "andButton"
                    visible: row.index > 0
                    checked: !row.or
                    text: qsTr("And")
                }

                Components.RadioButton {
                    objectName: "orButton"
                    visible: row.index > 0
                    checked: row.or
                    text: qsTr("Or")
                    onToggled: rows.setProperty(row.index, "or", checked)
                }

                Connections {
                    target: andButton
                    function onToggled() {
                        rows.setProperty(row.index, "or", !andButton.checked)
                    }
                }

                Loader {
                    id: loader

                    objectName: "filterWidget"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    function load() {
                        const properties = Object.assign({}, d.choice.properties)
                        properties.searchName = root.filterName
                        properties.useJson = root.useJson
                        if (d.choice.idValidator)
                            properties.validator = root.idValidator
                        setSource(Qt.resolvedUrl("search/" + d.choice.source), properties)
                    }

                    Component.onCompleted: load()
                    onLoaded: {
                        rows.setProperty(row.index, "string", item.filter)
                        rows.setProperty(row.index, "log", item.filterLogText)
                        if (row.index === 0)
                            item.forceActiveFocus()
                    }

                    Connections {
                        target: d
                        function onChoiceChanged() {
                            loader.load()
                        }
                    }

                    Connections {
                        target: loader.item
                        ignoreUnknownSignals: true

                        function onFilterChanged() {
                            rows.setProperty(row.index, "string", loader.item.filter)
                        }

                        function onFilterLogTextChanged() {
                            rows.setProperty(row.index, "log", loader.item.filterLogText)
                        }

                        function onAccepted() {
                            root.accept()
                        }
                    }
                }

                Components.Button {
                    objectName: "rowClear"
                    Layout.preferredWidth: 30
                    Layout.fillHeight: true
                    visible: d.choice.clearButton === true
                    icon.name: "clear"
                    focusPolicy: Qt.NoFocus
                    onClicked: {
                        if (!loader.item)
                            return
                        loader.item.clear()
                        loader.item.forceActiveFocus()
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            Components.Button {
                objectName: "addRow"
                Layout.maximumWidth: 110
                Layout.fillWidth: true
                visible: rows.count < root.maximumRows && d.choice.single !== true
                highlighted: true
                icon.name: "add"
                text: qsTr("Add")
                onClicked: {
                    d.appendRow()
                    Qt.callLater(root.scrollToBottom)
                }
            }

            Components.Button {
                objectName: "removeRow"
                Layout.maximumWidth: 110
                Layout.fillWidth: true
                visible: rows.count > 1 && d.choice.single !== true
                icon.name: "delete"
                text: qsTr("Remove")
                onClicked: rows.remove(rows.count - 1)
            }

            Item {
                Layout.fillWidth: true
            }
        }
    }
}
