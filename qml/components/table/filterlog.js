.pragma library

// How a list describes its search ("<b>Legal Name</b> Contains 'A&amp;B's'") and
// the message of a search that finds nothing. The descriptions are our own
// markup: a column's name in bold, then what the user typed escaped, so that the
// message reads as typed. The message strip shows a message made here as styled
// text and any other text (a server's, a board's) as the text it is.

// The latest messages made here, newest last.
const made = []
const kKept = 16

function escaped(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
}

// One condition: the column's or field's name in bold, then its plain description
// ("Contains 'x'", "= 'x'").
function entry(label, description) {
    return "<b>" + escaped(label) + "</b> " + escaped(description)
}

// Conditions made by entry(), as the lists join them.
function joined(entries) {
    return entries.filter(function(entry) { return entry !== "" }).join(" And ")
}

// The message of a search that found nothing: the plain lead, then the search's
// descriptions (made by entry() and joined()).
function noResultMessage(lead, descriptions) {
    const message = escaped(lead) + descriptions
    made.push(message)
    if (made.length > kKept)
        made.shift()
    return message
}

// Whether the text is a message made here, to be shown as styled text.
function isMessage(text) {
    return made.indexOf(String(text)) >= 0
}
