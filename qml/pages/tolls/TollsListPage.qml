import QtQuick
import "qrc:/qml" as Shell

// The toll transactions list.
Shell.TableViewPage {
}
