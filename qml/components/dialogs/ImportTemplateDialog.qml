import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Qt.labs.platform as Platform
import tms.dialogs 1.0
import tms.models 1.0
import ".."

// Chooses what to import into a list: the file kind (tolls, fuel cards, money
// codes) or, for drivers and trucks, an ELD provider or "From a file".
Controls.Dialog {
    id: root

    property string tableName
    property bool importFromFile: true
    readonly property bool eldRoad: tableName === "drivers" || tableName === "trucks"
    readonly property var choices: choicesOf(tableName)
    readonly property alias comboBox: choice
    readonly property alias message: messageLabel.text
    readonly property alias fileChooser: chooser

    signal templateAccepted(string type, string value)
    signal requestImportFileDialog()

    // The kinds a list of this table chooses from, with their texts; [] for none.
    function choicesOf(table) {
        return d.fixedLists[table] || []
    }

    // The file filter of an import kind; "" for none.
    function filterOf(type) {
        if (["drivers", "trucks", "pilot_fly_j_fuel_cards"].indexOf(type) >= 0)
            return "XLSX File (*.xlsx)"
        if (["ezpass_tolls", "ktag_tolls", "efs_fuel_cards", "tcs_fuel_cards", "quikq_fuel_cards", "loves_fuel_cards",
             "motive_fuel_cards", "express_codes", "ipass_tolls", "prepass_tolls"].indexOf(type) >= 0)
            return "CSV File (*.csv)"
        return ""
    }

    function accept_() {
        if (root.importFromFile) {
            const type = choice.currentIndex >= 0 ? String(choice.currentValue ?? "") : ""
            if (type === "")
                return
            d.chosenType = type
            chooser.nameFilters = [root.filterOf(type)]
            chooser.open()
            return
        }
        const value = choice.currentValue
        if (value === "fromFile")
            root.requestImportFileDialog()
        else if (value !== undefined && value !== null)
            root.templateAccepted(root.tableName + "_eld", String(value))
    }

    title: qsTr("Select import template...")
    modal: true
    width: 300
    height: 150
    standardButtons: choice.currentIndex >= 0 && choice.count > 0 ? Controls.Dialog.Ok | Controls.Dialog.Cancel
                                                                   : Controls.Dialog.Cancel

    onEldRoadChanged: root.importFromFile = !root.eldRoad
    onChoicesChanged: d.fill()
    Component.onCompleted: {
        root.importFromFile = !root.eldRoad
        d.fill()
    }
    onAboutToShow: {
        messageLabel.text = ""
        if (root.eldRoad)
            providers.fill()
    }
    onAccepted: root.accept_()

    QtObject {
        id: d

        property string chosenType

        function fill() {
            fixedList.clear()
            for (const row of root.choices)
                fixedList.addItem(row.text, row.type)
            // The first row (the blank one) starts selected.
            choice.currentIndex = fixedList.rowCount() > 0 ? 0 : -1
        }
        readonly property var fixedLists: ({
            "tolls": [{"text": " ", "type": ""}, {"text": "E-ZPass", "type": "ezpass_tolls"}, {"text": "Ktag", "type": "ktag_tolls"},
                      {"text": "I-PASS", "type": "ipass_tolls"}, {"text": "Prepass", "type": "prepass_tolls"}],
            "fuel_card_transactions": [{"text": " ", "type": ""}, {"text": "EFS Fuel Cards", "type": "efs_fuel_cards"},
                                       {"text": "TCS Fuel Cards", "type": "tcs_fuel_cards"},
                                       {"text": "QuikQ Fuel Cards", "type": "quikq_fuel_cards"},
                                       {"text": "Pilot Flying J Fuel Cards", "type": "pilot_fly_j_fuel_cards"},
                                       {"text": "Motive Fuel Cards", "type": "motive_fuel_cards"}],
            "express_codes": [{"text": " ", "type": ""}, {"text": "EFS Money Codes", "type": "express_codes"}]
        })
    }

    ComboBoxListModel {
        id: fixedList
    }

    EldProvidersComboBox {
        id: providers

        tableName: root.eldRoad ? root.tableName : ""
        onFinished: {
            choice.currentIndex = providers.rowCount() > 0 ? 0 : -1
            if (providers.rowCount() === 1)
                messageLabel.text = qsTr("No active ELD providers.")
        }
    }

    FileOpenDialog {
        id: chooser

        objectName: "templateFileChooser"
        title: qsTr("Open file")
        folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)
        onAccepted: root.templateAccepted(d.chosenType, chooser.fileUrl.toString().replace(/^file:\/\//, ""))
    }

    ColumnLayout {
        anchors.fill: parent

        Label {
            id: messageLabel

            objectName: "templateMessage"
            visible: text !== ""
            color: "red"
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ComboBox {
            id: choice

            objectName: "templateChoice"
            model: root.eldRoad ? providers : fixedList
            textRole: "text"
            valueRole: "value"
            Layout.fillWidth: true
            Layout.preferredHeight: 32
        }
    }
}
