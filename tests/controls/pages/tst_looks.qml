import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtTest
import tms.enums 1.0
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components" as C

// What the controls look like under a real window: every style image they use
// loads, coloured buttons are of their colour, the required box is framed red.
// The screenshots land beside the test results.
Item {
    id: root

    width: 760
    height: 520

    ComboBoxListModel {
        id: choices
    }

    GridLayout {
        id: buttons

        x: 10
        y: 10
        columns: 5
        rowSpacing: 8
        columnSpacing: 8

        Repeater {
            id: colours

            model: [ButtonColors.None, ButtonColors.Green, ButtonColors.Orange, ButtonColors.Red]

            delegate: ColumnLayout {
                required property int modelData

                C.Button { text: "Normal"; color: modelData }
                C.Button { text: "Disabled"; color: modelData; enabled: false }
                C.Button { text: "Checked"; color: modelData; checkable: true; checked: true }
                C.Button { text: "Pressed"; color: modelData; down: true }
                C.Button { objectName: "swatch"; color: modelData; implicitWidth: 80 }
            }
        }

        ColumnLayout {
            C.CheckBox { objectName: "checkOn"; text: "Checked"; checked: true }
            C.CheckBox { objectName: "checkOff"; text: "Unchecked" }
            C.CheckBox { objectName: "checkDisabled"; text: "Disabled"; checked: true; enabled: false }
        }
    }

    RowLayout {
        id: combos

        x: 10
        y: 240
        spacing: 10

        C.ComboBox { id: plainBox; model: choices }
        C.ComboBox { id: requiredBox; model: choices; mandatory: true; highlightMandatory: true }
        C.ComboBox { id: requiredEditable; model: choices; mandatory: true; highlightMandatory: true; editable: true }
        C.ComboBox { id: disabledBox; model: choices; isReadOnly: true }
    }

    RowLayout {
        id: smallItems

        x: 10
        y: 300
        spacing: 12

        C.Icon { width: 48; height: 48; name: "Blake Rivera"; bgColor: "white" }
        C.Icon { width: 48; height: 48; name: "Acme"; color: "#0D98DA"; bgColor: "white" }
        C.Icon { width: 48; height: 48; name: "" }

        Controls.TabBar {
            C.TabButton { text: "Dispatch"; width: 110 }
            C.TabButton { text: "Stops"; width: 110 }
            C.TabButton { text: "Disabled"; width: 110; enabled: false }
        }
    }

    C.ExpandingGroupBox {
        id: group

        x: 10
        y: 370
        width: 300
        title: "Insurance"

        Controls.Label { text: "Policy 0042" }
    }

    TestCase {
        name: "Looks"
        when: windowShown

        function initTestCase() {
            choices.addItem(" ", 0)
            choices.addItem("Flatbed", 1)
            choices.addItem("Reefer", 2)
            plainBox.actualValue = 2
            requiredBox.currentIndex = -1
            requiredEditable.currentIndex = -1
            disabledBox.actualValue = 1
        }

        // TestCase.grabImage(item) crops at the item's x and y in its parent, so pixels are
        // read from a grab of the whole root (which lies at the window's origin).
        function pixelOf(item, x, y) {
            const point = item.mapToItem(root, x, y)
            return grabImage(root).pixel(Math.floor(point.x), Math.floor(point.y))
        }

        function swatches() {
            const found = []
            for (let i = 0; i < colours.count; ++i)
                found.push(findChild(colours.itemAt(i), "swatch"))
            return found
        }

        function test_styleImagesLoad() {
            for (let i = 0; i < colours.count; ++i) {
                const column = colours.itemAt(i)
                for (let j = 0; j < column.children.length; ++j) {
                    const button = column.children[j]
                    compare(button.background.status, Image.Ready, button.text + " of colour " + column.modelData)
                }
            }
            for (const name of ["checkOn", "checkOff", "checkDisabled"]) {
                const box = findChild(buttons, name)
                compare(box.indicator.status, Image.Ready, name)
            }
            for (const box of [requiredBox, requiredEditable, disabledBox]) {
                compare(box.background.status, Image.Ready)
                compare(box.indicator.status, Image.Ready)
            }
        }

        // Hue ranges of the colour families (0 to 1).
        function test_buttonColours_data() {
            return [
                { tag: "green", index: 1, from: 0.38, to: 0.5 },
                { tag: "orange", index: 2, from: 0.07, to: 0.14 },
                { tag: "red", index: 3, from: 0.0, to: 0.05 },
            ]
        }

        function test_buttonColours(data) {
            const swatch = swatches()[data.index]
            PageScreenshot.waitForRendering(swatch)
            const centre = pixelOf(swatch, swatch.width / 2, swatch.height / 2)
            verify(centre.hslSaturation > 0.3, "saturation " + centre.hslSaturation)
            verify(centre.hslHue >= data.from && centre.hslHue <= data.to, "hue " + centre.hslHue)
        }

        function test_requiredFrameIsRed() {
            PageScreenshot.waitForRendering(requiredBox)
            const edge = pixelOf(requiredBox, 0, requiredBox.height / 2)
            verify(edge.r > 0.7 && edge.g < 0.4 && edge.b < 0.4, "edge " + edge)
            const plainEdge = pixelOf(plainBox, 0, plainBox.height / 2)
            verify(!(plainEdge.r > 0.7 && plainEdge.g < 0.4), "plain edge " + plainEdge)
        }

        function test_groupBoxFolds() {
            const open = group.height
            group.expanded = false
            verify(group.height < open)
            compare(group.contentChildren[0].visible, false)
            group.expanded = true
            compare(group.height, open)
        }

        function test_screenshots() {
            PageScreenshot.waitForRendering(root)
            verify(PageScreenshot.save(root, "buttons-and-boxes") !== "")
        }
    }
}
