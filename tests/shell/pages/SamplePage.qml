import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/pages/edit"

// A record page of the tests: one control of each kind on its first tab, a second
// tab, and a third with a required field of its own.
EditPage {
    id: root

    analyticsName: "Sample"
    implicitWidth: 500

    // What the page found of its model's load when it was made, and how many loads
    // it has taken.
    property bool madeWhileLoading
    property string idWhenMade
    property int loadsTaken: 0

    function onLoaded() {
        ++loadsTaken
    }

    Component.onCompleted: {
        madeWhileLoading = editModel !== null && editModel.loading
        idWhenMade = editModel !== null ? editModel.itemId : ""
    }

    QtObject {
        id: scratch

        property string value
        property date when
    }

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: "General"
        }
        TabPanelElement {
            text: "Details"
        }
        TabPanelElement {
            text: "Codes"
        }
    }

    StackLayout {
        width: parent.width
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            C.TextField {
                objectName: "name"
                Layout.fillWidth: true
                mandatory: true
                bindingTarget: root.editModel
                bindingProperty: "name"
            }
            C.TextArea {
                objectName: "notes"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                bindingTarget: root.editModel
                bindingProperty: "notes"
            }
            C.CheckBox {
                objectName: "active"
                text: "Active"
                bindingTarget: root.editModel
                bindingProperty: "active"
            }
            C.ComboBox {
                objectName: "kind"
                Layout.fillWidth: true
                mandatory: true
                textRole: "text"
                bindingTarget: root.editModel
                bindingProperty: "kind"
                model: ListModel {
                    ListElement {
                        text: "Dry"
                        cost: 1
                    }
                    ListElement {
                        text: "Cold"
                        cost: 2
                    }
                }
            }
            Controls.SpinBox {
                property QtObject bindingTarget: root.editModel

                objectName: "count"
                value: root.editModel.count
                onValueModified: root.editModel.count = value
            }
            Item {
                property bool ignoreEditTracking: true

                Layout.preferredHeight: 30
                Layout.fillWidth: true

                C.TextField {
                    objectName: "untracked"
                    width: 100
                    bindingTarget: scratch
                    bindingProperty: "value"
                }
            }
        }
        ColumnLayout {
            C.TextField {
                objectName: "city"
                Layout.fillWidth: true
            }
            C.DateField {
                objectName: "when"
                Layout.fillWidth: true
                bindingTarget: scratch
                bindingProperty: "when"
            }
        }
        ColumnLayout {
            C.TextField {
                objectName: "code"
                Layout.fillWidth: true
                mandatory: true
            }
        }
    }
}
