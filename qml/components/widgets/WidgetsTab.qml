import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C

// The "Widgets" tab of the preferences: per dashboard widget whether it is on
// and which user types see it, bound to the preferences model (saved with it).
Item {
    id: root

    property QtObject editModel: null
    readonly property var widgets: [
        { "title": qsTr("Drivers and Equipment"), "active": "driversEquipmentWidgetActive", "users": "driversEquipmentWidgetModel" },
        { "title": qsTr("Dispatch"), "active": "dispatchWidgetActive", "users": "dispatchWidgetModel" },
        { "title": qsTr("Orders"), "active": "ordersWidgetActive", "users": "ordersWidgetModel" },
        { "title": qsTr("Quick Access"), "active": "quickAccessWidgetActive", "users": "quickAccessWidgetModel" },
        { "title": qsTr("Gross Ratio"), "active": "dailyGrossWidgetActive", "users": "dailyGrossWidgetModel" },
        { "title": qsTr("Top Lines"), "active": "topTenRoutesWidgetActive", "users": "topTenRoutesWidgetModel" },
        { "title": qsTr("Top Customers"), "active": "topTenCustomersWidgetActive", "users": "topTenCustomersWidgetModel" }
    ]

    objectName: "widgetsTab"
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        width: root.width
        columns: 2
        rowSpacing: 10
        columnSpacing: 10

        Repeater {
            model: root.widgets

            Controls.GroupBox {
                id: group

                required property var modelData
                required property int index

                objectName: "widgetGroup_" + modelData.active
                Layout.fillWidth: true
                Layout.preferredWidth: (root.width - grid.columnSpacing) / 2
                Layout.row: Math.floor(index / 2)
                Layout.column: index % 2
                title: modelData.title

                RowLayout {
                    anchors.fill: parent
                    spacing: 10

                    C.CheckBox {
                        objectName: "active"
                        text: qsTr("Active")
                        bindingTarget: root.editModel
                        bindingProperty: group.modelData.active
                    }
                    Rectangle {
                        Layout.fillHeight: true
                        implicitWidth: 1
                        color: "#EFEFEF"
                    }
                    C.Label {
                        text: qsTr("Users")
                    }
                    C.MultiComboBox {
                        objectName: "users"
                        Layout.fillWidth: true
                        model: root.editModel ? root.editModel[group.modelData.users] : null
                    }
                }
            }
        }
    }
}
