import QtQuick
import QtQuick.Controls as Controls

// The rights of a staff user as a tree of check boxes: a node per group, a leaf
// per right. A click hands the new check state to the model, which passes it down
// to the rights below and sums it up into the groups above.
TreeView {
    id: root

    boundsBehavior: Flickable.StopAtBounds
    boundsMovement: Flickable.StopAtBounds
    clip: true

    delegate: Controls.TreeViewDelegate {
        id: row

        indentation: 17

        contentItem: CheckBox {
            id: box

            objectName: "rightCheckBox"
            text: row.model ? row.model.label : ""
            tristate: true
            checkState: row.model ? row.model.state : Qt.Unchecked
            // The model decides the next state (a partial group becomes checked).
            nextCheckState: function() {
                return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked
            }
            onClicked: {
                if (row.model)
                    row.model.state = checkState
            }

            contentItem: Text {
                text: box.text
                font: box.font
                color: box.palette.windowText
                elide: Text.ElideNone
                verticalAlignment: Text.AlignVCenter
                leftPadding: box.indicator.width + box.spacing
            }
        }

        background: Rectangle {
            implicitHeight: 25
            color: "transparent"
        }

        indicator: Image {
            objectName: "expandIndicator"
            x: row.leftMargin + row.depth * row.indentation
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: "/images/arrow_hover.png"
            fillMode: Image.PreserveAspectFit
            rotation: row.expanded ? 0 : -90
        }
    }
}
