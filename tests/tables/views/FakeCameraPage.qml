import QtQuick

// Stands in for the camera page.
Item {
    signal savePhoto(string fileName, var fileData)
}
