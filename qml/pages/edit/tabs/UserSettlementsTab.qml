import QtQuick

// A staff user's settlements on the user editor's "Settlements" tab; the file
// names carry the user's name with "_" for its blanks.
SettlementsTab {
    ownerName: String(model.name || "").replace(/ /g, "_")
}
