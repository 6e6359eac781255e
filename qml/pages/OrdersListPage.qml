import QtQuick
import "qrc:/qml" as Shell

// The orders list.
Shell.TableViewPage {
}
