import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One toll transaction: transponder, driver with the driver's groups, truck,
// dates, plaza and amount, and whether the owner-operator is charged. A toll from
// a toll provider keeps the provider's dates.
EditPage {
    id: root

    analyticsName: "Toll"
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 400
        columns: 2
        columnSpacing: 5
        rowSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            C.TextField {
                objectName: "id"
                Layout.fillWidth: true
                readOnly: true
                text: root.editModel ? root.editModel.itemId : ""
            }
            C.CheckBox {
                objectName: "payToOwner"
                text: qsTr("Owner Charge")
                enabled: root.editModel ? root.editModel.payToOwnerEnabled : false
                bindingTarget: root.editModel
                bindingProperty: "payToOwner"
            }
        }

        C.Label {
            text: qsTr("Transponder*")
            toolTipText: qsTr("Truck's transponder number")
        }
        C.TextField {
            objectName: "transponder"
            Layout.fillWidth: true
            mandatory: true
            noUpper: true
            maximumLength: 16
            validator: RegularExpressionValidator {
                regularExpression: /([\da-zA-Z\.-]{1,16})*/
            }
            bindingTarget: root.editModel
            bindingProperty: "transponder"
        }

        C.Label {
            text: qsTr("Driver")
            toolTipText: qsTr("Driver assigned to the Transaction")
        }
        C.ExtraDataSearchTextField {
            id: driver

            objectName: "driver"
            Layout.fillWidth: true
            table: "drivers"
            field: "driverFullName"
            extraFields: ["deductTolls", "ownerChargeEnabled", "currentDriverGroupIds"]
            bindingTarget: root.editModel
            bindingProperty: "driverId"
            // Only a driver the user chose, never the one a loaded toll shows.
            onHandleRelatedFields: {
                if (!root.editModel || itemId === "")
                    return
                const deduct = Number(helper.fieldValue("deductTolls"))
                const groups = helper.fieldValue("currentDriverGroupIds")
                root.editModel.updateDriverRelatedFields(isNaN(deduct) || deduct < 0 ? 0 : deduct,
                                                         helper.fieldValue("ownerChargeEnabled") === true,
                                                         groups === undefined || groups === null ? "" : String(groups))
            }
        }

        C.Label {
            visible: groups.visible
            text: qsTr("Driver Group")
            toolTipText: qsTr("A Group assigned to the Driver")
        }
        C.MultiComboBox {
            id: groups

            objectName: "driverGroups"
            Layout.fillWidth: true
            visible: root.editModel ? root.editModel.driverId !== "" : false
            model: root.editModel ? root.editModel.driverGroupsModel : null
        }

        C.Label {
            text: qsTr("Truck")
            toolTipText: qsTr("Truck assigned to the Toll transaction")
        }
        C.SearchTextField {
            objectName: "truck"
            Layout.fillWidth: true
            table: "trucks"
            field: "unitNumber"
            bindingTarget: root.editModel
            bindingProperty: "truckId"
        }

        C.Label {
            text: qsTr("Transaction Date*")
            toolTipText: qsTr("Date of the Toll transaction")
        }
        C.DateField {
            objectName: "transactionDate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            readOnly: root.editModel ? root.editModel.providerIdEnabled : false
            bindingTarget: root.editModel
            bindingProperty: "transactionDate"
        }

        C.Label {
            text: qsTr("Post Date*")
            toolTipText: qsTr("Date when the Transaction had been posted on the Toll provider")
        }
        C.DateField {
            objectName: "postDate"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.DateTimeValidator.DateTime
            readOnly: root.editModel ? root.editModel.providerIdEnabled : false
            bindingTarget: root.editModel
            bindingProperty: "postDate"
        }

        C.Label {
            text: qsTr("Location")
            toolTipText: qsTr("Location of the toll booth where the transaction took place")
        }
        C.TextField {
            objectName: "location"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "location"
        }

        C.Label {
            text: qsTr("Plaza")
            toolTipText: qsTr("Toll Plaza")
        }
        C.TextField {
            objectName: "plaza"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "plaza"
        }

        C.Label {
            text: qsTr("Agency")
            toolTipText: qsTr("Toll Agency")
        }
        C.TextField {
            objectName: "agency"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "agency"
        }

        C.Label {
            text: qsTr("Amount*")
            toolTipText: qsTr("Toll transaction amount")
        }
        C.MoneyField {
            objectName: "amount"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "amount"
        }
    }
}
