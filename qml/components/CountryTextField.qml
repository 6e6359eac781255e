import QtQuick
import tms.utils 1.0

// A country of the company's addresses: USA or CANADA, completed from the first letter typed.
// A text given to the field in the two-letter code of one of them (as map places and
// zip look-ups carry it) shows as that country's name.
TextField {
    id: root

    // Length of the text after the user's last edit; loaded texts leave it alone.
    property int lastEditedLength: 0

    // The name the field shows for a country code or first letter ("US", "c"); empty for any other text.
    function countryName(code) {
        const key = code.toUpperCase()
        if (key === "U" || key === "US")
            return "USA"
        if (key === "C" || key === "CA")
            return Config.getValue(Config.UppercaseFields) === "1" ? "CANADA" : "Canada"
        return ""
    }

    validator: RegularExpressionValidator {
        regularExpression: /(USA)|(CANADA)/i
    }

    onTextEdited: {
        if (lastEditedLength === 0 && text.length === 1)
            text = countryName(text) || text
        lastEditedLength = text.length
    }
    // Texts arrive from outside while the field has no focus; what the user types is
    // named when the field loses the focus, so that erasing "USA" down to "US" stays possible.
    onTextChanged: {
        if (!activeFocus)
            d.nameCode()
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            d.nameCode()
    }

    QtObject {
        id: d

        function nameCode() {
            const name = root.text.length === 2 ? root.countryName(root.text) : ""
            if (name !== "")
                root.text = name
        }
    }
}
