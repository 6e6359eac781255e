import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import ".." as C

// The stops of an order a dispatcher may take back: a run of ticked rows from the
// first checkable one, rolled back one at a time on OK. It opens once the list has
// loaded; a failed load goes to the order editor's error instead.
Controls.Dialog {
    id: root

    // The order's editor model (may be null).
    property QtObject editModel: null
    readonly property bool processing: loader.item ? loader.item.model.processing : false

    function loadModel() {
        if (!loader.active)
            loader.active = true
        else if (loader.item)
            loader.item.model.load(editModel ? editModel.itemId : 0)
    }

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: qsTr("Select Stop(s) you want to Roll Back.")

    footer: Controls.DialogButtonBox {
        Controls.Button {
            objectName: "rollBackOk"
            text: qsTr("OK")
            flat: true
            enabled: !root.processing
            onClicked: if (loader.item) loader.item.model.save()
        }
        Controls.Button {
            objectName: "rollBackCancel"
            text: qsTr("Cancel")
            flat: true
            enabled: !root.processing
            onClicked: root.close()
        }
    }

    Loader {
        id: loader

        active: false
        sourceComponent: stopList
        onLoaded: item.model.load(root.editModel ? root.editModel.itemId : 0)
    }

    Component {
        id: stopList

        Item {
            property alias model: rollBackModel

            implicitWidth: 400
            implicitHeight: Math.min(400, 40 * list.count)

            OrderRollBackListModel {
                id: rollBackModel

                onLoaded: function(errorText) {
                    if (errorText !== "" && root.editModel)
                        root.editModel.error(errorText)
                    else
                        root.open()
                }
                onSaved: function(savedCount, errorText) {
                    if (errorText !== "" && root.editModel)
                        root.editModel.error(errorText)
                    if (savedCount !== 0 && root.editModel)
                        root.editModel.updateAfterDispatch()
                    root.close()
                }
            }

            Controls.ScrollView {
                anchors.fill: parent
                enabled: !rollBackModel.processing

                ListView {
                    id: list

                    objectName: "rollBackList"
                    clip: true
                    model: rollBackModel

                    delegate: Item {
                        id: row

                        required property int index
                        required property string name
                        required property string info
                        required property bool checked
                        required property bool checkable

                        objectName: "rollBackRow" + index
                        width: 400
                        height: 40

                        MouseArea {
                            anchors.fill: parent
                            enabled: box.enabled
                            onClicked: rollBackModel.setData(rollBackModel.index(row.index, 0), !row.checked,
                                                             OrderRollBackListModel.CheckedRole)
                        }
                        RowLayout {
                            anchors.fill: parent
                            spacing: 0

                            Controls.CheckBox {
                                id: box

                                objectName: "rollBackCheck" + row.index
                                enabled: row.checkable
                                visible: row.checkable || row.checked
                                checked: row.checked
                                onToggled: rollBackModel.setData(rollBackModel.index(row.index, 0), checked,
                                                                 OrderRollBackListModel.CheckedRole)
                            }
                            C.Label {
                                objectName: "rollBackName" + row.index
                                Layout.fillWidth: true
                                Layout.leftMargin: box.visible ? 0 : box.implicitWidth
                                textFormat: Text.PlainText
                                text: row.name
                                elide: Text.ElideRight
                            }
                            Image {
                                objectName: "rollBackInfo" + row.index
                                visible: row.info !== ""
                                source: "qrc:/images/info_hover.png"
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40

                                MouseArea {
                                    id: infoArea

                                    anchors.fill: parent
                                    hoverEnabled: true
                                }
                                Controls.ToolTip {
                                    visible: infoArea.containsMouse
                                    contentItem: Text {
                                        text: row.info
                                        textFormat: Text.PlainText
                                        color: "white"
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Controls.BusyIndicator {
                anchors.centerIn: parent
                running: rollBackModel.processing
                visible: running
            }
        }
    }
}
