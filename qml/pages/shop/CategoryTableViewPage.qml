import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "qrc:/qml" as Shell
import "qrc:/qml/components" as C

// The stock window: the part categories on the left (one level at a time, with a
// back stack in the header), the warehouse selector below them, and the stock
// list on the right, narrowed by both. tableView is the list itself, to which the
// window factory hands its settings.
C.Page {
    id: root

    required property QtObject tableModel
    property alias tableView: table
    property string childItemName
    property var headerIdList: []
    property var headerNameList: []
    property string headerText: qsTr("Categories")
    property bool warehousesLoaded: false

    signal categorySelected()

    function setCategory(id) {
        if (id === root.tableModel.categoryId)
            return
        root.categorySelected()
        root.tableModel.categoryId = id
    }

    function setWarehouse(id) {
        if (root.warehousesLoaded) {
            warehouseBox.currentIndex = warehouses.getRowIndex(String(id))
            warehouseBox.enabled = false
        }
        if (Number(id) !== root.tableModel.warehouseId)
            root.tableModel.warehouseId = Number(id)
    }

    // A category row: filters by it, and steps into it when it has sub-categories.
    function openCategory(id, name) {
        setCategory(id)
        if (!categories.hasNext(id))
            return false
        const ids = root.headerIdList.slice()
        ids.push(ids.length === 0 ? "" : id)
        const names = root.headerNameList.slice()
        names.push(name)
        root.headerIdList = ids
        root.headerNameList = names
        root.headerText = name
        categories.resetModel(id)
        return true
    }

    // The header: back one level, filtering by the category of that level.
    function goBack() {
        const ids = root.headerIdList.slice()
        const names = root.headerNameList.slice()
        const id = ids.length > 0 ? ids.pop() : ""
        if (names.length > 0)
            names.pop()
        root.headerIdList = ids
        root.headerNameList = names
        root.headerText = names.length > 0 ? names[names.length - 1] : qsTr("Categories")
        categories.resetHeader(id)
        setCategory(id)
    }

    minimumWidth: 700
    minimumHeight: 400
    preferredWidth: 1300
    preferredHeight: 600

    CategoriesListModel {
        id: categories
    }

    WarehouseListModel {
        id: warehouses

        onModelReset: {
            root.warehousesLoaded = true
            if (root.tableModel.warehouseId !== 0)
                root.setWarehouse(root.tableModel.warehouseId)
            else
                warehouseBox.currentIndex = 0
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "categoryColumn"
            Layout.fillHeight: true
            Layout.minimumWidth: 220
            Layout.maximumWidth: 250
            Layout.preferredWidth: 220
            color: "#374486"

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                ListView {
                    id: categoryList

                    objectName: "categoryList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: categories
                    Controls.ScrollBar.vertical: Controls.ScrollBar {}

                    header: Rectangle {
                        objectName: "categoryHeader"
                        width: categoryList.width
                        height: 60
                        color: headerArea.pressed ? "#0D98DA" : "#374486"

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            spacing: 5

                            Image {
                                objectName: "backArrow"
                                Layout.preferredWidth: 30
                                Layout.preferredHeight: 30
                                visible: root.headerIdList.length > 0
                                source: "qrc:/images/previous.png"
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                            }
                            Text {
                                objectName: "headerText"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                text: root.headerText
                                color: headerArea.pressed ? "lightgray" : "#0D98DA"
                                font.bold: true
                                font.family: "Segoe UI"
                                font.pixelSize: 18
                                fontSizeMode: Text.VerticalFit
                                wrapMode: Text.WordWrap
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: root.headerIdList.length > 0 ? Text.AlignLeft : Text.AlignHCenter
                            }
                        }

                        MouseArea {
                            id: headerArea

                            anchors.fill: parent
                            onClicked: root.goBack()
                        }
                    }

                    delegate: C.ListMenuItemDelegate {
                        id: row

                        required property string categoryId
                        required property string categoryName

                        width: categoryList.width
                        height: 60
                        text: categoryName
                        backgroundColor: "#374486"
                        onClicked: {
                            if (!root.openCategory(categoryId, categoryName))
                                row.highlighted = true
                        }

                        Connections {
                            target: root
                            function onCategorySelected() { row.highlighted = false }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    Layout.bottomMargin: 14
                    spacing: 2

                    Text {
                        text: qsTr("Warehouse")
                        font.pixelSize: 12
                        color: "#FEFEFE"
                    }
                    C.ComboBox {
                        id: warehouseBox

                        objectName: "warehouseBox"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 200
                        Layout.maximumWidth: 250
                        textRole: "name"
                        model: warehouses
                        currentIndex: -1
                        onCurrentIndexChanged: {
                            if (currentIndex < 0 || !root.warehousesLoaded)
                                return
                            const id = warehouses.data(warehouses.index(currentIndex, 0), WarehouseListModel.IdRole)
                            const number = Number(id)
                            root.tableModel.warehouseId = isNaN(number) ? 0 : number
                        }
                    }
                }
            }
        }

        Shell.TableViewPage {
            id: table

            objectName: "stockTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: qsTr("Stock")
            tableModel: root.tableModel
            childItemName: root.childItemName
            columnsParent: root
        }
    }
}
