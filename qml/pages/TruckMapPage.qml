import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/maps" as Maps

// Where the trucks were last reported: the trucks on the left, one marker each on
// the map, the list loaded anew five minutes after each load has ended.
C.Page {
    id: root

    readonly property alias trucksModel: trucksModel
    readonly property alias filterModel: filterModel
    readonly property alias map: map
    readonly property alias refreshTimer: refreshTimer
    readonly property alias notifier: notifier

    title: qsTr("Truck Map")
    analyticsName: "Truck Map"
    minimumWidth: 600
    minimumHeight: 500
    preferredWidth: 1100
    preferredHeight: 600

    TruckMapListModel {
        id: trucksModel

        onError: function(error) { notifier.showError(error) }
        onAddTruck: function(truck, info, coord) { map.addMarker(truck, info, coord) }
        onShowTruck: function(truck) { map.showMarker(truck) }
        onHideTruck: function(truck) { map.hideMarker(truck) }
        onDisplayMap: {
            refreshTimer.restart()
            map.calculate()
        }
    }

    TruckMapListFilterModel {
        id: filterModel

        model: trucksModel
        searchText: searchField.text
    }

    Timer {
        id: refreshTimer

        interval: 300000
        repeat: false
        onTriggered: {
            map.clear()
            trucksModel.refresh()
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        Rectangle {
            objectName: "trucksPanel"
            color: "#374486"
            Layout.preferredWidth: 290
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 5

                RowLayout {
                    Layout.fillWidth: true

                    C.Label {
                        text: qsTr("Trucks")
                        font.pixelSize: 14
                        font.bold: true
                        color: "#0D98DA"
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }
                    C.Button {
                        objectName: "trucksMenuButton"
                        icon.name: "drawer"
                        enabled: searchField.text === "" && !trucksModel.processing
                        onClicked: trucksMenu.popup()

                        Controls.Menu {
                            id: trucksMenu

                            C.MenuItem {
                                objectName: "checkAllItem"
                                text: qsTr("Check All")
                                enabled: trucksList.count > 0
                                onTriggered: trucksModel.checkAll()
                            }
                            C.MenuItem {
                                objectName: "uncheckAllItem"
                                text: qsTr("Uncheck All")
                                enabled: trucksList.count > 0
                                onTriggered: trucksModel.uncheckAll()
                            }
                        }
                    }
                }

                C.TextField {
                    id: searchField

                    objectName: "searchField"
                    placeholderText: qsTr("Search...")
                    enabled: trucksList.count > 0 || text !== ""
                    Layout.fillWidth: true
                }

                Controls.ScrollView {
                    Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: trucksList

                        objectName: "trucksList"
                        model: filterModel
                        enabled: !trucksModel.processing && !map.processing
                        boundsBehavior: Flickable.StopAtBounds
                        onCountChanged: {
                            if (count > 0 && currentIndex < 0)
                                currentIndex = 0
                        }

                        delegate: C.ListMenuItemDelegate {
                            objectName: "truckRow"
                            width: trucksList.width
                            text: model.text
                            extraText: model.extraText
                            checked: model.checked
                            checkable: true
                            wordWrapText: Text.NoWrap
                            wordWrapExtraText: Text.NoWrap
                            backgroundColor: "#374486"
                            highlighted: ListView.isCurrentItem
                            onClicked: {
                                trucksList.currentIndex = index
                                map.scrollToMarker(model.text)
                            }
                            onToggled: {
                                if (model.checked)
                                    trucksModel.uncheck(model.itemId)
                                else
                                    trucksModel.check(model.itemId)
                            }
                        }
                    }
                }
            }
        }

        Maps.WebMap {
            id: map

            objectName: "truckMap"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "pageNotifier"
    }
}
