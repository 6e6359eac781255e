import QtQuick
import "qrc:/qml" as Shell

// The fuel-card transactions list.
Shell.TableViewPage {
}
