import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C

// "Load and Equipment Details" of the order's General tab: the tender, the load's
// numbers, what is carried and in what equipment, the temperature, the free day,
// the released trailers and the tarp.
Controls.GroupBox {
    id: root

    required property QtObject order
    required property Item page

    // Van, Reefer and Flatbed HazMat: the equipment that carries a HazMat type.
    readonly property var hazMatEquipment: ["VZ", "RZ", "FZ"]
    readonly property bool hazMatShown: page.shown("HazMatType") && Config.getValue(Config.MapProvider) === "trimble"
                                        && hazMatEquipment.indexOf(order.equipmentType) >= 0
    readonly property bool temperatureRequired: page.required("Temperature")

    // Equipment that carries no HazMat keeps no HazMat type.
    onHazMatShownChanged: {
        if (!hazMatShown && hazMatEquipment.indexOf(order.equipmentType) < 0
                && order.hazMatType !== Order.HazMatType.None)
            order.hazMatType = Order.HazMatType.None
    }

    title: qsTr("Load and Equipment Details")

    SuggestionsListFilterModel {
        id: equipmentTypes

        model: root.order.equipmentTypeModel
        searchText: equipmentType.text
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        C.Label {
            visible: tenderField.visible
            text: qsTr("Tender ID")
        }
        C.TextField {
            id: tenderField

            objectName: "tenderId"
            Layout.fillWidth: true
            visible: root.order.tenderId !== ""
            isReadOnly: true
            text: root.order.tenderId

            TapHandler {
                onDoubleTapped: WindowFactory.openEditView("tenders", root.order.tenderId)
            }
        }

        C.Label {
            text: loadNumber.mandatory ? qsTr("Load Number*") : qsTr("Load Number")
        }
        C.TextField {
            id: loadNumber

            objectName: "loadNumber"
            Layout.fillWidth: true
            Layout.preferredWidth: 200
            maximumLength: 100
            mandatory: root.order.status !== Order.Status.Quote
            readOnly: root.order.tenderId !== ""
            trim: true
            bindingTarget: root.order
            bindingProperty: "loadNumber"
            onEditingFinished: root.order.checkLoadNumber()
        }

        C.Label {
            visible: pickupNumber.visible
            text: pickupNumber.mandatory ? qsTr("Pickup Number*") : qsTr("Pickup Number")
        }
        C.TextField {
            id: pickupNumber

            objectName: "pickupNumber"
            Layout.fillWidth: true
            visible: root.page.shown("PickupNumber")
            mandatory: root.page.required("PickupNumber")
            maximumLength: 100
            bindingTarget: root.order
            bindingProperty: "pickupNumber"
        }

        C.Label {
            visible: deliveryNumber.visible
            text: deliveryNumber.mandatory ? qsTr("Delivery Number*") : qsTr("Delivery Number")
        }
        C.TextField {
            id: deliveryNumber

            objectName: "deliveryNumber"
            Layout.fillWidth: true
            visible: root.page.shown("DeliveryNumber")
            mandatory: root.page.required("DeliveryNumber")
            maximumLength: 100
            bindingTarget: root.order
            bindingProperty: "deliveryNumber"
        }

        C.Label {
            visible: bol.visible
            text: bol.mandatory ? qsTr("BOL Number*") : qsTr("BOL Number")
        }
        C.TextField {
            id: bol

            objectName: "bol"
            Layout.fillWidth: true
            visible: root.page.shown("BOL")
            mandatory: root.page.required("BOL")
            maximumLength: 100
            bindingTarget: root.order
            bindingProperty: "bol"
        }

        C.Label {
            visible: seal.visible
            text: seal.mandatory ? qsTr("Seal Number*") : qsTr("Seal Number")
        }
        C.TextField {
            id: seal

            objectName: "seal"
            Layout.fillWidth: true
            visible: root.page.shown("SealNumber")
            mandatory: root.page.required("SealNumber")
            maximumLength: 255
            bindingTarget: root.order
            bindingProperty: "seal"
        }

        C.Label {
            visible: commodity.visible
            text: commodity.mandatory ? qsTr("Commodity*") : qsTr("Commodity")
        }
        C.ComboBox {
            id: commodity

            objectName: "commodity"
            Layout.fillWidth: true
            visible: root.page.shown("Commodity")
            mandatory: root.page.required("Commodity")
            editable: true
            selectTextByMouse: true
            currentIndex: -1
            maximumLength: 100
            model: root.order.commodityModel
            bindingTarget: root.order
            bindingProperty: "commodity"
        }

        C.Label {
            visible: weight.visible
            text: weight.mandatory ? qsTr("Weight*") : qsTr("Weight")
        }
        C.TextField {
            id: weight

            objectName: "weight"
            Layout.fillWidth: true
            visible: root.page.shown("Weight")
            mandatory: root.page.required("Weight")
            validator: Validators.IntValidator {
                bottom: 0
                top: 2147483647
            }
            bindingTarget: root.order
            bindingProperty: "weight"
        }

        C.Label {
            visible: pieces.visible
            text: pieces.mandatory ? qsTr("Pieces*") : qsTr("Pieces")
        }
        C.TextField {
            id: pieces

            objectName: "pieces"
            Layout.fillWidth: true
            visible: root.page.shown("Pieces")
            mandatory: root.page.required("Pieces")
            maximumLength: 255
            bindingTarget: root.order
            bindingProperty: "pieces"
        }

        C.Label {
            visible: pallets.visible
            text: pallets.mandatory ? qsTr("Pallets*") : qsTr("Pallets")
        }
        C.TextField {
            id: pallets

            objectName: "pallets"
            Layout.fillWidth: true
            visible: root.page.shown("Pallets")
            mandatory: root.page.required("Pallets")
            validator: Validators.IntValidator {
                bottom: 0
                top: 2147483647
            }
            bindingTarget: root.order
            bindingProperty: "pallets"
        }

        C.Label {
            visible: equipmentType.visible
            text: equipmentType.mandatory ? qsTr("Equipment Type*") : qsTr("Equipment Type")
        }
        C.SuggestionEditField {
            id: equipmentType

            objectName: "equipmentType"
            Layout.fillWidth: true
            visible: root.page.shown("EquipmentType")
            mandatory: root.page.required("EquipmentType")
            expandEnabled: true
            model: equipmentTypes
            bindingTarget: root.order
            bindingProperty: "equipmentType"
        }

        C.Label {
            visible: hazMatType.visible
            text: qsTr("HazMat Type")
        }
        C.ComboBox {
            id: hazMatType

            objectName: "hazMatType"
            Layout.fillWidth: true
            visible: root.hazMatShown
            model: root.order.hazMatTypeModel
            bindingTarget: root.order
            bindingProperty: "hazMatType"
        }

        C.Label {
            visible: temperature.visible
            text: root.temperatureRequired ? qsTr("Temperature Range*") : qsTr("Temperature Range")
        }
        RowLayout {
            id: temperature

            visible: root.page.shown("Temperature")
            spacing: 1

            C.TextField {
                objectName: "temperatureMin"
                Layout.fillWidth: true
                Layout.preferredWidth: 80
                mandatory: root.temperatureRequired
                validator: RegularExpressionValidator {
                    regularExpression: /([-]\d{1,3})|\d{0,3}/
                }
                bindingTarget: root.order
                bindingProperty: "temperatureMin"
            }
            C.TextField {
                objectName: "temperatureMax"
                Layout.fillWidth: true
                Layout.preferredWidth: 80
                mandatory: root.temperatureRequired
                validator: RegularExpressionValidator {
                    regularExpression: /([-]\d{1,3})|\d{0,3}/
                }
                bindingTarget: root.order
                bindingProperty: "temperatureMax"
            }
            C.ComboBox {
                objectName: "temperatureRange"
                Layout.fillWidth: true
                Layout.preferredWidth: 80
                mandatory: root.temperatureRequired
                model: root.order.temperatureRangeModel
                bindingTarget: root.order
                bindingProperty: "temperatureRange"
            }
        }

        C.Label {
            visible: etaFreeDay.visible
            text: etaFreeDay.mandatory ? qsTr("ETA/Free Day*") : qsTr("ETA/Free Day")
            toolTipText: qsTr("User selected Load's pickup deadline/last free day. Set the deadline and be notified of it")
        }
        C.DateField {
            id: etaFreeDay

            objectName: "etaFreeDay"
            Layout.fillWidth: true
            visible: root.page.shown("ETAFreeDay")
            mandatory: root.page.required("ETAFreeDay")
            autoFillYear: true
            bindingTarget: root.order
            bindingProperty: "etaFreeDay"

            Rectangle {
                objectName: "etaFreeDayMark"
                anchors.fill: parent
                anchors.margins: 1
                radius: 4
                visible: root.order.etaFreeDayColor !== ""
                color: visible ? root.order.etaFreeDayColor : "transparent"
                border.color: color
                opacity: 0.4
            }
        }

        C.Label {
            visible: root.page.shown("LoadedTrailer")
            text: loadedTrailer.mandatory ? qsTr("Loaded Trailer*") : qsTr("Loaded Trailer")
            toolTipText: qsTr("Loaded Trailer for Released Trailers Report")
        }
        RowLayout {
            visible: root.page.shown("LoadedTrailer")
            spacing: 5

            C.TextField {
                id: loadedTrailer

                objectName: "loadedTrailer"
                Layout.fillWidth: true
                mandatory: root.page.required("LoadedTrailer")
                maximumLength: 50
                bindingTarget: root.order
                bindingProperty: "loadedTrailer"
            }
            C.CheckBox {
                objectName: "loadedTrailerReleased"
                text: qsTr("Released")
                toolTipText: qsTr("Release Trailer for Released Trailers Report")
                enabled: root.order.loadedTrailer !== "" || checked
                bindingTarget: root.order
                bindingProperty: "loadedTrailerReleased"
            }
        }

        C.Label {
            visible: root.page.shown("EmptyTrailer")
            text: emptyTrailer.mandatory ? qsTr("Empty Trailer*") : qsTr("Empty Trailer")
            toolTipText: qsTr("Empty Trailer for Released Trailers Report")
        }
        RowLayout {
            visible: root.page.shown("EmptyTrailer")
            spacing: 5

            C.TextField {
                id: emptyTrailer

                objectName: "emptyTrailer"
                Layout.fillWidth: true
                mandatory: root.page.required("EmptyTrailer")
                maximumLength: 50
                bindingTarget: root.order
                bindingProperty: "emptyTrailer"
            }
            C.CheckBox {
                objectName: "emptyTrailerReleased"
                text: qsTr("Released")
                toolTipText: qsTr("Release Trailer for Released Trailers Report")
                enabled: root.order.emptyTrailer !== "" || checked
                bindingTarget: root.order
                bindingProperty: "emptyTrailerReleased"
            }
        }

        C.Label {
            visible: tarp.visible
            text: tarp.mandatory ? qsTr("Tarp *") : qsTr("Tarp")
        }
        C.ComboBox {
            id: tarp

            objectName: "tarp"
            Layout.fillWidth: true
            visible: root.page.shown("Tarp")
            mandatory: root.page.required("Tarp")
            model: root.order.tarpModel
            bindingTarget: root.order
            bindingProperty: "tarp"
        }
    }
}
