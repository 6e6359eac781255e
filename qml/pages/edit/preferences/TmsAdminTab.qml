import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components"
import "../../../components/dialogs" as Dialogs

// The company's switches that only the service's own staff change, with two
// actions that take effect at once: reloading the server's configuration and
// the number new orders are counted from.
Item {
    id: root

    required property QtObject editModel
    readonly property alias startOrdersDialog: startOrdersDialog

    objectName: "tmsAdminTab"
    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        width: root.width
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Controls.GroupBox {
            title: qsTr("EDI Tenders")
            Layout.columnSpan: 2
            Layout.fillWidth: true

            CheckBox {
                objectName: "ediTendersEnabled"
                text: qsTr("EDI Enabled")
                bindingTarget: root.editModel
                bindingProperty: "ediTendersEnabled"
            }
        }

        Controls.GroupBox {
            title: qsTr("Maps")
            Layout.columnSpan: 2
            Layout.fillWidth: true

            ComboBox {
                objectName: "mapsProvider"
                anchors.left: parent.left
                anchors.right: parent.right
                model: root.editModel.mapsProviderModel
                bindingTarget: root.editModel
                bindingProperty: "mapsProvider"
            }
        }

        Controls.GroupBox {
            title: qsTr("Smart RC Provider")
            Layout.columnSpan: 2
            Layout.fillWidth: true

            ComboBox {
                objectName: "smartRCProvider"
                anchors.left: parent.left
                anchors.right: parent.right
                model: root.editModel.smartRCProviderModel
                bindingTarget: root.editModel
                bindingProperty: "smartRCProvider"
            }
        }

        Controls.GroupBox {
            title: qsTr("Other")
            Layout.columnSpan: 2
            Layout.fillWidth: true

            GridLayout {
                id: other

                // The cells of the group are of one size.
                readonly property real cellWidth: Math.max(loginEnabled.implicitWidth, hideShop.implicitWidth,
                                                           uppercaseFields.implicitWidth,
                                                           smartReportEnabled.implicitWidth)

                anchors.fill: parent
                columns: 2
                columnSpacing: 10

                CheckBox {
                    id: loginEnabled

                    objectName: "loginEnabled"
                    text: qsTr("Login Enabled")
                    bindingTarget: root.editModel
                    bindingProperty: "loginEnabled"
                    Layout.fillWidth: true
                    Layout.preferredWidth: other.cellWidth
                }
                CheckBox {
                    id: hideShop

                    objectName: "hideShop"
                    text: qsTr("Hide Shop")
                    bindingTarget: root.editModel
                    bindingProperty: "hideShop"
                    Layout.fillWidth: true
                    Layout.preferredWidth: other.cellWidth
                }
                CheckBox {
                    id: uppercaseFields

                    objectName: "uppercaseFields"
                    text: qsTr("Use Uppercase Decorator")
                    bindingTarget: root.editModel
                    bindingProperty: "uppercaseFields"
                    Layout.fillWidth: true
                    Layout.preferredWidth: other.cellWidth
                }
                CheckBox {
                    id: smartReportEnabled

                    objectName: "smartReportEnabled"
                    text: qsTr("Smart Report Enabled")
                    bindingTarget: root.editModel
                    bindingProperty: "smartReportEnabled"
                    Layout.fillWidth: true
                    Layout.preferredWidth: other.cellWidth
                }
                Button {
                    objectName: "reloadConfig"
                    text: qsTr("Reload config")
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    onClicked: root.editModel.reloadConfig()
                }
                Button {
                    objectName: "startOrdersFrom"
                    text: qsTr("Start Orders From")
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    onClicked: startOrdersDialog.open()
                }
            }
        }
    }

    Dialogs.TextDialog {
        id: startOrdersDialog

        objectName: "startOrdersDialog"
        title: qsTr("Start Orders From")
        noUpper: true
        validator: Validators.IntValidator {
            bottom: 1
            top: 2147483647
        }
        onTextAccepted: text => root.editModel.updateInitialOrderId(parseInt(text, 10))
    }
}
