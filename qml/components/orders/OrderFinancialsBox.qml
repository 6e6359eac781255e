import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C

// "Financials and Miles" of the order's General tab: the rate and gross pay, what
// follows from them (margin, accessorials, total, rates per mile), the cargo value
// and the order's miles.
Controls.GroupBox {
    id: root

    required property QtObject order
    required property Item page

    // The canceled state of the order's EDI tender.
    readonly property int tenderCanceled: 1

    // A distance as the fields show it: three decimals, or `negative` while it is not calculated yet.
    function milesText(miles, negative) {
        return miles < 0 ? negative : Number(miles).toLocaleString(Qt.locale(), "f", 3)
    }

    title: qsTr("Financials and Miles")

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        C.Label {
            text: qsTr("Rate*")
            toolTipText: qsTr("The rate that you are getting paid from the Customer. This amount will be listed on the Invoice")
        }
        C.MoneyField {
            id: rate

            objectName: "rate"
            Layout.fillWidth: true
            Layout.preferredWidth: 200
            type: Validators.MoneyValidator.Unsigned
            mandatory: true
            toolTipText: qsTr("Orders Rate value")
            enabled: root.page.isStatusDatesEditable
            readOnly: root.order.tenderId !== "" && root.order.tenderStatus !== root.tenderCanceled
            bindingTarget: root.order
            bindingProperty: "rate"
            // Leaving a rate of exactly nothing owed is worth a second look; an empty field is not.
            onActiveFocusChanged: {
                if (!activeFocus)
                    Qt.callLater(function() {
                        if (rate.money === 0)
                            root.order.warning(qsTr("Order Rate is $0.00, please check your entry"), QBEnabled.TextLarge)
                    })
            }
        }

        C.Label {
            visible: grossPay.visible
            text: grossPay.mandatory ? qsTr("Gross Pay*") : qsTr("Gross Pay")
            toolTipText: qsTr("Rate that will be taken for Driver's Pay based on their profile Pay Method. Typically this matches the Rate unless manually changed")
        }
        C.MoneyField {
            id: grossPay

            objectName: "grossPay"
            Layout.fillWidth: true
            visible: root.page.shown("GrossPay")
            mandatory: root.page.required("GrossPay")
            type: Validators.MoneyValidator.Unsigned
            enabled: root.page.isStatusEditable
            readOnly: !root.order.isNew && !Rights.hasRight(Rights.OrderEditGrossPay)
            bindingTarget: root.order
            bindingProperty: "targetCost"
        }

        C.Label {
            visible: margin.visible
            text: qsTr("Margin")
            toolTipText: qsTr("Order's Margin (can be a positive or a negative value. Rate minus Gross Pay)")
        }
        C.MoneyField {
            id: margin

            objectName: "margin"
            Layout.fillWidth: true
            visible: root.page.shown("Margin")
            isReadOnly: true
            money: root.order.rate - root.order.targetCost
        }

        C.Label {
            visible: accessorial.visible
            text: qsTr("Accessorial")
            toolTipText: qsTr("Accessorial Fees ie lumpers, detention, etc created in the \"Accessorials\" Tab which will also be visible on the Invoice to the Customer")
        }
        C.MoneyField {
            id: accessorial

            objectName: "accessorial"
            Layout.fillWidth: true
            visible: root.page.shown("Accessorial")
            isReadOnly: true
            money: root.order.accessorial
        }

        C.Label {
            visible: total.visible
            text: qsTr("Total")
            toolTipText: qsTr("Invoice Total")
        }
        C.MoneyField {
            id: total

            objectName: "total"
            Layout.fillWidth: true
            visible: root.page.shown("Total")
            isReadOnly: true
            money: root.order.rate + root.order.accessorial
        }

        C.Label {
            visible: cargoValue.visible
            text: cargoValue.mandatory ? qsTr("Cargo Value*") : qsTr("Cargo Value")
            toolTipText: qsTr("Total Cargo Value of the Load")
        }
        C.MoneyField {
            id: cargoValue

            objectName: "cargoValue"
            Layout.fillWidth: true
            visible: root.page.shown("CargoValue")
            mandatory: root.page.required("CargoValue")
            type: Validators.MoneyValidator.Unsigned
            bindingTarget: root.order
            bindingProperty: "cargoValue"
        }

        C.Label {
            visible: emptyMiles.visible
            text: qsTr("Empty Miles")
            toolTipText: qsTr("Miles driven from the Truck's last location, to the Order's shipper with an empty/no Trailer")
        }
        C.TextField {
            id: emptyMiles

            objectName: "eDistanceEmpty"
            Layout.fillWidth: true
            visible: root.page.shown("DistanceEmpty")
            isReadOnly: true
            noUpper: true
            text: root.milesText(root.order.emptyMiles, "")
        }

        C.Label {
            visible: loadedMiles.visible
            text: qsTr("Loaded Miles")
            toolTipText: qsTr("Truck's Loaded miles for the current Order")
        }
        RowLayout {
            id: loadedMiles

            visible: root.page.shown("DistanceLoaded")
            spacing: 5

            C.TextField {
                objectName: "eDistanceLoaded"
                Layout.fillWidth: true
                isReadOnly: true
                noUpper: true
                text: root.milesText(root.order.loadedMiles, "")
            }
            C.DoubleField {
                objectName: "fixedLoadedMiles"
                Layout.fillWidth: true
                max: 9999999.999
                decimals: 3
                toolTipText: root.order.tenderId !== ""
                             ? qsTr("Loaded miles sent in EDI 204. Also used to calculate distance rate Accessorials")
                             : qsTr("Loaded miles used to calculate on the Accessorials - Distance Rate")
                bindingTarget: root.order
                bindingProperty: "fixedLoadedMiles"
            }
        }

        C.Label {
            visible: totalMiles.visible
            text: qsTr("Total Miles")
            toolTipText: qsTr("Truck's Total miles for the current Order")
        }
        C.TextField {
            id: totalMiles

            objectName: "eDistance"
            Layout.fillWidth: true
            visible: root.page.shown("Distance")
            isReadOnly: true
            noUpper: true
            text: root.milesText(root.order.totalMiles, qsTr("Calculating..."))
        }

        C.Label {
            visible: ratePerMile.visible
            text: qsTr("RpM/RpLM")
            toolTipText: qsTr("Rate per Mile/Rate per Loaded mile")
        }
        RowLayout {
            id: ratePerMile

            visible: root.page.shown("RatePerMile")
            spacing: 5

            C.MoneyField {
                objectName: "ratePerMile"
                Layout.fillWidth: true
                isReadOnly: true
                money: root.order.totalMiles > 0 ? root.order.rate / root.order.totalMiles : 0
            }
            C.MoneyField {
                objectName: "ratePerLoadedMile"
                Layout.fillWidth: true
                isReadOnly: true
                money: root.order.loadedMiles > 0 ? root.order.rate / root.order.loadedMiles : 0
            }
        }
    }
}
