import QtQuick
import QtQuick.Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as Table

// The photos view over a claim's photos on the stand-in: read-only records add,
// capture, delete and take drops no more; Enter without a current photo does nothing.
Item {
    id: root

    width: 900
    height: 600

    // The record page's editor model, which the view reads by name.
    QtObject {
        id: editModel

        property bool viewEnabled: true
        property string itemId: "31"
    }

    Component {
        id: viewComponent

        Table.PhotosTableView {
            anchors.fill: parent
            buttonCaptureVisible: true
            viewerSource: Qt.resolvedUrl("FakeFileViewer.qml")
            cameraSource: Qt.resolvedUrl("FakeCameraPage.qml")
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "PhotosTableView"
        when: windowShown

        property QtObject photos: null

        function initTestCase() {
            if (!TableViews.ready())
                return
            photos = TableViews.claimPhotos()
            const added = createTemporaryObject(spyComponent, root, { target: photos, signalName: "fileAdded" })
            photos.addPhoto("first.png", TableViews.picture())
            photos.addPhoto("second.jpg", TableViews.picture(true))
            added.wait(10000)
            if (added.count < 2)
                added.wait(10000)
        }

        function init() {
            editModel.viewEnabled = true
            if (!photos)
                skip("stand-in not running")
        }

        function createView(properties) {
            const view = createTemporaryObject(viewComponent, root, Object.assign({ tableModel: photos }, properties || {}))
            const loaded = createTemporaryObject(spyComponent, root, { target: photos, signalName: "rowsLoaded" })
            view.load()
            loaded.wait(10000)
            tryVerify(function() { return view.table.count >= 2 })
            return view
        }

        function test_readOnly_data() {
            return [ { tag: "editable", readOnly: false }, { tag: "read-only", readOnly: true } ]
        }

        function test_readOnly(data) {
            const view = createView({ readOnly: data.readOnly })
            view.table.currentIndex = 0
            compare(findChild(view, "addPhoto").enabled, !data.readOnly)
            compare(findChild(view, "deletePhoto").enabled, !data.readOnly)
            compare(findChild(view, "photosDropArea").dragAccepted, !data.readOnly)
            // Viewing and downloading stay.
            verify(findChild(view, "viewPhoto").enabled)
            verify(findChild(view, "downloadPhoto").enabled)
            // This machine has no camera.
            verify(!findChild(view, "capturePhoto").visible)
        }

        function test_enterViews() {
            const view = createView()
            view.clearSelection()
            view.table.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(!findChild(view, "viewPhoto").enabled)
            compare(findViewer(), null)
            view.table.currentIndex = 1
            keyClick(Qt.Key_Return)
            // The viewer is made on first use, in the window's overlay.
            const viewer = findViewer()
            verify(viewer !== null)
            compare(viewer.views, 1)
            verify(viewer.viewerController.isPhoto)
            compare(viewer.viewerController.currentIndex, 1)
            compare(viewer.viewerController.path, photos.path)
            verify(viewer.enableEditing)
        }

        function findViewer() {
            return findChild(Overlay.overlay, "fakeViewer")
        }

        function test_viewNeedsTheRecordsView() {
            const view = createView()
            view.table.currentIndex = 0
            verify(findChild(view, "viewPhoto").enabled)
            editModel.viewEnabled = false
            verify(!findChild(view, "viewPhoto").enabled)
        }

        // A current photo past the count is dropped; View, Download and Delete follow.
        function test_currentPastTheCount() {
            const view = createView()
            view.table.currentIndex = view.table.count - 1
            verify(findChild(view, "deletePhoto").enabled)
            const loaded = createTemporaryObject(spyComponent, root, { target: photos, signalName: "rowsLoaded" })
            photos.limitCount = 1
            view.load()
            loaded.wait(10000)
            compare(view.table.currentIndex, -1)
            verify(!findChild(view, "deletePhoto").enabled)
            verify(!findChild(view, "downloadPhoto").enabled)
            photos.limitCount = 25
        }

        function test_cells() {
            const view = createView()
            view.table.currentIndex = 0
            const cell = view.table.itemAtIndex(0)
            compare(String(cell.color), "#0d98da")
            compare(String(view.table.itemAtIndex(1).color), "#ffffff")
            compare([cell.width, cell.height], [105, 105])
            verify(!findChild(cell, "commentBox").visible)
            PageScreenshot.waitForRendering(view)
            verify(PageScreenshot.save(view, "photos-view") !== "")
        }
    }
}
