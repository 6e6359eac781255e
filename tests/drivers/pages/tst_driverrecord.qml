import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtTest
import tms.test 1.0
import tms.test.drivers 1.0
import tms.items 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// A driver editor made by the edit catalogue against the demo company: driver 1
// loads with its pay, document dates, groups, fuel cards and photo, and saves a new
// phone; a coordinator without the pay rights saves the same driver and the stored
// pay stays; saving the terminated driver who holds escrow asks first; a settlement
// downloads and its e-mail comes together.
Item {
    id: root

    property QtObject driver: null
    property string question: ""
    property var mail: ({asked: false, message: "", contacts: [], attachments: []})

    width: 900
    height: 560

    // The text of a choice list's row for a value; "(none)" for a value without a row.
    function choiceText(list, value) {
        const row = list.indexOfValue(value)
        const text = row < 0 ? "" : String(list.data(list.index(row, 0), Qt.UserRole + 1)).trim()
        return text === "" ? "(none)" : text
    }

    // The photo's bytes, or none while there is no driver or no photo.
    function photoBytes() {
        return driver && FileConverter.toBase64(driver.driverPhoto) !== "" ? driver.driverPhoto : new ArrayBuffer(0)
    }

    function dateText(date, fromDocuments) {
        if (!date || isNaN(date.getTime()))
            return "-"
        return Qt.formatDate(date, "MM/dd/yyyy") + (fromDocuments ? "  (from documents, locked)" : "")
    }

    Rectangle {
        id: page

        anchors.fill: parent
        color: "#f5f7fa"

        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 16

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 210
                spacing: 8

                Rectangle {
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 200
                    color: "white"
                    border.color: "#ccd1d9"

                    ImageItem {
                        id: photo

                        objectName: "photo"
                        anchors.centerIn: parent
                        usePredefinedSize: false
                        maxWidth: parent.width - 4
                        maxHeight: parent.height - 4
                        imageSource: root.photoBytes()
                    }
                }
                C.Label {
                    text: root.driver ? root.driver.firstName + " " + root.driver.lastName : ""
                    font.bold: true
                    font.pixelSize: 16
                }
                C.Label {
                    text: root.driver ? "Truck " + root.driver.truck + " / trailer " + root.driver.trailer : ""
                }
                C.Label {
                    text: root.driver ? "Coordinator: " + root.driver.coordinator : ""
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 10

                GridLayout {
                    columns: 2
                    columnSpacing: 14
                    rowSpacing: 4

                    C.Label { text: "Phone"; font.bold: true }
                    C.Label { objectName: "phone"; text: root.driver ? root.driver.phone : "" }
                    C.Label { text: "Pay"; font.bold: true }
                    C.Label {
                        objectName: "pay"
                        text: !root.driver ? "" : root.choiceText(root.driver.payMethodModel, root.driver.payMethod) + "  "
                              + (root.driver.payMethod === 2 ? root.driver.percent + " %"
                                                             : "$" + root.driver.payValue.toFixed(2))
                    }
                    C.Label { text: "SSN / tax form"; font.bold: true }
                    C.Label {
                        objectName: "ssn"
                        text: root.driver ? (root.driver.ssn === "" ? "(not shown)" : root.driver.ssn)
                                            + " / " + root.choiceText(root.driver.taxFormModel, root.driver.taxForm) : ""
                    }
                    C.Label { text: "Licence expires"; font.bold: true }
                    C.Label {
                        text: root.driver ? root.dateText(root.driver.licenseExpDate.date,
                                                          root.driver.licenseExpDateReadOnly) : ""
                    }
                    C.Label { text: "Medical card expires"; font.bold: true }
                    C.Label {
                        text: root.driver ? root.dateText(root.driver.medicalCardExpDate.date,
                                                          root.driver.medicalCardExpDateReadOnly) : ""
                    }
                    C.Label { text: "Last clearinghouse query"; font.bold: true }
                    C.Label {
                        objectName: "lastCQ"
                        text: root.driver ? root.dateText(root.driver.lastCQDate.date, root.driver.lastCQDateReadOnly) : ""
                    }
                    C.Label { text: "Last MVR"; font.bold: true }
                    C.Label {
                        text: root.driver ? root.dateText(root.driver.lastMvrDate.date, root.driver.lastMVRDateReadOnly) : ""
                    }
                    C.Label { text: "Last drug test"; font.bold: true }
                    C.Label {
                        text: root.driver ? root.dateText(root.driver.lastDrugTestDate, root.driver.lastDrugTestDateReadOnly) : ""
                    }
                    C.Label { text: "Hired / terminated"; font.bold: true }
                    C.Label {
                        text: root.driver ? root.dateText(root.driver.hireDate, false) + " / "
                                            + root.dateText(root.driver.terminationDate, false) : ""
                    }
                    C.Label { text: "Groups"; font.bold: true }
                    C.Label { objectName: "groups"; text: root.driver ? root.driver.groupModel.displayText : "" }
                    C.Label { text: "Fuel cards"; font.bold: true }
                    C.Label { objectName: "cards"; text: root.driver ? root.driver.fuelCardsModel.displayText : "" }
                    C.Label { text: "Escrow / advances"; font.bold: true }
                    C.Label {
                        text: root.driver ? (root.driver.totalEscrow || "-") + " / " + (root.driver.totalAdvance || "-") : ""
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 130
                    color: "white"
                    border.color: "#ccd1d9"
                    visible: root.mail.asked

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 4

                        C.Label { text: "E-mail of the settlement"; font.bold: true }
                        C.Label {
                            objectName: "mailTo"
                            text: "To: " + root.mail.contacts.join(", ")
                        }
                        C.Label {
                            text: "Message: " + (root.mail.message === "" ? "(no template)" : root.mail.message)
                        }
                        C.Label {
                            objectName: "mailAttachment"
                            text: "Attachment: " + root.mail.attachments.join(", ")
                        }
                    }
                }
            }
        }
    }

    Controls.Dialog {
        id: terminationDialog

        objectName: "terminationDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 420
        title: "Terminate the driver?"
        standardButtons: Controls.Dialog.Yes | Controls.Dialog.No

        contentItem: C.Label {
            text: root.question
            wrapMode: Text.Wrap
        }
        onAccepted: root.driver.saveModel()
        onRejected: root.driver.rejectSaving()
    }

    Connections {
        target: root.driver
        ignoreUnknownSignals: true

        function onOpenTerminationConfDialog(driverName, escrow) {
            root.question = driverName + " still holds " + escrow + " of escrow. Terminate anyway?"
            terminationDialog.open()
        }
        function onAddEmailMessage(message) {
            root.mail = {asked: true, message: message, contacts: root.mail.contacts,
                         attachments: root.mail.attachments}
        }
        function onAddContact(email, name) {
            root.mail = {asked: true, message: root.mail.message,
                         contacts: root.mail.contacts.concat([name + " <" + email + ">"]),
                         attachments: root.mail.attachments}
        }
        function onAddUrl(name, url, size) {
            root.mail = {asked: true, message: root.mail.message, contacts: root.mail.contacts,
                         attachments: root.mail.attachments.concat([name + " (" + size + " bytes, " + url + ")"])}
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "DriverRecord"
        when: windowShown

        readonly property int driverView: 1
        readonly property int driverEdit: 3
        readonly property int driverGroupView: 106
        readonly property int fuelCardsView: 228
        readonly property int transpondersView: 262

        function openDriver(id) {
            root.mail = {asked: false, message: "", contacts: [], attachments: []}
            root.driver = EditFactory.model("drivers", root)
            verify(root.driver !== null)
            const loaded = signalSpy.createObject(root, {target: root.driver, signalName: "loaded"})
            root.driver.load(id)
            loaded.wait(5000)
            tryCompare(root.driver, "loading", false, 5000)
            compare(root.driver.errorText(), "")
        }

        function save() {
            const saved = signalSpy.createObject(root, {target: root.driver, signalName: "saved"})
            root.driver.save()
            saved.wait(5000)
            return saved.signalArguments[0][0]
        }

        function init() {
            verify(PageStandIn.ready)
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
        }

        function cleanup() {
            terminationDialog.close()
            root.driver = null
        }

        // The demo's terminated driver who still holds escrow.
        function escrowDriver() {
            for (let id = 1; id <= 40; ++id) {
                const record = PageStandIn.record("drivers/" + id)
                if (record.terminationDate && PageStandIn.record("drivers/" + id + "/charges/totals").totalEscrow > 0)
                    return String(id)
            }
            return ""
        }

        function test_1_loadAndSave() {
            openDriver("1")
            verify(root.driver.firstName !== "")
            compare(root.driver.phone, PageStandIn.record("drivers/1").phoneNumber)
            verify(root.driver.ssn !== "")
            verify(root.driver.groupModel.displayText !== "")
            verify(root.driver.fuelCardsModel.displayText !== "")
            verify(root.driver.truck !== "")
            // The later of the two clearinghouse queries on file wins and locks the date.
            verify(root.driver.lastCQDateReadOnly)
            verify(!root.driver.licenseExpDateReadOnly)
            compare(Qt.formatDate(root.driver.licenseExpDate.date, "yyyy-MM-dd"),
                    PageStandIn.record("drivers/1").licenseExpirationDate)
            const extra = PageStandIn.record("drivers/1?extraData=true").extraData
            compare(Qt.formatDate(root.driver.lastCQDate.date, "yyyy-MM-dd"), extra.annualCQIssuedDateFromDocs)
            tryVerify(() => FileConverter.toBase64(root.driver.driverPhoto) !== "", 5000)
            tryVerify(() => photo.width > 100, 5000)

            root.driver.phone = "555-0142"
            root.driver.payMethod = 1
            root.driver.payValue = 0.62
            wait(50)
            PageScreenshot.save(page, "driver-record-loaded")
            compare(save(), true, root.driver.errorText())
            const body = PageStandIn.lastBody("drivers/1", "PUT")
            compare(body.phoneNumber, "555-0142")
            compare(body.payMethod, "Miles")
            verify(!body.hasOwnProperty("lastCQDate"))
            const stored = PageStandIn.record("drivers/1")
            compare(stored.phoneNumber, "555-0142")
            compare(stored.payMethod, "Miles")
            compare(stored.payValue, 0.62)
        }

        function test_2_coordinatorKeepsThePay() {
            const before = PageStandIn.record("drivers/1")
            verify(before.ssn !== undefined && before.ssn !== "")
            // A coordinator who keeps drivers but may not see their pay.
            verify(PageStandIn.signInAs("office@northwind.example", 1,
                                        [driverView, driverEdit, driverGroupView, fuelCardsView,
                                         transpondersView]))
            openDriver("1")
            compare(root.driver.ssn, "")
            compare(root.driver.payValue, 0)
            root.driver.phone = "555-0143"
            wait(50)
            PageScreenshot.save(page, "driver-record-coordinator")
            compare(save(), true, root.driver.errorText())
            const body = PageStandIn.lastBody("drivers/1", "PUT")
            compare(body.phoneNumber, "555-0143")
            for (const key of ["ssn", "payMethod", "payValue", "taxForm", "payToId"])
                verify(!body.hasOwnProperty(key), key)
            const after = PageStandIn.record("drivers/1")
            compare(after.phoneNumber, "555-0143")
            for (const key of ["ssn", "payMethod", "payValue", "payValue2", "taxForm", "payToId", "payToOwnerId"])
                compare(after[key], before[key], key)
        }

        function test_3_escrowQuestion() {
            const id = escrowDriver()
            verify(id !== "", "no terminated driver with escrow in the demo")
            openDriver(id)
            verify(!isNaN(root.driver.terminationDate.getTime()))
            // The charges tab shows the escrow and advance totals.
            root.driver.chargesModel.select()
            tryCompare(root.driver, "totalEscrow", "$250.00", 5000)
            const puts = PageStandIn.requests("drivers/" + id, "PUT")
            const saved = signalSpy.createObject(root, {target: root.driver, signalName: "saved"})

            // Declined: nothing is sent.
            root.driver.save()
            tryCompare(terminationDialog, "opened", true, 5000)
            verify(root.question.indexOf("$250.00") >= 0, root.question)
            verify(root.question.indexOf(root.driver.firstName + " " + root.driver.lastName) === 0, root.question)
            PageScreenshot.save(terminationDialog.contentItem.parent, "driver-record-escrow-question")
            terminationDialog.reject()
            saved.wait(5000)
            compare(saved.signalArguments[0][0], false)
            compare(PageStandIn.requests("drivers/" + id, "PUT"), puts)

            // Confirmed: the record goes.
            root.driver.save()
            tryCompare(terminationDialog, "opened", true, 5000)
            terminationDialog.accept()
            tryCompare(saved, "count", 2, 5000)
            compare(saved.signalArguments[1][0], true, root.driver.errorText())
            compare(PageStandIn.requests("drivers/" + id, "PUT"), puts + 1)
        }

        function test_4_settlementDownloadAndEmail() {
            const settlements = PageStandIn.record("settlements/list?limit=100").items
            verify(settlements && settlements.length > 0)
            let settlement = null
            for (const row of settlements) {
                if (row.driverId > 0) {
                    settlement = row
                    break
                }
            }
            verify(settlement !== null, "no driver settlement in the demo")
            openDriver(String(settlement.driverId))

            const target = DriverPageFixture.temporaryPath("settlement-" + settlement.id + ".pdf")
            root.driver.downloadSettlement(String(settlement.id), target)
            tryVerify(() => DriverPageFixture.fileStart(target, 5) === "%PDF-", 5000)

            root.driver.sendSettlement(String(settlement.id), 0)
            verify(root.driver.waitForFile)
            tryCompare(root.driver, "waitForFile", false, 5000)
            compare(root.mail.contacts, [root.driver.firstName + " " + root.driver.lastName
                                         + " <" + root.driver.email + ">"])
            compare(root.mail.attachments.length, 1)
            verify(root.mail.attachments[0].indexOf("Settlement_" + settlement.id + ".pdf") === 0,
                   root.mail.attachments[0])
            verify(root.mail.attachments[0].indexOf("settlements/" + settlement.id + "/file") > 0)
            verify(root.mail.attachments[0].indexOf("(0 bytes") < 0, root.mail.attachments[0])
            wait(50)
            PageScreenshot.save(page, "driver-record-settlement-email")
        }
    }
}
