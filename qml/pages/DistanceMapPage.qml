import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/maps" as Maps

// The distance calculator: free addresses and saved locations in route order, the
// route through them on the map, the miles per leg, the totals with tolls and the
// fuel the trip needs at the chosen miles per gallon.
C.Page {
    id: root

    readonly property alias locationsModel: locationsModel
    readonly property alias map: map
    readonly property alias addressDialog: addressDialog
    readonly property alias locationDialog: locationDialog
    readonly property alias mpgSlider: mpgSlider

    // The stop's location role of the list.
    readonly property int locationRole: 262

    // Clears the map and, from two stops on, routes through them in list order.
    function calculate() {
        map.clear()
        if (locationsModel.rowCount() < 2)
            return
        for (let row = 0; row < locationsModel.rowCount(); ++row) {
            const location = locationsModel.data(locationsModel.index(row, 0), root.locationRole)
            if (location)
                map.addLocation(location, 0)
        }
        map.calculate()
    }

    function miles(value) {
        return Number(value || 0).toLocaleString(Qt.locale(), 'f', 3)
    }

    // The miles of the leg that starts at `row`; empty for none.
    function legText(row) {
        const legs = map.pointsDistance
        const value = legs && row < legs.length ? Number(legs[row]) : 0
        return value ? miles(value) : ""
    }

    function fuel(totalMiles, milesPerGallon) {
        if (!milesPerGallon)
            return 0
        return (Math.round(totalMiles * 1000) / 1000) / milesPerGallon
    }

    title: qsTr("Distance Calculator")
    analyticsName: "Distance Calculator"
    minimumWidth: 700
    minimumHeight: 400
    preferredWidth: 700
    preferredHeight: 500

    MapLocationsListModel {
        id: locationsModel

        onLocationsChanged: root.calculate()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "locationsPanel"
            color: "#374486"
            Layout.preferredWidth: 300
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 5

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 5
                    Layout.topMargin: 10

                    C.Button {
                        objectName: "addButton"
                        icon.name: "add"
                        highlighted: true
                        onClicked: addMenu.popup()

                        Controls.Menu {
                            id: addMenu

                            C.MenuItem {
                                objectName: "addAddressItem"
                                text: qsTr("Address")
                                onTriggered: addressDialog.open()
                            }
                            C.MenuItem {
                                objectName: "addLocationItem"
                                text: qsTr("Location")
                                onTriggered: locationDialog.open()
                            }
                        }
                    }
                    C.Label {
                        text: qsTr("Locations")
                        font.pixelSize: 14
                        font.bold: true
                        color: "#0D98DA"
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }
                    C.Button {
                        objectName: "refreshButton"
                        icon.name: "refresh"
                        onClicked: root.calculate()
                    }
                }

                ListView {
                    id: locationsList

                    objectName: "locationsList"
                    model: locationsModel
                    clip: true
                    keyNavigationEnabled: true
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Controls.ScrollBar.vertical: Controls.ScrollBar {}

                    delegate: Maps.MapListMenuItemDelegate {
                        objectName: "locationRow"
                        text: model.text
                        extraText: model.extraText
                        distanceText: root.legText(index)
                        lastItem: index === locationsList.count - 1
                        deleteFeature: true
                        onClicked: locationsList.currentIndex = index
                        onDeleteClicked: {
                            map.clear()
                            locationsModel.remove(index)
                        }
                    }
                }

                GridLayout {
                    objectName: "totals"
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 4
                    Layout.fillWidth: true
                    Layout.margins: 10

                    TotalLabel { text: qsTr("Total Miles:") }
                    TotalValue {
                        objectName: "totalMiles"
                        text: map.processing ? qsTr("Calculating...") : root.miles(map.totalDistance)
                    }
                    TotalLabel {
                        text: qsTr("Toll Distance:")
                        visible: map.showTollInfo
                    }
                    TotalValue {
                        objectName: "tollDistance"
                        visible: map.showTollInfo
                        text: map.processing ? qsTr("Calculating...") : root.miles(map.tollDistance)
                    }
                    TotalLabel {
                        text: qsTr("Toll Cost:")
                        visible: map.showTollInfo
                    }
                    TotalValue {
                        objectName: "tollCost"
                        visible: map.showTollInfo
                        text: map.processing ? qsTr("Calculating...") : MoneyConverter.money2String(map.tollCost)
                    }
                    TotalLabel { text: qsTr("Fuel (gallons):") }
                    TotalValue {
                        objectName: "fuel"
                        text: root.miles(root.fuel(map.totalDistance, mpgSlider.value))
                    }
                    TotalLabel { text: qsTr("MpG:") }
                    TotalValue {
                        objectName: "mpg"
                        text: mpgSlider.value.toLocaleString(Qt.locale(), 'f', 1)
                    }
                    Controls.Slider {
                        id: mpgSlider

                        objectName: "mpgSlider"
                        from: 0.0
                        to: 20.0
                        stepSize: 0.1
                        value: 5.5
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                    }
                }
            }
        }

        Maps.WebMap {
            id: map

            objectName: "distanceMap"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Dialogs.TextDialog {
        id: addressDialog

        objectName: "addressDialog"
        title: qsTr("Address")
        onTextAccepted: function(text) { locationsModel.addAddress(text) }
    }

    Dialogs.TableDialog {
        id: locationDialog

        objectName: "locationDialog"
        title: qsTr("Select Location")
        table: "locations"
        field: "name"
        extraFields: ["address", "city", "state", "zip", "country", "latitude", "longitude", "fullAddress"]
        onIdAccepted: function(id, text) {
            const value = function(name) {
                const v = locationDialog.helper.fieldValue(name)
                return v === undefined || v === null ? "" : String(v)
            }
            const number = function(name) {
                const v = Number(locationDialog.helper.fieldValue(name))
                return isFinite(v) ? v : 0
            }
            locationsModel.addLocation(value("address"), value("city"), value("state"), value("zip"),
                                       value("country"), number("latitude"), number("longitude"), text,
                                       value("fullAddress"))
        }
    }

    component TotalLabel: C.Label {
        color: "#FEFEFE"
        font.pixelSize: 14
    }

    component TotalValue: C.Label {
        color: "#FEFEFE"
        font.pixelSize: 14
        font.bold: true
        Layout.fillWidth: true
    }
}
