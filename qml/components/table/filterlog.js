.pragma library

// How a list describes its search ("<b>Legal Name</b> Contains 'A&amp;B's'"). The
// descriptions are our own markup: a column's name in bold, then what the user
// typed escaped, so that a message made of them reads as typed
// (HttpFilterFormatter.noResultMessage, which the message strip alone shows as
// styled text).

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
