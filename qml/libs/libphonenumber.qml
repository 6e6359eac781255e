pragma Singleton

import QtQml
import "qrc:///qml/helpers/libphonenumber.js" as PhoneNumbers

// The phone number library for the pages (singleton "LibPhoneNumber" of tms.utils).
QtObject {
    function isValidNumber(number, regionCode) {
        return PhoneNumbers.isValidNumber(number, regionCode)
    }

    function formatInternational(number) {
        return PhoneNumbers.formatInternational(number)
    }

    function formatE164(number, extensionEnabled) {
        return PhoneNumbers.formatE164(number, extensionEnabled)
    }
}
