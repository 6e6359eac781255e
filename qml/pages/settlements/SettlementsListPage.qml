import QtQuick
import "qrc:/qml" as Shell

// The settlements history list.
Shell.TableViewPage {
}
