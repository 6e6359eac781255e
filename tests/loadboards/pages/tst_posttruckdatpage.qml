import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.utils 1.0

// The DAT truck posting editor as the truck page and the planning board open it:
// the editor frame "post_truck_dat" in a popup of 600 by 500, loaded by
// prepareAndLoad, against the stand-in as the demo dispatcher. A new posting and a
// posted truck, the locks, the field limits, Refresh after an edit, the ZIP flag,
// a posting made from the page and the delete through its question.
Item {
    id: root

    width: 1000
    height: 800

    Component {
        id: signalSpy

        SignalSpy {}
    }

    Component {
        id: postingPopup

        Controls.Popup {
            readonly property Item editor: frameLoader.item
            property string lastPostingId: "unset"

            function openFor(truckId, companyId, postingId) {
                open()
                editor.editModel.postingIdChanged.connect(id => lastPostingId = id)
                editor.editModel.forceClose.connect(close)
                editor.close.connect(close)
                editor.editModel.prepareAndLoad(truckId, companyId, postingId)
            }

            parent: Controls.Overlay.overlay
            anchors.centerIn: parent
            width: 600
            height: 500
            modal: true
            closePolicy: Controls.Popup.NoAutoClose
            padding: 0

            contentItem: Loader {
                id: frameLoader

                Component.onCompleted: setSource("qrc:/qml/EditViewPage.qml", {name: "post_truck_dat", refreshEnabled: false})
            }
        }
    }

    TestCase {
        name: "PostTruckDatPage"
        when: windowShown

        // The demo dispatcher's rights: trucks, load boards (view, book, post) among them.
        readonly property var dispatcherRights: [1, 5, 9, 21, 25, 26, 27, 29, 30, 31, 54, 55, 85, 86, 87, 180, 232, 233,
                                                 250, 251, 252]
        property var companyId
        property var postedTruck
        property var freeTruck

        function initTestCase() {
            verify(PageStandIn.ready)
            Config.setValue(Config.DateTimeFormat, "M/d/yyyy h:mm", 0, true)
            Config.setValue(Config.DateFormat, "M/d/yyyy", 0, true)
            PageStandIn.applyLoginConfig()
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, dispatcherRights))
            TestRights.set(1, dispatcherRights)
            companyId = String(PageStandIn.rows("load-boards/companies")[0].id)
            const trucks = PageStandIn.record("trucks/list?limit=50").items
            for (let i = 0; i < trucks.length; ++i) {
                const text = JSON.stringify(trucks[i].postingData || [])
                if (text.indexOf("DAT-") >= 0 && !postedTruck)
                    postedTruck = trucks[i]
                else if (text.indexOf("DAT-") < 0 && trucks[i].trailerId > 0 && !freeTruck)
                    freeTruck = trucks[i]
            }
            verify(postedTruck && freeTruck)
        }

        function cleanup() {
            PageStandIn.clearScripts()
        }

        function openPopup(truck, postingId) {
            const popup = createTemporaryObject(postingPopup, root)
            verify(popup !== null)
            popup.openFor(String(truck.id), companyId, postingId)
            verify(popup.editor && popup.editor.item, "the page loads in the frame")
            tryCompare(popup.editor.editModel, "processing", false, 10000)
            tryCompare(popup.editor.editModel, "loading", false, 10000)
            PageScreenshot.waitForRendering(popup.editor)
            return popup
        }

        function field(popup, name) {
            const found = findChild(popup.editor.item, name)
            verify(found !== null, name)
            return found
        }

        function typeInto(control, text) {
            control.forceActiveFocus()
            control.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of text)
                keyClick(key)
        }

        // Ticks the states of the codes as the box's rows do.
        function tick(states, codes) {
            for (let row = 0; row < states.rowCount(); ++row) {
                const index = states.index(row, 0)
                if (codes.indexOf(states.data[row].value) >= 0)
                    states.setData(index, true, 258)
            }
        }

        function test_newPostingIsOpen() {
            const popup = openPopup(freeTruck, "")
            const model = popup.editor.editModel
            compare(model.postingId, "")
            verify(!field(popup, "refreshButton").visible)
            verify(!field(popup, "postedRow").visible)
            verify(field(popup, "origin").enabled)
            verify(field(popup, "destination").enabled)
            verify(field(popup, "equipmentType").enabled)
            verify(!field(popup, "referenceId").isReadOnly)
            verify(!field(popup, "destinationZip").isReadOnly)
            // The truck's own defaults arrived.
            verify(model.equipmentType !== "")
            compare(field(popup, "referenceId").text, String(freeTruck.unitNumber).substring(0, 8))
            compare(field(popup, "commentsLabel").text, "Comments")
            PageScreenshot.save(popup.editor, "post-truck-new")
        }

        function test_postedTruckLocksLane() {
            const popup = openPopup(postedTruck, "DAT-7001")
            const model = popup.editor.editModel
            verify(field(popup, "refreshButton").visible)
            verify(field(popup, "postedRow").visible)
            verify(!field(popup, "origin").enabled)
            verify(!field(popup, "destination").enabled)
            verify(!field(popup, "equipmentType").enabled)
            verify(!field(popup, "states").enabled)
            verify(field(popup, "referenceId").isReadOnly)
            verify(field(popup, "destinationZip").isReadOnly)
            verify(model.isCommentMandatory)
            compare(field(popup, "commentsLabel").text, "Comments*")
            verify(field(popup, "postDate").text !== "")
            PageScreenshot.save(popup.editor, "post-truck-posted")

            // An edit disables Refresh with its hint; a save enables it again.
            const refresh = field(popup, "refreshButton")
            verify(refresh.buttonEnabled)
            typeInto(field(popup, "length"), "40")
            keyClick(Qt.Key_Tab)
            verify(!refresh.buttonEnabled)
            compare(refresh.toolTipText, "Please, save your changes!")
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(popup.editor, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            compare(PageStandIn.lastBody("load-boards/truck/update", "POST").updatingTruck.updatingTruckData.length, 40)
            tryVerify(() => refresh.buttonEnabled, 5000)
            saved.destroy()

            // Refresh asks the board and keeps the posting.
            const before = PageStandIn.requests("load-boards/truck/refresh", "POST")
            mouseClick(findChild(refresh, "innerButton"))
            tryCompare(model, "processing", false, 10000)
            compare(PageStandIn.requests("load-boards/truck/refresh", "POST"), before + 1)
            compare(model.postingId, "DAT-7001")
        }

        function test_limits_data() {
            return [
                {tag: "length 0", name: "length", text: "0", shown: "0", sent: false},
                {tag: "length emptied", name: "length", text: "", shown: "0", sent: false},
                // The third digit of 200 is refused as it is typed.
                {tag: "length 200", name: "length", text: "200", shown: "20", sent: true},
                {tag: "weight 0", name: "weight", text: "0", shown: "0", sent: false},
                {tag: "length 199", name: "length", text: "199", shown: "199", sent: true},
            ]
        }

        function test_limits(data) {
            const popup = openPopup(postedTruck, "DAT-7001")
            const before = PageStandIn.requests("load-boards/truck/update", "POST")
            typeInto(field(popup, "comments"), "x".repeat(75))
            compare(field(popup, "comments").text.length, 70)
            typeInto(field(popup, "referenceId"), "123456789")
            verify(field(popup, "referenceId").text.length <= 8)
            typeInto(field(popup, "comments"), "Team drivers")
            typeInto(field(popup, data.name), data.text)
            keyClick(Qt.Key_Tab)
            compare(field(popup, data.name).text, data.shown)
            const saved = signalSpy.createObject(root, {target: popup.editor.editModel, signalName: "saved"})
            mouseClick(findChild(popup.editor, "applyButton"))
            if (data.sent) {
                saved.wait(10000)
                compare(PageStandIn.requests("load-boards/truck/update", "POST"), before + 1)
            } else {
                wait(50)
                compare(PageStandIn.requests("load-boards/truck/update", "POST"), before)
                verify(!field(popup, data.name).acceptableInput)
            }
            saved.destroy()
        }

        function test_zipFlag() {
            // A new posting: a typed zip fills the destination.
            const popup = openPopup(freeTruck, "")
            const model = popup.editor.editModel
            const typed = field(popup, "destinationZip")
            compare(typed.loaded, true)
            typed.zipChanged()
            compare(typed.loaded, false)
            typed.city = "PLANO"
            typed.state = "TX"
            typed.valuesChanged()
            compare(model.destination, "PLANO, TX")
            compare(model.statesModel.displayText, "TX")
            popup.close()

            // A zip that arrives with the posting keeps the posting's destination.
            PageStandIn.script("POST", "load-boards/truck/get", [{status: 200, body: {errors: [], postedTrucks: [
                {postedTruckData: {comments: "Team", length: 48, weight: 40000, contactType: "Phone",
                                   origin: {city: "Dallas", state: "TX", zip: "75201"},
                                   destination: {placeInfo: {city: "Tulsa", state: "OK", zip: "74103"}}}}]}}])
            const posted = openPopup(postedTruck, "DAT-7001")
            const zip = field(posted, "destinationZip")
            compare(posted.editor.editModel.destinationZip, "74103")
            compare(zip.loaded, true)
            zip.city = "NORMAN"
            zip.state = "OK"
            zip.valuesChanged()
            compare(posted.editor.editModel.destination, "Tulsa")
        }

        function test_postAndDelete() {
            const popup = openPopup(freeTruck, "")
            const model = popup.editor.editModel
            // The lane as the pickers leave it: an origin and two states as the destination area.
            model.origin = "DALLAS, TX"
            tick(model.statesModel, ["TX", "OK"])
            tryCompare(field(popup, "destination"), "enabled", false)
            verify(!field(popup, "destinationZip").enabled)
            const saved = signalSpy.createObject(root, {target: model, signalName: "saved"})
            mouseClick(findChild(popup.editor, "applyButton"))
            saved.wait(10000)
            compare(saved.signalArguments[0][0], true, model.errorText())
            verify(model.postingId.startsWith("DAT-"))
            compare(popup.lastPostingId, model.postingId)
            tryVerify(() => field(popup, "refreshButton").visible)
            verify(!field(popup, "origin").enabled)
            verify(JSON.stringify(PageStandIn.record("trucks/" + freeTruck.id).postingData).indexOf(model.postingId) >= 0)
            PageScreenshot.waitForRendering(popup.editor)
            PageScreenshot.save(popup.editor, "post-truck-after-post")
            saved.destroy()

            // Delete asks first; Yes withdraws the posting and closes the popup.
            mouseClick(field(popup, "deleteButton"))
            const question = field(popup, "deleteDialog")
            tryCompare(question, "opened", true)
            compare(question.title, "Do you want to delete the selected truck?")
            PageScreenshot.waitForRendering(question.contentItem)
            question.accept()
            tryCompare(popup, "visible", false, 10000)
            compare(popup.lastPostingId, "")
            verify(JSON.stringify(PageStandIn.record("trucks/" + freeTruck.id).postingData || []).indexOf("DAT-") < 0)
        }
    }
}
