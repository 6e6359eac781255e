import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import tms.utils 1.0

// The signature pad on its own, and the vehicle and multi-point inspection pages
// in the editor window against the stand-in: an Outbound inspection, a linked and
// an unlinked Inbound one, signing, the pictures of both halves with their shared
// selection, and the multi-point window.
Item {
    id: root

    width: 1000
    height: 900

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")
    property Component signPage: Qt.createComponent("qrc:/qml/pages/shop/SignPage.qml")

    Component {
        id: signalSpy

        SignalSpy {
        }
    }

    Item {
        id: pad

        width: 400
        height: 300
    }

    TestCase {
        name: "VehicleInspectionPages"
        when: windowShown

        function init() {
            TestRights.set(4, [])
            failOnWarning(/.*/)
        }

        function openEditor(name, id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: name, title: "Inspection", width: 810,
                                                   height: 900})
            verify(page !== null)
            verify(page.item !== null)
            page.load(id, false)
            tryCompare(page.editModel, "loading", false)
            return page
        }

        function child(page, name) {
            const found = findChild(page.item, name)
            verify(found !== null, name)
            return found
        }

        function showTab(page, row) {
            page.item.tabPanel.currentIndex = row
            page.item.tabPanelModel.click(row)
        }

        // The demo's linked pair: the Outbound inspection, then the Inbound one.
        function demoPair() {
            const items = PageStandIn.record("vehicle-inspections/list?fields=id,type,outboundInspectionId&sort=id").items
            verify(items.length >= 2)
            compare(items[1].outboundInspectionId, items[0].id)
            return [String(items[0].id), String(items[1].id)]
        }

        function alpha(canvas, x, y) {
            return canvas.getContext("2d").getImageData(x, y, 1, 1).data[3]
        }

        function test_signPad() {
            verify(signPage.status === Component.Ready, signPage.errorString())
            const page = createTemporaryObject(signPage, pad)
            const spy = createTemporaryObject(signalSpy, root, {target: page, signalName: "signed"})
            const canvas = findChild(page, "signCanvas")
            const sign = findChild(page, "signButton")
            PageScreenshot.waitForRendering(page)
            compare(canvas.width, 400)

            // A click without a drag draws nothing.
            mouseClick(canvas, 50, 50)
            PageScreenshot.waitForRendering(page)
            compare(sign.enabled, false)
            compare(alpha(canvas, 50, 50), 0)

            mousePress(canvas, 40, 60)
            mouseMove(canvas, 120, 80)
            mouseMove(canvas, 200, 60)
            mouseRelease(canvas, 200, 60)
            tryCompare(sign, "enabled", true)
            // The surface paints once per frame up to the pointer: the stroke's end is drawn.
            tryVerify(function() { return alpha(canvas, 200, 60) > 0 })
            // Nothing drawn stays transparent.
            compare(alpha(canvas, 5, 5), 0)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "sign-pad-drawn")

            // Hiding and showing keeps the drawing but waits for a new stroke.
            page.visible = false
            page.visible = true
            compare(sign.enabled, false)
            verify(alpha(canvas, 200, 60) > 0)
            mousePress(canvas, 200, 60)
            mouseMove(canvas, 260, 120)
            mouseRelease(canvas, 260, 120)
            tryCompare(sign, "enabled", true)

            mouseClick(sign)
            compare(spy.count, 1)
            const url = String(spy.signalArguments[0][0])
            verify(url.startsWith("data:image/png;base64,"), url.substring(0, 40))
            const image = Qt.createQmlObject("import QtQuick; Image {}", root)
            image.source = url
            tryCompare(image, "status", Image.Ready)
            compare(image.sourceSize.width, canvas.width)
            compare(image.sourceSize.height, canvas.height)
            image.destroy()

            // Clear empties the surface.
            mouseClick(findChild(page, "clearButton"))
            compare(sign.enabled, false)
            tryCompare(canvas.getContext("2d").getImageData(120, 80, 1, 1).data, "3", 0)
        }

        // A new inspection has no type: the box shows none, and picking its first
        // row (Outbound) sets it, so the record is not saved without a type.
        function test_newInspectionType() {
            verify(PageStandIn.ready)
            const page = openEditor("vehicle_inspections", "")
            const model = page.editModel
            compare(model.type, VehicleInspectionStatus.None)
            const type = child(page, "type")
            compare(type.displayText, "")
            type.activated(0)
            compare(model.type, VehicleInspectionStatus.Outbound)
            compare(type.displayText, "Outbound")
        }

        function test_outboundInspection() {
            verify(PageStandIn.ready)
            const ids = demoPair()
            const page = openEditor("vehicle_inspections", ids[0])
            const model = page.editModel
            compare(page.item.analyticsName, "Vehicle Inspection")
            compare(model.type, VehicleInspectionStatus.Outbound)
            compare(model.inboundId, ids[1])
            compare(page.item.showOutbound, false)
            compare(child(page, "checksGrid").columns, 3)
            compare(child(page, "outboundCaption").visible, false)
            compare(child(page, "miles2").visible, false)
            compare(child(page, "truck").readOnly, false)
            compare(child(page, "outboundInspection").enabled, false)
            // Used by an Inbound inspection: the type stays; hovering says why.
            const type = child(page, "type")
            compare(type.enabled, false)
            const tip = child(page, "typeToolTip")
            compare(tip.visible, false)
            mouseMove(child(page, "typeHover"), 10, 10)
            tryCompare(tip, "visible", true)
            compare(tip.text, "Vehicle inspection is currently used in Inbound Vehicle Inspection. (Inbound Vehicle Inspection ID = "
                    + ids[1] + ")")
            mouseMove(page, 1, 1)
            tryCompare(tip, "visible", false)
            // Saved and unchanged: ready to sign.
            const sign = findChild(child(page, "sign"), "innerButton")
            compare(sign.enabled, true)
            tryCompare(page.item.tabPanelModel.data[1], "counter", 1)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vehicle-inspection-outbound")

            showTab(page, 1)
            tryVerify(function() { return page.editModel.photosOutboundModel.rowCount() === 1 })
            const outbound = child(page, "outboundPhotos")
            compare(findChild(outbound, "addPhoto").visible, true)
            compare(child(page, "inboundPhotos").visible, false)
            compare(child(page, "outboundPhotosCaption").visible, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vehicle-inspection-outbound-pictures")
        }

        function test_linkedInbound() {
            verify(PageStandIn.ready)
            const ids = demoPair()
            const outboundRecord = PageStandIn.record("vehicle-inspections/" + ids[0])
            const page = openEditor("vehicle_inspections", ids[1])
            const model = page.editModel
            tryCompare(model, "miles2", Number(outboundRecord.miles))
            compare(model.truckId, String(outboundRecord.truckId))
            compare(page.item.showOutbound, true)
            compare(child(page, "checksGrid").columns, 5)
            compare(child(page, "outboundCaption").visible, true)
            compare(child(page, "inboundCaption").visible, true)
            compare(child(page, "miles2").visible, true)
            compare(child(page, "miles2").text, String(outboundRecord.miles))
            compare(child(page, "tiresComment").text, "Front left worn")
            compare(child(page, "tires2").checked, true)
            compare(child(page, "tires").checked, false)
            compare(child(page, "oilLevel2").enabled, false)
            compare(child(page, "truck").readOnly, true)
            compare(child(page, "driver").readOnly, true)
            compare(child(page, "outboundInspection").enabled, true)
            compare(child(page, "type").enabled, true)
            // Both halves' photos count on the tab.
            tryCompare(page.item.tabPanelModel.data[1], "counter", 2)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vehicle-inspection-linked-inbound")

            showTab(page, 1)
            tryVerify(function() { return model.photosOutboundModel.rowCount() === 1 })
            tryVerify(function() { return model.photosInboundModel.rowCount() === 1 })
            const outbound = child(page, "outboundPhotos")
            const inbound = child(page, "inboundPhotos")
            compare(child(page, "outboundPhotosCaption").visible, true)
            compare(findChild(outbound, "addPhoto").visible, false)
            compare(findChild(outbound, "deletePhoto") === null || !findChild(outbound, "deletePhoto").visible, true)
            compare(findChild(inbound, "addPhoto").visible, true)
            // One selection across both grids.
            PageScreenshot.waitForRendering(page)
            mouseClick(findChild(outbound, "photoSquare"))
            compare(outbound.table.currentIndex, 0)
            mouseClick(findChild(inbound, "photoSquare"))
            compare(inbound.table.currentIndex, 0)
            compare(outbound.table.currentIndex, -1)
            compare(child(page, "downloadPhoto").enabled, true)
            // The outbound comments of an Inbound inspection cannot be changed.
            mouseClick(findChild(outbound, "photoSquare"))
            compare(child(page, "commentDialog").readOnly, true)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vehicle-inspection-linked-pictures")

            showTab(page, 2)
            tryVerify(function() { return findChild(page.item, "inboundFiles") !== null })
            tryVerify(function() { return findChild(page.item, "outboundFiles") !== null })
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vehicle-inspection-linked-files")
        }

        function test_unlinkedInbound() {
            verify(PageStandIn.ready)
            const id = PageStandIn.create("vehicle-inspections", {type: "Inbound", miles: 12})
            verify(id > 0)
            const page = openEditor("vehicle_inspections", String(id))
            compare(page.item.showOutbound, false)
            compare(child(page, "checksGrid").columns, 5)
            compare(child(page, "outboundInspection").enabled, true)
            compare(child(page, "outboundInspection").mandatory, true)
            showTab(page, 1)
            tryVerify(function() { return findChild(page.item, "inboundPhotos") !== null })
            compare(child(page, "outboundPhotosCaption").visible, false)
            compare(child(page, "inboundPhotosCaption").visible, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "vehicle-inspection-unlinked-inbound")
        }

        function test_multipointWindow() {
            verify(PageStandIn.ready)
            WindowFactory.mainWindow = root
            const items = PageStandIn.record("multipoint-inspections/list?fields=id,workOrderId&sort=id").items
            verify(items.length > 0)
            const window = WindowFactory.editViewWindow("multipoint_inspections", String(items[0].id))
            verify(window !== null)
            compare(window.minimumWidth, 700)
            compare(window.minimumHeight, 670)
            const page = window.page
            tryCompare(page.editModel, "loading", false)
            compare(page.item.analyticsName, "Multi-Point Vehicle Inspection")
            compare(page.editModel.workOrderId, String(items[0].workOrderId))
            compare(findChild(page.item, "workOrder").text, String(items[0].workOrderId))
            compare(findChild(page.item, "steerTiresThreadRh").maximumLength, 8)
            compare(findChild(page.item, "glassComment").maximumLength, 20)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "multipoint-inspection")
            page.item.tabPanel.currentIndex = 1
            page.item.tabPanelModel.click(1)
            tryVerify(function() { return findChild(page.item, "addPhoto") !== null })
            window.destroy()
            WindowFactory.windowsList = []
        }
    }
}
