import QtQuick
import QtQuick.Controls as Controls
import tms.enums 1.0
import tms.models 1.0

// The category box of the part page: closed it shows the chosen category's whole
// text, open it shows the category tree, where a click on a category with
// sub-categories opens or closes it and a click on one without chooses it. Its
// value (actualValue) is the chosen category's code ("1.1.2.").
ComboBox {
    id: root

    property var treeModel: null
    property int popupHeight: 200
    // Keeps the value handler from starting again while it refills the box.
    property bool fillModelOnValueChanged: true

    editable: false
    textRole: "text"
    model: ComboBoxListModel {
        id: listModel
    }

    onActualValueChanged: {
        if (!fillModelOnValueChanged)
            return
        const code = actualValue
        fillModelOnValueChanged = false
        let text = ""
        if (treeModel !== null && treeModel !== undefined) {
            const hits = treeModel.match(treeModel.index(0, 0), Category.CategoryId, code)
            const name = hits.length > 0 ? treeModel.data(hits[0], Category.Name) : undefined
            text = name === undefined || name === null ? "" : String(name)
        }
        listModel.clear()
        listModel.addItem(text, code)
        currentIndex = 0
        actualValue = code
        fillModelOnValueChanged = true
    }

    popup: Popup {
        objectName: "categoryPopup"
        y: root.height
        width: root.width
        height: root.popupHeight
        padding: 0

        contentItem: Loader {
            id: treeLoader

            objectName: "categoryTreeLoader"
            asynchronous: true
            sourceComponent: treeComponent
        }
    }

    Component {
        id: treeComponent

        Item {
            TreeView {
                id: tree

                objectName: "categoryTree"
                width: root.width - 25
                height: root.popupHeight - 25
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                boundsMovement: Flickable.StopAtBounds
                model: root.treeModel

                delegate: Controls.TreeViewDelegate {
                    id: rowDelegate

                    readonly property string categoryName: model.categoryName

                    objectName: "categoryRow_" + categoryName
                    implicitHeight: 25
                    indentation: 17

                    onClicked: {
                        if (rowDelegate.hasChildren) {
                            rowDelegate.treeView.toggleExpanded(rowDelegate.row)
                            return
                        }
                        const index = rowDelegate.treeView.modelIndex(Qt.point(0, rowDelegate.row))
                        const code = root.treeModel.data(index, Category.CategoryId)
                        if (code === undefined || code === null || code === "")
                            return
                        root.actualValue = code
                        root.popup.close()
                    }

                    contentItem: Text {
                        text: rowDelegate.categoryName
                        font.family: "Segoe UI"
                        font.pixelSize: 14
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    indicator: Image {
                        objectName: "categoryArrow"
                        x: rowDelegate.leftMargin + rowDelegate.depth * rowDelegate.indentation
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/images/arrow_hover.png"
                        rotation: rowDelegate.expanded ? 0 : -90
                    }
                    background: Rectangle {
                        implicitHeight: 25
                        color: "transparent"
                    }
                }
            }
        }
    }
}
