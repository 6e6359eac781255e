import QtQuick
import QtQuick.Controls as Controls
import Qt.labs.qmlmodels
import tms.enums 1.0

// The frame of a dashboard tile: the titled group box with the widget's filter
// controls. It starts the widget model's first load, reloads it five minutes
// after the end of every load and shows a busy indicator during the first one.
Item {
    id: root

    property string name
    property QtObject widgetModel: null
    property bool updateTimerEnabled: true
    // How many loadingChanged notifications the tile has seen.
    property int loadCount: 0
    property alias contentItem: groupBox.contentItem
    property alias label: groupBox.label
    property alias refreshTimer: refreshTimer
    readonly property alias groupBox: groupBox
    default property alias content: groupBox.contentData

    function load() {
        if (root.widgetModel)
            root.widgetModel.load()
    }

    width: 330
    height: 350

    Component.onCompleted: root.load()

    Connections {
        target: root.widgetModel
        function onLoadingChanged() {
            root.loadCount += 1
            if (!root.updateTimerEnabled)
                return
            if (root.widgetModel.loading)
                refreshTimer.stop()
            else
                refreshTimer.restart()
        }
    }

    Timer {
        id: refreshTimer

        objectName: "refreshTimer"
        interval: 300000
        repeat: true
        onTriggered: root.load()
    }

    Controls.GroupBox {
        id: groupBox

        objectName: "widgetGroupBox"
        anchors.fill: parent
        anchors.topMargin: 20
        topPadding: 10
        opacity: 0.8

        label: Item {
            width: groupBox.width
            height: 20
            y: -height

            Controls.Label {
                objectName: "widgetTitle"
                x: 5
                anchors.verticalCenter: parent.verticalCenter
                text: root.name
                textFormat: Text.PlainText
            }

            // The filters, each its control by its type.
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.bottom: parent.bottom
                height: 20
                spacing: 10

                Repeater {
                    objectName: "filterStrip"
                    model: root.widgetModel ? root.widgetModel.filtersModel : null

                    delegate: DelegateChooser {
                        role: "type"

                        DelegateChoice {
                            roleValue: WidgetFilterType.Switch

                            WidgetSwitchFilter {
                                required filterProperty
                                required property QtObject filterModel

                                target: root.widgetModel
                                options: filterModel
                            }
                        }
                        DelegateChoice {
                            roleValue: WidgetFilterType.ComboBox

                            WidgetComboFilter {
                                required filterProperty
                                required property QtObject filterModel

                                target: root.widgetModel
                                options: filterModel
                            }
                        }
                    }
                }
            }
        }
    }

    Controls.BusyIndicator {
        objectName: "widgetBusy"
        anchors.centerIn: groupBox
        width: 100
        height: 100
        running: root.loadCount === 1
        visible: running
    }
}
