import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/locations" as Locations
import "../../components/maps" as Maps
import "../../components/table" as Table

// One pickup or delivery place: its name and address (with place suggestions when
// the map provider searches places), contact, flags and weekly opening hours, a
// map with the pin on its geocoded position, and the trailers dropped there.
EditPage {
    id: root

    readonly property bool addressRequired: String(Config.getValue(Config.OrderLocationAddressRequired)) === "1"
    readonly property bool placesByName: editModel.nameSuggestionModel.placesSearchAllowed
    readonly property bool placesByAddress: editModel.addressSuggestionModel.placesSearchAllowed
    readonly property Item trailerPoolTable: trailerPoolTableLoader.item

    // The record behind a double-clicked cell of the trailer pool, by the name of
    // its column, in its editor window.
    function openPoolRecord(row, column) {
        const pool = root.editModel.trailerPoolModel
        const editors = {
            "Trailer": ["trailers", pool.trailerId],
            "Truck": ["trucks", pool.truckId],
            "Driver": ["drivers", pool.driverId],
            "Order": ["orders", pool.orderId]
        }
        const name = trailerPoolTable ? trailerPoolTable.columnName(column) : ""
        if (!editors.hasOwnProperty(name))
            return
        const id = editors[name][1](row)
        if (id === 0)
            return
        const window = WindowFactory.editViewWindow(editors[name][0], String(id), root)
        if (!window)
            return
        window.page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
        window.page.saved.connect(trailerPoolTable.load)
        WindowFactory.showWindow(window)
    }

    // Creates the pool's table on the tab's first click and reloads it on every click.
    function openTrailerPool() {
        trailerPoolTableLoader.active = true
        if (trailerPoolTable)
            trailerPoolTable.load()
    }

    analyticsName: "Location"
    implicitWidth: general.implicitWidth

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "trailerPoolTab"
            text: qsTr("Trailer Pool")
            iconName: "trailer_pool"
            enabled: root.editModel.itemId !== ""
            counter: root.editModel.trailerPoolModel.totalCount
            onClicked: root.openTrailerPool()
        }
    }

    // A load or a fill from a place sets texts that must not pop up suggestions.
    Connections {
        target: root.editModel

        function onLoadingChanged() {
            for (const loader of [nameLoader, addressLoader]) {
                if (loader.item && loader.item.selected !== undefined)
                    loader.item.selected = true
            }
        }
    }

    Component {
        id: namePlainForm

        C.TextField {
            objectName: "name"
            mandatory: true
            maximumLength: 100
            trim: true
            bindingTarget: root.editModel
            bindingProperty: "name"
        }
    }

    Component {
        id: nameSuggestionForm

        C.DynamicSuggestionEditField {
            objectName: "suggestionName"
            model: root.editModel.nameSuggestionModel
            mandatory: true
            maximumLength: 100
            trim: true
            expandEnabled: true
            bindingTarget: root.editModel
            bindingProperty: "name"
            onTextChanged: {
                if (!root.editModel.loading)
                    root.editModel.updateSuggestion(text, false)
            }
            onTextEdited: (text, index) => root.editModel.fillAddressInfo(String(index), false)
            onPopupOpened: (opened, width, height) => root.reportPopup(opened, width, height)
        }
    }

    Component {
        id: addressPlainForm

        C.TextField {
            objectName: "address"
            mandatory: root.addressRequired
            maximumLength: 100
            trim: true
            bindingTarget: root.editModel
            bindingProperty: "address"
            onEditingFinished: {
                if (acceptableInput)
                    root.editModel.geocode()
            }
        }
    }

    Component {
        id: addressSuggestionForm

        C.DynamicSuggestionEditField {
            objectName: "suggestionAddress"
            model: root.editModel.addressSuggestionModel
            mandatory: root.addressRequired
            maximumLength: 100
            trim: true
            bindingTarget: root.editModel
            bindingProperty: "address"
            onTextChanged: {
                if (!root.editModel.loading)
                    root.editModel.updateSuggestion(text, true)
            }
            onTextEdited: (text, index) => root.editModel.fillAddressInfo(String(index), true)
            onEditingFinished: root.editModel.geocode()
            onPopupOpened: (opened, width, height) => root.reportPopup(opened, width, height)
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        RowLayout {
            id: general

            objectName: "generalTab"
            spacing: 10

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 400
                spacing: 10

                GridLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 10

                    C.Label {
                        text: qsTr("ID")
                    }
                    C.TextField {
                        objectName: "idField"
                        Layout.fillWidth: true
                        isReadOnly: true
                        readOnly: true
                        text: root.editModel.itemId
                    }

                    C.Label {
                        text: qsTr("Name*")
                        toolTipText: qsTr("Location Name")
                    }
                    // Exactly one form of each: plain, or searching the map provider's places.
                    Loader {
                        id: nameLoader

                        objectName: "nameLoader"
                        Layout.fillWidth: true
                        sourceComponent: root.placesByName ? nameSuggestionForm : namePlainForm
                    }

                    C.Label {
                        objectName: "addressLabel"
                        text: root.addressRequired ? qsTr("Address*") : qsTr("Address")
                        toolTipText: qsTr("Location Address")
                    }
                    Loader {
                        id: addressLoader

                        objectName: "addressLoader"
                        Layout.fillWidth: true
                        sourceComponent: root.placesByAddress ? addressSuggestionForm : addressPlainForm
                    }

                    C.Label {
                        text: qsTr("City* / State*")
                        toolTipText: qsTr("Location City/State")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        C.TextField {
                            id: cityField

                            objectName: "city"
                            Layout.fillWidth: true
                            mandatory: true
                            maximumLength: 50
                            trim: true
                            bindingTarget: root.editModel
                            bindingProperty: "city"
                            onEditingFinished: {
                                if (acceptableInput)
                                    root.editModel.geocode()
                            }
                        }
                        C.TextField {
                            id: stateField

                            objectName: "state"
                            Layout.preferredWidth: 50
                            mandatory: true
                            noUpper: false
                            validator: RegularExpressionValidator {
                                regularExpression: /[A-Z]{2}/i
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "state"
                            onEditingFinished: {
                                if (acceptableInput)
                                    root.editModel.geocode()
                            }
                        }
                    }

                    C.Label {
                        text: qsTr("Zip*")
                        toolTipText: qsTr("Location ZIP")
                    }
                    C.ZipTextField {
                        objectName: "zip"
                        Layout.fillWidth: true
                        mandatory: true
                        // A zip that comes with the record keeps its city, state and country.
                        loaded: !root.editModel.isNew
                        bindingTarget: root.editModel
                        bindingProperty: "zip"
                        onZipChanged: {
                            loaded = root.editModel.loading
                            if (countryField.text !== "")
                                root.editModel.geocode()
                        }
                        onValuesChanged: {
                            if (loaded || (cityField.text === city && stateField.text === state
                                           && countryField.text === country))
                                return
                            cityField.text = city
                            stateField.text = state
                            countryField.text = country
                            root.editModel.geocode()
                        }
                    }

                    C.Label {
                        text: qsTr("Country*")
                        toolTipText: qsTr("Location Country")
                    }
                    C.CountryTextField {
                        id: countryField

                        objectName: "country"
                        Layout.fillWidth: true
                        mandatory: true
                        bindingTarget: root.editModel
                        bindingProperty: "country"
                    }

                    C.Label {
                        text: qsTr("Contact Name")
                        toolTipText: qsTr("Location Contact")
                    }
                    C.TextField {
                        objectName: "contact"
                        Layout.fillWidth: true
                        maximumLength: 100
                        bindingTarget: root.editModel
                        bindingProperty: "contact"
                    }

                    C.Label {
                        text: qsTr("Phone Number")
                        toolTipText: qsTr("Location Phone Number")
                    }
                    C.PhoneNumberField {
                        objectName: "phone"
                        Layout.fillWidth: true
                        bindingTarget: root.editModel
                        bindingProperty: "phone"
                    }

                    Item {
                        implicitWidth: 1
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10

                        C.CheckBox {
                            objectName: "dropAndHook"
                            text: qsTr("Drop and Hook")
                            toolTipText: qsTr("Drop and Hook Location")
                            enabled: Rights.hasRight(Rights.LocationEditDropAndHook)
                            bindingTarget: root.editModel
                            bindingProperty: "dropAndHook"
                        }
                        C.CheckBox {
                            objectName: "terminal"
                            text: qsTr("Terminal")
                            toolTipText: qsTr("Terminal Location")
                            bindingTarget: root.editModel
                            bindingProperty: "terminal"
                        }
                        C.CheckBox {
                            objectName: "warehouse"
                            text: qsTr("Warehouse")
                            toolTipText: qsTr("Warehouse Location")
                            bindingTarget: root.editModel
                            bindingProperty: "warehouse"
                        }
                    }
                }

                Locations.OpenHoursCard {
                    objectName: "openHours"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    model: root.editModel.openHoursModel
                    readOnly: root.readOnly
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 400
                spacing: 10

                Maps.TileMapView {
                    objectName: "map"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 300
                    coordinate: root.editModel.coordinate
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    C.Label {
                        text: qsTr("Lat")
                    }
                    C.TextField {
                        objectName: "latitude"
                        Layout.preferredWidth: 100
                        isReadOnly: true
                        readOnly: true
                        text: isNaN(root.editModel.latitude) ? "" : String(root.editModel.latitude)
                    }
                    C.Label {
                        text: qsTr("Lon")
                    }
                    C.TextField {
                        objectName: "longitude"
                        Layout.preferredWidth: 100
                        isReadOnly: true
                        readOnly: true
                        text: isNaN(root.editModel.longitude) ? "" : String(root.editModel.longitude)
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }

                C.Label {
                    text: qsTr("Comments")
                    toolTipText: qsTr("Comments")
                }
                C.TextArea {
                    objectName: "comments"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 70
                    Layout.maximumHeight: 200
                    maximumLength: 255
                    bindingTarget: root.editModel
                    bindingProperty: "comments"
                }
            }
        }

        Loader {
            id: trailerPoolTableLoader

            objectName: "trailerPoolTableLoader"
            active: false
            sourceComponent: Table.TableViewControl {
                objectName: "trailerPoolTable"
                model: root.editModel.trailerPoolModel
                pagerEnabled: true
                onCellDoubleClicked: (row, column) => root.openPoolRecord(row, column)
            }
        }
    }
}
