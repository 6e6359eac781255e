.pragma library

// The file name proposed for a settlement's document:
// "Settlement_<id>_<owner name>[_<date>].pdf", the date cell up to its first
// blank with "-" for "/" (no date part without a date). The name never names a
// folder and takes at most 255 characters.
function fileName(id, ownerName, dateCell) {
    const date = dateCell === undefined || dateCell === null ? ""
                                                             : String(dateCell).trim().split(" ")[0].replace(/\//g, "-")
    const head = "Settlement_" + id + "_"
    const tail = (date !== "" ? "_" + date : "") + ".pdf"
    const name = String(ownerName).replace(/[\/\\:]/g, "-")
    return head + name.substring(0, Math.max(0, 255 - head.length - tail.length)) + tail
}
