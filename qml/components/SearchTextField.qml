import QtQuick
import tms.items 1.0
import "private" as Private

// The look-up field of the form pages, with its own helper. A look-up that
// fails is told by the record model the field is bound to (its page shows it),
// so that a name that cannot be read never passes for an empty field.
Private.SearchTextFieldImpl {
    id: root

    property alias table: searchHelper.table
    property alias path: searchHelper.path
    property alias idName: searchHelper.idName
    property alias field: searchHelper.field
    property alias itemId: searchHelper.itemId
    property alias extraFields: searchHelper.extraFields
    property alias suggestionsFields: searchHelper.suggestionsFields
    property alias useCache: searchHelper.useCache
    property alias filterModel: searchHelper.filterModel

    helper: SearchTextFieldHelper {
        id: searchHelper
    }

    onError: function(errorText) {
        if (bindingTarget && typeof bindingTarget.error === "function")
            bindingTarget.error(errorText)
    }
}
