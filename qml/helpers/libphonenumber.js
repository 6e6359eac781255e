.pragma library
.import "qrc:///qml/libs/LibPhoneNumber.js" as LibPhoneNumber

// Phone numbers through libphonenumber-js, whose bundle defines the global
// object `libphonenumber`. Numbers without a country code are read as US numbers.

const defaultRegion = "US"

// Throws when the library cannot parse the number at all.
function isValidNumber(number, regionCode) {
    return libphonenumber.parsePhoneNumber(number, regionCode).isValid()
}

// The parsed number when it is valid, else null. In this engine the library's own
// parse errors surface as a TypeError even from the non-throwing parse: read them
// as "not a number" too.
function validNumber(number) {
    try {
        const phone = libphonenumber.parsePhoneNumberFromString(number, defaultRegion)
        return phone && phone.isValid() ? phone : null
    } catch (error) {
        return null
    }
}

function formatInternational(number) {
    if (!number)
        return number
    const phone = validNumber(number)
    return phone ? phone.formatInternational() : number
}

function formatE164(number, extensionEnabled) {
    if (!number)
        return number
    const phone = validNumber(number)
    if (!phone)
        return number
    return extensionEnabled && phone.ext ? phone.number + "x" + phone.ext : phone.number
}
