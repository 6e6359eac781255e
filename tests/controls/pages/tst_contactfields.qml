import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/validators" as V

// Phone, country, URL and colour fields and the address validators.
Item {
    id: root

    width: 600
    height: 720

    QtObject {
        id: record

        property string phone
        property int writes: 0
        onPhoneChanged: writes++
    }

    Component {
        id: phoneField

        C.PhoneNumberField { width: 200 }
    }

    Component {
        id: countryField

        C.CountryTextField { width: 200 }
    }

    Component {
        id: urlField

        C.WebUrlField { width: 200 }
    }

    Component {
        id: colorField

        C.ColorField {}
    }

    Component {
        id: zipValidator

        V.ZipValidator {}
    }

    Component {
        id: cityValidator

        V.CityValidator {}
    }

    Component {
        id: plainField

        TextInput {}
    }

    TestCase {
        name: "ContactFields"
        when: windowShown

        function init() {
            record.phone = ""
            record.writes = 0
        }

        function typed(control, keys) {
            control.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function test_phoneTyping() {
            const control = createTemporaryObject(phoneField, root, { "bindingTarget": record, "bindingProperty": "phone" })
            typed(control, "2145550100")
            compare(control.text, "+1 214 555 0100")
            compare(control.cursorPosition, control.text.length)
            compare(record.phone, "+12145550100")
            keyClick("a")
            compare(control.text, "+1 214 555 0100")
            control.selectAll()
            keyClick(Qt.Key_Delete)
            compare(record.phone, "")
        }

        function test_phoneLoad_data() {
            return [
                { tag: "invalid kept", stored: "555-1234", text: "555-1234", bound: "555-1234" },
                { tag: "E.164 shown international", stored: "+12145550100", text: "+1 214 555 0100", bound: "+12145550100" },
                { tag: "national form shown international", stored: "(214) 555-0100", text: "+1 214 555 0100", bound: "(214) 555-0100" },
            ]
        }

        function test_phoneLoad(data) {
            record.phone = data.stored
            record.writes = 0
            const control = createTemporaryObject(phoneField, root, { "bindingTarget": record, "bindingProperty": "phone" })
            compare(control.text, data.text)
            compare(record.phone, data.bound)
            compare(record.writes, 0)
        }

        function test_phoneExtension() {
            const control = createTemporaryObject(phoneField, root, { "bindingTarget": record, "bindingProperty": "phone",
                                                                      "extentionEnabled": true })
            typed(control, "2145550100x222")
            compare(control.text, "2145550100x222")
            keyClick(Qt.Key_Return)
            compare(record.phone, "+12145550100x222")
            verify(control.text.indexOf("ext. 222") > 0)
        }

        // Texts given to the field in a country's two-letter code (as map places and zip
        // look-ups carry them) show as the country's name; a code the user leaves after
        // erasing is named when the field loses the focus, not while typing.
        function test_country_data() {
            const canada = Config.getValue(Config.UppercaseFields) === "1" ? "CANADA" : "Canada"
            return [
                { tag: "u", keys: "u", text: "USA", left: "USA", acceptable: true },
                { tag: "c", keys: "c", text: canada, left: canada, acceptable: true },
                { tag: "x refused", keys: "x", text: "", left: "", acceptable: false },
                { tag: "prefix", keys: "", preset: "CAN", text: "CAN", left: "CAN", acceptable: false },
                { tag: "code given", keys: "", preset: "US", text: "USA", left: "USA", acceptable: true },
                { tag: "code given in small letters", keys: "", preset: "ca", text: canada, left: canada, acceptable: true },
                { tag: "other code", keys: "", preset: "MX", text: "MX", left: "MX", acceptable: false },
                { tag: "erased to a code", keys: [Qt.Key_End, Qt.Key_Backspace], preset: "USA", text: "US", left: "USA",
                  acceptable: true },
            ]
        }

        function test_country(data) {
            const control = createTemporaryObject(countryField, root, { "text": data.preset || "" })
            typed(control, data.keys)
            compare(control.text, data.text)
            root.forceActiveFocus()
            compare(control.text, data.left)
            compare(control.acceptableInput, data.acceptable)
        }

        function test_url_data() {
            return [
                { tag: "bare host", text: "example.com", acceptable: true, address: "http://example.com" },
                { tag: "https and www", text: "https://www.example.com/a/b", acceptable: true, address: "https://www.example.com/a/b" },
                { tag: "query", text: "example.com/page?id=1&x=2", acceptable: true, address: "http://example.com/page?id=1&x=2" },
                { tag: "scheme twice", text: "http://http.example.com", acceptable: false, address: "" },
            ]
        }

        function test_url(data) {
            const control = createTemporaryObject(urlField, root, { "mandatory": true })
            control.text = data.text
            compare(control.acceptableInput, data.acceptable)
            if (data.acceptable)
                compare(control.address(), data.address)
            control.forceActiveFocus()
            control.focus = false
            compare(control.showsRequired, !data.acceptable)
        }

        function test_colorSwatch() {
            const control = createTemporaryObject(colorField, root)
            const swatch = findChild(control, "swatch")
            compare(swatch.color, Qt.color("#aab2bd"))
            control.enabled = false
            compare(swatch.opacity, 0.5)
        }

        function test_validators_data() {
            return [
                { tag: "zip", validator: zipValidator, text: "12345", acceptable: true },
                { tag: "postal code lower case", validator: zipValidator, text: "m5v 2t6", acceptable: true },
                { tag: "short zip", validator: zipValidator, text: "1234", acceptable: false },
                { tag: "city", validator: cityValidator, text: "St. Louis", acceptable: true },
                { tag: "hyphen city", validator: cityValidator, text: "Winston-Salem", acceptable: true },
                { tag: "double blank", validator: cityValidator, text: "St.  Louis", acceptable: false },
                { tag: "digit", validator: cityValidator, text: "Route 66", acceptable: false },
                // A city is as long as its field at most.
                { tag: "city of 12 at length 12", validator: cityValidator, length: 12, text: "Winston-Sale",
                  acceptable: true },
                { tag: "city of 13 at length 12", validator: cityValidator, length: 12, text: "Winston-Salem",
                  acceptable: false },
                { tag: "city of 20 at length 20", validator: cityValidator, length: 20, text: "Saint Louis Park Mn.",
                  acceptable: true },
                { tag: "city of 21 at length 20", validator: cityValidator, length: 20, text: "Saint Louis Park Mnn.",
                  acceptable: false },
                { tag: "city of 50 by default", validator: cityValidator, text: "Llanfair" + "x".repeat(42),
                  acceptable: true },
                { tag: "city of 51 by default", validator: cityValidator, text: "Llanfair" + "x".repeat(43),
                  acceptable: false },
            ]
        }

        function test_validators(data) {
            const input = createTemporaryObject(plainField, root)
            input.validator = createTemporaryObject(data.validator, root,
                                                    data.length === undefined ? {} : {length: data.length})
            input.text = data.text
            compare(input.acceptableInput, data.acceptable)
        }

        function test_looks() {
            const page = createTemporaryObject(looks, root)
            PageScreenshot.waitForRendering(page)
            verify(PageScreenshot.save(page, "contact-and-number-fields") !== "")
        }

        Component {
            id: looks

            Column {
                spacing: 6

                C.PhoneNumberField { width: 200; phone: "+12145550100" }
                C.PhoneNumberField { width: 200; mandatory: true; highlightMandatory: true }
                C.MoneyField { width: 200; money: -12345.5 }
                C.MoneyField { width: 200; mandatory: true; highlightMandatory: true; placeholderText: "Rate" }
                C.DoubleField { width: 200; value: 1234.5 }
                C.PercentField { width: 200; percent: 12.5; enabled: false }
                C.PasswordField { width: 200; text: "secret" }
                C.CountryTextField { width: 200; text: "USA"; isReadOnly: true }
                C.WebUrlField { width: 200; text: "example.com" }
                C.ColorField { color: "#4fc1e9" }
                C.DateField { width: 200; date: new Date(2024, 0, 5) }
                C.DateField { width: 200; mandatory: true; highlightMandatory: true }
            }
        }
    }
}
