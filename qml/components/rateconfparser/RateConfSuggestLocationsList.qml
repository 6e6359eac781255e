import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "../../components" as C

// For every address that needs a decision, the saved locations the server
// suggested: take one, keep the address as entered (a new location), or pick
// any other location by search.
ListView {
    id: root

    spacing: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Controls.ScrollBar.vertical: Controls.ScrollBar {}

    delegate: Controls.GroupBox {
        id: row

        required property int index
        required property var model
        readonly property bool hasCurrent: model.currentLocationId !== undefined && model.currentLocationId !== ""
                                           && model.currentLocationId !== "0"

        objectName: "suggestionRow_" + index
        width: root.width
        title: model.name

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right

            ListView {
                objectName: "suggestedLocations"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                spacing: 10
                model: row.model.suggestedLocationsModel

                delegate: RowLayout {
                    id: suggestion

                    required property int index
                    required property var model

                    width: ListView.view.width
                    height: 30

                    C.RadioButton {
                        objectName: "suggestionRadio_" + suggestion.index
                        checked: String(suggestion.model.id) === String(row.model.currentLocationId)
                        onToggled: {
                            if (checked && String(row.model.currentLocationId) !== String(suggestion.model.id))
                                row.model.currentLocationId = String(suggestion.model.id)
                        }
                    }
                    C.TextField {
                        Layout.fillWidth: true
                        isReadOnly: true
                        readOnly: true
                        text: suggestion.model.fullAddress
                    }
                }
            }

            RowLayout {
                objectName: "createAsEnteredLine"
                Layout.fillWidth: true
                visible: row.model.originalLocationVisible

                C.RadioButton {
                    id: asEntered

                    objectName: "createAsEnteredRadio"
                    checked: !row.hasCurrent && !manual.checked
                    onCheckedChanged: {
                        if (checked && row.hasCurrent)
                            row.model.currentLocationId = "0"
                        row.model.createAsEntered = checked
                    }
                }
                C.Label {
                    id: asEnteredLabel

                    text: qsTr("Create new as entered")
                }
                C.TextField {
                    id: originalAddress

                    objectName: "originalAddress"
                    Layout.fillWidth: true
                    isReadOnly: true
                    readOnly: true
                    text: row.model.originalAddress
                }
            }

            RowLayout {
                Layout.fillWidth: true

                C.RadioButton {
                    id: manual

                    objectName: "chooseManuallyRadio"
                    checked: row.hasCurrent && String(row.model.currentLocationId) === String(search.itemId)
                             && !asEntered.checked
                    onToggled: {
                        if (checked && String(row.model.currentLocationId) !== String(search.itemId))
                            row.model.currentLocationId = String(search.itemId)
                    }
                }
                // As wide as the label above while that line shows, so that the search
                // field lines up with the entered address.
                C.Label {
                    Layout.preferredWidth: row.model.originalLocationVisible ? asEnteredLabel.implicitWidth : implicitWidth
                    text: qsTr("Choose manually")
                }
                C.SearchTextField {
                    id: search

                    objectName: "manualSearch"
                    Layout.alignment: Qt.AlignRight
                    Layout.fillWidth: true
                    mandatory: manual.checked
                    table: "locations"
                    field: "name"
                    suggestionsFields: ["address", "zip", "city", "state", "country"]
                    extraFields: ["id", "name", "address", "city", "state", "zip", "country"]
                    filterModel: TableFilterModel {
                        TableFilterColumn {
                            name: "id"
                            operation: "NOT IN"
                            value: row.model.suggestedIds
                        }
                    }
                    onItemIdChanged: {
                        if (String(row.model.currentLocationId) !== String(itemId))
                            row.model.currentLocationId = String(itemId)
                    }
                    onFieldValuesChanged: {
                        const id = helper.fieldValue("id")
                        manualAddress.text = id === undefined || id === null || String(id) === ""
                            ? ""
                            : "ID: " + id + ", " + root.model.fullAddress(
                                  String(helper.fieldValue("address") || ""), String(helper.fieldValue("city") || ""),
                                  String(helper.fieldValue("state") || ""), String(helper.fieldValue("zip") || ""),
                                  String(helper.fieldValue("country") || ""))
                    }
                }
            }

            C.TextField {
                id: manualAddress

                objectName: "manualAddress"
                Layout.alignment: Qt.AlignRight
                Layout.preferredWidth: search.width
                isReadOnly: true
                readOnly: true
            }
        }
    }
}
