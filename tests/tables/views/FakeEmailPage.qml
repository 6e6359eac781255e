import QtQuick

// Stands in for the e-mail page of the files view.
Item {
    property bool waitForFile: false
    property int clears: 0
    property var urls: []

    function clearAll() {
        ++clears
    }

    function addUrl(name, url, size) {
        urls = urls.concat([name])
    }
}
