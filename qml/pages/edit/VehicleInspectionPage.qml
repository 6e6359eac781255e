import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables
import "../../components/tooltip" as Tips
import "../shop" as Shop

// A driver vehicle inspection report: the truck, driver and type of the hand-over,
// then the checks. An Inbound inspection shows, read-only and to the left, the
// values of the Outbound inspection it is linked to. Pictures and files of both
// inspections have tabs of their own; a saved inspection is signed on a pad.
EditPage {
    id: root

    // Signed in this page since the last successful save.
    property bool isSigned: false
    readonly property bool showOutbound: d.inbound && root.editModel.outboundInspectionId !== ""
    // The photo grid that takes the focus back when the viewer closes.
    property Item focusTable: null

    function viewFile(tableModel, tPhotos) {
        root.focusTable = tPhotos
        tPhotos.viewFile()
    }

    // The driver of the inspection becomes a recipient of the e-mail the files
    // table of `type`'s half opened.
    function addContact(type) {
        const view = type === VehicleInspectionStatus.Outbound ? outboundFiles.item : inboundFiles.item
        if (view && view.emailPageItem)
            view.emailPageItem.addContact(root.editModel.driverEmail, root.editModel.driverName)
    }

    analyticsName: "Vehicle Inspection"

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Pictures")
            iconName: "tab_photos"
            counter: root.editModel.photosInboundModel.totalCount + root.editModel.photosOutboundModel.totalCount
            forceSendAnalitycs: true
            onClicked: {
                for (const loader of [outboundPhotos, inboundPhotos]) {
                    loader.active = true
                    if (loader.item)
                        loader.item.load()
                }
            }
        }
        TabPanelElement {
            text: qsTr("Files")
            iconName: "tab_files"
            counter: root.editModel.filesInboundModel.totalCount + root.editModel.filesOutboundModel.totalCount
            onClicked: {
                inboundFiles.active = true
                if (inboundFiles.item)
                    inboundFiles.item.table.load()
                outboundFiles.active = true
                if (d.outboundListed && outboundFiles.item)
                    outboundFiles.item.table.load()
            }
        }
    }

    Connections {
        target: root.editModel

        function onSaved(success) {
            if (success)
                root.isSigned = false
        }
    }

    QtObject {
        id: d

        readonly property bool inbound: root.editModel.type === VehicleInspectionStatus.Inbound
        readonly property bool outbound: root.editModel.type === VehicleInspectionStatus.Outbound
        readonly property bool outboundListed: root.editModel.outboundInspectionId !== "" || outbound
        // The column of the own half: right of the linked half when that is shown.
        readonly property int own: inbound ? 3 : 1
        readonly property bool signEnabled: !root.editModel.isNew && root.saved && !root.isSigned && !root.readOnly
        readonly property var items: [
                { label: qsTr("Oil Level"), name: "oilLevel" },
                { label: qsTr("Power Steering Fluid"), name: "powerSteeringFluid" },
                { label: qsTr("Water Coolant Level"), name: "waterCoolantLevel" },
                { label: qsTr("Coolant/Oil Leaks"), name: "coolant" },
                { label: qsTr("Headlamps"), name: "headlamps" },
                { label: qsTr("Turn Signals"), name: "turnSignals" },
                { label: qsTr("Clearance Lights"), name: "clearanceLights" },
                { label: qsTr("Brake Lights"), name: "brakeLights" },
                { label: qsTr("Backup Lights"), name: "backupLights" },
                { label: qsTr("Glass & Mirror"), name: "glassMirror" },
                { label: qsTr("Belts/Hoses"), name: "beltsHoses" },
                { label: qsTr("Dash Cam"), name: "dashCam" },
                { label: qsTr("Mattresses"), name: "mattresses" },
                { label: qsTr("License Plate/Transponder"), name: "transponder" },
                { label: qsTr("A/C Heater/Defroster"), name: "defroster" },
                { label: qsTr("Wipers/Washers"), name: "wipers" },
                { label: qsTr("Fire Extinguisher"), name: "fireExtinguisher" },
                { label: qsTr("Emergency Reflectors"), name: "emergencyReflectors" },
                { label: qsTr("Towing Hooks"), name: "towingHooks" },
                { label: qsTr("Gauges: Oil Pressure, Volt, Fuel, Temp, DEF"), name: "gauges" },
                { label: qsTr("Seatbelts"), name: "seatbelts" },
                { label: qsTr("Radio"), name: "radio" },
                { label: qsTr("Registration/Insurance"), name: "registrationInsurance" },
                { label: qsTr("Horn City/Air"), name: "hornCityAir" },
                { label: qsTr("Clean Interior"), name: "cleanInterior" },
                { label: qsTr("Chains"), name: "chains" },
                { label: qsTr("Straps"), name: "straps" },
                { label: qsTr("Extra Coolant"), name: "extraCoolant" },
                { label: qsTr("Extra Oil"), name: "extraOil" },
                { label: qsTr("Power Inverter"), name: "powerInverter" },
                { label: qsTr("Tires"), name: "tires" },

        ]
        // The photo grid holding the selection: the outbound one first.
        readonly property Item selectedGrid: {
            const outboundGrid = outboundPhotos.item
            const inboundGrid = inboundPhotos.item
            if (outboundGrid && outboundGrid.table.currentIndex >= 0 && outboundGrid.count > 0)
                return outboundGrid
            if (inboundGrid && inboundGrid.table.currentIndex >= 0 && inboundGrid.count > 0)
                return inboundGrid
            return null
        }

        // One selection across both photo grids: a click in one clears the other's.
        function clearSelection(loader) {
            if (loader.item)
                loader.item.clearSelection()
        }

        function setSubject(emailPage) {
            if (emailPage)
                emailPage.subject = "Vehicle Inspection: " + root.editModel.itemId
        }

        function cell(grid, column) {
            return grid.tableModel.data(grid.tableModel.index(grid.table.currentIndex, column))
        }

        function fieldValue(field, name) {
            const value = field.helper.fieldValue(name)
            return value === undefined || value === null || value === 0 || value === "0" ? "" : String(value)
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        Flickable {
            objectName: "generalTab"
            clip: true
            contentWidth: width
            contentHeight: general.implicitHeight + 20
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            ColumnLayout {
                id: general

                width: parent.width
                spacing: 10

                GridLayout {
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                    Layout.topMargin: 10
                    Layout.preferredWidth: 700
                    columns: 4
                    columnSpacing: 10
                    rowSpacing: 3

                    C.Label {
                        text: qsTr("ID")
                    }
                    C.TextField {
                        objectName: "itemId"
                        Layout.fillWidth: true
                        isReadOnly: true
                        readOnly: true
                        text: root.editModel.itemId
                    }
                    Item {
                        Layout.columnSpan: 2
                    }

                    C.Label {
                        text: qsTr("Type")
                        toolTipText: qsTr("Select OUTBOUND if the Vehicle was issued to the Driver or INBOUND when the Driver returned the Vehicle")
                    }
                    // A disabled box gets no hovering: the area over it tells why.
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: typeBox.implicitHeight
                        implicitWidth: typeBox.implicitWidth

                        C.ComboBox {
                            id: typeBox

                            objectName: "type"
                            anchors.fill: parent
                            enabled: root.editModel.inboundId === ""
                            model: root.editModel.typeModel
                            textRole: "text"
                            valueRole: "value"
                            bindingTarget: root.editModel
                            bindingProperty: "type"
                            // A record of no type yet (the list has no row for it) shows no
                            // choice rather than the first row; picking that row then sets it.
                            displayText: root.editModel.type === VehicleInspectionStatus.None ? "" : currentText
                            onActivated: function(index) {
                                const value = typeBox.valueAt(index)
                                if (value !== undefined && root.editModel.type !== value)
                                    root.editModel.type = value
                            }
                        }
                        MouseArea {
                            id: typeHover

                            objectName: "typeHover"
                            anchors.fill: parent
                            visible: !typeBox.enabled
                            hoverEnabled: true
                            acceptedButtons: Qt.NoButton
                        }
                        Tips.ToolTip {
                            objectName: "typeToolTip"
                            visible: !typeBox.enabled && typeHover.containsMouse
                            text: qsTr("Vehicle inspection is currently used in Inbound Vehicle Inspection. (Inbound Vehicle Inspection ID = ")
                                  + root.editModel.inboundId + ")"
                        }
                    }
                    C.Label {
                        text: qsTr("Truck*")
                    }
                    C.SearchTextField {
                        id: truck

                        objectName: "truck"
                        Layout.fillWidth: true
                        mandatory: true
                        readOnly: d.inbound
                        isReadOnly: d.inbound
                        table: "trucks"
                        field: "unitNumber"
                        extraFields: ["driverId"]
                        bindingTarget: root.editModel
                        bindingProperty: "truckId"
                        onFieldValuesChanged: {
                            if (!root.editModel.loading)
                                root.editModel.updateDriverId(d.fieldValue(truck, "driverId"))
                        }
                    }

                    C.Label {
                        text: qsTr("Outbound Inspection") + (outboundInspection.enabled ? "*" : "")
                        toolTipText: qsTr("Only Available when selecting INBOUND as the type to associate the original Outbound inspection where Truck was issued to the Driver")
                    }
                    C.SearchTextField {
                        id: outboundInspection

                        objectName: "outboundInspection"
                        Layout.fillWidth: true
                        enabled: d.inbound
                        mandatory: d.inbound
                        addButtonVisible: !root.editModel.isNew
                        table: "vehicle_inspections"
                        field: "id"
                        filterModel: TableFilterModel {
                            TableFilterColumn {
                                name: "id"
                                operation: "<>"
                                condition: "AND"
                                value: root.editModel.itemId
                            }
                            TableFilterColumn {
                                name: "id"
                                operation: "INSQL"
                                condition: "AND"
                                value: "inboundOutboundFilter"
                            }
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "outboundInspectionId"
                    }
                    C.Label {
                        text: qsTr("Driver")
                    }
                    C.SearchTextField {
                        id: driver

                        objectName: "driver"
                        Layout.fillWidth: true
                        readOnly: d.inbound
                        isReadOnly: d.inbound
                        table: "drivers"
                        field: "driverFullName"
                        extraFields: ["truckId", "email", "driverFullName"]
                        bindingTarget: root.editModel
                        bindingProperty: "driverId"
                        onFieldValuesChanged: {
                            if (!root.editModel.loading)
                                root.editModel.updateTruckId(d.fieldValue(driver, "truckId"))
                            root.editModel.updateDriverInfo(d.fieldValue(driver, "email"),
                                                            d.fieldValue(driver, "driverFullName"))
                        }
                    }
                }

                GridLayout {
                    id: checks

                    objectName: "checksGrid"
                    Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                    Layout.preferredWidth: d.inbound ? 760 : 520
                    columns: d.inbound ? 5 : 3
                    columnSpacing: 10
                    rowSpacing: 3

                    Item {
                        Layout.row: 0
                        Layout.column: 0
                        visible: d.inbound
                    }
                    C.Label {
                        objectName: "outboundCaption"
                        Layout.row: 0
                        Layout.column: 1
                        Layout.columnSpan: 2
                        Layout.alignment: Qt.AlignHCenter
                        visible: d.inbound
                        font.pixelSize: 14
                        text: qsTr("Outbound Inspection")
                    }
                    C.Label {
                        objectName: "inboundCaption"
                        Layout.row: 0
                        Layout.column: 3
                        Layout.columnSpan: 2
                        Layout.alignment: Qt.AlignHCenter
                        visible: d.inbound
                        font.pixelSize: 14
                        text: qsTr("Inbound Inspection")
                    }

                    C.Label {
                        Layout.row: 1
                        Layout.column: 0
                        text: qsTr("User*")
                    }
                    C.SearchTextField {
                        objectName: "user2"
                        // Shows the Outbound half: the model fills it, the user never edits it.
                        property bool ignoreEditTracking: true
                        Layout.row: 1
                        Layout.column: 1
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        visible: d.inbound
                        readOnly: true
                        isReadOnly: true
                        table: "users"
                        field: "name"
                        bindingTarget: root.editModel
                        bindingProperty: "userId2"
                    }
                    C.SearchTextField {
                        objectName: "user"
                        Layout.row: 1
                        Layout.column: d.own
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        mandatory: true
                        table: "users"
                        field: "name"
                        filterModel: TableFilterModel {
                            TableFilterColumn {
                                name: "systemUser"
                                operation: "="
                                condition: "AND"
                                value: true
                            }
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "userId"
                    }

                    C.Label {
                        Layout.row: 2
                        Layout.column: 0
                        text: qsTr("Date*")
                    }
                    C.DateField {
                        objectName: "date2"
                        // Shows the Outbound half: the model fills it, the user never edits it.
                        property bool ignoreEditTracking: true
                        Layout.row: 2
                        Layout.column: 1
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        visible: d.inbound
                        readOnly: true
                        type: Validators.DateTimeValidator.DateTime
                        bindingTarget: root.editModel
                        bindingProperty: "date2"
                    }
                    C.DateField {
                        objectName: "date"
                        Layout.row: 2
                        Layout.column: d.own
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        mandatory: true
                        type: Validators.DateTimeValidator.DateTime
                        bindingTarget: root.editModel
                        bindingProperty: "date"
                    }

                    Repeater {
                        model: [
                            { label: qsTr("Miles"), name: "miles", row: 3 },
                            { label: qsTr("Next Oil Change"), name: "nextOilChange", row: 4 }
                        ]

                        delegate: C.Label {
                            required property var modelData

                            Layout.row: modelData.row
                            Layout.column: 0
                            text: modelData.label
                        }
                    }
                    Repeater {
                        model: ["miles", "nextOilChange"]

                        delegate: C.TextField {
                            required property string modelData
                            required property int index

                            objectName: modelData + "2"
                            // Shows the Outbound half: the model fills it, the user never edits it.
                            property bool ignoreEditTracking: true
                            Layout.row: 3 + index
                            Layout.column: 1
                            Layout.columnSpan: 2
                            Layout.fillWidth: true
                            visible: d.inbound
                            isReadOnly: true
                            readOnly: true
                            bindingTarget: root.editModel
                            bindingProperty: modelData + "2"
                        }
                    }
                    Repeater {
                        model: ["miles", "nextOilChange"]

                        delegate: C.TextField {
                            required property string modelData
                            required property int index

                            objectName: modelData
                            Layout.row: 3 + index
                            Layout.column: d.own
                            Layout.columnSpan: 2
                            Layout.fillWidth: true
                            validator: Validators.IntValidator {
                                bottom: 0
                                top: 9999999
                            }
                            bindingTarget: root.editModel
                            bindingProperty: modelData
                        }
                    }

                    Repeater {
                        model: d.items

                        delegate: C.Label {
                            required property var modelData
                            required property int index

                            Layout.row: 5 + index
                            Layout.column: 0
                            Layout.maximumWidth: 200
                            wrapMode: Text.WordWrap
                            text: modelData.label
                        }
                    }
                    Repeater {
                        model: d.items

                        delegate: C.CheckBox {
                            required property var modelData
                            required property int index

                            objectName: modelData.name + "2"
                            // Shows the Outbound half: the model fills it, the user never edits it.
                            property bool ignoreEditTracking: true
                            Layout.row: 5 + index
                            Layout.column: 1
                            visible: d.inbound
                            enabled: false
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name + "2"
                        }
                    }
                    Repeater {
                        model: d.items

                        delegate: C.TextField {
                            required property var modelData
                            required property int index

                            objectName: modelData.name + "Comment2"
                            // Shows the Outbound half: the model fills it, the user never edits it.
                            property bool ignoreEditTracking: true
                            Layout.row: 5 + index
                            Layout.column: 2
                            Layout.fillWidth: true
                            visible: d.inbound
                            isReadOnly: true
                            readOnly: true
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name + "Comment2"
                        }
                    }
                    Repeater {
                        model: d.items

                        delegate: C.CheckBox {
                            required property var modelData
                            required property int index

                            objectName: modelData.name
                            Layout.row: 5 + index
                            Layout.column: d.own
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name
                        }
                    }
                    Repeater {
                        model: d.items

                        delegate: C.TextField {
                            required property var modelData
                            required property int index

                            objectName: modelData.name + "Comment"
                            Layout.row: 5 + index
                            Layout.column: d.own + 1
                            Layout.fillWidth: true
                            maximumLength: 30
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name + "Comment"
                        }
                    }

                    Repeater {
                        model: [
                            { label: qsTr("Keys"), name: "key", list: root.editModel.keysModel },
                            { label: qsTr("Fuel Gauge"), name: "fuelGauge", list: root.editModel.fuelGaugeModel },
                            { label: qsTr("DEF Gauge"), name: "defGauge", list: root.editModel.defGaugeModel }
                        ]

                        delegate: C.Label {
                            required property var modelData
                            required property int index

                            Layout.row: 36 + index
                            Layout.column: 0
                            text: modelData.label
                        }
                    }
                    Repeater {
                        model: [
                            { name: "key", list: root.editModel.keysModel },
                            { name: "fuelGauge", list: root.editModel.fuelGaugeModel },
                            { name: "defGauge", list: root.editModel.defGaugeModel }
                        ]

                        delegate: C.ComboBox {
                            required property var modelData
                            required property int index

                            objectName: modelData.name + "2"
                            // Shows the Outbound half: the model fills it, the user never edits it.
                            property bool ignoreEditTracking: true
                            Layout.row: 36 + index
                            Layout.column: 1
                            Layout.columnSpan: 2
                            Layout.fillWidth: true
                            visible: d.inbound
                            enabled: false
                            model: modelData.list
                            textRole: "text"
                            valueRole: "value"
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name + "2"
                        }
                    }
                    Repeater {
                        model: [
                            { name: "key", list: root.editModel.keysModel },
                            { name: "fuelGauge", list: root.editModel.fuelGaugeModel },
                            { name: "defGauge", list: root.editModel.defGaugeModel }
                        ]

                        delegate: C.ComboBox {
                            required property var modelData
                            required property int index

                            objectName: modelData.name
                            Layout.row: 36 + index
                            Layout.column: d.own
                            Layout.columnSpan: 2
                            Layout.fillWidth: true
                            model: modelData.list
                            textRole: "text"
                            valueRole: "value"
                            bindingTarget: root.editModel
                            bindingProperty: modelData.name
                        }
                    }

                    C.Label {
                        Layout.row: 39
                        Layout.column: 0
                        text: qsTr("Stickers")
                    }
                    C.MultiComboBox {
                        objectName: "stickers2"
                        // Shows the Outbound half: the model fills it, the user never edits it.
                        property bool ignoreEditTracking: true
                        Layout.row: 39
                        Layout.column: 1
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        visible: d.inbound
                        enabled: false
                        dropUp: true
                        model: root.editModel.stickersModel2
                    }
                    C.MultiComboBox {
                        objectName: "stickers"
                        Layout.row: 39
                        Layout.column: d.own
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        dropUp: true
                        model: root.editModel.stickersModel
                    }

                    C.ButtonWithToolTip {
                        id: signButton

                        objectName: "sign"
                        Layout.row: 40
                        Layout.column: d.own
                        Layout.columnSpan: 2
                        Layout.alignment: Qt.AlignRight
                        Layout.bottomMargin: 10
                        text: qsTr("Sign")
                        iconName: "vehicle_inspection"
                        buttonEnabled: d.signEnabled
                        toolTipText: d.signEnabled ? ""
                                     : root.editModel.isNew || !root.saved ? qsTr("Please save your changes before sign")
                                     : root.isSigned ? qsTr("Inspection is already signed") : ""
                        onButtonClicked: signPopup.open()
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "picturesTab"
            spacing: 5

            RowLayout {
                Layout.fillWidth: true
                spacing: 5

                Item {
                    Layout.fillWidth: true
                }
                C.Button {
                    objectName: "viewPhoto"
                    rights: Rights.VehicleInspectionView
                    enabled: d.selectedGrid !== null && root.editModel.viewEnabled
                    text: qsTr("View")
                    icon.name: "view"
                    onClicked: {
                        const grid = d.selectedGrid
                        root.viewFile(grid.tableModel, grid)
                    }
                }
                C.Button {
                    objectName: "downloadPhoto"
                    rights: Rights.VehicleInspectionView
                    enabled: d.selectedGrid !== null
                    text: qsTr("Download")
                    icon.name: "export"
                    onClicked: {
                        const grid = d.selectedGrid
                        // The format names the file: only its letters and digits are kept.
                        const format = String(d.cell(grid, 1)).replace(/[^A-Za-z0-9]/g, "")
                        saveDialog.grid = grid
                        saveDialog.fileName = "Image_%1_%2.%3".arg(root.editModel.itemId).arg(String(d.cell(grid, 0)))
                                                                  .arg(format)
                        saveDialog.nameFilters = ["Image (*.%1)".arg(format)]
                        saveDialog.open()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 5

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: d.outboundListed

                    C.Label {
                        objectName: "outboundPhotosCaption"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.showOutbound
                        font.pixelSize: 14
                        text: qsTr("Outbound Inspection")
                    }
                    Loader {
                        id: outboundPhotos

                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        active: false
                        sourceComponent: Tables.PhotosTableView {
                            objectName: "outboundPhotos"
                            tableModel: root.editModel.photosOutboundModel
                            rights: Rights.VehicleInspectionView
                            readOnly: root.readOnly
                            extraCellHeight: 40
                            buttonAddVisible: d.outbound
                            buttonCaptureVisible: d.outbound
                            buttonDeleteVisible: d.outbound
                            buttonViewVisible: false
                            buttonDownloadVisible: false
                            onPhotoClicked: d.clearSelection(inboundPhotos)
                            onCommentClicked: d.clearSelection(inboundPhotos)
                            onCommentDoubleClicked: commentDialog.edit()
                            onError: function(errorText) { root.editModel.error(errorText, 1) }
                        }
                    }
                }
                Rectangle {
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    visible: root.showOutbound
                    color: "gray"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: d.inbound

                    C.Label {
                        objectName: "inboundPhotosCaption"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.showOutbound
                        font.pixelSize: 14
                        text: qsTr("Inbound Inspection")
                    }
                    Loader {
                        id: inboundPhotos

                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        active: false
                        sourceComponent: Tables.PhotosTableView {
                            objectName: "inboundPhotos"
                            tableModel: root.editModel.photosInboundModel
                            rights: Rights.VehicleInspectionView
                            readOnly: root.readOnly
                            extraCellHeight: 40
                            buttonCaptureVisible: true
                            buttonViewVisible: false
                            buttonDownloadVisible: false
                            onPhotoClicked: d.clearSelection(outboundPhotos)
                            onCommentClicked: d.clearSelection(outboundPhotos)
                            onCommentDoubleClicked: commentDialog.edit()
                            onError: function(errorText) { root.editModel.error(errorText, 1) }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "filesTab"
            spacing: 5

            C.Label {
                Layout.alignment: Qt.AlignHCenter
                visible: root.showOutbound
                font.pixelSize: 14
                text: qsTr("Outbound Inspection")
            }
            Loader {
                id: outboundFiles

                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: d.outboundListed
                active: false
                sourceComponent: Tables.FilesTableView {
                    objectName: "outboundFiles"
                    tableModel: root.editModel.filesOutboundModel
                    rights: Rights.VehicleInspectionView
                    readOnly: root.readOnly
                    sendButtonVisible: true
                    deleteButtonEnabled: d.outbound
                    editButtonEnabled: d.outbound
                    onSendEmailClicked: root.addContact(VehicleInspectionStatus.Outbound)
                    onEmailPageItemChanged: d.setSubject(emailPageItem)
                    onError: function(errorText) { root.editModel.error(errorText, 1) }
                }
            }
            C.Label {
                Layout.alignment: Qt.AlignHCenter
                visible: root.showOutbound
                font.pixelSize: 14
                text: qsTr("Inbound Inspection")
            }
            Loader {
                id: inboundFiles

                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: d.inbound
                active: false
                sourceComponent: Tables.FilesTableView {
                    objectName: "inboundFiles"
                    tableModel: root.editModel.filesInboundModel
                    rights: Rights.VehicleInspectionView
                    readOnly: root.readOnly
                    sendButtonVisible: true
                    onSendEmailClicked: root.addContact(VehicleInspectionStatus.Inbound)
                    onEmailPageItemChanged: d.setSubject(emailPageItem)
                    onError: function(errorText) { root.editModel.error(errorText, 1) }
                }
            }
        }
    }

    C.Popup {
        id: signPopup

        objectName: "signPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closeButtonVisible: true
        width: Math.min(600, root.width)
        height: Math.min(600, root.height)
        onAboutToShow: signLoader.active = true

        contentItem: Loader {
            id: signLoader

            active: false
            sourceComponent: Shop.SignPage {
                objectName: "signPage"
                onSigned: function(fileData) {
                    root.isSigned = true
                    root.editModel.signInspection(fileData)
                    signPopup.close()
                }
            }
        }
    }

    Dialogs.TextDialog {
        id: commentDialog

        function edit() {
            const grid = d.selectedGrid
            if (!grid || readOnly)
                return
            open()
            text = String(d.cell(grid, 2) || "")
        }

        objectName: "commentDialog"
        allowEmpty: true
        maximumLength: 100
        noUpper: true
        readOnly: d.inbound && outboundPhotos.item !== null && outboundPhotos.item.table.currentIndex >= 0
        onTextAccepted: function(text) {
            const grid = d.selectedGrid
            if (grid)
                root.editModel.editComment(grid.table.currentIndex, String(d.cell(grid, 0)), text)
        }
    }

    FileSaveDialog {
        id: saveDialog

        property Item grid: null

        onAccepted: {
            if (grid)
                grid.tableModel.savePhoto(String(d.cell(grid, 0)), fileName)
        }
    }
}
