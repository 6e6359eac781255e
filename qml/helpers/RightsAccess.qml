import QtQuick
import tms.utils 1.0

// The user's rights, the rights group of a table, the table catalogue and word of
// changed settings, for the window factory, which lives in tms.utils itself and
// cannot import its own module: it loads this object when it first needs it.
QtObject {
    id: root

    // The program's or the server's settings have changed.
    signal settingsChanged()

    property Connections configWatch: Connections {
        target: Config

        function onConfigChanged() {
            root.settingsChanged()
        }
        function onServerConfigReloaded() {
            root.settingsChanged()
        }
    }

    function hasRight(key) {
        return Rights.hasRight(key)
    }

    function rightName(name) {
        return EditFactory.rightName(name)
    }

    // The table model of a list (null for an unknown name); the caller owns it.
    function tableModel(name, filterModel) {
        return TablesFactory.model(name, filterModel)
    }
}
