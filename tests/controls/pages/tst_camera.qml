import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components" as C

// The camera page's round buttons and the page itself on a machine without a
// camera, as CI has none.
Item {
    id: root

    width: 640
    height: 480

    Component {
        id: buttonComponent

        C.CameraButton {
            icon.name: "photo"
        }
    }

    Component {
        id: pageComponent

        Loader {
            width: root.width
            height: root.height
            source: "qrc:/qml/pages/scanner/CameraPage.qml"
        }
    }

    SignalSpy {
        id: clicks

        signalName: "clicked"
    }

    TestCase {
        name: "CameraButton"
        when: windowShown

        function button(properties) {
            const made = createTemporaryObject(buttonComponent, root, properties)
            verify(made)
            clicks.target = made
            clicks.clear()
            return made
        }

        function test_look_data() {
            return [
                { tag: "highlighted, enabled", highlighted: true, enabled: true, color: "#4fc1e9", opacity: 1 },
                { tag: "highlighted, disabled", highlighted: true, enabled: false, color: "#aab2bd", opacity: 0.5 },
                { tag: "plain, enabled", highlighted: false, enabled: true, color: "#aab2bd", opacity: 1 },
                { tag: "plain, disabled", highlighted: false, enabled: false, color: "#aab2bd", opacity: 0.5 }
            ]
        }

        function test_look(data) {
            const made = button({ highlighted: data.highlighted, enabled: data.enabled })
            verify(made.width >= 60 && made.height >= 60)
            compare(made.background.radius, made.width / 2)
            verify(Qt.colorEqual(made.background.color, data.color), String(made.background.color))
            compare(made.background.opacity, data.opacity)
        }

        // A click fades the circle to 0.75 and back to 1.
        function test_clickFades() {
            const made = button({ highlighted: true })
            mouseClick(made)
            compare(clicks.count, 1)
            tryVerify(function() { return made.background.opacity < 0.9 }, 1000)
            tryCompare(made.background, "opacity", 1, 2000)
        }

        function fadeOf(made) {
            const resources = made.background.resources
            for (let i = 0; i < resources.length; ++i) {
                if (resources[i].objectName === "clickFade")
                    return resources[i]
            }
            return null
        }

        // A new click starts the fade again from the beginning, even one held
        // half-way (a plain start would leave it held).
        function test_newClickRestartsTheFade() {
            const made = button({ highlighted: true })
            const fade = fadeOf(made)
            verify(fade)
            mouseClick(made)
            verify(fade.running)
            tryVerify(function() { return made.background.opacity < 0.95 }, 1000)
            fade.pause()
            mouseClick(made)
            verify(fade.running)
            verify(!fade.paused)
            tryCompare(made.background, "opacity", 1, 2000)
            compare(clicks.count, 2)
        }

        function test_disabledClickHasNoFade() {
            const made = button({ highlighted: true, enabled: false })
            mouseClick(made)
            wait(250)
            compare(clicks.count, 0)
            compare(made.background.opacity, 0.5)
        }

        // The cursor area takes no press: the button is pressed and clicked.
        function test_pressReachesTheButton() {
            const made = button({})
            mousePress(made)
            verify(made.pressed)
            mouseRelease(made)
            verify(!made.pressed)
            compare(clicks.count, 1)
        }
    }

    TestCase {
        name: "CameraPage"
        when: windowShown

        function findButton(page, name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        function test_buttonsWithoutACamera() {
            // The page and its items load without a warning of their own.
            failOnWarning(/CameraPage\.qml|CameraButton\.qml|ImageItem/)
            const loader = createTemporaryObject(pageComponent, root)
            tryCompare(loader, "status", Loader.Ready)
            const page = loader.item
            const names = ["cameraConfig", "takePhoto", "retakePhoto", "savePhoto"]
            const icons = ["config", "photo", "refresh", "save_photo"]
            for (let i = 0; i < names.length; ++i) {
                const b = findButton(page, names[i])
                verify(b.visible, names[i])
                verify(b.width >= 60 && b.height >= 60, names[i])
                compare(b.icon.name, icons[i])
            }
            verify(findButton(page, "takePhoto").highlighted)
            verify(findButton(page, "savePhoto").highlighted)
            verify(!findButton(page, "retakePhoto").highlighted)
            verify(!findButton(page, "cameraConfig").highlighted)

            // Capturing without a camera: nothing can be taken, chosen or saved.
            compare(page.state, "capturing")
            for (let name of names)
                verify(!findButton(page, name).enabled, name)
            verify(findChild(page, "cameraPreview").visible)
            verify(PageScreenshot.save(page, "camera-page") !== "")

            // Previewing: only going back works until a photo is there.
            page.state = "previewing"
            verify(findButton(page, "retakePhoto").enabled)
            verify(!findButton(page, "savePhoto").enabled)
            verify(!findButton(page, "takePhoto").enabled)
            verify(!findButton(page, "cameraConfig").enabled)
            verify(findChild(page, "photoPreview").visible)
            mouseClick(findButton(page, "retakePhoto"))
            compare(page.state, "capturing")
        }

        function test_buttonLooks() {
            const row = createTemporaryObject(looks, root)
            verify(row)
            PageScreenshot.waitForRendering(row)
            verify(PageScreenshot.save(row, "camera-buttons") !== "")
        }
    }

    Component {
        id: looks

        Row {
            spacing: 20
            padding: 20

            Repeater {
                model: [
                    { icon: "config", highlighted: false, enabled: true },
                    { icon: "photo", highlighted: true, enabled: true },
                    { icon: "refresh", highlighted: false, enabled: false },
                    { icon: "save_photo", highlighted: true, enabled: false },
                    { icon: "save_photo", highlighted: true, enabled: true }
                ]

                C.CameraButton {
                    required property var modelData

                    icon.name: modelData.icon
                    highlighted: modelData.highlighted
                    enabled: modelData.enabled
                }
            }
        }
    }
}
