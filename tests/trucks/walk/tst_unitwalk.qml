import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import tms.test 1.0
import tms.test.trucks 1.0
import tms.utils 1.0

// A trailer and a truck of the demo company on a plain page, as their editor pages
// will drive them, against the stand-in: the trailer shows its type, dimensions and
// year warning and saves a changed dimension; the truck shows every list with its
// counter, takes a toll and lets it go, and shows and downloads an inspection's file.
Item {
    id: root

    property var trailer: null
    property var truck: null
    property string shownFile
    property int shownBytes: 0

    width: 760
    height: 560

    // The truck's lists with the counter key of each (the tab names of the counters reply).
    readonly property var truckLists: [
        {title: "Inspections", property: "inspectionModel", counter: "inspections"},
        {title: "Files", property: "filesModel", counter: "files"},
        {title: "Comments", property: "commentsModel", counter: "comments"},
        {title: "Fuel Card Transactions", property: "fuelCardTransactionsModel", counter: "fuelCardTransactions"},
        {title: "Odometer", property: "odometersTableModel", counter: "odometer"},
        {title: "Maintenance", property: "maintenancesTableModel", counter: "maintenance"},
        {title: "Tolls", property: "tollsTableModel", counter: "tollTransactions"},
        {title: "Tickets", property: "ticketsTableModel", counter: "tickets"},
        {title: "Claims", property: "claimsTableModel", counter: "claims"},
        {title: "Accidents", property: "accidentsTableModel", counter: "accidents"},
        {title: "Vehicle Inspection", property: "vehicleInspectionModel", counter: "vehicleInspection"},
        {title: "Inventory", property: "inventoryModel", counter: "inventory"},
        {title: "Recurring Charges", property: "recurringChargesModel", counter: "recurringCharges"},
        {title: "Charges", property: "chargesModel", counter: "charges"},
    ]

    component NumberField: ColumnLayout {
        id: numberField

        property string label
        property string key
        readonly property alias input: input

        Label {
            text: numberField.label
        }
        TextField {
            id: input

            objectName: numberField.key
            Layout.preferredWidth: 110
            text: root.trailer ? String(root.trailer[numberField.key]) : ""
            validator: IntValidator {
                bottom: 0
            }
            onEditingFinished: root.trailer[numberField.key] = parseInt(text || "0")
        }
    }

    // The trailer's header fields and its dimensions tab.
    Pane {
        id: trailerPage

        anchors.fill: parent
        visible: root.trailer !== null

        ColumnLayout {
            anchors.fill: parent
            spacing: 10

            Label {
                text: root.trailer ? "Trailer " + root.trailer.unitNumber : ""
                font.bold: true
                font.pixelSize: 18
            }
            RowLayout {
                spacing: 16

                ColumnLayout {
                    Label {
                        text: "Type"
                    }
                    ComboBox {
                        id: typeBox

                        objectName: "type"
                        Layout.preferredWidth: 220
                        model: root.trailer ? root.trailer.typesModel : null
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: root.trailer ? root.trailer.typesModel.indexOfValue(root.trailer.type) : -1
                    }
                }
                ColumnLayout {
                    Label {
                        text: "Year"
                    }
                    TextField {
                        id: yearField

                        objectName: "year"
                        Layout.preferredWidth: 90
                        text: root.trailer ? root.trailer.year : ""
                        color: root.trailer && root.trailer.yearColor === "Red" ? "#d32f2f" : palette.text
                        font.bold: root.trailer && root.trailer.yearColor !== ""
                    }
                }
                ColumnLayout {
                    Label {
                        text: "Truck / Driver"
                    }
                    Label {
                        text: root.trailer ? root.trailer.truck + " / " + root.trailer.driver : ""
                    }
                }
            }
            Label {
                text: "Dimensions"
                font.bold: true
            }
            GridLayout {
                columns: 4
                columnSpacing: 16

                NumberField {
                    id: cargoLength

                    label: "Inside Cargo Length"
                    key: "cargoLength"
                }
                NumberField {
                    label: "Inside Cargo Width"
                    key: "cargoWidth"
                }
                NumberField {
                    id: cargoHeight

                    label: "Inside Cargo Height"
                    key: "cargoHeight"
                }
                NumberField {
                    label: "Weight Capacity"
                    key: "weightCapacity"
                }
                NumberField {
                    label: "Rear Door Height"
                    key: "rearDoorHeight"
                }
                NumberField {
                    label: "Rear Door Width"
                    key: "rearDoorWidth"
                }
                ColumnLayout {
                    Label {
                        text: "Rear Door Type"
                    }
                    ComboBox {
                        objectName: "rearDoorType"
                        Layout.preferredWidth: 120
                        model: root.trailer ? root.trailer.cargoTypesModel : null
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: root.trailer ? root.trailer.cargoTypesModel.indexOfValue(root.trailer.rearDoorType)
                                                   : -1
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: [["Air Ride", "airRide"], ["Dock High", "dockHigh"], ["Lift Gate", "liftGate"],
                        ["Load Bars", "loadBars"], ["Pallet Jacks", "palletJacks"], ["Straps", "straps"],
                        ["Plated Trailer", "platedTrailer"]]

                    delegate: CheckBox {
                        required property var modelData

                        text: modelData[0]
                        checked: root.trailer ? root.trailer[modelData[1]] : false
                    }
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    // The truck's tabs with their counters, its tolls and the file shown last.
    Pane {
        id: truckPage

        anchors.fill: parent
        visible: root.truck !== null

        RowLayout {
            anchors.fill: parent
            spacing: 16

            ColumnLayout {
                Layout.alignment: Qt.AlignTop

                Label {
                    text: root.truck ? "Truck " + root.truck.unit : ""
                    font.bold: true
                    font.pixelSize: 18
                }
                Repeater {
                    model: root.truck ? root.truckLists : []

                    delegate: Label {
                        required property var modelData

                        readonly property var table: root.truck[modelData.property]

                        text: modelData.title + " (" + table.totalCount + ")" + "   " + table.count + " rows"
                    }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true

                Label {
                    text: "Tolls"
                    font.bold: true
                }
                ListView {
                    objectName: "tolls"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: root.truck ? root.truck.tollsTableModel : null

                    delegate: Label {
                        required property var model

                        text: "#" + model.id + "   " + model.transactionDate + "   " + model.amount + "   "
                              + model.location
                    }
                }
                Label {
                    Layout.topMargin: 16
                    text: "Inspection file"
                    font.bold: true
                }
                Label {
                    objectName: "shownFile"
                    text: root.shownFile === "" ? "(none)" : root.shownFile + ", " + root.shownBytes + " bytes"
                }
            }
        }
    }

    Connections {
        target: root.truck
        ignoreUnknownSignals: true

        function onShowFile(fileData, fileName) {
            root.shownFile = fileName
            root.shownBytes = fileData.byteLength
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "UnitWalk"
        when: windowShown

        function loadUnit(table, id) {
            const model = EditFactory.model(table, root)
            verify(model !== null, table)
            const loaded = createTemporaryObject(signalSpy, root, {target: model, signalName: "loaded"})
            model.load(id)
            loaded.wait(10000)
            tryCompare(model, "loading", false, 10000)
            compare(model.errorText(), "")
            return model
        }

        function hex(buffer) {
            return Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, "0")).join("")
        }

        function typeText(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Tab)
        }

        function cleanup() {
            root.trailer = null
            root.truck = null
        }

        // Demo trailer 1: a reefer of 2016 (past the company's ten years), its
        // dimensions; a taller cargo space is saved into its dimension record.
        function test_trailer() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginHighlights()
            root.trailer = loadUnit("trailers", "1")
            const trailer = root.trailer
            compare(trailer.type, "R")
            verify(typeBox.currentIndex > 0)
            compare(typeBox.currentValue, "R")
            verify(typeBox.currentText.trim() !== "", typeBox.currentText)
            compare(trailer.year, "2016")
            compare(trailer.yearColor, "Red")
            compare(trailer.cargoLength, 53)
            compare(trailer.cargoWidth, 8)
            compare(trailer.rearDoorType, "Swing")
            compare(trailer.airRide, true)
            compare(cargoLength.input.text, "53")
            PageScreenshot.waitForRendering(trailerPage)
            PageScreenshot.save(root, "unit-walk-trailer-loaded")

            const height = trailer.cargoHeight + 7
            typeText(cargoHeight.input, String(height))
            compare(trailer.cargoHeight, height)
            const saved = createTemporaryObject(signalSpy, root, {target: trailer, signalName: "saved"})
            trailer.save()
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, trailer.errorText())
            const body = PageStandIn.lastBody("trailers/1", "PUT")
            compare(body.dimension.insideCargoHeight, height)
            compare(body.dimension.insideCargoLength, 53)
            verify(Number(body.dimension.id) > 0, JSON.stringify(body.dimension))

            // Read back in a fresh editor: the stored dimension has the new height, the rest kept.
            const again = loadUnit("trailers", "1")
            compare(again.cargoHeight, height)
            compare(again.cargoLength, 53)
            compare(again.rearDoorType, "Swing")
            compare(again.yearColor, "Red")
            root.trailer = again
            PageScreenshot.waitForRendering(trailerPage)
            PageScreenshot.save(root, "unit-walk-trailer-saved")
        }

        // Truck 1: every list with its counter; a toll of no truck attached and
        // detached; the scanned inspection report shown and saved to disk.
        function test_truck() {
            verify(PageStandIn.ready)
            root.truck = loadUnit("trucks", "1")
            const truck = root.truck
            const counters = PageStandIn.record("trucks/1/counters")
            for (const list of root.truckLists) {
                const table = truck[list.property]
                verify(table, list.property)
                const expected = counters[list.counter]
                verify(expected >= 2, list.counter + " " + JSON.stringify(counters))
                tryCompare(table, "totalCount", expected, 10000, list.title)
                table.select()
            }
            for (const list of root.truckLists)
                tryCompare(truck[list.property], "count", counters[list.counter], 10000, list.title)

            // A toll booked to no truck yet.
            const tolls = truck.tollsTableModel
            const before = tolls.totalCount
            const toll = PageStandIn.create("tolls", {transponder: "EZ-77120", location: "Walk Bridge",
                                                     transactionDate: "2026-07-02T09:30:00Z", amount: 11.25})
            verify(toll > 0)
            verify(!PageStandIn.record("tolls/" + toll).truckId)
            const errors = createTemporaryObject(signalSpy, root, {target: truck, signalName: "error"})
            truck.addToll(String(toll))
            tryCompare(tolls, "totalCount", before + 1, 10000)
            tryCompare(tolls, "count", before + 1, 10000)
            verify(tolls.idList.map(String).includes(String(toll)), JSON.stringify(tolls.idList))
            compare(String(PageStandIn.record("tolls/" + toll).truckId), "1")
            compare(PageStandIn.record("trucks/1/counters").tollTransactions, before + 1)
            PageScreenshot.waitForRendering(truckPage)
            PageScreenshot.save(root, "unit-walk-truck-toll-attached")

            truck.deleteToll(String(toll))
            tryCompare(tolls, "totalCount", before, 10000)
            tryCompare(tolls, "count", before, 10000)
            verify(!tolls.idList.map(String).includes(String(toll)))
            // Detached, not deleted.
            const detached = PageStandIn.record("tolls/" + toll)
            compare(String(detached.id), String(toll))
            verify(!detached.truckId, JSON.stringify(detached.truckId))
            compare(errors.count, 0, errors.count ? errors.signalArguments[0][0] : "")

            // The inspection that carries a file.
            const inspections = truck.inspectionModel
            let row = -1
            for (let r = 0; r < inspections.count && row < 0; ++r) {
                if (truck.inspectionFileName(r) !== "")
                    row = r
            }
            verify(row >= 0)
            const inspection = inspections.rowId(row)
            const name = truck.inspectionFileName(row)
            const stored = hex(PageStandIn.content("trucks/1/inspections/" + inspection + "/file"))
            verify(stored.startsWith("255044462d"), stored.slice(0, 16))   // "%PDF-"

            const started = createTemporaryObject(signalSpy, root, {target: truck, signalName: "fileLoadingStarted"})
            const shown = createTemporaryObject(signalSpy, root, {target: truck, signalName: "showFile"})
            truck.viewInspection(inspection, name)
            compare(truck.viewEnabled, false)
            // (The signal's name argument has a default, so a spy sees the bare form; the
            // name itself is checked where the model is tested.)
            compare(started.count, 1)
            shown.wait(10000)
            tryCompare(truck, "viewEnabled", true)
            compare(hex(shown.signalArguments[0][0]), stored)
            compare(shown.signalArguments[0][1], "annual-inspection.pdf")
            compare(root.shownFile, "annual-inspection.pdf")
            PageScreenshot.waitForRendering(truckPage)
            PageScreenshot.save(root, "unit-walk-truck-file-shown")

            const target = TruckRecordsFixture.folderPath("inspection-copy.pdf")
            truck.downloadInspection(inspection, target)
            tryVerify(() => TruckRecordsFixture.fileHex(target) === stored, 10000)
            compare(started.count, 1)
            compare(errors.count, 0, errors.count ? errors.signalArguments[0][0] : "")
        }
    }
}
