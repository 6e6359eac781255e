import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import ".." as C

// Picks the company (tenant) to sign in to from the companies a login offers,
// through a search over names and ids. OK or a double click hands back its id.
Controls.Dialog {
    id: root

    property QtObject tenantModel: null
    property string selectedTenantId

    signal tenantAccepted(string tenant)

    objectName: "companyDialog"
    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: 400
    title: qsTr("Select Company")
    modal: true
    closePolicy: Controls.Popup.NoAutoClose
    standardButtons: selectedTenantId !== "" ? Controls.Dialog.Ok | Controls.Dialog.Cancel : Controls.Dialog.Cancel

    onOpened: searchField.forceActiveFocus()
    onAccepted: tenantAccepted(selectedTenantId)

    TenantsFilterModel {
        id: filter

        model: root.tenantModel
        searchText: searchField.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        C.TextField {
            id: searchField

            objectName: "companySearchField"
            Layout.fillWidth: true
            noUpper: true
            placeholderText: qsTr("Search company...")
        }

        ListView {
            id: list

            objectName: "companyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: filter
            currentIndex: -1

            // Another number of shown rows: whatever was chosen may be gone.
            onCountChanged: {
                currentIndex = -1
                root.selectedTenantId = ""
            }

            delegate: Rectangle {
                id: row

                required property int index
                required property string name
                required property string tenantId
                required property string mcNumber
                required property string dotNumber

                width: ListView.view.width
                height: 50
                color: mouse.pressed || ListView.isCurrentItem ? "#d2d2d2" : mouse.containsMouse ? "#e6e6e6" : "#f3f3f3"

                ColumnLayout {
                    anchors.fill: parent
                    anchors.topMargin: 5
                    anchors.bottomMargin: 5
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 0

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        Text {
                            objectName: "companyName"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            textFormat: Text.PlainText
                            text: row.name
                            font.family: "Segoe UI"
                            font.bold: true
                            font.pixelSize: 16
                            fontSizeMode: Text.VerticalFit
                            minimumPixelSize: 6
                            color: "#6670a1"
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            verticalAlignment: Text.AlignVCenter
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: row.tenantId
                            font.family: "Segoe UI"
                            font.bold: true
                            font.pixelSize: 10
                            color: "#8c8c8c"
                        }
                    }

                    RowLayout {
                        objectName: "numbersLine"
                        Layout.fillWidth: true
                        visible: row.mcNumber !== "" || row.dotNumber !== ""

                        Text {
                            visible: row.mcNumber !== ""
                            text: qsTr("MC #:")
                            color: "#8c8c8c"
                        }
                        Text {
                            visible: row.mcNumber !== ""
                            textFormat: Text.PlainText
                            text: row.mcNumber
                            font.bold: true
                            color: "#666666"
                        }
                        Item {
                            Layout.fillWidth: true
                            visible: row.mcNumber !== "" && row.dotNumber !== ""
                        }
                        Text {
                            visible: row.dotNumber !== ""
                            text: qsTr("USDOT #:")
                            color: "#8c8c8c"
                        }
                        Text {
                            visible: row.dotNumber !== ""
                            textFormat: Text.PlainText
                            text: row.dotNumber
                            font.bold: true
                            color: "#666666"
                        }
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    height: 1
                    color: "lightgrey"
                }

                MouseArea {
                    id: mouse

                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        list.currentIndex = row.index
                        root.selectedTenantId = row.tenantId
                    }
                    onDoubleClicked: {
                        root.close()
                        root.tenantAccepted(row.tenantId)
                    }
                }
            }
        }
    }
}
