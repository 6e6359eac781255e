import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import tms.enums 1.0

// The service, toll and API key editor pages in the editor window against the
// stand-in: the rows each kind of account shows, the Account SID rule, the UUID
// fields, the company map key that makes an account's own key optional, the
// toll account's account number and earliest start, and the key field.
Item {
    id: root

    width: 720
    height: 480

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "ServiceAccountPages"
        when: windowShown

        readonly property var serviceFields: ["login", "password", "accountSid", "phone", "inspectionsFeedUuid",
            "workOrderFeedUuid", "partnerMacropointId", "mapsProvider", "mapsRoutingType", "mapsAvoidHighways",
            "mapsHighwayOnly", "mapsAvoidTolls", "mapsCloseBorders"]
        readonly property var tollFields: ["login", "password", "clientId", "apiKey", "accountNumber"]

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            verify(frame.status === Component.Ready, frame.errorString())
        }

        function init() {
            TestRights.set(4, [])
            PageStandIn.setServerValue(Config.MapKey, "")
            PageStandIn.setServerValue(Config.MapProvider, "google")
        }

        function cleanupTestCase() {
            PageStandIn.applyLoginConfig()
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function openEditor(name, id) {
            const window = createTemporaryObject(frame, root, {name: name, width: root.width, height: root.height})
            verify(window !== null && window.item !== null)
            const loaded = signalSpy.createObject(root, {target: window.editModel, signalName: "loaded"})
            window.load(id)
            loaded.wait(10000)
            tryCompare(window.editModel, "loading", false)
            return window
        }

        function shown(window, names) {
            return names.filter(function(name) { return field(window.item, name).visible })
        }

        // The caption beside a control: the grid child just before it.
        function caption(window, name) {
            const control = field(window.item, name)
            const children = control.parent.children
            for (let i = 1; i < children.length; ++i) {
                if (children[i] === control)
                    return children[i - 1].text
            }
            return undefined
        }

        function typeInto(window, item, text) {
            PageScreenshot.waitForRendering(window)
            item.forceActiveFocus()
            item.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        function test_serviceRows_data() {
            return [
                {tag: "none", type: ServiceProvider.None, fields: [], saves: false},
                {tag: "maps google", type: ServiceProvider.Maps, provider: "google",
                    fields: ["password", "mapsProvider", "mapsAvoidHighways", "mapsAvoidTolls"], saves: false},
                {tag: "maps trimble", type: ServiceProvider.Maps, provider: "trimble",
                    fields: ["password", "mapsProvider", "mapsRoutingType", "mapsHighwayOnly", "mapsAvoidTolls",
                             "mapsCloseBorders"], saves: false},
                {tag: "twilio", type: ServiceProvider.Twilio,
                    fields: ["login", "password", "accountSid", "phone"], saves: false},
                {tag: "fourkites", type: ServiceProvider.Fourkites, fields: ["password"], saves: false},
                {tag: "driveroo", type: ServiceProvider.Driveroo,
                    fields: ["inspectionsFeedUuid", "workOrderFeedUuid"], saves: true},
                {tag: "macropoint", type: ServiceProvider.Macropoint,
                    fields: ["login", "password", "partnerMacropointId"], saves: false}
            ]
        }

        // Only the rows of the chosen type; a new account's type box is enabled.
        function test_serviceRows(data) {
            if (data.provider)
                PageStandIn.setServerValue(Config.MapProvider, data.provider)
            const window = openEditor("service_providers", 0)
            const model = window.editModel
            verify(field(window.item, "active").checked)
            verify(field(window.item, "type").enabled)
            model.type = data.type
            compare(shown(window, serviceFields), data.fields)
            // A blank type is refused like any required field left empty; Driveroo needs nothing more.
            compare(window.highlightMandatoryFields(window.item), data.saves)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "service-provider-" + data.tag.replace(/ /g, "-"))
        }

        function test_accountSid_data() {
            return [
                {tag: "AC", login: "AC0e4b", required: false},
                {tag: "other letters", login: "SK0e4b", required: true},
                {tag: "lower case", login: "ac0e4b", required: true}
            ]
        }

        // Required exactly while a Twilio login does not start with "AC", as it is typed.
        function test_accountSid(data) {
            const window = openEditor("service_providers", 0)
            window.editModel.type = ServiceProvider.Twilio
            compare(caption(window, "login"), "SID*")
            compare(caption(window, "password"), "Token/Secret*")
            typeInto(window, field(window.item, "login"), data.login)
            compare(window.editModel.login, data.login)
            compare(field(window.item, "accountSid").mandatory, data.required)
            compare(caption(window, "accountSid"), data.required ? "Account SID*" : "Account SID")
            window.editModel.password = "token"
            compare(window.highlightMandatoryFields(window.item), !data.required)
            window.editModel.accountSid = "SID-1"
            verify(window.highlightMandatoryFields(window.item))
        }

        function test_uuid_data() {
            return [
                {tag: "empty", text: "", accepted: true},
                {tag: "version 4", text: "3f6c2a1e-8b4d-4c7a-9e21-5d0b7f9a4c18", accepted: true},
                {tag: "capitals", text: "3F6C2A1E-8B4D-4C7A-9E21-5D0B7F9A4C18", accepted: false},
                {tag: "not version 4", text: "3f6c2a1e-8b4d-1c7a-9e21-5d0b7f9a4c18", accepted: false},
                {tag: "half typed", text: "3f6c2a1e-8b4d", accepted: false}
            ]
        }

        function test_uuid(data) {
            const window = openEditor("service_providers", 0)
            window.editModel.type = ServiceProvider.Driveroo
            window.editModel.inspectionsFeedUuid = data.text
            compare(window.highlightMandatoryFields(window.item), data.accepted)
        }

        function test_mapKeyRule_data() {
            return [
                {tag: "no company key", companyKey: "", caption: "Key*", saves: false},
                {tag: "company key", companyKey: "company-map-key", caption: "Key", saves: true}
            ]
        }

        function test_mapKeyRule(data) {
            PageStandIn.setServerValue(Config.MapKey, data.companyKey)
            const window = openEditor("service_providers", 0)
            window.editModel.type = ServiceProvider.Maps
            compare(caption(window, "password"), data.caption)
            compare(window.highlightMandatoryFields(window.item), data.saves)
        }

        // A stored account: its type is fixed.
        function test_existingServiceAccount() {
            const rows = PageStandIn.record("service-providers/list?limit=0").items
            const twilio = rows.filter(function(r) { return r.type === "Twilio" })[0]
            verify(twilio !== undefined)
            const window = openEditor("service_providers", twilio.id)
            compare(window.editModel.type, ServiceProvider.Twilio)
            verify(!field(window.item, "type").enabled)
            compare(field(window.item, "accountSid").mandatory, !String(twilio.login).startsWith("AC"))
        }

        function test_tollRows_data() {
            return [
                {tag: "none", provider: TollProvider.Empty, fields: ["login", "password"]},
                {tag: "i-pass", provider: TollProvider.IPass, fields: ["login", "password", "clientId"]},
                {tag: "prepass", provider: TollProvider.PrePass, fields: ["login", "password", "accountNumber"]},
                {tag: "bestpass", provider: TollProvider.Bestpass, fields: ["apiKey", "accountNumber"]},
                {tag: "ktag", provider: TollProvider.Ktag, fields: ["login", "password"]}
            ]
        }

        // A new account's rows per provider; a PrePass or Bestpass one needs its account number.
        function test_tollRows(data) {
            const window = openEditor("toll_providers", 0)
            const model = window.editModel
            model.provider = data.provider
            compare(shown(window, tollFields), data.fields)
            model.name = "Fleet tolls"
            model.startDate = new Date()
            const needsNumber = data.fields.indexOf("accountNumber") >= 0
            compare(window.highlightMandatoryFields(window.item), data.provider !== TollProvider.Empty && !needsNumber)
            if (needsNumber) {
                model.accountNumber = "PP-1"
                verify(window.highlightMandatoryFields(window.item))
            }
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "toll-provider-" + data.tag)
        }

        // Start dates back to two months ago for a new account; an existing one is fixed.
        function test_tollStartDates() {
            const window = openEditor("toll_providers", 0)
            const minimum = field(window.item, "startDate").minimumDate
            const expected = new Date()
            expected.setMonth(expected.getMonth() - 2)
            compare(Math.abs(minimum.getTime() - expected.getTime()) < 60 * 1000, true, String(minimum))
            verify(field(window.item, "provider").enabled)

            const rows = PageStandIn.record("toll-providers/list?limit=0").items
            const ezpass = rows.filter(function(r) { return r.provider === "EZPass" })[0]
            const existing = openEditor("toll_providers", ezpass.id)
            compare(existing.editModel.provider, TollProvider.EZPass)
            verify(!field(existing.item, "provider").enabled)
            compare(field(existing.item, "provider").displayText, "E-ZPass")
            verify(field(existing.item, "login").readOnly)
            compare(field(existing.item, "startDate").minimumDate.getTime(), 1)
            PageScreenshot.waitForRendering(existing)
            PageScreenshot.save(existing, "toll-provider-existing-ezpass")
        }

        // The key field is read-only and masked; the name is required.
        function test_apiKeyPage() {
            const window = openEditor("api_keys", 0)
            const key = field(window.item, "apiKey")
            verify(key.readOnly)
            compare(key.text, "")
            compare(window.highlightMandatoryFields(window.item), false)
            window.editModel.name = "Reporting"
            verify(window.highlightMandatoryFields(window.item))
            window.editModel.apiKey = "vq_0123456789abcdefghijklmn"
            compare(key.text, "vq_0123456789abcdefghijklmn")
            compare(key.textField.echoMode, TextInput.Password)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "api-key-new")
        }
    }
}
