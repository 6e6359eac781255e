import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C
import "../tooltip" as Tips

// A split drop of the dispatch list: where the truck ends it, its dates, the
// driver's gross pay, the late reason, the pay of each LTL order it carries and
// the trailer it picks up there.
DispatchHeaderItem {
    id: root

    property real maxGrossPay: roles ? roles.maxGrossPay : 0
    property real grossPay: roles ? roles.grossPay : 0
    property string endPoint: roles ? roles.locationPoint : ""
    property date endPointDate: roles ? roles.locationPointDate : new Date(NaN)
    property int ltlOrderId: roles ? numberOf(roles.ltlOrderId) : 0
    property QtObject ltlPayUnitModel: roles ? roles.ltlPayUnitModel : null
    property string newTrailer: roles ? roles.newTrailer : ""

    contentItem: ColumnLayout {
        spacing: 5

        C.TextArea {
            objectName: "address"
            Layout.fillWidth: true
            Layout.maximumHeight: 30
            readOnly: true
            wrapMode: Text.WordWrap
            text: root.address
        }

        DispatchPointField {
            objectName: "point"
            Layout.fillWidth: true
            row: root
            visible: !root.carrierConnected
            labelText: qsTr("End Point")
            labelMandatory: dateShown
            isReadOnly: !root.checked
            enabled: root.toSet
        }

        DispatchDatesBlock {
            Layout.fillWidth: true
            row: root
            fromMandatory: root.checked
            toMandatory: root.dateToMandatory
            // The truck drops its trailer here unless the trailer is the customer's.
            onFromWritten: root.write("dropAndHookTrailer", root.truckPullsTrailer && !root.powerOnly)
        }

        DispatchGrossPayField {
            Layout.fillWidth: true
            row: root
        }

        DispatchLateReasonBox {
            row: root
        }

        RowLayout {
            visible: root.ltlOrderId !== 0
            spacing: 5

            C.Label {
                Layout.preferredWidth: 70
                wrapMode: Text.NoWrap
                text: qsTr("LTL Order ID")
            }
            C.TextField {
                objectName: "ltlOrderId"
                Layout.fillWidth: true
                enabled: false
                text: root.ltlOrderId
            }
        }

        ColumnLayout {
            objectName: "ltlOrders"
            Layout.fillWidth: true
            visible: root.ltlOrderId === 0 && payUnits.count > 0
            spacing: 5

            C.Label {
                text: qsTr("LTL Orders")
            }
            Controls.TabBar {
                id: tabs

                objectName: "ltlTabs"
                Layout.fillWidth: true

                Repeater {
                    id: payUnits

                    model: root.ltlPayUnitModel

                    C.TabButton {
                        objectName: "ltlTab" + index
                        width: 100
                        text: model.orderId
                    }
                }
            }
            StackLayout {
                Layout.fillWidth: true
                currentIndex: tabs.currentIndex

                Repeater {
                    model: root.ltlPayUnitModel

                    ColumnLayout {
                        id: page

                        required property var model
                        required property int index

                        spacing: 5

                        C.Label {
                            objectName: "ltlPayLabel" + page.index
                            text: qsTr("Gross Pay (max: ") + MoneyConverter.money2String(page.model.payUnit) + ")"
                                  + (root.checked ? "*" : "")
                        }
                        C.MoneyField {
                            objectName: "ltlPay" + page.index
                            Layout.fillWidth: true
                            type: Validators.MoneyValidator.Unsigned
                            money: 0
                            mandatory: root.checked
                            isReadOnly: !root.checked
                            bindingTarget: root
                            onMoneyChanged: {
                                if (!isNaN(money))
                                    page.model.payUnit = money
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "newTrailerLine"
            Layout.fillWidth: true
            visible: root.expanded && root.checkable && root.ltlOrderId === 0 && root.toSet && !root.carrierConnected
            spacing: 5

            C.Label {
                objectName: "newTrailerLabel"
                text: qsTr("New")
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: newTrailer.implicitHeight

                DispatchTrailerField {
                    id: newTrailer

                    objectName: "newTrailer"
                    anchors.fill: parent
                    row: root
                }
                MouseArea {
                    id: newTrailerHover

                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton

                    Tips.ToolTip {
                        objectName: "newTrailerTip"
                        visible: newTrailerHover.containsMouse
                        text: qsTr("Pickup a new Trailer")
                    }
                }
            }
        }
    }
}
