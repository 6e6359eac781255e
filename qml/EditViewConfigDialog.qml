import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "components" as C

// Lets an administrator choose which fields of an edit page are shown and
// required, and which tabs are shown; every check box writes its row at once.
C.Popup {
    id: root

    property QtObject fieldsModel: null
    property QtObject tabsModel: null

    width: 300
    height: 400
    modal: true
    closeButtonVisible: true
    anchors.centerIn: Controls.Overlay.overlay

    onAboutToShow: {
        search.text = ""
        search.forceActiveFocus()
    }

    EditFieldsFilterModel {
        id: filter

        model: root.fieldsModel
        searchText: search.text
    }

    contentItem: ColumnLayout {
        spacing: 5

        Controls.TabBar {
            id: bar

            Layout.fillWidth: true
            Layout.rightMargin: 20

            C.TabButton {
                objectName: "fieldsTab"
                text: qsTr("Fields")
            }
            C.TabButton {
                objectName: "tabsTab"
                text: qsTr("Tabs")
                enabled: tabList.count > 0
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: bar.currentIndex

            ColumnLayout {
                C.TextField {
                    id: search

                    objectName: "search"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Search...")
                    noUpper: true
                }

                ListView {
                    id: fieldList

                    objectName: "fieldList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 10
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    model: filter
                    headerPositioning: ListView.OverlayHeader

                    Controls.ScrollBar.vertical: Controls.ScrollBar {}

                    header: Rectangle {
                        width: fieldList.width
                        height: 30
                        z: 2

                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 0

                            C.Label {
                                width: 145
                                text: qsTr("Name")
                                font.bold: true
                            }
                            C.Label {
                                width: 60
                                text: qsTr("Visible")
                                font.bold: true
                            }
                            C.Label {
                                text: qsTr("Required")
                                font.bold: true
                            }
                        }
                    }

                    delegate: Row {
                        required property var model

                        objectName: "field_" + model.text

                        C.Label {
                            width: 145
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.text
                            elide: Text.ElideRight
                        }
                        C.CheckBox {
                            objectName: "visibleBox"
                            width: 60
                            checked: model.visible || model.required
                            enabled: model.editableVisible && !model.required
                            onToggled: model.visible = checked
                        }
                        C.CheckBox {
                            objectName: "requiredBox"
                            checked: model.required
                            enabled: model.editableRequired
                            onToggled: model.required = checked
                        }
                    }
                }
            }

            ListView {
                id: tabList

                objectName: "tabList"
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.tabsModel
                headerPositioning: ListView.OverlayHeader

                Controls.ScrollBar.vertical: Controls.ScrollBar {}

                header: Rectangle {
                    width: tabList.width
                    height: 30
                    z: 2

                    Row {
                        anchors.verticalCenter: parent.verticalCenter

                        C.Label {
                            width: 205
                            text: qsTr("Name")
                            font.bold: true
                        }
                        C.Label {
                            text: qsTr("Visible")
                            font.bold: true
                        }
                    }
                }

                delegate: Row {
                    required property var model

                    objectName: "tab_" + model.text
                    height: 30

                    C.Label {
                        width: 205
                        anchors.verticalCenter: parent.verticalCenter
                        text: model.text
                        elide: Text.ElideRight
                    }
                    C.CheckBox {
                        objectName: "checkedBox"
                        anchors.verticalCenter: parent.verticalCenter
                        checked: model.checked
                        onToggled: model.checked = checked
                    }
                }
            }
        }
    }
}
